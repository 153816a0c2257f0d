/*
 * Fills and drives a two-tab relic screen from the state RelicManager holds. Opening subscribes to
 * relic and currency messages, binds the buttons and ends in SwitchTab, which shows one panel and
 * rebuilds it; relic messages and the picker's callback lead back to the same refresh methods. The
 * warehouse takes its cells from pools, one per grade slot, that are filled up front, released by
 * deactivation and grown on demand. A refresh must therefore release the cells before taking any,
 * and closing undoes the subscriptions and bindings made on opening.
 */
#include "game/meta/relics/ui/RelicMainUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/battle/minions/ui/MinionStatBoxes.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/meta/relics/RelicManager.h"
#include "game/meta/relics/RelicMessages.h"
#include "game/meta/relics/ui/RelicEquipPickerUI.h"
#include "game/meta/relics/ui/RelicUpgradeUI.h"
#include "game/meta/relics/ui/RelicUtility.h"
#include "game/meta/relics/ui/RelicWidgets.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

// The races in the order the attack summary lists them.
constexpr EUnitRaceType ALL_RACE_TYPES[] = {EUnitRaceType::Human, EUnitRaceType::Machine, EUnitRaceType::Nature,
                                            EUnitRaceType::Alien, EUnitRaceType::Ancient};

// Pairs a relic of the table with the player's save record, which may be null. A missing record
// reads as not owned, level 0 and whatever rank the caller passes as none.
struct Entry {
  const RelicData* relic;
  std::shared_ptr<RelicSaveData> record;
  bool Owned() const { return record && record->isOwned; }
  int32_t Rank(int32_t none) const { return record ? record->currentRank : none; }
  int32_t Level() const { return record ? record->enhanceLevel : 0; }
};

}  // namespace

// The result indexes _pools and _gradeContainers, so it must stay within 0 to GRADE_COUNT - 1.
int32_t RelicMainUI::GradeSlot(ERelicGrade grade) {
  switch (grade) {
    case ERelicGrade::Epic: return 1;
    case ERelicGrade::Legendary: return 2;
    case ERelicGrade::Mythic: return 3;
    default: return 0;  // Rare, and any unknown grade
  }
}

void RelicMainUI::OnCreate() {
  UIBase::OnCreate();
  // Opened from the unit tab, itself on the popup layer: the relic screen opens above it.
  uiPosition = eUIPosition::Popup;
  // Fills the pools ahead of the first refresh, up to 4 x 11 = 44 cells. The breaks leave just the
  // inner loop, so a grade without a container is passed over and the next one is still filled.
  for (int32_t g = 0; g < GRADE_COUNT; ++g)
    for (int32_t i = 0; i < POOL_PER_GRADE; ++i) {
      engine::RectTransform* container = _gradeContainers[static_cast<size_t>(g)].Get();
      if (container == nullptr || !_cellTemplate) break;
      auto* cell = engine::Object::Instantiate<RelicDisplayComponent>(*_cellTemplate, container);
      if (cell == nullptr) break;
      cell->gameObject()->SetActive(false);
      _pools[static_cast<size_t>(g)].emplace_back(cell);
    }
  if (engine::Button* tab = _warehouseTabButton.Get()) _warehouseBadge = RedDotComponent::BindFirstOrNew(tab->gameObject(), RED_DOT_NODE);
}

void RelicMainUI::BindButtons(bool bind) {
  const std::pair<engine::Ref<engine::Button>*, void (RelicMainUI::*)()> buttons[] = {
      {&_warehouseTabButton, &RelicMainUI::OnWarehouseTabClicked}, {&_equippedTabButton, &RelicMainUI::OnEquippedTabClicked},
      {&_closeButton, &RelicMainUI::OnCloseClicked},               {&_detailButton, &RelicMainUI::OnDetailClicked},
      {&_descriptionButton, &RelicMainUI::OnDescriptionClicked}};
  for (const auto& [ref, handler] : buttons)
    if (engine::Button* button = ref->Get()) {
      // Removing the handler before adding it keeps one per button when Opened runs twice without
      // a Closed between; a second one would run the click twice.
      button->onClick.RemoveAll(this);
      if (bind) button->onClick.Add(this, handler);
    }
}

void RelicMainUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (_relicManager == nullptr) _relicManager = FindManagerQuietly<RelicManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
  if (!_subscribed) {
    auto& broker = MessageBroker();
    broker.Subscribe<RelicAcquiredMessage>(this, &RelicMainUI::OnRelicAcquired);
    broker.Subscribe<RelicEnhancedMessage>(this, &RelicMainUI::OnRelicEnhanced);
    broker.Subscribe<RelicRankedUpMessage>(this, &RelicMainUI::OnRelicRankedUp);
    broker.Subscribe<CurrencyChangedEventData>(this, &RelicMainUI::OnCurrencyChanged);
    _subscribed = true;
  }
  BindButtons(true);
  for (size_t i = 0; i < _equippedSlots.size(); ++i)
    if (RelicEquippedSlotComponent* slot = _equippedSlots[i].Get())
      slot->Initialize(static_cast<int32_t>(i), [this](int32_t index) { OnEquippedSlotClicked(index); });
  // Needed although the tab is unchanged: Closed deactivated the cells, and relic messages were
  // not received while the screen was closed.
  SwitchTab(_currentTab);
}

void RelicMainUI::Closed(const UIParams& param) {
  if (_subscribed) {
    auto& broker = MessageBroker();
    broker.Unsubscribe<RelicAcquiredMessage>(this);
    broker.Unsubscribe<RelicEnhancedMessage>(this);
    broker.Unsubscribe<RelicRankedUpMessage>(this);
    broker.Unsubscribe<CurrencyChangedEventData>(this);
    _subscribed = false;
  }
  BindButtons(false);
  DeactivateCells();
  UIBase::Closed(param);
}

// Has no early return for the tab already shown, since Opened relies on it to refresh; the two
// click handlers make that check themselves.
void RelicMainUI::SwitchTab(ERelicMainTab tab) {
  _currentTab = tab;
  const bool warehouse = tab == ERelicMainTab::Warehouse;
  if (engine::GameObject* panel = _warehousePanel.Get()) panel->SetActive(warehouse);
  if (engine::GameObject* panel = _equippedPanel.Get()) panel->SetActive(!warehouse);
  if (engine::Image* bg = _warehouseTabBackground.Get()) bg->SetColor(warehouse ? _activeTabColor : _inactiveTabColor);
  if (engine::Image* bg = _equippedTabBackground.Get()) bg->SetColor(warehouse ? _inactiveTabColor : _activeTabColor);
  if (warehouse) RefreshWarehouse(); else RefreshEquipped();
}

void RelicMainUI::OnWarehouseTabClicked() {
  if (_currentTab == ERelicMainTab::Warehouse) return;
  AudioUtils::PlayButtonClick();
  SwitchTab(ERelicMainTab::Warehouse);
}

void RelicMainUI::OnEquippedTabClicked() {
  if (_currentTab == ERelicMainTab::Equipped) return;
  AudioUtils::PlayButtonClick();
  SwitchTab(ERelicMainTab::Equipped);
}

void RelicMainUI::OnCloseClicked() {
  if (_uiManager != nullptr) _uiManager->Hide(this);
}

void RelicMainUI::OnDetailClicked() {
  AudioUtils::PlayButtonClick();
  if (_uiManager == nullptr) return;
  _uiManager->Show<AllStatPopup>({AttackSummary(), LocalizationManager::GetLocalizedText(STAT_POPUP_TITLE_KEY)});
}

void RelicMainUI::OnDescriptionClicked() {
  AudioUtils::PlayButtonClick();
  if (_uiManager != nullptr) _uiManager->Show<RelicDescriptionPopup>();
}

void RelicMainUI::DeactivateCells() {
  for (auto& pool : _pools)
    for (const auto& ref : pool)
      if (RelicDisplayComponent* cell = ref.Get()) cell->gameObject()->SetActive(false);
}

// Hands out the first inactive cell, or adds one when none is free: a grade with 12 relics grows
// its pool from 11 to 12, and the extra cell stays for later refreshes. The cell comes back
// inactive, so the caller must activate it before the next call or the same cell is handed out
// twice. Null means that a cell was needed but the container or template is missing, or the
// instantiation failed.
RelicDisplayComponent* RelicMainUI::TakeCell(int32_t gradeSlot) {
  auto& pool = _pools[static_cast<size_t>(gradeSlot)];
  for (const auto& ref : pool)
    if (RelicDisplayComponent* cell = ref.Get(); cell != nullptr && !cell->gameObject()->activeSelf()) return cell;
  engine::RectTransform* container = _gradeContainers[static_cast<size_t>(gradeSlot)].Get();
  if (container == nullptr || !_cellTemplate) return nullptr;
  auto* cell = engine::Object::Instantiate<RelicDisplayComponent>(*_cellTemplate, container);
  if (cell == nullptr) return nullptr;
  cell->gameObject()->SetActive(false);
  pool.emplace_back(cell);
  return cell;
}

