#pragma once
// One slot choice of the refinement tab: the item equipped in that slot type (icon, rarity frame,
// tier) or a grey empty picture, a selection mark with a scale-up, and a tap that reports the
// slot's type.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/util/Event.h"
#include "game/meta/equipment/Equipment.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class EquipmentRefinementSlot : public engine::Component {
 public:
  engine::Ref<engine::Button> _slotButton;
  engine::Ref<engine::Image> _equipmentIcon, _equipmentBackground;
  engine::Ref<engine::Text> _tierText;
  engine::Ref<engine::GameObject> _selectedIndicator;
  float _selectedScale = 1.1f;
  float _animationDuration = 0.3f;
  engine::Color _emptySlotColor{0.5f, 0.5f, 0.5f, 1.0f};
  EquipmentType _equipmentType = EquipmentType::Shield;

  void Initialize(EquipmentType type, const std::shared_ptr<Equipment>& equipment);
  void UpdateEquipment(const std::shared_ptr<Equipment>& equipment);
  void UpdateDisplay();
  void SetSelected(bool selected);
  void SetEnabled(bool enabled);
  bool IsRefinable() const { return _equipment && _equipment->rarity > EquipmentRarity::Rare; }
  EquipmentType GetEquipmentType() const { return _equipmentType; }
  const std::shared_ptr<Equipment>& GetEquipment() const { return _equipment; }
  bool IsSelected() const { return _isSelected; }

  engine::Event<EquipmentType> OnSlotClicked;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Equipment> _equipment;
  bool _isSelected = false;
  float _originalScale = 1.0f;
  engine::TweenPtr _scaleTween;
};

}  // namespace game
