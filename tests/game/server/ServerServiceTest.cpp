/*
 * Checks how server services pick their base address, log and answer errors, and how a server call
 * is wrapped with a delayed loading popup, a time limit and a retry question. The wrapper tests
 * mostly pass a call whose task the test completes by hand, so it decides whether the reply comes
 * before the limit, during the question or after a retry. Fixture helpers advance the frames
 * between those steps. Counting the starts then shows whether a retry waited for the running call
 * or began another. Requests that really leave the client are read back from the peer's journal.
 */
#include <gtest/gtest.h>

#include "game/server/PipelineFixture.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/platform/VendorServices.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/ui/core/ServerLoadingPopupUI.h"

namespace {

using test_server::Json;
using test_server::Reply;
using devserver::Fault;
using ReplyTask = engine::Task<std::optional<Reply>>;

class ServerServiceTest : public test_server::PipelineTest {
 protected:
  // A call the test finishes by hand; counts how often it was started.
  std::function<ReplyTask()> ManualCall() {
    // The lambda works on the fixture's own counter and list, so it must not outlive the test.
    // Each start appends one source, so sources[n] belongs to start n + 1 since the list was last
    // cleared.
    return [this] {
      ++calls;
      sources.emplace_back();
      return sources.back().GetTask();
    };
  }
  static std::optional<Reply> Ok(int32_t code) {
    Reply reply;
    reply.code = code;
    return reply;
  }
  game::ServerLoadingPopupUI* Loading() {
    return dynamic_cast<game::ServerLoadingPopupUI*>(ui().IsOpened<game::ServerLoadingPopupUI>());
  }

