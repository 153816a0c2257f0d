/*
 * Builds the gold rows from the manager's list and keeps them in step with broker messages.
 * Initialize clears old rows, creates and fills new ones, and only then subscribes, so the
 * handlers find a finished list. Taps come back through each row's callback into
 * OnItemPurchaseRequested, which awaits the manager. Cleanup ends the subscriptions before
 * destroying the rows, whereas OnDestroy only unsubscribes.
 */
#include "game/meta/shops/ui/GoldShopUI.h"

#include <string>

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/shops/GoldShopManager.h"
#include "game/meta/shops/ui/GoldShopItemUI.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GoldShopUI::Initialize() {
  _goldShopManager.Reset(FindManagerQuietly<GoldShopManager>());
  // Rows of an earlier opening go first, or a repeated Initialize would show every item twice.
  DestroyRows();
  if (_goldShopManager && _itemPrefab && _contentParent) {
    for (const GoldShopManager::Row& row : _goldShopManager.Get()->GetAllItems()) {
      engine::GameObject* go = engine::Object::Instantiate(*_itemPrefab, _contentParent.Get());
      auto* item = go != nullptr ? go->GetComponent<GoldShopItemUI>() : nullptr;
      if (item == nullptr) {
        RLog::LogError("[GoldShopUI] GoldShopItemUI 컴포넌트를 찾을 수 없습니다.");
        // An instance without the row component is destroyed at once and skipped, so it leaves no
        // dead cell and the other rows are still built.
        if (go != nullptr) engine::Object::Destroy(go);
        continue;
      }
      go->SetName(ROW_NAME_PREFIX + std::to_string(row->itemID));
      // The row's callback holds a Ref, so a request arriving after the section is gone does
      // nothing.
      engine::Ref<GoldShopUI> self(this);
      item->Initialize(row, [self](int32_t itemID, EPurchaseType type) {
        if (GoldShopUI* section = self.Get()) section->OnItemPurchaseRequested(itemID, type).Forget();
      });
      _shopItemUIs.emplace_back(item);
    }
  }
  for (const auto& row : _shopItemUIs)
    if (GoldShopItemUI* item = row.Get()) item->UpdateUI();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<GoldShopPurchaseEventData>(this, &GoldShopUI::HandlePurchase);
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &GoldShopUI::HandleCurrencyChanged);
  }
}

void GoldShopUI::Cleanup() {
  Unsubscribe();
  DestroyRows();
}

void GoldShopUI::OnDestroy() { Unsubscribe(); }

void GoldShopUI::Unsubscribe() {
  // The stored raw pointer is used only while the installer still resolves to the same broker. If
  // the broker was removed or replaced first, calling through the old pointer could reach a dead
  // object.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<GoldShopPurchaseEventData>(this);
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  }
  _messageBroker = nullptr;
}

void GoldShopUI::DestroyRows() {
  for (const auto& row : _shopItemUIs)
    if (GoldShopItemUI* item = row.Get()) engine::Object::Destroy(item->gameObject());
  _shopItemUIs.clear();
}

void GoldShopUI::HandlePurchase(const GoldShopPurchaseEventData& message) {
  for (const auto& row : _shopItemUIs)
    if (GoldShopItemUI* item = row.Get(); item != nullptr && item->ItemID() == message.ItemID) item->UpdateUI();
}

void GoldShopUI::HandleCurrencyChanged(const CurrencyChangedEventData&) {
  for (const auto& row : _shopItemUIs)
    if (GoldShopItemUI* item = row.Get()) item->UpdateUI();
}

engine::Task<> GoldShopUI::OnItemPurchaseRequested(int32_t itemID, EPurchaseType purchaseType) {
  if (!_goldShopManager) co_return;
  engine::Task<bool> purchase = _goldShopManager.Get()->PurchaseItemAsync(itemID, purchaseType);
  const bool bought = co_await purchase;
  // The section may be destroyed while the purchase is awaited; no popup opens then. Otherwise a
  // false result opens the gem shop, whatever the reason for the failure.
  if (bought || IsDestroyed()) co_return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GemShopPopup>();
}

}  // namespace game
