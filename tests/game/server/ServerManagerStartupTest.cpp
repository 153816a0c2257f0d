#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/ui/Selectable.h"
#include "devserver/routes/AccountRoutes.h"
#include "game/server/PipelineFixture.h"
#include "engine/platform/VendorServices.h"
#include "game/core/messages/AppMessages.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace {

using test_server::Json;

// Start-up against the loopback peer: the server manager logs in by itself and checks the
// connection information. Each "start" is a new server manager on the same data folder.
class ServerManagerStartupTest : public test_server::PipelineTest {
 protected:
  ServerManagerStartupTest() { autoLogin = true; }

  // A new start of the game's server manager; its start-up task.
  engine::Task<> StartAgain() {
    engine::Object::DestroyImmediate(server->gameObject());
    game::ServerManager::Init();
    ClearJournal();
    server = engine::GameObject::Create("ServerManager")->AddComponent<game::ServerManager>();
    return server->InitializeAsync();
  }
  // `path` answers an error envelope for its first `times` requests, then as usual.
  void RefuseFirst(const std::string& path, int times, std::string message) {
    devserver::RouteHandler original = *peer->Server().Routes().Find(path);
    auto left = std::make_shared<std::atomic<int>>(times);
    peer->Server().AddRoute(path, [original, left, message](devserver::RequestContext& request) {
      if (left->fetch_sub(1) > 0) return devserver::RouteReply::Error(devserver::ReplyCode::SERVER_ERROR, message);
      return original(request);
    });
  }
  size_t JournalCount(const std::string& path) const {
    size_t n = 0;
    for (const Json& line : Journal()) n += line["path"] == path;
    return n;
  }
  // Replaces the answer of `path`: the peer's own answer with `change` applied to its data.
  void ChangeReply(const std::string& path, std::function<void(Json& data)> change) {
    devserver::RouteHandler original = *peer->Server().Routes().Find(path);
    peer->Server().AddRoute(path, [original, change](devserver::RequestContext& request) {
      devserver::RouteReply reply = original(request);
      if (!reply.hasError) change(reply.data);
      return reply;
    });
  }
};

// The class-wide reset at game start also turns HTTP/2 off for every host the game talks to.
TEST(ServerManagerInitTest, InitTurnsHttp2OffForEveryHost) {
  engine::net::HttpClient::ResetHostSettings();
  game::ServerManager::Init();
  for (const char* host : {"*", "game-server.example", "127.0.0.1"}) {
    const engine::net::Http2ConnectionSettings h2 =
        engine::net::HttpClient::ResolveHostSettings(host).http2ConnectionSettings;
    EXPECT_FALSE(h2.enableHttp2Connections) << host;
    EXPECT_EQ(h2.timeoutSeconds, 10.0) << host;
    EXPECT_EQ(h2.pingFrequencySeconds, 15.0) << host;
    EXPECT_EQ(h2.maxIdleTimeSeconds, 120.0) << host;
  }
}

TEST_F(ServerManagerStartupTest, NewDeviceCreatesAnAccountAndTheNextStartLogsInByToken) {
  // The first start (in SetUp) created the device's guest account.
  ASSERT_TRUE(server->IsInitialized());
  EXPECT_TRUE(server->IsLoggedIn());
  EXPECT_TRUE(server->IsNewAccount());
  const std::string gamerId = game::AuthTokenHelper::GetGamerID();
  EXPECT_FALSE(gamerId.empty());
  EXPECT_EQ(server->CurrentGamerId(), gamerId);
  const std::string token = game::AuthTokenHelper::GetAccessToken();
  EXPECT_FALSE(token.empty());
  // Once the account holds a record it is no new account any more (until then every login says it
  // is, as its first login's reply may have been lost).
  auto saved = peer->Post("/gameData/save", {{"key", "player"}, {"data", "{}"}}, token);
  ASSERT_TRUE(saved.envelope && !(*saved.envelope)["hasError"].get<bool>());

  engine::Task<> second = StartAgain();
  ASSERT_TRUE(Pump([&] { return second.IsCompleted(); }));
  EXPECT_TRUE(server->IsLoggedIn());
  EXPECT_FALSE(server->IsNewAccount());
  EXPECT_EQ(server->CurrentGamerId(), gamerId);
  EXPECT_EQ(game::AuthTokenHelper::GetGamerID(), gamerId);
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/loginAccountByToken 200 0", "/server-v2/connInfo 200 0"}));
  // The token reaches no log.
  for (const support::LogEntry& entry : Logs()) EXPECT_EQ(entry.message.find(token), std::string::npos);
}

