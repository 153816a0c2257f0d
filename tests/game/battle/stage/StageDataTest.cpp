// The stage manager's tables (synced copy first, the shipped one filling in), its coefficients,
// the in-battle level rewards and the relief of the frontier stage.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "game/battle/stage/StageManager.h"
#include "game/data/BalanceDataManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace game {
namespace {

// Stands in for the synced copy of the tables. A name absent from the map comes back as nullopt,
// and the stage manager then works from the shipped JSON file, so a test overrides just the tables
// it writes here.
class FakeStore : public BalanceDataManager {
 public:
  // The transparent std::less<> lets find take the string_view key directly, without building a
  // std::string.
  std::map<std::string, std::string, std::less<>> tables;
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    auto found = tables.find(tableName);
    if (found == tables.end()) return std::nullopt;
    return found->second;
  }
};

// A stage manager whose frontier stage and failure count the test sets.
class TestStageManager : public StageManager {
 public:
  // An empty optional in either field plays the missing source: no unlock manager for the
  // frontier, no player data for the failures. The defaults make stage 2001 the frontier on its
  // first try.
  std::optional<int32_t> frontier = 2001;
  std::optional<int32_t> failures = 0;
  using StageManager::LoadDynamicBalancingTableAsync;

 protected:
  std::optional<int32_t> FindHighestUnlockedNormalStageID() override { return frontier; }
  std::optional<int32_t> FindStageFailureCount(int32_t) override { return failures; }
};

// Builds one StageData row as JSON. The wave ID is id * 100 + 1, so stage 2001 points at wave
// 200101, which the fixture's WaveData holds. The attack coefficient is fixed at 2.0.
std::string StageRow(int32_t id, float hp) {
  return "{\"stageID\":" + std::to_string(id) + ",\"stageHpCoefficient\":" + std::to_string(hp) +
         ",\"stageAtkCoefficient\":2.0,\"waveIDs\":[" + std::to_string(id * 100 + 1) + "]}";
}

class StageDataTest : public support::EngineTest {
 protected:
  // The shipped files are written and both table sources connected before a test body runs.
  // Nothing is loaded here, so a test can still change the store first.
  void SetUp() override {
    support::EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    // Stage 2001 gets 9.0 here, unlike the 3.0 a test syncs, so the value read tells which copy it
    // came from.
    dir.Write("JsonFiles/StageData.json",
              "{\"datas\":[" + StageRow(2001, 9.0f) + "," + StageRow(2005, 5.0f) + "]}");
    dir.Write("JsonFiles/WaveData.json",
              R"({"datas":[{"waveID":200101,"enemyIDs":[11001],"enemyCounts":[2],"spawnIntervals":[1.0],)"
              R"("spawnDelays":0.5,"waveHpCoefficients":1.5,"waveAtkCoefficients":1.25},)"
              R"({"waveID":200102,"enemyIDs":[11001],"enemyCounts":[1],"spawnIntervals":[1.0],"spawnDelays":0})"
              R"(]})");
    // The tries between 2 and 10 have no column. The row for stage 0 carries 0.1, a value no test
    // expects, so picking it up by mistake would show.
    dir.Write("JsonFiles/DynamicBalancingData.json",
              R"({"datas":[{"index":1,"stageID":2001,"tryValue1":0.9,"tryValue2":0.8,"tryValue10":0.5},)"
              R"({"index":2,"stageID":0,"tryValue1":0.1}]})");
    database = std::make_unique<engine::AssetDatabase>(dir.Path());
    go = engine::GameObject::Create("StageManager");
    stage = go->AddComponent<TestStageManager>();
    stage->SetTableSources(&store, database.get());
  }

  // The installer was given a pointer to the fixture's own broker, so the binding has to go before
  // the fixture is destroyed.
  void TearDown() override {
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    support::EngineTest::TearDown();
  }

  // Pumps the engine until the task ends, within a limit of 10, and hands back its result. It uses
  // EXPECT_TRUE because the ASSERT macros return void and cannot stand in a function that returns
  // T.
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 10));
    return task.GetResult();
  }

  pellum::MessageBrokerService broker;
  // Declared before the database that reads from its path, so it is destroyed after it.
  support::TempDir dir;
  FakeStore store;
  std::unique_ptr<engine::AssetDatabase> database;
  engine::GameObject* go = nullptr;
  TestStageManager* stage = nullptr;
};