  int32_t calls = 0;
  std::vector<engine::TaskCompletionSource<std::optional<Reply>>> sources;
};

class ProbeService : public game::BaseServerService {
 public:
  // Sets the inherited reference directly, so BASE_URL() can be read against a configuration
  // object that the test initialises when it wants to.
  void UseRemoteConfig(game::FirebaseRemoteConfigManager* config) { _remoteConfig.Reset(config); }
};

class RemoteConfigWithAddress : public game::FirebaseRemoteConfigManager {};

TEST_F(ServerServiceTest, BaseUrlComesFromTheRemoteConfigurationOnceItIsInitialised) {
  game::AuthService& auth = *server->GetAuthService();
  EXPECT_EQ(auth.BASE_URL(), peer->BaseUrl()) << "VORDAN_SERVER_URL";
  {
    // The variable must hold the peer's address again once this block ends, because the probe
    // further down is compared with peer->BaseUrl().
    support::ScopedEnv unset(game::BaseServerService::SERVER_URL_ENV, nullptr);
    EXPECT_EQ(game::BaseServerService::ConfiguredBaseUrl(), game::BaseServerService::FALLBACK_BASE_URL);
  }
  // Each of these gives the fallback address instead of being used: plain http to an outside host,
  // another scheme on loopback, localhost with port 80, and text that is no URL.
  for (const char* refused : {"http://example.com/v1", "ftp://127.0.0.1/", "http://localhost:80", "not a url"}) {
    support::ScopedEnv bad(game::BaseServerService::SERVER_URL_ENV, refused);
    EXPECT_EQ(game::BaseServerService::ConfiguredBaseUrl(), game::BaseServerService::FALLBACK_BASE_URL) << refused;
  }
  {
    support::ScopedEnv remote(game::BaseServerService::SERVER_URL_ENV, "https://game.example/v1/");
    // The trailing slash is dropped, since request paths such as /server-v2/getServerTime bring
    // their own leading slash.
    EXPECT_EQ(game::BaseServerService::ConfiguredBaseUrl(), "https://game.example/v1");
  }

  // A remote configuration that is not initialised yet leaves the configured address.
  auto* config = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfigWithAddress>();
  ProbeService probe;
  probe.UseRemoteConfig(config);
  EXPECT_EQ(probe.BASE_URL(), peer->BaseUrl());
  EXPECT_EQ(config->GetServerUrl(), peer->BaseUrl()) << "nothing fetched: the built-in address";
  engine::RemoteConfigServices::Local().values = engine::json::Json{{"live_server_url", "https://remote.example/v1"}};
  Await(config->InitializeAsync());
  // The provider is emptied before the last check, so the address read there must be the one the
  // configuration took over while it initialised.
  engine::RemoteConfigServices::Local().Reset();
  EXPECT_EQ(probe.BASE_URL(), "https://remote.example/v1");
}

TEST_F(ServerServiceTest, ServiceLogsErrorsBehindItsClassNameAndNothingElse) {
  game::AuthService& auth = *server->GetAuthService();
  auth.LogInfo("info");
  auth.LogWarning("warning");
  EXPECT_TRUE(Logs().empty());
  auth.LogError("실패");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[AuthService] 실패"));
  auth.Cleanup();
  EXPECT_FALSE(auth.IsInitialized());
  // After Cleanup the call still yields a reply object that carries the reason, not an empty
  // optional, and the empty journal shows that it was answered locally.
  auto reply = Await(auth.CreateAccountOrLoginAsync("GUEST", "x"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->message, "Service not initialized");
  EXPECT_TRUE(Journal().empty());
}

TEST_F(ServerServiceTest, EffectiveTimeoutGrowsTenSecondsPerPendingRequest) {
  // Starting from -1 shows that the count is written even when nothing is pending.
  int32_t pending = -1;
  EXPECT_EQ(game::ServerManager::ComputeEffectiveTimeout(10.0f, pending), 10.0);
  EXPECT_EQ(pending, 0);
  peer->Server().AddFault("/server-v2/getServerTime", Fault::Status(503, 2));
  auto a = Send("/server-v2/getServerTime", Json::object(), 3, true, true);
  auto b = Send("/server-v2/connInfo", Json::object(), 3, true, true);
  // Both requests must be in flight at the same moment, otherwise the count below would be 0 or 1.
  ASSERT_TRUE(Pump([] { return game::ServerManager::PendingRequestCount() == 2; }));
  // Two pending requests add 2 x 10 s to the base of 10 s, which gives 30 s.
  EXPECT_EQ(game::ServerManager::ComputeEffectiveTimeout(10.0f, pending), 30.0);
  EXPECT_EQ(pending, 2);
  // The pending count is read through a static call, so both requests are given the chance to end
  // before the test does.
  Pump([&] { return a.IsCompleted() && b.IsCompleted(); });
}

TEST_F(ServerServiceTest, LoadingPopupIsHiddenWhenTheCallEndsAndTheLimitZeroNeverAsks) {
  // The loading popup is to show after 15 s and the limit is 0. The popup object exists at once
  // but stays transparent: alpha is still 0 after 14 s and 1 after 14 + 1.1 = 15.1 s.
  auto wrapped = server->ExecuteWithDelayedLoadingAsync<std::optional<Reply>>(ManualCall(), "기다려", 15.0f, 0.0f);
  ASSERT_NE(Loading(), nullptr);
  EXPECT_EQ(Loading()->BaseMessage(), "기다려");
  EXPECT_EQ(Loading()->Alpha(), 0.0f);
  RunFor(14.0f);
  EXPECT_EQ(Loading()->Alpha(), 0.0f);
  RunFor(1.1f);
  EXPECT_EQ(Loading()->Alpha(), 1.0f);
  RunFor(60.0f);
  EXPECT_EQ(Popup(), nullptr) << "no limit";
  sources[0].TrySetResult(Ok(7));
  ASSERT_TRUE(wrapped.IsCompleted());
  EXPECT_EQ(wrapped.GetResult()->code, 7);
  // The result is ready as soon as the source completes, while the popup gets a few frames to
  // close.
  RunFrames(3);
  EXPECT_EQ(Loading(), nullptr);
}

TEST_F(ServerServiceTest, LimitPassedAsksAndExitGivesNoReply) {
  auto wrapped = server->ExecuteWithDelayedLoadingAsync<std::optional<Reply>>(ManualCall(), "", 15.0f, 10.0f);
  // 9.9 s is just short of the 10 s limit. The 15 s loading delay is not reached either, so the
  // question comes before the loading popup would have become visible.
  RunFor(9.9f);
  EXPECT_EQ(Popup(), nullptr);
  ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }));
  EXPECT_EQ(PopupMessage(), L("network_timeout_message"));
  EXPECT_EQ(Loading(), nullptr) << "the loading popup closes before the question";
  ASSERT_TRUE(Popup()->_cancelButton->Click());
  ASSERT_TRUE(RunUntil([&] { return wrapped.IsCompleted(); }));
  // Exit ends the wrapper with an empty optional although the call's own source was never
  // completed.
  EXPECT_FALSE(wrapped.GetResult());
  EXPECT_EQ(calls, 1);
}

