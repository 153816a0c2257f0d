// The battle level: the requirement from the stage's wave of the same rank (boss, elites and split
// children left out), kill credit with its excess dropped, the elite and boss card requests, the
// guild raid's steps, the race tower's cap, the fall-backs, and no level-up before the first
// requirement of a battle is known.

#include <gtest/gtest.h>

#include "game/battle/cards/CardTestSupport.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/stage/WaveDataData.h"
#include "game/modes/ark/ArkManager.h"
#include "game/scenes/SceneManager.h"

namespace game::cardtest {
namespace {

// Drives the level manager through stage starts and enemy kills, then checks its counters and the
// messages it publishes. Begin fills a stage, announces it and runs frames until a kill
// requirement exists; Kill then feeds credit straight to the manager, with no combat. The
// requirement is worked out over later frames, so tests run a few frames after a level-up before
// reading the next one. Level-ups, card requests and experience events collect in three recorded
// lists, which keep growing for the whole test.
class LevelManagerTest : public CardTest {
 protected:
  void SetUp() override {
    CardTest::SetUp();
    scenes = std::make_shared<SceneManager>();
    registry->Register(std::static_pointer_cast<IBaseManager>(scenes));
    Await(levels->InitializeAsync());
    // Record returns a reference to a list the base fixture keeps alive until it is destroyed, so
    // these pointers stay valid throughout the test.
    ups = &Record<LevelUpEventData>();
    picks = &Record<CardSelectionEventData>();
    experience = &Record<ExperienceEventData>();
  }
  // The two lists are parallel: the count at a position belongs to the enemy id at the same
  // position. The wave goes straight into the stage's cache.
  void Wave(int32_t id, std::vector<int32_t> ids, std::vector<int32_t> counts) {
    auto wave = std::make_shared<WaveDataData>();
    wave->waveID = id;
    wave->enemyIDs = std::move(ids);
    wave->enemyCounts = std::move(counts);
    stage->AddWaveDataToCache(id, wave);
  }
  // Starts the stage with the waves and waits for the first requirement.
  void Begin(std::vector<int32_t> waveIDs, std::vector<int32_t> elites = {}, int32_t boss = 0) {
    // RunStage makes a fresh stage record, so the wave, elite and boss ids must be filled in after
    // it and before the message carries that record out.
    RunStage();
    stage->CurrentStageData->waveIDs = std::move(waveIDs);
    stage->CurrentStageData->eliteEnemyIDs = std::move(elites);
    stage->CurrentStageData->bossID = boss;
    StageStartedMessage started;
    started.StageData = stage->CurrentStageData;
    Broker().PublishSafe(started);
    // Zero means no requirement is known yet. A failed assertion here leaves only this helper; the
    // calling test carries on.
    ASSERT_TRUE(RunUntil([&] { return levels->RequiredNormalEnemyKills > 0; }, 30));
  }
  BaseEnemyController* Enemy(EEnemyType type, int32_t extra = 0, int32_t id = 11001) {
    auto row = std::make_shared<EnemyDataSO>();
    row->enemyID = id;
    row->enemyType = type;
    row->maxHealth = 10.0f;
    auto* enemy = engine::GameObject::Create("Enemy")->AddComponent<BaseEnemyController>();
    Await(enemy->InitializeAsync(id, row));
    enemy->ExtraExpCount = extra;
    return enemy;
  }
  // One enemy object is passed in repeatedly: credit is counted per call, not per distinct enemy.
  void Kill(EEnemyType type, int32_t times = 1, int32_t extra = 0) {
    BaseEnemyController* enemy = Enemy(type, extra);
    for (int32_t i = 0; i < times; ++i) levels->ProcessEnemyKill(enemy);
  }

  std::shared_ptr<SceneManager> scenes;
  std::vector<LevelUpEventData>* ups = nullptr;
  std::vector<CardSelectionEventData>* picks = nullptr;
  std::vector<ExperienceEventData>* experience = nullptr;
};

TEST_F(LevelManagerTest, EightNormalEnemiesBesideTwoElitesAndTheBossMakeTheFirstLevel) {
  Wave(1, {11001, 12001, 12002, 19001}, {8, 1, 1, 1});
  Wave(2, {11001}, {5});
  Begin({1, 2}, {12001, 12002}, 19001);
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 8);
  // Experience is a separate scale from kills. The values checked in these tests, 7 at level 1, 11
  // at level 3 and 23 at level 9, all fit 2 * level + 5.
  EXPECT_EQ(levels->ExperienceToNextLevel, 7);
  Kill(EEnemyType::Normal, 7);
  EXPECT_TRUE(ups->empty());
  // Progress follows kills against the required kills, 7 of 8, not the experience figure of 7.
  EXPECT_FLOAT_EQ(levels->ExperienceProgress(), 7.0f / 8.0f);
  Kill(EEnemyType::Normal);
  ASSERT_EQ(ups->size(), 1u);
  EXPECT_EQ((*ups)[0].PreviousLevel, 1);
  EXPECT_EQ((*ups)[0].NewLevel, 2);
  EXPECT_EQ((*ups)[0].CurrentExperience, 0);
  EXPECT_EQ((*ups)[0].LevelUpSource, ELevelUpSource::WaveBasedKill);
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 0);
  RunFrames(3);
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 5);  // the second wave
  EXPECT_EQ(experience->back().ExperienceGained, 0);  // the refresh after the new requirement
}

