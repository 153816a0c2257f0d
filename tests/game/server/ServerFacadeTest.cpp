#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/server/PipelineFixture.h"
#include "engine/net/ServerPaths.h"
#include "game/server/LogService.h"
#include "game/server/ServerFacadeTable.h"
#include "game/server/ServerInfoService.h"

namespace {

using devserver::Fault;
using game::ServerFacadeRow;
using test_server::Json;

// ---- the table itself ----

TEST(ServerFacadeTableTest, RowsKeepTheirTimingsAndOptions) {
  EXPECT_EQ(game::SERVER_FACADES.size(), 62u);
  std::set<std::string_view> names;
  for (const ServerFacadeRow& row : game::SERVER_FACADES) {
    SCOPED_TRACE(std::string(row.operation));
    EXPECT_TRUE(names.insert(row.operation).second) << "listed twice";
    if (row.IsLoading()) {
      const bool longWait = row.operation == "HordeEnterAsync" || row.operation == "EnterPunchKingAsync";
      EXPECT_EQ(row.delaySeconds, longWait ? 2.0f : 15.0f);
      EXPECT_EQ(row.timeoutSeconds, longWait ? 30.0f : 10.0f);
    } else {
      EXPECT_EQ(row.delaySeconds, 0.0f);
    }
    if (row.path.empty()) {
      EXPECT_EQ(row.maxRetriesCount, 0);
    } else {
      EXPECT_EQ(row.maxRetriesCount, row.operation == "GetRankingProfileSnapshotAsync" ? 1 : 3);
    }
    const bool silent = row.operation == "SendLogAsync" || row.operation == "GetAlertListAsync";
    EXPECT_EQ(row.silentMode == ServerFacadeRow::Silent::Always, silent);
  }
  // The options a row gives a request.
  const game::RequestOptions log = game::RequestOptions::Of(game::ServerFacade("SendLogAsync"));
  EXPECT_TRUE(log.silentMode);
  EXPECT_FALSE(log.skipQueueWait);
  const ServerFacadeRow snapshot = game::ServerFacade("GetRankingProfileSnapshotAsync");
  EXPECT_FALSE(game::RequestOptions::Of(snapshot).silentMode);
  EXPECT_TRUE(game::RequestOptions::Of(snapshot, true).silentMode);
  const ServerFacadeRow batches = game::ServerFacade("GetBalanceDataAsync");
  EXPECT_FALSE(game::RequestOptions::Of(batches).skipQueueWait);
  EXPECT_TRUE(game::RequestOptions::Of(batches, false, true).skipQueueWait);
  EXPECT_FALSE(game::FindServerFacade("NoSuchCallAsync").has_value());
}

// ---- the built rows on the wire ----

class ServerFacadeTest : public test_server::PipelineTest {
 protected:
  // Records the body keys of every request the peer answers on `path` (base field included).
  void RecordKeys(const std::string& path) {
    const devserver::RouteHandler* found = peer->Server().Routes().Find(path);
    ASSERT_NE(found, nullptr) << path;
    devserver::RouteHandler original = *found;
    peer->Server().AddRoute(path, [this, path, original](devserver::RequestContext& request) {
      std::vector<std::string> keys;
      for (auto it = request.body.begin(); it != request.body.end(); ++it) keys.push_back(it.key());
      {
        std::lock_guard lock(_keysMutex);
        _keys[path] = keys;
        if (path == "/log/insert") _lastLog = request.body;
      }
      return original(request);
    });
  }
  std::vector<std::string> KeysOf(const std::string& path) {
    std::lock_guard lock(_keysMutex);
    return _keys[path];
  }
  size_t JournalCount(const std::string& path) const {
    size_t n = 0;
    for (const Json& line : Journal()) n += line["path"] == path;
    return n;
  }

