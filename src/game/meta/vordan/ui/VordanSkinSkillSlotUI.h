#pragma once
// One Vordan skin-skill slot (see SkinSkillSlotUI): the skill icon of the skin in the slot, or the
// empty mark (always empty in the Ark mode). The loadout popup shows the three slots with this
// widget too.

#include "game/meta/skins/ui/SkinSkillSlotUI.h"
#include "game/meta/vordan/ui/VordanSkinSource.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class VordanSkinSkillSlotUI : public SkinSkillSlotUI {
 public:
  engine::Ref<engine::Image> _skinIcon;

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  void DrawSlotIcon(const SkinSourceRow& row) override;

 private:
  VordanSkinSource _skins;
};

}  // namespace game