TEST_F(ServerManagerStartupTest, TheLoggedInGamerIdNamesTheCrashReportsAndAFailingReporterIsNoObstacle) {
  const std::string gamerId = server->CurrentGamerId();
  engine::RecordingCrashReporter& reporter = engine::CrashReporterServices::Recorder();
  for (bool failing : {false, true}) {
    reporter.Clear();
    if (failing) reporter.failWith = "reporter down";
    engine::Task<> start = StartAgain();
    ASSERT_TRUE(Pump([&] { return start.IsCompleted(); }));
    EXPECT_TRUE(server->IsLoggedIn()) << "failing " << failing;
    EXPECT_EQ(server->CurrentGamerId(), gamerId);
    if (!failing) {
      EXPECT_EQ(reporter.userIds, (std::vector<std::string>{gamerId}));
    }
  }
  reporter.Clear();
}

TEST_F(ServerManagerStartupTest, AnExpiredTokenIsErasedAndTheGuestLogsInAgain) {
  const std::string gamerId = game::AuthTokenHelper::GetGamerID();
  const std::string oldToken = game::AuthTokenHelper::GetAccessToken();
  peer->AdvanceServerTimeMs(devserver::AccountStore::DEFAULT_TOKEN_LIFETIME_MS + 1000);
  engine::Task<> second = StartAgain();
  ASSERT_TRUE(Pump([&] { return second.IsCompleted(); }));
  EXPECT_TRUE(server->IsLoggedIn());
  // Same attempt, no wait: the refused token, then the device's guest (the same account).
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/loginAccountByToken 200 401",
                                                        "/account/createAccountOrLogin 200 0",
                                                        "/server-v2/connInfo 200 0"}));
  EXPECT_EQ(server->CurrentGamerId(), gamerId);
  EXPECT_NE(game::AuthTokenHelper::GetAccessToken(), oldToken);
}

// A token login that got no answer says nothing of the token: the account stays. The player who
// leaves at the time-out popup quits with the credentials kept, and no guest login is sent for them.
TEST_F(ServerManagerStartupTest, ATokenLoginWithoutAnAnswerKeepsTheAccount) {
  const std::string gamerId = game::AuthTokenHelper::GetGamerID();
  const std::string token = game::AuthTokenHelper::GetAccessToken();
  peer->Server().AddFault("/account/loginAccountByToken", devserver::Fault::Status(503, 3));
  engine::Task<> start = StartAgain();
  ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
  EXPECT_EQ(PopupMessage(), L("network_timeout_message"));
  ASSERT_TRUE(Popup()->_cancelButton->Click());  // exit
  ASSERT_TRUE(Pump([&] { return start.IsCompleted(); }));
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_FALSE(server->IsLoggedIn());
  EXPECT_EQ(JournalCount("/account/loginAccountByToken"), 3u);
  EXPECT_EQ(JournalCount("/account/createAccountOrLogin"), 0u) << "no guest login for a token never judged";
  EXPECT_EQ(game::AuthTokenHelper::GetGamerID(), gamerId);
  EXPECT_EQ(game::AuthTokenHelper::GetAccessToken(), token);
}

TEST_F(ServerManagerStartupTest, MaintenanceAndUpdateFlagsOpenTheirPopups) {
  struct Case {
    const char* name;
    bool maintenance;
    bool required;
    bool optional;
    bool completes;
  };
  for (const Case& c : {Case{"maintenance", true, false, false, false}, Case{"required update", false, true, false, false},
                        Case{"optional update", false, false, true, true}}) {
    SCOPED_TRACE(c.name);
    ChangeReply("/account/loginAccountByToken", [c](Json& data) { data["maintenance"] = c.maintenance; });
    ChangeReply("/server-v2/connInfo", [c](Json& data) {
      data["isRequiredUpdate"] = c.required;
      data["existsOptionUpdate"] = c.optional;
    });
    engine::Task<> start = StartAgain();
    const bool completed = Pump([&] { return start.IsCompleted(); }, 600);
    EXPECT_EQ(completed, c.completes);
    EXPECT_EQ(game::ServerManager::IsMaintenancePopupShown(), c.maintenance);
    ASSERT_NE(Popup(), nullptr);
    const std::string expected = c.maintenance ? L("maintenance_message") : c.required ? L("update_required") : L("optional_update");
    EXPECT_NE(PopupMessage().find(expected), std::string::npos) << PopupMessage();
    if (c.completes) {
      EXPECT_TRUE(server->IsLoggedIn());
    }
    if (!c.maintenance) {
      EXPECT_EQ(Journal().back()["path"], "/server-v2/connInfo");
    } else {
      EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/loginAccountByToken 200 0"}));
    }
    if (game::ConfirmPopupUI* open = Popup()) ui().Hide(open);
    PumpFrames(60);
  }
}

