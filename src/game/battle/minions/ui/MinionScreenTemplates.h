#pragma once
// The built-in layouts of the minion screens: "UI/MinionMainUI" (with the gacha tab and the
// management tab), "UI/MinionUpgradeUI", "UI/MinionResultPopup", "UI/MinionGachaProbabilityPopup",
// "UI/AllStatPopup", and the list icon, level, stat and skill boxes and probability row.

namespace game {

struct MinionScreenTemplates {
  static constexpr const char* STAR_FULL_SPRITE = "Sprites/UI/Minion/Star_Full";
  static constexpr const char* STAR_EMPTY_SPRITE = "Sprites/UI/Minion/Star_Empty";
  static constexpr const char* EDIT_NORMAL_SPRITE = "Sprites/UI/Minion/EditButton_Normal";
  static constexpr const char* EDIT_EDITING_SPRITE = "Sprites/UI/Minion/EditButton_Editing";
  static constexpr const char* GACHA_MACHINE_SPRITE = "Sprites/UI/Minion/GachaMachine";
  static void RegisterAll();
};

}  // namespace game
