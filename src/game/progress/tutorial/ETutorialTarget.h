#pragma once

#include <cstdint>

namespace game {

// The screen elements the tutorial can highlight. The members are declared
// with the feature that owns them.
enum class ETutorialTarget : int32_t {
  None = 0,
  // The lobby's treasure-box list button.
  TreasureBoxListButton = 2,
  // The treasure-box list's first row: its first-clear box.
  FirstClearTreasureBox = 3,
  // The bottom tab bar's buttons.
  HeroUpgradeTabButton = 5,
  // The character screen: its first inventory cells, the equipment tab, the equip and hero-upgrade
  // buttons.
  FirstChipInInventory = 6,
  ChipEquipButton = 7,
  EquipmentTab = 8,
  FirstEquipmentInInventory = 9,
  EquipmentEquipButton = 10,
  HeroUpgradeUIButton = 11,
  // The hero upgrade screen's first option and close button.
  FirstHeroUpgradeButton = 12,
  HeroUpgradeBackButton = 13,
  LobbyTabButton = 14,
  UnitUpgradeTabButton = 16,
  // The unit upgrade tab: the Turret's slot, the detail popup's upgrade and close buttons.
  TurretUnitSlot = 17,
  TurretUpgradeButton = 18,
  UnitUpgradeCloseButton = 19,
};

}  // namespace game
