#pragma once
// The built-in layouts of the character screen and its popups ("UI/EquipmentPopup",
// "UI/AtkOverviewPopup", "UI/EquipmentDetailPopup", "UI/EquipmentResultDetailPopup", the three
// equipment filter popups) and of the gear cells other screens list ("UI/EquipmentInventoryItem",
// "UI/ChipInventoryItem") with the two flight objects of the equip animations. Registering them
// also ties the character screen to the lobby's HeroUpgrade tab. A template already registered at
// a path is left alone.

#include <string>

namespace game {

struct EquipmentScreenTemplates {
  static constexpr const char* EQUIPMENT_TRAIL_PATH = "UI/EquipmentTrailEffect";
  static constexpr const char* CHIP_TRAIL_PATH = "UI/ChipTrailEffect";
  static constexpr const char* STAT_ITEM_PATH = "UI/SimpleStatItem";
  static std::string EquipmentCellPath();
  static std::string ChipCellPath();
  static void RegisterAll();
};

}  // namespace game