  std::mutex _keysMutex;
  std::map<std::string, std::vector<std::string>> _keys;
  Json _lastLog;
};

// One case per built facade: its path, the keys of its body, whether the body is plain, and its
// tries (every try but the last answered 503).
struct FacadeCase {
  const char* name;
  const char* path;
  std::vector<std::string> keys;
  bool plain;
  int32_t tries;
  bool needsLogin;
  std::function<engine::Task<bool>(game::ServerManager&)> call;
};

template <class T>
engine::Task<bool> Succeeded(engine::Task<std::optional<T>> call) {
  std::optional<T> reply = co_await call;
  co_return reply && !reply->hasError;
}

TEST_F(ServerFacadeTest, EachBuiltFacadeSendsItsRow) {
  // A platform login is the platform's identity token, which the peer's Google stand-in issues.
  auto signIn = peer->Post("/devIdentity/googleSignIn", {{"user", "facade"}});
  ASSERT_TRUE(signIn.envelope);
  const std::string googleToken = (*signIn.envelope)["data"]["idToken"];
  const std::vector<FacadeCase> cases = {
      {"CreateAccountOrLoginAsync", "/account/createAccountOrLogin",
       {"platform_type", "platform_data", "language", "originalSystemCode", "platform_user_email", "deviceUniqId"},
       false, 3, false,
       [](game::ServerManager& m) { return Succeeded(m.CreateAccountOrLoginAsync("GUEST", "facade-device", "a@b.c")); }},
      {"LoginAccountByTokenAsync", "/account/loginAccountByToken", {"token", "language", "deviceUniqId"}, false, 3,
       true, [](game::ServerManager& m) { return Succeeded(m.LoginAccountByTokenAsync(game::AuthTokenHelper::GetAccessToken())); }},
      {"LoginAccountByGamerIdAsync", "/account/loginByGamerId", {"gamerId", "deviceUniqId"}, false, 3, true,
       [](game::ServerManager& m) { return Succeeded(m.LoginAccountByGamerIdAsync(game::AuthTokenHelper::GetGamerID(), false)); }},
      {"SessionCheckAsync", "/account/sessionCheck", {"deviceUniqId"}, false, 3, true,
       [](game::ServerManager& m) { return Succeeded(m.SessionCheckAsync()); }},
      {"UpdateNicknameAsync", "/account/updateNickName", {"nick_name", "deviceUniqId"}, false, 3, true,
       [](game::ServerManager& m) { return Succeeded(m.UpdateNicknameAsync("Vordan")); }},
      {"SearchPlatformLoginDataAsync", "/account/searchPlatformLoginData",
       {"platform_type", "platform_data", "deviceUniqId"}, false, 3, true,
       [googleToken](game::ServerManager& m) { return Succeeded(m.SearchPlatformLoginDataAsync("AOS", googleToken)); }},
      {"LinkOtherPlatformAccountAsync", "/account/linkOtherPlatformAccount",
       {"platform_type", "platform_data", "deviceUniqId"}, false, 3, true,
       [googleToken](game::ServerManager& m) { return Succeeded(m.LinkOtherPlatformAccountAsync("AOS", googleToken)); }},
      {"GetServerTimeDirectAsync", "/server-v2/getServerTime", {"deviceUniqId"}, false, 3, false,
       [](game::ServerManager& m) { return Succeeded(m.GetServerTimeDirectAsync()); }},
      {"GetServerTimeAsync", "/server-v2/getServerTime", {"deviceUniqId"}, false, 3, false,
       [](game::ServerManager& m) { return Succeeded(m.GetServerTimeAsync()); }},
      {"GetConnectionInfoAsync", "/server-v2/connInfo", {"deviceUniqId"}, false, 3, false,
       [](game::ServerManager& m) { return Succeeded(m.GetConnectionInfoAsync()); }},
      {"SendLogAsync", "/log/insert", {"logType", "data", "deviceUniqId"}, false, 3, true,
       [](game::ServerManager& m) { return Succeeded(m.SendLogAsync("stage_start", Json{{"stage", 3}}, false)); }},
      {"WithdrawAccountAsync", "/account/withdrawAccount", {"deviceUniqId"}, false, 3, true,
       [](game::ServerManager& m) { return Succeeded(m.WithdrawAccountAsync()); }},
  };
  for (const FacadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsLogin && !game::AuthTokenHelper::HasAccessToken()) LoginAsGuest();
    RecordKeys(c.path);
    if (auto row = game::FindServerFacade(c.name)) {
      EXPECT_EQ(row->path, c.path);
      EXPECT_EQ(row->maxRetriesCount, c.tries);
    }
    EXPECT_EQ(engine::net::ShouldSkipEncryption(c.path), c.plain);
    ClearJournal();
    peer->Server().AddFault(c.path, Fault::Status(503, c.tries - 1));
    EXPECT_TRUE(Await(c.call(*server)));
    EXPECT_EQ(KeysOf(c.path), c.keys);
    EXPECT_EQ(JournalCount(c.path), static_cast<size_t>(c.tries));
  }
  // The withdrawal logged the account out.
  EXPECT_FALSE(game::AuthTokenHelper::HasAccessToken());
  EXPECT_TRUE(server->CurrentGamerId().empty());
}

TEST_F(ServerFacadeTest, LogRecordCarriesLevelAndEnvironment) {
  LoginAsGuest();
  RecordKeys("/log/insert");
  // An object: the caller's keys first, "environment" keeps its place and becomes "live".
  ASSERT_TRUE(Await(Succeeded(server->SendLogAsync("wave_end", Json{{"environment", "dev"}, {"wave", 4}}, false))));
  EXPECT_EQ(_lastLog["logType"], "wave_end");
  EXPECT_EQ(_lastLog["data"].dump(), R"({"environment":"live","wave":4})");
  // As a string: one compact JSON text; without data only "environment" (no player data here).
  ASSERT_TRUE(Await(Succeeded(server->SendLogAsync("app_open", std::nullopt, true))));
  ASSERT_TRUE(_lastLog["data"].is_string());
  EXPECT_EQ(_lastLog["data"].get<std::string>(), R"({"environment":"live"})");
  // The peer keeps what was logged.
  std::vector<devserver::LoggedRecord> logged = peer->Server().Logs();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1].logType, "app_open");
  EXPECT_EQ(logged[1].data, R"({"environment":"live"})");
  EXPECT_EQ(logged[0].gamerId, game::AuthTokenHelper::GetGamerID());
  // An empty type sends nothing.
  ClearJournal();
  auto refused = Await(server->SendLogAsync("", std::nullopt, false));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->hasError);
  EXPECT_EQ(refused->message, "logType is required");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LogService] logType이 비어있습니다."));
  EXPECT_EQ(JournalCount("/log/insert"), 0u);
}

