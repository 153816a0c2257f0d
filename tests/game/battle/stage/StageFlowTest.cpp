// The stage manager's control side: the service of each mode, the guarded start and its
// 180-frame wait, game over by mode, the "GameScene" unload, the cleanup's one stopped message,
// and the stage run without a play service (same steps, the completed message in the clear's
// frame, the timed Ark elites).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "game/battle/stage/StageManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/scenes/SceneManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"
#include "game/battle/stage/StageFlowDoubles.h"

namespace game {
namespace {

using testing::ScriptedEnemyManager;

// Drives a real stage manager through messages sent over a real broker, with a scripted enemy
// manager placing the enemies, and checks what it does from a journal and its public state. The
// fixture binds the broker and the locator first, then creates the manager, loads its tables from
// JSON in a temporary directory and subscribes to the stage messages. The enemy double and those
// subscriptions append to the same journal: spawn lines carry game milliseconds, while message
// lines carry the frame number. Tests therefore start a stage, advance frames or game time,
// publish kills or a level, and then read journal and flags.
class EmptyStore : public BalanceDataManager {
 public:
  // Returning nothing here leaves the JSON rows written by the fixture as the source of the stage
  // and wave records.
  std::optional<std::string> LoadBalanceData(std::string_view) override { return std::nullopt; }
};

// A stage manager whose dead enemies' records come from a table by enemy id.
class FlowTestStageManager : public StageManager {
 public:
  std::map<int32_t, std::shared_ptr<EnemyDataSO>> enemyRecords;
  // Files the record under its id, so a second call with the same id replaces the first. A
  // non-zero splitParentID makes the enemy a split child: Record(30501, Elite, 305) lets the death
  // of 30501 count as the kill of elite 305.
  std::shared_ptr<EnemyDataSO> Record(int32_t id, EEnemyType type, int32_t splitParentID = 0) {
    auto record = std::make_shared<EnemyDataSO>();
    record->enemyID = id;
    record->enemyType = type;
    record->splitParentID = splitParentID;
    enemyRecords[id] = record;
    return record;
  }
  using StageManager::CurrentToken;

