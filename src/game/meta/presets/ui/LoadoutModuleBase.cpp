/*
 * Carries what the loadout panels share: button wiring, showing and hiding, and the count text.
 * Initialize stores the slot, wires the buttons and then draws through the derived UpdateDisplay,
 * so a derived class has to set up whatever its drawing needs before calling it.
 */
#include "game/meta/presets/ui/LoadoutModuleBase.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

void LoadoutModuleBase::Initialize(int32_t slotIndex) {
  _currentSlotIndex = slotIndex;
  _uiManager = FindManagerQuietly<UIManager>();
  SetupButtons();
  UpdateDisplay();
}

void LoadoutModuleBase::OnSlotChanged(int32_t slotIndex) {
  _currentSlotIndex = slotIndex;
  UpdateDisplay();
}

void LoadoutModuleBase::SetVisible(bool visible) {
  engine::GameObject* root = _moduleRoot.Get();
  // Without a root set, the component's own object is switched. IsShown picks its object the same
  // way, so both speak of the same one.
  if (root == nullptr) root = gameObject();
  if (root != nullptr) root->SetActive(visible);
}

bool LoadoutModuleBase::IsShown() const {
  const engine::GameObject* root = _moduleRoot.Get();
  if (root == nullptr) root = gameObject();
  return root != nullptr && root->activeSelf();
}

void LoadoutModuleBase::SetupButtons() {
  if (engine::Button* edit = _editButton.Get()) {
    // Removes every earlier handler, so repeated setup leaves exactly one.
    edit->onClick.Clear();
    edit->onClick.Add(this, [this] { OnEditButtonClicked(); });
  }
  if (engine::Button* shortcut = _shortcutButton.Get()) {
    shortcut->onClick.Clear();
    shortcut->onClick.Add(this, [this] { OnShortcutButtonClicked(); });
  }
}

void LoadoutModuleBase::OnEditButtonClicked() { AudioUtils::PlayButtonClick(); }
void LoadoutModuleBase::OnShortcutButtonClicked() { AudioUtils::PlayButtonClick(); }

void LoadoutModuleBase::UpdateCountText(int32_t current, int32_t maximum) {
  if (engine::Text* text = _countText.Get()) text->SetText(engine::Format("{0}/{1}", current, maximum));
}

void LoadoutModuleBase::OnDestroy() {
  // The click handlers capture a bare this and must not outlive the panel.
  for (engine::Button* button : {_editButton.Get(), _shortcutButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

}  // namespace game
