// The Vordan's chip reactions: the reflect shield's charges and strike back, the critical
// immunity threshold once a battle, the shock waves at the health checkpoints with their 12 u/s
// front, the heals on kills and the Ark mode, where no chip acts.

#include <gtest/gtest.h>

#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/vordan/VordanDeviceSupport.h"
#include "game/core/messages/BattleMessages.h"

namespace game::vordantest {
namespace {

class VordanChipReactionsTest : public VordanDeviceTest {
 protected:
  void Socket(std::vector<AppliedChipEffect> effects) { chips->SetUnitChipEffects(EUnitType::Vordan, std::move(effects)); }
};

TEST_F(VordanChipReactionsTest, ReflectShieldCancelsEachChargedHitAndStrikesALivingAttackerBack) {
  Socket({{EChipEffectType::VordanReflectShield, 2.0f, 20.0f}, {EChipEffectType::VordanReflectShield, 1.7f, 0.0f}});
  MakeVordan();
  ASSERT_EQ(base->ReflectShieldCharges(), 3);  // whole parts: 2 + 1
  BaseEnemyController* attacker = Enemy({0.0f, -2.0f});
  base->TakeDamage(50.0f, attacker);
  base->TakeDamage(50.0f, nullptr);  // no attacker: a charge is used, nothing is struck
  base->TakeDamage(50.0f, attacker);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 1000.0f);
  EXPECT_FLOAT_EQ(attacker->CurrentHealth, 1000.0f - 2.0f * 0.2f * 70.0f);
  base->TakeDamage(50.0f, attacker);  // no charge left: the hit lands
  EXPECT_FLOAT_EQ(base->CurrentHealth, 950.0f);
  EXPECT_EQ(base->ReflectShieldCharges(), 0);
}

TEST_F(VordanChipReactionsTest, CriticalImmunityCancelsTheFirstHitBelowItsThresholdOnceABattle) {
  Socket({{EChipEffectType::VordanCriticalImmunity, 30.0f, 3.0f}});
  MakeVordan();
  base->TakeDamage(650.0f);  // 35 %
  base->TakeDamage(100.0f);  // 35 % before the hit: no immunity yet, now 25 %
  ASSERT_FLOAT_EQ(base->CurrentHealth, 250.0f);
  base->TakeDamage(10.0f);
  EXPECT_TRUE(base->IsImmune());
  EXPECT_FLOAT_EQ(base->CurrentHealth, 250.0f);
  RunFor(2.9f);
  base->TakeDamage(10.0f);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 250.0f);
  RunFor(0.2f);
  EXPECT_FALSE(base->IsImmune());
  base->TakeDamage(10.0f);
  EXPECT_FALSE(base->IsImmune());
  EXPECT_FLOAT_EQ(base->CurrentHealth, 240.0f);
}

TEST_F(VordanChipReactionsTest, OneHitAcrossTwoCheckpointsSendsFourWavesWhoseFrontTravelsAtTwelve) {
  Socket({{EChipEffectType::VordanWaveOnHealthLoss, 25.0f, 2.0f}, {EChipEffectType::VordanWaveDamagePercent, 20.0f, 0.0f}});
  MakeVordan();
  BaseEnemyController* near = Enemy(base->Position() + engine::Vector2{0.0f, 6.0f});
  BaseEnemyController* far = Enemy(base->Position() + engine::Vector2{0.0f, 12.5f});
  RunFor(0.2f);  // detection measures them
  base->TakeDamage(200.0f);  // 80 %: no checkpoint crossed
  EXPECT_EQ(base->VordanWaveCount(), 0);
  base->TakeDamage(400.0f);  // 40 %: 75 and 50
  EXPECT_EQ(base->VordanWaveCount(), 2);
  const float wave = 0.25f * 70.0f * 1.2f;
  RunFor(0.45f);
  EXPECT_FLOAT_EQ(near->CurrentHealth, 1000.0f);
  EXPECT_EQ(base->VordanWaveCount(), 2);
  RunFor(0.1f);  // the first two fronts reach 6 units at 0.5 s; the next two start
  EXPECT_EQ(base->VordanWaveCount(), 4);
  EXPECT_NEAR(near->CurrentHealth, 1000.0f - 2.0f * wave, 0.01f);
  RunFor(0.55f);
  EXPECT_NEAR(near->CurrentHealth, 1000.0f - 4.0f * wave, 0.01f);
  EXPECT_FLOAT_EQ(far->CurrentHealth, 1000.0f);
  base->Heal(300.0f);  // 70 %: healing does not move the checkpoint
  base->TakeDamage(50.0f);
  EXPECT_EQ(base->VordanWaveCount(), 4);
}

TEST_F(VordanChipReactionsTest, AnEliteKillHealsItsShareThenTheFlatHealAndANormalKillOnlyTheFlat) {
  Socket({{EChipEffectType::VordanHealOnEliteBossKill, 10.0f, 0.0f}, {EChipEffectType::VordanHealOnKill, 50.0f, 0.0f}});
  MakeVordan();
  base->TakeDamage(500.0f);
  EnemyDiedMessage died;
  died.EnemyController = engine::Ref<BaseEnemyController>(Enemy({0.0f, 3.0f}, 100.0f, EEnemyType::Elite));
  broker.PublishSafe(died);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 650.0f);
  died.EnemyController = engine::Ref<BaseEnemyController>(Enemy({1.0f, 3.0f}, 100.0f));
  broker.PublishSafe(died);
  EXPECT_FLOAT_EQ(base->CurrentHealth, 700.0f);
}

TEST_F(VordanChipReactionsTest, InTheArkModeNoChipActs) {
  chips->SetArkMode(true);
  Socket({{EChipEffectType::VordanReflectShield, 2.0f, 20.0f}, {EChipEffectType::VordanDefense, 500.0f, 10.0f},
          {EChipEffectType::VordanWaveOnHealthLoss, 10.0f, 1.0f}});
  MakeVordan();
  EXPECT_EQ(base->ReflectShieldCharges(), 0);
  EXPECT_EQ(base->GetChipVordanDefenseBonus(), std::make_pair(0.0f, 0.0f));
  base->TakeDamage(300.0f, Enemy({0.0f, -2.0f}));
  EXPECT_FLOAT_EQ(base->CurrentHealth, 700.0f);
  EXPECT_EQ(base->VordanWaveCount(), 0);
}

TEST_F(VordanChipReactionsTest, DefenceChipsRaiseTheMaximumAndCutHitsFlatThenByThePercentBelowTheirThreshold) {
  Socket({{EChipEffectType::VordanDefense, 200.0f, 10.0f}, {EChipEffectType::VordanCriticalDefense, 50.0f, 50.0f}});
  MakeVordan();
  EXPECT_FLOAT_EQ(base->MaxHealth(), 1200.0f);
  base->TakeDamage(610.0f);  // 600 after the flat 10, at full health
  EXPECT_FLOAT_EQ(base->CurrentHealth, 600.0f);
  base->TakeDamage(110.0f);  // 50 % is not below 50: no percent yet
  EXPECT_FLOAT_EQ(base->CurrentHealth, 500.0f);
  base->TakeDamage(110.0f);  // below 50 %: (110 - 10) x 0.5
  EXPECT_FLOAT_EQ(base->CurrentHealth, 450.0f);
}

}  // namespace
}  // namespace game::vordantest
