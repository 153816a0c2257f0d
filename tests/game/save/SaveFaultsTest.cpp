// The save path under a bad network, over real HTTP to the loopback peer with its fault hooks:
// every kind of save meets every kind of fault (connection dropped before or after the peer
// answers, a request held past the client's time-out that lands late, a reply held past it,
// 500 and 502) and ends with the peer's records equal to those of the same run without the fault;
// an older write answered stale, a write sent twice; the first login whose reply is lost or late
// never keeps the player out; load replies emptied by a server fault never replace a record; a clear whose reply is lost is sent again and paid once; a stage
// start whose process is killed once its spend is on the server; a save that goes in only in part
// and so does not deliver the purchase it reports; and every guild credit (a pending grant) or
// spend (of the stored wallet) the peer books itself, with its reply lost; and a shutdown in the
// middle of a save, whatever state the save is in. The run ends with one line over all of its cases:
// `save faults: C cases, L lost, D doubled`.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <thread>

#include "engine/net/SaveOrdering.h"
#include "engine/platform/DataDirectory.h"
#include "game/save/ProfileStartupFixture.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/services/GameDataService.h"
#include "game/server/SaveSequenceStore.h"
#include "game/server/records/StageRecords.h"
#include "game/server/PipelineFixture.h"
#include "support/WorldFixtureFile.h"

namespace {

using devserver::Fault;
using engine::json::Json;
using game::ESaveDataType;

// How long the client waits for one try here, and how long a held request is held: past the
// client's time-out, and past the moment the client's later writes have reached the peer.
constexpr double CLIENT_TIMEOUT_S = 0.4;
constexpr int HELD_MS = 1000;
constexpr int32_t FIRST_CLEAR_GOLD = 300;

enum class SaveKind { QueuedBatch, ImmediateSingle, ImmediateBatch, NewAccountDefaults, StageClear };

const char* NameOf(SaveKind kind) {
  switch (kind) {
    case SaveKind::QueuedBatch: return "queued batch";
    case SaveKind::ImmediateSingle: return "immediate single save";
    case SaveKind::ImmediateBatch: return "immediate batch";
    case SaveKind::NewAccountDefaults: return "new account defaults";
    case SaveKind::StageClear: return "stage clear";
  }
  return "?";
}

const char* PathOf(SaveKind kind) {
  switch (kind) {
    case SaveKind::ImmediateSingle: return "/gameData/save";
    case SaveKind::StageClear: return "/stage/clear";
    default: return "/gameData/saveAll";
  }
}

struct NamedFault {
  const char* name;
  Fault fault;
};

// The cases of every test of this run, printed once at its end.
struct FaultTally {
  int32_t cases = 0, lost = 0, doubled = 0;
  void Add(bool caseLost, bool caseDoubled) {
    ++cases;
    lost += caseLost ? 1 : 0;
    doubled += caseDoubled ? 1 : 0;
  }
};
FaultTally& Tally() {
  static FaultTally tally;
  return tally;
}
class FaultSummary : public ::testing::Environment {
 public:
  void TearDown() override {
    if (Tally().cases == 0) return;
    std::printf("save faults: %d cases, %d lost, %d doubled\n", Tally().cases, Tally().lost, Tally().doubled);
    std::fflush(stdout);
  }
};
[[maybe_unused]] ::testing::Environment* const FAULT_SUMMARY = ::testing::AddGlobalTestEnvironment(new FaultSummary);

// The sum of every number in a record: a credit booked twice raises it, one lost lowers it.
double NumberSum(const Json& value) {
  if (value.is_number()) return value.get<double>();
  double sum = 0;
  if (value.is_object() || value.is_array())
    for (const Json& member : value) sum += NumberSum(member);
  return sum;
}

// The peer's day while its clock stands at the fixture's start.
constexpr const char* PEER_DAY = "2026-01-01";
// The chat world's member Bravo (guild 1) by the device id its guest login uses.
constexpr const char* BRAVO_DEVICE = "9c000000000000000000000000000002";

// A record's content without its clock readings (save times, login dates), which differ between
// two runs of the same steps.
Json WithoutClockReadings(const Json& value) {
  if (value.is_object()) {
    Json out = Json::object();
    for (const auto& [key, member] : value.items()) {
      std::string lower;
      for (char c : key) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (lower.find("time") != std::string::npos || lower.find("date") != std::string::npos) continue;
      out[key] = WithoutClockReadings(member);
    }
    return out;
  }
  if (value.is_array()) {
    Json out = Json::array();
    for (const Json& element : value) out.push_back(WithoutClockReadings(element));
    return out;
  }
  return value;
}

class SaveFaultsTest : public test_server::PipelineTest {
 protected:
  void TearDown() override {
    if (store && store->IsInitialized()) store->Cleanup();
    store.reset();
    PipelineTest::TearDown();
  }

