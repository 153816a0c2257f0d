#pragma once
// Every effect a chip refinement can give for one rarity and equipment type, with the chance of
// each (its weight over the sum of the weights, "F2" and "%"). Opened with [EChipRarityType,
// EquipmentType]; fewer parameters show nothing new. The rows, in table order, are the items of a
// recycling grid: only the lines near the viewport exist, taken from the grid's pool of the line
// template "ChipEffectDescSlot Variant".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/chips/Chip.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/grid/LoopGridView.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class ChipOptionChangePreviewPopup : public UIBase {
 public:
  static constexpr const char* ITEM_PREFAB_NAME = "ChipEffectDescSlot Variant";

  engine::Ref<LoopGridView> _loopGridView;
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
  // The grid's item for a row index: a pooled line filled with the row, or none past the rows.
  LoopGridViewItem* OnGetItemByRowColumn(LoopGridView& grid, int32_t index, int32_t row, int32_t column);

  EChipRarityType _currentRarity = EChipRarityType::Common;
  EquipmentType _currentSlotType = EquipmentType::Shield;
  int32_t _totalWeight = 0;
  std::vector<ChipEffectData> _chipOptionScrollItems;
};

}  // namespace game
