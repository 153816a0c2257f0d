// The play service base: the wave loop on scaled game time with its elites and boss, the clear
// rule and its triggers, the completed message a frame later, and the wave end that counts the
// last wave testing the rule.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/stage/StandardStagePlayService.h"
#include "pellum/services/Installer.h"
#include "support/EngineFixture.h"
#include "game/battle/stage/StageFlowDoubles.h"

namespace game {
namespace {

using testing::RecordingContext;
using testing::ScriptedEnemyManager;

class StagePlayServiceTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    enemies = engine::GameObject::Create("EnemyManager")->AddComponent<ScriptedEnemyManager>();
    enemies->journal = &journal;
    locator.managers[typeid(EnemyManager)] = enemies;
    pellum::MainInstaller::Bind<IServiceLocator>(&locator);
    context.journal = &journal;
    service = std::make_shared<StandardStagePlayService>();
    service->Initialize(&context);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<IServiceLocator>();
    EngineTest::TearDown();
  }

  // Waves 1..n of two enemies of kind 11001, one second apart, after half a second.
  std::shared_ptr<StageDataSO> Stage(int32_t waveCount) {
    auto stage = std::make_shared<StageDataSO>();
    stage->stageID = 2001;
    for (int32_t i = 1; i <= waveCount; ++i) {
      stage->waveIDs.push_back(i);
      context.waves[i] = testing::Wave(i, {11001}, {2}, {1.0f}, 0.5f);
    }
    return stage;
  }
  void Start(std::shared_ptr<StageDataSO> stage) {
    run = service->StartStageAsync(std::move(stage), source.Token());
    run.Forget();
  }
  bool Has(const std::string& line) const { return std::find(journal.begin(), journal.end(), line) != journal.end(); }
  size_t Count(const std::string& prefix) const {
    return std::count_if(journal.begin(), journal.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  static std::shared_ptr<EnemyDataSO> Enemy(EEnemyType type, int32_t splitParentID = 0) {
    auto data = std::make_shared<EnemyDataSO>();
    data->enemyType = type;
    data->splitParentID = splitParentID;
    return data;
  }

  std::vector<std::string> journal;
  testing::MapLocator locator;
  RecordingContext context;
  ScriptedEnemyManager* enemies = nullptr;
  std::shared_ptr<StandardStagePlayService> service;
  engine::CancellationTokenSource source;
  engine::Task<> run;
};

TEST_F(StagePlayServiceTest, ThreeWavesWithAnEliteInTheSecondAndABossInTheThird) {
  auto stage = Stage(3);
  stage->eliteEnemyIDs = {305, 306};
  stage->eliteSpawnWaves = {2};  // 306 has no wave: never spawned by the loop
  stage->bossID = 900;
  stage->bossSpawnWave = 3;
  Start(stage);
  EXPECT_EQ(context.dynamicBalanceCalls, 1);
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 1200));

  // Each wave: its start, the groups after the delay (1 s apart), elites and boss after the last
  // normal enemy, the end once the spawner is idle, then 300 ms before the next wave.
  const std::vector<std::string> expected = {
      "stage-start:2001", "try:2001",
      "wave-start:0@0",    "spawn:11001@500",  "spawn:11001@1500", "wave-done@1500",
      "wave-start:1@1800", "spawn:11001@2300", "spawn:11001@3300", "elite:305@3300", "wave-done@3300",
      "wave-start:2@3600", "spawn:11001@4100", "spawn:11001@5100", "boss:900@5100",  "wave-done@5100"};
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(service->CurrentWaveIndex(), 3);
  EXPECT_TRUE(service->IsActive());  // the boss and the elites are still to die
  EXPECT_FALSE(service->IsStageCompleted());
}

