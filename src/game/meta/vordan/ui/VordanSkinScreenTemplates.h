#pragma once
// The built-in layouts of the Vordan skin screens: the skin tab's panel (built into the Vordan
// upgrade screen as "VordanSkinDetailPanel"), its icon ("UI/VordanSkinIconUI"), the rank-up popup
// ("UI/VordanSkinRankUpPopupUI"), the read-only detail popup ("UI/VordanSkinDetailPopup"), the
// skin-skill equip panel ("UI/VordanSkinSkillEquipPanelUI",
// slots "SkillSlot0" … "SkillSlot2") and its item ("UI/VordanSkinSkillItemUI"). A template
// already registered at a path is left alone.

#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

class VordanSkinDetailPanel;
class VordanSkinSkillSlotUI;

struct VordanSkinScreenTemplates {
  static constexpr const char* ICON_PATH = "UI/VordanSkinIconUI";
  static constexpr const char* SKILL_ITEM_PATH = "UI/VordanSkinSkillItemUI";
  static void RegisterAll();
  // The skin tab's panel under parent, hidden.
  static VordanSkinDetailPanel* BuildDetailPanel(engine::GameObject& parent, engine::Vector2 size, engine::Vector2 position);
  // One skill slot (skill icon and empty mark), small enough for a loadout row too.
  static VordanSkinSkillSlotUI* BuildSkillSlot(engine::GameObject& parent, const std::string& name, engine::Vector2 position);
};

}  // namespace game
