#pragma once
// One unlocked unit skin's skill in the unit-skin skill equip panel (see SkinSkillItemUI), shown
// with the portrait of the unit it serves.

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/skins/ui/SkinSkillItemUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSource.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class UnitSkinSkillItemUI : public SkinSkillItemUI {
 public:
  engine::Ref<engine::Image> _unitIcon;

  EUnitType GetTargetUnitType() const;
  UnitSkinRow SkinData() const { return UnitSkinSource::RowOf(Row()); }

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  void DrawIcon(const SkinSourceRow& row) override;

 private:
  UnitSkinSource _skins;
};

}  // namespace game