TEST_F(StagePlayServiceTest, KillsDecideTheClearAndTheMessageComesOnTheNextFrame) {
  auto stage = Stage(1);
  stage->eliteEnemyIDs = {305, 305};
  stage->eliteSpawnWaves = {1, 1};
  stage->bossID = 900;
  stage->bossSpawnWave = 1;
  Start(stage);
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 600));

  const auto boss = Enemy(EEnemyType::Boss);
  const auto bag = Enemy(EEnemyType::PunchingBag);
  const auto child = Enemy(EEnemyType::Elite, 305);
  const auto normal = Enemy(EEnemyType::Normal);
  enemies->alive = 1;
  service->HandleEnemyDied(boss.get(), 900);
  service->HandleEnemyDied(child.get(), 30501);  // a split child counts for its elite, once for both entries
  EXPECT_TRUE(service->IsBossKilled());
  EXPECT_EQ(service->KilledEliteIDs(), std::set<int32_t>{305});
  EXPECT_FALSE(service->IsStageCompleted());  // one enemy alive
  enemies->alive = 0;
  service->HandleEnemyDied(bag.get(), 4);  // a punching bag tests nothing
  EXPECT_FALSE(service->IsStageCompleted());
  const int32_t frame = engine::Time::frameCount();
  service->HandleEnemyDied(normal.get(), 11001);
  EXPECT_TRUE(service->IsStageCompleted());
  EXPECT_FALSE(service->IsActive());
  EXPECT_TRUE(Has("clear-record:2001"));
  EXPECT_EQ(Count("stage-done"), 0u);  // not within the kill's handling
  RunFrames(1);
  EXPECT_TRUE(Has("stage-done:2001@" + std::to_string(frame + 1)));

  EXPECT_TRUE(service->TryProcessClearCondition());  // after completion: true, nothing recorded again
  EXPECT_FALSE(service->CheckClearCondition());      // no longer active
  RunFrames(2);
  EXPECT_EQ(Count("clear-record"), 1u);
  EXPECT_EQ(Count("stage-done"), 1u);
}

// The last enemy dies while the final wave is still being counted (the wave's last spawn is
// under way and then places nothing) and the level is below 20: the kill's test fails, as the
// spawner is busy and the wave index one short. The wave end that counts the last wave then
// clears the stage; by the literal rule it would wait for a level-up or the pause screen's exit.
TEST_F(StagePlayServiceTest, TheWaveEndThatCountsTheLastWaveTestsTheRule) {
  auto stage = Stage(2);
  context.waves[2] = testing::Wave(2, {11001, 11009}, {2, 1}, {1.0f, 1.0f}, 0.5f);
  enemies->countSpawnsAsAlive = true;
  enemies->failingSpawnOf = 11009;
  Start(stage);
  ASSERT_TRUE(RunUntil([&] { return Count("spawn:") == 4; }, 600));
  RunFrames(5);
  EXPECT_EQ(service->CurrentWaveIndex(), 1);
  const auto normal = Enemy(EEnemyType::Normal);
  enemies->alive = 0;  // every enemy on the field died
  service->HandleEnemyDied(normal.get(), 11001);
  EXPECT_FALSE(service->IsStageCompleted());
  enemies->failingSpawnReleased = true;
  ASSERT_TRUE(RunUntil([&] { return Count("wave-done") == 2; }, 60));
  EXPECT_TRUE(service->IsStageCompleted());
  RunFrames(1);
  EXPECT_EQ(Count("stage-done:2001"), 1u);
}

TEST_F(StagePlayServiceTest, LevelTwentyMakesEveryLaterWaveEndTestTheRule) {
  Start(Stage(3));
  enemies->countSpawnsAsAlive = true;
  service->HandleLevelUp(19);
  EXPECT_FALSE(service->HasReachedLevel20());
  service->HandleLevelUp(20);  // enemies are still to come: no clear
  EXPECT_TRUE(service->HasReachedLevel20());
  EXPECT_FALSE(service->IsStageCompleted());
  ASSERT_TRUE(RunUntil([&] { return Count("wave-done") == 1; }, 300));
  EXPECT_FALSE(service->IsStageCompleted());  // wave index short and two alive

  // Nothing alive at the second wave end: the index is still short of the count.
  ASSERT_TRUE(RunUntil([&] { return Count("spawn:") == 4; }, 300));
  enemies->alive = 0;
  ASSERT_TRUE(RunUntil([&] { return Count("wave-done") == 2; }, 60));
  EXPECT_FALSE(service->IsStageCompleted());
  enemies->countSpawnsAsAlive = false;
  ASSERT_TRUE(RunUntil([&] { return service->IsStageCompleted(); }, 300));
  EXPECT_EQ(service->CurrentWaveIndex(), 3);
}

