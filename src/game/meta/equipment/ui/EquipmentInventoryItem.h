#pragma once
// One equipment cell of an inventory grid: icon, rarity frame, tier, quantity (shown from 2 up),
// lock mark, double-reward mark and, when asked, a red dot while the item beats the one equipped
// in its slot. A tap raises OnItemClicked once with the bound item: through the cell's button, or
// the pointer on a cell without one. The lock mark
// follows the bound item's lock flag wherever it changes.
//
// `UpdateQuantityDisplay` only redraws the count; `UpdateQuantity` also writes it into the bound
// item. Cells showing a reward use the first, so the owned item is never changed through a display.

#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Event.h"
#include "game/meta/equipment/Equipment.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RedDotComponent;

class EquipmentInventoryItem : public engine::Component, public engine::IPointerClickHandler {
 public:
  static constexpr const char* RED_DOT_NODE_FORMAT = "Lobby.Character.Equipment.{0}.Item_{1}";

  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _tierText;
  engine::Ref<engine::Text> _quantityText;
  engine::Ref<engine::Button> _itemButton;
  engine::Ref<engine::Image> _lockIcon;
  engine::Ref<engine::GameObject> _doubleRewardOverlay;
  engine::Ref<RedDotComponent> _redDotComponent;

  engine::Event<std::shared_ptr<Equipment>> OnItemClicked;

  void Initialize(std::shared_ptr<Equipment> equipment, bool showRedDot);
  const std::shared_ptr<Equipment>& GetEquipment() const { return _equipment; }
  void SetDoubleRewardDisplay(bool show);
  engine::Task<> PlayDoubleIconBounceAsync();
  void UpdateQuantity(int32_t quantity);
  void UpdateQuantityDisplay(int32_t quantity);
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OnButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetupRedDot();
  void Unbind();

  std::shared_ptr<Equipment> _equipment;
};

}  // namespace game