 protected:
  // The returned pointer is borrowed from the table and stays valid while that record is in it. An
  // id that was not recorded gives null, so a test must call Record before it publishes a death
  // whose type matters.
  const EnemyDataSO* EnemyDataOf(const EnemyDiedMessage& message) override {
    auto found = enemyRecords.find(message.EnemyID);
    return found == enemyRecords.end() ? nullptr : found->second.get();
  }
  std::optional<int32_t> FindHighestUnlockedNormalStageID() override { return std::nullopt; }
};

class StageFlowTest : public support::EngineTest {
 protected:
  // The order matters: broker and locator are bound before the manager initializes, and the table
  // sources are set before InitializeAsync. A test body begins with an initialized manager and no
  // stage running.
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<IServiceLocator>(&locator);
    // Stage 2001: three waves of two enemies a second apart after half a second, elite 305 in the
    // second, boss 900 in the third. Stage 2002: one such wave. Stage 6001: one wave.
    dir.Write("JsonFiles/StageData.json",
              R"({"datas":[{"stageID":2001,"waveIDs":[1,2,3],"eliteEnemyIDs":[305],"eliteSpawnWaves":[2],)"
              R"("bossID":900,"bossSpawnWave":3},{"stageID":2002,"waveIDs":[1]},{"stageID":6001,"waveIDs":[1]}]})");
    dir.Write("JsonFiles/WaveData.json",
              R"({"datas":[{"waveID":1,"enemyIDs":[11001],"enemyCounts":[2],"spawnIntervals":[1.0],"spawnDelays":0.5},)"
              R"({"waveID":2,"enemyIDs":[11001],"enemyCounts":[2],"spawnIntervals":[1.0],"spawnDelays":0.5},)"
              R"({"waveID":3,"enemyIDs":[11001],"enemyCounts":[2],"spawnIntervals":[1.0],"spawnDelays":0.5}]})");
    database = std::make_unique<engine::AssetDatabase>(dir.Path());
    enemies = engine::GameObject::Create("EnemyManager")->AddComponent<ScriptedEnemyManager>();
    enemies->journal = &journal;
    scenes = std::make_shared<SceneManager>();
    // The key is the base class, because the locator compares exact type indexes; an entry under
    // the double's own type would not be found by a lookup for EnemyManager.
    locator.managers[typeid(EnemyManager)] = enemies;
    locator.managers[typeid(SceneManager)] = scenes.get();
    stage = engine::GameObject::Create("StageManager")->AddComponent<FlowTestStageManager>();
    stage->SetTableSources(&store, database.get());
    auto init = stage->InitializeAsync();
    EXPECT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 10));
    Follow<StageStartedMessage>("stage-start");
    Follow<StageCompletedMessage>("stage-done");
    Follow<StageStoppedMessage>("stage-stop");
    Follow<WaveCompletedMessage>("wave-done");
  }
  // Cleanup runs while the locator and the broker are still bound, as it publishes the stopped
  // message when a stage is active. Only then are the bindings removed and the engine torn down.
  void TearDown() override {
    if (engine::IsAlive(stage)) stage->Cleanup();
    pellum::MainInstaller::Clean<IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    EngineTest::TearDown();
  }
  template <class M>
  void Follow(std::string name) {
    // The tag is a frame number and not milliseconds, which lets a test tell a message sent within
    // a kill's handling from one sent a frame later.
    broker.Subscribe<M>(this, [this, name](const M&) {
      journal.push_back(name + "@" + std::to_string(engine::Time::frameCount()));
    });
  }
  // Id 0 publishes the request with null stage data. The handler runs within the publish, so the
  // callers can test the manager's flags right after this returns.
  void RequestStart(int32_t stageID) {
    InGameStartRequestedMessage message;
    message.StageData = stageID ? stage->LoadStageData(stageID) : nullptr;
    broker.PublishSafe(message);
  }
  // Only publishes the death; it does not lower the double's alive count. A test that counts
  // spawns as alive has to set that number itself.
  void Die(int32_t enemyID) {
    EnemyDiedMessage died;
    died.EnemyID = enemyID;
    broker.PublishSafe(died);
  }
  void LevelUp(int32_t level) {
    LevelUpEventData up;
    up.NewLevel = level;
    broker.PublishSafe(up);
  }
  // Matches by prefix, so "wave-done" counts the lines whatever frame tag follows.
  size_t Count(const std::string& prefix) const {
    return std::count_if(journal.begin(), journal.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }

  pellum::MessageBrokerService broker;
  testing::MapLocator locator;
  support::TempDir dir;
  EmptyStore store;
  std::unique_ptr<engine::AssetDatabase> database;
  std::vector<std::string> journal;
  ScriptedEnemyManager* enemies = nullptr;
  std::shared_ptr<SceneManager> scenes;
  FlowTestStageManager* stage = nullptr;
};

TEST_F(StageFlowTest, EachModeHasItsServiceAndAStartWithoutStageDataStartsOnlyTheOpeningFlows) {
  EXPECT_EQ(stage->CurrentService(), nullptr);
  const auto standard = stage->GetServiceForStage(2001);
  const auto ark = stage->GetServiceForStage(6001);
  ASSERT_NE(standard, nullptr);
  ASSERT_NE(ark, nullptr);
  EXPECT_NE(standard, ark);
  EXPECT_NE(std::dynamic_pointer_cast<ArkStagePlayService>(ark), nullptr);
  // The mode wins over the id: 6001 gave the Ark service a moment ago and gives the guild raid's
  // now.
  scenes->CurrentGameMode = GameModeType::GuildRaid;
  EXPECT_NE(std::dynamic_pointer_cast<GuildRaidStagePlayService>(stage->GetServiceForStage(6001)), nullptr);
  scenes->CurrentGameMode = GameModeType::PunchKing;
  EXPECT_NE(std::dynamic_pointer_cast<PunchKingStagePlayService>(stage->GetServiceForStage(2001)), nullptr);
  scenes->CurrentGameMode = GameModeType::Horde;
  // Same pointer as for 2001, so the service object is shared between stages and modes and not
  // made anew per request. Stage 4001 has no row in the table, so the choice does not depend on a
  // loaded record.
  EXPECT_EQ(stage->GetServiceForStage(4001), standard);

  scenes->CurrentGameMode = GameModeType::Standard;
  RequestStart(0);
  EXPECT_EQ(stage->CurrentService(), nullptr);  // nothing happens
  scenes->CurrentGameMode = GameModeType::RaceTower;
  RequestStart(0);
  // The request alone picks the service; the stage becomes active only with the mode's own start
  // message below.
  EXPECT_NE(std::dynamic_pointer_cast<RaceTowerStagePlayService>(stage->CurrentService()), nullptr);
  EXPECT_FALSE(stage->IsStageActive);
  // The opening flows' start messages count only in their own mode.
  scenes->CurrentGameMode = GameModeType::Standard;
  broker.PublishSafe(RaceTowerGameStartMessage::Instance());
  EXPECT_FALSE(stage->IsStageActive);
  scenes->CurrentGameMode = GameModeType::RaceTower;
  broker.PublishSafe(RaceTowerGameStartMessage::Instance());
  EXPECT_TRUE(stage->IsStageActive);
}

