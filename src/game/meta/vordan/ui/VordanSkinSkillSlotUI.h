#pragma once
// One Vordan skin-skill slot: the skill icon of the skin in the slot, or the empty mark (always
// empty in the Ark mode). A tap hands the slot index to the callback when one is set. The loadout
// popup shows the three slots with this widget too.

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class VordanSkinManager;

class VordanSkinSkillSlotUI : public engine::Component {
 public:
  engine::Ref<engine::Image> _skinIcon;
  engine::Ref<engine::GameObject> _emptyIndicator;
  engine::Ref<engine::Button> _button;

  void Initialize(int32_t slotIndex, std::function<void(int32_t)> onClick);
  void UpdateDisplay();
  int32_t SlotIndex() const { return _slotIndex; }

 protected:
  void OnDestroy() override;

 private:
  int32_t _slotIndex = 0;
  std::function<void(int32_t)> _onClickCallback;
  VordanSkinManager* _vordanSkinManager = nullptr;
};

}  // namespace game
