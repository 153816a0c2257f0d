#include "game/events/burger_pyramid/ui/BurgerPyramidFloorRowUI.h"

#include "engine/object/GameObject.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidSlotItemUI.h"

namespace game {

void BurgerPyramidFloorRowUI::Awake() {
  if (!_slotContainer) return;
  for (int32_t i = 0; i < _slotContainer->childCount(); ++i) {
    engine::GameObject* child = _slotContainer->GetChild(i)->gameObject();
    if (auto* slot = child->GetComponent<BurgerPyramidSlotItemUI>()) {
      child->SetActive(false);
      _slots.emplace_back(slot);
    }
  }
}

void BurgerPyramidFloorRowUI::EnsurePoolSize(size_t required) {
  while (_slots.size() < required) {
    if (_slotPrefab == nullptr || !_slotContainer) return;
    engine::GameObject* created = engine::Object::Instantiate(*_slotPrefab, _slotContainer.Get());
    auto* slot = created != nullptr ? created->GetComponent<BurgerPyramidSlotItemUI>() : nullptr;
    if (slot == nullptr) return;
    _slots.emplace_back(slot);
  }
}

std::vector<BurgerPyramidSlotItemUI*> BurgerPyramidFloorRowUI::SetupSlots(
    const std::vector<std::shared_ptr<const BurgerPyramidTableSO>>& items, bool hasPromotion) {
  EnsurePoolSize(items.size());
  std::vector<BurgerPyramidSlotItemUI*> shown;
  for (size_t i = 0; i < _slots.size(); ++i) {
    BurgerPyramidSlotItemUI* slot = _slots[i].Get();
    if (slot == nullptr) continue;
    if (i >= items.size() || items[i] == nullptr) {
      slot->gameObject()->SetActive(false);
      continue;
    }
    const BurgerPyramidTableSO& row = *items[i];
    slot->gameObject()->SetActive(true);
    slot->Setup(row.slotIndex, row.rewardType, row.rewardAmount, row.isSkinBox, row.rewardBoxId);
    slot->SetPromotion(hasPromotion && i == 0);
    shown.push_back(slot);
  }
  return shown;
}

void BurgerPyramidFloorRowUI::SetFloorState(bool isCurrent, bool isCleared) {
  if (_activeIndicator) _activeIndicator->SetActive(isCurrent);
  if (_clearedOverlay) _clearedOverlay->SetActive(isCleared);
  if (_burgerImage) {
    const engine::Color lit = isCurrent || isCleared ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : DimColor;
    _burgerImage->SetColor(lit.WithAlpha(_burgerImage->color().a));
  }
}

}  // namespace game
