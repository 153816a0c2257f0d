/*
 * Fills the event shop screen in two rebuild steps: BuildTabs recreates the tabs, settles the
 * selected one and calls BuildItems, which recreates the rows, the currency and reset texts and
 * the countdown. Enabling enters at BuildTabs, a tab click or completed purchase at BuildItems,
 * and a shop update or a run-out reset time at RefreshTabsAndItems. _currentTab links the steps,
 * so it has to be set before BuildItems runs. The countdown can call back into the refresh from
 * inside a row build, and two flags cut such nested runs short.
 */
#include "game/events/shop/EventShopPanel.h"

#include <algorithm>
#include <set>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/text/TextUtility.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/ListRows.h"
#include "game/ui/widgets/SimpleTabUiComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Clears a flag however the scope is left.
struct EventShopPanelGuard {
  bool& flag;
  // Sets the flag without looking at its old value, so callers test it and return first; a nested
  // guard on the same flag would clear it while the outer scope still runs.
  explicit EventShopPanelGuard(bool& f) : flag(f) { flag = true; }
  ~EventShopPanelGuard() { flag = false; }
  EventShopPanelGuard(const EventShopPanelGuard&) = delete;
  EventShopPanelGuard& operator=(const EventShopPanelGuard&) = delete;
};

}  // namespace

void EventShopPanel::LookUpManagers() {
  // Only empty pointers are looked up, so the repeated call in OnEnable picks up managers that
  // were missing at Awake and keeps those already found.
  if (_shopManager == nullptr) _shopManager = FindManagerQuietly<EventShopManager>();
  if (_scheduleManager == nullptr) _scheduleManager = FindManagerQuietly<EventScheduleManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_battlePassManager == nullptr) _battlePassManager = FindManagerQuietly<BattlePassManager>();
  if (_arkManager == nullptr) _arkManager = FindManagerQuietly<ArkManager>();
}

void EventShopPanel::Awake() { LookUpManagers(); }

void EventShopPanel::OnEnable() {
  LookUpManagers();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr)
    _messageBroker->Subscribe<EventShopUpdatedEventData>(this, &EventShopPanel::HandleEventShopUpdated);
  BuildTabs();
}

void EventShopPanel::OnDisable() {
  // The stored broker is compared with the currently resolved one before it is used, so a broker
  // that has since been replaced or removed is not called.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker)
    _messageBroker->Unsubscribe<EventShopUpdatedEventData>(this);
  _messageBroker = nullptr;
  _countdown.Stop();
}

// The countdown's callback captures this panel, so it must not outlive it.
void EventShopPanel::OnDestroy() { _countdown.Stop(); }

void EventShopPanel::HandleEventShopUpdated(const EventShopUpdatedEventData& /*message*/) { RefreshTabsAndItems(); }

// ---------------------------------------------------------------- tabs

void EventShopPanel::ClearTabs() { ClearListRows(_tabInstances, _tabRoot.Get()); }

void EventShopPanel::ClearItems() { ClearListRows(_itemInstances, _contentRoot.Get()); }

// Takes the first active schedule whose event has an open tab, in schedule order rather than tab
// order: with tabs A, B and schedules C, B the result is B. Without a match the first tab is used,
// so tabs must not be empty.
EEventType EventShopPanel::ResolveDefaultTab(const std::vector<EEventType>& tabs) const {
  if (_scheduleManager != nullptr) {
    for (const auto& schedule : _scheduleManager->GetActiveEventSchedules())
      if (schedule != nullptr && std::find(tabs.begin(), tabs.end(), schedule->eventType) != tabs.end())
        return schedule->eventType;
  }
  return tabs.front();
}

void EventShopPanel::BuildTabs() {
  if (_shopManager == nullptr) return;
  ClearTabs();
  // A copy, because the getter returns a reference to the manager's own list, which could be
  // rebuilt while the tabs are being created.
  const std::vector<EEventType> tabs = _shopManager->GetAvailableTabs();
  if (tabs.empty()) {
    ClearItems();
    return;
  }
  _availableTabsCache = tabs;
  const EEventType chosen = _currentTab && std::find(tabs.begin(), tabs.end(), *_currentTab) != tabs.end()
                                ? *_currentTab
                                : ResolveDefaultTab(tabs);
  const auto tabTemplate = _tabPrefab.empty() ? nullptr : engine::Templates::Find(_tabPrefab);
  for (EEventType eventType : tabs) {
    if (tabTemplate == nullptr || !_tabRoot) break;
    engine::GameObject* tabObject = engine::Object::Instantiate(*tabTemplate, _tabRoot.Get());
    auto* tab = tabObject != nullptr ? tabObject->GetComponent<SimpleTabUiComponent>() : nullptr;
    // An instance without the tab component cannot be set up, so it is removed at once instead of
    // staying under the tab root.
    if (tab == nullptr) {
      if (tabObject != nullptr) engine::Object::DestroyImmediate(tabObject);
      continue;
    }
    const std::string kindName = engine::EnumToString(eventType);
    tabObject->SetName("EventShopTab_" + kindName);
    EventShopTabPresentation presentation;
    // A tab with no presentation or an empty display name is titled with its event type's enum
    // name.
    const bool hasTitle = _shopManager->TryGetTabPresentation(eventType, presentation) &&
                          !presentation.TabDisplayName().empty();
    tab->Setup(hasTitle ? presentation.TabDisplayName() : kindName, [this, eventType] { OnClickTab(eventType); });
    tab->SetSelected(eventType == chosen);
    engine::GameObject* dotHost = tab->_button ? tab->_button->gameObject() : tabObject;
    RedDotComponent* dot = RedDotComponent::OwnOrFitted(*dotHost);
    dot->SetNodeID(EventShopManager::GetEventShopTabNodeId(eventType));
    _tabInstances.emplace_back(tab);
  }
  // Set before BuildItems, which reads the selected tab for its rows, currency and reset text.
  _currentTab = chosen;
  _shopManager->MarkEventShopTabSeen(chosen);
  BuildItems();
}