// After RefreshWarehouse the pool order is also the sorted order within the slot, because TakeCell
// fills a released pool from the front.
std::vector<RelicDisplayComponent*> RelicMainUI::ActiveCells(int32_t gradeSlot) const {
  std::vector<RelicDisplayComponent*> cells;
  for (const auto& ref : _pools[static_cast<size_t>(gradeSlot)])
    if (RelicDisplayComponent* cell = ref.Get(); cell != nullptr && cell->gameObject()->activeSelf()) cells.push_back(cell);
  return cells;
}

void RelicMainUI::RefreshWarehouse() {
  // Without this release TakeCell would find the old cells busy and add new ones beside them. It
  // comes before the manager check, so without a manager the grids and the id list end up empty.
  DeactivateCells();
  _sortedRelicIds.clear();
  if (_relicManager == nullptr) return;
  const std::vector<RelicData> relics = _relicManager->GetAllRelicData();
  std::vector<Entry> entries;
  for (const RelicData& relic : relics) entries.push_back({&relic, _relicManager->GetSaveData(relic.id)});
  // Grade ascends, while rank and level descend. A relic with no record counts as rank 1 and level
  // 0, so it ties with an unowned record of those values and the lower id goes first. The id is
  // needed because std::sort does not keep equal elements in order.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.relic->grade != b.relic->grade) return a.relic->grade < b.relic->grade;
    if (a.Owned() != b.Owned()) return a.Owned();
    if (a.Rank(1) != b.Rank(1)) return a.Rank(1) > b.Rank(1);
    if (a.Level() != b.Level()) return a.Level() > b.Level();
    return a.relic->id < b.relic->id;
  });
  for (const Entry& entry : entries) {
    // Recorded before a cell is sought, so a relic that gets no cell still keeps its place in the
    // order handed to the upgrade screen.
    _sortedRelicIds.push_back(entry.relic->id);
    RelicDisplayComponent* cell = TakeCell(GradeSlot(entry.relic->grade));
    if (cell == nullptr) continue;
    // Activated first: a cell forgets its relic whenever it is disabled.
    cell->gameObject()->SetActive(true);
    cell->Initialize(entry.relic, entry.record,
                     [this](const RelicData* relic, std::shared_ptr<RelicSaveData> record) { OnWarehouseCellClicked(relic, std::move(record)); });
  }
  if (engine::Text* total = _totalRelicDamageText.Get())
    total->SetText(engine::Format("{0:F0}", static_cast<float>(_relicManager->GetTotalRelicAtkBonus())));
}

// The slot widgets keep the manager's positions while the cards are sorted, so a relic worn in the
// last slot can head the cards. The list of cards comes from the manager's slots and not from the
// widgets, so a missing widget does not cost a relic its card. A record whose relic is not found
// gets no card.
void RelicMainUI::RefreshEquipped() {
  if (_relicManager == nullptr) return;
  const RelicManager::EquippedSlots slots = _relicManager->GetEquippedRelics();
  std::vector<std::pair<const RelicData*, std::shared_ptr<RelicSaveData>>> filled;
  for (size_t i = 0; i < _equippedSlots.size(); ++i) {
    std::shared_ptr<RelicSaveData> record = i < slots.size() ? slots[i] : nullptr;
    const RelicData* relic = record ? _relicManager->GetRelicData(record->relicId) : nullptr;
    if (RelicEquippedSlotComponent* slot = _equippedSlots[i].Get()) slot->Refresh(relic, record.get());
  }
  for (const auto& record : slots)
    if (record)
      if (const RelicData* relic = _relicManager->GetRelicData(record->relicId)) filled.emplace_back(relic, record);
  if (engine::GameObject* content = _equippedDescContent.Get()) content->SetActive(!filled.empty());
  if (engine::GameObject* empty = _equippedEmptyText.Get()) empty->SetActive(filled.empty());
  std::sort(filled.begin(), filled.end(), [](const auto& a, const auto& b) {
    if (a.first->grade != b.first->grade) return a.first->grade > b.first->grade;
    if (a.second->currentRank != b.second->currentRank) return a.second->currentRank > b.second->currentRank;
    if (a.second->enhanceLevel != b.second->enhanceLevel) return a.second->enhanceLevel > b.second->enhanceLevel;
    return a.first->id < b.first->id;
  });
  for (size_t k = 0; k < _equippedDescs.size(); ++k)
    if (RelicEquippedDescComponent* desc = _equippedDescs[k].Get()) {
      if (k < filled.size()) desc->Refresh(filled[k].first, filled[k].second.get());
      else desc->Refresh(nullptr, nullptr);
    }
}

