#pragma once
// The built-in layouts of the stage information screens: "UI/StageInfoPopupUI" (its tabs
// "StageInfoTabButton" and "ClearListTabButton", "StageNameText", the enemy areas, the reward row,
// "ClearListStatusText" and the clear-list content), its clear-list entry "UI/ClearListItem"
// ("RankText", "NicknameText", "AttackPowerText", the unit rows) and "UI/StageInfoPopup" (the
// presenter-driven twin without tabs). Drawn with plain colours; a template already registered at a
// path is left alone.

namespace game {

struct StageInfoTemplates {
  static constexpr const char* CLEAR_LIST_ITEM_PATH = "UI/ClearListItem";
  static void RegisterAll();
};

}  // namespace game
