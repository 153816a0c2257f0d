// The Marine in slot 2 with the shipped data against the first wave of stage 2001: its volleys of
// pooled bullets kill every enemy the wave spawns.

#include <gtest/gtest.h>

#include <cstdio>

#include "game/battle/heroes/MarineTestSupport.h"

namespace game::enemytest {
namespace {

class MarineAcceptance : public MarineTest {};

TEST_F(MarineAcceptance, TheMarineClearsTheFirstWaveOfStage2001) {
  StartStageAndEnemies();
  MarineController* marine = StartMarine();
  ASSERT_NE(marine, nullptr);
  EXPECT_EQ(marine->SlotIndex(), 2);
  EXPECT_EQ(slots->GetUnit(2), marine);

  const WaveOutcome wave = PlayFirstWave(2001);
  std::printf("marine: volleys %d bullets %d kills %d of %d\n", marine->VolleyCount(), marine->BulletCount(), wave.kills,
              wave.spawned);
  EXPECT_GT(wave.spawned, 0);
  EXPECT_EQ(wave.kills, wave.spawned);
  EXPECT_GE(marine->BulletCount(), marine->VolleyCount());
  ASSERT_NE(bases->CurrentBase(), nullptr);
}

}  // namespace
}  // namespace game::enemytest