TEST_F(StageFlowTest, AStageRunsThroughItsServiceAndItsStateIsMirrored) {
  stage->Record(11001, EEnemyType::Normal);
  stage->Record(30501, EEnemyType::Elite, 305);
  stage->Record(900, EEnemyType::Boss);
  RequestStart(2001);
  EXPECT_TRUE(stage->IsStageActive);
  EXPECT_TRUE(stage->IsStartingStage());
  EXPECT_EQ(stage->CurrentStageData->stageID, 2001);
  ASSERT_TRUE(RunUntil([&] { return !stage->IsStartingStage(); }, 600));
  EXPECT_EQ(Count("wave-done"), 3u);
  EXPECT_EQ(stage->CurrentWaveIndex, 3);
  EXPECT_TRUE(stage->IsStageActive);  // boss and elite alive
  // The double's alive count stays 0 in this test, so only the two outstanding kills hold the
  // clear back. The boss alone is not enough; the elite's child completes the set.
  Die(900);
  Die(30501);  // a split child of elite 305
  EXPECT_FALSE(stage->IsStageActive);
  EXPECT_TRUE(stage->IsStageCompleted());
  // Through a service the stage is complete at once, but its message comes on the following frame.
  EXPECT_EQ(Count("stage-done"), 0u);
  RunFrames(1);
  EXPECT_EQ(Count("stage-done"), 1u);
  EXPECT_TRUE(stage->TryProcessClearCondition());  // complete already: true, still inactive
  EXPECT_FALSE(stage->IsStageActive);
}

TEST_F(StageFlowTest, ASecondStartCancelsTheFirstWaitsForItAndRunsWithANewSource) {
  RequestStart(2001);
  // The first enemy comes at 0.5 s and the second at 1.5 s, so 0.7 s lies inside the pause between
  // them.
  RunFor(0.7f);  // the first wave's spawns are under way
  // Taken before the second request, because CurrentToken answers with the new start's token
  // afterwards.
  const engine::CancellationToken first = stage->CurrentToken();
  RequestStart(2002);
  EXPECT_TRUE(first.IsCancellationRequested());
  // The cancel stops the first wave's spawning at once, mid-pause, so the new start hardly waits.
  ASSERT_TRUE(RunUntil([&] { return stage->CurrentStageData && stage->CurrentStageData->stageID == 2002; }, 2));
  EXPECT_FALSE(stage->CurrentToken().IsCancellationRequested());
  ASSERT_TRUE(RunUntil([&] { return !stage->IsStartingStage(); }, 600));
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "프레임 안에 종료되지 않음"));
  EXPECT_TRUE(stage->IsStageCompleted());  // stage 2002: one wave, nothing alive

  // After a loop has ended a start cancels nothing.
  const engine::CancellationToken ended = stage->CurrentToken();
  RequestStart(2002);
  EXPECT_FALSE(ended.IsCancellationRequested());
}

