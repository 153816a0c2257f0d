#pragma once
// One slot button of the loadout popup: its number picture (on while selected), name, selected
// mark and the locked or unlocked cover. A touch asks to apply the slot when unlocked, and plays the
// click sound and asks to buy it when locked.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Color.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class LoadoutSlotButton : public engine::Component {
 public:
  using SlotAction = std::function<void(int32_t)>;

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _numberImage;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::GameObject> _selectedIndicator;
  engine::Ref<engine::GameObject> _unlockedOverlay;
  engine::Ref<engine::GameObject> _lockedOverlay;
  engine::Color _normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _selectedColor{1.0f, 0.8f, 0.2f, 1.0f};
  // The name's ink: dark on an open slot's light face, light on a locked slot's shaded one.
  engine::Color _nameColor{0.1f, 0.12f, 0.2f, 1.0f};
  engine::Color _lockedNameColor{0.85f, 0.85f, 0.85f, 1.0f};

  void Initialize(int32_t slotIndex, bool isUnlocked, SlotAction onSlotSelected, SlotAction onUnlockRequested);
  void SetSelected(bool selected);
  void SetUnlocked(bool unlocked);
  void SetNumberSprites(std::shared_ptr<const engine::Sprite> on, std::shared_ptr<const engine::Sprite> off);
  void SetNumberSprite(std::shared_ptr<const engine::Sprite> sprite) { SetNumberSprites(sprite, sprite); }
  void SetPresetName(const std::string& name);
  void SetVisible(bool visible);
  int32_t SlotIndex() const { return _slotIndex; }
  bool IsUnlocked() const { return _isUnlocked; }
  bool IsSelected() const { return _isSelected; }
  void OnClick();

 protected:
  void OnDestroy() override;

 private:
  void UpdateVisual();

  int32_t _slotIndex = 0;
  bool _isUnlocked = false;
  bool _isSelected = false;
  SlotAction _onSlotSelected;
  SlotAction _onUnlockRequested;
  std::shared_ptr<const engine::Sprite> _numberOnSprite;
  std::shared_ptr<const engine::Sprite> _numberOffSprite;
  bool _bound = false;
};

}  // namespace game