TEST_F(LevelManagerTest, CreditWithExtraExperienceRaisesOnceAndDropsTheExcess) {
  Wave(1, {11001}, {2});
  Wave(2, {11001}, {9});
  Begin({1, 2});
  Kill(EEnemyType::Normal, 1, 2);  // credit 3 against 2
  ASSERT_EQ(ups->size(), 1u);
  EXPECT_EQ(levels->CurrentLevel, 2);
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 0);
  // The event reports the full credit of 1 + 2, although only 2 were needed. It is read before any
  // frame runs, because the later refresh event would become the last entry with a gain of 0.
  EXPECT_EQ(experience->back().ExperienceGained, 3);
}

TEST_F(LevelManagerTest, ElitesAndBossesAskForCardsAndNotInArkMode) {
  Wave(1, {11001}, {2});
  Begin({1});
  Kill(EEnemyType::Elite);  // ExtraExpCount 0: no credit
  ASSERT_EQ(picks->size(), 1u);
  EXPECT_FALSE((*picks)[0].IsBossLevelUp);
  EXPECT_EQ((*picks)[0].TriggerLevel, 1);
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 0);
  Kill(EEnemyType::Boss);
  ASSERT_EQ(picks->size(), 2u);
  EXPECT_TRUE((*picks)[1].IsBossLevelUp);
  Kill(EEnemyType::Elite, 1, 1);  // an elite with extra experience gives it as credit
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 1);
  Kill(EEnemyType::PunchingBag);
  Kill(EEnemyType::RaidBoss);
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 1);
  EXPECT_EQ(levels->CurrentLevel, 1);

  auto ark = std::make_shared<ArkManager>();
  registry->Register(std::static_pointer_cast<IBaseManager>(ark));
  ark->EnterArkMode();
  Kill(EEnemyType::Elite);
  Kill(EEnemyType::Boss);
  // The three requests all date from before Ark mode: elite, boss, and the elite with extra
  // experience. The last two kills add none.
  EXPECT_EQ(picks->size(), 3u);
}

TEST_F(LevelManagerTest, SplitChildrenCountOnlyThroughTheirGroupAndAreLeftOutOfTheRequirement) {
  // The parent's record names 11004 as its split child, so the four 11004 in the wave drop out and
  // only the two parents are required.
  assets.Write("ScriptableObjects/EnemyData/11003.json",
               R"({"enemyID":11003,"enemyType":1,"canSplit":true,"splitTargetID":11004})");
  Wave(1, {11003, 11004}, {2, 4});
  Begin({1});
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 2);
  BaseEnemyController* child = Enemy(EEnemyType::Normal, 0, 11004);
  child->IsSplitEnemy = true;
  levels->ProcessEnemyKill(child);
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 0);
  child->ShouldGiveExperience = false;
  // With these arguments the child earns one credit despite being a split enemy with
  // ShouldGiveExperience off, where the plain call above earned none.
  levels->ProcessEnemyKill(child, true, false);
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 1);
}

TEST_F(LevelManagerTest, GuildRaidStartsAtFourAndStepsByTwoUpToTwenty) {
  // The mode must be set before the stage starts, since the starting level of 4 is already in
  // place when Begin returns.
  scenes->CurrentGameMode = GameModeType::GuildRaid;
  Wave(1, {11001}, {1});
  Wave(2, {11001}, {3});
  Begin({1, 2});
  EXPECT_EQ(levels->CurrentLevel, 4);
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 1);  // level 4 reads wave index 0
  Kill(EEnemyType::Normal);
  EXPECT_EQ(levels->CurrentLevel, 6);
  RunFrames(3);
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 3);  // level 6 reads index 1
  std::vector<int32_t> seen{levels->CurrentLevel};
  while (levels->CurrentLevel < 20) {
    // The requirement is read once, before the kills, and the frames afterwards let the next
    // level's requirement arrive for the following round.
    Kill(EEnemyType::Normal, levels->RequiredNormalEnemyKills);
    RunFrames(2);
    seen.push_back(levels->CurrentLevel);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{6, 8, 10, 12, 14, 16, 18, 20}));
  // An odd level cannot be reached by steps of two from 4, so it is set by hand to make the next
  // step overshoot: 21 is held at 20.
  levels->SetLevel(19);
  levels->CurrentLevelNormalEnemyKills = 0;
  Kill(EEnemyType::Normal, 30);
  EXPECT_EQ(levels->CurrentLevel, 20);  // 19 + 2 capped
}

