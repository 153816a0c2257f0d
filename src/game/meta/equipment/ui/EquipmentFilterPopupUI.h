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
#include "game/meta/equipment/ui/FilterPopupAnimation.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/filters/FilterService.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace game {

class EquipmentRarityFilterButton;
class EquipmentRarityAllFilterButton;
class EquipmentTierFilterButton;
class EquipmentTierFilterAllButton;

class EquipmentFilterPopupUI : public UIBase {
 public:
  using Callback = std::function<void(EquipmentFilterOptions)>;

  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::CanvasGroup> _popupCanvasGroup;
  engine::Ref<engine::Button> _backgroundButton, _closeButton, _confirmButton, _resetButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Transform> _equipmentFilterContainer, _equipmentAllFilterContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _eRarityButtonPrefab, _eRarityAllButtonPrefab;
  engine::Ref<engine::Transform> _eTierContainer, _eTierAllContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _eTierPrefab, _eTierAllButtonPrefab;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnConfirmClicked();
  void OnCloseClicked();
  void OnResetClicked();
  void OnTierChanged(EquipmentTier tier, bool isOn);
  const EquipmentFilterOptions& Options() const { return _options; }
  EquipmentTierFilterButton* TierButton(EquipmentTier tier) const;
  const std::vector<engine::Ref<EquipmentRarityFilterButton>>& RarityButtons() const { return _rarityButtons; }
  EquipmentRarityAllFilterButton* RarityAllButton() const;
  EquipmentTierFilterAllButton* TierAllButton() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void BuildButtons();
  void DestroyButtons();
  void UpdateToggleVisual();
  void PlayHideAnimation();

  FilterPopupAnimation _animation;
  Callback _onConfirmCallback;
  EquipmentFilterOptions _options;
  EquipmentFilterOptions _originalOptions;
  std::map<EquipmentTier, engine::Ref<EquipmentTierFilterButton>> _etButtonMap;
  std::vector<engine::Ref<EquipmentRarityFilterButton>> _rarityButtons;
  engine::Ref<EquipmentRarityAllFilterButton> _rarityAll;
  engine::Ref<EquipmentTierFilterAllButton> _tierAll;
  std::vector<engine::Ref<engine::GameObject>> _spawnedObjects;
};

}  // namespace game
