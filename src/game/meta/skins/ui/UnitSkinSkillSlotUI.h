#pragma once
// One unit-skin skill slot (0 to 2): the portrait of the unit its first skill serves, an empty
// mark, and two indicators for the slot's two places. It redraws itself from UnitSkinManager; a
// tap hands the slot index to the click callback (none: a tap does nothing).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace engine

namespace game {

class UnitSkinManager;

class UnitSkinSkillSlotUI : public engine::Component {
 public:
  engine::Ref<engine::Image> _unitIcon;
  engine::Ref<engine::GameObject> _emptyIndicator;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _indicator1;
  engine::Ref<engine::Image> _indicator2;
  std::shared_ptr<const engine::Sprite> _filledIndicatorSprite;
  std::shared_ptr<const engine::Sprite> _emptyIndicatorSprite;

  void Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick);
  void UpdateDisplay();
  int32_t SlotIndex() const { return _slotIndex; }

 protected:
  void OnDestroy() override;

 private:
  void UpdateUnitSkinSlotIndicators(int32_t count);

  int32_t _slotIndex = 0;
  std::function<void(int32_t)> _onClickCallback;
  UnitSkinManager* _unitSkinManager = nullptr;
};

}  // namespace game
