#pragma once
// The display-only detail of one equipment item the player received or may receive (reward,
// result and preview popups; the equipment package item with the package overlay): type name,
// tier, icon, rarity frame and label, attack and the additional stats. Opened with [item] or
// [item, isRandom]; a first parameter that is not an item changes nothing.

#include <memory>

#include "engine/object/Ref.h"
#include "game/meta/equipment/Equipment.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class RarityLabelComponent;

class EquipmentResultDetailPopup : public UIBase {
 public:
  engine::Ref<engine::Text> _equipmentNameText, _equipmentTierText;
  engine::Ref<engine::Image> _equipmentIcon, _equipmentBackground;
  engine::Ref<RarityLabelComponent> _rarityLabel;
  engine::Ref<engine::Text> _baseStatsValueText;
  engine::Ref<engine::GameObject> _bonusStatsPanel;
  engine::Ref<engine::GameObject> _bonusFirstStatSlot;
  engine::Ref<engine::Text> _firstBonusStatsNameText, _firstBonusStatsValueText;
  engine::Ref<engine::GameObject> _bonusSecondStatSlot;
  engine::Ref<engine::Text> _secondaryBonusStatsNameText, _secondaryBonusStatsValueText;
  engine::Ref<engine::GameObject> _forPackageOverlay;
  engine::Ref<engine::Button> _closeButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ShowEquipmentDetail(std::shared_ptr<Equipment> equipment, bool isRandom);
  void ClosePopup();
  // Opens the popup on the item (the reward, result and preview tiles' tap).
  static void ShowFor(std::shared_ptr<Equipment> equipment);
  const std::shared_ptr<Equipment>& CurrentEquipment() const { return _currentEquipment; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Equipment> _currentEquipment;
};

}  // namespace game