  // A device that has never run: an empty data folder, so the guest login makes a new account.
  void NewDevice() {
    if (store && store->IsInitialized()) store->Cleanup();
    store.reset();
    server->Cleanup();
    for (const auto& entry : std::filesystem::directory_iterator(_dataDir.Path())) std::filesystem::remove_all(entry);
    ResetStores();
    game::ServerManager::Init();
  }
  // A device that has never run, as the chat world's Bravo (a member of guild 1), on a new peer of
  // that world whose database `prepare` (SQL, none when empty) readies before the first login.
  void NewGuildMemberDevice(const std::string& prepare) {
    if (store && store->IsInitialized()) store->Cleanup();
    store.reset();
    server->Cleanup();
    peer.reset();
    peerOptions.worldFixture = support::ShippedWorld("chat.json");
    peer.emplace(peerOptions);
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
    for (const auto& entry : std::filesystem::directory_iterator(_dataDir.Path())) std::filesystem::remove_all(entry);
    std::ofstream(_dataDir.Path() / "device-id") << BRAVO_DEVICE << "\n";
    ResetStores();
    game::ServerManager::Init();
    if (!prepare.empty()) peer->Server().Db().Prepare(prepare).Run();
  }
  // The server manager's start-up with its automatic login; the store's start (its load) after it.
  void StartRun() {
    if (store && store->IsInitialized()) store->Cleanup();
    server->Cleanup();
    game::ServerManager::SetAutoLoginEnabledForTests(true);
    engine::Task<> login = server->InitializeAsync();
    ASSERT_TRUE(PumpHeld([&] { return login.IsCompleted(); }));
    ASSERT_TRUE(server->IsLoggedIn());
    store = std::make_shared<game::SaveDataManager>();
    store->UseServerManager(server);
    engine::Task<> init = store->InitializeAsync();
    ASSERT_TRUE(PumpHeld([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(init.IsSucceeded()) << "the start-up did not load the account";
    ASSERT_TRUE(store->IsDataLoaded());
  }

  // Frames until pred holds. Before each frame a transfer in flight may end and the load's worker
  // runs; while the peer holds a request and the client waits for nothing, wall time passes
  // (so the client's own waits, on the manual clock, do not race ahead of the held request).
  bool PumpHeld(const std::function<bool()>& pred, int32_t maxFrames = 20000) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      if (peer->Server().HeldRequests() > 0 && engine::net::HttpClient::Current().InFlight() == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!RunUntilPosted([] { return false; }, 1, true)) continue;
    }
    return pred();
  }
  template <class T>
  T AwaitHeld(engine::Task<T> task) {
    EXPECT_TRUE(PumpHeld([&] { return task.IsCompleted(); }));
    return task.GetResult();
  }
  // Until nothing is queued, sent or held, for three seconds of the client's time in a row.
  void Settle() {
    int32_t quiet = 0;
    ASSERT_TRUE(PumpHeld([&] {
      const bool idle = store->QueuedRecords().empty() && engine::net::HttpClient::Current().InFlight() == 0 &&
                        peer->Server().HeldRequests() == 0;
      quiet = idle ? quiet + 1 : 0;
      return quiet > 180;
    }));
  }

  // The peer's records of the logged-in account, key -> content without clock readings.
  std::map<std::string, Json> PeerRecords() {
    std::map<std::string, Json> records;
    auto statement = peer->Server().Db().Prepare("SELECT data_key, text FROM game_data WHERE gamer_id = ?1");
    statement.Bind(1, server->CurrentGamerId());
    while (statement.Step()) {
      auto parsed = engine::json::Parse(statement.ColumnText(1));
      records[statement.ColumnText(0)] = parsed ? WithoutClockReadings(*parsed) : Json(statement.ColumnText(1));
    }
    return records;
  }
  // The journal's "path status code" lines of one path.
  std::vector<std::string> JournalOf(const std::string& path) {
    std::vector<std::string> lines;
    for (const std::string& line : Lines(Journal()))
      if (line.starts_with(path + " ")) lines.push_back(line);
    return lines;
  }
  int64_t PeerCount(const char* sql) {
    auto statement = peer->Server().Db().Prepare(sql);
    statement.Bind(1, server->CurrentGamerId());
    return statement.Step() ? statement.ColumnInt64(0) : -1;
  }

  // A copy of the cached record of T with a change.
  template <class T>
  std::shared_ptr<T> Changed(ESaveDataType type, const std::function<void(T&)>& change) {
    auto cached = store->CachedRecord(type).As<T>();
    auto copy = cached ? std::make_shared<T>(*cached) : std::make_shared<T>();
    change(*copy);
    return copy;
  }
  // The three records of one step of play: gold, level and cleared stages.
  game::SaveDataManager::RecordMap Step(int32_t gold, int32_t level, std::vector<std::string> cleared) {
    game::SaveDataManager::RecordMap records;
    records[ESaveDataType::Currency] = game::SaveRecord::Of(
        Changed<game::CurrencySaveDataType>(ESaveDataType::Currency, [gold](auto& c) { c.gold = gold; }));
    records[ESaveDataType::Player] =
        game::SaveRecord::Of(Changed<game::PlayerSaveDataType>(ESaveDataType::Player, [level](auto& p) { p.level = level; }));
    records[ESaveDataType::Progress] = game::SaveRecord::Of(Changed<game::ProgressSaveDataType>(
        ESaveDataType::Progress, [&cleared](auto& p) { p.clearedStages = cleared; }));
    return records;
  }
  int32_t CachedGold() {
    auto currency = store->CachedRecord(ESaveDataType::Currency).As<game::CurrencySaveDataType>();
    return currency ? currency->gold : -1;
  }
  // A clear of the stage; when the peer answers it was the account's first, the first-clear
  // reward is paid into the wallet record (queued). The number of rewards paid.
  int32_t ClearStage(int32_t stageId) {
    game::StageClearData clear;
    clear.stage_id = stageId;
    clear.atk = 500;
    std::optional<game::ServerObjectResponse> reply = AwaitHeld(server->SendStageClearDataAsync(clear));
    const bool first = reply && !reply->hasError && reply->data && reply->data->value("firstClear", false);
    if (!first) return 0;
    const int32_t gold = CachedGold() + FIRST_CLEAR_GOLD;
    AwaitHeld(store->SaveDataAsync(ESaveDataType::Currency, Changed<game::CurrencySaveDataType>(
                                                                ESaveDataType::Currency, [gold](auto& c) { c.gold = gold; })));
    return 1;
  }

  // What one run of a save kind leaves: the peer's records and the first-clear rewards paid.
  struct Outcome {
    std::map<std::string, Json> records;
    int32_t rewardsPaid = 0;
    int64_t storedClears = 0;
  };
  // A new account, then a write of `kind` (the first request of its path meets `fault`), then a
  // newer write of the same records through the queue; until everything has landed.
  Outcome Play(SaveKind kind, const std::optional<Fault>& fault) {
    Outcome outcome;
    NewDevice();
    StartRun();
    if (kind != SaveKind::NewAccountDefaults) {
      EXPECT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
      Settle();
    }
    if (fault) peer->Server().AddFault(PathOf(kind), *fault);
    switch (kind) {
      case SaveKind::QueuedBatch:
        AwaitHeld(store->SaveMultipleDataAsync(Step(1100, 2, {"2001"})));
        // The batch leaves with the next pass of the flow; the next step is queued after it left.
        EXPECT_TRUE(PumpHeld([&] { return store->QueuedRecords().empty(); }));
        break;
      case SaveKind::ImmediateSingle:
        EXPECT_TRUE(AwaitHeld(store->SaveDataImmediateAsync(
            ESaveDataType::Player, Changed<game::PlayerSaveDataType>(ESaveDataType::Player, [](auto& p) { p.level = 2; }))));
        break;
      case SaveKind::ImmediateBatch:
        EXPECT_TRUE(AwaitHeld(store->SaveMultipleDataImmediateAsync(Step(1100, 2, {"2001"}))));
        break;
      case SaveKind::NewAccountDefaults:
        EXPECT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
        break;
      case SaveKind::StageClear:
        outcome.rewardsPaid += ClearStage(2002);
        break;
    }
    // The newer state, and for the clear a later clear of the same stage (no first clear).
    AwaitHeld(store->SaveMultipleDataAsync(Step(CachedGold() + 200, 3, {"2001", "2002"})));
    if (kind == SaveKind::StageClear) outcome.rewardsPaid += ClearStage(2002);
    Settle();
    outcome.records = PeerRecords();
    outcome.storedClears = PeerCount("SELECT COUNT(*) FROM stage_clears WHERE gamer_id = ?1");
    return outcome;
  }

  std::shared_ptr<game::SaveDataManager> store;
};

TEST_F(SaveFaultsTest, EverySaveKindUnderEveryFaultEndsWithTheCleanRunsRecords) {
  game::ServerManager::OverrideHttpTimeoutsForTests(CLIENT_TIMEOUT_S);
  const SaveKind kinds[] = {SaveKind::QueuedBatch, SaveKind::ImmediateSingle, SaveKind::ImmediateBatch,
                            SaveKind::NewAccountDefaults, SaveKind::StageClear};
  const NamedFault faults[] = {
      {"drop before", Fault::DropBefore()},     {"drop after", Fault::DropAfter()},
      {"delay past the time-out", Fault::Delay(HELD_MS)}, {"late reply", Fault::LateReply(HELD_MS)},
      {"status 500", Fault::Status(500)},       {"status 502", Fault::Status(502)},
  };
  int32_t cases = 0, lost = 0, doubled = 0;
  for (SaveKind kind : kinds) {
    const Outcome clean = Play(kind, std::nullopt);
    ASSERT_FALSE(clean.records.empty());
    for (const NamedFault& fault : faults) {
      SCOPED_TRACE(std::string(NameOf(kind)) + " / " + fault.name);
      const int64_t faultsBefore = peer->Server().InjectedFaults();
      const Outcome faulted = Play(kind, fault.fault);
      EXPECT_EQ(peer->Server().InjectedFaults(), faultsBefore + 1) << "the fault was not met";
      ++cases;
      int32_t caseLost = 0, caseDoubled = 0;
      for (const auto& [key, record] : clean.records) {
        auto found = faulted.records.find(key);
        if (found == faulted.records.end() || found->second != record) {
          ++caseLost;
          ADD_FAILURE() << key << ": " << (found == faulted.records.end() ? "missing" : found->second.dump())
                        << ", clean run: " << record.dump();
        }
      }
      caseLost += std::max(0, clean.rewardsPaid - faulted.rewardsPaid);
      caseDoubled += std::max(0, faulted.rewardsPaid - clean.rewardsPaid);
      caseDoubled += static_cast<int32_t>(std::max<int64_t>(0, faulted.storedClears - clean.storedClears));
      EXPECT_EQ(faulted.rewardsPaid, clean.rewardsPaid);
      EXPECT_EQ(faulted.storedClears, clean.storedClears);
      lost += caseLost > 0 ? 1 : 0;
      doubled += caseDoubled > 0 ? 1 : 0;
      Tally().Add(caseLost > 0, caseDoubled > 0);
    }
  }
  EXPECT_GE(cases, 20);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(doubled, 0);
}

TEST_F(SaveFaultsTest, AStaleReplyIsTakenAsDoneAndADeviceThatLostItsCountGoesOnAboveTheServers) {
  NewDevice();
  StartRun();
  ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
  AwaitHeld(store->SaveMultipleDataAsync(Step(1500, 4, {"2001"})));
  Settle();
  const std::string gamerId = server->CurrentGamerId();
  const int64_t applied = game::SaveSequenceStore::Last(gamerId);
  ASSERT_GT(applied, 1);

  // The next run finds the device's count gone: the login tells the server's, and the writes
  // after it go in.
  std::filesystem::remove(_dataDir.Path() / game::SaveSequenceStore::FILE_NAME);
  game::SaveSequenceStore::ForgetProcessCounts();
  StartRun();
  EXPECT_EQ(game::SaveSequenceStore::Last(gamerId), applied);
  AwaitHeld(store->SaveMultipleDataAsync(Step(1600, 5, {"2001"})));
  Settle();
  EXPECT_EQ(PeerRecords()["currency"]["gold"], 1600);

  // The server holds newer writes of every record than the device's next one (another run's,
  // say): the write is answered stale and taken as done (not queued again, no error), and the
  // count goes on above the server's, so the write after it goes in.
  peer->Server().Db().Prepare("UPDATE game_data_sequences SET seq = seq + 100 WHERE gamer_id = ?1").Bind(1, gamerId).Run();
  ClearJournal();
  ClearLogs();
  AwaitHeld(store->SaveMultipleDataAsync(Step(1700, 6, {"2001"})));
  Settle();
  EXPECT_EQ(JournalOf("/gameData/saveAll"),
            (std::vector<std::string>{"/gameData/saveAll 200 " + std::to_string(engine::net::STALE_SAVE_CODE)}));
  EXPECT_EQ(PeerRecords()["currency"]["gold"], 1600);
  EXPECT_TRUE(store->QueuedRecords().empty());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "묶음 클라우드 저장 실패"));
  EXPECT_GT(game::SaveSequenceStore::Last(gamerId), applied + 100);
  AwaitHeld(store->SaveMultipleDataAsync(Step(1800, 7, {"2001"})));
  Settle();
  EXPECT_EQ(PeerRecords()["currency"]["gold"], 1800);
}

