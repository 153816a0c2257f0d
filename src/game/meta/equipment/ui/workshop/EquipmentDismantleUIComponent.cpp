/*
 * Runs the dismantle tab: lists the unlocked inventory items as cells, gathers the picked ones,
 * previews their yield and hands them to the equipment manager. A tap on a cell reaches
 * OnItemClicked, which edits the selection and refreshes the cost widgets. Inventory changes and
 * finished dismantles rebuild the list, which also empties the selection. Managers are looked up
 * once in Awake and may be null, so their uses are guarded.
 */
#include "game/meta/equipment/ui/workshop/EquipmentDismantleUIComponent.h"

#include <algorithm>
#include <functional>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentFilterPopupUI.h"
#include "game/meta/equipment/ui/workshop/EquipmentDismantleItem.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

void EquipmentDismantleUIComponent::Awake() {
  _equipmentManager = FindManagerQuietly<EquipmentManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _uiManager = FindManagerQuietly<UIManager>();
}

// The inventory handler captures this component, and the button and cells hold handlers on it, so
// all of them are let go here.
void EquipmentDismantleUIComponent::OnDestroy() {
  _inventorySubscription = {};
  if (engine::Button* button = _filterButton.Get()) button->onClick.RemoveAll(this);
  for (const auto& ref : _inventoryItems)
    if (EquipmentDismantleItem* cell = ref.Get()) cell->OnItemClicked.RemoveAll(this);
}

// Can be called repeatedly: each call resets the filter and rebuilds the list, while `_bound`
// keeps the inventory and filter button handlers from being added twice.
void EquipmentDismantleUIComponent::SetDismantleComponent(const std::shared_ptr<Equipment>& equipment,
                                                          const WorkshopActions& actions) {
  _currentEquipment = equipment;
  _equipmentFilterOptions = EquipmentFilterOptions{};
  if (!_bound) {
    _bound = true;
    if (auto* manager = _equipmentManager)
      _inventorySubscription = manager->OnInventoryChanged.Subscribe([this] {
        RebuildList();
        UpdateCostWidgets();
      });
    if (engine::Button* button = _filterButton.Get())
      button->onClick.Add(this, &EquipmentDismantleUIComponent::OpenFilterPopup);
  }
  if (engine::GameObject* panel = _costPanelGeneral.Get()) panel->SetActive(true);
  if (engine::GameObject* effect = _dismantleEffectObject.Get()) effect->SetActive(false);
  RebuildList();
  UpdateCostWidgets();
  if (TopCurrencyBoxComponent* box = _topCurrencyBox.Get()) {
    box->Initialize({ECurrencyType::ReforgeCurrency}, _currencyManager, false);
    box->Refresh();
  }
  workshop::ApplyActions(_actionButtons, actions, _currentEquipment);
}

// Cells and picks are cleared together, so no pick is left without a cell that could undo it.
void EquipmentDismantleUIComponent::ClearCells() {
  for (const auto& ref : _inventoryItems)
    if (EquipmentDismantleItem* cell = ref.Get()) {
      cell->OnItemClicked.RemoveAll(this);
      engine::Object::Destroy(cell->gameObject());
      // Hidden at once so the rebuilt list is what the player sees this frame.
      cell->gameObject()->SetActive(false);
    }
  _inventoryItems.clear();
  _selectedEquipments.clear();
}

void EquipmentDismantleUIComponent::RebuildList() {
  ClearCells();
  auto* manager = _equipmentManager;
  engine::RectTransform* content = _inventoryContent.Get();
  if (manager == nullptr || content == nullptr || !_inventoryItemPrefab) return;
  for (const auto& item : manager->Inventory()) {
    // Locked items get no cell and so cannot be picked from this list.
    if (!item || item->IsLocked()) continue;
    engine::GameObject* go = engine::Object::Instantiate(*_inventoryItemPrefab, content);
    auto* cell = go != nullptr ? go->GetComponent<EquipmentDismantleItem>() : nullptr;
    if (cell == nullptr) continue;
    cell->Initialize(item);
    cell->OnItemClicked.Add(this, &EquipmentDismantleUIComponent::OnItemClicked);
    _inventoryItems.emplace_back(cell);
  }
}

// Items are matched by pointer, so two with equal stats count as separate picks. Checking the
// search result both ways keeps an item from entering twice and makes a repeated removal harmless.
void EquipmentDismantleUIComponent::OnItemClicked(std::shared_ptr<Equipment> equipment, bool isOn) {
  if (!equipment) return;
  auto found = std::find(_selectedEquipments.begin(), _selectedEquipments.end(), equipment);
  if (isOn && found == _selectedEquipments.end()) _selectedEquipments.push_back(equipment);
  if (!isOn && found != _selectedEquipments.end()) _selectedEquipments.erase(found);
  OnSelectionChanged();
}

void EquipmentDismantleUIComponent::OnSelectionChanged() { UpdateCostWidgets(); }

int32_t EquipmentDismantleUIComponent::PreviewYield() const {
  auto* manager = _equipmentManager;
  return manager != nullptr ? manager->GetDismantleResult(_selectedEquipments) : 0;
}

