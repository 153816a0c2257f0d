// The save store against the loopback peer over real HTTP: the load cases of an existing and a
// new account, and records that survive a restart of the peer on its database.

#include <chrono>
#include <thread>

#include "game/save/SaveDataManager.h"
#include "game/server/services/CouponService.h"
#include "game/server/PipelineFixture.h"

namespace {

using engine::json::Json;
using game::ESaveDataType;

class SaveServerTest : public test_server::PipelineTest {
 protected:
  // The peer on a database file, so it can be restarted on it.
  void UsePeerOnFile() {
    devserver::DevServerOptions options;
    options.dbPath = (_dbDir.Path() / "peer.db").string();
    peer.emplace(options);
    PointClientAtPeer();
  }
  void PointClientAtPeer() {
    _urlEnv.reset();
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
  }
  // The device's account exists on the peer with these records (key -> record object).
  void SeedAccount(const std::vector<std::pair<std::string, Json>>& records) {
    const std::string token = peer->LoginAsGuest(engine::DeviceInfo::UniqueIdentifier());
    ASSERT_FALSE(token.empty());
    if (records.empty()) return;
    Json batch = Json::array();
    for (const auto& [key, record] : records) batch.push_back(Json{{key, record.dump()}});
    auto reply = peer->Post("/gameData/saveAll", {{"allData", batch}}, token);
    ASSERT_TRUE(reply.envelope && !(*reply.envelope)["hasError"].get<bool>()) << reply.body;
  }
  // The server manager starts again with its automatic login (as the device's guest).
  void LogIn() {
    server->Cleanup();
    game::ServerManager::SetAutoLoginEnabledForTests(true);
    engine::Task<> init = server->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(server->IsLoggedIn());
  }
  std::shared_ptr<game::SaveDataManager> NewStore() {
    auto store = std::make_shared<game::SaveDataManager>();
    store->UseServerManager(server);
    return store;
  }
  // InitializeAsync of the store to its end; false when it failed.
  bool Initialize(game::SaveDataManager& store) {
    engine::Task<> init = store.InitializeAsync();
    EXPECT_TRUE(PumpLoad([&] { return init.IsCompleted(); }));
    return init.IsSucceeded();
  }
  // Frames until pred holds; each frame also gives the load's worker thread (the conversion of
  // the records) a moment, as Pump does for a transfer in flight.
  bool PumpLoad(const std::function<bool()>& pred) { return PumpWithWorker(pred); }
  int32_t LoadAllRequests() {
    int32_t n = 0;
    for (const Json& line : Journal())
      if (line["path"] == "/gameData/loadAll") ++n;
    return n;
  }

  support::TempDir _dbDir;
};

TEST_F(SaveServerTest, ExistingAccountLoadCases) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, Json>> records;
    bool loads;
    const char* log;
  };
  const Json zero = {{"gold", 0}, {"gem", 0}, {"stamina", 0}};
  const Case cases[] = {
      {"no currency record",
       {{"player", {{"totalGamePlayCount", 1}}}, {"progress", Json::object()}}, false,
       "[CurrencyResetGuard] 기존 유저 필수 키 누락 - gamerId="},
      {"all-zero currency, never played",
       {{"currency", zero}, {"player", {{"totalGamePlayCount", 0}}}, {"progress", Json::object()}}, true, nullptr},
      {"all-zero currency after play",
       {{"currency", zero}, {"player", {{"totalGamePlayCount", 5}}}, {"progress", Json::object()}}, false,
       "[CurrencyResetGuard] LoadAll Currency 실패 - reason=all-zero currency"},
  };
  // One account throughout; each case stores its records over the last case's.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeedAccount(c.records);
    LogIn();
    ASSERT_FALSE(server->IsNewAccount());
    ClearJournal();
    ClearLogs();
    auto store = NewStore();
    EXPECT_EQ(Initialize(*store), c.loads);
    if (c.loads) {
      EXPECT_TRUE(store->IsDataLoaded());
      auto currency = store->CachedRecord(ESaveDataType::Currency).As<game::CurrencySaveDataType>();
      ASSERT_NE(currency, nullptr);
      EXPECT_EQ(currency->gold, 0);
      EXPECT_EQ(LoadAllRequests(), 1);
    } else {
      EXPECT_EQ(LoadAllRequests(), game::SaveDataManager::LOAD_MAX_TRIES);  // the tenth failure throws
      EXPECT_FALSE(store->CachedRecord(ESaveDataType::Currency));
      EXPECT_TRUE(store->CachedRecord(ESaveDataType::Player));  // the other records stay
      // The guard's refusals are exception reports, so they reach the crash reports.
      EXPECT_TRUE(HasLog(engine::LogLevel::Exception, c.log)) << c.log;
      if (std::string(c.name) == "no currency record") {
        EXPECT_TRUE(HasLog(engine::LogLevel::Exception, "missing=[currency], received=[player,progress]"));
      }
      EXPECT_FALSE(store->IsDataLoaded());
    }
    store->Cleanup();
  }
}

