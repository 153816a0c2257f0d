// The enemy skill framework and the four defensive skills on the manual clock: the factory's
// registry (every code from 1 to 38 has its class, the others none), the shield guard raised by a
// 30 % hit, five quick hits on the damage immunity, the damage reduction at Arg1 150 and -10, and
// the cooldown evasion that never becomes ready at Arg1 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemy_skills/defense/CooldownEvasionSkill.h"
#include "game/battle/enemy_skills/defense/DamageImmunitySkill.h"
#include "game/battle/enemy_skills/defense/DamageReductionSkill.h"
#include "game/battle/enemy_skills/defense/ShieldGuardSkill.h"
#include "game/battle/enemies/EnemyTestSupport.h"

namespace game::enemytest {
namespace {

class EnemySkillsTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    texts = AddManager<DamageTextManager>("DamageTextManager");
    texts->DefenseTextShown.Add([this](const std::string& key, engine::Vector2) { shown.push_back(key); });
  }
  BaseEnemyController* WithSkill(EEnemySkillType code, std::vector<float> args, float health = 100.0f) {
    auto row = Row(11001, EEnemyType::Normal, health);
    row->skillType = code;
    float* fields[] = {&row->enemyArg1, &row->enemyArg2, &row->enemyArg3, &row->enemyArg4, &row->enemyArg5};
    for (size_t i = 0; i < args.size() && i < 5; ++i) *fields[i] = args[i];
    return Spawn(row);
  }
  static void Hit(BaseEnemyController* enemy, float damage) {
    enemy->TakeDamage(damage, EUnitRaceType::Human, engine::Vector2{});
  }
  size_t Count(const std::string& key) const { return static_cast<size_t>(std::count(shown.begin(), shown.end(), key)); }

  DamageTextManager* texts = nullptr;
  std::vector<std::string> shown;
};

TEST_F(EnemySkillsTest, TheFactoryMakesAClassForEveryCodeFromOneTo38AndNoneOtherwise) {
  for (int32_t value = 0; value <= 40; ++value) {
    const auto code = static_cast<EEnemySkillType>(value);
    auto skill = EnemySkillFactory::Create(code);
    const bool built = value >= 1 && value <= 38;
    EXPECT_EQ(skill != nullptr, built) << value;
    if (skill) {
      EXPECT_EQ(skill->SkillType(), code);
    }
  }
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
  // An enemy whose code has no class (none at all here) fights with the neutral answers.
  BaseEnemyController* plain = WithSkill(EEnemySkillType::None, {100.0f});
  EXPECT_EQ(plain->CurrentSkill(), nullptr);
  Hit(plain, 10.0f);
  EXPECT_FLOAT_EQ(plain->CurrentHealth, 90.0f);
}

TEST_F(EnemySkillsTest, AThirtyPercentHitRaisesTheShieldGuardForArg1Seconds) {
  BaseEnemyController* enemy = WithSkill(EEnemySkillType::ShieldGuard, {2.0f});
  auto* guard = dynamic_cast<ShieldGuardSkill*>(enemy->CurrentSkill());
  ASSERT_NE(guard, nullptr);
  Hit(enemy, 30.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 70.0f);  // the raising hit lands in full
  EXPECT_TRUE(guard->IsGuardUp());
  EXPECT_EQ(Count(BaseEnemySkill::DEFENSE_TEXT_KEY), 1u);
  Hit(enemy, 10.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 70.0f);
  EXPECT_EQ(Count(BaseEnemySkill::DEFENSE_TEXT_KEY), 2u);
  RunFor(2.1f);
  EXPECT_FALSE(guard->IsGuardUp());
  Hit(enemy, 10.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 60.0f);
  EXPECT_FALSE(guard->IsGuardUp());  // nothing accumulated while it was up
}

