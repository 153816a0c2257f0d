// The Ark stage play: the one-wave stage built from the Ark record, the normal groups shrunk by
// the modules, the countdown and the start shield before the first wave, and the timed elites
// beside the wave loop (offsets from the stage start, back to back, stopped by the clear).

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/enemies/EEnemyType.h"
#include "game/battle/stage/ArkStagePlayService.h"
#include "game/battle/stage/StageServiceFixture.h"
#include "game/modes/ark/ArkManager.h"

namespace game {
namespace {


class ModuleArkManager : public ArkManager {
 public:
  float reduction = 0.0f;
  float shieldPercent = 0.0f;
  float GetNormalEnemyCountReductionPercent() const override { return reduction; }
  float GetStartBattleShieldAmount(float baseMaxHealth) const override { return shieldPercent / 100.0f * baseMaxHealth; }
};

// The Ark service over doubles of its neighbours: enemy records by type, a Vordan of 1000
// health, and a battle screen that notes its countdowns.
class ProbedArkService : public ArkStagePlayService {
 public:
  ModuleArkManager* ark = nullptr;
  std::map<int32_t, EEnemyType> enemyTypes;  // ids missing here do not load
  bool hasVordan = true;
  std::vector<float> shields;
  std::vector<float> countdowns;

 protected:
  ArkManager* FindArkManager() const override { return ark; }
  bool CanLoadEnemyData() const override { return true; }
  engine::Task<std::shared_ptr<const EnemyDataSO>> LoadEnemyDataAsync(int32_t enemyID) override {
    auto found = enemyTypes.find(enemyID);
    if (found == enemyTypes.end()) co_return nullptr;
    auto data = std::make_shared<EnemyDataSO>();
    data->enemyType = found->second;
    co_return data;
  }
  bool TryGetVordanMaxHealth(float& maxHealth) const override {
    maxHealth = 1000.0f;
    return hasVordan;
  }
  void SetVordanShield(float shield) override { shields.push_back(shield); }
  void SetHudCountdown(float seconds) override { countdowns.push_back(seconds); }
};

class ArkStagePlayTest : public testing::StageServiceTest<> {
 protected:
  void SetUp() override {
    StageServiceTest::SetUp();
    ark = std::make_shared<ModuleArkManager>();
    ark->EnterArkMode();
    service = std::make_shared<ProbedArkService>();
    service->ark = ark.get();
    service->enemyTypes = {{11001, EEnemyType::Normal}, {11002, EEnemyType::Normal}, {305, EEnemyType::Elite}};
    service->Initialize(&context);
  }
  // Stage 6001: two normal groups (50 and 1) and an elite group in its wave, two timed elites.
  static std::shared_ptr<ArkStageDataSO> Record() {
    auto data = std::make_shared<ArkStageDataSO>();
    data->stageID = 6001;
    data->stageHpCoefficient = 1.5f;
    data->stageAtkCoefficient = 2.0f;
    data->enemyIDs = {11001, 11002, 305};
    data->enemyCounts = {50, 1, 4};
    data->spawnIntervals = {0.1f, 0.1f, 0.1f};
    data->eliteEnemyIDs = {71, 72};
    data->eliteEnemyCounts = {2};          // the second group: one
    data->eliteSpawnIntervals = {10.0f};   // the second group: 5 s, already passed at 10 s
    data->countDown = 90.0f;
    return data;
  }
  void Start(std::shared_ptr<ArkStageDataSO> data) {
    run = service->StartArkStageAsync(std::move(data), source.Token());
    run.Forget();
  }

