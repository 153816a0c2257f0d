// Two shipped minions equipped beside the Marine in slot 2 against the first wave of stage 2001:
// they follow it, shoot on their cooldowns and their hits are recorded under their ids, while
// the wave is cleared.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/battle/minions/MinionBattleFixture.h"
#include "game/battle/stage/GameStatisticsManager.h"

namespace game::enemytest {
namespace {

class MinionBattleAcceptance : public MinionBattleTest {};

TEST_F(MinionBattleAcceptance, TwoEquippedMinionsFightTheFirstWaveOfStage2001) {
  auto statistics = AddService<GameStatisticsManager>();
  Await(statistics->InitializeAsync());
  for (int32_t id : {2501, 2201}) {
    wallet->SetCurrency(minions->GetFragmentCurrencyType(id), 10);
    ASSERT_TRUE(minions->CanUnlockMinion(id, false)) << id;
    minions->UnlockMinion(id);
    ASSERT_TRUE(minions->EquipMinion(id, -1)) << id;
  }
  StartStageAndEnemies();
  MarineController* marine = StartMarine();
  ASSERT_NE(marine, nullptr);
  EXPECT_EQ(marine->SlotIndex(), 2);
  std::vector<BaseMinionController*> placed = engine::Object::FindObjectsOfType<BaseMinionController>();
  ASSERT_EQ(placed.size(), 2u);

  StageStartedMessage started;
  started.StageData = Await(stage->LoadStageDataAsync(2001));
  broker.PublishSafe(started);  // the statistics start counting
  const WaveOutcome wave = PlayFirstWave(2001);
  int32_t attacks = 0;
  for (BaseMinionController* minion : placed) attacks += minion->AttackCount();
  float damage = 0.0f;
  for (const auto& [key, stats] : statistics->MinionDamageStatsMap()) damage += stats->TotalDamage;
  std::printf("minions: equipped %d attacks %d damage %.0f kills %d of %d\n", static_cast<int32_t>(placed.size()),
              attacks, damage, wave.kills, wave.spawned);
  std::fflush(stdout);
  EXPECT_GT(attacks, 0);
  EXPECT_GT(damage, 0.0f);
  EXPECT_GT(wave.spawned, 0);
  EXPECT_EQ(wave.kills, wave.spawned);
  statistics->Cleanup();
}

}  // namespace
}  // namespace game::enemytest
