/*
 * Checks the table that describes the server calls, then makes those calls through a ServerManager
 * and compares what reaches a test peer with the rows. On the wire, RecordKeys wraps the peer's
 * handler for a path, faults make the first tries fail, Await runs the call to its end, and the
 * recorded body and the journal are compared afterwards. The journal is cleared after any login
 * and before the calls under test, or the login's lines would be counted too. Other tests cover
 * calls refused before anything is sent, the token login's fallback, and values that mode replies
 * work out from their JSON alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/server/PipelineFixture.h"
#include "engine/net/ServerPaths.h"
#include "game/server/services/LogService.h"
#include "game/server/ServerFacadeTable.h"
#include "game/server/services/ServerInfoService.h"
#include "game/server/services/EventRecordService.h"
#include "game/server/records/HordeRecords.h"
#include "game/server/records/PunchKingRecords.h"

namespace {

using devserver::Fault;
using game::ServerFacadeRow;
using test_server::Json;

// ---- the table itself ----

TEST(ServerFacadeTableTest, RowsKeepTheirTimingsAndOptions) {
  // The fixed count and the check for repeated names work together: a row that is added, dropped
  // or listed twice fails here, so this number changes along with the table.
  EXPECT_EQ(game::SERVER_FACADES.size(), 63u);
  std::set<std::string_view> names;
  for (const ServerFacadeRow& row : game::SERVER_FACADES) {
    SCOPED_TRACE(std::string(row.operation));
    EXPECT_TRUE(names.insert(row.operation).second) << "listed twice";
    if (row.IsLoading()) {
      // These two calls show their popup after 2 s and may run for 30 s; the other loading rows
      // have 15 s and 10 s. A loading row with other timings needs a case of its own here.
      const bool longWait = row.operation == "HordeEnterAsync" || row.operation == "EnterPunchKingAsync";
      EXPECT_EQ(row.delaySeconds, longWait ? 2.0f : 15.0f);
      EXPECT_EQ(row.timeoutSeconds, longWait ? 30.0f : 10.0f);
    } else {
      EXPECT_EQ(row.delaySeconds, 0.0f);
    }
    // Rows without a path carry a try count of 0; rows with one have 3, apart from the two named
    // below.
    if (row.path.empty()) {
      EXPECT_EQ(row.maxRetriesCount, 0);
    } else {
      // A draw is tried once: a retry after a lost reply would draw again.
      const bool once = row.operation == "GetRankingProfileSnapshotAsync" || row.operation == "SendGachaCallAsync";
      EXPECT_EQ(row.maxRetriesCount, once ? 1 : 3);
    }
    // Checked in both directions: these two rows must be silent in every case, and no other row
    // may be.
    const bool silent = row.operation == "SendLogAsync" || row.operation == "GetAlertListAsync";
    EXPECT_EQ(row.silentMode == ServerFacadeRow::Silent::Always, silent);
  }
  // The options a row gives a request.
  const game::RequestOptions log = game::RequestOptions::Of(game::ServerFacade("SendLogAsync"));
  // Silent although the caller didn't ask for it, because the row says Always.
  EXPECT_TRUE(log.silentMode);
  EXPECT_FALSE(log.skipQueueWait);
  const ServerFacadeRow snapshot = game::ServerFacade("GetRankingProfileSnapshotAsync");
  EXPECT_FALSE(game::RequestOptions::Of(snapshot).silentMode);
  // The second argument asks for silence in this one call, on a row that isn't silent by itself;
  // the third, used below, does the same for skipping the queue wait.
  EXPECT_TRUE(game::RequestOptions::Of(snapshot, true).silentMode);
  const ServerFacadeRow batches = game::ServerFacade("GetBalanceDataAsync");
  EXPECT_FALSE(game::RequestOptions::Of(batches).skipQueueWait);
  EXPECT_TRUE(game::RequestOptions::Of(batches, false, true).skipQueueWait);
  // An unknown name gives an empty optional, which the wire tests use to ask whether a row exists.
  EXPECT_FALSE(game::FindServerFacade("NoSuchCallAsync").has_value());
}

// ---- the built rows on the wire ----

class ServerFacadeTest : public test_server::PipelineTest {
 protected:
  // Records the body keys of every request the peer answers on `path` (base field included).
  void RecordKeys(const std::string& path) {
    // A fatal assertion needs a function that returns void, and it leaves only this helper: the
    // calling test runs on.
    const devserver::RouteHandler* found = peer->Server().Routes().Find(path);
    ASSERT_NE(found, nullptr) << path;
    // Copied before the route is replaced, since `found` points into the route table that AddRoute
    // is about to change. The copy then travels inside the new handler, which still answers
    // through it. Wrapping a path twice, as the two server time cases do, just records the same
    // body twice.
    devserver::RouteHandler original = *found;
    peer->Server().AddRoute(path, [this, path, original](devserver::RequestContext& request) {
      // The keys are kept in the order of the body and compared as a list, so a field sent in
      // another place fails as well as a missing one.
      std::vector<std::string> keys;
      for (auto it = request.body.begin(); it != request.body.end(); ++it) keys.push_back(it.key());
      {
        // The inner block ends before the original handler is called, so the lock isn't held while
        // the answer is made.
        std::lock_guard lock(_keysMutex);
        // Replaced with each request: after a call with several tries, the entry is that of the
        // last request the handler saw.
        _keys[path] = keys;
        _bodies[path] = request.body;
        if (path == "/log/insert") _lastLog = request.body;
      }
      return original(request);
    });
  }
  std::vector<std::string> KeysOf(const std::string& path) {
    std::lock_guard lock(_keysMutex);
    // operator[] gives an empty list for a path nothing was recorded on, so a request that never
    // came shows up as a mismatch of keys. The result is a copy made under the lock.
    return _keys[path];
  }
  Json BodyOf(const std::string& path) {
    std::lock_guard lock(_keysMutex);
    return _bodies[path];
  }
  size_t JournalCount(const std::string& path) const {
    size_t n = 0;
    // Adds 1 for each journal line with this path. Tries that a fault answered have lines too,
    // which is what lets the tests count tries.
    for (const Json& line : Journal()) n += line["path"] == path;
    return n;
  }

  // Guards the recorded keys and bodies, which the peer's handlers write and the test body reads.
  std::mutex _keysMutex;
  std::map<std::string, std::vector<std::string>> _keys;
  std::map<std::string, Json> _bodies;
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
  // If no access token is stored when the case comes up, the test logs in as a guest first.
  bool needsLogin;
  std::function<engine::Task<bool>(game::ServerManager&)> call;
};

template <class T>
engine::Task<bool> Succeeded(engine::Task<std::optional<T>> call) {
  // `call` is taken by value, so the task lives in this coroutine's frame until the reply is
  // there. Both a missing reply and one with hasError count as failure.
  std::optional<T> reply = co_await call;
  co_return reply && !reply->hasError;
}

TEST_F(ServerFacadeTest, EachBuiltFacadeSendsItsRow) {
  // A platform login is the platform's identity token, which the peer's Google stand-in issues.
  auto signIn = peer->Post("/devIdentity/googleSignIn", {{"user", "facade"}});
  // Without this envelope there is no token to read below, and the two platform cases would have
  // nothing to send.
  ASSERT_TRUE(signIn.envelope);
  const std::string googleToken = (*signIn.envelope)["data"]["idToken"];
  // The order matters: the first case creates an account that the later ones can use, and the
  // withdrawal stands last because it logs that account out. Tokens and gamer ids are fetched
  // inside the lambdas, so they are read when a case runs and not when the list is built.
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
    // Comes before the journal is cleared, so the login's own request isn't taken for one of the
    // case's tries.
    if (c.needsLogin && !game::AuthTokenHelper::HasAccessToken()) LoginAsGuest();
    RecordKeys(c.path);
    // A name without a row skips just these two checks; what goes over the wire is checked in any
    // case.
    if (auto row = game::FindServerFacade(c.name)) {
      EXPECT_EQ(row->path, c.path);
      EXPECT_EQ(row->maxRetriesCount, c.tries);
    }
    EXPECT_EQ(engine::net::ShouldSkipEncryption(c.path), c.plain);
    ClearJournal();
    // With 3 tries, the first two are answered 503 and the third gets through. The call must then
    // succeed and leave exactly 3 journal lines: fewer would mean it gave up early, more that it
    // went on after a success.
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
  // Here the last argument is true, so "data" arrives as a JSON string whose text has to be parsed
  // again, not as an object.
  ASSERT_TRUE(_lastLog["data"].is_string());
  EXPECT_EQ(_lastLog["data"].get<std::string>(), R"({"environment":"live"})");
  // The peer keeps what was logged.
  std::vector<devserver::LoggedRecord> logged = peer->Server().Logs();
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[1].logType, "app_open");
  EXPECT_EQ(logged[1].data, R"({"environment":"live"})");
  // The body's keys are logType, data and deviceUniqId, so the peer can't have taken the gamer id
  // from the body.
  EXPECT_EQ(logged[0].gamerId, game::AuthTokenHelper::GetGamerID());
  // An empty type sends nothing.
  ClearJournal();
  // Refused before the request is built, yet the caller still gets a reply object with the reason
  // in it.
  auto refused = Await(server->SendLogAsync("", std::nullopt, false));
  ASSERT_TRUE(refused);
  EXPECT_TRUE(refused->hasError);
  EXPECT_EQ(refused->message, "logType is required");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[LogService] logType이 비어있습니다."));
  EXPECT_EQ(JournalCount("/log/insert"), 0u);
}

TEST_F(ServerFacadeTest, BeforeStartUpFacadesRefuseWithoutARequestOrPopup) {
  // A second manager that was never started, next to the fixture's working one. The peer is up, so
  // an empty journal below means the manager itself held the calls back.
  game::ServerManager* fresh = engine::GameObject::Create("Fresh")->AddComponent<game::ServerManager>();
  ClearJournal();
  ClearLogs();
  auto time = Await(fresh->GetServerTimeAsync());
  ASSERT_TRUE(time);
  EXPECT_TRUE(time->hasError);
  EXPECT_EQ(time->message, "Server not initialized");
  // Counted before the next call, since a later refusal could add errors of its own.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ServerManager] 서버가 초기화되지 않았습니다."));
  auto session = Await(fresh->SessionCheckAsync());
  ASSERT_TRUE(session);
  EXPECT_EQ(session->message, "Server not initialized");
  // Returns a plain bool, so a manager that hasn't started looks the same to the caller as a token
  // that isn't valid.
  EXPECT_FALSE(Await(fresh->ValidateTokenAsync("abc")));
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_TRUE(Journal().empty());
  // Removed by hand, because the test made this object beside the fixture's own.
  engine::Object::DestroyImmediate(fresh->gameObject());
}

TEST_F(ServerFacadeTest, AccountChecksSendNothing) {
  struct Check {
    std::function<engine::Task<std::optional<game::ServerObjectResponse>>()> call;
    const char* log;
    const char* message;
  };
  game::AuthService& auth = *server->GetAuthService();
  // The calls reply with different types, so this turns each reply into one common type. It
  // carries over just the message and marks the result as an error itself, which is why the loop
  // compares messages and not hasError. It captures nothing, so the coroutine doesn't depend on a
  // lambda object that might be gone when it resumes.
  auto asObject = [](auto task) -> engine::Task<std::optional<game::ServerObjectResponse>> {
    auto reply = co_await task;
    // A missing reply stays missing, so the loop's ASSERT_TRUE can still catch it.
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
    // Cleared for each case because two of them expect the same log text: the line left by the
    // link call would otherwise satisfy the search call.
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
  // One journal line and no token login: without a stored token there is nothing to try first.
  ASSERT_TRUE(Await(Succeeded(auth.LoginWithTokenRetryAndFallbackAsync("GUEST", "retry-device"))));
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/createAccountOrLogin 200 0"}));
  // A token the server refuses: three token logins 1 s of game time apart, the token erased
  // (the gamer id kept), then create-or-login.
  const std::string gamerId = game::AuthTokenHelper::GetGamerID();
  // Replaces just the stored token. The first login's gamer id remains, and the same device name
  // is used again below, so the fallback has to end at the same account.
  game::AuthTokenHelper::SaveAccessToken("not-issued-by-the-server");
  ClearJournal();
  const double start = engine::Time::timeAsDouble();
  engine::Task<bool> login = Succeeded(auth.LoginWithTokenRetryAndFallbackAsync("GUEST", "retry-device"));
  ASSERT_TRUE(Await(login));
  // Three tries have two waits of 1 s between them, hence at least 2 s. The engine's time is
  // measured, not the wall clock.
  EXPECT_GE(engine::Time::timeAsDouble() - start, 2.0);
  EXPECT_EQ(Lines(Journal()), (std::vector<std::string>{"/account/loginAccountByToken 200 401",
                                                        "/account/loginAccountByToken 200 401",
                                                        "/account/loginAccountByToken 200 401",
                                                        "/account/createAccountOrLogin 200 0"}));
  EXPECT_EQ(game::AuthTokenHelper::GetGamerID(), gamerId);
  EXPECT_NE(game::AuthTokenHelper::GetAccessToken(), "not-issued-by-the-server");
}

// ---- the mode and event calls: one case per facade ----

template <class T>
engine::Task<bool> Replied(engine::Task<std::optional<T>> call) {
  // Weaker than Succeeded: a reply with hasError counts as well. These cases are about what is
  // sent and how often, not about whether the peer accepts the move.
  std::optional<T> reply = co_await call;
  co_return reply.has_value();
}

template <class Record>
Record WinOf(int32_t spins = 0) {
  Record record;
  record.level = 4;
  record.season_number = 2;
  // The third field is set although it must not be sent: the wire check further down expects just
  // item_id and item_count.
  record.rewardItem = game::RewardItem{"17", 3, "server-id"};
  // Compiled only for records that have this field, so one helper serves both kinds; for the
  // others `spins` has no effect.
  if constexpr (requires { record.spins_since_last_jackpot; }) record.spins_since_last_jackpot = spins;
  return record;
}

struct ModeFacadeCase {
  const char* name;
  const char* path;
  std::vector<std::string> keys;
  float delaySeconds;  // the loading popup's delay; 0: a plain facade
  std::function<engine::Task<bool>(game::ServerManager&)> call;
};

TEST_F(ServerFacadeTest, EachModeAndEventFacadeSendsItsRow) {
  using game::EUnitRaceType;
  using Keys = std::vector<std::string>;
  const Keys base = {"deviceUniqId"};
  // Three body shapes shared by the event calls: a win, a win with its spin count placed before
  // the prize, and a list request. requestId is sent with records, clears, claims and added
  // points, but not with reads, entries or resets.
  const Keys win = {"level", "profile_border", "profile_icon", "applied_pass_type", "select_count", "season_number",
                    "rewardItem", "requestId", "deviceUniqId"};
  const Keys spinWin = {"level", "profile_border", "profile_icon", "applied_pass_type", "select_count", "season_number",
                        "spins_since_last_jackpot", "rewardItem", "requestId", "deviceUniqId"};
  const Keys list = {"season_number", "count", "deviceUniqId"};
  game::RaceTowerClearRequest race;
  race.cleared_race_types = 2;
  race.stage = 12;
  race.equip_weapon = "301";
  race.equip_body = "402";
  game::PunchKingClearRequest punch;
  // 1,099,511,627,776, too large for 32 bits, so a damage cut down on its way would show in the
  // body check below.
  punch.damage = 1LL << 40;
  // The lucky roll calls appear twice, as their flag picks between two paths of one row. The
  // capsule list is asked for with another event type and still goes to the capsule path. The 41
  // given to the curtain call reset must not add a key: its body holds just the base field.
  const std::vector<ModeFacadeCase> cases = {
      {"HordeEnterAsync", "/infinityRanking/enter", base, 2.0f,
       [](game::ServerManager& m) { return Replied(m.HordeEnterAsync()); }},
      {"GetHordeRankAsync", "/infinityRanking/getRank", base, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetHordeRankAsync()); }},
      {"GetHordeMyTierInfoAsync", "/infinityRanking/getMyTierInfo", base, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetHordeMyTierInfoAsync()); }},
      {"ClaimHordeSeasonRewardAsync", "/infinityRanking/claimSeasonReward", {"requestId", "deviceUniqId"}, 15.0f,
       [](game::ServerManager& m) { return Replied(m.ClaimHordeSeasonRewardAsync()); }},
      {"RaceTowerClearAsync", "/raceTower/clear",
       {"profile_border", "profile_icon", "applied_pass_type", "equip_weapon", "equip_body", "atk", "cleared_race_types",
        "stage", "requestId", "deviceUniqId"},
       15.0f, [race](game::ServerManager& m) { return Replied(m.RaceTowerClearAsync(race)); }},
      {"GetRaceTowerRankAsync", "/raceTower/getRank", {"raceType", "deviceUniqId"}, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetRaceTowerRankAsync(EUnitRaceType::Ancient)); }},
      {"GetRaceTowerServerPrizeAsync", "/raceTower/getServerPrize", {"raceType", "deviceUniqId"}, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetRaceTowerServerPrizeAsync(EUnitRaceType::Human)); }},
      {"GetRaceAllMyRankAsync", "/raceTower/getRaceAllMyRank", base, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetRaceAllMyRankAsync()); }},
      {"EnterPunchKingAsync", "/punchKing/enter", {"isDev", "deviceUniqId"}, 2.0f,
       [](game::ServerManager& m) { return Replied(m.EnterPunchKingAsync(true)); }},
      {"ClearPunchKingAsync", "/punchKing/clear",
       {"profile_border", "profile_icon", "applied_pass_type", "equip_weapon", "equip_body", "atk", "damage",
        "requestId", "deviceUniqId"},
       15.0f, [punch](game::ServerManager& m) { return Replied(m.ClearPunchKingAsync(punch)); }},
      {"ResetPunchKingLastSeasonDataAsync", "/punchKing/resetLastSeasonData", base, 15.0f,
       [](game::ServerManager& m) { return Replied(m.ResetPunchKingLastSeasonDataAsync()); }},
      {"GetPunchKingRankingAsync", "/punchKing/getRank", base, 15.0f,
       [](game::ServerManager& m) { return Replied(m.GetPunchKingRankingAsync()); }},
      {"SendEventZerglingRewardDataAsync", "/luckydraw/record", win, 15.0f,
       [](game::ServerManager& m) { return Replied(m.SendEventZerglingRewardDataAsync(WinOf<game::EventZerglingRewardData>())); }},
      {"GetEventZerglingRewardListAsync", "/luckydraw/getRank", list, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetEventZerglingRewardListAsync(2, 10)); }},
      {"LuckyRollRecordAsync", "/luckyroll/record", spinWin, 0.0f,
       [](game::ServerManager& m) { return Replied(m.LuckyRollRecordAsync(WinOf<game::LuckyRollRecordRequest>(7), false)); }},
      {"LuckyRollRecordAsync", "/luckyshot/record", spinWin, 0.0f,
       [](game::ServerManager& m) { return Replied(m.LuckyRollRecordAsync(WinOf<game::LuckyRollRecordRequest>(7), true)); }},
      {"GetLuckyRollRecordListAsync", "/luckyroll/getRank", list, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetLuckyRollRecordListAsync(2, 10, false)); }},
      {"GetLuckyRollRecordListAsync", "/luckyshot/getRank", list, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetLuckyRollRecordListAsync(2, 10, true)); }},
      {"BurgerPyramidRecordAsync", "/burgerpyramid/record", win, 0.0f,
       [](game::ServerManager& m) { return Replied(m.BurgerPyramidRecordAsync(WinOf<game::BurgerPyramidRecordRequest>())); }},
      {"GetBurgerPyramidRecordListAsync", "/burgerpyramid/getRank", list, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetBurgerPyramidRecordListAsync(2, 10)); }},
      {"LuckyCapsuleRecordAsync", "/luckycapsule/record", spinWin, 0.0f,
       [](game::ServerManager& m) {
         return Replied(m.LuckyCapsuleRecordAsync(WinOf<game::LuckyCapsuleRecordRequest>(7), game::EEventType::LuckyCapsule));
       }},
      {"GetLuckyCapsuleRecordListAsync", "/luckycapsule/getRank", list, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetLuckyCapsuleRecordListAsync(2, 10, game::EEventType::Ark)); }},
      {"LuckyMinionRecordAsync", "/luckyminion/record", spinWin, 0.0f,
       [](game::ServerManager& m) { return Replied(m.LuckyMinionRecordAsync(WinOf<game::LuckyMinionRecordRequest>(7))); }},
      {"GetLuckyMinionRecordListAsync", "/luckyminion/getRank", list, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetLuckyMinionRecordListAsync(2, 10)); }},
      {"EnterCurtainCallAsync", "/curtaincall/enter", {"previous_season_id", "current_season_id", "deviceUniqId"}, 15.0f,
       [](game::ServerManager& m) { return Replied(m.EnterCurtainCallAsync(1, 2)); }},
      {"AddCurtainCallPointAsync", "/curtaincall/addPoint",
       {"current_season_id", "add_point", "profile_border", "profile_icon", "applied_pass_type", "requestId",
        "deviceUniqId"},
       15.0f, [](game::ServerManager& m) { return Replied(m.AddCurtainCallPointAsync(2, 5)); }},
      {"ResetCurtainCallLastSeasonDataAsync", "/curtaincall/resetLastSeasonData", base, 0.0f,
       [](game::ServerManager& m) { return Replied(m.ResetCurtainCallLastSeasonDataAsync(41)); }},
      {"GetCurtainCallRankAsync", "/curtaincall/getRank", {"season_id", "deviceUniqId"}, 0.0f,
       [](game::ServerManager& m) { return Replied(m.GetCurtainCallRankAsync(4)); }},
  };
  // One login serves the whole loop, since none of these calls logs the account out.
  LoginAsGuest();
  for (const ModeFacadeCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.path);
    const std::optional<ServerFacadeRow> row = game::FindServerFacade(c.name);
    ASSERT_TRUE(row);
    // Both paths of a row are accepted; for rows with two, the journal count below shows that the
    // call went to the one meant.
    EXPECT_TRUE(row->path == c.path || row->alternatePath == c.path);
    EXPECT_EQ(row->maxRetriesCount, 3);
    EXPECT_EQ(row->delaySeconds, c.delaySeconds);
    EXPECT_EQ(row->IsLoading(), c.delaySeconds > 0.0f);
    // The three paths whose bodies go out unencrypted; the others here must be encrypted. A path
    // that changes sides has to be changed in this list too.
    const bool plain = std::string_view(c.path) == "/punchKing/enter" ||
                       std::string_view(c.path) == "/punchKing/getRank" ||
                       std::string_view(c.path) == "/curtaincall/getRank";
    EXPECT_EQ(engine::net::ShouldSkipEncryption(c.path), plain);
    RecordKeys(c.path);
    ClearJournal();
    // Two answers of 503 use up two of the three tries, so the third must be the one that brings
    // the reply.
    peer->Server().AddFault(c.path, Fault::Status(503, 2));
    EXPECT_TRUE(Await(c.call(*server)));
    EXPECT_EQ(KeysOf(c.path), c.keys);
    EXPECT_EQ(JournalCount(c.path), 3u);
  }
  // Values on the wire: race codes and skin ids, the damage whole, the prize's two keys, the
  // profile of a player without its managers.
  EXPECT_EQ(BodyOf("/raceTower/getRank")["raceType"], 5);
  EXPECT_EQ(BodyOf("/raceTower/clear")["cleared_race_types"], 2);
  EXPECT_EQ(BodyOf("/raceTower/clear")["equip_weapon"], "301");
  // The same number as above, not rounded and not turned into text.
  EXPECT_EQ(BodyOf("/punchKing/clear")["damage"], 1LL << 40);
  EXPECT_EQ(BodyOf("/punchKing/enter")["isDev"], true);
  // The "server-id" set in WinOf is left out, so the prize arrives with exactly these two keys.
  EXPECT_EQ(BodyOf("/luckyminion/record")["rewardItem"], (Json{{"item_id", "17"}, {"item_count", 3}}));
  EXPECT_EQ(BodyOf("/luckyminion/record")["spins_since_last_jackpot"], 7);
  // The caller gave just the season and the points; the three profile values are filled in on the
  // way and are 0 here.
  const Json points = BodyOf("/curtaincall/addPoint");
  EXPECT_EQ(points["add_point"], 5);
  EXPECT_EQ(points["profile_border"], 0);
  EXPECT_EQ(points["profile_icon"], 0);
  EXPECT_EQ(points["applied_pass_type"], 0);
}

TEST_F(ServerFacadeTest, EventRecordsWithoutTheirRecordOrPrizeSendNothing) {
  LoginAsGuest();
  ClearJournal();
  game::LuckyMinionRecordRequest noPrize = WinOf<game::LuckyMinionRecordRequest>();
  // The rest of the record stays valid, so the missing prize is the one thing left to refuse.
  noPrize.rewardItem.reset();
  struct Case {
    const char* name;
    // These calls share one reply type, so no adapter is needed as in the account checks.
    std::function<engine::Task<std::optional<game::ServerManager::EventRecordListReply>>(game::ServerManager&)> call;
    const char* message;
  };
  // The texts are compared letter by letter, and they differ between the calls: the capsule's
  // begins in lower case.
  const std::vector<Case> cases = {
      {"zergling", [](game::ServerManager& m) { return m.SendEventZerglingRewardDataAsync(std::nullopt); },
       "Reward data is null"},
      {"lucky roll", [](game::ServerManager& m) { return m.LuckyRollRecordAsync(std::nullopt, true); },
       "Record data is null"},
      {"burger pyramid", [](game::ServerManager& m) { return m.BurgerPyramidRecordAsync(std::nullopt); },
       "Record data is null"},
      {"lucky capsule", [](game::ServerManager& m) { return m.LuckyCapsuleRecordAsync(std::nullopt, game::EEventType::LuckyCapsule); },
       "record data is null"},
      {"a prize missing", [noPrize](game::ServerManager& m) { return m.LuckyMinionRecordAsync(noPrize); },
       "rewardItem is null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto reply = Await(c.call(*server));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->hasError);
    EXPECT_EQ(reply->message, c.message);
  }
  // Looks at the whole journal after the last case, so a request to whatever path by one of the
  // five would show.
  EXPECT_TRUE(Journal().empty()) << "nothing was sent";
}

TEST_F(ServerFacadeTest, TheLuckyCapsuleSendsTheSameRequestForAnyEventType) {
  LoginAsGuest();
  RecordKeys("/luckycapsule/getRank");
  Json bodies[2];
  int32_t i = 0;
  // Two unrelated event types; if the type had a say in the path or the body, the route or the
  // comparison below would miss.
  for (game::EEventType type : {game::EEventType::LuckyCapsule, game::EEventType::FindGoldenZergling}) {
    ASSERT_TRUE(Await(Replied(server->GetLuckyCapsuleRecordListAsync(5, 0, type))));
    bodies[i++] = BodyOf("/luckycapsule/getRank");
  }
  EXPECT_EQ(bodies[0], bodies[1]);
  EXPECT_EQ(bodies[0]["count"], 0) << "the count is sent unchecked";
}

// ---- what the mode replies compute ----

TEST(ModeReplyTest, PunchKingEnterDefaultsAndThePreviousSeasonReward) {
  // A fatal assertion can't be used in a lambda that returns a value. A text that can't be read is
  // reported and replaced by a default reply, so the checks after it still run.
  auto read = [](const char* text) {
    auto reply = engine::json::FromJsonText<game::PunchKingEnterResponse>(text);
    EXPECT_TRUE(reply) << text;
    return reply.value_or(game::PunchKingEnterResponse{});
  };
  // Without the key the rank is -1, which can't be mistaken for a real place.
  EXPECT_EQ(read("{}").myRank, -1);
  EXPECT_EQ(read(R"({"myRank":4})").myRank, 4);
  // A rank of 3 isn't enough: with an empty previous ranking there is no reward.
  EXPECT_FALSE(read(R"({"prevMyRank":3,"prevRankingInfo":{"rankingResult":[]}})").HasPreviousSeasonReward());
  const auto noRow = read(R"({"prevMyRank":3,"prevRankingInfo":{"rankingResult":[{"rank":1}]}})");
  // One row in the list is enough, even if it isn't the player's: rank 3 is not in it, the reward
  // still stands and the damage reads 0.
  EXPECT_TRUE(noRow.HasPreviousSeasonReward());
  EXPECT_EQ(noRow.prevMyDamage(), 0);
  // 8,589,934,592 is 2 to the power of 33, so a 32-bit field would lose it.
  EXPECT_EQ(read(R"({"prevMyData":{"max_damage":8589934592}})").prevMyDamage(), 8589934592LL);
}

TEST(ModeReplyTest, HordePreviousSeasonViews) {
  auto read = [](const char* text) {
    auto reply = engine::json::FromJsonText<game::HordeEnterResponse>(text);
    EXPECT_TRUE(reply) << text;
    return reply.value_or(game::HordeEnterResponse{});
  };
  const auto scored = read(R"({"prevMyRank":2,"prevTotalRanking":[{"rank":1},{"rank":2}],
      "prevMyScoreData":[{"day":1,"score":120},{"day":2,"score":-1},{"day":3,"score":30}]})");
  ASSERT_TRUE(scored.GetPrevRankingInfo());
  // 120 + 30 = 150: the day with -1 is left out of the sum, which would otherwise give 149.
  EXPECT_EQ(scored.GetPrevRankingInfo()->myRankInfo.score, 150);
  // The number of rows in the list, not a value sent by the server.
  EXPECT_EQ(scored.GetPrevRankingInfo()->totalCount, 2);
  EXPECT_EQ(scored.GetPrevRankingInfo()->myRankInfo.tier, 0) << "no settlement";
  EXPECT_EQ(scored.GetPrevRankingInfo()->myRankInfo.grade, 0);
  EXPECT_FALSE(scored.GetPrevTierRankInfo());
  // Without daily scores the view is still built, with a score of 0.
  EXPECT_EQ(read(R"({"prevMyRank":2,"prevTotalRanking":[{"rank":1}]})").GetPrevRankingInfo()->myRankInfo.score, 0);
  // A rank of 0 means the player had no place, so there is no view although the list has a row.
  EXPECT_FALSE(read(R"({"prevMyRank":0,"prevTotalRanking":[{"rank":1}]})").GetPrevRankingInfo());

  // The outer prevMyRank is 0 and the settlement's is 5. Rank, score, tier and grade must come
  // from the settlement, and the total from its own list of two rows.
  const auto settled = read(R"({"prevMyRank":0,"prevSeasonSettlement":{"tier":3,"grade":2,
      "prev_season_score":900,"prevMyRank":5,"prev_rank_list":[{"rank":1},{"rank":5}]}})");
  ASSERT_TRUE(settled.GetPrevTierRankInfo()) << "built from the settlement alone";
  EXPECT_EQ(settled.GetPrevTierRankInfo()->totalCount, 2);
  EXPECT_EQ(settled.GetPrevTierRankInfo()->myRankInfo.rank, 5);
  EXPECT_EQ(settled.GetPrevTierRankInfo()->myRankInfo.score, 900);
  EXPECT_EQ(settled.GetPrevTierRankInfo()->myRankInfo.tier, 3);
  EXPECT_EQ(settled.GetPrevTierRankInfo()->myRankInfo.grade, 2);
  // The settlement alone decides whether the view exists; a missing list just leaves the ranking
  // empty.
  const auto listless = read(R"({"prevSeasonSettlement":{"tier":1}})");
  ASSERT_TRUE(listless.GetPrevTierRankInfo());
  EXPECT_TRUE(listless.GetPrevTierRankInfo()->rankingResult.empty());
  // The tier reply's data is dropped whatever it holds.
  EXPECT_TRUE(engine::json::FromJsonText<game::ServerResponse<game::HordeMyTierInfoResponse>>(
      R"({"hasError":false,"data":{"tier":3}})"));
}

}  // namespace
