#pragma once
// The item panel of the character screen's comparison panel: name, slot type, tier, attack, the
// bonus rows (above Rare), a lock toggle and the host's action buttons (each acting on the shown
// item). Locking a stack splits one item off it first; unlocking merges the item back into a
// stack it can join; either way the equipment record is saved at once.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/equipment/Equipment.h"
#include "game/ui/widgets/buttons/ActionButton.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class EquipmentInfoDisplay : public engine::Component {
 public:
  using HostAction = std::pair<std::string, ActionCallback>;

  engine::Ref<engine::Text> _equipmentNameText;
  engine::Ref<engine::Text> _equipmentTypeText;
  engine::Ref<engine::Text> _equipmentTierText;
  engine::Ref<engine::Image> _equipmentIcon;
  engine::Ref<engine::Image> _equipmentBackground;
  engine::Ref<engine::Toggle> _lockToggle;
  engine::Ref<engine::Text> _baseStatsText;
  engine::Ref<engine::GameObject> _bonusStatsPanel;
  engine::Ref<engine::Text> _firstBonusStatsNameText;
  engine::Ref<engine::Text> _firstBonusStatsValueText;
  engine::Ref<engine::Text> _secondaryBonusStatsNameText;
  engine::Ref<engine::Text> _secondaryBonusStatsValueText;
  std::vector<ActionButton> _actionButtons;

  void SetEquipment(std::shared_ptr<Equipment> equipment) { SetEquipment(std::move(equipment), {}); }
  void SetEquipment(std::shared_ptr<Equipment> equipment, const std::vector<HostAction>& actions);
  void SetEmpty();
  void UpdateActionButtons(const std::vector<ButtonAction>& actions);
  engine::RectTransform* GetFirstActionButtonTransform() const;
  const std::shared_ptr<Equipment>& CurrentEquipment() const { return _currentEquipment; }
  // The player flipped the lock toggle.
  void OnLockToggleChanged(bool isOn);

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<Equipment> _currentEquipment;
};

}  // namespace game