TEST_F(StageDataTest, SyncedStagesWinAndTheShippedFileFillsInMissingStages) {
  store.tables["StageData"] = "{\"datas\":[" + StageRow(2001, 3.0f) + "," + StageRow(2002, 4.0f) + "]}";
  auto first = Await(stage->LoadStageDataAsync(2001));
  ASSERT_TRUE(first);
  EXPECT_FLOAT_EQ(first->stageHpCoefficient, 3.0f);  // synced values
  // The synchronous lookups work here because the awaited load above has already filled the cache.
  ASSERT_TRUE(stage->HasStageData(2005));             // only in the shipped file
  EXPECT_FLOAT_EQ(stage->LoadStageData(2005)->stageHpCoefficient, 5.0f);
  // The union of both copies: 2001 is in both and counts once, 2002 is synced only, 2005 shipped
  // only.
  EXPECT_EQ(stage->GetAllStageDataAsList().size(), 3u);

  EXPECT_EQ(Await(stage->LoadStageDataAsync(2999)), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[StageManager] 스테이지 데이터를 찾을 수 없습니다: stageID=2999"));
}

TEST_F(StageDataTest, WaveMissListsEveryCachedWaveIdAndAMissingStoreLoadsNothing) {
  EXPECT_EQ(Await(stage->LoadWaveDataAsync(424242)), nullptr);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                     "[StageManager] 웨이브 데이터를 찾을 수 없습니다: waveID=424242, 캐시 키 목록: 200101,200102"));

  auto* bare = engine::GameObject::Create("Bare")->AddComponent<StageManager>();  // no store
  // The shipped files are still reachable through the database, yet nothing loads: the store is
  // required even when it would have no table to give.
  bare->SetTableSources(nullptr, database.get());
  EXPECT_EQ(Await(bare->GetStageDataAsync(2001)), nullptr);
  EXPECT_FALSE(bare->IsStageDataLoaded());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[StageManager] BalanceDataManager가 초기화되지 않았습니다."));
}

// An external stage has to be registered after the tables are loaded. Before that the lookups hide
// it, and the first load empties the cache it sits in.
TEST_F(StageDataTest, ExternalStageBeforeTheLoadIsHiddenAndThenClearedAway) {
  auto external = std::make_shared<StageDataSO>();
  external->stageID = 7777;
  stage->RegisterExternalStageData(external);
  EXPECT_FALSE(stage->HasStageData(7777));
  EXPECT_EQ(stage->LoadStageData(7777), nullptr);
  EXPECT_EQ(Await(stage->GetStageDataAsync(7777)), nullptr);  // the load cleared it
  stage->RegisterExternalStageData(external);
  EXPECT_TRUE(stage->HasStageData(7777));
}

TEST_F(StageDataTest, CoefficientsFollowTheCurrentStageWaveAndRelief) {
  // Without a current stage or wave the coefficients are a neutral 1.0.
  EXPECT_FLOAT_EQ(stage->GetStageHealthCoefficient(), 1.0f);
  EXPECT_FLOAT_EQ(stage->GetWaveHealthCoefficient(3), 1.0f);
  Await(stage->InitializeAsync());
  stage->SyncCurrentStageData(stage->LoadStageData(2001));
  stage->SyncCurrentWaveData(Await(stage->GetWaveDataAsync(200101)), 0);
  EXPECT_FLOAT_EQ(stage->GetStageAttackCoefficient(), 2.0f);
  EXPECT_FLOAT_EQ(stage->GetWaveHealthCoefficient(7), 1.5f);  // the index is not used
  EXPECT_FLOAT_EQ(stage->GetWaveAttackCoefficient(0), 1.25f);

  stage->failures = 1;  // the second try
  stage->CalculateDynamicBalanceHpMultiplier(2001);
  // One failure means the second try, so tryValue2 applies: 9.0 * 0.8 = 7.2.
  EXPECT_FLOAT_EQ(stage->GetStageHealthCoefficient(), 9.0f * 0.8f);
  stage->Cleanup();
  EXPECT_FLOAT_EQ(stage->CurrentDynamicBalanceHpMultiplier(), 1.0f);
  EXPECT_FALSE(stage->IsStageDataLoaded());
}

