#include "game/events/curtaincall/ui/CurtaincallExchangeShopPanel.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/EventMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/ItemDetailPopupUI.h"
#include "game/ui/widgets/ListRows.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void CurtaincallExchangeShopPanel::Awake() {
  _shopManager = FindManagerQuietly<EventShopManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  SetupCurrencyIconButton();
}

void CurtaincallExchangeShopPanel::OnEnable() {
  if (_shopManager == nullptr) _shopManager = FindManagerQuietly<EventShopManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<EventShopUpdatedEventData>(this, &CurtaincallExchangeShopPanel::OnEventShopUpdated);
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &CurtaincallExchangeShopPanel::OnCurrencyChanged);
  }
  Init();
}

void CurtaincallExchangeShopPanel::OnDisable() {
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<EventShopUpdatedEventData>(this);
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  }
  _messageBroker = nullptr;
  TeardownCurrencyIconButton();
  ClearItems();
}

void CurtaincallExchangeShopPanel::Init() {
  SetupCurrencyIconButton();
  UpdateCurrencyHeader();
  BuildItems();
}

void CurtaincallExchangeShopPanel::SetupCurrencyIconButton() {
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

void CurtaincallExchangeShopPanel::TeardownCurrencyIconButton() {
  if (_currencyIconButton) _currencyIconButton->onClick.RemoveAll(this);
}

ECurrencyType CurtaincallExchangeShopPanel::HeaderCurrency() {
  EventShopTabPresentation presentation;
  if (_shopManager != nullptr && _shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation) &&
      presentation.ExclusiveCurrencyType())
    return *presentation.ExclusiveCurrencyType();
  return ECurrencyType::CurtainCallReward;
}

void CurtaincallExchangeShopPanel::UpdateCurrencyHeader() {
  if (!_currencyIconImage && !_currencyNameText && !_currencyAmountText) return;
  EventShopTabPresentation presentation;
  if (_shopManager == nullptr || !_shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation)) return;
  const ECurrencyType currency = presentation.ExclusiveCurrencyType().value_or(ECurrencyType::CurtainCallReward);
  if (_currencyIconImage) {
    auto icon = ResourceUtility::GetCurrencyIcon(currency);
    _currencyIconImage->SetSprite(icon);
    _currencyIconImage->SetEnabled(icon != nullptr);
  }
  if (_currencyNameText) _currencyNameText->SetText(presentation.ExclusiveCurrencyDescription());
  if (_currencyAmountText)
    _currencyAmountText->SetText(std::to_string(_currencyManager != nullptr ? _currencyManager->GetCurrency(currency) : 0));
  if (_resetDescriptionText) _resetDescriptionText->SetText(presentation.ResetDescription());
}

void CurtaincallExchangeShopPanel::SetEmpty(bool empty) {
  if (_emptyRoot) _emptyRoot->SetActive(empty);
}

void CurtaincallExchangeShopPanel::ClearItems() { ClearListRows(_itemInstances, _contentRoot.Get()); }

void CurtaincallExchangeShopPanel::BuildItems() {
  if (_isBuilding) return;
  _isBuilding = true;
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
  EventShopManager::ItemList items = _shopManager->GetItemsForTab(EEventType::CurtainCall);
  items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
  if (items.empty()) {
    SetEmpty(true);
    return;
  }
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

void CurtaincallExchangeShopPanel::UpdateResetDescription() {
  if (!_resetDescriptionText || _shopManager == nullptr) return;
  EventShopTabPresentation presentation;
  if (_shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation))
    _resetDescriptionText->SetText(presentation.ResetDescription());
}

bool CurtaincallExchangeShopPanel::IsCurrencyForTab(ECurrencyType type) {
  EventShopTabPresentation presentation;
  return _shopManager != nullptr && _shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation) &&
         presentation.ExclusiveCurrencyType() == type;
}

void CurtaincallExchangeShopPanel::OnEventShopUpdated(const EventShopUpdatedEventData& /*message*/) { BuildItems(); }

void CurtaincallExchangeShopPanel::OnCurrencyChanged(const CurrencyChangedEventData& message) {
  if (IsCurrencyForTab(message.CurrencyType)) UpdateCurrencyHeader();
}

void CurtaincallExchangeShopPanel::OnBuyClicked(std::shared_ptr<EventShopDataSO> item) {
  if (item == nullptr || _shopManager == nullptr) return;
  BuyAsync(std::move(item)).Forget();
}

engine::Task<> CurtaincallExchangeShopPanel::BuyAsync(std::shared_ptr<EventShopDataSO> item) {
  EventShopManager* shop = _shopManager;
  const bool bought = co_await shop->PurchaseAsync(std::move(item), std::nullopt);
  if (bought && !IsDestroyed()) BuildItems();
}

void CurtaincallExchangeShopPanel::OnCurrencyIconClicked() {
  EventShopTabPresentation presentation;
  if (_shopManager == nullptr || !_shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation)) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  const ECurrencyType currency = HeaderCurrency();
  ui->Show<ItemDetailPopupUI>(UIParams{currency, _currencyManager != nullptr ? _currencyManager->GetCurrency(currency) : 0});
}

}  // namespace game