TEST_F(ServerFacadeTest, BeforeStartUpFacadesRefuseWithoutARequestOrPopup) {
  game::ServerManager* fresh = engine::GameObject::Create("Fresh")->AddComponent<game::ServerManager>();
  ClearJournal();
  ClearLogs();
  auto time = Await(fresh->GetServerTimeAsync());
  ASSERT_TRUE(time);
  EXPECT_TRUE(time->hasError);
  EXPECT_EQ(time->message, "Server not initialized");
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 서버가 초기화되지 않았습니다."));
  auto session = Await(fresh->SessionCheckAsync());
  ASSERT_TRUE(session);
  EXPECT_EQ(session->message, "Server not initialized");
  EXPECT_FALSE(Await(fresh->ValidateTokenAsync("abc")));
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Journal().empty());
  engine::Object::DestroyImmediate(fresh->gameObject());
}

TEST_F(ServerFacadeTest, AccountChecksSendNothing) {
  struct Check {
    std::function<engine::Task<std::optional<game::ServerObjectResponse>>()> call;
    const char* log;
    const char* message;
  };
  game::AuthService& auth = *server->GetAuthService();
  auto asObject = [](auto task) -> engine::Task<std::optional<game::ServerObjectResponse>> {
    auto reply = co_await task;
    if (!reply) co_return std::nullopt;
    co_return game::ServerObjectResponse::MakeError(reply->message);
  };
  const std::vector<Check> checks = {
      {[&] { return asObject(auth.LoginAccountByTokenAsync("")); }, "토큰이 비어있습니다.", "Token is empty"},
      {[&] { return asObject(auth.LoginAccountByGamerIdAsync("", true)); }, "게이머 ID가 비어있습니다.", "GamerId is empty"},
      {[&] { return asObject(auth.LinkOtherPlatformAccountAsync("", "x")); }, "플랫폼 타입 또는 데이터가 비어있습니다.",
       "Platform type or data is empty"},
      {[&] { return asObject(auth.SearchPlatformLoginDataAsync("AOS", "")); }, "플랫폼 타입 또는 데이터가 비어있습니다.",
       "Platform type or data is empty"},
      {[&] { return asObject(auth.UpdateNicknameAsync("")); }, "닉네임이 비어있습니다.", "Nickname is empty"},
  };
  ClearJournal();
  for (const Check& check : checks) {
    SCOPED_TRACE(check.message);
    ClearLogs();
    auto reply = Await(check.call());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->message, check.message);
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, std::string("[AuthService] ") + check.log));
  }
  EXPECT_FALSE(Await(auth.ValidateTokenAsync("")));
  EXPECT_TRUE(Journal().empty());
}

TEST_F(ServerFacadeTest, TokenRetryFallsBackToCreateOrLogin) {
  game::AuthService& auth = *server->GetAuthService();
  // No stored token: straight to create-or-login.
  ClearJournal();
  ASSERT_TRUE(Await(Succeeded(auth.LoginWithTokenRetryAndFallbackAsync("GUEST", "retry-device"))));
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/createAccountOrLogin 200 0"}));
  // A token the server refuses: three token logins 1 s of game time apart, the token erased
  // (the gamer id kept), then create-or-login.
  const std::string gamerId = game::AuthTokenHelper::GetGamerID();
  game::AuthTokenHelper::SaveAccessToken("not-issued-by-the-server");
  ClearJournal();
  const double start = engine::Time::timeAsDouble();
  engine::Task<bool> login = Succeeded(auth.LoginWithTokenRetryAndFallbackAsync("GUEST", "retry-device"));
  ASSERT_TRUE(Await(login));
  EXPECT_GE(engine::Time::timeAsDouble() - start, 2.0);
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/loginAccountByToken 200 401",
                                                        "/account/loginAccountByToken 200 401",
                                                        "/account/loginAccountByToken 200 401",
                                                        "/account/createAccountOrLogin 200 0"}));
  EXPECT_EQ(game::AuthTokenHelper::GetGamerID(), gamerId);
  EXPECT_NE(game::AuthTokenHelper::GetAccessToken(), "not-issued-by-the-server");
}

}  // namespace
