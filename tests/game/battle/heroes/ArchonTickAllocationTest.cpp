// A damage tick of the Archon in steady state (its segments, enemies and working storage already
// met once) costs no heap allocation: twelve segments over a crowd of enemies, each hit rolled
// through the damage manager (counted with this executable's counting allocator; the battle's
// hit effects, which start effect tasks, are left out by playing without an effect manager).
// The damage manager's race lookup is part of every roll and is read from its cache.

#include <gtest/gtest.h>

#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "support/CountingAllocator.h"  // this executable's one counting allocator

namespace game::enemytest {
namespace {

class ArchonTickAllocation : public ArchonTest {};

TEST_F(ArchonTickAllocation, ASteadyStateTickAllocatesNothing) {
  ASSERT_TRUE(registry.Unregister<EffectManager>());
  auto chips = AddService<ChipEffectManager>();  // as in a battle (none: every roll logs its absence)
  damage->UseChipEffectManager(chips.get());
  SwitchWalls(false);
  ArchonController* archon = MakeArchon();
  std::vector<RecordingEnemy*> crowd;
  for (int32_t i = 0; i < 60; ++i) {
    crowd.push_back(Target({-2.0f + 0.4f * static_cast<float>(i % 10), 0.5f * static_cast<float>(i / 10)}));
  }
  for (RecordingEnemy* enemy : crowd) enemy->hits.reserve(1000);
  FireAndWindUp(archon, {-1.0f, 0.0f});
  archon->ClearAllActiveLasers();
  for (int32_t s = 0; s < 12; ++s) {
    const float y = 0.25f * static_cast<float>(s);
    archon->CreateLaserSegmentAsync({-2.5f, y}, {2.0f, y}, ArchonController::LaserType::Main).Forget();
  }
  RunFor(0.5f);  // the segments have grown; the loop's ticks have met every enemy
  ASSERT_EQ(archon->ActiveLasers().size(), 12u);
  // Every segment due again (as in the loop's next tick).
  for (auto* laser : archon->ActiveLasers()) laser->lastDamageTime -= archon->DamageInterval();

  const int32_t before = crowd.front()->HitsBy(EUnitType::Archon);
  support::AllocationCount count;
  archon->CheckAndDamageEnemiesInLaser();
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_GT(crowd.front()->HitsBy(EUnitType::Archon), before);
}

}  // namespace
}  // namespace game::enemytest