TEST_F(ServerServiceTest, RetryAfterTheLimitDoesNotSendTheCallTwiceAndKeepsTheFirstReply) {
  // Still running when the player chooses retry: the same call is waited for again.
  auto wrapped = server->ExecuteWithDelayedLoadingAsync<std::optional<Reply>>(ManualCall(), "", 15.0f, 10.0f);
  ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 1200));
  ASSERT_TRUE(Popup()->_confirmButton->Click());
  RunFrames(2);
  EXPECT_EQ(calls, 1) << "no second copy while the first is in flight";
  ASSERT_NE(Loading(), nullptr) << "a new loading popup";
  sources[0].TrySetResult(Ok(11));  // the first reply (with what it granted) is the one taken
  ASSERT_TRUE(RunUntil([&] { return wrapped.IsCompleted(); }));
  EXPECT_EQ(wrapped.GetResult()->code, 11);

  // Arrived while the player was being asked: the retry takes it at once.
  calls = 0;
  // With the list emptied, sources[0] is again the first start of the next wrapped call.
  sources.clear();
  auto second = server->ExecuteWithDelayedLoadingAsync<std::optional<Reply>>(ManualCall(), "", 15.0f, 10.0f);
  ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 1200));
  sources[0].TrySetResult(Ok(12));
  ASSERT_TRUE(Popup()->_confirmButton->Click());
  ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }));
  EXPECT_EQ(second.GetResult()->code, 12);
  EXPECT_EQ(calls, 1);

  // Ended without a reply: the retry runs the call again.
  calls = 0;
  sources.clear();
  auto third = server->ExecuteWithDelayedLoadingAsync<std::optional<Reply>>(ManualCall(), "", 15.0f, 10.0f);
  ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 1200));
  // An empty optional counts as an ended call without a reply, which is the case where retry has
  // to start the call anew.
  sources[0].TrySetResult(std::nullopt);
  ASSERT_TRUE(Popup()->_confirmButton->Click());
  // sources[1] exists only after the second start, so indexing it before the count reaches 2 would
  // read past the end of the list.
  ASSERT_TRUE(RunUntil([&] { return calls == 2; }));
  sources[1].TrySetResult(Ok(13));
  ASSERT_TRUE(RunUntil([&] { return third.IsCompleted(); }));
  EXPECT_EQ(third.GetResult()->code, 13);
}

TEST_F(ServerServiceTest, WrappedRealRequestReachesThePeerOnce) {
  auto call = [this]() -> ReplyTask { return Send("/server-v2/getServerTime"); };
  auto wrapped = server->ExecuteWithDelayedLoadingAsync<std::optional<Reply>>(call, "", 15.0f, 10.0f);
  auto reply = Await(wrapped);
  ASSERT_TRUE(reply);
  EXPECT_EQ(Journal().size(), 1u);
}

}  // namespace

namespace {

TEST_F(ServerServiceTest, FormWithoutAResultFollowsTheSameSteps) {
  engine::TaskCompletionSource<void> source;
  int32_t runs = 0;
  // A second start would return the task of the same source and could finish just as well, so the
  // run counter is what reveals a repeated call.
  std::function<engine::Task<>()> call = [&] {
    ++runs;
    return source.GetTask();
  };
  engine::Task<> wrapped = server->ExecuteWithDelayedLoadingAsync<void>(call, "", 15.0f, 10.0f);
  ASSERT_TRUE(RunUntil([&] { return Popup() != nullptr; }, 1200));
  ASSERT_TRUE(Popup()->_confirmButton->Click());
  RunFrames(2);
  source.TrySetResult();
  ASSERT_TRUE(RunUntil([&] { return wrapped.IsCompleted(); }));
  // There is no value to compare in this form, so the outcome is read from the task's state.
  EXPECT_TRUE(wrapped.IsSucceeded());
  EXPECT_EQ(runs, 1);
  RunFrames(3);
  EXPECT_EQ(Loading(), nullptr);
}

}  // namespace