// The widgets go by position: 0 counts the picks, 1 shows the yield, 2 is hidden. A list that is
// too short gives null and that widget is skipped. The total in the first is the full inventory
// size, so with 10 entries of which 3 are locked, it is 10 although there are 7 cells.
void EquipmentDismantleUIComponent::UpdateCostWidgets() {
  const int32_t yield = PreviewYield();
  auto at = [this](size_t i) { return i < _costUIComponents.size() ? _costUIComponents[i].Get() : nullptr; };
  if (CostUIComponent* count = at(0)) {
    auto* manager = _equipmentManager;
    count->Initialize();
    count->UpdateDismantleItem(static_cast<int32_t>(_selectedEquipments.size()),
                               manager != nullptr ? static_cast<int32_t>(manager->Inventory().size()) : 0);
  }
  if (CostUIComponent* reward = at(1)) {
    if (auto* currency = _currencyManager) {
      reward->InitializeCost(currency->GetCurrencyData(ECurrencyType::ReforgeCurrency).get(), yield,
                             currency->GetCurrency(ECurrencyType::ReforgeCurrency));
    }
    reward->Show();
    reward->UpdateCurrency(yield);
  }
  if (CostUIComponent* spare = at(2)) spare->Hide();
}

// Works on visible cells only, so picks hidden by the filter stay as they are. With 3 of 5 visible
// cells picked, it taps the other 2; pressed again, it finds all 5 on and taps each one off.
void EquipmentDismantleUIComponent::QuickSelection() {
  std::vector<EquipmentDismantleItem*> visible;
  for (const auto& ref : _inventoryItems)
    if (EquipmentDismantleItem* cell = ref.Get(); cell != nullptr && cell->gameObject()->activeInHierarchy())
      visible.push_back(cell);
  if (visible.empty()) return;
  // Decided before the first tap, because the taps change the states it reads.
  const bool allOn = std::all_of(visible.begin(), visible.end(), [](EquipmentDismantleItem* c) { return c->IsOn(); });
  // Going through the tap path keeps each cell's mark, the selection and the cost widgets in step.
  for (EquipmentDismantleItem* cell : visible)
    if (allOn || !cell->IsOn()) cell->TriggerButtonExternally();
}

// Takes the whole selection, including picks whose cells the filter has hidden.
void EquipmentDismantleUIComponent::DismantleAll() {
  if (_selectedEquipments.empty()) return;
  if (engine::GameObject* effect = _dismantleEffectObject.Get()) {
    // Switching off and on again restarts the effect when it is still active from an earlier run.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  auto* manager = _equipmentManager;
  // The yield and a copy of the picks are taken before the call, because an inventory change
  // raised during it would run RebuildList and empty `_selectedEquipments`. Reading them
  // afterwards could give a yield for no items.
  const int32_t yield = PreviewYield();
  const std::vector<std::shared_ptr<Equipment>> picks = _selectedEquipments;
  const bool done = manager != nullptr && manager->DismantleEquipments(picks);
  if (done)
    if (auto* ui = _uiManager)
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(RewardMap{{ECurrencyType::ReforgeCurrency, yield}},
                                         LocalizationManager::GetLocalizedText("congratulations"));
  // Runs after a failure too, so the selection starts empty either way.
  RebuildList();
  UpdateCostWidgets();
}

void EquipmentDismantleUIComponent::OpenFilterPopup() {
  auto* ui = _uiManager;
  if (ui == nullptr) return;
  // The callback holds a reference rather than a bare pointer, so confirming after this tab is
  // destroyed does nothing.
  engine::Ref<EquipmentDismantleUIComponent> self(this);
  EquipmentFilterPopupUI::Callback confirm = [self](EquipmentFilterOptions options) {
    if (EquipmentDismantleUIComponent* tab = self.Get()) tab->OnFilterConfirmed(options);
  };
  ui->Show<EquipmentFilterPopupUI>({confirm, _equipmentFilterOptions});
}

void EquipmentDismantleUIComponent::OnFilterConfirmed(const EquipmentFilterOptions& options) {
  _equipmentFilterOptions = options;
  // The filter only shows and hides: a hidden cell keeps its pick.
  std::vector<std::shared_ptr<Equipment>> items;
  for (const auto& ref : _inventoryItems) {
    if (EquipmentDismantleItem* cell = ref.Get(); cell != nullptr && cell->GetEquipment()) items.push_back(cell->GetEquipment());
  }
  // The result is a set of item pointers, so each cell is tested by the identity of its item.
  // Cells that pass are shown again, which lets a wider filter bring back what a narrower one hid.
  const auto kept =
      FilterService::ApplyEquipmentFilter(items, std::make_shared<const EquipmentFilterOptions>(options)).ToSet();
  for (const auto& ref : _inventoryItems) {
    EquipmentDismantleItem* cell = ref.Get();
    if (cell == nullptr || !cell->GetEquipment()) continue;
    cell->gameObject()->SetActive(kept.contains(cell->GetEquipment().get()));
  }
}

}  // namespace game
