// The Marine in slot 2 with the shipped data against the first wave of stage 2001: its volleys of
// pooled bullets kill every enemy the wave spawns.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/battle/StageManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/battle/MarineTestSupport.h"

namespace game::enemytest {
namespace {

// Measures the Marine alone against a full wave, with the fixture's StartMarine supplying the hero
// once the stage and enemy managers are initialised. Deaths are counted through the broker while
// the wave spawns and is fought, then compared with the number the enemy manager says it really
// spawned.
class MarineAcceptance : public MarineTest {};

TEST_F(MarineAcceptance, TheMarineClearsTheFirstWaveOfStage2001) {
  FakeStore store;  // no synced tables: the shipped ones
  auto* stage = AddManager<StageManager>("StageManager");
  stage->SetTableSources(&store, &engine::AssetDatabase::Default());
  Await(stage->InitializeAsync());
  auto* enemies = AddManager<EnemyManager>("EnemyManager");
  enemies->SetBalanceDataManager(&store);
  Await(enemies->InitializeAsync());
  MarineController* marine = StartMarine();
  ASSERT_NE(marine, nullptr);
  EXPECT_EQ(marine->SlotIndex(), 2);
  EXPECT_EQ(slots->GetUnit(2), marine);

  int32_t kills = 0;
  broker.Subscribe<EnemyDiedMessage>(&kills, [&kills](const EnemyDiedMessage&) { ++kills; });
  std::shared_ptr<StageDataSO> stageData = Await(stage->LoadStageDataAsync(2001));
  ASSERT_NE(stageData, nullptr);
  ASSERT_FALSE(stageData->waveIDs.empty());
  std::shared_ptr<WaveDataData> wave = Await(stage->LoadWaveDataAsync(stageData->waveIDs.front()));
  ASSERT_NE(wave, nullptr);
  stage->CurrentStageData = stageData;
  stage->CurrentWaveIndex = 0;
  stage->CurrentWaveData = wave;
  auto spawn = enemies->StartWaveSpawnAsync(wave, false);
  // The spawn gets at most 3000 frames of 1/30 s, which is 100 s. Kills made during this time
  // already count, because the subscription came first.
  ASSERT_TRUE(RunUntil([&] { return spawn.IsCompleted(); }, 3000, 1.0f / 30.0f));
  const int32_t expected = enemies->LastWaveActualSpawnCount();
  // The result is not checked here: on a timeout the run goes on, so the summary line is still
  // printed and the comparison of kills below reports the shortfall.
  RunUntil([&] { return kills >= expected; }, 3600, 1.0f / 30.0f);  // up to two minutes
  broker.Unsubscribe<EnemyDiedMessage>(&kills);
  std::printf("marine: volleys %d bullets %d kills %d of %d\n", marine->VolleyCount(), marine->BulletCount(), kills,
              expected);
  EXPECT_GT(expected, 0);
  EXPECT_EQ(kills, expected);
  EXPECT_GE(marine->BulletCount(), marine->VolleyCount());
  ASSERT_NE(bases->CurrentBase(), nullptr);
}

}  // namespace
}  // namespace game::enemytest
