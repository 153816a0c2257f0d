/*
 * Shows one equipment item as a clickable icon: Initialize stores and draws the item, and
 * OnPointerClick passes it on through OnItemClicked.
 */
#include "game/meta/equipment/ui/workshop/EquipmentEnhancementItem.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/resources/ResourceUtility.h"

namespace game {

void EquipmentEnhancementItem::Initialize(const std::shared_ptr<Equipment>& equipment) {
  // Stored before the null check, so a cell emptied with null also forgets its former item.
  _equipment = equipment;
  if (!equipment) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (engine::Image* icon = _itemIcon.Get()) {
    if (auto sprite = ResourceUtility::LoadSprite(equipment->iconPath)) icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
  }
}

void EquipmentEnhancementItem::OnPointerClick(engine::PointerEventData&) {
  if (_equipment) OnItemClicked.Invoke(_equipment);
}

}  // namespace game
