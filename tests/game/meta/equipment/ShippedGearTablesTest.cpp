// The shipped equipment and chip tables read back through the managers that use them.

#include <gtest/gtest.h>

#include <set>

#include "game/core/localization/LocalizationManager.h"
#include "game/meta/GearFixture.h"

namespace {

using game::EChipRarityType;
using game::EquipmentRarity;
using game::EquipmentTier;
using game::EquipmentType;

class ShippedGearTablesTest : public test_meta::GearTest {};

TEST_F(ShippedGearTablesTest, EquipmentTiersLevelsAndPricesAreComplete) {
  auto& equipment = StartEquipment();
  for (int32_t tier = 0; tier <= 5; ++tier) {
    // Starts over for each tier, so attack power must be above zero at the first rarity and rise
    // strictly with each following one, while tiers are not compared with each other.
    float previous = 0.0f;
    for (EquipmentRarity rarity : engine::EnumValues<EquipmentRarity>()) {
      auto item = equipment.CreateEquipment(rarity, EquipmentType::Weapon, static_cast<EquipmentTier>(tier));
      EXPECT_GT(item->attackPower, previous) << tier << engine::EnumToString(rarity);
      previous = item->attackPower;
      // Checks both directions: rarities with a value of 3 or more need a bonus, and those from 0
      // to 2 must have none.
      EXPECT_EQ(item->bonusValue > 0.0f, static_cast<int32_t>(rarity) >= 3);
      EXPECT_GT(equipment.GetDismantleValue(rarity, static_cast<EquipmentTier>(tier)), 0);
    }
    EXPECT_GT(equipment.CalculateRefinementCost(EquipmentRarity::Epic, static_cast<EquipmentTier>(tier)), 0);
  }
  EXPECT_EQ(equipment.MaxEnhancementLevel(), 30);
  // Both ends count, so 31 rows are needed, including one for level 30 itself.
  for (int32_t level = 0; level <= 30; ++level) {
    const auto* row = equipment.GetEquipmentUpgradeData(level);
    ASSERT_NE(row, nullptr) << level;
    EXPECT_GT(row->goldCost, 0);
    // The first level costs gold only, so a new player can buy it after the first battle.
    if (level == 0) {
      EXPECT_EQ(row->kitCost, 0);
    } else {
      EXPECT_GT(row->kitCost, 0);
    }
  }
  EXPECT_NE(equipment.GetEquipmentBonusTypeName(game::EquipmentBonusType::AllUnitsAttack), "AllUnitsAttack");
  // Comes after the lookups above so that an error they logged about this table also fails the
  // test.
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "EquipmentUpgradeData"));
}

TEST_F(ShippedGearTablesTest, EveryRarityHasTwoChipRowsPerSlotAndTheFollowedIdsExist) {
  auto& chips = StartChips();
  for (EChipRarityType rarity : engine::EnumValues<EChipRarityType>()) {
    for (EquipmentType slot : engine::EnumValues<EquipmentType>()) {
      // Counted per rarity and slot, so a surplus in one slot cannot hide a shortage in another.
      size_t rows = 0;
      for (const auto& row : chips.GetEffectDataCache().at(rarity)) {
        if (row.slotType != slot) continue;
        ++rows;
        EXPECT_NE(row.effectType, game::EChipEffectType::None);
        // Getting the key itself back counts as a missing text.
        EXPECT_NE(game::LocalizationManager::GetLocalizedText(row.description), row.description) << row.chipID;
      }
      EXPECT_GE(rows, 2u) << engine::EnumToString(rarity) << " " << engine::EnumToString(slot);
    }
  }
  // A missing id does not stop the loop, so one run reports them all.
  for (int32_t id : {53029, 53030, 53134, 53333, 50006, 50108, 50209, 50303, 50403, 50503})
    EXPECT_NE(chips.CreateChipByID(id, 1), nullptr) << id;
}

}  // namespace