// A battle as the auto-save flow sends it: a record that changes every second for 200 seconds
// goes out in about as many numbered batches, and their numbers wait on the disk once a block of
// them, not once a batch.
TEST_F(SaveFaultsTest, ABattlesBatchesWaitOnTheDiskOncePerBlockOfNumbers) {
  NewDevice();
  StartRun();
  ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
  Settle();
  const char* const BATCHES = "SELECT COUNT(*) FROM save_batches WHERE gamer_id = ?1";
  const int64_t batchesBefore = PeerCount(BATCHES);
  const uint64_t flushesBefore = engine::DiskFlushCount();
  constexpr int32_t BATTLE_SECONDS = 200;
  for (int32_t second = 1; second <= BATTLE_SECONDS; ++second) {
    AwaitHeld(store->SaveDataAsync(ESaveDataType::Currency, Changed<game::CurrencySaveDataType>(
                                                                ESaveDataType::Currency, [second](auto& c) { c.gold = second; })));
    int32_t frames = 0;
    PumpHeld([&] { return ++frames > 60; });
  }
  Settle();
  const int64_t batches = PeerCount(BATCHES) - batchesBefore;
  EXPECT_GE(batches, BATTLE_SECONDS * 9 / 10);
  EXPECT_EQ(PeerRecords()["currency"]["gold"], BATTLE_SECONDS);
  const uint64_t reservations = static_cast<uint64_t>(batches / game::SaveSequenceStore::SEQUENCE_BLOCK) + 1;
  EXPECT_LE(engine::DiskFlushCount() - flushesBefore, 2 * reservations) << batches << " batches";
}

