// The attack-modifying skills on the manual clock with the seeded enemy source: the ally healer
// (who it heals, no attack before), the vampire's latch, drain and tilt, the frost attack's chance
// at 0 and 100 % and two frost attackers whose reductions do not stack, and the fireball dropped
// by ranged attackers only.

#include <gtest/gtest.h>

#include "game/battle/enemy_skills/spawn/AllyHealSkill.h"
#include "game/battle/enemy_skills/attack/DropFireballSkill.h"
#include "game/battle/enemy_skills/attack/FrostAttackSkill.h"
#include "game/battle/enemy_skills/attack/VampireAttackSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"
#include "game/battle/vordan/BaseController.h"

namespace game::enemytest {
namespace {

using AttackSkillsTest = SkillFieldTest;

// Sets up enemies through the fixture's Holder, or Place with a row of its own, lets the manual
// clock run and reads the outcome from the enemy, its skill and the recorded damage events. The
// heal and the latch are read after at least one frame has run, while the frost attack and the
// fireball answer directly through the return value of TryActivateFrostAttack. The frost reduction
// is shared by all enemies, so one enemy's attack decides what the next one may do.
TEST_F(AttackSkillsTest, AnAllyHealerHealsNormalAndEliteNeighboursOnceAndOnlyThenAttacks) {
  // Heals within 2 by 50 % of each one's maximum once at 50 % health or below.
  BaseEnemyController* healer = Holder(EEnemySkillType::AllyHeal, {50.0f, 2.0f, 50.0f, 0, 0}, {0.0f, 6.0f});
  BaseEnemyController* normal = Holder(EEnemySkillType::None, {}, {1.0f, 6.0f});
  BaseEnemyController* elite = Holder(EEnemySkillType::None, {}, {-1.0f, 6.0f}, 0.0f, EEnemyType::Elite);
  // The boss stands 1 unit from the healer, as near as the normal and the elite, so only its kind
  // can exclude it. The far enemy is 3 units away, outside the radius of 2.
  BaseEnemyController* boss = Holder(EEnemySkillType::None, {}, {0.0f, 7.0f}, 0.0f, EEnemyType::Boss);
  BaseEnemyController* far = Holder(EEnemySkillType::None, {}, {0.0f, 9.0f});
  for (BaseEnemyController* hurt : {normal, elite, boss, far}) hurt->CurrentHealth = 20.0f;
  auto* heal = SkillOf<AllyHealSkill>(healer);
  ASSERT_NE(heal, nullptr);
  // The healer itself is still at full health here: the low health of its neighbours must not set
  // off the heal.
  RunFrames(2);
  EXPECT_FALSE(heal->HasTriggered());
  EXPECT_FALSE(healer->CanAttack()) << "no attack before the heal";
  EXPECT_FLOAT_EQ(normal->CurrentHealth, 20.0f);
  // Brings the healer from 100 to exactly 50, which shows that the threshold itself counts.
  Hit(healer, 50.0f);
  RunFrames(1);
  EXPECT_TRUE(heal->HasTriggered());
  EXPECT_TRUE(healer->CanAttack());
  // 20 + 50 % of the maximum of 100 = 70, still below the cap.
  EXPECT_FLOAT_EQ(normal->CurrentHealth, 70.0f);
  EXPECT_FLOAT_EQ(elite->CurrentHealth, 70.0f);
  EXPECT_FLOAT_EQ(boss->CurrentHealth, 20.0f) << "never a boss";
  EXPECT_FLOAT_EQ(far->CurrentHealth, 20.0f);
  EXPECT_FLOAT_EQ(healer->CurrentHealth, 50.0f) << "never itself";
  RunFor(1.5f);
  EXPECT_FLOAT_EQ(normal->CurrentHealth, 70.0f) << "once";
  // At Arg1 100 the heal comes at the first update, at full health.
  BaseEnemyController* eager = Holder(EEnemySkillType::AllyHeal, {100.0f, 2.0f, 50.0f, 0, 0}, {0.0f, 6.0f});
  // The normal enemy would reach 70 + 50 = 120 and stops at 100.
  RunFrames(1);
  EXPECT_TRUE(SkillOf<AllyHealSkill>(eager)->HasTriggered());
  EXPECT_FLOAT_EQ(normal->CurrentHealth, 100.0f) << "capped at the maximum";
}

TEST_F(AttackSkillsTest, AVampireLatchesOnDrainsAtItsRhythmAndHealsItself) {
  auto& damage = Record<BaseDamageEventData>();
  // Drains every 0.5 s, healing 10 % of its maximum; far to the right of the Vordan.
  BaseEnemyController* vampire =
      Holder(EEnemySkillType::VampireAttack, {0.5f, 0.0f, 10.0f, 0, 0}, NearBase() + engine::Vector2{1.5f, 0.0f});
  // Leaves room for healing: one drain gives back 10 % of 100, so 50 becomes 60.
  vampire->CurrentHealth = 50.0f;
  auto* suck = SkillOf<VampireAttackSkill>(vampire);
  ASSERT_NE(suck, nullptr);
  RunFrames(2);
  ASSERT_TRUE(suck->IsSucking());
  EXPECT_TRUE(vampire->ShouldSkillBlockMovement());
  EXPECT_FLOAT_EQ(suck->TargetRotation(), -VampireAttackSkill::MAX_TILT) << "tilts at most 30 degrees";
  // Together with the two frames before, this ends just short of the 0.5 s rhythm, while the
  // vampire is still turning.
  RunFor(0.45f);
  EXPECT_FALSE(suck->FirstTickDone());
  EXPECT_TRUE(damage.empty()) << "no regular attack while latched on";
  RunFor(0.1f);
  EXPECT_TRUE(suck->FirstTickDone());
  EXPECT_NEAR(vampire->transform()->rotation(), -VampireAttackSkill::MAX_TILT, 1e-3f);
  // The first tick, at 0.5 s, only completes the turn. The first drain comes with the second tick
  // at about 1 s, so one event is expected here and not two.
  RunFor(0.5f);
  ASSERT_EQ(damage.size(), 1u);
  EXPECT_FLOAT_EQ(vampire->CurrentHealth, 60.0f);
  RunFor(0.5f);
  EXPECT_EQ(damage.size(), 2u);

  // Leaving the range during the first turn lets go without a drain.
  vampire->transform()->SetPosition({0.0f, 9.0f});
  RunFrames(2);
  EXPECT_FALSE(suck->IsSucking());
  // Drops the first vampire's drains, so that the list can show whether the second one drained at
  // all.
  damage.clear();
  BaseEnemyController* shy = Holder(EEnemySkillType::VampireAttack, {0.5f, 0.0f, 10.0f, 0, 0}, NearBase());
  auto* shySkill = SkillOf<VampireAttackSkill>(shy);
  // Less than one interval of 0.5 s, so the second vampire is latched on but has not finished its
  // first turn.
  RunFor(0.2f);
  ASSERT_TRUE(shySkill->IsSucking());
  shy->transform()->SetPosition({0.0f, 9.0f});
  RunFrames(2);
  EXPECT_FALSE(shySkill->IsSucking());
  EXPECT_FALSE(shySkill->FirstTickDone());
  EXPECT_FLOAT_EQ(shy->transform()->rotation(), 0.0f) << "its rotation restored";
  EXPECT_TRUE(damage.empty());
}

TEST_F(AttackSkillsTest, AFrostAttackFreezesByItsChanceAndReducesTheDamageAllEnemiesTake) {
  struct Case {
    float chance;
    bool acts;
  };
  for (const Case c : {Case{0.0f, false}, {100.0f, true}}) {
    // The reduction is static state of BaseEnemyController and outlives a single enemy, so each
    // case starts by clearing it.
    BaseEnemyController::ResetGlobalBuffs();
    BaseEnemyController* enemy = Holder(EEnemySkillType::FrostAttack, {c.chance, 40.0f, 2.0f, 0, 0}, {0.0f, 8.0f});
    auto* frost = SkillOf<FrostAttackSkill>(enemy);
    ASSERT_NE(frost, nullptr);
    // At 100 % only the first of the five tries succeeds, because the effect it started is still
    // running; at 0 % none does.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(enemy->TryActivateFrostAttack(), c.acts && i == 0) << c.chance;
    EXPECT_EQ(bases->CurrentBase()->IsFrozen(), c.acts);
    // A reduction of 40 % leaves a multiplier of 1 - 0.4 = 0.6.
    EXPECT_FLOAT_EQ(BaseEnemyController::GetGlobalDamageReductionMultiplier(), c.acts ? 0.6f : 1.0f);
    RunFor(2.1f);
    EXPECT_FALSE(bases->CurrentBase()->IsFrozen());
  }
}

TEST_F(AttackSkillsTest, ASecondFrostAttackerWaitsUntilTheFirstReductionRanOut) {
  BaseEnemyController* first = Holder(EEnemySkillType::FrostAttack, {100.0f, 40.0f, 2.0f, 0, 0}, {0.0f, 8.0f});
  // Its 80 % and 3 s differ from the first one's 40 % and 2 s, so the multiplier tells whose
  // reduction is in force.
  BaseEnemyController* second = Holder(EEnemySkillType::FrostAttack, {100.0f, 80.0f, 3.0f, 0, 0}, {1.0f, 8.0f});
  EXPECT_TRUE(first->TryActivateFrostAttack());
  RunWithGlobalBuffs(1.0f);
  EXPECT_FALSE(second->TryActivateFrostAttack()) << "neither the freeze nor the reduction is replaced";
  EXPECT_FLOAT_EQ(BaseEnemyController::GetGlobalDamageReductionMultiplier(), 0.6f);
  // 2.1 s in all, just past the first reduction's 2 s. Had the refused try extended or replaced
  // it, the multiplier would not be back at 1.
  RunWithGlobalBuffs(1.1f);
  EXPECT_FLOAT_EQ(BaseEnemyController::GetGlobalDamageReductionMultiplier(), 1.0f);
  EXPECT_TRUE(second->TryActivateFrostAttack());
  EXPECT_NEAR(BaseEnemyController::GetGlobalDamageReductionMultiplier(), 0.2f, 1e-5f);
}

TEST_F(AttackSkillsTest, OnlyARangedAttackDropsAFireball) {
  struct Case {
    EEnemyAttackType attack;
    bool drops;
  };
  for (const Case c : {Case{EEnemyAttackType::Melee, false}, {EEnemyAttackType::Ranged, true}}) {
    auto row = Row(11190 + static_cast<int32_t>(c.attack));
    row->skillType = EEnemySkillType::DropFireball;
    row->attackType = c.attack;
    BaseEnemyController* dropper = Place(row, {0.0f, 8.0f});
    // Both attackers must carry the skill; otherwise the melee case would pass merely because
    // there was nothing to drop.
    ASSERT_NE(SkillOf<DropFireballSkill>(dropper), nullptr);
    // The fireball skill is reached through the same call as the frost attack, and here the result
    // tells whether a fireball was dropped.
    EXPECT_EQ(dropper->TryActivateFrostAttack(), c.drops);
  }
}

}  // namespace
}  // namespace game::enemytest
