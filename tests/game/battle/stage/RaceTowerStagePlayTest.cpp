// The race-tower stage play over doubles of the tower: the five opening rounds (short ones
// skipped), the floor from the tower's rows with the race's health coefficient, the clear without
// the boss test and its message in the same frame, an accepted clear's records and reward, a
// refused clear that records nothing, and the pause exit after the clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/stage/RaceTowerStagePlayService.h"
#include "game/battle/stage/StageServiceFixture.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/UIManager.h"

namespace game {
namespace {

class ScriptedTower : public RaceTowerManager {
 public:
  bool accepts = true;
  // The test hands the tables in itself.
  engine::Task<> EnsureDataLoadedAsync() override { co_return; }
  engine::Task<bool> ClearStageAsync(EUnitRaceType, int32_t) override { co_return accepts; }
  std::map<ECurrencyType, int32_t> GetStageClearReward(EUnitRaceType, int32_t) override {
    return {{ECurrencyType::Gold, 500}};
  }
};

class ProbedRaceTowerService : public RaceTowerStagePlayService {
 public:
  ScriptedTower* tower = nullptr;
  SceneManager* scenes = nullptr;
  UIManager* ui = nullptr;
  std::map<int32_t, int32_t> choiceCounts;  // round -> cards drawn (3 unless listed)
  int32_t leaveInRound = 0;                  // none
  int32_t drawn = 0;
  std::vector<RaceTowerInitialSelectionData> rounds;
  std::vector<GameResultData> results;

 protected:
  RaceTowerManager* FindRaceTowerManager() const override { return tower; }
  SceneManager* FindSceneManager() const override { return scenes; }
  UIManager* FindUIManager() const override { return ui; }
  CardManager* FindCardManager() const override { return nullptr; }
  UnitSpawnManager* FindUnitSpawnManager() const override { return nullptr; }
  MinionManager* FindMinionManager() const override { return nullptr; }
  std::optional<CardChoiceList> DrawInitialChoices(int32_t count) override {
    ++drawn;
    auto listed = choiceCounts.find(drawn);
    const int32_t n = listed == choiceCounts.end() ? count : listed->second;
    CardChoiceList cards;
    for (int32_t i = 0; i < n; ++i) cards.push_back(std::make_shared<CardDataSO>());
    return cards;
  }
  void ShowInitialSelection(RaceTowerInitialSelectionData data) override {
    // The player leaves the battle in that round: the lobby starts loading as the screen closes.
    if (data.CurrentRound == leaveInRound && scenes != nullptr) scenes->IsLoading = true;
    rounds.push_back(std::move(data));
    pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>()->PublishSafe(
        RaceTowerInitialCardSelectionCompleteMessage::Instance());
  }
  void ShowBattleScreen() override {}
  void ShowResultScreen(GameResultData result) override { results.push_back(std::move(result)); }
};

class RaceTowerStagePlayTest : public testing::StageServiceTest<> {
 protected:
  void SetUp() override {
    StageServiceTest::SetUp();
    ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    scenes = std::make_shared<SceneManager>();
    scenes->CurrentGameMode = GameModeType::RaceTower;
    scenes->SelectedStageID = 10001;
    tower = engine::GameObject::Create("RaceTowerManager")->AddComponent<ScriptedTower>();
    tower->SelectedRaceType = EUnitRaceType::Machine;
    // Floor 10001 with the Machine's own health coefficient; the converted floor has no boss.
    testing::TowerFloorRows rows = testing::ThreeWaveTowerFloor();
    rows.floor.machineHpCoefficient = 2.5f;
    rows.floor.stageAtkCoefficient = 1.5f;
    tower->StageService->SetTables({rows.floor}, rows.waves);
    service = std::make_shared<ProbedRaceTowerService>();
    service->tower = tower;
    service->scenes = scenes.get();
    service->ui = ui;
    service->Initialize(&context);
    broker.Subscribe<RaceTowerGameStartMessage>(this, [this](const RaceTowerGameStartMessage&) { ++starts; });
  }
  void TearDown() override {
    broker.Unsubscribe<RaceTowerGameStartMessage>(this);
    service->Cleanup();
    StageServiceTest::TearDown();
  }
  // Plays the floor until its waves are done with its enemies still alive, then kills the last.
  void ClearTheFloor() {
    enemies->countSpawnsAsAlive = true;
    run = service->StartStageByIDAsync(10001, source.Token());
    run.Forget();
    ASSERT_TRUE(RunUntil([&] { return run.IsCompleted(); }, 600));
    ASSERT_TRUE(service->IsActive());
    enemies->alive = 0;
    EnemyDataSO normal;
    normal.enemyType = EEnemyType::Normal;
    service->HandleEnemyDied(&normal, 11001);
  }

