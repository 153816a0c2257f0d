#pragma once
// A cell widget for one piece of equipment in the enhancement workshop: the item's icon at full
// colour, or nothing when given no item. A tap on the cell reports its item.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Event.h"
#include "game/meta/equipment/Equipment.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class EquipmentEnhancementItem : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Text> _enhancementLevelText;

  void Initialize(const std::shared_ptr<Equipment>& equipment);
  const std::shared_ptr<Equipment>& GetEquipment() const { return _equipment; }
  void OnPointerClick(engine::PointerEventData& e) override;

  engine::Event<std::shared_ptr<Equipment>> OnItemClicked;

 private:
  std::shared_ptr<Equipment> _equipment;
};

}  // namespace game
