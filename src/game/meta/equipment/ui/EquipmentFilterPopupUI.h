#pragma once
// The equipment filter of the dismantle tab: rarity toggles (Common to Legendary) and tier
// toggles (Tier100 down to Tier0), each group with its "All" toggle. A tap on tier N selects
// every tier from 0 to N. Confirm hands a new filter with the chosen rarities and tiers to the
// callback given at opening; close and the dim leave the caller's filter untouched; reset starts
// over from an empty filter. Opened with [callback taking EquipmentFilterOptions, the caller's
// current EquipmentFilterOptions].

#include <functional>
#include <map>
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

class EquipmentRarityFilterButton;
class EquipmentRarityAllFilterButton;
class EquipmentTierFilterButton;
class EquipmentTierFilterAllButton;

class EquipmentFilterPopupUI : public FilterPopupBase<EquipmentFilterOptions> {
 public:
  EquipmentFilterPopupUI() : FilterPopupBase("equipment_filter_title") {}

  engine::Ref<engine::Transform> _equipmentFilterContainer, _equipmentAllFilterContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _eRarityButtonPrefab, _eRarityAllButtonPrefab;
  engine::Ref<engine::Transform> _eTierContainer, _eTierAllContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _eTierPrefab, _eTierAllButtonPrefab;

  void OnTierChanged(EquipmentTier tier, bool isOn);
  EquipmentTierFilterButton* TierButton(EquipmentTier tier) const;
  const std::vector<engine::Ref<EquipmentRarityFilterButton>>& RarityButtons() const { return _rarityButtons; }
  EquipmentRarityAllFilterButton* RarityAllButton() const;
  EquipmentTierFilterAllButton* TierAllButton() const;

 private:
  // The popup edits the caller's rarities and tiers only.
  EquipmentFilterOptions WorkingCopy(const EquipmentFilterOptions& original) const override;
  void BuildButtons() override;
  void DestroyButtons() override;
  void SyncButtons() override { UpdateToggleVisual(); }
  // Each button on exactly when the working options hold its value; the All buttons when they are empty.
  void UpdateToggleVisual();

  std::map<EquipmentTier, engine::Ref<EquipmentTierFilterButton>> _etButtonMap;
  std::vector<engine::Ref<EquipmentRarityFilterButton>> _rarityButtons;
  engine::Ref<EquipmentRarityAllFilterButton> _rarityAll;
  engine::Ref<EquipmentTierFilterAllButton> _tierAll;
};

}  // namespace game