TEST_F(SaveFaultsTest, ABatchSentAgainAfterItsReplyWasLostIsAppliedOnceWithItsOneBatchId) {
  NewDevice();
  StartRun();
  ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
  Settle();
  ClearJournal();
  peer->Server().AddFault("/gameData/saveAll", Fault::DropAfter());
  EXPECT_TRUE(AwaitHeld(store->SaveMultipleDataImmediateAsync(Step(1300, 2, {"2001"}))));
  Settle();
  // Two sends of one write: the first applied with its reply lost, the second answered as done.
  EXPECT_EQ(JournalOf("/gameData/saveAll"), (std::vector<std::string>{"/gameData/saveAll 0 null", "/gameData/saveAll 200 0"}));
  EXPECT_EQ(PeerCount("SELECT COUNT(*) FROM save_batches WHERE gamer_id = ?1"), 2);  // the defaults, this one
  EXPECT_EQ(PeerRecords()["currency"]["gold"], 1300);
}

TEST_F(SaveFaultsTest, AFirstLoginWhoseReplyIsLostOrLateNeverKeepsThePlayerOut) {
  game::ServerManager::OverrideHttpTimeoutsForTests(CLIENT_TIMEOUT_S);
  const NamedFault faults[] = {{"dropped reply", Fault::DropAfter()}, {"late reply", Fault::LateReply(HELD_MS)}};
  for (const NamedFault& fault : faults) {
    // The peer made the account on the first request; the retry logs into it. The peer answers
    // "new" while the account holds no record, and a server that answers "existing" all the same
    // (forced below for the second round) finds the client starting it as a new one.
    for (bool serverSaysExisting : {false, true}) {
      SCOPED_TRACE(std::string(fault.name) + (serverSaysExisting ? ", server says existing" : ""));
      NewDevice();
      const devserver::RouteHandler login = *peer->Server().Routes().Find("/account/createAccountOrLogin");
      if (serverSaysExisting) {
        peer->Server().AddRoute("/account/createAccountOrLogin", [login](devserver::RequestContext& request) {
          devserver::RouteReply reply = login(request);
          if (reply.data.is_object()) reply.data["isNewAccount"] = false;
          return reply;
        });
      }
      peer->Server().AddFault("/account/createAccountOrLogin", fault.fault);
      ClearLogs();
      StartRun();
      EXPECT_EQ(server->IsNewAccount(), true);
      EXPECT_TRUE(store->IsNewAccountPendingSave());
      EXPECT_EQ(store->CachedCount(), 11u);  // the new account's defaults
      // An answer of no record for an account the login called existing is reported first.
      EXPECT_EQ(HasLog(engine::LogLevel::Exception, "[SaveDataManager] 기존 유저 서버 응답 데이터 0개 - gamerId=" +
                                                         server->CurrentGamerId() + ", 시도 #1/10"),
                serverSaysExisting);
      ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
      Settle();
      peer->Server().AddRoute("/account/createAccountOrLogin", login);

      // Every later run from the same data folder, without faults, starts the account as it is.
      const std::string gamerId = server->CurrentGamerId();
      ClearLogs();
      StartRun();
      EXPECT_FALSE(server->IsNewAccount());
      EXPECT_EQ(server->CurrentGamerId(), gamerId);
      EXPECT_EQ(store->CachedCount(), 11u);
      EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[CurrencyResetGuard]"));
      EXPECT_FALSE(HasLog(engine::LogLevel::Exception, "[CurrencyResetGuard]"));
    }
  }
}

