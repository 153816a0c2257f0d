// A hero placed in a slot by the spawner with its shipped template and data while an enemy
// already stands in its range: the heroes whose set-up takes their cooldown before the base
// stamps the last attack time (Thor, the AirMan, the Ninja) or stamps it again once the cooldown
// is known (the Carrier, DrFrost, the Dragoon) attack on their first frame; the others (the Turret
// and the Marauder here, the Marine and the Archon too) wait one full cooldown of their data.

#include <gtest/gtest.h>

#include <string>

#include "engine/time/SceneTime.h"
#include "game/battle/heroes/MarineTestSupport.h"

namespace game::enemytest {
namespace {

struct FirstAttack {
  const char* hero;
  EUnitType type;
  float after;  // seconds of game time from the end of its placing to its first attack
};

class HeroFirstAttackTest : public MarineTest, public ::testing::WithParamInterface<FirstAttack> {};

TEST_P(HeroFirstAttackTest, APlacedHeroAttacksWhenItsStartAllows) {
  const FirstAttack& c = GetParam();
  StartStageAndEnemies();
  ASSERT_NE(StartMarine(), nullptr);
  slots->RemoveUnit(UnitSpawnManager::CENTER_SLOT_INDEX);
  BaseEnemyController* foe = Enemy({0.0f, -1.0f});
  enemies->RegisterEnemy(foe);
  // Detection hands out an enemy measured from the Vordan 0.1 s after its registration.
  RunFrames(12);
  engine::Task<engine::Ref<UnitController>> spawn = slots->SpawnUnitAsync(c.type);
  ASSERT_TRUE(RunUntil([&] { return spawn.IsCompleted(); }, 600));
  UnitController* hero = spawn.GetResult().Get();
  ASSERT_NE(hero, nullptr);
  ASSERT_TRUE(hero->IsInitialized());
  const float placed = engine::SceneTime::time();
  int frames = 0;
  while (hero->CurrentState() != EUnitState::Attacking && frames < 600) {
    RunFrame();
    ++frames;
  }
  ASSERT_EQ(hero->CurrentState(), EUnitState::Attacking) << "no attack in ten seconds";
  if (c.after == 0.0f) {
    EXPECT_LE(frames, 1) << "attacks on its first frame";
  } else {
    EXPECT_NEAR(engine::SceneTime::time() - placed, c.after, 1.5f * kFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedHeroes, HeroFirstAttackTest,
                         ::testing::Values(FirstAttack{"Thor", EUnitType::Thor, 0.0f},
                                           FirstAttack{"Ninja", EUnitType::Ninja, 0.0f},
                                           FirstAttack{"AirMan", EUnitType::AirMan, 0.0f},
                                           FirstAttack{"Carrier", EUnitType::Carrier, 0.0f},
                                           FirstAttack{"DrFrost", EUnitType::DrFrost, 0.0f},
                                           FirstAttack{"Dragoon", EUnitType::Dragoon, 0.0f},
                                           FirstAttack{"Turret", EUnitType::Turret, 2.5f},
                                           FirstAttack{"Marauder", EUnitType::Marauder, 2.0f}),
                         [](const ::testing::TestParamInfo<FirstAttack>& info) { return std::string(info.param.hero); });

}  // namespace
}  // namespace game::enemytest
