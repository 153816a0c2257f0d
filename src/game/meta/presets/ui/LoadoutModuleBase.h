#pragma once
// One panel of the loadout popup: it shows what its manager has equipped now (not what a slot
// stores) and offers an edit and a shortcut button towards the screen where that part is changed.
// The popup calls Initialize when it opens and OnSlotChanged at every redraw; a module that is
// locked at a redraw hides itself and shows again once unlocked.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class UIManager;

class LoadoutModuleBase : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _moduleRoot;  // stays empty in the loadout popup: each module's panel is its own object, shown and hidden itself
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _countText;
  engine::Ref<engine::Button> _editButton;
  engine::Ref<engine::Button> _shortcutButton;

  virtual void Initialize(int32_t slotIndex);
  virtual void OnSlotChanged(int32_t slotIndex);
  virtual void UpdateDisplay() = 0;
  virtual bool IsUnlocked() = 0;
  virtual void SetVisible(bool visible);
  void UpdateCountText(int32_t current, int32_t maximum);
  bool IsShown() const;

 protected:
  virtual void SetupButtons();
  virtual void OnEditButtonClicked();
  virtual void OnShortcutButtonClicked();
  void OnDestroy() override;

  int32_t _currentSlotIndex = 0;
  UIManager* _uiManager = nullptr;
};

}  // namespace game