TEST_F(StageDataTest, BrokenReliefTableIsTriedOnceAndLeavesTheMultiplierAtOne) {
  store.tables["DynamicBalancingData"] = "{not json";
  stage->failures = 1;  // the shipped relief would give 0.8 on this try
  Await(stage->InitializeAsync());
  // Just the relief table fails. The stage and wave tables still load, so stage 2001 is available
  // below with its shipped 9.0.
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[StageManager] 다이나믹 밸런싱 데이터 로드 중 오류: "));
  stage->SyncCurrentStageData(stage->LoadStageData(2001));
  stage->CalculateDynamicBalanceHpMultiplier(2001);
  EXPECT_FLOAT_EQ(stage->GetStageHealthCoefficient(), 9.0f);
  // Not tried again, though the shipped copy would now be read.
  store.tables.erase("DynamicBalancingData");
  // Calls the loader directly, since the failed attempt already counts as done. Were the table
  // read now, the second try would give 0.8 instead of 1.0.
  Await(stage->LoadDynamicBalancingTableAsync());
  stage->CalculateDynamicBalanceHpMultiplier(2001);
  EXPECT_FLOAT_EQ(stage->CurrentDynamicBalanceHpMultiplier(), 1.0f);
}

// A synced stage table that is present but broken or empty fails the whole load. The shipped file
// is intact and holds stage 2001, but it does not step in.
TEST_F(StageDataTest, UnreadableOrEmptyTablesLogTheirOwnLineAndStayUnloaded) {
  struct Case {
    const char* text;
    const char* log;
  };
  for (const Case& c : {Case{"{\"datas\":[{\"stageID\":", "[StageManager] 스테이지 데이터 로드 중 오류: "},
                        Case{"{\"rows\":[]}", "[StageManager] StageData JSON 파싱 실패 또는 데이터가 비어있습니다."},
                        Case{"{\"datas\":[]}", "[StageManager] StageData JSON 파싱 실패 또는 데이터가 비어있습니다."}}) {
    // The last two cases expect the same line, so a log left from the round before would satisfy
    // the check. Unlike the relief table, the stage table is tried again on each request.
    ClearLogs();
    store.tables["StageData"] = c.text;
    EXPECT_EQ(Await(stage->GetStageDataAsync(2001)), nullptr) << c.text;
    EXPECT_FALSE(stage->IsStageDataLoaded()) << c.text;
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.log)) << c.text;
  }
}

// The try number is the failure count plus one, and tries past the tenth use tryValue10: 12
// failures make try 13, which gives 0.5.
TEST_F(StageDataTest, ReliefAppliesOnlyToTheFrontierNormalStage) {
  Await(stage->InitializeAsync());
  struct Case {
    int32_t stageID;
    std::optional<int32_t> frontier;
    std::optional<int32_t> failures;
    float expected;
  };
  const Case cases[] = {
      {2001, 2001, 0, 0.9f},             // first try
      {2001, 2001, 12, 0.5f},            // tenth try on
      {2001, 2002, 0, 1.0f},             // not the frontier
      {3005, 3005, 0, 1.0f},             // not a normal stage
      {2001, std::nullopt, 0, 1.0f},     // no unlock manager
      {2001, 2001, std::nullopt, 1.0f},  // no player data
  };
  // One manager serves all cases, so the third also shows that the 0.5 left by the second is reset
  // to 1.0 when relief does not apply.
  for (const Case& c : cases) {
    stage->frontier = c.frontier;
    stage->failures = c.failures;
    stage->CalculateDynamicBalanceHpMultiplier(c.stageID);
    EXPECT_FLOAT_EQ(stage->CurrentDynamicBalanceHpMultiplier(), c.expected) << c.stageID;
  }
}

TEST(DynamicBalanceValueTest, UnsetColumnsFallBackToTheHighestSetOne) {
  DynamicBalancingDataData row;
  // Try 3 has no value of its own, so it takes the one from column 8.
  row.tryValue8 = 1.5f;
  EXPECT_FLOAT_EQ(StageManager::GetDynamicBalanceHpValue(row, 3), 1.5f);
  EXPECT_FLOAT_EQ(StageManager::GetHighestValidTryValue(row), 1.5f);
  DynamicBalancingDataData none;
  // A negative value counts as unset. With no set column left, the result is 1.0.
  none.tryValue2 = -1.0f;
  EXPECT_FLOAT_EQ(StageManager::GetDynamicBalanceHpValue(none, 2), 1.0f);
  EXPECT_FLOAT_EQ(StageManager::GetHighestValidTryValue(none), 1.0f);
}

