/*
 * Binds one Equipment at a time to a grid cell and redraws the cell's widgets from it. Initialize
 * is the way in: it drops the lock listener on the previous item, takes the new one and fills the
 * widgets, any of which may be missing from the layout. The cell shares ownership of the item, so
 * the listener has to come off before the cell lets go of it or is destroyed. Taps hand the bound
 * item on to the listeners of OnItemClicked.
 */
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

void EquipmentInventoryItem::Awake() {
  if (engine::Button* button = _itemButton.Get()) button->onClick.Add(this, &EquipmentInventoryItem::OnButtonClicked);
}

// The item can outlive the cell, since others may hold it by shared_ptr too; its lock event would
// then call a lambda whose captured this is gone.
void EquipmentInventoryItem::OnDestroy() {
  Unbind();
  if (engine::Button* button = _itemButton.Get()) button->onClick.RemoveAll(this);
}

void EquipmentInventoryItem::Unbind() {
  if (_equipment) _equipment->OnLockStateChanged.RemoveAll(this);
}

// Can be called again on a live cell to rebind it. A null item leaves the cell unbound and hidden;
// a later call with an item shows it again, because the object is activated first.
void EquipmentInventoryItem::Initialize(std::shared_ptr<Equipment> equipment, bool showRedDot) {
  gameObject()->SetActive(true);
  // Has to come before _equipment is replaced, as Unbind reaches the listener through the old
  // item.
  Unbind();
  _equipment = std::move(equipment);
  if (!_equipment) {
    gameObject()->SetActive(false);
    return;
  }
  _equipment->OnLockStateChanged.Add(this, [this](bool locked) {
    if (engine::Image* lock = _lockIcon.Get()) lock->gameObject()->SetActive(locked);
  });
  const Equipment& item = *_equipment;
  if (engine::Text* tier = _tierText.Get())
    tier->SetText(LocalizationManager::GetLocalizedTextFormat("equipment_tier", static_cast<int32_t>(item.tier)));
  UpdateQuantityDisplay(item.quantity);
  if (engine::Image* icon = _itemIcon.Get()) {
    // A sprite that fails to load leaves the widget's current one in place instead of blanking it.
    if (auto sprite = ResourceUtility::LoadSprite(item.iconPath)) icon->SetSprite(std::move(sprite));
    icon->SetColor(engine::Color::White());
  }
  if (engine::Image* frame = _rarityBackground.Get())
    if (auto sprite = ResourceUtility::LoadSprite(item.rarityFramePath)) frame->SetSprite(std::move(sprite));
  if (engine::Image* lock = _lockIcon.Get()) lock->gameObject()->SetActive(item.IsLocked());
  SetDoubleRewardDisplay(false);
  if (showRedDot) SetupRedDot();
}

// Takes the dot wired in the layout, else one already on the cell, else fits a new one, and stores
// the result so that a later Initialize reuses it.
void EquipmentInventoryItem::SetupRedDot() {
  if (!_equipment) return;
  RedDotComponent* dot = _redDotComponent.Get();
  if (dot == nullptr) dot = gameObject()->GetComponent<RedDotComponent>();
  if (dot == nullptr) dot = RedDotComponent::FitToHost(*gameObject());
  _redDotComponent.Reset(dot);
  // With "Boots" from EnumToString and id 7 the node is Lobby.Character.Equipment.Boots.Item_7.
  const std::string node =
      engine::Format(RED_DOT_NODE_FORMAT, engine::EnumToString(_equipment->equipmentType), _equipment->equipmentId);
  dot->SetNodeID(node);
  auto* equipment = FindManagerQuietly<EquipmentManager>();
  // Without an EquipmentManager the dot is switched off, not left in its last state.
  const bool active = equipment != nullptr && equipment->IsBetterThanEquipped(_equipment);
  if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->SetRedDotActive(node, active, 20.0f);
}

void EquipmentInventoryItem::SetDoubleRewardDisplay(bool show) {
  if (engine::GameObject* overlay = _doubleRewardOverlay.Get()) overlay->SetActive(show);
}

engine::Task<> EquipmentInventoryItem::PlayDoubleIconBounceAsync() {
  if (engine::GameObject* overlay = _doubleRewardOverlay.Get(); overlay != nullptr && !overlay->activeSelf())
    overlay->SetActive(true);
  co_return;
}

void EquipmentInventoryItem::UpdateQuantity(int32_t quantity) {
  if (_equipment) _equipment->quantity = quantity;
  UpdateQuantityDisplay(quantity);
}

void EquipmentInventoryItem::UpdateQuantityDisplay(int32_t quantity) {
  engine::Text* text = _quantityText.Get();
  if (text == nullptr) return;
  text->gameObject()->SetActive(quantity >= 2);
  if (quantity >= 2) text->SetText(std::to_string(quantity));
}

// A cell with its button hears the tap through the button (which answers the same click), so a tap
// raises OnItemClicked once either way.
void EquipmentInventoryItem::OnPointerClick(engine::PointerEventData&) {
  if (!_itemButton) OnButtonClicked();
}

// A cell that was never initialized passes a null item, so listeners must be ready for one.
void EquipmentInventoryItem::OnButtonClicked() {
  if (!OnItemClicked.Empty()) OnItemClicked.Invoke(_equipment);
}

}  // namespace game