TEST_F(EnemySkillsTest, FiveQuickHitsOnTheImmunityAreRefusedAndAfterFourChargesEveryHitLands) {
  BaseEnemyController* enemy = WithSkill(EEnemySkillType::DamageImmunity, {});
  auto* immunity = dynamic_cast<DamageImmunitySkill*>(enemy->CurrentSkill());
  ASSERT_NE(immunity, nullptr);
  for (int i = 0; i < 5; ++i) Hit(enemy, 5.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 100.0f);
  EXPECT_EQ(immunity->RemainingImmunityCount(), 3);
  EXPECT_EQ(Count(BaseEnemySkill::DEFENSE_TEXT_KEY), 6u);  // two for the first, one for each other
  for (int charge = 0; charge < 3; ++charge) {
    RunFor(0.4f);
    EXPECT_FALSE(immunity->IsImmunityActive());
    Hit(enemy, 5.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 100.0f);
  }
  EXPECT_EQ(immunity->RemainingImmunityCount(), 0);
  Hit(enemy, 5.0f);  // inside the last window
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 95.0f);
  RunFor(0.4f);
  Hit(enemy, 5.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 90.0f);
}

TEST_F(EnemySkillsTest, TheDamageReductionStartsAfterItsHitAndIsClampedToZeroAndOne) {
  struct Case {
    float percent;
    float reducedHit;
  };
  for (const Case c : {Case{150.0f, 0.0f}, Case{-10.0f, 10.0f}, Case{40.0f, 6.0f}}) {
    BaseEnemyController* enemy = WithSkill(EEnemySkillType::DamageReduction, {c.percent, 1.0f, 5.0f});
    auto* reduction = dynamic_cast<DamageReductionSkill*>(enemy->CurrentSkill());
    ASSERT_NE(reduction, nullptr);
    Hit(enemy, 10.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 90.0f) << c.percent;  // the activating hit is not reduced
    EXPECT_TRUE(reduction->IsReductionActive());
    Hit(enemy, 10.0f);
    EXPECT_NEAR(enemy->CurrentHealth, 90.0f - c.reducedHit, 1e-4f) << c.percent;
    const float before = enemy->CurrentHealth;
    RunFor(1.1f);
    EXPECT_FALSE(reduction->IsReductionActive());
    Hit(enemy, 10.0f);  // the cooldown of 5 s from the activation still runs
    EXPECT_FALSE(reduction->IsReductionActive());
    EXPECT_NEAR(enemy->CurrentHealth, before - 10.0f, 1e-4f);
  }
}

TEST_F(EnemySkillsTest, ASwallowedEnemysSkillFeelsNoHitButItsDamageReductionStillStarts) {
  struct Case {
    EEnemySkillType code;
    bool reacts;
  };
  for (const Case c : {Case{EEnemySkillType::ShieldGuard, false}, Case{EEnemySkillType::DamageReduction, true}}) {
    BaseEnemyController* enemy = WithSkill(c.code, {2.0f, 1.0f, 5.0f});
    enemy->BeginDevour(10.0f, nullptr, {});
    ASSERT_TRUE(enemy->IsDevoured());
    Hit(enemy, 30.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth, 70.0f) << static_cast<int>(c.code);
    if (auto* guard = dynamic_cast<ShieldGuardSkill*>(enemy->CurrentSkill())) {
      EXPECT_EQ(guard->IsGuardUp(), c.reacts);
    }
    if (auto* reduction = dynamic_cast<DamageReductionSkill*>(enemy->CurrentSkill())) {
      EXPECT_EQ(reduction->IsReductionActive(), c.reacts);
    }
  }
}

TEST_F(EnemySkillsTest, TheCooldownEvasionTakesOneHitPerCooldownAndNeverWithArg1Zero) {
  BaseEnemyController* never = WithSkill(EEnemySkillType::CooldownEvasion, {0.0f});
  BaseEnemyController* weaving = WithSkill(EEnemySkillType::CooldownEvasion, {1.0f});
  Hit(weaving, 10.0f);
  EXPECT_FLOAT_EQ(weaving->CurrentHealth, 90.0f);  // not ready when it enters
  for (int second = 0; second < 3; ++second) {
    RunFor(1.05f);
    Hit(never, 1.0f);
    Hit(weaving, 10.0f);
    Hit(weaving, 10.0f);
  }
  EXPECT_FLOAT_EQ(never->CurrentHealth, 97.0f);
  EXPECT_FLOAT_EQ(weaving->CurrentHealth, 60.0f);  // one of each pair missed
  EXPECT_EQ(Count(BaseEnemySkill::EVASION_TEXT_KEY), 3u);
}

}  // namespace
}  // namespace game::enemytest
