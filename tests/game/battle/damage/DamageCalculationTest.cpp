// The unit damage formula: the summing order, the critical roll against the chance, the distance
// factor without a Vordan, the skin and guild finals, the level bonus steps and the minion hero buff.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/util/Random.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "support/EngineFixture.h"

namespace {

using game::DamageCalculationManager;
using game::EUnitType;

// Skin and guild finals standing in for the absent skin and guild systems.
class FinalsDamageCalculationManager : public DamageCalculationManager {
 public:
  // The defaults are neutral: the two finals are summed, and 1 + 0 leaves the damage as it is.
  float skin = 1.0f;
  float guild = 0.0f;
  float GetSkinFinalDamageMultiplier(EUnitType, bool) const override { return skin; }

 protected:
  float GuildFinalBonus() const override { return guild; }
};

// Only the Turret gets a multiplier, 2. A unit without one counts as 1, which is why the Archon
// serves as the plain case with 70.
class DamageCalculationTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    damage = engine::GameObject::Create("DamageCalculationManager")->AddComponent<FinalsDamageCalculationManager>();
    damage->UseRandom(random);
    damage->SetUnitAttackMultiplier(EUnitType::Turret, 2.0f);
  }
  engine::Random random{7};
  FinalsDamageCalculationManager* damage = nullptr;
};

TEST_F(DamageCalculationTest, NeutralHitIsAttackTimesMultiplierAndCallerTermIsAdded) {
  const game::DamageResult hit = damage->CalculateUnitDamage(EUnitType::Turret);
  // The attack of 70 times the Turret's 2. With no critical hit, base and final damage agree.
  EXPECT_FLOAT_EQ(hit.baseDamage, 140.0f);
  EXPECT_FLOAT_EQ(hit.finalDamage, 140.0f);
  EXPECT_FALSE(hit.isCritical);
  EXPECT_FLOAT_EQ(hit.calculationData.upgradeMultiplier, 0.0f);
  EXPECT_FLOAT_EQ(damage->CalculateUnitDamage(EUnitType::Archon).finalDamage, 70.0f);

  // A caller's 0.25 with no other bonus gives 0.25 + upgrade, not 0.25 x (1 + upgrade).
  game::DamageCalculationData data(EUnitType::Turret, 70.0f, 2.0f);
  data.upgradeMultiplier = 0.3f;
  data.percentageModifiers = 0.25f;
  EXPECT_NEAR(damage->CalculateDamageWithAdvancedFormula(data).baseDamage, 140.0f * 0.55f, 1e-3f);
  // A modifier of 1 is the neutral value, and the upgrade of 0.3 is added to it: 140 x 1.3 = 182.
  // The flat 10 comes on top for 192; scaled along with the attack it would give 195.
  data.percentageModifiers = 1.0f;
  data.additionalDamage = 10.0f;
  EXPECT_NEAR(damage->CalculateDamageWithAdvancedFormula(data).baseDamage, 10.0f + 140.0f * 1.3f, 1e-3f);
  // The two calls treat their number differently. The first multiplies by it, 140 x 0.25 = 35,
  // while the second adds it to 1, 140 x 1.5 = 210.
  EXPECT_FLOAT_EQ(damage->CalculateBaseDamageOnly(EUnitType::Turret, 0.25f), 35.0f);
  EXPECT_FLOAT_EQ(damage->CalculateBaseDamageOnlyWithMultiplier(EUnitType::Turret, 0.5f), 210.0f);
}

