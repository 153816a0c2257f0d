#pragma once
// The chip filter of the character screen's chip tab: six equipment-type buttons and the unit
// buttons (every unit but None), each row with its "All" button, and confirm, reset and close.
// The buttons edit a working copy of the caller's options; only confirm hands it over. Opened
// with [callback taking ChipFilterOptions, the caller's current ChipFilterOptions].

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "game/meta/equipment/ui/FilterPopupBase.h"
#include "game/ui/widgets/filters/FilterService.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class EquipmentFilterAllButton;
class EquipmentFilterButton;
class UnitFilterAllButton;
class UnitFilterButton;

class ChipFilterPopupUI : public FilterPopupBase<ChipFilterOptions> {
 public:
  ChipFilterPopupUI() : FilterPopupBase("chip_filter_title") {}

  engine::Ref<engine::Transform> _equipmentFilterContainer, _equipmentAllFilterContainer, _unitFilterContainer,
      _unitFilterAllContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _equipmentButtonPrefab, _equipmentAllButtonPrefab, _unitButtonPrefab,
      _unitAllButtonPrefab;

  const std::vector<engine::Ref<EquipmentFilterButton>>& EquipmentButtons() const { return _equipmentButtons; }
  const std::vector<engine::Ref<UnitFilterButton>>& UnitButtons() const { return _unitButtons; }
  EquipmentFilterAllButton* EquipmentAllButton() const;
  UnitFilterAllButton* UnitAllButton() const;

 private:
  void BuildButtons() override;
  void DestroyButtons() override;
  void SyncButtons() override;

  std::vector<engine::Ref<EquipmentFilterButton>> _equipmentButtons;
  std::vector<engine::Ref<UnitFilterButton>> _unitButtons;
  engine::Ref<EquipmentFilterAllButton> _equipmentAll;
  engine::Ref<UnitFilterAllButton> _unitAll;
};

}  // namespace game
