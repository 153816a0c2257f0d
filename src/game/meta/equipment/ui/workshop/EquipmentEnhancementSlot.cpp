/*
 * Draws one enhancement slot and animates its selection. Initialize and UpdateEnhancementLevel
 * both store the level and redraw it through ShowLevel, while SetSelected scales the slot relative
 * to the size that Awake recorded. Awake therefore has to run before the first selection.
 */
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementSlot.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

void EquipmentEnhancementSlot::Awake() {
  _originalScale = transform()->localScale().x;
  // The type is read at the time of the tap, so a later Initialize with another type is reported
  // correctly.
  if (engine::Button* button = _slotButton.Get()) button->onClick.Add(this, [this] { OnSlotClicked.Invoke(_equipmentType); });
}

void EquipmentEnhancementSlot::OnDisable() {
  if (engine::GameObject* effect = _effect.Get()) effect->SetActive(false);
}

void EquipmentEnhancementSlot::OnDestroy() {
  if (_scaleTween) _scaleTween->Kill();
  if (engine::Button* button = _slotButton.Get()) button->onClick.RemoveAll(this);
}

void EquipmentEnhancementSlot::Initialize(EquipmentType type, int32_t level) {
  _equipmentType = type;
  _enhancementLevel = level;
  if (engine::Image* icon = _equipmentIcon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(
            engine::Format("Sprites/UI/Equipment/UI_character_item_picto_{0}", engine::EnumToString(type))))
      icon->SetSprite(std::move(sprite));
  ShowLevel();
}

void EquipmentEnhancementSlot::UpdateEnhancementLevel(int32_t newLevel, bool playEffect) {
  _enhancementLevel = newLevel;
  ShowLevel();
  if (engine::GameObject* effect = _effect.Get(); effect != nullptr && playEffect) {
    // Activating an object that is already active changes nothing, so it is switched off first to
    // start the effect anew.
    effect->SetActive(false);
    effect->SetActive(true);
  }
}

void EquipmentEnhancementSlot::ShowLevel() {
  if (engine::Text* text = _enhancementLevelText.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat("level_format", _enhancementLevel));
}

void EquipmentEnhancementSlot::SetSelected(bool selected) {
  if (_isSelected == selected) return;
  _isSelected = selected;
  if (engine::GameObject* mark = _selectedIndicator.Get()) mark->SetActive(selected);
  if (_scaleTween) _scaleTween->Kill();
  // Computed from the recorded scale, not the current one, so stopping a half-finished tween
  // causes no drift: 0.8 grows to 0.88 and returns to 0.8.
  const float target = selected ? _originalScale * _selectedScale : _originalScale;
  _scaleTween = engine::Tweens::Scale(transform(), target, _animationDuration);
  _scaleTween->SetEase(engine::Ease::OutBack);
  // The link asks a Ref whether the slot still exists instead of relying on a raw pointer.
  engine::Ref<EquipmentEnhancementSlot> self(this);
  _scaleTween->SetLink([self] { return static_cast<bool>(self); });
}

}  // namespace game