TEST_F(StagePlayServiceTest, WaitsStandStillAtTimeScaleZero) {
  Start(Stage(1));
  engine::Time::SetTimeScale(0.0f);
  RunFrames(600);
  EXPECT_EQ(Count("spawn:"), 0u);  // the wave's half-second delay has not passed
  engine::Time::SetTimeScale(1.0f);
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 300));
  EXPECT_EQ(Count("spawn:"), 2u);
}

TEST_F(StagePlayServiceTest, AMissingWaveRecordSkipsItsSpawnsButStillCountsTheWave) {
  auto stage = Stage(2);
  context.waves.erase(1);
  Start(stage);
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 600));
  journal.resize(std::min<size_t>(journal.size(), 8));  // the completed message follows
  const std::vector<std::string> expected = {"stage-start:2001", "try:2001",        "wave-done@0",
                                             "wave-start:1@300", "spawn:11001@800", "spawn:11001@1800",
                                             "wave-done@1800",   "clear-record:2001"};
  EXPECT_EQ(journal, expected);  // the last wave end found nothing alive
}

TEST_F(StagePlayServiceTest, NoWavesClearsOnlyFromALaterTrigger) {
  auto stage = std::make_shared<StageDataSO>();
  stage->stageID = 2002;
  Start(stage);
  EXPECT_TRUE(run.IsCompleted());
  EXPECT_FALSE(service->IsStageCompleted());
  EXPECT_TRUE(service->TryProcessClearCondition());
  EXPECT_TRUE(service->IsStageCompleted());
}

TEST_F(StagePlayServiceTest, CancellationEndsTheLoopQuietlyWithoutCountingTheWave) {
  Start(Stage(2));
  ASSERT_TRUE(RunUntil([&] { return Count("spawn:") == 1; }, 120));
  source.Cancel();
  enemies->StopWaveSpawn();
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 120));
  EXPECT_EQ(run.Status(), engine::TaskStatus::Succeeded);
  RunFrames(120);
  EXPECT_EQ(Count("wave-done"), 0u);
  EXPECT_EQ(Count("spawn:"), 1u);  // the stopped group spawned no more
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(StagePlayServiceTest, AFailedEliteIsLoggedAndTheNextFollowsWithoutAnEnemyManagerNothingClears) {
  auto stage = Stage(1);
  stage->eliteEnemyIDs = {305, 306};
  stage->eliteSpawnWaves = {1, 1};
  enemies->spawnFailures[305] = 1;
  Start(stage);
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 600));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "Failed to spawn elite enemy: no template for 305"));
  EXPECT_TRUE(Has("elite:306@1500"));

  locator.managers.clear();
  auto other = std::make_shared<StandardStagePlayService>();
  other->Initialize(&context);
  auto task = other->StartStageAsync(Stage(1), {});
  ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 120));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[StandardStagePlayService] EnemyManager가 null입니다!"));
  EXPECT_FALSE(other->TryProcessClearCondition());
}

// The spawner's wave: a stop ends the groups at their next step, and a group of a stopped wave
// never spawns into the next one; an empty wave is logged and leaves the spawner idle.
TEST_F(StagePlayServiceTest, AStoppedWaveSpawnsNothingMoreAndAnEmptyWaveIsRefused) {
  auto first = enemies->StartWaveSpawnAsync(testing::Wave(1, {11001, 11002}, {3, 3}, {1.0f}, 0.0f), false);
  EXPECT_TRUE(enemies->IsSpawning());
  EXPECT_EQ(enemies->LastWaveExpectedSpawnCount(), 6);
  RunFor(0.5f);
  auto second = enemies->StartWaveSpawnAsync(testing::Wave(2, {11003}, {1}, {}, 2.0f), false);  // stops the first
  RunFor(1.2f);
  EXPECT_TRUE(enemies->IsSpawning());  // the second wave's delay runs
  ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 300));
  EXPECT_FALSE(enemies->IsSpawning());
  const std::vector<std::string> expected = {"spawn:11001@0", "spawn:11002@0", "spawn:11003@2500"};
  EXPECT_EQ(journal, expected);

  auto empty = enemies->StartWaveSpawnAsync(testing::Wave(3, {}, {}, {}, 0.0f), false);
  EXPECT_TRUE(empty.IsCompleted());
  EXPECT_FALSE(enemies->IsSpawning());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyManager] 웨이브 데이터가 비어있거나 유효하지 않습니다. WaveID: 3"));
}

}  // namespace
}  // namespace game
