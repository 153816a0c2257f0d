#pragma once
// The screen elements the tutorial's navigation overlay can point at, one control of one screen
// each. The settings of every target are in TutorialNavigationConfig, its handler comes from
// TutorialTargetHandlerFactory.

#include <cstdint>
#include <string>

namespace game {

enum class ETutorialTarget : int32_t {
  None = 0,
  FirstCardSelection = 1,
  // The lobby's treasure-box list button, the list's first-clear box and its close button.
  TreasureBoxListButton = 2,
  FirstClearTreasureBox = 3,
  TreasureBoxListCloseButton = 4,
  // The bottom tab bar's hero upgrade tab.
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
  GameStartButton = 15,
  UnitUpgradeTabButton = 16,
  // The unit upgrade tab: the Turret's slot, the detail popup's upgrade and close buttons.
  TurretUnitSlot = 17,
  TurretUpgradeButton = 18,
  UnitUpgradeCloseButton = 19,
  PatrolButton = 20,
  PatrolReceiveButton = 21,
  DungeonButton = 22,
  LuckyDungeonButton = 23,
  // The character screen's enhancement tab and the workshop's refinement tab.
  EnhancementTabButton = 24,
  WorkshopRefinementButton = 25,
  // Older names of the same values.
  TreasureBoxButton = 2,
  TreasureBoxReward = 3,
  HeroUpgradeButton = 5,
  FirstHeroUpgrade = 12,
  BackToLobbyButton = 14,
  UnitUpgradeButton = 16,
  TurretUnit = 17,
};

// The target's name for log lines ("GameStartButton"); the number for a value outside 0 to 25.
std::string TutorialTargetName(ETutorialTarget target);

}  // namespace game