TEST_F(LevelManagerTest, TheRaceTowerStopsAtTenAndKillsAreStillPublished) {
  scenes->CurrentGameMode = GameModeType::RaceTower;
  Begin({});  // no waves: every requirement is level + 1
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 2);
  while (levels->CurrentLevel < 10) {
    Kill(EEnemyType::Normal, levels->RequiredNormalEnemyKills);
    RunFrames(2);
  }
  EXPECT_TRUE(levels->IsMaxLevel());
  // Taken after the loop's last frames have run, so that the difference below comes from the 20
  // kills alone, one event each.
  const size_t published = experience->size();
  Kill(EEnemyType::Normal, 20);
  EXPECT_EQ(levels->CurrentLevel, 10);
  EXPECT_EQ(experience->size(), published + 20);
  levels->GainExperience(5, nullptr);  // nothing at the cap
  EXPECT_EQ(levels->CurrentExperience, 0);
  levels->UpdateExperienceRequirement();
  EXPECT_EQ(levels->ExperienceToNextLevel, 0) << "the race tower's cap";
  levels->SetLevel(9);
  EXPECT_EQ(levels->ExperienceToNextLevel, 23);
}

TEST_F(LevelManagerTest, NoLevelIsReachedBeforeTheFirstRequirementIsKnown) {
  Wave(1, {11001}, {3});
  // Begin is not used here because it would announce the stage and wait; the requirement has to
  // stay 0 while the first kills come in.
  RunStage();
  stage->CurrentStageData->waveIDs = {1};
  ASSERT_EQ(levels->RequiredNormalEnemyKills, 0);
  Kill(EEnemyType::Normal, 2);  // the requirement is still being computed
  EXPECT_TRUE(ups->empty());
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 2);
  StageStartedMessage started;
  started.StageData = stage->CurrentStageData;
  Broker().PublishSafe(started);
  ASSERT_TRUE(RunUntil([&] { return levels->RequiredNormalEnemyKills == 3; }, 30));
  // Two earlier credits plus this one reach 3, which shows that the stage start did not clear the
  // count.
  Kill(EEnemyType::Normal);  // the credit gathered meanwhile counts
  EXPECT_EQ(ups->size(), 1u);
}

TEST_F(LevelManagerTest, FallbacksAndTheLevelSetters) {
  Begin({7});  // a wave id the table does not have
  // An unknown wave falls back to level + 1, so 2 at level 1; the inactive stage below gives the
  // same.
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 2);
  stage->IsStageActive = false;
  Await(levels->UpdateRequiredNormalEnemyKillsAsync());
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 2);

  // Levels outside 1 to 20 are ignored rather than clamped: clamping 21 would have left the level
  // at 20, not 1.
  levels->SetLevel(0);
  levels->SetLevel(21);
  EXPECT_EQ(levels->CurrentLevel, 1);
  levels->SetLevel(20);
  EXPECT_EQ(levels->ExperienceToNextLevel, 0);
  levels->SetLevel(3);
  EXPECT_EQ(levels->ExperienceToNextLevel, 11);
  const auto info = levels->GetLevelInfo();
  EXPECT_EQ(std::get<0>(info), 3);
  EXPECT_EQ(std::get<5>(info), 2);
  levels->ResetLevel();
  EXPECT_EQ(levels->CurrentLevel, 1);
  // A reset returns the requirement to 0, the unknown state in which kills gather but raise no
  // level.
  EXPECT_EQ(levels->RequiredNormalEnemyKills, 0);

  // A null enemy adds nothing, so the single credit checked at the end comes from the bare enemy
  // alone.
  levels->ProcessEnemyKill(nullptr);
  auto* bare = engine::GameObject::Create("Bare")->AddComponent<BaseEnemyController>();
  levels->ProcessEnemyKill(bare);  // no record: one credit
  EXPECT_EQ(levels->CurrentLevelNormalEnemyKills, 1);
}

}  // namespace
}  // namespace game::cardtest
