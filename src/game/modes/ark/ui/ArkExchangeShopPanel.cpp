/*
 * Shows the Ark currency header and the event shop's Ark tab as a list of rows to buy from.
 * Enabling the panel looks up the managers, subscribes to shop and currency messages and fills
 * both parts; disabling it drops the subscriptions and clears the rows. Shop messages and
 * successful purchases rebuild the list, while a change of the Ark currency refreshes only the
 * header. The managers are cached as plain pointers and may be null, so each use is guarded.
 */
#include "game/modes/ark/ui/ArkExchangeShopPanel.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/ItemDetailPopupUI.h"
#include "game/ui/widgets/ListRows.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

// Searches only for what is still null, so a manager missing during Awake can be picked up the
// next time the panel is enabled.
void ArkExchangeShopPanel::FindManagers() {
  if (_shopManager == nullptr) _shopManager = FindManagerQuietly<EventShopManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_arkManager == nullptr) _arkManager = FindManagerQuietly<ArkManager>();
}

void ArkExchangeShopPanel::Awake() {
  FindManagers();
  SetupCurrencyIconButton();
}

void ArkExchangeShopPanel::OnEnable() {
  FindManagers();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Without a broker the panel still builds its content, but no message will refresh it.
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<EventShopUpdatedEventData>(this, &ArkExchangeShopPanel::OnEventShopUpdated);
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &ArkExchangeShopPanel::OnCurrencyChanged);
  }
  Init();
}

void ArkExchangeShopPanel::OnDisable() {
  // The broker is resolved again and compared with the stored pointer, so Unsubscribe is called
  // only on the one still registered. After a teardown or replacement the old pointer is just
  // dropped.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<EventShopUpdatedEventData>(this);
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  }
  _messageBroker = nullptr;
  if (_currencyIconButton) _currencyIconButton->onClick.RemoveAll(this);
  ClearItems();
}

void ArkExchangeShopPanel::Init() {
  // OnDisable removed the click handler, so it has to be attached again each time the panel is
  // enabled.
  SetupCurrencyIconButton();
  UpdateCurrencyHeader();
  BuildItems();
}

void ArkExchangeShopPanel::SetupCurrencyIconButton() {
  if (!_currencyIconImage) return;
  if (!_currencyIconButton) {
    // Prefers a button on the icon itself, then one on a parent, and adds one to the icon only if
    // neither exists. The result is kept, so later calls don't search or add again.
    engine::Button* button = _currencyIconImage->GetComponent<engine::Button>();
    if (button == nullptr) button = _currencyIconImage->GetComponentInParent<engine::Button>(true);
    if (button == nullptr) button = _currencyIconImage->gameObject()->AddComponent<engine::Button>();
    _currencyIconButton = button;
  }
  // Setup runs from both Awake and Init; without this removal one click would open the popup
  // twice.
  _currencyIconButton->onClick.RemoveAll(this);
  _currencyIconButton->onClick.Add(this, [this] { OnCurrencyIconClicked(); });
}

void ArkExchangeShopPanel::UpdateCurrencyHeader() {
  if (!_currencyIconImage && !_currencyNameText && !_currencyAmountText) return;
  if (_currencyIconImage) {
    auto icon = ResourceUtility::GetCurrencyIcon(ECurrencyType::ArkCurrency);
    _currencyIconImage->SetSprite(icon);
    // The image is turned off while there is no icon to draw.
    _currencyIconImage->SetEnabled(icon != nullptr);
  }
  if (_currencyNameText) {
    std::string name;
    if (_currencyManager != nullptr) {
      if (auto row = _currencyManager->GetCurrencyData(ECurrencyType::ArkCurrency)) {
        name = LocalizationManager::GetLocalizedText(row->currencyName);
        // Falls back to the raw name from the currency row when the localized text comes back
        // empty.
        if (name.empty()) name = row->currencyName;
      }
    }
    _currencyNameText->SetText(name);
  }
  if (_currencyAmountText) {
    const int32_t amount = _arkManager != nullptr && _currencyManager != nullptr
                               ? _currencyManager->GetCurrency(ECurrencyType::ArkCurrency)
                               : 0;
    _currencyAmountText->SetText(std::to_string(amount));
  }
}

void ArkExchangeShopPanel::SetEmpty(bool empty) {
  if (_emptyRoot) _emptyRoot->SetActive(empty);
}

