#pragma once
// One unit-skin skill slot (see SkinSkillSlotUI): the portrait of the unit its first skill serves,
// and two indicators for the slot's two places.

#include <memory>

#include "game/meta/skins/ui/SkinSkillSlotUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSource.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class UnitSkinSkillSlotUI : public SkinSkillSlotUI {
 public:
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::Image> _indicator1;
  engine::Ref<engine::Image> _indicator2;
  std::shared_ptr<const engine::Sprite> _filledIndicatorSprite;
  std::shared_ptr<const engine::Sprite> _emptyIndicatorSprite;

 protected:
  ISkinSource* Source() override { return _skins.IfFound(); }
  void DrawSlotIcon(const SkinSourceRow& row) override;
  void DrawCount(int32_t count) override;

 private:
  UnitSkinSource _skins;
};

}  // namespace game
