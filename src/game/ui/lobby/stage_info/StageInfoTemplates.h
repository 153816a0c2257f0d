#pragma once
// The built-in layouts of the stage information screens: "UI/StageInfoPopupUI" (its tabs
// "StageInfoTabButton" and "ClearListTabButton", "StageNameText", the enemy areas, the reward row,
// "ClearListStatusText" and the clear-list content), its clear-list entry "UI/ClearListItem"
// ("RankText", "NicknameText", "AttackPowerText", the unit rows) and "UI/StageInfoPopup" (the
// presenter-driven twin without tabs). Drawn with plain colours; a template already registered at a
// path is left alone.

namespace engine {
class GameObject;
}

namespace game {

class StageInfoPopupBase;

struct StageInfoTemplates {
  static constexpr const char* CLEAR_LIST_ITEM_PATH = "UI/ClearListItem";
  static void RegisterAll();
  // The dimmed background that closes the popup and the body with its close button ("CloseButton").
  static engine::GameObject* BuildShell(engine::GameObject& root, StageInfoPopupBase& popup, const char* bodyName);
  // The enemy areas (none, one, several with paging), the normal enemies and the reward row.
  static void BuildContent(engine::GameObject& panel, StageInfoPopupBase& popup, engine::GameObject*& overlay);
};

}  // namespace game