void ArkExchangeShopPanel::ClearItems() { ClearListRows(_itemInstances, _contentRoot.Get()); }

void ArkExchangeShopPanel::BuildItems() {
  // A rebuild requested while one is running is dropped, since a nested run would clear rows that
  // the outer loop is still adding.
  if (_isBuilding) return;
  _isBuilding = true;
  // Resets the flag on each way out, early returns and exceptions included. If it stayed true,
  // later rebuilds would return at once.
  struct ArkExchangeBuildMark {
    bool& flag;
    ~ArkExchangeBuildMark() { flag = false; }
  } mark{_isBuilding};
  const auto found = _itemPrefab.empty() ? nullptr : engine::Templates::Find(_itemPrefab);
  if (_shopManager == nullptr || found == nullptr || !_contentRoot) {
    SetEmpty(true);
    return;
  }
  ClearItems();
  EventShopManager::ItemList items = _shopManager->GetItemsForTab(EEventType::Ark);
  // Null entries must go before the sort, because its comparison dereferences both items.
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  if (items.empty()) {
    SetEmpty(true);
    return;
  }
  // Lower order comes first and the item id breaks ties: (order 2, id 7), (1, 9), (1, 4) becomes
  // (1, 4), (1, 9), (2, 7).
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    return a->order != b->order ? a->order < b->order : a->itemID < b->itemID;
  });
  EventShopManager* shop = _shopManager;
  for (const auto& item : items) {
    // CreateRow can give back null; such an item gets no row and the loop goes on.
    if (EventShopItemUI* ui = EventShopItemUI::CreateRow(
            *found, _contentRoot.Get(), item, shop->GetPurchasedCount(item.get()), item->purchaseLimit, *shop,
            [this](std::shared_ptr<EventShopDataSO> data) { OnBuyClicked(std::move(data)); }))
      _itemInstances.emplace_back(ui);
  }
  SetEmpty(false);
  UpdateResetDescription();
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1.0f);
}

// A positive remaining time is shown as a countdown, otherwise the tab's reset description is
// used. The text is written once per list build, so it doesn't count down by itself.
void ArkExchangeShopPanel::UpdateResetDescription() {
  if (!_resetDescriptionText || _shopManager == nullptr) return;
  EventShopTabPresentation presentation;
  if (!_shopManager->TryGetTabPresentation(EEventType::Ark, presentation)) return;
  const std::optional<engine::TimeSpan> remaining = presentation.ResetRemainingTime();
  if (remaining && remaining->TotalSeconds() > 0.0)
    _resetDescriptionText->SetText(TextUtility::FormatCountdown(*remaining));
  else
    _resetDescriptionText->SetText(presentation.ResetDescription());
}

void ArkExchangeShopPanel::OnEventShopUpdated(const EventShopUpdatedEventData& /*message*/) { BuildItems(); }

void ArkExchangeShopPanel::OnCurrencyChanged(const CurrencyChangedEventData& message) {
  if (message.CurrencyType == ECurrencyType::ArkCurrency) UpdateCurrencyHeader();
}

void ArkExchangeShopPanel::OnBuyClicked(std::shared_ptr<EventShopDataSO> item) {
  if (item == nullptr || _shopManager == nullptr) return;
  // Forget lets the purchase run on its own, so the click handler returns without waiting for the
  // result.
  BuyAsync(std::move(item)).Forget();
}

engine::Task<> ArkExchangeShopPanel::BuyAsync(std::shared_ptr<EventShopDataSO> item) {
  EventShopManager* shop = _shopManager;
  const bool bought = co_await shop->PurchaseAsync(std::move(item), std::nullopt);
  // A failed purchase leaves the rows alone. The panel may also have been destroyed during the
  // wait, and then its list must not be rebuilt.
  if (bought && !IsDestroyed()) BuildItems();
}

void ArkExchangeShopPanel::OnCurrencyIconClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The popup receives the amount as it stands at the click, or 0 when there is no currency
  // manager.
  const int32_t amount = _currencyManager != nullptr ? _currencyManager->GetCurrency(ECurrencyType::ArkCurrency) : 0;
  ui->Show<ItemDetailPopupUI>(UIParams{ECurrencyType::ArkCurrency, amount});
}

}  // namespace game
