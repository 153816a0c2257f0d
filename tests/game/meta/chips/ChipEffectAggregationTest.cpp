// The chip effects in play, built from the chip manager's sockets: global and named units, the
// Ark mode, the sum rules, the merged cache, and a per-hit lookup that allocates nothing.

#include <gtest/gtest.h>

#include "game/meta/GearFixture.h"
#include "game/modes/ark/ArkManager.h"
#include "support/AllocationCount.h"

namespace {

using game::ChipEquipResult;
using game::ChipManager;
using game::EChipAcquireSource;
using game::EChipEffectType;
using game::EChipRarityType;
using game::EquipmentType;
using game::EUnitType;

class ChipEffectAggregationTest : public test_meta::GearTest {
 protected:
  void SocketRow(int32_t chipID, int32_t slot, EChipRarityType rarity = EChipRarityType::Common) {
    auto chip = ChipManager::MakeChip(*chips->GetChipEffectData(chipID), rarity, 1);
    chips->AddToInventory(chip, false, false, EChipAcquireSource::None);
    ASSERT_EQ(chips->EquipChip(chip, slot, true), ChipEquipResult::Success);
  }
  game::ChipEffectManager& StartEffects() {
    auto& effects = Give<game::ChipEffectManager>();
    EXPECT_TRUE(Start(effects));
    return effects;
  }
};

TEST_F(ChipEffectAggregationTest, GlobalAndNamedUnitsArkModeSumRulesAndTheMergedCache) {
  StartChips();
  auto& effects = StartEffects();
  EXPECT_TRUE(effects.GetAppliedEffects(EUnitType::Marine).empty());
  EXPECT_FALSE(effects.HasEffect(EUnitType::Marine, EChipEffectType::MarineDamagePercent));

  SocketRow(50201, 0);                             // Armor: attack, every unit
  SocketRow(51201, 1, EChipRarityType::Uncommon);  // the same effect again (placed unchecked)
  SocketRow(50301, 0);                             // Weapon: Marine damage
  const float flat = chips->GetChipEffectData(50201)->effectValue + chips->GetChipEffectData(51201)->effectValue;
  EXPECT_FLOAT_EQ(effects.GetTotalEffectValue(EUnitType::Turret, EChipEffectType::AttackPowerFlat), flat);
  const auto& marine = effects.GetAppliedEffects(EUnitType::Marine);
  ASSERT_EQ(marine.size(), 3u);
  EXPECT_EQ(marine[0].effectType, EChipEffectType::MarineDamagePercent);  // own first, then global
  EXPECT_EQ(marine[1].sourceSlotType, EquipmentType::Armor);
  EXPECT_EQ(&effects.GetAppliedEffects(EUnitType::Marine), &marine);  // cached
  EXPECT_EQ(effects.GetAppliedEffects(EUnitType::Turret).size(), 2u);
  EXPECT_EQ(effects.UnitChipEffects().size(), 1u);

  // The sum rule of the shipped file: the Vordan's heal is shown chip by chip for its sub-value.
  EXPECT_TRUE(effects.ShouldSumValue(EChipEffectType::VordanHealOnKill));
  EXPECT_FALSE(effects.ShouldSumSubValue(EChipEffectType::VordanHealOnKill));
  effects.LoadSumRulesText(R"({"datas":[{"effectType":501,"isValueSum":false},{"effectType":501,"isValueSum":true}]})");
  EXPECT_TRUE(effects.ShouldSumValue(EChipEffectType::AllDamagePercent));  // the later row
  effects.LoadSumRulesText("not json");
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[ChipEffectManager] ChipEffectSumData.json 파싱 오류: "));
  EXPECT_FALSE(effects.GetSumRule(EChipEffectType::AllDamagePercent).has_value());

  auto& ark = Give<game::ArkManager>();
  ark.EnterArkMode();
  auto& arkEffects = StartEffects();  // finds the Ark manager
  EXPECT_TRUE(arkEffects.GetAppliedEffects(EUnitType::Marine).empty());
  EXPECT_TRUE(arkEffects.GlobalChipEffects().empty());
  EXPECT_EQ(arkEffects.GetTotalEffectValue(EUnitType::Marine, EChipEffectType::MarineDamagePercent), 0.0f);
  EXPECT_FALSE(arkEffects.HasEffect(EUnitType::Marine, EChipEffectType::MarineDamagePercent));
}

TEST_F(ChipEffectAggregationTest, ASocketingRebuildsAndAPerHitLookupAllocatesNothing) {
  StartChips();
  auto& effects = StartEffects();
  SocketRow(50301, 0);
  const auto* before = &effects.GetAppliedEffects(EUnitType::Marine);
  int32_t changed = 0;
  effects.OnChipEffectsChanged.Add([&](EUnitType) { ++changed; });
  SocketRow(50201, 0);
  EXPECT_EQ(changed, 2 * 14);  // the addition and the socketing: once per unit type each
  const auto& after = effects.GetAppliedEffects(EUnitType::Marine);
  EXPECT_EQ(after.size(), 2u);
  (void)before;

  float sink = 0.0f;
  support::AllocationCount count;
  for (int hit = 0; hit < 1000; ++hit) {
    for (const auto& effect : effects.GetAppliedEffects(EUnitType::Marine)) sink += effect.effectValue;
    sink += effects.GetTotalEffectValue(EUnitType::Marine, EChipEffectType::MarineDamagePercent);
    sink += effects.GetTotalSubEffectValue(EUnitType::Archon, EChipEffectType::AttackPowerFlat);
  }
  EXPECT_EQ(count.Stop(), 0);
  EXPECT_GT(sink, 0.0f);
}

}  // namespace
