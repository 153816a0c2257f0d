#pragma once
// The built-in layouts of the skin screens: the skill equip popup ("UI/SkillEquipPopup") with its
// item ("UI/SkillItemUI"), the skin selection popup's choice ("UI/SkinSelectionSimpleItemUI"),
// the skin effect overview ("UI/SkinEffectOverviewPopup"), the hero, weapon and unit skin detail
// popups, the unit skin tab with its icon ("UI/UnitSkinIconUI") and rank-up popup, the skin box detail popup ("UI/SkinBoxDetailPopupUI") with its skin tile, and the hero
// and weapon skin tabs ("UI/HeroSkinUI", "UI/WeaponSkinUI") with their icons. A template already registered at a path is left alone.

#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

class SkillSlotUI;
class UnitSkinDetailPanel;
class UnitSkinSkillSlotUI;

struct SkinScreenTemplates {
  static constexpr const char* SKILL_ITEM_PATH = "UI/SkillItemUI";
  // An unlocked unit skin's skill in the unit-skin skill equip panel ("UI/UnitSkinSkillEquipPanelUI").
  static constexpr const char* UNIT_SKILL_ITEM_PATH = "UI/UnitSkinSkillItemUI";
  // One skin of a unit in the unit skin tab's icon row.
  static constexpr const char* UNIT_SKIN_ICON_PATH = "UI/UnitSkinIconUI";
  static constexpr const char* SELECTION_ITEM_PATH = "UI/SkinSelectionSimpleItemUI";
  static constexpr const char* STAT_LINE_PATH = "UI/SkinStatLine";
  static constexpr const char* HERO_SKIN_ICON_PATH = "UI/HeroSkinIconUI";
  // The hero skin tab, for the hero upgrade screen (or a test) to host.
  static constexpr const char* HERO_SKIN_TAB_PATH = "UI/HeroSkinUI";
  static constexpr const char* WEAPON_SKIN_ICON_PATH = "UI/WeaponSkinIconUI";
  // The weapon skin tab, likewise.
  static constexpr const char* WEAPON_SKIN_TAB_PATH = "UI/WeaponSkinUI";
  // A skin of a box's list with its chance, and the skin box detail popup that lists them.
  static constexpr const char* SKIN_BOX_ITEM_PATH = "UI/SkinBoxItem";
  static void RegisterAll();
  // One skill slot widget (unit icon, empty mark, two indicators) under parent.
  static SkillSlotUI* BuildSkillSlot(engine::GameObject& parent, const std::string& name, engine::Vector2 position);
  // The unit skin tab ("UnitSkinDetailPanel") under parent, hidden; for the unit detail popup.
  static UnitSkinDetailPanel* BuildUnitSkinDetailPanel(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position);
  // The same look for a unit-skin skill slot, small enough for a loadout row.
  static UnitSkinSkillSlotUI* BuildUnitSkinSkillSlot(engine::GameObject& parent, const std::string& name, engine::Vector2 position);
};

}  // namespace game