TEST_F(ServerManagerStartupTest, CleanupLogsOutAndTheRelogInReturnsToTheSameAccount) {
  const std::string gamerId = server->CurrentGamerId();
  // A refused token mid-session: the relogin goes back into the logged-in account.
  peer->Server().AddFault("/account/sessionCheck", devserver::Fault::Status(401));
  ClearJournal();
  auto session = Await(server->SessionCheckAsync());
  ASSERT_TRUE(session && !session->hasError);
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/sessionCheck 401 401",
                                                        "/account/createAccountOrLogin 200 0",
                                                        "/account/sessionCheck 200 0"}));
  EXPECT_EQ(game::AuthTokenHelper::GetGamerID(), gamerId);
  server->Cleanup();
  EXPECT_FALSE(server->IsLoggedIn());
  EXPECT_TRUE(server->CurrentGamerId().empty());
  EXPECT_TRUE(server->IsNewAccount());  // kept
  auto refused = Await(server->GetConnectionInfoAsync());
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, "Server not initialized");
}

// A peer without the gamer-id login, as its release builds are.
void ServeNoGamerIdLogin(testsupport::DevServerFixture& peer) {
  peer.Server().AddRoute("/account/loginByGamerId", [](devserver::RequestContext&) {
    return devserver::RouteReply::Error(devserver::ReplyCode::NOT_FOUND, "Unknown path");
  });
}

TEST_F(ServerManagerStartupTest, AfterTheTokenExpiresTheReloginCompletesTheRequestWithItsReply) {
  ServeNoGamerIdLogin(*peer);
  const std::string gamerId = server->CurrentGamerId();
  const std::string expired = game::AuthTokenHelper::GetAccessToken();
  peer->AdvanceServerTimeMs(devserver::AccountStore::DEFAULT_TOKEN_LIFETIME_MS + 60'000);
  ClearJournal();
  auto session = Await(server->SessionCheckAsync());
  ASSERT_TRUE(session.has_value());
  EXPECT_FALSE(session->hasError) << session->message;
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/sessionCheck 401 401",
                                                        "/account/createAccountOrLogin 200 0",
                                                        "/account/sessionCheck 200 0"}));
  // Back in the same account, with a token the peer issued now.
  EXPECT_EQ(game::AuthTokenHelper::GetGamerID(), gamerId);
  ASSERT_TRUE(session->data);
  ASSERT_TRUE(session->data->userData);
  EXPECT_EQ(session->data->userData->gamerId, gamerId);
  EXPECT_NE(game::AuthTokenHelper::GetAccessToken(), expired);
  EXPECT_TRUE(game::AuthTokenHelper::HasAccessToken());
}

// An account the device's guest login does not reach (one switched to through a platform login)
// is not swapped for the device's guest account when its token is refused mid-session.
TEST_F(ServerManagerStartupTest, ARefusedTokenOfAnAccountTheDeviceGuestDoesNotReachKeepsTheAccount) {
  ServeNoGamerIdLogin(*peer);
  const std::string guestId = server->CurrentGamerId();
  auto other = Await(server->CreateAccountOrLoginAsync("GUEST", "another-device", {}));
  ASSERT_TRUE(other && !other->hasError);
  engine::Task<> again = StartAgain();  // the restart after a switch logs in with the new token
  ASSERT_TRUE(Pump([&] { return again.IsCompleted(); }));
  const std::string otherId = server->CurrentGamerId();
  ASSERT_NE(otherId, guestId);
  peer->AdvanceServerTimeMs(devserver::AccountStore::DEFAULT_TOKEN_LIFETIME_MS + 60'000);
  ClearJournal();
  auto session = Await(server->SessionCheckAsync());
  EXPECT_FALSE(session.has_value());
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/sessionCheck 401 401"}));
  EXPECT_EQ(game::AuthTokenHelper::GetGamerID(), otherId);
  EXPECT_EQ(server->CurrentGamerId(), otherId);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 자동 재로그인 실패: "));
}

TEST_F(ServerManagerStartupTest, AGuestLoginRefusedEveryTimeGivesUpAfterTenAttempts) {
  game::AuthTokenHelper::ClearAuthData();
  RefuseFirst("/account/createAccountOrLogin", 1000, "down");
  const double start = RealNow();
  engine::Task<> again = StartAgain();
  ASSERT_TRUE(Pump([&] { return again.IsCompleted(); }, 4000));
  EXPECT_TRUE(server->IsInitialized());
  EXPECT_FALSE(server->IsLoggedIn());
  EXPECT_EQ(JournalCount("/account/createAccountOrLogin"), 10u);
  EXPECT_EQ(JournalCount("/server-v2/connInfo"), 0u);
  EXPECT_GE(RealNow() - start, 30.0 - 0.1);  // ten waits of 3 s
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 계정 생성/로그인 실패: down"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 최대 재시도 횟수(10) 초과. 자동 로그인 실패 - 큐 클리어."));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                     "[ServerManager] 자동 로그인 실패 - 다른 매니저들이 서버 데이터를 요청할 수 없습니다"));
  EXPECT_EQ(game::ServerManager::PendingRequestCount(), 0);
}