// A server fault that empties the load replies of an account with records, one reply or a short
// run of them: the load refuses each empty one and tries again, so the account stays an existing
// one, no new account's default replaces any of its records, and the try that finds them again
// restores it; a later run loads it as it is.
TEST_F(SaveFaultsTest, EmptiedLoadRepliesOfAnAccountWithRecordsLoseNothing) {
  for (int32_t emptied : {1, 3}) {
    SCOPED_TRACE(std::to_string(emptied) + " emptied load replies");
    NewDevice();
    StartRun();
    ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
    AwaitHeld(store->SaveMultipleDataAsync(Step(1500, 4, {"2001"})));
    Settle();
    const std::map<std::string, Json> before = PeerRecords();
    ASSERT_EQ(before.at("currency")["gold"], 1500);

    std::string error;
    auto rules = devserver::ParseFaultRules(
        R"([{"path": "/gameData/loadAll", "kind": "empty_reply", "count": )" + std::to_string(emptied) + "}]", error);
    ASSERT_TRUE(rules) << error;
    peer->Server().AddFaultRule((*rules)[0]);
    const int64_t faultsBefore = peer->Server().InjectedFaults();
    ClearLogs();
    StartRun();
    // The title flow writes a new account's defaults once the load has made them.
    ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
    Settle();
    EXPECT_EQ(peer->Server().InjectedFaults(), faultsBefore + emptied);
    EXPECT_FALSE(server->IsNewAccount());
    EXPECT_FALSE(store->IsNewAccountPendingSave());
    EXPECT_EQ(CachedGold(), 1500);
    EXPECT_TRUE(HasLog(engine::LogLevel::Exception, "[SaveDataManager] 기존 유저 서버 응답 데이터 0개 - gamerId=" +
                                                       server->CurrentGamerId() + ", 시도 #1/10"));
    const std::map<std::string, Json> after = PeerRecords();
    EXPECT_EQ(after, before);

    StartRun();
    EXPECT_EQ(CachedGold(), 1500);
    EXPECT_EQ(store->CachedRecord(ESaveDataType::Player).As<game::PlayerSaveDataType>()->level, 4);
    Tally().Add(after != before, false);
  }
}

TEST_F(SaveFaultsTest, AClearWhoseReplyIsLostIsSentAgainWithItsIdAndPaidOnce) {
  NewDevice();
  StartRun();
  ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
  Settle();
  ClearJournal();
  peer->Server().AddFault("/stage/clear", Fault::DropAfter());
  const int32_t goldBefore = CachedGold();
  EXPECT_EQ(ClearStage(2003), 1);  // the resend is answered with the first outcome: a first clear
  EXPECT_EQ(ClearStage(2003), 0);  // a later clear of the stage is none
  Settle();
  EXPECT_EQ(JournalOf("/stage/clear"),
            (std::vector<std::string>{"/stage/clear 0 null", "/stage/clear 200 0", "/stage/clear 200 0"}));
  EXPECT_EQ(PeerCount("SELECT COUNT(*) FROM stage_clears WHERE gamer_id = ?1"), 1);
  EXPECT_EQ(PeerCount("SELECT COUNT(*) FROM request_outcomes WHERE gamer_id = ?1"), 2);  // two clears, two ids
  EXPECT_EQ(PeerRecords()["currency"]["gold"], goldBefore + FIRST_CLEAR_GOLD);
}

}  // namespace

