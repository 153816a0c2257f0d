#pragma once
// One of the six equipment slots of the character screen and of the loadout screen: the item
// equipped in the slot, its tier and its attack with the slot's enhancement, and one marker per
// chip slot of the type. When a chip is socketed while the character screen shows its cell, a chip
// icon flies from the cell to the marker. A tap opens the slot's detail popup (read-only slots:
// the ranking's equipment detail popup).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Event.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class ChipSlotIndicator;

class EquipmentSlot : public engine::Component, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Image> _equipmentIcon;
  engine::Ref<engine::Image> _rarityBackground;
  engine::Ref<engine::Text> _tierText;
  engine::Ref<engine::Text> _enhancementLevelText;
  std::vector<engine::Ref<ChipSlotIndicator>> _chipSlotIndicators;
  std::shared_ptr<const engine::Sprite> _emptySlotSprite;
  engine::Color _emptySlotColor{0.5f, 0.5f, 0.5f, 1.0f};
  float _flyDuration = 0.5f;
  engine::Ease _flyEase = engine::Ease::InOutQuad;
  std::shared_ptr<const engine::GameObjectTemplate> _trailEffect;

  engine::Event<EquipmentType> OnSlotDetailClicked;

  void Initialize(EquipmentType type);
  void SetReadOnly(bool readOnly) { _isReadOnly = readOnly; }
  bool IsReadOnly() const { return _isReadOnly; }
  void SetEmpty();
  void SetEquipment(std::shared_ptr<Equipment> equipment, int32_t enhancementLevel);
  void UpdateChipSlots();
  EquipmentType Type() const { return _equipmentType; }
  const std::shared_ptr<Equipment>& CurrentEquipment() const { return _currentEquipment; }
  bool IsChipFlying() const { return _equipSequence && _equipSequence->IsActive(); }
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void OpenEquipmentDetailPopup();
  void OpenReadOnlyDetailPopup();
  // The chip manager's notice, seen by every slot; only the slot's own type reacts.
  void OnChipEquipped(EquipmentType type, int32_t slotIndex, std::shared_ptr<Chip> chip, bool equipped);
  void PlayChipEquipAnimation(engine::Vector2 sourcePosition, ChipSlotIndicator* indicator, std::shared_ptr<Chip> chip);

 protected:
  void OnDestroy() override;

 private:
  void KillFlight();

  EquipmentType _equipmentType = EquipmentType::Shield;
  std::shared_ptr<Equipment> _currentEquipment;
  engine::SequencePtr _equipSequence;
  engine::Ref<engine::GameObject> _tIcon;
  bool _isReadOnly = false;
  engine::EventSubscription _chipEquippedSubscription;
};

}  // namespace game
