/*
 * Lays out one floor of the pyramid from its table rows. Awake takes over the slot widgets already
 * under the container, SetupSlots tops the pool up through EnsurePoolSize, fills one slot per row
 * and hands the visible ones to FitSlots for the width. Slots are reused between calls, so each
 * call decides again for the entire pool which are shown. SetFloorState is independent of this and
 * only changes the floor's marks and picture.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidFloorRowUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/events/burger_pyramid/ui/BurgerPyramidSlotItemUI.h"

namespace game {

void BurgerPyramidFloorRowUI::Awake() {
  if (!_slotContainer) return;
  // Slots placed in the layout join the pool hidden, so EnsurePoolSize creates only what is
  // lacking.
  for (int32_t i = 0; i < _slotContainer->childCount(); ++i) {
    engine::GameObject* child = _slotContainer->GetChild(i)->gameObject();
    if (auto* slot = child->GetComponent<BurgerPyramidSlotItemUI>()) {
      child->SetActive(false);
      _slots.emplace_back(slot);
    }
  }
}

// May leave the pool smaller than asked when the template, the container or the slot component is
// absent. It returns then, because the pool would not grow and the loop would not end.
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
    // Slot i belongs to row i, so a null row hides its slot without shifting the others. The
    // returned list skips hidden slots, so its positions can differ from the row indices.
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
  FitSlots(shown);
  return shown;
}

void BurgerPyramidFloorRowUI::FitSlots(const std::vector<BurgerPyramidSlotItemUI*>& shown) {
  if (!_slotContainer) return;
  auto* container = _slotContainer->GetComponent<engine::RectTransform>();
  if (container == nullptr) return;
  // A floor holding more slots than its layer is wide widens its layer to hold them (the widest
  // floor has room for every floor's slots), so none stands past the layer's ends.
  const auto* layout = _slotContainer->GetComponent<engine::HorizontalLayoutGroup>();
  const float spacing = layout != nullptr ? layout->spacing : 0.0f;
  float needed = 0.0f;
  for (BurgerPyramidSlotItemUI* slot : shown) {
    const auto* rect = slot->GetComponent<engine::RectTransform>();
    // Spacing is added only between slots: five slots of 120 with a spacing of 10 need 120 + 4 *
    // 130 = 640.
    needed += (rect != nullptr ? rect->sizeDelta().x : 0.0f) + (needed > 0.0f ? spacing : 0.0f);
  }
  // The width the layer leaves its slots as built, and what the layer and its marks add to it.
  if (_slotRowWidth < 0.0f) _slotRowWidth = container->sizeDelta().x;
  // The built width is the lower limit. From 500, a need of 640 grows the layer by 140; a later
  // need of 380 gives 500 again, so grown is -140 and the layer shrinks back. Taking the built
  // width only once is what makes that return possible.
  const float width = std::max(_slotRowWidth, needed);
  const float grown = width - container->sizeDelta().x;
  if (grown == 0.0f) return;
  // The row, the indicator and the cover change by the same difference, not to the same width, so
  // each keeps its own margin around the slots.
  const auto widen = [grown](engine::RectTransform* rect) {
    if (rect != nullptr) rect->SetSizeDelta({rect->sizeDelta().x + grown, rect->sizeDelta().y});
  };
  widen(container);
  widen(GetComponent<engine::RectTransform>());
  if (_activeIndicator) widen(_activeIndicator->GetComponent<engine::RectTransform>());
  if (_clearedOverlay) widen(_clearedOverlay->GetComponent<engine::RectTransform>());
}

void BurgerPyramidFloorRowUI::SetFloorState(bool isCurrent, bool isCleared) {
  if (_activeIndicator) _activeIndicator->SetActive(isCurrent);
  if (_clearedOverlay) _clearedOverlay->SetActive(isCleared);
  if (_burgerImage) {
    const engine::Color lit = isCurrent || isCleared ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : DimColor;
    // Only the colour changes; the picture keeps the alpha it has at the moment.
    _burgerImage->SetColor(lit.WithAlpha(_burgerImage->color().a));
  }
}

}  // namespace game