TEST_F(SaveServerTest, NewAccountGetsTheElevenDefaultsAndSendsThemOnce) {
  LogIn();
  ASSERT_TRUE(server->IsNewAccount());
  auto store = NewStore();
  ASSERT_TRUE(Initialize(*store));
  EXPECT_TRUE(store->IsDataLoaded());
  EXPECT_TRUE(store->IsNewAccountPendingSave());
  EXPECT_EQ(store->CachedCount(), 11u);
  for (ESaveDataType type : {ESaveDataType::Currency, ESaveDataType::Player, ESaveDataType::Progress,
                             ESaveDataType::StaminaPurchase, ESaveDataType::HordeDungeon, ESaveDataType::Units,
                             ESaveDataType::Hero, ESaveDataType::Equipment, ESaveDataType::Tutorial,
                             ESaveDataType::Rewards, ESaveDataType::Ark})
    EXPECT_TRUE(store->CachedRecord(type)) << engine::EnumToString(type);
  // The shipped settings tables are not loaded here: the fallbacks.
  auto currency = store->CachedRecord(ESaveDataType::Currency).As<game::CurrencySaveDataType>();
  EXPECT_EQ(currency->gold, 1000);
  EXPECT_EQ(currency->gem, 10);
  EXPECT_EQ(currency->turretKit, 75);
  EXPECT_EQ(currency->marineKit, 10);
  EXPECT_EQ(currency->stamina, 20);
  EXPECT_EQ(currency->maxStamina, 30);
  auto horde = store->CachedRecord(ESaveDataType::HordeDungeon).As<game::HordeDungeonSaveDataType>();
  ASSERT_EQ(horde->themeProgresses.size(), 5u);
  // The five horde themes 41 to 45, each at its first stage.
  EXPECT_EQ(horde->themeProgresses[0].themeNumber, 41);
  EXPECT_EQ(horde->themeProgresses[4].highestStageID, 4501);
  EXPECT_EQ(horde->currentSelectedTheme, 41);
  EXPECT_NE(horde->weeklyRewardReset, nullptr);
  auto ark = store->CachedRecord(ESaveDataType::Ark).As<game::ArkSaveDataType>();
  EXPECT_EQ(ark->unlockedUnitSlots, (std::vector<int32_t>{0, 1, 2, 3, 4}));

  engine::Task<bool> send = store->SaveNewAccountInitialDataAsync();
  ASSERT_TRUE(Pump([&] { return send.IsCompleted(); }));
  EXPECT_TRUE(send.GetResult());
  EXPECT_FALSE(store->IsNewAccountPendingSave());

  // The next run of a "new" account whose server already has records uses them.
  auto again = NewStore();
  ASSERT_TRUE(Initialize(*again));
  EXPECT_FALSE(again->IsNewAccountPendingSave());
  EXPECT_EQ(again->CachedCount(), 11u);
  store->Cleanup();
  again->Cleanup();
}