void EventShopPanel::RestartExpiredSkinPass() {
  if (_battlePassManager != nullptr) _battlePassManager->HandleExpiredBattlePassAndRestartAsync(SKIN_PASS_TYPE_ID).Forget();
}

// Switches between existing tabs: only the selection marks and the rows change, and the tab
// objects stay. The skin pass restart is started without waiting, so the rows are built before its
// result is known.
void EventShopPanel::OnClickTab(EEventType eventType) {
  _currentTab = eventType;
  if (_shopManager != nullptr) _shopManager->MarkEventShopTabSeen(eventType);
  if (eventType == EEventType::SkinPass) RestartExpiredSkinPass();
  for (size_t i = 0; i < _tabInstances.size(); ++i)
    if (_tabInstances[i]) _tabInstances[i]->SetSelected(i < _availableTabsCache.size() && _availableTabsCache[i] == eventType);
  BuildItems();
}

// ---------------------------------------------------------------- rows

void EventShopPanel::BuildItems() {
  // Stops recursion when the reset time has already run out: BuildItems, RestartCountdown,
  // RefreshTabsAndItems and BuildTabs lead back here, the inner call returns, and the outer one
  // goes on to place the rows.
  if (_isBuildingItems || _shopManager == nullptr) return;
  EventShopPanelGuard guard(_isBuildingItems);
  ClearItems();
  UpdateTabDetails();
  RestartCountdown();
  // Read only after RestartCountdown, since a refresh started there can change or clear the
  // selected tab.
  if (!_currentTab) return;
  // Works on a copy, so dropping nulls and sorting leave the manager's list as it is. The nulls
  // must go first because the sort dereferences each entry.
  EventShopManager::ItemList items = _shopManager->GetItemsForTab(*_currentTab);
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  // Example: (order 2, ID 5), (order 1, ID 9), (order 1, ID 7) come out as IDs 7, 9, 5.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a->order != b->order ? a->order < b->order : a->itemID < b->itemID;
  });
  const auto rowTemplate = _itemPrefab.empty() ? nullptr : engine::Templates::Find(_itemPrefab);
  EventShopManager* shop = _shopManager;
  std::set<int32_t> placed;
  for (const auto& item : items) {
    if (rowTemplate == nullptr || !_contentRoot) break;
    // Of several entries with one itemID the first after sorting is kept, that is the one with the
    // lowest order.
    if (!placed.insert(item->itemID).second) continue;
    if (EventShopItemUI* row = EventShopItemUI::CreateRow(
            *rowTemplate, _contentRoot.Get(), item, shop->GetPurchasedCount(item.get()), item->purchaseLimit, *shop,
            [this](std::shared_ptr<EventShopDataSO> data) { OnBuyClicked(std::move(data)); }))
      _itemInstances.emplace_back(row);
  }
  if (_scroll) _scroll->SetVerticalNormalizedPosition(1.0f);
}

// True also guarantees that _currentTab has a value; callers dereference it without a further
// check.
bool EventShopPanel::TryGetPresentation(EventShopTabPresentation& presentation) const {
  return _shopManager != nullptr && _currentTab && _shopManager->TryGetTabPresentation(*_currentTab, presentation);
}