// In-battle level rewards, from a synced table.
class ExtraRewardTest : public StageDataTest {
 protected:
  // This table exists in the store alone. Rows 4 and 5 share a stage and a currency to show how
  // duplicates are treated.
  void SetUp() override {
    StageDataTest::SetUp();
    store.tables["StageExtraRewardData"] =
        R"({"datas":[)"
        R"({"index":1,"stageID":2001,"currencyType":1,"isRandomReward":false,"level1Reward":10,"level2Reward":20},)"
        R"({"index":2,"stageID":2002,"currencyType":2,"isRandomReward":true,"level1Reward":5,"level3Reward":3},)"
        R"({"index":3,"stageID":2003,"currencyType":1,"level1Reward":1,"level20Reward":100},)"
        R"({"index":4,"stageID":2004,"currencyType":1,"level1Reward":7},)"
        R"({"index":5,"stageID":2004,"currencyType":1,"level1Reward":2}]})";
  }
  using Mode = StageManager::ExtraRewardCalculationMode;
  // A currency missing from the result reads as 0, so the cases cannot tell an absent entry from a
  // zero one.
  int32_t Total(int32_t stageID, int32_t level, bool cleared, Mode mode, ECurrencyType currency) {
    auto result = Await(stage->GetAllExtraRewardsForLevelInternalAsync(stageID, level, cleared, mode));
    auto found = result.find(currency);
    return found == result.end() ? 0 : found->second;
  }
};

// Rewards are shifted by one level: reaching level n pays column n - 1, starting at level 2. Stage
// 2001 at level 3 pays columns 1 and 2, 10 + 20 = 30. Stage 2002 at level 4 covers columns 1 to 3,
// of which two are set, so it shows 2 chances or the sum 5 + 3 = 8.
TEST_F(ExtraRewardTest, TotalsByModeLevelAndClear) {
  const auto gold = static_cast<ECurrencyType>(1);
  const auto gem = static_cast<ECurrencyType>(2);
  struct Case {
    int32_t stageID, level;
    bool cleared;
    Mode mode;
    ECurrencyType currency;
    int32_t expected;
  };
  const Case cases[] = {
      {2001, 1, false, Mode::SumValues, gold, 0},          // below level 2: nothing
      {2001, 3, false, Mode::PayoutRandomized, gold, 30},  // a fixed row pays in every mode
      {2001, 3, false, Mode::DisplayAsChances, gold, 30},
      {2002, 4, false, Mode::DisplayAsChances, gem, 2},    // one per paying level
      {2002, 4, false, Mode::SumValues, gem, 8},
      {2003, 20, false, Mode::SumValues, gold, 1},         // levels 2..20
      {2003, 20, true, Mode::SumValues, gold, 101},        // a clear at 20 counts 21
      {2003, 25, false, Mode::SumValues, gold, 101},       // never past 21
      {2004, 2, false, Mode::SumValues, gold, 2},          // the later row of the currency replaces
      {2999, 21, true, Mode::SumValues, gold, 0},          // a stage without rows
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Total(c.stageID, c.level, c.cleared, c.mode, c.currency), c.expected)
        << c.stageID << " level " << c.level;
  }
  // The payout is random, so the draw is repeated and checked against its bounds: at least one for
  // each of the two paying levels, at most the full 5 + 3.
  for (int i = 0; i < 20; ++i) {
    const int32_t drawn = Total(2002, 4, false, Mode::PayoutRandomized, gem);
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 8);
  }
  // Loading keeps duplicates. The later row replaces the earlier one only when the totals are
  // built.
  auto rows = Await(stage->LoadStageExtraRewardDataAsync(2004));
  EXPECT_EQ(rows.size(), 2u);  // both rows of one currency stay
  StageExtraRewardDataSO row;
  row.level1Reward = 4;
  // The valid levels run from 2 to 21, matching columns 1 to 20. A level on either side gives 0.
  EXPECT_EQ(StageManager::GetRewardForLevel(row, 1), 0);
  EXPECT_EQ(StageManager::GetRewardForLevel(row, 2), 4);
  EXPECT_EQ(StageManager::GetRewardForLevel(row, 22), 0);
}

}  // namespace
}  // namespace game
