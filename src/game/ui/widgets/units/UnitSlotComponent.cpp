/*
 * Holds the state of one slot and redraws the layout from it. SetEmptyState and SetUnitInfo
 * replace the state and go through UpdateDisplay, whereas UpdateSelectionCount redraws the status
 * picture alone. Taps run the other way, from the buttons wired in Awake to the callbacks that
 * Initialize stores.
 */
#include "game/ui/widgets/units/UnitSlotComponent.h"

#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/ui/widgets/units/CardVisualConfig.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

void UnitSlotComponent::Awake() {
  if (engine::Button* button = _combineInfoButton.Get()) {
    // Clearing first drops earlier listeners, whoever added them, so that one tap runs this
    // handler once.
    button->onClick.Clear();
    button->onClick.Add(this, &UnitSlotComponent::OnCombineInfoClicked);
  }
  if (engine::Button* button = _selectedCardsInfoButton.Get()) {
    button->onClick.Clear();
    button->onClick.Add(this, &UnitSlotComponent::OnSelectedCardsInfoClicked);
  }
  if (engine::CanvasGroup* hover = _hoverCanvasGroup.Get()) hover->SetAlpha(1.0f);
}

void UnitSlotComponent::OnDestroy() {
  if (engine::Button* button = _combineInfoButton.Get()) button->onClick.Clear();
  if (engine::Button* button = _selectedCardsInfoButton.Get()) button->onClick.Clear();
}

void UnitSlotComponent::Initialize(int32_t slotIndex, SlotCallback onSlotClicked, SlotCallback onSelectedCardsInfoClicked) {
  _slotIndex = slotIndex;
  _onSlotClicked = std::move(onSlotClicked);
  _onSelectedCardsInfoClicked = std::move(onSelectedCardsInfoClicked);
  SetEmptyState();
}

void UnitSlotComponent::SetEmptyState() {
  // The Ark flag is not reset here; it keeps its value until the next SetUnitInfo.
  _unitType.reset();
  _currentRank = 0;
  _selectionCount = 0;
  _hasUnit = false;
  UpdateDisplay();
}

void UnitSlotComponent::SetUnitInfo(EUnitType unitType, int32_t rank, int32_t selectionCount, bool isArkMode) {
  _unitType = unitType;
  _currentRank = rank;
  _selectionCount = selectionCount;
  _isArkMode = isArkMode;
  _hasUnit = true;
  UpdateDisplay();
}

void UnitSlotComponent::UpdateDisplay() {
  // A full redraw switches the effect off, so PlayPaticle has to come after SetUnitInfo for the
  // effect to be seen.
  if (engine::GameObject* particle = _particleEffect.Get()) particle->SetActive(false);
  if (engine::GameObject* present = _unitPresentContainer.Get()) present->SetActive(_hasUnit);
  if (engine::GameObject* absent = _unitAbsentContainer.Get()) absent->SetActive(!_hasUnit);
  // An empty slot keeps the last hero's icon, rank text and status picture, which are drawn over
  // by the next SetUnitInfo.
  if (!_hasUnit || !_unitType) return;
  if (engine::Image* icon = _unitIcon.Get()) {
    if (auto sprite = LoadSpriteDirect(CardVisualConfig::GetUnitIconPath(*_unitType))) {
      icon->SetSprite(std::move(sprite));
      icon->SetColor(engine::Color::White());
    }
  }
  // Only the text is capped: rank 5 reads "3" outside the Ark mode, while CurrentRank still
  // returns 5.
  if (engine::Text* rank = _rankText.Get())
    rank->SetText(!_isArkMode && _currentRank > 3 ? "3" : std::to_string(_currentRank));
  UnitSelectionStatus::Draw(_selectionStatusImage.Get(), _selectionStatusSprites, _selectionCount, _isArkMode);
  if (engine::Button* button = _combineInfoButton.Get()) button->SetInteractable(true);
}

void UnitSlotComponent::PlayPaticle() {
  engine::GameObject* particle = _particleEffect.Get();
  if (particle == nullptr) return;
  particle->SetActive(false);
  particle->SetActive(true);
}

void UnitSlotComponent::UpdateSelectionCount(int32_t count) {
  // The rank is not derived from the count, so a rank that changes with it needs SetUnitInfo.
  _selectionCount = count;
  UnitSelectionStatus::Draw(_selectionStatusImage.Get(), _selectionStatusSprites, _selectionCount, _isArkMode);
}

void UnitSlotComponent::SetHoverState(bool hovered) {
  if (engine::CanvasGroup* hover = _hoverCanvasGroup.Get()) hover->SetAlpha(hovered ? 1.1f : 1.0f);
}

void UnitSlotComponent::OnCombineInfoClicked() {
  if (_hasUnit && _onSlotClicked) _onSlotClicked(_slotIndex);
}

void UnitSlotComponent::OnSelectedCardsInfoClicked() {
  if (_hasUnit && _onSelectedCardsInfoClicked) _onSelectedCardsInfoClicked(_slotIndex);
}

}  // namespace game
