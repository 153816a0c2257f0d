#pragma once
// Every effect a chip refinement can give for one rarity and equipment type, with the chance of
// each (its weight over the sum of the weights, "F2" and "%"). Opened with [EChipRarityType,
// EquipmentType]; fewer parameters show nothing new. The rows are listed under the content in
// table order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class ChipOptionChangePreviewPopup : public UIBase {
 public:
  engine::Ref<engine::Transform> _content;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton, _backgroundCloseButton;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  // "12.50%" for a weight of 25 out of 200; "0.00%" when the total is below 1.
  static std::string ChanceText(int32_t weight, int32_t totalWeight);
  const std::vector<ChipEffectData>& Rows() const { return _chipOptionScrollItems; }
  int32_t TotalWeight() const { return _totalWeight; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Close();
  void ClearRows();

  EChipRarityType _currentRarity = EChipRarityType::Common;
  EquipmentType _currentSlotType = EquipmentType::Shield;
  int32_t _totalWeight = 0;
  std::vector<ChipEffectData> _chipOptionScrollItems;
};

}  // namespace game
