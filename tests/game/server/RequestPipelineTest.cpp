#include <gtest/gtest.h>

#include "PipelineFixture.h"

namespace {

using devserver::Fault;
using devserver::FaultKind;
using test_server::Json;
using test_server::Reply;

class RequestPipelineTest : public test_server::PipelineTest {};

TEST_F(RequestPipelineTest, ThreeQueuedRequestsRetryReloginInOrder) {
  LoginAsGuest();
  peer->Server().AddFault("/server-v2/connInfo", Fault::Status(503));
  peer->Server().AddFault("/account/sessionCheck", Fault::Status(401));

  std::vector<std::string> completed;
  auto record = [&completed](std::string name, engine::Task<std::optional<Reply>> task) -> engine::Task<bool> {
    std::optional<Reply> reply = co_await task;
    completed.push_back(name);
    co_return reply && !reply->hasError;
  };
  engine::Task<bool> time = record("getServerTime", Send("/server-v2/getServerTime"));
  engine::Task<bool> conn = record("connInfo", Send("/server-v2/connInfo"));
  engine::Task<bool> session = record("sessionCheck", Send("/account/sessionCheck"));

  ASSERT_TRUE(Pump([&] { return time.IsCompleted() && conn.IsCompleted() && session.IsCompleted(); }));
  EXPECT_TRUE(time.GetResult());
  EXPECT_TRUE(conn.GetResult());
  EXPECT_TRUE(session.GetResult());
  EXPECT_EQ(completed, (std::vector<std::string>{"getServerTime", "connInfo", "sessionCheck"}));
  EXPECT_EQ(Lines(Journal("/server-v2/getServerTime")),
            (std::vector<std::string>{"/server-v2/getServerTime 200 0", "/server-v2/connInfo 503 503",
                                      "/server-v2/connInfo 200 0", "/account/sessionCheck 401 401",
                                      "/account/createAccountOrLogin 200 0", "/account/sessionCheck 200 0"}));
  EXPECT_EQ(game::ServerManager::PendingRequestCount(), 0);
  EXPECT_FALSE(game::ServerManager::ProcessingNetworkPacket());
  EXPECT_EQ(Popup(), nullptr);
}

}  // namespace