TEST_F(StageFlowTest, AStartThatDoesNotUnwindIsPassedAfter180Frames) {
  enemies->spawnHangs = true;
  RequestStart(2001);
  // Past the 0.5 s delay, so the first start is stuck in a spawn that never completes and does not
  // react to cancellation.
  RunFor(0.6f);
  RequestStart(2002);
  const int32_t frame = engine::Time::frameCount();
  // The old stage's data stays current during the wait, so the change to 2002 marks the frame in
  // which the new start goes ahead.
  ASSERT_TRUE(RunUntil([&] { return stage->CurrentStageData->stageID == 2002; }, 300));
  EXPECT_EQ(engine::Time::frameCount() - frame, 180);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                     "[StageManager] 이전 시작 작업이 180프레임 안에 종료되지 않음 - 강제 진행 (stageID: 2002)"));
  // The forced start now hangs in its own first spawn, since spawnHangs is still set.
  EXPECT_TRUE(stage->IsStartingStage());
}

TEST_F(StageFlowTest, GameOverByMode) {
  struct Case {
    GameModeType mode;
    bool cancels;
  };
  for (const Case& c : {Case{GameModeType::Standard, true}, Case{GameModeType::Elite, true},
                        Case{GameModeType::GuildRaid, true}, Case{GameModeType::PunchKing, false}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.mode));
    // Each case starts its stage in Standard mode and switches only before the game over, so the
    // mode at the time of the message is what decides.
    scenes->CurrentGameMode = GameModeType::Standard;
    RequestStart(2001);
    RunFor(0.7f);
    scenes->CurrentGameMode = c.mode;
    const engine::CancellationToken token = stage->CurrentToken();
    broker.PublishSafe(GameOverEventData{});
    EXPECT_EQ(token.IsCancellationRequested(), c.cancels);
    if (c.cancels) {
      EXPECT_FALSE(stage->IsStageActive);
      EXPECT_FALSE(enemies->IsSpawning());
      // The loop unwinds once the stopped spawn ends; the stage stays ended.
      ASSERT_TRUE(RunUntil([&] { return !stage->IsStartingStage(); }, 300));
      EXPECT_FALSE(stage->IsStageActive);
    } else {
      EXPECT_TRUE(enemies->IsSpawning());  // the punch-king service decides
      // Nothing was cancelled in this case, so the test stops both the loop and the spawner itself
      // and lets the start unwind.
      stage->CancelAllAsyncOperations();
      enemies->StopWaveSpawn();
      ASSERT_TRUE(RunUntil([&] { return !stage->IsStartingStage(); }, 300));
    }
  }
}

TEST_F(StageFlowTest, OnlyTheGameSceneUnloadEndsTheStageAndCleanupStopsItOnce) {
  RequestStart(2001);
  RunFor(0.7f);
  SceneUnloadMessage other;
  other.SceneName = "LobbyScene";
  broker.PublishSafe(other);
  EXPECT_TRUE(stage->IsStageActive);
  EXPECT_FALSE(stage->CurrentToken().IsCancellationRequested());

  stage->Cleanup();
  EXPECT_EQ(Count("stage-stop"), 1u);
  EXPECT_FALSE(stage->IsStageActive);
  EXPECT_EQ(stage->CurrentService(), nullptr);
  // Long enough for the cancelled loop to show itself: had it gone on, the first wave would have
  // ended and left a "wave-done" line.
  RunFrames(300);
  stage->Cleanup();  // a second cleanup is harmless
  EXPECT_EQ(Count("stage-stop"), 1u);
  EXPECT_EQ(Count("wave-done"), 0u);
  EXPECT_FALSE(stage->IsStageDataLoaded());

  // Cleanup dropped the loaded tables, so the manager must be initialized again before it can
  // start another stage.
  auto again = stage->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }, 10));
  RequestStart(2001);
  RunFor(0.7f);
  SceneUnloadMessage game;
  game.SceneName = "GameScene";
  broker.PublishSafe(game);
  EXPECT_FALSE(stage->IsStageActive);
  EXPECT_FALSE(enemies->IsSpawning());
}

