#pragma once
// The Vordan skin-skill equip panel (see SkinSkillEquipPanelUI): one item per unlocked Vordan skin
// and three slots of one skill each; an item's skill goes into the first empty slot. The body
// scales in whenever the screen is shown and scales out before the screen hides. In the Ark mode
// the slots read empty and every item offers its equip button.
//
// Elements as SkinSkillEquipPanelUI's, and "SkillSlot0" … "SkillSlot2".

#include "game/meta/skins/ui/SkinSkillEquipPanelUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillItemUI.h"
#include "game/meta/vordan/ui/VordanSkinSkillSlotUI.h"
#include "game/meta/vordan/ui/VordanSkinSource.h"

namespace game {

class VordanSkinSkillEquipPanelUI : public SkinSkillEquipPanelUI {
 public:
  const std::vector<engine::Ref<SkinSkillItemUI>>& SkillItems() const { return Items(); }

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  bool AnimatesBody() const override { return true; }

 private:
  VordanSkinSource _skins;
};

}  // namespace game