namespace {

TEST_F(SaveFaultsTest, ASaveThatGoesInOnlyInPartLeavesItsGrantPendingUntilTheRecordHoldingItGoesIn) {
  NewDevice();
  StartRun();
  ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
  Settle();
  const std::string gamerId = server->CurrentGamerId();
  devserver::Database& db = peer->Server().Db();
  // Another run stored a newer wallet; a purchase of 100 gems waits for its delivery.
  db.Prepare("UPDATE game_data SET text = json_set(text, '$.gold', 7777) WHERE gamer_id = ?1 AND data_key = 'currency'")
      .Bind(1, gamerId)
      .Run();
  db.Prepare("UPDATE game_data_sequences SET seq = seq + 100 WHERE gamer_id = ?1 AND data_key = 'currency'")
      .Bind(1, gamerId)
      .Run();
  db.Prepare("INSERT INTO grants (grant_id, gamer_id, kind, payload, state, created_ms) VALUES "
             "('grant-1', ?1, 'purchase', '{\"transactionId\":\"t-1\",\"productId\":\"gem_100\"}', 'pending', 0)")
      .Bind(1, gamerId)
      .Run();
  db.Prepare("INSERT INTO purchases (transaction_id, gamer_id, product_id, state, grant_id, created_ms, updated_ms) "
             "VALUES ('t-1', ?1, 'gem_100', 'pending', 'grant-1', 0, 0)")
      .Bind(1, gamerId)
      .Run();
  auto purchaseState = [&] {
    auto statement = db.Prepare("SELECT state FROM purchases WHERE transaction_id = 't-1'");
    return statement.Step() ? statement.ColumnText(0) : std::string();
  };

  // The client applies the grant into its wallet and saves it with two newer records: the wallet
  // is older than the stored one, so only the other two go in, and the purchase stays pending.
  const int32_t gems = store->CachedRecord(ESaveDataType::Currency).As<game::CurrencySaveDataType>()->gem + 100;
  server->GrantLedger().MarkApplied("grant-1", {"currency"});
  auto withGrant = [this, gems](int32_t gold, int32_t level) {
    game::SaveDataManager::RecordMap records = Step(gold, level, {"2001"});
    records[ESaveDataType::Currency].As<game::CurrencySaveDataType>()->gem = gems;
    return records;
  };
  EXPECT_TRUE(AwaitHeld(store->SaveMultipleDataImmediateAsync(withGrant(1100, 2))));
  Settle();
  const bool deliveredEarly = purchaseState() != "pending";
  EXPECT_FALSE(deliveredEarly) << "delivered with a save whose wallet did not go in";
  EXPECT_EQ(PeerRecords()["currency"]["gold"], 7777);
  EXPECT_EQ(PeerRecords()["player"]["level"], 2);
  EXPECT_EQ(server->GrantLedger().AwaitingDelivery(), 1u);

  // The next save of the wallet goes in above the stored one and delivers the grant with it.
  EXPECT_TRUE(AwaitHeld(store->SaveMultipleDataImmediateAsync(withGrant(1200, 3))));
  Settle();
  const std::map<std::string, Json> records = PeerRecords();
  const bool delivered = purchaseState() == "delivered" && records.at("currency")["gem"] == gems;
  const size_t history = records.contains("iaphistory") ? records.at("iaphistory")["purchases"].size() : 0;
  EXPECT_TRUE(delivered) << records.at("currency").dump();
  EXPECT_EQ(history, 1u);
  EXPECT_EQ(server->GrantLedger().AwaitingDelivery(), 0u);
  EXPECT_TRUE(server->GrantLedger().IsDelivered("grant-1"));
  Tally().Add(deliveredEarly || !delivered, history > 1);
}

TEST_F(SaveFaultsTest, TheShutdownNamesTheSavesThatDidNotReachTheServer) {
  NewDevice();
  StartRun();
  ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
  Settle();
  // The last batch arrives: nothing is named.
  AwaitHeld(store->SaveMultipleDataAsync(Step(1100, 2, {"2001"})));
  store->Cleanup();
  EXPECT_TRUE(game::SaveDataManager::UnsentAtLastCleanup().empty());
  EXPECT_EQ(PeerRecords()["currency"]["gold"], 1100);
  // The peer holds it past the wait: its records are named.
  StartRun();
  AwaitHeld(store->SaveMultipleDataAsync(Step(1200, 3, {"2001"})));
  peer->Server().AddFault("/gameData/saveAll", Fault::Delay(static_cast<int>(game::SaveDataManager::FINAL_SAVE_WAIT.count()) + 2000));
  store->Cleanup();
  // (the progress record is the one the server holds: it does not go)
  EXPECT_EQ(game::SaveDataManager::UnsentAtLastCleanup(), (std::vector<std::string>{"currency", "player"}));
  EXPECT_EQ(PeerRecords()["currency"]["gold"], 1100);
  // An owner's last save of a record as the server holds it (loaded, not changed) does not go at all.
  peer->Server().ClearFaults();
  ASSERT_TRUE(PumpHeld([&] { return peer->Server().HeldRequests() == 0; }));
  StartRun();
  ClearJournal();
  AwaitHeld(store->SaveDataAsync(ESaveDataType::Player, store->CachedRecord(ESaveDataType::Player).As<game::PlayerSaveDataType>()));
  store->Cleanup();
  EXPECT_TRUE(game::SaveDataManager::UnsentAtLastCleanup().empty());
  EXPECT_TRUE(JournalOf("/gameData/saveAll").empty());
}

// The game quits while a save is on its way (no frame follows the clean-up): whatever state the
// save is in, its record reaches the server with the last batch, or the shutdown names it.
TEST_F(SaveFaultsTest, AShutdownInTheMiddleOfASaveSendsItsRecordOrNamesIt) {
  enum class Cut { QueuedBatchAwaitingItsRetry, QueuedBatchHeldByThePeer, ImmediateSaveNotYetSent, ImmediateSaveAwaitingItsRetry };
  struct Case {
    const char* name;
    Cut cut;
    bool peerRefusesTheLastBatch;
  };
  const Case cases[] = {
      {"a queued batch waiting to try again after its first try failed", Cut::QueuedBatchAwaitingItsRetry, false},
      {"a queued batch the peer holds", Cut::QueuedBatchHeldByThePeer, false},
      {"an immediate save not sent yet", Cut::ImmediateSaveNotYetSent, false},
      {"an immediate save waiting to try again after its first try failed", Cut::ImmediateSaveAwaitingItsRetry, false},
      {"an immediate save not sent yet, the last batch refused", Cut::ImmediateSaveNotYetSent, true},
  };
  int32_t level = 10;  // each case's own, whatever the peer holds from the one before
  constexpr int HELD_BRIEFLY_MS = 400;  // well inside the shutdown's wait
  // Frames without waiting for a transfer to end, until the save's request is on its way.
  auto inFlight = [] { return engine::net::HttpClient::Current().InFlight() > 0; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewDevice();
    StartRun();
    ASSERT_TRUE(AwaitHeld(store->SaveNewAccountInitialDataAsync()));
    Settle();
    ClearJournal();
    ++level;
    auto record = Changed<game::PlayerSaveDataType>(ESaveDataType::Player, [level](auto& p) { p.level = level; });
    std::optional<engine::Task<bool>> immediate;
    switch (c.cut) {
      case Cut::QueuedBatchAwaitingItsRetry:
        peer->Server().AddFault("/gameData/saveAll", Fault::Status(500));
        AwaitHeld(store->SaveDataAsync(ESaveDataType::Player, record));
        // The first try is answered 500; the next waits a second of real time.
        ASSERT_TRUE(PumpHeld([&] { return !JournalOf("/gameData/saveAll").empty(); }));
        break;
      case Cut::QueuedBatchHeldByThePeer:
        peer->Server().AddFault("/gameData/saveAll", Fault::Delay(HELD_BRIEFLY_MS));
        AwaitHeld(store->SaveDataAsync(ESaveDataType::Player, record));
        ASSERT_TRUE(RunUntil(inFlight));
        break;
      case Cut::ImmediateSaveNotYetSent:
        immediate = store->SaveDataImmediateAsync(ESaveDataType::Player, record);
        break;
      case Cut::ImmediateSaveAwaitingItsRetry:
        peer->Server().AddFault("/gameData/save", Fault::Status(500));
        immediate = store->SaveDataImmediateAsync(ESaveDataType::Player, record);
        ASSERT_TRUE(PumpHeld([&] { return !JournalOf("/gameData/save").empty(); }));
        break;
    }
    if (c.peerRefusesTheLastBatch) peer->Server().AddFault("/gameData/saveAll", Fault::Refused(500, -1));
    store->Cleanup();
    // Read at once: the process ends here.
    const bool stored = PeerRecords()["player"]["level"] == level;
    const std::vector<std::string> named = game::SaveDataManager::UnsentAtLastCleanup();
    const bool isNamed = std::find(named.begin(), named.end(), "player") != named.end();
    EXPECT_TRUE(stored || isNamed) << "the record neither reached the server nor was named";
    EXPECT_FALSE(stored && isNamed) << "a record on the server was named as lost";
    EXPECT_EQ(stored, !c.peerRefusesTheLastBatch);
    Tally().Add(!stored && !isNamed, false);
    // What the cut left on its way ends before the next case.
    peer->Server().ClearFaults();
    ASSERT_TRUE(PumpHeld([&] { return peer->Server().HeldRequests() == 0 && engine::net::HttpClient::Current().InFlight() == 0; }));
  }
}

// A guild credit: the request and the SQL that makes it claimable (none when empty).
struct GuildCredit {
  const char* path;
  Json body;
  std::string prepare;
};

TEST_F(SaveFaultsTest, EveryGuildCreditWhoseReplyIsLostIsAnsweredAgainAndBookedOnce) {
  const std::string day = PEER_DAY;
  const std::string raidDamage = "INSERT INTO guild_raid_days (gamer_id, day_key, guild_idx, damage, attempts) "
                                 "VALUES ('chat-bravo', '" + day + "', 1, 20000, 1)";
  const GuildCredit credits[] = {
      {"/guild/chat/claimGift", Json{{"gift_idx", 1}}, ""},
      {"/guild/chat/claimGiftMulti", Json{{"gift_idxs", Json::array({1})}}, ""},
      {"/guild/donation/donate", Json{{"donate_type", "FREE"}}, ""},
      {"/guild/discount/participate", Json::object(), ""},
      {"/guild/discount/purchase", Json::object(),
       "UPDATE game_data SET text = json_set(text, '$.gem', 5000) WHERE gamer_id = 'chat-bravo' AND data_key = 'currency'"},
      {"/guild/quest/claimMission", Json{{"questID", 1}},
       "INSERT INTO guild_quest_progress (gamer_id, day_key, quest_id, progress) VALUES ('chat-bravo', '" + day + "', 1, 30)"},
      {"/guild/quest/claimProgress", Json{{"index", 1}},
       "INSERT INTO guild_quest_claims (gamer_id, day_key, quest_id, guild_idx, exp) VALUES ('chat-alpha', '" + day +
           "', 1, 1, 20)"},
      {"/guild/raid/quest/claim", Json{{"track", "personal"}, {"quest_id", 1}}, raidDamage},
      {"/guild/raid/quest/claim-all", Json{{"track", "personal"}, {"quest_ids", Json::array({1})}}, raidDamage},
      {"/guild/shop/buyShopItem", Json{{"itemID", 107}, {"quantity", 1}},
       "UPDATE game_data SET text = json_set(text, '$.additionalCurrencies', "
       "json('[{\"currencyType\":1128,\"amount\":500}]')) WHERE gamer_id = 'chat-bravo' AND data_key = 'currency'"},
  };
  for (const GuildCredit& credit : credits) {
    SCOPED_TRACE(credit.path);
    // One claim from a fresh member's device: whether the client heard it succeed, and the wallet
    // the peer stores after it; `grants` the currency grants the peer keeps pending after it.
    int64_t grants = 0;
    auto claim = [&](bool loseReply) {
      NewGuildMemberDevice(credit.prepare);
      StartRun();
      ClearJournal();
      if (loseReply) peer->Server().AddFault(credit.path, Fault::DropAfter());
      std::optional<test_server::Reply> reply = AwaitHeld(Send(credit.path, credit.body));
      grants = PeerCount("SELECT COUNT(*) FROM grants WHERE gamer_id = ?1 AND kind = 'currency' AND state = 'pending'");
      return std::make_pair(reply && !reply->hasError, PeerRecords()["currency"]);
    };
    const auto [cleanHeard, cleanWallet] = claim(false);
    ASSERT_TRUE(cleanHeard) << "the claim is refused without a fault";
    const int64_t cleanGrants = grants;
    const auto [heard, wallet] = claim(true);
    // A credit is a grant the server keeps until a wallet save reports it, never a change of the
    // stored wallet that the client's next save would overwrite.
    EXPECT_EQ(grants, cleanGrants);
    // The resend with the same request id is answered with the first outcome, booked once.
    EXPECT_EQ(JournalOf(credit.path),
              (std::vector<std::string>{std::string(credit.path) + " 0 null", std::string(credit.path) + " 200 0"}));
    EXPECT_TRUE(heard) << "the client never heard the credit it would add to its wallet";
    EXPECT_EQ(wallet, cleanWallet);
    const double change = NumberSum(wallet) - NumberSum(cleanWallet);
    Tally().Add(!heard || change < 0 || (change == 0 && wallet != cleanWallet) || grants < cleanGrants,
                change > 0 || grants > cleanGrants);
  }
}

// A stage start spends its stamina with the wallet's own save; the battle set-up then counts the
// stage's attempt and writes it with the progress record.
class SaveFaultsStageStartTest : public test_profile::ProfileStartupTest {
 protected:
  Json PeerRecord(const char* key) {
    auto statement = peer->Server().Db().Prepare("SELECT text FROM game_data WHERE gamer_id = ?1 AND data_key = ?2");
    statement.Bind(1, server->CurrentGamerId()).Bind(2, std::string(key));
    if (!statement.Step()) return Json(nullptr);
    return engine::json::Parse(statement.ColumnText(0)).value_or(Json(nullptr));
  }
  int64_t PeerAttempts(int32_t stageID) {
    const Json progress = PeerRecord("progress");
    if (!progress.is_object() || !progress.contains("stageAttemptCounts")) return 0;
    for (const Json& entry : progress["stageAttemptCounts"])
      if (entry.value("stageID", 0) == stageID) return entry.value("attemptCount", 0);
    return 0;
  }
};

TEST_F(SaveFaultsStageStartTest, TheSpendAndTheBattlesAttemptReachTheServerEachWithItsOwnSave) {
  constexpr int32_t STAGE = 2001, COST = 5;
  StartRun();
  ASSERT_TRUE(Await(store->SaveNewAccountInitialDataAsync()));
  ASSERT_TRUE(Pump([&] { return SettledSaves(); }));
  const int32_t stamina = wallet->GetCurrency(game::ECurrencyType::Stamina);
  ASSERT_GE(stamina, COST);
  ASSERT_TRUE(profile->ConsumeStamina(COST));
  ASSERT_TRUE(Pump([&] {
    const Json currency = PeerRecord("currency");
    return currency.is_object() && currency.value("stamina", -1) == stamina - COST;
  }));
  EXPECT_EQ(PeerAttempts(STAGE), 0) << "no attempt before the battle starts";
  engine::Task<> attempt = profile->IncrementStageAttemptCount(STAGE);
  ASSERT_TRUE(Pump([&] { return attempt.IsCompleted() && SettledSaves() && PeerAttempts(STAGE) == 1; }));

  // The next run finds both.
  EndRun();
  StartRun();
  EXPECT_EQ(wallet->GetCurrency(game::ECurrencyType::Stamina), stamina - COST);
  EXPECT_EQ(profile->GetStageAttemptCount(STAGE), 1);
  const int64_t attempts = PeerAttempts(STAGE);
  Tally().Add(attempts < 1, attempts > 1);
}

}  // namespace
