/*
 * Rebuilds a grid of shop rows at each opening and keeps them current through messages until
 * cleanup. Initialize refreshes the shared icon map, replaces the old rows, sizes the grid and
 * only then subscribes to the broker; Cleanup undoes the subscriptions and the rows. After that
 * the two message handlers redraw rows, one by item ID and one for the whole list. Rows and
 * manager are held through Ref and looked up at each use, so a null one is skipped.
 */
#include "game/meta/shops/ui/MaterialShopUI.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/MaterialShopManager.h"
#include "game/meta/shops/ui/MaterialShopItemUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

// Rounds the row count up: 7 items give (7 + 2) / 3 = 3 rows and 3 * 610 + 40 = 1870. No items
// give no rows, and the padding of 40 remains.
float MaterialShopUI::GridHeight(int32_t itemCount) {
  const int32_t rows = (itemCount + COLUMNS - 1) / COLUMNS;
  return static_cast<float>(rows) * ROW_HEIGHT + GRID_PADDING;
}

void MaterialShopUI::AdjustUIHeight(int32_t itemCount) {
  const float grid = GridHeight(itemCount);
  if (engine::RectTransform* section = _materialShopTransform.Get())
    section->SetSizeDelta({section->sizeDelta().x, grid + SECTION_EXTRA});
  if (engine::RectTransform* content = _materialShopContentTransform.Get())
    content->SetSizeDelta({content->sizeDelta().x, grid});
}

// Writes into the existing map instead of replacing it, because the rows share that pointer. A
// type without data, path or sprite keeps whatever entry it had, and an exception ends the loop
// with the pictures loaded so far still in place.
void MaterialShopUI::LoadCurrencyIcons() {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  try {
    for (ECurrencyType type : engine::EnumValues<ECurrencyType>()) {
      auto data = wallet->GetCurrencyData(type);
      if (!data || data->iconPath.empty()) continue;
      if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) (*_currencyIcons)[type] = sprite;
    }
  } catch (...) {
    RLog::LogError("[MaterialShopUI] 재화 아이콘 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void MaterialShopUI::Initialize() {
  _materialShopManager.Reset(FindManagerQuietly<MaterialShopManager>());
  LoadCurrencyIcons();
  DestroyRows();
  MaterialShopManager* shop = _materialShopManager.Get();
  // Without the manager, the template or the parent no rows are built, but the subscriptions below
  // are still made.
  if (shop != nullptr && _itemPrefab && _contentParent) {
    const std::vector<MaterialShopManager::Row> rows = shop->GetAllItems(MaterialShopManager::IsVordanUpgradeUnlocked());
    AdjustUIHeight(static_cast<int32_t>(rows.size()));
    for (const MaterialShopManager::Row& row : rows) {
      engine::GameObject* go = engine::Object::Instantiate(*_itemPrefab, _contentParent.Get());
      auto* item = go != nullptr ? go->GetComponent<MaterialShopItemUI>() : nullptr;
      if (item == nullptr) {
        RLog::LogError("[MaterialShopUI] MaterialShopItemUI 컴포넌트를 찾을 수 없습니다.");
        if (go != nullptr) engine::Object::Destroy(go);
        continue;
      }
      go->SetName(ROW_NAME_PREFIX + std::to_string(row->itemID));
      // The callback carries a Ref instead of a bare this, so a click that arrives when the
      // section is gone finds null and does nothing.
      engine::Ref<MaterialShopUI> self(this);
      item->Initialize(row, _currencyIcons, [self](int32_t itemID) {
        if (MaterialShopUI* section = self.Get()) section->OnItemPurchaseRequested(itemID).Forget();
      });
      _shopItemUIs.emplace_back(item);
    }
  }
  for (const auto& row : _shopItemUIs)
    if (MaterialShopItemUI* item = row.Get()) item->UpdateUI();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr) {
    _messageBroker->Subscribe<MaterialShopPurchaseEventData>(this, &MaterialShopUI::HandlePurchase);
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &MaterialShopUI::HandleCurrencyChanged);
  }
}

void MaterialShopUI::Cleanup() {
  Unsubscribe();
  DestroyRows();
}

void MaterialShopUI::OnDestroy() { Unsubscribe(); }

// The stored pointer is used only while the installer still resolves to the same broker, so one
// that was removed or replaced is never called. Clearing it makes a second call harmless, as when
// OnDestroy follows Cleanup.
void MaterialShopUI::Unsubscribe() {
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker) {
    _messageBroker->Unsubscribe<MaterialShopPurchaseEventData>(this);
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  }
  _messageBroker = nullptr;
}

void MaterialShopUI::DestroyRows() {
  for (const auto& row : _shopItemUIs)
    if (MaterialShopItemUI* item = row.Get()) engine::Object::Destroy(item->gameObject());
  _shopItemUIs.clear();
}

void MaterialShopUI::HandlePurchase(const MaterialShopPurchaseEventData& message) {
  for (const auto& row : _shopItemUIs)
    if (MaterialShopItemUI* item = row.Get(); item != nullptr && item->ItemID() == message.ItemID) item->UpdateUI();
}

// The message's content is ignored: all rows are redrawn, whichever currency changed.
void MaterialShopUI::HandleCurrencyChanged(const CurrencyChangedEventData&) {
  for (const auto& row : _shopItemUIs)
    if (MaterialShopItemUI* item = row.Get()) item->UpdateUI();
}

// The purchase's result is dropped and no row is touched here; redrawing is left to the message
// handlers.
engine::Task<> MaterialShopUI::OnItemPurchaseRequested(int32_t itemID) {
  MaterialShopManager* shop = _materialShopManager.Get();
  if (shop == nullptr) co_return;
  engine::Task<bool> purchase = shop->PurchaseItemAsync(itemID, 1);
  co_await purchase;
}

}  // namespace game
