#pragma once
// The built-in layouts of the minion screens: "UI/MinionMainUI" (with the gacha tab and the
// management tab), "UI/MinionUpgradeUI", "UI/MinionResultPopup", "UI/MinionGachaProbabilityPopup",
// "UI/AllStatPopup", the list icon, level, stat and skill boxes and probability row, and each
// minion's preview "UI/MinionPreview/{id}".

#include <memory>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class MinionCostBox;
class MinionUIPrefabRegistrySO;

struct MinionScreenTemplates {
  static constexpr const char* STAR_FULL_SPRITE = "Sprites/UI/Minion/Star_Full";
  static constexpr const char* STAR_EMPTY_SPRITE = "Sprites/UI/Minion/Star_Empty";
  static constexpr const char* EDIT_NORMAL_SPRITE = "Sprites/UI/Minion/EditButton_Normal";
  static constexpr const char* EDIT_EDITING_SPRITE = "Sprites/UI/Minion/EditButton_Editing";
  static constexpr const char* GACHA_MACHINE_SPRITE = "Sprites/UI/Minion/GachaMachine";
  // The icons of the upgrade screen's level-up and promotion tabs.
  static constexpr const char* LEVEL_UP_TAB_ICON_SPRITE = "Sprites/UI/Minion/Tab/icon_levelup";
  static constexpr const char* PROMOTE_TAB_ICON_SPRITE = "Sprites/UI/Minion/Tab/icon_promote";
  // The gacha machine's picture, also the gacha tab's icon.
  static constexpr const char* GACHA_MACHINE_ART = "Sprites/UI/Minion/gacha_machine";
  // The management tab's icon: the first minion's portrait.
  static constexpr const char* MANAGEMENT_TAB_SPRITE = "Sprites/UI/Minion/Icon/2101";
  static constexpr const char* STAT_BOX_PATH = "UI/MinionStatBox";
  // The stat box's row templates: change rows, and unlock and preview rows.
  static constexpr const char* UPGRADE_TEXT_PATH = "UI/MinionUpgradeText";
  static constexpr const char* UNLOCK_PREVIEW_TEXT_PATH = "UI/MinionUnlockPreviewText";
  // One minion's preview template: a raw image filmed by a MinionPreviewRenderer that shows
  // that minion's battle object.
  static constexpr const char* PREVIEW_PATH_FORMAT = "UI/MinionPreview/{0}";
  static void RegisterAll();
  // The preview templates of every minion of the minion table, registered by id, and the
  // registry that names them (empty without MinionManager).
  static std::shared_ptr<const MinionUIPrefabRegistrySO> PreviewRegistry();
  // The stat box and the stat popup, which the relic screens share.
  static void RegisterSharedBoxes();
  // Pieces of the upgrade layouts the relic screens share: the two-row cost panel (with its max
  // text) and a vertical scroll column (its content handed out).
  static MinionCostBox* CostBox(engine::GameObject& parent, engine::Vector2 position);
  static engine::ScrollRect* ScrollColumn(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position,
                                          engine::RectTransform** content);
};

}  // namespace game
