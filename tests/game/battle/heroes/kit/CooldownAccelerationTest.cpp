// Cooldown acceleration: factors add as bonuses, stored factors floor at 0.1, the chip sum, the
// invalid-total log once per battle and the cap.

#include <gtest/gtest.h>

#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "support/EngineFixture.h"

namespace {

using game::EChipEffectType;
using game::EUnitRaceType;
using game::EUnitType;

// The fixture hands the manager a raw pointer to its own chip manager, so each test sets factors
// or chip effects and reads the combined result back. The member order matters: chips is declared
// first and is therefore destroyed after the fixture lets go of cooldowns.
class CooldownAccelerationTest : public support::EngineTest {
 protected:
  void SetUp() override {
    support::EngineTest::SetUp();
    cooldowns = std::make_shared<game::CooldownAccelerationManager>();
    cooldowns->UseChipEffectManager(&chips);
    cooldowns->ResetRuntimeStateForBattle();
  }
  game::ChipEffectManager chips;
  std::shared_ptr<game::CooldownAccelerationManager> cooldowns;
};

// Bonuses are summed over a base of 1: 1 + 0.2 + 0.5 + 0.1 = 1.8. Multiplying the three factors
// would give 1.98, which the tolerance rejects.
TEST_F(CooldownAccelerationTest, FactorsAddAsBonusesAndStoredFactorsFloorAtATenth) {
  EXPECT_FLOAT_EQ(cooldowns->GetTotalAcceleration(EUnitType::Turret, EUnitRaceType::Machine), 1.0f);
  cooldowns->SetGlobalAcceleration(1.2f);
  cooldowns->SetRaceAcceleration(EUnitRaceType::Machine, 1.5f);
  cooldowns->SetUnitAcceleration(EUnitType::Turret, 1.1f);
  EXPECT_NEAR(cooldowns->GetTotalAcceleration(EUnitType::Turret, EUnitRaceType::Machine), 1.8f, 1e-5f);

  // The floor is applied when the factor is stored, so the getter already returns 0.1 and not the
  // 0.05 passed in.
  cooldowns->SetUnitAcceleration(EUnitType::Archon, 0.05f);
  EXPECT_FLOAT_EQ(cooldowns->GetUnitAcceleration(EUnitType::Archon), 0.1f);
  cooldowns->ResetAllAccelerations();
  cooldowns->MultiplyGlobalAcceleration(0.05f);
  EXPECT_FLOAT_EQ(cooldowns->GetGlobalAcceleration(), 0.1f);
  // The minion hero factor has a higher floor than the others: 0.8 is raised to 1.0, so it can't
  // slow its hero.
  cooldowns->SetMinionHeroAcceleration(0.8f);
  EXPECT_FLOAT_EQ(cooldowns->GetMinionHeroAcceleration(), 1.0f);
}

TEST_F(CooldownAccelerationTest, MinionHeroFactorRaisesOnlyTheMarine) {
  cooldowns->SetMinionHeroAcceleration(1.25f);
  EXPECT_FLOAT_EQ(cooldowns->GetTotalAcceleration(EUnitType::Marine, EUnitRaceType::Human), 1.25f);
  EXPECT_FLOAT_EQ(cooldowns->GetTotalAcceleration(EUnitType::Turret, EUnitRaceType::Machine), 1.0f);
}

// With a global 20 and a unit-specific 10, the Archon gets 1 + 0.2 + 0.2 + 0.1 = 1.5. The Turret
// has just the global effect, counted twice: 1.4.
TEST_F(CooldownAccelerationTest, GlobalChipEffectEntersTheSumTwice) {
  chips.SetGlobalChipEffects({{EChipEffectType::UnitCooldownAcceleration, 20.0f, 0.0f}});
  chips.SetUnitChipEffects(EUnitType::Archon, {{EChipEffectType::ArchonCooldownAcceleration, 10.0f, 0.0f}});
  EXPECT_FLOAT_EQ(cooldowns->GetChipCooldownAcceleration(EUnitType::Archon), 1.5f);
  EXPECT_FLOAT_EQ(cooldowns->GetChipCooldownAcceleration(EUnitType::Turret), 1.4f);

  chips.SetGlobalChipEffects({});
  // The same effect type set on the unit instead of globally counts once: 1 + 0.2 = 1.2.
  chips.SetUnitChipEffects(EUnitType::Turret, {{EChipEffectType::UnitCooldownAcceleration, 20.0f, 0.0f}});
  EXPECT_FLOAT_EQ(cooldowns->GetChipCooldownAcceleration(EUnitType::Turret), 1.2f);

  // Ark mode switches the chip bonus off although the Turret's effect is still set; an unbound
  // chip manager also yields the neutral 1.0.
  chips.SetArkMode(true);
  EXPECT_FLOAT_EQ(cooldowns->GetChipCooldownAcceleration(EUnitType::Turret), 1.0f);
  cooldowns->UseChipEffectManager(nullptr);
  EXPECT_FLOAT_EQ(cooldowns->GetChipCooldownAcceleration(EUnitType::Turret), 1.0f);
}

// Two stored factors of 0.1 are each a bonus of -0.9, so the total is 1 - 0.9 - 0.9 = -0.8, which
// can't serve as an acceleration and is replaced by 1.0.
TEST_F(CooldownAccelerationTest, InvalidTotalIsOneAndLoggedOncePerBattle) {
  cooldowns->SetRaceAcceleration(EUnitRaceType::Machine, 0.1f);
  cooldowns->SetUnitAcceleration(EUnitType::Turret, 0.1f);
  const auto invalidLines = [&] {
    int n = 0;
    for (const auto& entry : Logs()) {
      // The search text holds the float exactly as printed, so a change in the order of the
      // additions or in the number format can break this match.
      n += entry.message.find("[CooldownAccel] Turret 가속도가 유효하지 않음: -0.79999995 -> 1.0으로 리셋") != std::string::npos ? 1 : 0;
    }
    return n;
  };
  EXPECT_FLOAT_EQ(cooldowns->GetTotalAcceleration(EUnitType::Turret, EUnitRaceType::Machine), 1.0f);
  EXPECT_FLOAT_EQ(cooldowns->GetTotalAcceleration(EUnitType::Turret, EUnitRaceType::Machine), 1.0f);
  EXPECT_EQ(invalidLines(), 1);

  // The reset re-arms the message. The log itself is not cleared, so the count goes on from 1 to
  // 2.
  cooldowns->ResetRuntimeStateForBattle();
  cooldowns->SetRaceAcceleration(EUnitRaceType::Machine, 0.1f);
  cooldowns->SetUnitAcceleration(EUnitType::Turret, 0.1f);
  EXPECT_FLOAT_EQ(cooldowns->GetTotalAcceleration(EUnitType::Turret, EUnitRaceType::Machine), 1.0f);
  EXPECT_EQ(invalidLines(), 2);
}

TEST_F(CooldownAccelerationTest, TotalIsCappedAtTenAndPromotionFactors) {
  cooldowns->SetGlobalAcceleration(30.0f);
  EXPECT_FLOAT_EQ(cooldowns->GetTotalAcceleration(EUnitType::Thor, EUnitRaceType::Human), 10.0f);
  EXPECT_TRUE(cooldowns->WasCapped(EUnitType::Thor));
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);

  // These values fit one divided by the share of cooldown left: 50 leaves half, giving 2. At 100
  // nothing would be left, yet the result stays finite at 100.
  EXPECT_FLOAT_EQ(game::CooldownAccelerationManager::PromotionAccelerationFor(0), 1.0f);
  EXPECT_FLOAT_EQ(game::CooldownAccelerationManager::PromotionAccelerationFor(50), 2.0f);
  EXPECT_NEAR(game::CooldownAccelerationManager::PromotionAccelerationFor(100), 100.0f, 1e-3f);
  EXPECT_FLOAT_EQ(cooldowns->GetHordeDungeonPromotionAcceleration(EUnitType::Thor), 1.0f);
}

}  // namespace