TEST_F(SaveServerTest, TypedReadsGiveTheCachedObjectAndNothingForOtherClasses) {
  SeedAccount({{"currency", {{"gold", 5}}}, {"player", {{"level", 4}}}, {"progress", Json::object()}});
  LogIn();
  auto store = NewStore();
  engine::Task<std::shared_ptr<game::PlayerSaveDataType>> early = store->LoadDataAsync<game::PlayerSaveDataType>(ESaveDataType::Player);
  EXPECT_TRUE(early.IsCompleted());
  EXPECT_EQ(early.GetResult(), nullptr);  // before the initialisation, without a request
  ASSERT_TRUE(Initialize(*store));
  auto read = store->LoadDataAsync<game::PlayerSaveDataType>(ESaveDataType::Player);
  ASSERT_TRUE(Pump([&] { return read.IsCompleted(); }));
  EXPECT_EQ(read.GetResult(), store->CachedRecord(ESaveDataType::Player).As<game::PlayerSaveDataType>());
  EXPECT_EQ(read.GetResult()->level, 4);
  auto wrong = store->LoadDataAsync<game::CurrencySaveDataType>(ESaveDataType::Player);
  ASSERT_TRUE(Pump([&] { return wrong.IsCompleted(); }));
  EXPECT_EQ(wrong.GetResult(), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[SaveDataManager] 필수 데이터 로드 결과 null - dataType=Player"));
  auto outside = store->LoadDataByTypeAsync(static_cast<ESaveDataType>(99));
  EXPECT_TRUE(outside.IsCompleted());
  EXPECT_FALSE(outside.GetResult());
  store->Cleanup();
}

}  // namespace

// Saves through the store, restarts the peer on its database, and loads everything again.
class SaveStoreTest : public SaveServerTest {};

TEST_F(SaveStoreTest, RecordsSurviveARestartOfThePeer) {
  UsePeerOnFile();
  SeedAccount({{"currency", {{"gold", 300}, {"gem", 4}, {"stamina", 9}}},
               {"player", {{"level", 2}, {"totalGamePlayCount", 3}}},
               {"progress", {{"clearedStages", {"2001"}}}}});
  LogIn();
  auto store = NewStore();
  ASSERT_TRUE(Initialize(*store));

  auto currency = store->CachedRecord(ESaveDataType::Currency).As<game::CurrencySaveDataType>();
  currency->gold = 4321;
  currency->luckyDungeonEntrance = 2;
  auto units = std::make_shared<game::UnitsSaveDataType>();
  units->carrierLevel = 7;
  auto roll = std::make_shared<game::LuckyRollSaveData>();
  roll->seasonNumber = 12;
  ASSERT_TRUE(store->SaveDataAsync(ESaveDataType::Currency, currency).GetResult());
  ASSERT_TRUE(store->SaveDataAsync(ESaveDataType::Units, units).GetResult());
  ASSERT_TRUE(store->SaveDataAsync(ESaveDataType::LuckyRoll2, roll).GetResult());
  ASSERT_TRUE(Pump([&] { return store->QueuedRecords().empty() && engine::net::HttpClient::Current().InFlight() == 0; }));
  PumpFrames(3);
  auto player = std::make_shared<game::PlayerSaveDataType>();
  player->level = 8;
  player->totalGamePlayCount = 4;
  engine::Task<bool> single = store->SaveDataImmediateAsync(ESaveDataType::Player, player);
  ASSERT_TRUE(Pump([&] { return single.IsCompleted(); }));
  ASSERT_TRUE(single.GetResult());
  store->Cleanup();

  peer->Restart();
  PointClientAtPeer();
  LogIn();
  ASSERT_FALSE(server->IsNewAccount());
  auto again = NewStore();
  ASSERT_TRUE(Initialize(*again));
  EXPECT_EQ(again->CachedRecord(ESaveDataType::Currency).As<game::CurrencySaveDataType>()->gold, 4321);
  EXPECT_EQ(again->CachedRecord(ESaveDataType::Units).As<game::UnitsSaveDataType>()->carrierLevel, 7);
  EXPECT_EQ(again->CachedRecord(ESaveDataType::LuckyRoll2).As<game::LuckyRollSaveData>()->seasonNumber, 12);
  EXPECT_FALSE(again->CachedRecord(ESaveDataType::LuckyRoll));
  EXPECT_EQ(again->CachedRecord(ESaveDataType::Player).As<game::PlayerSaveDataType>()->level, 8);

  auto load = server->LoadSingleGameDataAsync();
  ASSERT_TRUE(Pump([&] { return load.IsCompleted(); }));
  auto reply = load.GetResult();
  ASSERT_TRUE(reply && !reply->hasError && reply->data && reply->data->data);
  EXPECT_EQ(reply->data->data->gold, 4321);
  EXPECT_EQ(reply->data->data->luckyEntrance, 2);
  again->Cleanup();
}
