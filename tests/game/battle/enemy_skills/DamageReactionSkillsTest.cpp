// The damage-reaction and ambush skills on the manual clock with the seeded enemy source: the rush
// enemy's slow (a slow of 0 s never runs out) and its one strike, the ambush that hides from
// targeting and hits and ends for good in attack range, the rewind after each share of the health
// (flight damage not counted), the teleport shield's charges, and both flights going on while the
// enemy is confused.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsTypes.h"
#include "game/battle/enemy_skills/movement/AmbushSkill.h"
#include "game/battle/enemy_skills/defense/RewindSkill.h"
#include "game/battle/enemy_skills/movement/RushAttackSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"
#include "game/battle/enemy_skills/movement/TeleportShieldSkill.h"

namespace game::enemytest {
namespace {

using DamageReactionSkillsTest = SkillFieldTest;

TEST_F(DamageReactionSkillsTest, ARushEnemyIsSlowedForItsDurationAfterEachHit) {
  // A duration of 0 has no timer to run down: once hit, the enemy stays slowed and never strikes.
  for (const float duration : {0.0f, 1.0f}) {
    const bool forEver = duration <= 0.0f;
    BaseEnemyController* enemy = Holder(EEnemySkillType::RushAttack, {duration, 50.0f, 0, 0, 0}, {0.0f, 8.0f});
    auto* rush = SkillOf<RushAttackSkill>(enemy);
    ASSERT_NE(rush, nullptr);
    Hit(enemy, 5.0f);
    RunFrames(1);
    EXPECT_TRUE(enemy->IsSkillSlowed()) << duration;
    EXPECT_FLOAT_EQ(enemy->GetSkillMoveSpeedMultiplier(), 0.5f);
    RunFor(0.6f);
    Hit(enemy, 5.0f);  // restarts the slow
    RunFor(0.6f);
    EXPECT_TRUE(enemy->IsSkillSlowed()) << "the second hit restarted it";
    RunFor(0.5f);
    EXPECT_EQ(enemy->IsSkillSlowed(), forEver) << duration;
    EXPECT_EQ(rush->OnEnterAttackRange(), !forEver) << "unslowed: the strike is there";
    EXPECT_FALSE(rush->OnEnterAttackRange()) << "once per life";
  }
}

TEST_F(DamageReactionSkillsTest, AnUnhitRushEnemyStrikesOnceHarderAndASlowedOneNever) {
  auto& damage = Record<BaseDamageEventData>();
  BaseEnemyController* ordinary = Holder(EEnemySkillType::None, {}, NearBase());
  RunFor(1.05f);  // its first blow comes one attack delay after arriving
  ASSERT_EQ(damage.size(), 1u);
  const float plain = damage[0].Damage;
  damage.clear();
  ordinary->ForceStop();
  Holder(EEnemySkillType::RushAttack, {1.0f, 50.0f, 0, 0, 0}, NearBase());
  RunFrames(2);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_NEAR(damage[0].Damage, plain * 1.5f, 1e-3f);
  // Slowed on arrival: no strike.
  BaseEnemyController* slowed = Holder(EEnemySkillType::RushAttack, {5.0f, 50.0f, 0, 0, 0}, {0.0f, 8.0f});
  Hit(slowed, 1.0f);
  RunFrames(1);
  EXPECT_FALSE(SkillOf<RushAttackSkill>(slowed)->OnEnterAttackRange());
  EXPECT_FALSE(SkillOf<RushAttackSkill>(slowed)->HasUsedSkillAttack());
}

TEST_F(DamageReactionSkillsTest, AnAmbusherHidesFromTargetsAndHitsUntilItReachesAttackRange) {
  // Hides 1 s every 2 s.
  BaseEnemyController* enemy = Holder(EEnemySkillType::Ambush, {1.0f, 2.0f, 0, 0, 0}, {0.0f, 8.0f});
  auto* ambush = SkillOf<AmbushSkill>(enemy);
  ASSERT_NE(ambush, nullptr);
  RunFor(1.9f);
  EXPECT_FALSE(enemy->IsAmbushing());
  RunFor(0.2f);
  ASSERT_TRUE(enemy->IsAmbushing());
  EXPECT_FALSE(enemy->IsTargetable());
  EXPECT_FALSE(enemy->PhysicsBodyHandle().IsValid()) << "no collider";
  EXPECT_FALSE(detection->IsEnemyDetected(enemy, true));
  EXPECT_FALSE(enemy->ShouldSkillBlockMovement()) << "it keeps walking";
  Hit(enemy, 30.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 100.0f);
  EXPECT_EQ(Shown(BaseEnemySkill::DEFENSE_TEXT_KEY), 1u);
  RunFor(1.0f);
  EXPECT_FALSE(enemy->IsAmbushing());
  EXPECT_TRUE(enemy->IsTargetable());
  EXPECT_TRUE(enemy->PhysicsBodyHandle().IsValid());
  Hit(enemy, 30.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 70.0f);

  // Hidden when it reaches attack range: out at once, and never again.
  BaseEnemyController* close = Holder(EEnemySkillType::Ambush, {5.0f, 0.5f, 0, 0, 0}, {0.0f, 8.0f});
  RunFor(0.6f);
  ASSERT_TRUE(close->IsAmbushing());
  close->transform()->SetPosition(NearBase());
  RunFrames(3);
  EXPECT_FALSE(close->IsAmbushing());
  close->transform()->SetPosition({0.0f, 8.0f});
  RunFor(3.0f);
  EXPECT_FALSE(close->IsAmbushing());
}

TEST_F(DamageReactionSkillsTest, ARewindFliesBackAfterEachShareNotCountingFlightDamage) {
  BaseEnemyController* enemy = Holder(EEnemySkillType::Rewind, {20.0f, 2.0f, 0, 0, 0}, {0.0f, 5.0f});
  auto* rewind = SkillOf<RewindSkill>(enemy);
  ASSERT_NE(rewind, nullptr);
  Hit(enemy, 15.0f);
  EXPECT_FALSE(rewind->IsSkillActive());
  Hit(enemy, 5.0f);
  ASSERT_TRUE(rewind->IsSkillActive());
  EXPECT_FLOAT_EQ(enemy->GetSkillMoveSpeedMultiplier(), 0.0f);
  RunFor(0.3f);
  EXPECT_NEAR(enemy->Position().y, 6.0f, 1e-3f) << "first wing beat: half the distance";
  Hit(enemy, 30.0f);  // during the flight: not counted
  RunFor(0.85f);
  EXPECT_FALSE(rewind->IsSkillActive());
  EXPECT_NEAR(enemy->Position().y, 7.0f, 1e-3f);
  EXPECT_FLOAT_EQ(rewind->AccumulatedDamage(), 0.0f);
  Hit(enemy, 19.0f);
  EXPECT_FALSE(rewind->IsSkillActive());
  Hit(enemy, 1.0f);
  EXPECT_TRUE(rewind->IsSkillActive());
}

TEST_F(DamageReactionSkillsTest, ATeleportShieldSpendsAChargePerSecondOfHits) {
  struct Case {
    float charges;
    // Whether each of the hits at these times after the shield rose is blocked.
    std::vector<std::pair<float, bool>> hits;
  };
  const Case cases[] = {
      // 2 charges: the first second is free, then a charge blocks a hit and the second after it,
      // the last charge blocks one hit and drops the shield.
      {2.0f, {{0.1f, true}, {0.9f, true}, {1.2f, true}, {1.9f, true}, {2.4f, true}, {2.5f, false}}},
      // No charge: the first hit after the teleport drops the shield and gets through.
      {0.0f, {{0.1f, false}, {0.2f, false}}},
  };
  for (const Case& c : cases) {
    BaseEnemyController* enemy = Holder(EEnemySkillType::TeleportShield, {30.0f, c.charges, 0, 0, 0}, {0.0f, 5.0f}, 0.0f,
                                        EEnemyType::Normal);
    enemy->CurrentHealth = enemy->FinalMaxHealth = 1000.0f;
    auto* shield = SkillOf<TeleportShieldSkill>(enemy);
    ASSERT_NE(shield, nullptr);
    Hit(enemy, 300.0f);
    ASSERT_TRUE(shield->IsTeleporting());
    Hit(enemy, 10.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 690.0f) << "hits during the teleport get through";
    RunFor(0.62f);
    ASSERT_FALSE(shield->IsTeleporting());
    EXPECT_FLOAT_EQ(enemy->Position().y, 5.0f);
    EXPECT_LE(std::abs(enemy->Position().x), SidewaysTeleport::RANGE);
    EXPECT_TRUE(shield->IsShieldActive());
    float now = 0.0f;
    for (auto [at, blocked] : c.hits) {
      RunFor(at - now);
      now = at;
      const float before = enemy->CurrentHealth;
      Hit(enemy, 10.0f);
      EXPECT_EQ(enemy->CurrentHealth == before, blocked) << c.charges << " charges, hit at " << at;
    }
    EXPECT_FALSE(shield->IsShieldActive());
  }
}

// A confused enemy skips its skill's frame update; the rewind's flight and the teleport run on in
// loops of their own and end on time.
TEST_F(DamageReactionSkillsTest, ARewindAndATeleportRunOnWhileTheEnemyIsConfused) {
  BaseEnemyController* flier = Holder(EEnemySkillType::Rewind, {20.0f, 2.0f, 0, 0, 0}, {0.0f, 5.0f});
  BaseEnemyController* teleporter =
      Holder(EEnemySkillType::TeleportShield, {30.0f, 2.0f, 0, 0, 0}, {0.0f, 5.0f}, 0.0f, EEnemyType::Normal);
  teleporter->CurrentHealth = teleporter->FinalMaxHealth = 1000.0f;
  Hit(flier, 20.0f);
  Hit(teleporter, 300.0f);
  for (BaseEnemyController* enemy : {flier, teleporter}) {
    enemy->ApplyDebuff(EDebuffType::Confuse, 1.0f, 1, 0.0f, nullptr, 5.0f);
    ASSERT_TRUE(enemy->IsConfused());
  }
  auto* rewind = SkillOf<RewindSkill>(flier);
  auto* shield = SkillOf<TeleportShieldSkill>(teleporter);
  ASSERT_TRUE(rewind->IsSkillActive());
  ASSERT_TRUE(shield->IsTeleporting());
  RunFor(0.62f);
  EXPECT_FALSE(shield->IsTeleporting());
  EXPECT_TRUE(shield->IsShieldActive());
  RunFor(0.53f);
  EXPECT_FALSE(rewind->IsSkillActive());
  EXPECT_GE(flier->Position().y, 7.0f - 1e-3f) << "both wing beats flown (a confused enemy also drifts back up)";
  EXPECT_TRUE(flier->IsConfused());
}

}  // namespace
}  // namespace game::enemytest
