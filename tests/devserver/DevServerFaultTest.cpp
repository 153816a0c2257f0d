#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "engine/crypto/BodyCipher.h"
#include "support/DevServerFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

using devserver::Fault;
using devserver::FaultKind;
using testsupport::DevServerFixture;
using Json = nlohmann::ordered_json;

namespace {

std::vector<Json> ReadJournal(const std::filesystem::path& file) {
  std::vector<Json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
  return lines;
}

int32_t CodeOf(const DevServerFixture::Reply& reply) { return reply.envelope ? (*reply.envelope)["code"].get<int32_t>() : -1; }

}  // namespace

TEST(DevServerFaultTest, QueuedFaultsAreUsedInOrderThenThePathAnswersNormally) {
  DevServerFixture peer;
  peer.Server().AddFault("/server-v2/connInfo", Fault::Status(503, 2));
  peer.Server().AddFault("/server-v2/connInfo", Fault::Banned(601, "G-7"));
  peer.Server().AddFault("/server-v2/connInfo", Fault::SessionExpired());

  EXPECT_EQ(peer.Post("/server-v2/connInfo").status, 503);
  EXPECT_EQ(peer.Post("/server-v2/connInfo").status, 503);
  auto banned = peer.Post("/server-v2/connInfo");
  EXPECT_EQ(banned.status, 200);
  EXPECT_EQ(CodeOf(banned), 601);
  EXPECT_EQ((*banned.envelope)["data"]["gamerId"], "G-7");
  EXPECT_EQ(CodeOf(peer.Post("/server-v2/connInfo")), 9997);
  auto normal = peer.Post("/server-v2/connInfo");
  EXPECT_EQ(normal.status, 200);
  EXPECT_EQ(CodeOf(normal), 0);
  EXPECT_EQ(CodeOf(peer.Post("/server-v2/getServerTime")), 0);  // other paths are untouched
}

TEST(DevServerFaultTest, ReplyFormFaults) {
  DevServerFixture peer;
  peer.Server().AddFault("/server-v2/getServerTime", Fault::Of(FaultKind::GzipReply));
  auto gzip = peer.Post("/server-v2/getServerTime");
  auto inner = engine::crypto::DecryptEnvelope(gzip.body, peer.PassPhrase());
  ASSERT_TRUE(inner.Ok());
  EXPECT_TRUE(inner.text.starts_with("{\"code\":0"));  // the cipher inflates the "H4sI" form itself

  peer.Server().AddFault("/server-v2/getServerTime", Fault::Of(FaultKind::PlainReplyOnCipherPath));
  auto plain = peer.Post("/server-v2/getServerTime");
  EXPECT_TRUE(Json::accept(plain.body));

  peer.Server().AddFault("/server-v2/getServerTime", Fault::Of(FaultKind::MalformedBody));
  auto malformed = peer.Post("/server-v2/getServerTime");
  EXPECT_EQ(malformed.status, 200);
  EXPECT_FALSE(malformed.envelope);
  auto broken = engine::crypto::DecryptEnvelope(malformed.body, peer.PassPhrase());
  ASSERT_TRUE(broken.Ok());
  EXPECT_FALSE(Json::accept(broken.text));
}

TEST(DevServerFaultTest, DelayedAnswerDoesNotHoldTheStopUp) {
  auto peer = std::make_unique<DevServerFixture>();
  peer->Server().AddFault("/server-v2/getServerTime", Fault::Delay(60'000));
  std::thread client([&peer] { peer->Post("/server-v2/getServerTime"); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto start = std::chrono::steady_clock::now();
  peer->Server().Stop();
  client.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(DevServerFaultTest, JournalHoldsPathStatusAndCodeOnly) {
  support::TempDir dir;
  const auto file = dir.Path() / "journal.jsonl";
  support::ScopedEnv env(devserver::RequestJournal::ENV_VAR, file.c_str());
  DevServerFixture peer;
  std::string token = peer.LoginAsGuest("device-journal");
  ASSERT_FALSE(token.empty());
  peer.Server().AddFault("/account/sessionCheck", Fault::Status(401));
  peer.Post("/account/sessionCheck", Json::object(), token);
  peer.Post("/account/sessionCheck", Json::object(), token);
  peer.Post("/no/such/path");

  std::vector<Json> lines = ReadJournal(file);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], Json::parse(R"({"path":"/account/createAccountOrLogin","status":200,"code":0})"));
  EXPECT_EQ(lines[1], Json::parse(R"({"path":"/account/sessionCheck","status":401,"code":401})"));
  EXPECT_EQ(lines[2], Json::parse(R"({"path":"/account/sessionCheck","status":200,"code":0})"));
  EXPECT_EQ(lines[3], Json::parse(R"({"path":"/no/such/path","status":404,"code":404})"));
  std::ifstream in(file);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find(token), std::string::npos);
  EXPECT_EQ(all.find("device-journal"), std::string::npos);
}
