/*
 * Fills one material cell and carries a purchase through the quantity popup. Initialize stores the
 * shared data and icon table, then UpdateUI sets what depends on the remaining count. A tap on the
 * purchase button hands data and icons to the popup, whose callback returns the chosen quantity to
 * OnPurchaseFromPopup, which awaits the manager. The cell is not redrawn on that path; UpdateUI
 * has to be called for the new count to appear.
 */
#include "game/meta/shops/ui/MaterialShopItemUI.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/MaterialShopManager.h"
#include "game/meta/shops/ui/MaterialShopPurchasePopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

void MaterialShopItemUI::Initialize(std::shared_ptr<const MaterialShopDataSO> itemData, ShopCurrencyIconsPtr icons,
                                    PurchaseCallback onPurchase) {
  _itemData = std::move(itemData);
  _currencyIcons = std::move(icons);
  _onPurchaseCallback = std::move(onPurchase);
  _materialShopManager.Reset(FindManagerQuietly<MaterialShopManager>());
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (engine::Button* purchase = _purchaseButton.Get()) {
    // Earlier listeners of this cell are removed so that a repeated Initialize does not open the
    // popup twice per tap.
    purchase->onClick.RemoveAll(this);
    purchase->onClick.Add(this, &MaterialShopItemUI::OnPurchaseClicked);
  }
  if (engine::Button* detail = _costIconButton.Get()) {
    detail->onClick.RemoveAll(this);
    detail->onClick.Add(this, &MaterialShopItemUI::OnItemDetailClicked);
  }
  if (!_itemData) return;
  const MaterialShopData& row = *_itemData;
  if (engine::Text* name = _itemNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.itemName));
  // Without an icon table, or for a type missing from it, the layout's pictures stay as they are.
  // Reward and cost are looked up separately, so one can be replaced without the other.
  if (_currencyIcons) {
    if (auto it = _currencyIcons->find(row.rewardType); it != _currencyIcons->end())
      if (engine::Image* icon = _rewardIcon.Get()) {
        if (row.rewardType == ECurrencyType::RandomEquipmentKit)
          if (auto* rect = icon->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta(rect->sizeDelta() * RANDOM_EQUIPMENT_KIT_ICON_SCALE);
        icon->SetSprite(it->second);
        ResourceUtility::ApplyCurrencyIconScale(icon, row.rewardType);
      }
    if (auto it = _currencyIcons->find(row.costType); it != _currencyIcons->end())
      if (engine::Image* icon = _costIcon.Get()) {
        icon->SetSprite(it->second);
        ResourceUtility::ApplyCurrencyIconScale(icon, row.costType);
      }
  }
  if (engine::Text* reward = _rewardAmountText.Get()) reward->SetText(std::to_string(row.rewardAmount));
  if (engine::Text* cost = _costAmountText.Get()) cost->SetText(std::to_string(row.costAmount));
  UpdateUI();
}

void MaterialShopItemUI::OnDestroy() {
  if (engine::Button* purchase = _purchaseButton.Get()) purchase->onClick.RemoveAll(this);
  if (engine::Button* detail = _costIconButton.Get()) detail->onClick.RemoveAll(this);
}

// Gives 0 when the manager or the data is missing, which the callers treat as sold out: the popup
// does not open.
int32_t MaterialShopItemUI::Remaining() const {
  MaterialShopManager* shop = _materialShopManager.Get();
  return shop != nullptr && _itemData ? shop->GetRemainingPurchaseCount(_itemData->itemID) : 0;
}

void MaterialShopItemUI::UpdateUI() {
  if (!_itemData || !_materialShopManager || _currencyManager == nullptr) return;
  const int32_t remaining = Remaining();
  if (engine::Text* limit = _limitText.Get())
    limit->SetText(LocalizationManager::GetLocalizedTextFormat("shop_daily_limit", remaining, _itemData->dailyLimit));
  // The overlay and the button use complementary tests on one count, so exactly one of them is on:
  // 1 remaining leaves the button active, 0 shows the overlay.
  if (engine::GameObject* overlay = _disabledOverlay.Get()) overlay->SetActive(remaining < 1);
  if (engine::Button* purchase = _purchaseButton.Get()) purchase->SetInteractable(remaining > 0);
}

void MaterialShopItemUI::OnPurchaseClicked() {
  // Checked again at the tap, since the count may have dropped after the last UpdateUI. The icon
  // table is required too, as it is passed on to the popup.
  if (!_itemData || !_currencyIcons || Remaining() <= 0) return;
  // The popup can outlast the cell. Through the Ref, a confirmation for a destroyed cell is
  // dropped instead of reaching a dangling pointer.
  engine::Ref<MaterialShopItemUI> self(this);
  MaterialShopPurchasePopupUI::Show(_itemData, _currencyIcons, [self](int32_t itemID, int32_t quantity) {
    if (MaterialShopItemUI* item = self.Get()) item->OnPurchaseFromPopup(itemID, quantity).Forget();
  });
}

engine::Task<> MaterialShopItemUI::OnPurchaseFromPopup(int32_t itemID, int32_t quantity) {
  MaterialShopManager* shop = _materialShopManager.Get();
  if (shop == nullptr) co_return;
  // The caller forgets this task, so an exception would have nobody to handle it; it is caught
  // here and logged. A purchase that merely returns false is neither logged nor shown.
  std::exception_ptr failure;
  try {
    engine::Task<bool> purchase = shop->PurchaseItemAsync(itemID, quantity);
    co_await purchase;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("재료상점 구매처리 중 오류 발생" + RLog::MessageOf(failure));
}

void MaterialShopItemUI::OnItemDetailClicked() {
  if (!_itemData) return;
  // The popup gets the reward's type and the amount of a single unit, independent of any quantity
  // chosen later.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ItemDetailPopupUI>({_itemData->rewardType, _itemData->rewardAmount});
}

}  // namespace game
