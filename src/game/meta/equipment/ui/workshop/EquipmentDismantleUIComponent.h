#pragma once
// The workshop's dismantle tab: the unlocked inventory items as cells, picked one by one or all
// visible at once, narrowed by the equipment filter, with the ReforgeCurrency yield of the picks
// and the dismantle action. Only what the list shows can be dismantled: a filter that hides a
// picked cell also unpicks it, so the selection and the yield never hold an item the player
// cannot see. Every set-up starts with an empty filter, a rebuilt list and nothing picked.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/util/Event.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"
#include "game/ui/widgets/filters/FilterService.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine

namespace game {

class CurrencyManager;
class EquipmentManager;
class UIManager;

class CostUIComponent;
class EquipmentDismantleItem;
class TopCurrencyBoxComponent;

class EquipmentDismantleUIComponent : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> _inventoryContent;
  std::shared_ptr<const engine::GameObjectTemplate> _inventoryItemPrefab;
  engine::Ref<engine::GameObject> _costPanelGeneral;
  std::vector<engine::Ref<CostUIComponent>> _costUIComponents;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  std::vector<ActionButton> _actionButtons;
  engine::Ref<engine::Button> _filterButton;
  engine::Ref<engine::GameObject> _dismantleEffectObject;

  void SetDismantleComponent(const std::shared_ptr<Equipment>& equipment, const WorkshopActions& actions);
  void QuickSelection();
  void DismantleAll();
  void OpenFilterPopup();
  void OnFilterConfirmed(const EquipmentFilterOptions& options);

  const std::vector<engine::Ref<EquipmentDismantleItem>>& Cells() const { return _inventoryItems; }
  const std::vector<std::shared_ptr<Equipment>>& SelectedEquipments() const { return _selectedEquipments; }
  const EquipmentFilterOptions& FilterOptions() const { return _equipmentFilterOptions; }
  int32_t PreviewYield() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void RebuildList();
  void ClearCells();
  void OnItemClicked(std::shared_ptr<Equipment> equipment, bool isOn);
  void OnSelectionChanged();
  void UpdateCostWidgets();

  std::vector<engine::Ref<EquipmentDismantleItem>> _inventoryItems;
  std::shared_ptr<Equipment> _currentEquipment;
  EquipmentFilterOptions _equipmentFilterOptions;
  std::vector<std::shared_ptr<Equipment>> _selectedEquipments;
  bool _bound = false;
  engine::EventSubscription _inventorySubscription;
  // Looked up at creation.
  EquipmentManager* _equipmentManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  UIManager* _uiManager = nullptr;
};

}  // namespace game
