/*
 * Runs the common life of an exchange page: it subscribes and builds when enabled, unsubscribes
 * and drops its rows when disabled. Init binds the icon button, lets the derived page draw its
 * currency header, then builds the rows. Shop updates and successful purchases go straight to
 * BuildItems, whereas currency changes are left to the derived page.
 */
#include "game/events/shop/ExchangeShopPage.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/ListRows.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void ExchangeShopPage::FindManagers() {
  if (_shopManager == nullptr) _shopManager = FindManagerQuietly<EventShopManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
}

void ExchangeShopPage::Awake() {
  FindManagers();
  SetupCurrencyIconButton();
}

void ExchangeShopPage::OnEnable() {
  FindManagers();
  // The broker is kept so that OnDisable can tell whether the installer still offers the one
  // subscribed to.
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<EventShopUpdatedEventData>(this, &ExchangeShopPage::OnEventShopUpdated);
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &ExchangeShopPage::OnCurrencyChanged);
  }
  Init();
}

void ExchangeShopPage::OnDisable() {
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<EventShopUpdatedEventData>(this);
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  }
  _messageBroker = nullptr;
  // Init binds the handler again on the next enable.
  if (_currencyIconButton) _currencyIconButton->onClick.RemoveAll(this);
  ClearItems();
}

void ExchangeShopPage::Init() {
  SetupCurrencyIconButton();
  UpdateCurrencyHeader();
  BuildItems();
}

// Looks for a button on the icon itself, then among its parents, and adds one only if both fail.
// The result is cached, and removing this page's handlers first means repeated calls from Awake
// and Init leave just one.
void ExchangeShopPage::SetupCurrencyIconButton() {
  if (!_currencyIconImage) return;
  if (!_currencyIconButton) {
    engine::Button* button = _currencyIconImage->GetComponent<engine::Button>();
    if (button == nullptr) button = _currencyIconImage->GetComponentInParent<engine::Button>(true);
    if (button == nullptr) button = _currencyIconImage->gameObject()->AddComponent<engine::Button>();
    _currencyIconButton = button;
  }
  _currencyIconButton->onClick.RemoveAll(this);
  _currencyIconButton->onClick.Add(this, [this] { OnCurrencyIconClicked(); });
}

void ExchangeShopPage::SetEmpty(bool empty) {
  if (_emptyRoot) _emptyRoot->SetActive(empty);
}

void ExchangeShopPage::ClearItems() { ClearListRows(_itemInstances, _contentRoot.Get()); }

void ExchangeShopPage::BuildItems() {
  if (_isBuilding) return;
  _isBuilding = true;
  // Clears the flag on every way out, including the early returns and an exception. If it stayed
  // set, all later builds would be dropped.
  struct Release {
    bool& flag;
    ~Release() { flag = false; }
  } release{_isBuilding};
  const auto found = _itemPrefab.empty() ? nullptr : engine::Templates::Find(_itemPrefab);
  if (_shopManager == nullptr || found == nullptr || !_contentRoot) {
    SetEmpty(true);
    return;
  }
  ClearItems();
  EventShopManager::ItemList items = _shopManager->GetItemsForTab(_tab);
  // Nulls must go before the sort, whose comparison dereferences both items. It also makes a list
  // of nothing but nulls count as empty.
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  if (items.empty()) {
    SetEmpty(true);
    return;
  }
  // Ascending by order, then id: (1, 7) comes before (2, 3), and (2, 3) before (2, 5). Full ties
  // keep the manager's sequence.
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a->order != b->order ? a->order < b->order : a->itemID < b->itemID;
  });
  EventShopManager* shop = _shopManager;
  for (const auto& item : items) {
    if (EventShopItemUI* ui = EventShopItemUI::CreateRow(
            *found, _contentRoot.Get(), item, shop->GetPurchasedCount(item.get()), item->purchaseLimit, *shop,
            [this](std::shared_ptr<EventShopDataSO> data) { OnBuyClicked(std::move(data)); }))
      _itemInstances.emplace_back(ui);
  }
  SetEmpty(false);
  UpdateResetDescription();
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
}

// The message's event type is not compared with the page's tab, so updates for other events
// rebuild the rows too.
void ExchangeShopPage::OnEventShopUpdated(const EventShopUpdatedEventData& /*message*/) { BuildItems(); }

void ExchangeShopPage::OnBuyClicked(std::shared_ptr<EventShopDataSO> item) {
  if (item == nullptr || _shopManager == nullptr) return;
  BuyAsync(std::move(item)).Forget();
}

engine::Task<> ExchangeShopPage::BuyAsync(std::shared_ptr<EventShopDataSO> item) {
  EventShopManager* shop = _shopManager;
  const bool bought = co_await shop->PurchaseAsync(std::move(item), std::nullopt);
  // The page may be destroyed during the wait, so that is checked before rebuilding; a failed
  // purchase leaves the rows as they are.
  if (bought && !IsDestroyed()) BuildItems();
}

void ExchangeShopPage::ShowCurrencyDetail(ECurrencyType currency) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The popup receives the currency first and the owned amount second; without a currency manager
  // the amount is given as 0.
  ui->Show<ItemDetailPopupUI>(UIParams{currency, _currencyManager != nullptr ? _currencyManager->GetCurrency(currency) : 0});
}

}  // namespace game
