/*
 * Draws one equipment slot and reports taps on it with the slot's type. Initialize stores the type
 * and item and redraws; the owner listens to OnSlotClicked and drives the look through SetSelected
 * and SetEnabled. Awake has to run before the first SetSelected, which scales relative to the size
 * recorded there.
 */
#include "game/meta/equipment/ui/workshop/EquipmentRefinementSlot.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

void EquipmentRefinementSlot::Awake() {
  // The x axis stands for the whole scale, so the slot is expected to be scaled evenly.
  _originalScale = transform()->localScale().x;
  if (engine::Button* button = _slotButton.Get()) button->onClick.Add(this, [this] { OnSlotClicked.Invoke(_equipmentType); });
}

void EquipmentRefinementSlot::OnDestroy() {
  if (_scaleTween) _scaleTween->Kill();
  if (engine::Button* button = _slotButton.Get()) button->onClick.RemoveAll(this);
}

void EquipmentRefinementSlot::Initialize(EquipmentType type, const std::shared_ptr<Equipment>& equipment) {
  _equipmentType = type;
  UpdateEquipment(equipment);
}

void EquipmentRefinementSlot::UpdateEquipment(const std::shared_ptr<Equipment>& equipment) {
  _equipment = equipment;
  UpdateDisplay();
}

void EquipmentRefinementSlot::UpdateDisplay() {
  engine::Image* icon = _equipmentIcon.Get();
  engine::Image* frame = _equipmentBackground.Get();
  engine::Text* tier = _tierText.Get();
  if (!_equipment) {
    // The empty state only tints the icon and hides the frame; the filled branch below has to undo
    // both.
    if (icon != nullptr) icon->SetColor(_emptySlotColor);
    if (frame != nullptr) frame->gameObject()->SetActive(false);
    if (tier != nullptr) tier->SetText("");
    return;
  }
  if (icon != nullptr) {
    if (auto sprite = ResourceUtility::LoadSprite(_equipment->iconPath)) icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
  }
  if (frame != nullptr) {
    frame->gameObject()->SetActive(true);
    if (auto sprite = ResourceUtility::LoadSprite(_equipment->rarityFramePath)) frame->SetSprite(std::move(sprite));
  }
  if (tier != nullptr)
    tier->SetText(LocalizationManager::GetLocalizedTextFormat("equipment_tier", static_cast<int32_t>(_equipment->tier)));
}

void EquipmentRefinementSlot::SetSelected(bool selected) {
  // The owner calls this on its whole row at each selection, so unchanged slots return here
  // without restarting their animation.
  if (_isSelected == selected) return;
  _isSelected = selected;
  if (engine::GameObject* mark = _selectedIndicator.Get()) mark->SetActive(selected);
  if (_scaleTween) _scaleTween->Kill();
  // The target comes from the recorded size, not the current one, so quick switching cannot add
  // up: at size 1.0 it is 1.1 when selected and 1.0 otherwise.
  _scaleTween = engine::Tweens::Scale(transform(), selected ? _originalScale * _selectedScale : _originalScale, _animationDuration);
  _scaleTween->SetEase(engine::Ease::OutBack);
  engine::Ref<EquipmentRefinementSlot> self(this);
  // Ties the tween to the slot's life.
  _scaleTween->SetLink([self] { return static_cast<bool>(self); });
}

void EquipmentRefinementSlot::SetEnabled(bool enabled) {
  if (engine::Button* button = _slotButton.Get()) button->SetInteractable(enabled);
  // An empty slot keeps its own tint whether enabled or not, so it never looks filled.
  if (engine::Image* icon = _equipmentIcon.Get())
    icon->SetColor(!_equipment ? _emptySlotColor : (enabled ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 0.7f}));
  if (engine::Image* frame = _equipmentBackground.Get(); frame != nullptr && _equipment)
    frame->SetColor(enabled ? engine::Color::White() : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
}

}  // namespace game