TEST_F(DamageCalculationTest, CriticalWhenTheRollIsStrictlyBelowTheChance) {
  game::DamageCalculationData data(EUnitType::Turret, 70.0f, 1.0f);
  data.upgradeMultiplier = 0.0f;
  data.criticalMultiplier = 2.0f;
  struct Case {
    float chance;
    bool critical;
  };
  // A second generator with the same seed foretells the first roll. Using that value as the chance
  // tests the exact tie, which must not be critical.
  engine::Random probe{7};
  const float firstRoll = probe.Value();
  for (const Case c : {Case{0.0f, false}, Case{1.2f, true}, Case{firstRoll, false}}) {
    // Starting the seed again before each case makes its roll the first one, equal to firstRoll.
    // Without this the third case would compare against a later roll.
    random = engine::Random{7};
    data.criticalChance = c.chance;
    const game::DamageResult hit = damage->CalculateDamageWithAdvancedFormula(data);
    EXPECT_EQ(hit.isCritical, c.critical) << c.chance;
    EXPECT_FLOAT_EQ(hit.finalDamage, c.critical ? 140.0f : 70.0f) << c.chance;
    // The base damage stays 70 even on a critical hit; the multiplier of 2 only enters the final
    // damage.
    EXPECT_FLOAT_EQ(hit.baseDamage, 70.0f);
  }
}

TEST_F(DamageCalculationTest, WithoutAVordanTheDistanceFactorIsOne) {
  EXPECT_FLOAT_EQ(damage->CalculateDistanceBasedDamageMultiplier({0.0f, 5.0f}), 1.0f);
  // A height of 16 would cost damage if a Vordan were there to measure from, yet the full 70
  // remains.
  EXPECT_FLOAT_EQ(damage->CalculateUnitDamage(EUnitType::Archon, 1.0f, 0.0f, {0.0f, 16.0f}).finalDamage, 70.0f);
}

TEST_F(DamageCalculationTest, SkinAndGuildFinalsAreAdded) {
  damage->skin = 1.1f;
  damage->guild = 0.15f;
  // The sum 1.1 + 0.15 gives 1.25 and so 87.5. Multiplying 1.1 by 1.15 would give 88.55, well
  // outside the tolerance.
  EXPECT_NEAR(damage->CalculateUnitDamage(EUnitType::Archon).finalDamage, 70.0f * 1.25f, 1e-3f);
  EXPECT_NEAR(damage->CalculateBaseDamageOnly(EUnitType::Archon), 70.0f * 1.25f, 1e-3f);
  // The static query does not go through the override and finds no guild raid, so it stays 0
  // although the formula has just used 0.15.
  EXPECT_FLOAT_EQ(DamageCalculationManager::GetGuildFinalAttackBonus(), 0.0f);
}