// The run without a play service: the same steps, the completed message in the clear's frame.
TEST_F(StageFlowTest, TheManagerRunsAStageItselfWithTheSameSteps) {
  stage->Record(11001, EEnemyType::Normal);
  stage->Record(30501, EEnemyType::Elite, 305);
  stage->Record(900, EEnemyType::Boss);
  stage->Record(4, EEnemyType::PunchingBag);
  // Six normal enemies, one elite and one boss make eight alive at the end of the run, so the last
  // wave's end cannot clear the stage.
  enemies->countSpawnsAsAlive = true;
  auto run = stage->StartStageWithStageDataAsync(stage->LoadStageData(2001));
  EXPECT_EQ(Count("stage-start"), 1u);
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 600));
  const std::vector<std::string> spawns(journal.begin(), journal.end());
  // Wave 1 ends at 1500 ms and the next starts 300 ms later, at 1800. Its enemies come at 2300 and
  // 3300, and the elite follows the last one. Wave 3 starts at 3600, which puts the boss at 5100.
  EXPECT_NE(std::find(spawns.begin(), spawns.end(), "elite:305@3300"), spawns.end());
  EXPECT_NE(std::find(spawns.begin(), spawns.end(), "boss:900@5100"), spawns.end());
  EXPECT_EQ(Count("wave-done"), 3u);
  LevelUp(20);  // enemies alive: no clear
  EXPECT_TRUE(stage->HasReachedLevel20());
  EXPECT_TRUE(stage->IsStageActive);
  Die(900);
  Die(30501);
  EXPECT_TRUE(stage->IsBossKilled());
  EXPECT_EQ(stage->KilledEliteIDs(), std::set<int32_t>{305});
  // The boss and elite conditions are met by now, so the field's count was the last obstacle.
  // Emptying it clears nothing by itself; a kill or another trigger has to test the rule.
  enemies->alive = 0;
  Die(4);  // a punching bag tests nothing
  EXPECT_TRUE(stage->IsStageActive);
  const int32_t frame = engine::Time::frameCount();
  Die(11001);
  EXPECT_FALSE(stage->IsStageActive);
  EXPECT_EQ(Count("stage-done@" + std::to_string(frame)), 1u);
  EXPECT_TRUE(stage->TryProcessClearCondition());

  // By id: no resets, and its start message carries no stage.
  journal.clear();
  StageStartedMessage seen;
  broker.Subscribe<StageStartedMessage>(this, [&](const StageStartedMessage& m) { seen = m; });
  auto byID = stage->StartStageAsync(2002);
  EXPECT_EQ(seen.StageData, nullptr);
  EXPECT_TRUE(stage->IsStageCompleted());  // kept from the run before
  ASSERT_TRUE(RunUntil([&] { return byID.IsCompleted(); }, 300));
  EXPECT_EQ(Count("wave-done"), 1u);
}

TEST_F(StageFlowTest, TimedArkElitesWaitForTheirOffsetFromTheStart) {
  auto arkManager = std::make_shared<ArkManager>();
  locator.managers[typeid(ArkManager)] = arkManager.get();
  arkManager->EnterArkMode();
  auto ark = std::make_shared<ArkStageDataSO>();
  ark->eliteEnemyIDs = {71, 72};
  ark->eliteEnemyCounts = {2};  // the second group: one
  ark->eliteSpawnIntervals = {10.0f, 5.0f};
  stage->SetCurrentArkStageData(ark);
  // The wave's two enemies are placed by 1.5 s and stay alive, so its end cannot clear the stage
  // before the elites are due at 10 s.
  enemies->countSpawnsAsAlive = true;  // the stage stays active
  auto run = stage->StartStageWithStageDataAsync(stage->LoadStageData(6001));
  ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 900));
  // Offsets count from the stage start and groups go in list order. Group 71 waits until 10 s and
  // places two; by then the 5 s offset of 72 has passed, so it follows at once. Adding the
  // intervals up would give 15000 for it.
  const std::vector<std::string> expected = {"elite:71@10000", "elite:71@10000", "elite:72@10000"};
  std::vector<std::string> elites;
  std::copy_if(journal.begin(), journal.end(), std::back_inserter(elites),
               [](const std::string& l) { return l.rfind("elite:", 0) == 0; });
  EXPECT_EQ(elites, expected);
}

}  // namespace
}  // namespace game