  std::shared_ptr<ModuleArkManager> ark;
  std::shared_ptr<ProbedArkService> service;
  engine::CancellationTokenSource source;
  engine::Task<> run;
};

TEST(ArkStagePlayRules, ReducedCounts) {
  struct Case {
    int32_t listed;
    float reduction;
    int32_t expected;
  };
  const Case cases[] = {{50, 0.99f, 1}, {1, 0.5f, 1}, {1, 0.99f, 1}, {10, 0.25f, 7}, {3, 0.5f, 1}, {100, 0.1f, 90}};
  for (const Case& c : cases) {
    EXPECT_EQ(ArkStagePlayService::ReducedCount(c.listed, c.reduction), c.expected)
        << c.listed << " at " << c.reduction;
  }
}

TEST(ArkStagePlayRules, TheBuiltStageAndWave) {
  auto data = std::make_shared<ArkStageDataSO>();
  data->stageID = 6012;
  data->stageHpCoefficient = 3.0f;
  data->stageAtkCoefficient = 4.0f;
  data->enemyIDs = {11001};
  data->enemyCounts = {5};
  data->spawnIntervals = {0.5f};
  const auto stage = ArkStagePlayService::BuildStage(*data);
  EXPECT_EQ(stage->stageID, 6012);
  EXPECT_EQ(stage->stageName, "Stage 12");
  EXPECT_FLOAT_EQ(stage->stageHpCoefficient, 3.0f);
  EXPECT_FLOAT_EQ(stage->stageAtkCoefficient, 4.0f);
  EXPECT_EQ(stage->bossID, 0);
  EXPECT_TRUE(stage->eliteEnemyIDs.empty());
  const auto wave = ArkStagePlayService::BuildWave(*data);
  EXPECT_EQ(wave->waveID, -6012);
  EXPECT_EQ(wave->enemyCounts, std::vector<int32_t>{5});
  EXPECT_FLOAT_EQ(wave->spawnDelays, 0.0f);
  EXPECT_FLOAT_EQ(wave->waveHpCoefficients, 1.0f);
  EXPECT_FLOAT_EQ(wave->waveAtkCoefficients, 1.0f);
}

TEST_F(ArkStagePlayTest, TheStageIsCachedReducedShieldedAndCountsDown) {
  ark->reduction = 0.99f;
  ark->shieldPercent = 10.0f;
  enemies->countSpawnsAsAlive = true;  // the stage stays active
  Start(Record());
  ASSERT_TRUE(RunUntil([&] { return context.waves.count(-6001) == 1; }, 10));
  const auto& wave = context.waves.at(-6001);
  // Normal groups shrink (50 -> 1, 1 stays 1); the elite group keeps its count.
  EXPECT_EQ(wave->enemyCounts, (std::vector<int32_t>{1, 1, 4}));
  EXPECT_EQ(context.ark, service->ArkStageData());
  ASSERT_NE(service->CurrentStageData(), nullptr);
  EXPECT_EQ(service->CurrentStageData()->waveIDs, std::vector<int32_t>{-6001});
  EXPECT_EQ(service->countdowns, std::vector<float>{90.0f});
  EXPECT_EQ(service->shields, std::vector<float>{100.0f});

  // Offsets count from the start: the 5 s group comes right after the 10 s one, members back to back.
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 900));
  EXPECT_EQ(Lines("elite:"), (std::vector<std::string>{"elite:71@10000", "elite:71@10000", "elite:72@10000"}));
  EXPECT_TRUE(service->IsActive());
}

TEST_F(ArkStagePlayTest, NeutralModulesLeaveCountsShieldAndTimerAlone) {
  auto data = Record();
  data->countDown = 0.0f;
  service->enemyTypes.erase(11002);  // a record that does not load keeps its count
  ark->reduction = 0.5f;
  ark->shieldPercent = 0.0f;
  enemies->countSpawnsAsAlive = true;
  Start(data);
  ASSERT_TRUE(RunUntil([&] { return context.waves.count(-6001) == 1; }, 10));
  EXPECT_EQ(context.waves.at(-6001)->enemyCounts, (std::vector<int32_t>{25, 1, 4}));
  RunFrames(2);
  EXPECT_TRUE(service->countdowns.empty());
  EXPECT_TRUE(service->shields.empty());
  // Leaving the stage mid-wave ends its run and the wave's spawning with it.
  source.Cancel();
  EXPECT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 30));
  EXPECT_FALSE(enemies->IsSpawning());
  const size_t placed = Count("spawn:");
  RunFor(5.0f);
  EXPECT_EQ(Count("spawn:"), placed);
}

TEST_F(ArkStagePlayTest, OutsideTheArkModeNoShieldIsGiven) {
  ark->ExitArkMode();
  ark->shieldPercent = 50.0f;
  enemies->countSpawnsAsAlive = true;
  Start(Record());
  RunFrames(2);
  EXPECT_TRUE(service->shields.empty());
  source.Cancel();
  EXPECT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 30));
}

TEST_F(ArkStagePlayTest, TheStageClearsWithElitesNotYetDueAndTheyNeverCome) {
  Start(Record());
  ASSERT_TRUE(RunUntil([&] { return service->IsStageCompleted(); }, 300));
  EXPECT_EQ(Lines("clear-record:"), std::vector<std::string>{"clear-record:6001"});
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 900));
  EXPECT_TRUE(Lines("elite:").empty());
}

TEST_F(ArkStagePlayTest, NoRecordStartsNothing) {
  Start(nullptr);
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ArkStagePlayService] StartArkStageAsync - arkData가 null입니다!"));
}

}  // namespace
}  // namespace game
