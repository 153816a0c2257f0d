/*
 * Keeps one slot button's state (index, unlocked, selected, number sprites) and redraws from it.
 * Most setters store their value and then call UpdateVisual, which derives every look from the
 * stored fields, so the setters may be called in any order. Clicks run through OnClick to one of
 * the two callbacks given to Initialize.
 */
#include "game/meta/presets/ui/LoadoutSlotButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

void LoadoutSlotButton::Initialize(int32_t slotIndex, bool isUnlocked, SlotAction onSlotSelected,
                                   SlotAction onUnlockRequested) {
  _slotIndex = slotIndex;
  _isUnlocked = isUnlocked;
  _onSlotSelected = std::move(onSlotSelected);
  _onUnlockRequested = std::move(onUnlockRequested);
  // Initialize may run again, for instance with new callbacks. _bound keeps the click handler from
  // being added twice, which would run OnClick twice for one touch.
  if (engine::Button* button = _button.Get(); button != nullptr && !_bound) {
    button->onClick.Add(this, [this] { OnClick(); });
    _bound = true;
  }
  UpdateVisual();
}

void LoadoutSlotButton::OnDestroy() {
  // The handler captures this, so it must leave the button before this component goes.
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
}

void LoadoutSlotButton::OnClick() {
  // Every touch clicks; the popup adds its own sound only when it moves to another slot.
  AudioUtils::PlayButtonClick();
  // Exactly one path runs: an unlocked slot reports a selection, a locked one an unlock request.
  // An unset callback is skipped.
  if (_isUnlocked) {
    if (_onSlotSelected) _onSlotSelected(_slotIndex);
    return;
  }
  if (_onUnlockRequested) _onUnlockRequested(_slotIndex);
}

void LoadoutSlotButton::SetSelected(bool selected) {
  _isSelected = selected;
  UpdateVisual();
}

void LoadoutSlotButton::SetUnlocked(bool unlocked) {
  _isUnlocked = unlocked;
  UpdateVisual();
}

void LoadoutSlotButton::SetNumberSprites(std::shared_ptr<const engine::Sprite> on, std::shared_ptr<const engine::Sprite> off) {
  _numberOnSprite = std::move(on);
  _numberOffSprite = std::move(off);
  UpdateVisual();
}

void LoadoutSlotButton::SetPresetName(const std::string& name) {
  if (engine::Text* text = _nameText.Get()) text->SetText(name);
}

void LoadoutSlotButton::SetVisible(bool visible) { gameObject()->SetActive(visible); }

void LoadoutSlotButton::UpdateVisual() {
  if (engine::GameObject* unlocked = _unlockedOverlay.Get()) unlocked->SetActive(_isUnlocked);
  if (engine::GameObject* locked = _lockedOverlay.Get()) locked->SetActive(!_isUnlocked);
  if (engine::Image* number = _numberImage.Get()) {
    // Without its number's art the slot reads by its name alone, not over a bare square.
    const auto& sprite = _isSelected ? _numberOnSprite : _numberOffSprite;
    // The choice of sprite ignores the lock, but a locked slot hides its number. Likewise a
    // selected locked slot shows no mark or tint until SetUnlocked(true) redraws it.
    number->gameObject()->SetActive(_isUnlocked && sprite != nullptr);
    number->SetSprite(sprite);
  }
  if (engine::Text* name = _nameText.Get()) name->SetColor(_isUnlocked ? _nameColor : _lockedNameColor);
  if (engine::GameObject* selected = _selectedIndicator.Get()) selected->SetActive(_isUnlocked && _isSelected);
  if (engine::Button* button = _button.Get())
    if (auto* image = button->gameObject()->GetComponent<engine::Image>())
      image->SetColor(_isUnlocked && _isSelected ? _selectedColor : _normalColor);
}

}  // namespace game
