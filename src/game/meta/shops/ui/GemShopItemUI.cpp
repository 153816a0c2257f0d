/*
 * Fills one gem pack row and keeps its price, buy button and first-purchase bonus mark in step
 * with the shop and the store. Initialize stores the pack, wires the buttons and writes the fixed
 * parts, then UpdateUI applies what can change later. UpdateUI runs again when the store reports
 * that it is initialized, which replaces the loading text with a price. A buy tap is handed to the
 * callback given to Initialize; the row itself does not start the purchase.
 */
#include "game/meta/shops/ui/GemShopItemUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/shops/GemShopManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

std::string GemShopItemUI::FormatAmount(int64_t amount) {
  // 999999 stays in full as 999,999, while 2500000 becomes 2.5M.
  if (amount < 1'000'000) return engine::Format("{0:N0}", amount);
  return engine::Format("{0:F1}M", static_cast<double>(amount) / 1'000'000.0);
}

void GemShopItemUI::Initialize(std::shared_ptr<const GemShopDataSO> itemData, PurchaseCallback onPurchase) {
  _itemData = std::move(itemData);
  _onPurchaseCallback = std::move(onPurchase);
  if (engine::Button* buy = _purchaseButton.Get()) {
    // Earlier handlers of this row are removed first, so initializing it again does not make one
    // tap fire twice.
    buy->onClick.RemoveAll(this);
    buy->onClick.Add(this, [this] { OnPurchaseClicked(); });
  }
  if (engine::Button* detail = _rewardIconButton.Get()) {
    detail->onClick.RemoveAll(this);
    detail->onClick.Add(this, [this] { OnDetailClicked(); });
  }
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<IAPInitializedMessage>(this, &GemShopItemUI::OnIapInitialized);
    // Remembered so that OnDestroy looks up the broker only for a row that did subscribe.
    _subscribed = true;
  }
  if (!_itemData) return;
  if (engine::Text* name = _itemNameText.Get())
    name->SetText(LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, _itemData->itemName));
  if (engine::Image* icon = _rewardIcon.Get()) {
    // Pictures count from 0 and packs from 1: pack 3 loads gem_2 and is enlarged, pack 4 loads
    // gem_3 and keeps its size.
    const int32_t picture = _itemData->itemID - 1;
    if (picture <= 2)
      if (auto* rect = icon->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(rect->sizeDelta() * 1.2f);
    // When no sprite is found, the image keeps the one it already has.
    if (auto sprite = ResourceUtility::LoadSprite(ICON_PATH_PREFIX + std::to_string(picture))) icon->SetSprite(sprite);
  }
  if (engine::Text* amount = _rewardAmountText1.Get()) amount->SetText(FormatAmount(_itemData->itemAmount));
  // The bonus mark starts hidden because UpdateUI may return early without a manager, or fail in
  // the bonus lookup, and would then leave it as it is.
  if (engine::Text* bonus = _rewardAmountText2.Get()) bonus->gameObject()->SetActive(false);
  if (engine::GameObject* banner = _bonusRewardBanner.Get()) banner->SetActive(false);
  if (engine::Text* price = _purchaseButtonText.Get()) price->SetText(PriceText());
  UpdateUI();
}

void GemShopItemUI::OnDestroy() {
  for (engine::Button* button : {_purchaseButton.Get(), _rewardIconButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  if (_subscribed)
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<IAPInitializedMessage>(this);
}

std::string GemShopItemUI::PriceText() const {
  // The order of the checks decides the text: a missing product id wins over a store that is not
  // ready, and the store is asked for a price only once it is initialized.
  if (!_itemData || _itemData->storeProductID.empty()) return IAPManager::PRICE_UNKNOWN;
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr || !iap->IsInitialized()) return "Loading...";
  const std::string price = iap->GetProductPrice(_itemData->storeProductID);
  return price == IAPManager::PRICE_UNKNOWN ? "Unavailable" : price;
}

void GemShopItemUI::UpdateUI() {
  GemShopManager* gems = FindManagerQuietly<GemShopManager>();
  // Without a manager nothing is touched, so the row keeps the amount and price that Initialize
  // wrote.
  if (!_itemData || gems == nullptr) return;
  const bool purchasable = gems->CanPurchaseItem(_itemData->itemID);
  if (engine::Button* buy = _purchaseButton.Get()) buy->SetInteractable(purchasable);
  if (engine::GameObject* overlay = _disabledOverlay.Get()) overlay->SetActive(!purchasable);
  if (engine::Text* price = _purchaseButtonText.Get()) price->SetText(PriceText());
  // The button, overlay and price are already set at this point, so an exception from the bonus
  // lookup costs no more than the amount and bonus update.
  try {
    // The bonus size is looked up by store product id, the claimed flag by item id.
    const int32_t bonus = gems->GetFirstBonusAmount(_itemData->storeProductID);
    const bool claimed = gems->HasClaimedFirstBonus(_itemData->itemID);
    if (engine::Text* amount = _rewardAmountText1.Get()) amount->SetText(FormatAmount(_itemData->itemAmount));
    engine::Text* bonusText = _rewardAmountText2.Get();
    engine::GameObject* banner = _bonusRewardBanner.Get();
    // Text and banner are switched as a pair; if either is absent, neither is changed.
    if (bonusText != nullptr && banner != nullptr) {
      const bool open = bonus >= 1 && !claimed;
      bonusText->gameObject()->SetActive(open);
      banner->SetActive(open);
      if (open) bonusText->SetText("+" + FormatAmount(bonus));
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[GemShopItemUI] UpdateUI 보너스 갱신 실패: ") + e.what());
  }
}

void GemShopItemUI::OnIapInitialized(const IAPInitializedMessage&) { UpdateUI(); }

void GemShopItemUI::OnPurchaseClicked() {
  if (!_itemData || !_onPurchaseCallback) return;
  GemShopManager* gems = FindManagerQuietly<GemShopManager>();
  // Asked again at the tap, since the button's state dates from the last UpdateUI and may be out
  // of date.
  if (gems == nullptr || !gems->CanPurchaseItem(_itemData->itemID)) return;
  _onPurchaseCallback(_itemData->itemID);
}

void GemShopItemUI::OnDetailClicked() {
  if (!_itemData) return;
  int32_t amount = _itemData->itemAmount;
  if (GemShopManager* gems = FindManagerQuietly<GemShopManager>()) {
    const int32_t bonus = gems->GetFirstBonusAmount(_itemData->storeProductID);
    // The popup shows the total the player would get: a pack of 500 with an open bonus of 500 is
    // shown as 1000, and as 500 once the bonus is claimed.
    if (bonus >= 1 && !gems->HasClaimedFirstBonus(_itemData->itemID)) amount += bonus;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ItemDetailPopupUI>({_itemData->itemType, amount});
}

}  // namespace game