TEST_F(DamageCalculationTest, LevelBonusStepsAndTheIncrementOfTheNextLevel) {
  struct Case {
    int32_t level;
    float bonus;
    float step;       // what the next level adds to the bonus
    float increment;  // what the upgrade screen shows
  };
  // The bonus starts after level 1 and its step grows by 0.01 every five levels: levels 2 to 6 add
  // 0.01 each, 7 to 11 add 0.02, and so on up to 0.06 for 27 to 31. Level 11 therefore has 0.05 +
  // 0.10 = 0.15, and past 31 the total stays at 1.05.
  for (const Case c : {Case{0, 0.0f, 0.0f, 0.0f}, Case{1, 0.0f, 0.01f, 0.01f}, Case{5, 0.04f, 0.01f, 0.01f},
                       Case{6, 0.05f, 0.02f, 0.02f}, Case{11, 0.15f, 0.03f, 0.03f}, Case{25, 0.70f, 0.05f, 0.05f},
                       Case{26, 0.75f, 0.06f, 0.0f}, Case{30, 0.99f, 0.06f, 0.0f}, Case{31, 1.05f, 0.0f, 0.0f},
                       Case{40, 1.05f, 0.0f, 0.0f}}) {
    EXPECT_NEAR(DamageCalculationManager::CalculateUnitLevelBonus(c.level), c.bonus, 1e-5f) << c.level;
    // The screen's bands stop at 25, although levels 26-30 still add 0.06 each.
    EXPECT_NEAR(DamageCalculationManager::CalculateLevelIncrement(c.level), c.increment, 1e-6f) << c.level;
    if (c.level >= 1) {
      EXPECT_NEAR(DamageCalculationManager::CalculateUnitLevelBonus(c.level + 1) -
                      DamageCalculationManager::CalculateUnitLevelBonus(c.level),
                  c.step, 1e-5f)
          << c.level;
    }
  }
  // Every unit but Thor reports level 6, the Marine included, so the zero expected for the Marine
  // below comes from its type and not from its level.
  damage->SetUnitLevelSource([](EUnitType type) { return type == EUnitType::Thor ? 26 : 6; });
  EXPECT_FLOAT_EQ(damage->GetCriticalMultiplierBonusIncrement(EUnitType::Thor), 0.0f);
  EXPECT_NEAR(damage->GetCriticalMultiplierBonusIncrement(EUnitType::Turret), 0.02f, 1e-6f);
  EXPECT_FLOAT_EQ(damage->GetCriticalMultiplierBonusIncrement(EUnitType::Marine), 0.0f);
  // Ten units at level 6 and Thor at 26: every non-Marine unit gets the same bonus.
  damage->SetUnitCriticalBase(EUnitType::Turret, {0.1f, 1.5f});
  // The extra chance is given in percent: 0.1 + 5 / 100 = 0.15.
  const game::CriticalInfo turret = damage->GetUnitCriticalInfo(EUnitType::Turret, 5.0f);
  EXPECT_NEAR(turret.chance, 0.15f, 1e-6f);
  // The bonus sums over all the units and not just the Turret's own level: 1.5 + 0.5 + 0.75 =
  // 2.75.
  EXPECT_NEAR(turret.multiplier, 1.5f + 10 * 0.05f + 0.75f, 1e-5f);
  const game::CriticalInfo marine = damage->GetUnitCriticalInfo(EUnitType::Marine);
  // The Marine takes no share in that sum and keeps the default pair, as no base was set for it.
  EXPECT_FLOAT_EQ(marine.chance, 0.05f);
  EXPECT_FLOAT_EQ(marine.multiplier, 1.5f);
}

TEST_F(DamageCalculationTest, MinionHeroBuffRunsOnGameTimeAndSetsTheMarineCooldownFactor) {
  game::CooldownAccelerationManager cooldowns;
  damage->UseCooldownAccelerationManager(&cooldowns);
  RunFrame();
  // The numbers are 20 % damage, 25 % cooldown acceleration, 10 % critical chance and 5 seconds.
  // The acceleration becomes a factor of 1.25, and the chance adds to the Marine's 0.05 to make
  // 0.15.
  damage->ApplyMinionHeroBuff(20.0f, 25.0f, 10.0f, 5.0f);
  EXPECT_TRUE(damage->IsMinionHeroBuffActive());
  EXPECT_FLOAT_EQ(cooldowns.GetMinionHeroAcceleration(), 1.25f);
  EXPECT_NEAR(damage->GetUnitCriticalInfo(EUnitType::Marine).chance, 0.15f, 1e-6f);
  // At 4.5 of the 5 seconds the buff still holds; one more second takes it past the end.
  RunFor(4.5f);
  EXPECT_FLOAT_EQ(damage->GetMinionDamageBuffPercent(), 20.0f);
  RunFor(1.0f);
  EXPECT_FALSE(damage->IsMinionHeroBuffActive());
  EXPECT_FLOAT_EQ(damage->GetMinionCritChanceBonus(), 0.0f);
  EXPECT_FLOAT_EQ(damage->GetMinionDamageBuffPercent(), 0.0f);
  // The cooldown factor goes back to 1, its neutral value, whereas the two bonuses go back to 0.
  // The expiry has to reach the cooldown manager as well as the damage manager.
  EXPECT_FLOAT_EQ(cooldowns.GetMinionHeroAcceleration(), 1.0f);
}

}  // namespace