void RelicMainUI::OnWarehouseCellClicked(const RelicData* relic, std::shared_ptr<RelicSaveData> record) {
  if (relic == nullptr || _uiManager == nullptr) return;
  std::shared_ptr<RelicSaveData> shown = record;
  // A relic without a record is shown through a temporary one that holds its id and is not handed
  // to RelicManager here. The tab choice below tests the original record, so this case never
  // switches to tab 1.
  if (!shown) {
    shown = std::make_shared<RelicSaveData>();
    shown->relicId = relic->id;
  }
  auto* screen = _uiManager->Show<RelicUpgradeUI>({shown, _sortedRelicIds});
  if (record && screen != nullptr && record->isOwned && _relicManager != nullptr && _relicManager->CanRankUp(relic->id))
    screen->ChangeTab(1);
}

void RelicMainUI::OnEquippedSlotClicked(int32_t slotIndex) {
  if (_uiManager == nullptr) return;
  // The parameters travel as std::any, which gives a value back only by its exact type, so the
  // callback is stored as std::function<void()> and not as a bare lambda.
  std::function<void()> refresh = [this] { RefreshEquipped(); };
  _uiManager->Show<RelicEquipPickerUI>({refresh, slotIndex});
}

// Lists the total, then race bonuses in the order of ALL_RACE_TYPES, then unit bonuses of worn
// Legendary and Mythic relics in slot order, leaving out values of zero or less. A total of 150
// reads "+150"; a unit bonus of 12.5 goes to UnitDamageText as "12.5". Without a manager the list
// is empty.
std::vector<std::pair<std::string, std::string>> RelicMainUI::AttackSummary() {
  std::vector<std::pair<std::string, std::string>> lines;
  if (_relicManager == nullptr) return lines;
  if (const int32_t total = _relicManager->GetTotalRelicAtkBonus(); total > 0)
    lines.emplace_back(LocalizationManager::GetLocalizedText("ui_attack"), engine::Format("+{0}", total));
  for (EUnitRaceType race : ALL_RACE_TYPES)
    if (const float bonus = _relicManager->GetTypeDamageBonus(race); bonus > 0.0f)
      lines.emplace_back(LocalizationManager::GetLocalizedText(RelicUtility::GetRaceAtkKey(race)), engine::Format("+{0:F0}", bonus));
  for (const auto& record : _relicManager->GetEquippedRelics()) {
    if (!record) continue;
    const RelicData* relic = _relicManager->GetRelicData(record->relicId);
    if (relic == nullptr || (relic->grade != ERelicGrade::Legendary && relic->grade != ERelicGrade::Mythic)) continue;
    const float bonus = relic->GetUnitDamageBonus(record->currentRank);
    if (bonus <= 0.0f) continue;
    lines.emplace_back(LocalizationManager::GetLocalizedText(relic->nameKey),
                       RelicUtility::UnitDamageText(relic->unitType, engine::Format("{0:F1}", bonus)));
  }
  return lines;
}

void RelicMainUI::OnRelicChanged() {
  if (_currentTab == ERelicMainTab::Warehouse) RefreshWarehouse(); else RefreshEquipped();
}

// Updates the red dots alone, without the sort and rebuild of RefreshWarehouse. The equipped tab
// can skip this because returning to the warehouse initializes its cells again.
void RelicMainUI::OnCurrencyChanged(const CurrencyChangedEventData&) {
  if (_currentTab != ERelicMainTab::Warehouse) return;
  for (int32_t g = 0; g < GRADE_COUNT; ++g)
    for (RelicDisplayComponent* cell : ActiveCells(g)) cell->RefreshRedDot();
}

}  // namespace game
