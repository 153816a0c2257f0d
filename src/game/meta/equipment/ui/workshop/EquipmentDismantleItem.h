#pragma once
// One cell of the dismantle list: the item's icon on its rarity frame, its tier and its stack
// size, and the picked mark. A tap flips the pick and reports (item, picked).

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "game/meta/equipment/Equipment.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class EquipmentDismantleItem : public engine::Component {
 public:
  engine::Ref<engine::Image> _itemIcon, _rarityBackground;
  engine::Ref<engine::Text> _tierText, _quantityText;
  engine::Ref<engine::Button> _itemButton;
  engine::Ref<engine::GameObject> _overlayImage;

  void Initialize(const std::shared_ptr<Equipment>& equipment);
  // Acts exactly as a tap on the cell.
  void TriggerButtonExternally() { OnClicked(); }
  const std::shared_ptr<Equipment>& GetEquipment() const { return _equipment; }
  bool IsOn() const { return _isOn; }

  engine::Event<std::shared_ptr<Equipment>, bool> OnItemClicked;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnClicked();

  std::shared_ptr<Equipment> _equipment;
  bool _isOn = false;
};

}  // namespace game
