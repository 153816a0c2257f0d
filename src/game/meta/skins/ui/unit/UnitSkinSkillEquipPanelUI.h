#pragma once
// The unit-skin skill equip panel (see SkinSkillEquipPanelUI): one item per unlocked skin of every
// unit type, with a unit filter and "All"; a slot holds up to two skills of one unit. An item's
// skill goes into the slot that already serves the skin's unit and has room, else into the first
// empty slot. Every opening sets every unit filter on; the body switches on and off at once.
//
// Elements as SkinSkillEquipPanelUI's, and "UnitSkinSkillSlotUI_0" … "UnitSkinSkillSlotUI_2",
// "UnitFilterAllButton".

#include <memory>
#include <set>
#include <vector>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/skins/ui/SkillEquipPopup.h"
#include "game/meta/skins/ui/SkinSkillEquipPanelUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillItemUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillSlotUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSource.h"

namespace engine {
class ScrollRect;
class Sprite;
}  // namespace engine

namespace game {

class UnitFilterButton;

class UnitSkinSkillEquipPanelUI : public SkinSkillEquipPanelUI, public UnitFilterRow {
 public:
  // Set by layouts; the panel does not use it.
  engine::Ref<engine::ScrollRect> _skillListScrollRect;

  std::vector<engine::Ref<UnitSkinSkillItemUI>> SkillItems() const;

 protected:
  void OnDestroy() override;
  ISkinSource* Source() override { return _skins.IfFound(); }
  int32_t ChooseSlot(const SkinSourceRow& row) override;
  void OnListShown() override;

 private:
  void SetupUnitFilterButtons();
  void ApplyFilter() override;

  UnitSkinSource _skins;
};

}  // namespace game
