#pragma once
// One unlocked Vordan skin's skill in the skill equip panel (see SkinSkillItemUI), shown with the
// skill's icon; never equipped in the Ark mode.

#include "game/meta/skins/ui/SkinSkillItemUI.h"
#include "game/meta/vordan/ui/VordanSkinSource.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class VordanSkinSkillItemUI : public SkinSkillItemUI {
 public:
  engine::Ref<engine::Image> _skinIcon;

  VordanSkinRow SkinData() const { return VordanSkinSource::RowOf(Row()); }

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  void DrawIcon(const SkinSourceRow& row) override;

 private:
  VordanSkinSource _skins;
};

}  // namespace game
