/*
 * Builds the equipment row and the unit row from the enum values and keeps their buttons in step
 * with the working options. Both rows register their objects in one spawned list, so a single
 * teardown removes them together. An empty option set stands for "All" in either row.
 */
#include "game/meta/chips/ui/ChipFilterPopupUI.h"

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/equipment/EquipmentFilterButtons.h"
#include "game/meta/equipment/ui/FilterPopupParts.h"
#include "game/ui/core/UIManager.h"

namespace game {

EquipmentFilterAllButton* ChipFilterPopupUI::EquipmentAllButton() const { return _equipmentAll.Get(); }
UnitFilterAllButton* ChipFilterPopupUI::UnitAllButton() const { return _unitAll.Get(); }

void ChipFilterPopupUI::BuildButtons() {
  // Without this a second build would leave the old rows standing beside the new ones.
  DestroyButtons();
  const auto types = engine::EnumValues<EquipmentType>();
  BuildFilterGroup<EquipmentFilterButton, EquipmentFilterAllButton, EquipmentType>(
      {_equipmentFilterContainer.Get(), _equipmentAllFilterContainer.Get(), &_equipmentButtonPrefab, &_equipmentAllButtonPrefab}, types,
      [](EquipmentType type) { return ResourceUtility::LoadSprite(ResourceUtility::GetEquipmentPictoIconPath(type)); },
      [](EquipmentType type) { return EquipmentTypeDisplayText(type); }, _options.EquipmentTypes, _spawnedObjects, _equipmentButtons,
      _equipmentAll);
  // None is dropped here, so the unit row offers no button for it.
  std::vector<EUnitType> units;
  for (EUnitType unit : engine::EnumValues<EUnitType>())
    if (unit != EUnitType::None) units.push_back(unit);
  // Units get an empty label, so the icon alone tells them apart.
  BuildFilterGroup<UnitFilterButton, UnitFilterAllButton, EUnitType>(
      {_unitFilterContainer.Get(), _unitFilterAllContainer.Get(), &_unitButtonPrefab, &_unitAllButtonPrefab}, units,
      [](EUnitType unit) { return ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(unit)); },
      [](EUnitType) { return std::string(); }, _options.UnitTypes, _spawnedObjects, _unitButtons, _unitAll);
}

void ChipFilterPopupUI::SyncButtons() {
  // The handlers run, so the working sets end as the buttons show them.
  const ChipFilterOptions wanted = _options;
  // Membership is read from the copy, because a handler run by one button can change _options
  // before the next button is looked at.
  for (const auto& ref : _equipmentButtons)
    if (EquipmentFilterButton* button = ref.Get()) button->SetToggleState(wanted.EquipmentTypes.contains(button->Data()), true);
  for (const auto& ref : _unitButtons)
    if (UnitFilterButton* button = ref.Get()) button->SetToggleState(wanted.UnitTypes.contains(button->Data()), true);
  // Set without notifying, so the "All" handler does not run and touch the sets just restored.
  // With no type wanted, each type button goes off and this one goes on.
  if (EquipmentFilterAllButton* all = _equipmentAll.Get())
    if (engine::Toggle* toggle = all->_toggle.Get()) toggle->SetIsOnWithoutNotify(wanted.EquipmentTypes.empty());
  if (UnitFilterAllButton* all = _unitAll.Get())
    if (engine::Toggle* toggle = all->_toggle.Get()) toggle->SetIsOnWithoutNotify(wanted.UnitTypes.empty());
}

void ChipFilterPopupUI::DestroyButtons() {
  DestroySpawnedFilterButtons(_spawnedObjects);
  // The refs point at objects from the spawned list, so they are dropped together with it; the
  // next build fills them again.
  _equipmentButtons.clear();
  _unitButtons.clear();
  _equipmentAll.Reset();
  _unitAll.Reset();
}

}  // namespace game
