/*
 * Draws one item as a list cell and keeps its picked state, which changes on a tap or an external
 * trigger and is then reported to listeners. The click handler is tied to the cell's lifetime by
 * Awake and OnDestroy.
 */
#include "game/meta/equipment/ui/workshop/EquipmentDismantleItem.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

void EquipmentDismantleItem::Awake() {
  if (engine::Button* button = _itemButton.Get()) button->onClick.Add(this, &EquipmentDismantleItem::OnClicked);
}

void EquipmentDismantleItem::OnDestroy() {
  if (engine::Button* button = _itemButton.Get()) button->onClick.RemoveAll(this);
}

// A null item hides the whole cell. The picked state is not reset here: the overlay is redrawn
// from it, so giving a picked cell new data leaves it picked.
void EquipmentDismantleItem::Initialize(const std::shared_ptr<Equipment>& equipment) {
  _equipment = equipment;
  if (!equipment) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (engine::Text* tier = _tierText.Get())
    tier->SetText(LocalizationManager::GetLocalizedTextFormat("equipment_tier", static_cast<int32_t>(equipment->tier)));
  if (engine::Text* quantity = _quantityText.Get()) {
    quantity->SetText(std::to_string(equipment->quantity));
    // A stack of 1 shows no number; from 2 up the count appears.
    quantity->gameObject()->SetActive(equipment->quantity > 1);
  }
  if (engine::Image* icon = _itemIcon.Get()) {
    if (auto sprite = ResourceUtility::LoadSprite(equipment->iconPath)) icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
  }
  if (engine::Image* frame = _rarityBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(equipment->rarityFramePath)) frame->SetSprite(std::move(sprite));
  if (engine::GameObject* overlay = _overlayImage.Get()) overlay->SetActive(_isOn);
}

// The state flips before the event goes out, so a listener that asks IsOn sees the same value it
// is handed.
void EquipmentDismantleItem::OnClicked() {
  _isOn = !_isOn;
  if (engine::GameObject* overlay = _overlayImage.Get()) overlay->SetActive(_isOn);
  OnItemClicked.Invoke(_equipment, _isOn);
}

}  // namespace game