void EventShopPanel::UpdateTabDetails() {
  if (_shopManager == nullptr) return;
  // These start empty so that a tab without a presentation or exclusive currency clears the texts
  // left by the previous tab.
  std::string name, amount, reset;
  EventShopTabPresentation presentation;
  const bool hasPresentation = TryGetPresentation(presentation);
  if (hasPresentation && presentation.HasExclusiveCurrency()) {
    const ECurrencyType currency = *presentation.ExclusiveCurrencyType();
    if (_currecnyDisplayIcon) {
      _currecnyDisplayIcon->gameObject()->SetActive(true);
      _currecnyDisplayIcon->SetupItem(currency, 1);
    }
    int32_t balance = 0;
    // On the Ark tab, currencies other than ArkCurrency are read from the Ark manager; ArkCurrency
    // itself and the currencies of other tabs come from the currency manager. A missing manager
    // shows 0.
    if (*_currentTab == EEventType::Ark && currency != ECurrencyType::ArkCurrency)
      balance = _arkManager != nullptr ? _arkManager->GetCurrency(currency) : 0;
    else
      balance = _currencyManager != nullptr ? _currencyManager->GetCurrency(currency) : 0;
    name = presentation.ExclusiveCurrencyDescription();
    // The name falls back from the tab's own description to the currency record's text, then to
    // the enum name.
    if (name.empty()) {
      auto record = _currencyManager != nullptr ? _currencyManager->GetCurrencyData(currency) : nullptr;
      name = record != nullptr && !record->currencyTypeS.empty() ? record->currencyTypeS : engine::EnumToString(currency);
    }
    amount = std::to_string(balance);
  } else if (_currecnyDisplayIcon) {
    _currecnyDisplayIcon->gameObject()->SetActive(false);
  }
  if (hasPresentation) reset = BuildResetDescription(presentation);
  if (_currencyNameText) _currencyNameText->SetText(name);
  if (_currencyAmountText) _currencyAmountText->SetText(amount);
  if (_resetDescriptionText) _resetDescriptionText->SetText(reset);
}

std::string EventShopPanel::BuildResetDescription(const EventShopTabPresentation& presentation) {
  const std::optional<engine::TimeSpan> remaining = presentation.ResetRemainingTime();
  if (remaining && remaining->Ticks() > 0) return TextUtility::FormatCountdown(*remaining);
  return presentation.ResetDescription();
}

// ---------------------------------------------------------------- countdown

void EventShopPanel::RestartCountdown() {
  // Stops the previous tab's countdown first. A time already at or below zero is handled at once
  // without starting a new one; a tab with no remaining time still gets a countdown, so a time
  // that appears later is picked up.
  _countdown.Stop();
  if (!_resetDescriptionText) return;
  EventShopTabPresentation presentation;
  if (TryGetPresentation(presentation)) {
    const std::optional<engine::TimeSpan> remaining = presentation.ResetRemainingTime();
    if (remaining && remaining->Ticks() <= 0) {
      UpdateResetCountdown();
      return;
    }
  }
  // The countdown writes the text at once, then once a second.
  _countdown.Start([this] { return UpdateResetCountdown(); }, engine::DelayType::Scaled);
}

bool EventShopPanel::UpdateResetCountdown() {
  // Missing parts or a missing presentation return true, which keeps the countdown going so that a
  // later step can try again.
  if (!_resetDescriptionText || _shopManager == nullptr) return true;
  EventShopTabPresentation presentation;
  if (!TryGetPresentation(presentation)) return true;
  const std::optional<engine::TimeSpan> remaining = presentation.ResetRemainingTime();
  // No remaining time is different from one that has run out: here the skin pass is asked to
  // restart, and the step goes on to show the reset description.
  if (*_currentTab == EEventType::SkinPass && !remaining) RestartExpiredSkinPass();
  if (remaining && remaining->Ticks() <= 0) {
    // Stopped before the refresh, because the refresh can start a new countdown through BuildTabs
    // and BuildItems, and a later stop would end that one.
    _countdown.Stop();
    RefreshTabsAndItems();
    return false;
  }
  const std::string text = BuildResetDescription(presentation);
  if (_resetDescriptionText->text() != text) _resetDescriptionText->SetText(text);
  return true;
}

// ---------------------------------------------------------------- refresh and purchase

void EventShopPanel::RefreshTabsAndItems() {
  if (_isRefreshingTabsAndItems || _shopManager == nullptr) return;
  EventShopPanelGuard guard(_isRefreshingTabsAndItems);
  const std::vector<EEventType>& tabs = _shopManager->GetAvailableTabs();
  if (tabs.empty()) {
    ClearTabs();
    ClearItems();
    // Forgetting the tab makes the next build with open tabs choose a default, and keeps a
    // purchase that finishes meanwhile from rebuilding rows.
    _currentTab.reset();
    return;
  }
  if (_currentTab && std::find(tabs.begin(), tabs.end(), *_currentTab) == tabs.end()) _currentTab.reset();
  BuildTabs();
}

void EventShopPanel::OnBuyClicked(std::shared_ptr<EventShopDataSO> item) {
  if (item == nullptr || _shopManager == nullptr) return;
  BuyAsync(std::move(item)).Forget();
}

// The item is taken by value so that the coroutine shares ownership of it across the wait.
engine::Task<> EventShopPanel::BuyAsync(std::shared_ptr<EventShopDataSO> item) {
  EventShopManager* shop = _shopManager;
  const bool bought = co_await shop->PurchaseAsync(std::move(item), std::nullopt);
  // The panel may be destroyed or lose its selected tab during the purchase, so both are checked
  // after the wait. The rebuild reads the purchased counts again for the new rows.
  if (bought && !IsDestroyed() && _currentTab) BuildItems();
}

}  // namespace game