TEST_F(ServerManagerStartupTest, FiveFailedConnectionChecksAskAndFiveMoreFollow) {
  RefuseFirst("/server-v2/connInfo", 7, "busy");
  engine::Task<> again = StartAgain();
  ASSERT_TRUE(Pump([&] { return again.IsCompleted(); }, 4000));
  EXPECT_TRUE(server->IsLoggedIn());
  EXPECT_EQ(JournalCount("/server-v2/connInfo"), 8u);
  EXPECT_EQ(Popup(), nullptr);  // the network is there: the popup answers at once
}

TEST_F(ServerManagerStartupTest, ALoginStoresOnlyWhatItsReplyCarries) {
  auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
  int unreadNotices = 0;
  broker->Subscribe<game::UnreadMailAvailableMessage>(
      this, std::function<void(const game::UnreadMailAvailableMessage&)>(
                [&unreadNotices](const game::UnreadMailAvailableMessage&) { ++unreadNotices; }));
  const std::string token = game::AuthTokenHelper::GetAccessToken();
  const std::string gamerId = game::AuthTokenHelper::GetGamerID();
  server->CacheLinkAccountData({game::LinkAccountData{._id = "kept",
                                                      .platform_user_id = {},
                                                      .platform_user_email = {},
                                                      .platform_type = {},
                                                      .gamerId = {},
                                                      .active = false,
                                                      .reg_date = {},
                                                      .last_login_date = {},
                                                      .createdAt = {},
                                                      .updatedAt = {},
                                                      .__v = 0}});
  // Empty token and gamer id, no links, unread mail.
  ChangeReply("/account/loginAccountByToken", [](Json& data) {
    data["userData"]["access_token"] = "";
    data["userData"]["gamerId"] = "";
    data["linkAccountData"] = Json::array();
    data["hasUnreadMail"] = true;
  });
  ASSERT_TRUE(Await(server->LoginAccountByTokenAsync(token)));
  EXPECT_EQ(game::AuthTokenHelper::GetAccessToken(), token);
  EXPECT_EQ(game::AuthTokenHelper::GetGamerID(), gamerId);
  ASSERT_TRUE(server->GetCachedLinkAccountData());
  EXPECT_EQ(server->GetCachedLinkAccountData()->front()._id, "kept");
  EXPECT_EQ(unreadNotices, 1);
  // A gamer-id login that keeps the stored credentials still caches the links it lists.
  game::AuthTokenHelper::SaveAccessToken(token);
  auto byId = Await(server->LoginAccountByGamerIdAsync(gamerId, false));
  ASSERT_TRUE(byId && !byId->hasError);
  EXPECT_EQ(game::AuthTokenHelper::GetAccessToken(), token);
  ASSERT_TRUE(server->GetCachedLinkAccountData());
  EXPECT_EQ(server->GetCachedLinkAccountData()->front().platform_type, "GUEST");
  broker->UnsubscribeAll(this);
}

TEST_F(ServerManagerStartupTest, ASessionCheckReportingMaintenanceAnswersNothing) {
  ChangeReply("/account/sessionCheck", [](Json& data) { data["maintenance"] = true; });
  auto reply = Await(server->SessionCheckAsync());
  EXPECT_FALSE(reply.has_value());
  EXPECT_TRUE(game::ServerManager::IsMaintenancePopupShown());
  PumpFrames(5);
  EXPECT_NE(PopupMessage().find(L("maintenance_message")), std::string::npos);
}

// The field and its login way are there in every build of the game; the peer serves the gamer-id
// login only in its development builds.
TEST_F(ServerManagerStartupTest, ADebugGamerIdLogsInFirstWithoutStoringItsToken) {
  if constexpr (!devserver::SERVES_LOGIN_BY_GAMER_ID) GTEST_SKIP() << "a release peer has no gamer-id login";
  const std::string gamerId = server->CurrentGamerId();
  game::AuthTokenHelper::ClearAuthData();
  game::ServerManager::DebugGamerId() = gamerId;
  engine::Task<> again = StartAgain();
  const bool done = Pump([&] { return again.IsCompleted(); });
  game::ServerManager::DebugGamerId().clear();
  ASSERT_TRUE(done);
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/loginByGamerId 200 0", "/server-v2/connInfo 200 0"}));
  EXPECT_EQ(server->CurrentGamerId(), gamerId);
  EXPECT_FALSE(game::AuthTokenHelper::HasAccessToken());
}

}  // namespace