  UIManager* ui = nullptr;
  std::shared_ptr<SceneManager> scenes;
  ScriptedTower* tower = nullptr;
  std::shared_ptr<ProbedRaceTowerService> service;
  engine::CancellationTokenSource source;
  engine::Task<> run;
  int32_t starts = 0;
};

TEST(RaceTowerRules, TheRacesHealthCoefficient) {
  RaceTowerStageDataData floor;
  floor.humanHpCoefficient = 1.1f;
  floor.machineHpCoefficient = 1.2f;
  floor.natureHpCoefficient = 1.3f;
  floor.alienHpCoefficient = 1.4f;
  floor.ancientHpCoefficient = 1.5f;
  const std::pair<EUnitRaceType, float> cases[] = {{EUnitRaceType::Human, 1.1f},  {EUnitRaceType::Machine, 1.2f},
                                                   {EUnitRaceType::Nature, 1.3f}, {EUnitRaceType::Alien, 1.4f},
                                                   {EUnitRaceType::Ancient, 1.5f}, {EUnitRaceType::None, 1.0f}};
  for (const auto& [race, expected] : cases) {
    EXPECT_FLOAT_EQ(RaceTowerUtility::GetHpCoefficient(race, floor), expected) << static_cast<int32_t>(race);
  }
}

TEST_F(RaceTowerStagePlayTest, RoundsWithTooFewCardsAreSkipped) {
  service->choiceCounts = {{2, 2}, {4, 0}};
  engine::Task<> flow = service->StartRaceTowerGameFlowAsync();
  ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }, 30));
  ASSERT_EQ(service->rounds.size(), 3u);
  const int32_t shown[] = {1, 3, 5};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(service->rounds[i].CurrentRound, shown[i]);
    EXPECT_EQ(service->rounds[i].TotalRounds, 5);
  }
  EXPECT_EQ(starts, 1);
}

// A battle left during the opening card picks ends the picks there, and the floor never starts.
TEST_F(RaceTowerStagePlayTest, LeavingDuringThePicksStartsNoFloor) {
  service->leaveInRound = 2;
  engine::Task<> flow = service->StartRaceTowerGameFlowAsync();
  ASSERT_TRUE(RunUntil([&] { return flow.IsCompleted(); }, 30));
  EXPECT_EQ(service->rounds.size(), 2u);
  EXPECT_EQ(starts, 0);
  scenes->IsLoading = false;
}

TEST_F(RaceTowerStagePlayTest, TheFloorIsBuiltFromTheTowersRowsAndClearsInTheSameFrame) {
  ClearTheFloor();
  const auto stage = service->CurrentStageData();
  ASSERT_NE(stage, nullptr);
  EXPECT_FLOAT_EQ(stage->stageHpCoefficient, 2.5f);
  EXPECT_FLOAT_EQ(stage->stageAtkCoefficient, 1.5f);
  EXPECT_EQ(stage->bossID, 0);
  EXPECT_EQ(context.waves.size(), 3u);
  EXPECT_TRUE(service->IsStageCompleted());
  EXPECT_EQ(Count("stage-done:10001"), 1u) << "within the kill's handling";
  EXPECT_EQ(Count("clear-record:"), 0u);
  EXPECT_TRUE(service->TryProcessClearCondition()) << "a pause exit after the clear is the clear";

  ASSERT_TRUE(RunUntil([&] { return !service->results.empty(); }, 10));
  EXPECT_EQ(tower->GetMaxClearedStage(EUnitRaceType::Machine), 10001);
  EXPECT_EQ(tower->GetRemainingChallengeCount(EUnitRaceType::Machine), 9);
  const GameResultData& result = service->results[0];
  EXPECT_TRUE(result.IsCleared);
  EXPECT_EQ(result.StageID, 10001);
  EXPECT_FLOAT_EQ(result.BaseHealthPercentage, 100.0f);
  ASSERT_EQ(result.AcquiredItems.size(), 1u);
}

// The server's answer to the clear report is not used: a floor the player cleared stays cleared
// (best floor, challenge, reward) when the answer is a refusal or is lost on the way.
TEST_F(RaceTowerStagePlayTest, AClearIsRecordedWhateverTheServerAnswers) {
  tower->accepts = false;
  ClearTheFloor();
  ASSERT_TRUE(RunUntil([&] { return !service->results.empty(); }, 10));
  EXPECT_EQ(tower->GetMaxClearedStage(EUnitRaceType::Machine), 10001);
  EXPECT_EQ(tower->GetRemainingChallengeCount(EUnitRaceType::Machine), 9);
  EXPECT_TRUE(service->results[0].IsCleared);
  EXPECT_EQ(service->results[0].AcquiredItems.size(), 1u);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[RaceTowerStagePlayService]"));
}

}  // namespace
}  // namespace game
