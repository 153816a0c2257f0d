// The spawning and transforming skills on the manual clock with the seeded enemy source: the
// summoner's timers (0 never comes) and its teleport, the death transform (health floor, the late
// speed bonus, the second death), the shrink rebirth (two lives, untouchable while reborn), both
// ends on game time while the enemy is confused, the form change at the next update, the
// melee-to-ranged switch and the absorber's cone.

#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemy_skills/spawn/DeathTransformSkill.h"
#include "game/battle/enemy_skills/spawn/EnemyAbsorptionSkill.h"
#include "game/battle/enemy_skills/spawn/FormChangeSkill.h"
#include "game/battle/enemy_skills/attack/MeleeToRangedSkill.h"
#include "game/battle/enemy_skills/spawn/ShrinkRebirthSkill.h"
#include "game/battle/enemy_skills/spawn/SummonMinionsSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"

namespace game::enemytest {
namespace {

using SpawningSkillsTest = SkillFieldTest;

// Each test places an enemy of 100 health through Holder with numbers for its skill, hurts it with
// Hit, moves the manual clock with RunFor or RunFrames, and reads the outcome from the skill and
// its controller. The clock is mostly stopped shortly before and shortly after a due moment, so an
// early or a late end both fail. Cases of one loop share a field and a clock, and each places its
// own enemy. Attack range is read in two ways: the skill's own getter gives 0 until the skill has
// acted, and AttackRangeOf gives the row's 1 until then.
TEST_F(SpawningSkillsTest, AMeleeEnemyRisesOnceBelowItsThresholdAndAttacksFromRange) {
  struct Case {
    float threshold;
    bool switches;
  };
  for (const Case c : {Case{0.0f, false}, {50.0f, true}}) {
    // The threshold is held against the health left out of 100: the hit of 40 leaves 60, still
    // above 50, and the next 20 leaves 40, below it. Neither hit reaches a threshold of 0.
    BaseEnemyController* enemy = Holder(EEnemySkillType::MeleeToRanged, {c.threshold, 1.5f, 4.0f, 0, 0}, {0.0f, 6.0f});
    auto* ranged = SkillOf<MeleeToRangedSkill>(enemy);
    ASSERT_NE(ranged, nullptr);
    Hit(enemy, 40.0f);
    EXPECT_FALSE(ranged->IsRising());
    Hit(enemy, 20.0f);
    ASSERT_EQ(ranged->IsRising(), c.switches) << c.threshold;
    if (!c.switches) {
      EXPECT_FLOAT_EQ(enemy->GetMeleeToRangedAttackRange(), 0.0f);
      EXPECT_FLOAT_EQ(AttackRangeOf(enemy), 1.0f) << "the row's own";
      continue;
    }
    EXPECT_TRUE(enemy->IsCurrentSkillImmuneToDebuff(EDebuffType::Confuse));
    EXPECT_FALSE(enemy->IsCurrentSkillImmuneToDebuff(EDebuffType::Freeze));
    EXPECT_TRUE(enemy->IsSkillActivating());
    EXPECT_TRUE(enemy->ShouldSkillBlockMovement());
    RunFor(0.45f);
    EXPECT_TRUE(ranged->IsRising()) << "3 units a second: 1.5 takes 0.5 s";
    RunFor(0.1f);
    EXPECT_FALSE(ranged->IsRising());
    EXPECT_TRUE(enemy->HasMeleeToRangedSwitched());
    // The rise adds the second argument to the starting height: 6 + 1.5 = 7.5.
    EXPECT_FLOAT_EQ(enemy->Position().y, 7.5f);
    EXPECT_FLOAT_EQ(enemy->GetMeleeToRangedAttackRange(), 4.0f);
    EXPECT_FLOAT_EQ(AttackRangeOf(enemy), 4.0f);
    EXPECT_FALSE(enemy->IsCurrentSkillImmuneToDebuff(EDebuffType::Confuse)) << "only while rising";
    // This leaves 30, still under the threshold, so without the once-only rule the enemy would
    // rise again.
    Hit(enemy, 10.0f);
    EXPECT_FALSE(ranged->IsRising()) << "once";
  }
}

TEST_F(SpawningSkillsTest, ASummonerSummonsAndTeleportsOnItsOwnTimers) {
  struct Case {
    float summonEvery, teleportEvery;
    int32_t summons;  // in 2.1 s
    bool teleports;
  };
  // A case lasts 0.9 + 1.2 = 2.1 s. A summon interval of 1 falls due at 1 and 2 s, which makes
  // two; a teleport interval of 1.5 falls due once, as the next would come at 3 s.
  for (const Case c : {Case{0.0f, 0.0f, 0, false}, {1.0f, 0.0f, 2, false}, {0.0f, 1.5f, 0, true}}) {
    BaseEnemyController* enemy =
        Holder(EEnemySkillType::SummonMinions, {c.summonEvery, c.teleportEvery, 0, 0, 0}, {0.0f, 6.0f});
    auto* summoner = SkillOf<SummonMinionsSkill>(enemy);
    ASSERT_NE(summoner, nullptr);
    RunFor(0.9f);
    EXPECT_EQ(summoner->SummonCount(), 0) << "one interval before the first";
    RunFor(1.2f);
    EXPECT_EQ(summoner->SummonCount(), c.summons) << c.summonEvery;
    // Without an effect manager the teleport is instant: same height, a column within the field.
    EXPECT_EQ(enemy->Position().x != 0.0f, c.teleports) << c.teleportEvery;
    EXPECT_FLOAT_EQ(enemy->Position().y, 6.0f);
    // The column is drawn from the random source, so only its limit is checked, not its value.
    EXPECT_LE(std::abs(enemy->Position().x), SidewaysTeleport::RANGE);
    enemy->ForceStop();
  }
}

// With an effect manager a teleport takes 0.6 s; one that comes due meanwhile starts beside it, and
// each lands in its own column.
TEST_F(SpawningSkillsTest, ATeleportComingDueWhileOneRunsStartsToo) {
  AddManager<EffectManager>("EffectManager");
  BaseEnemyController* enemy = Holder(EEnemySkillType::SummonMinions, {0.0f, 0.25f, 0, 0, 0}, {0.0f, 6.0f});
  auto* summoner = SkillOf<SummonMinionsSkill>(enemy);
  ASSERT_NE(summoner, nullptr);
  // The first teleport runs from 0.25 to 0.85 s, so it is alone at 0.3 s; at 0.55 s the one
  // started at 0.5 runs beside it.
  RunFor(0.3f);
  EXPECT_EQ(summoner->RunningTeleportCount(), 1);
  RunFor(0.25f);
  EXPECT_EQ(summoner->RunningTeleportCount(), 2) << "the second started while the first ran";
  // At 1.05 s the first has landed, while those started at 0.5, 0.75 and 1.0 end at 1.1 or later.
  // Asking for at least one keeps the check independent of the exact frame.
  RunFor(0.5f);
  EXPECT_GE(summoner->RunningTeleportCount(), 1) << "later ones keep coming every 0.25 s";
  EXPECT_FLOAT_EQ(enemy->Position().y, 6.0f);
  EXPECT_LE(std::abs(enemy->Position().x), SidewaysTeleport::RANGE);
  enemy->ForceStop();
}

TEST_F(SpawningSkillsTest, ADeathTransformCancelsTheFirstDeathOnly) {
  struct Case {
    float healthShare;
    float healthAfter;
  };
  // A share of 0 still comes back with 1 health (at 0 it would neither live nor die).
  for (const Case c : {Case{50.0f, 50.0f}, {0.0f, 1.0f}}) {
    // The arguments are, in order, the length of the transformation in seconds, the percentage of
    // health it comes back with, the damage multiplier, the speed bonus in percent and the new
    // attack range.
    BaseEnemyController* enemy =
        Holder(EEnemySkillType::DeathTransform, {1.0f, c.healthShare, 2.0f, 100.0f, 1.5f}, {0.0f, 6.0f});
    auto* transform = SkillOf<DeathTransformSkill>(enemy);
    ASSERT_NE(transform, nullptr);
    EXPECT_FLOAT_EQ(enemy->GetDeathTransformAttackRange(), 0.0f);
    EXPECT_FLOAT_EQ(AttackRangeOf(enemy), 1.0f);
    Hit(enemy, 100.0f);
    ASSERT_TRUE(enemy->IsAlive()) << c.healthShare;
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, c.healthAfter);
    EXPECT_TRUE(enemy->IsTransformed());
    EXPECT_FLOAT_EQ(enemy->GetDeathTransformAttackRange(), 1.5f);
    EXPECT_FLOAT_EQ(AttackRangeOf(enemy), 1.5f);
    EXPECT_FLOAT_EQ(enemy->GetDeathTransformDamageMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(transform->GetMoveSpeedMultiplier(), 1.0f) << "no bonus while transforming";
    // The 100 % bonus gives 1 + 100 / 100 = 2, and counts only after the 1 s transformation has
    // ended.
    RunFor(1.05f);
    EXPECT_FLOAT_EQ(transform->GetMoveSpeedMultiplier(), 2.0f);
    Hit(enemy, 100.0f);
    EXPECT_FALSE(enemy->IsAlive()) << "the second death is for good";
  }
}

TEST_F(SpawningSkillsTest, AShrinkRebirthLivesThreeTimesSmallerAndIsUntouchableWhileReborn) {
  // Each return costs 30 % of the health and 20 % of the attack range; the 0 in third place
  // selects the default standstill.
  BaseEnemyController* enemy = Holder(EEnemySkillType::ShrinkRebirth, {30.0f, 20.0f, 0.0f, 0, 0}, {0.0f, 6.0f});
  auto* rebirth = SkillOf<ShrinkRebirthSkill>(enemy);
  ASSERT_NE(rebirth, nullptr);
  const float radius = enemy->GetColliderRadius();
  EXPECT_FLOAT_EQ(enemy->GetShrinkRebirthAttackRange(), 0.0f);
  struct Life {
    float health, scale, range;
  };
  // Health and range shrink from the previous life: 100 x 0.7 = 70, then 70 x 0.7 = 49; 1 x 0.8 =
  // 0.8, then 0.64. The scale drops by a fixed 0.15 each time instead, to 0.85 and 0.7, where
  // multiplying would give 0.7225.
  for (const Life life : {Life{70.0f, 0.85f, 0.8f}, {49.0f, 0.7f, 0.64f}}) {
    Hit(enemy, 500.0f);
    ASSERT_TRUE(enemy->IsAlive());
    EXPECT_NEAR(enemy->CurrentHealth, life.health, 1e-3f);
    EXPECT_NEAR(enemy->FinalMaxHealth, life.health, 1e-3f);
    EXPECT_NEAR(enemy->transform()->localScale().x, life.scale, 1e-4f);
    EXPECT_NEAR(enemy->GetShrinkRebirthAttackRange(), life.range, 1e-4f);
    EXPECT_NEAR(AttackRangeOf(enemy), life.range, 1e-4f);
    EXPECT_LT(enemy->GetColliderRadius(), radius);
    Hit(enemy, 10.0f);
    EXPECT_NEAR(enemy->CurrentHealth, life.health, 1e-3f) << "untouchable while reborn";
    EXPECT_TRUE(enemy->IsSkillActivating());
    // The standstill must be over before the next pass, or its lethal hit would be ignored like
    // the hit of 10 above.
    RunFor(0.55f);  // the default standstill of 0.5 s
    EXPECT_FALSE(rebirth->IsRebirthing());
  }
  EXPECT_EQ(enemy->GetShrinkRebirthCount(), 2);
  Hit(enemy, 500.0f);
  EXPECT_FALSE(enemy->IsAlive());

  BaseEnemyController* total = Holder(EEnemySkillType::ShrinkRebirth, {100.0f, 0.0f, 0.0f, 0, 0}, {1.0f, 6.0f});
  Hit(total, 500.0f);
  EXPECT_FLOAT_EQ(total->CurrentHealth, 1.0f) << "a loss of 100 % comes back with 1";
}

// A confused enemy skips its skill's frame update; the ends of a rebirth and of a transformation
// are waits of game time of their own and come all the same.
TEST_F(SpawningSkillsTest, TheRebirthAndTransformationEndsComeOnTimeWhileTheEnemyIsConfused) {
  BaseEnemyController* reborn = Holder(EEnemySkillType::ShrinkRebirth, {30.0f, 0.0f, 0.5f, 0, 0}, {0.0f, 6.0f});
  BaseEnemyController* transformed =
      Holder(EEnemySkillType::DeathTransform, {1.0f, 50.0f, 2.0f, 100.0f, 1.5f}, {1.0f, 6.0f});
  for (BaseEnemyController* enemy : {reborn, transformed}) {
    Hit(enemy, 500.0f);
    ASSERT_TRUE(enemy->IsAlive());
    // The 5 s of confusion outlast the 1.1 s this test runs, so both ends fall inside it.
    enemy->ApplyDebuff(EDebuffType::Confuse, 1.0f, 1, 0.0f, nullptr, 5.0f);
    ASSERT_TRUE(enemy->IsConfused());
  }
  // The stops are at 0.4, 0.6 and 1.1 s: either side of the rebirth's 0.5 s, then just past the
  // transformation's 1 s.
  RunFor(0.4f);
  EXPECT_TRUE(SkillOf<ShrinkRebirthSkill>(reborn)->IsRebirthing());
  RunFor(0.2f);
  EXPECT_FALSE(SkillOf<ShrinkRebirthSkill>(reborn)->IsRebirthing()) << "0.5 s of game time";
  EXPECT_TRUE(SkillOf<DeathTransformSkill>(transformed)->IsTransforming());
  RunFor(0.5f);
  EXPECT_FALSE(SkillOf<DeathTransformSkill>(transformed)->IsTransforming()) << "1 s of game time";
  EXPECT_TRUE(reborn->IsConfused());
}

TEST_F(SpawningSkillsTest, AFormChangeTakesItsCircleAtTheNextUpdateOnce) {
  struct Case {
    float formRadius;
  };
  for (const Case c : {Case{0.8f}, {0.0f}}) {
    BaseEnemyController* enemy = Holder(EEnemySkillType::FormChange, {0.0f, 50.0f, 0, 0, 0}, {0.0f, 6.0f});
    // The circle is assigned after Holder has set the skill up and still takes effect, so it is
    // read when the form changes, not at set-up.
    enemy->_formChangeRadius = c.formRadius;
    enemy->_formChangeCenter = {0.0f, 0.2f};
    auto* form = SkillOf<FormChangeSkill>(enemy);
    ASSERT_NE(form, nullptr);
    const float radius = enemy->GetColliderRadius();
    Hit(enemy, 90.0f);
    EXPECT_FALSE(form->HasTransformed()) << "not inside the hit";
    RunFrames(1);
    EXPECT_TRUE(form->HasTransformed());
    // With a radius of 0 the enemy still counts as transformed but keeps the collider it had.
    EXPECT_FLOAT_EQ(enemy->GetColliderRadius(), c.formRadius > 0.0f ? c.formRadius : radius);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 10.0f) << "nothing else changes";
    form->Reset();
    EXPECT_FLOAT_EQ(enemy->GetColliderRadius(), radius);
  }
}

TEST_F(SpawningSkillsTest, AnAbsorberSwallowsTheNearestNormalEnemyInItsLowerConeAfterTenSeconds) {
  BaseEnemyController* absorber = Holder(EEnemySkillType::EnemyAbsorption, {1.0f, 0, 0, 0, 0}, {0.0f, 6.0f});
  BaseEnemyController* below = Holder(EEnemySkillType::None, {}, {0.1f, 5.2f});
  engine::Ref<BaseEnemyController> swallowed(below);  // freed once absorbed
  BaseEnemyController* beside = Holder(EEnemySkillType::None, {}, {0.7f, 6.0f});
  BaseEnemyController* elite = Holder(EEnemySkillType::None, {}, {0.0f, 5.5f}, 0.0f, EEnemyType::Elite);
  below->CurrentHealth = 150.0f;  // more than the absorber's maximum
  auto* absorb = SkillOf<EnemyAbsorptionSkill>(absorber);
  ASSERT_NE(absorb, nullptr);
  // The target is about 0.81 away, while the other two are nearer, at 0.7 and 0.5; picking by
  // distance alone would choose the elite.
  EXPECT_EQ(absorb->FindTarget(), below) << "beside is out of the cone, an elite never";
  RunFor(9.9f);
  EXPECT_TRUE(below->IsAlive());
  RunFor(0.2f);
  EXPECT_TRUE(absorb->HasTriggered());
  // The victim may already be destroyed here, so the reference is tested first; the raw pointer
  // must not be used after this point.
  EXPECT_TRUE(!swallowed || !swallowed->IsAlive());
  // The victim's current health is added at the share given as first argument: 100 + 1.0 x 150 =
  // 250.
  EXPECT_FLOAT_EQ(absorber->CurrentHealth, 250.0f) << "above its maximum";
  EXPECT_FLOAT_EQ(absorber->FinalAttackDamage, 20.0f);
  EXPECT_TRUE(beside->IsAlive());
  EXPECT_TRUE(elite->IsAlive());

  // Nothing in reach at ten seconds: nothing for the rest of its life.
  BaseEnemyController* lonely = Holder(EEnemySkillType::EnemyAbsorption, {0.5f, 0, 0, 0, 0}, {-2.0f, 6.0f});
  RunFor(10.1f);
  // Straight below and only 0.3 away, this one would be a target, but the single attempt at ten
  // seconds has passed.
  Holder(EEnemySkillType::None, {}, {-2.0f, 5.7f});
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(lonely->CurrentHealth, 100.0f);
}

}  // namespace
}  // namespace game::enemytest
