/*
 * Draws one package row and carries out its taps. UpdateUI derives the whole row from the group
 * and the shop service's purchase counts, so a tap that changes a count ends by calling it again.
 * Free, ad and currency offers share one grant path and raise the count afterwards; an ad offer
 * first waits for the ad to be watched. Store products take a separate asynchronous path that only
 * redraws the row here. Initialize must run first, since without a group nothing is drawn.
 */
#include "game/events/curtaincall/ui/CurtaincallPackageItemUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/events/curtaincall/ui/CurtaincallPackagePanel.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

using ccui::SetShown;

void CurtaincallPackageItemUI::Initialize(const CurtainCallPackageGroup& group, CurtainCallShopService* shopService,
                                          CurtaincallPackagePanel* panel) {
  _group = group;
  _hasGroup = true;
  _shopService = shopService;
  _panel = panel;
  BindIconButton();
  UpdateUI();
}

void CurtaincallPackageItemUI::BindIconButton() {
  if (!_itemIconButton) return;
  // Cleared before adding, so a row that is initialized again runs its handler once per tap
  // instead of once per initialization.
  _itemIconButton->onClick.Clear();
  _itemIconButton->onClick.Add(this, [this] { OnClickItemIcon(); });
}

// Picks the package whose amount and limit the row displays. With both offers present, the free
// one is shown while it can be taken and the ad one afterwards. The ad package is returned even
// when it is used up too, so the row keeps its contents under the sold-out overlay. A group with
// only a free offer keeps returning that one.
std::shared_ptr<const EventPackageDataSO> CurtaincallPackageItemUI::GetActiveData() const {
  if (!_hasGroup) return nullptr;
  if (_group.FreeData == nullptr && _group.AdData == nullptr) return _group.GetPrimaryData();
  if (_group.FreeData != nullptr && _shopService != nullptr && _shopService->CanPurchase(_group.FreeData.get()))
    return _group.FreeData;
  return _group.AdData != nullptr ? _group.AdData : _group.FreeData;
}

// May be called before Initialize: the redraw then stops at the missing group, but the sprite is
// kept and used by the next one. A null sprite brings the currency icon back.
void CurtaincallPackageItemUI::SetOverrideIcon(std::shared_ptr<const engine::Sprite> sprite) {
  _overrideIcon = std::move(sprite);
  UpdateUI();
}

void CurtaincallPackageItemUI::UpdateUI() {
  const auto active = GetActiveData();
  if (active == nullptr) return;
  if (_iconImage) _iconImage->SetSprite(_overrideIcon != nullptr ? _overrideIcon : ResourceUtility::GetCurrencyIcon(GetRewardType()));
  if (_amountText) {
    // Appended, not "x" + a temporary: GCC 12 at -O3 reports a false -Wrestrict there (GCC bug 105329).
    _amountText->SetText(std::string(1, 'x').append(std::to_string(active->rewardAmount)));
    _amountText->gameObject()->SetActive(true);
  }
  if (_nameText) {
    CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
    const auto record = currency != nullptr ? currency->GetCurrencyData(GetRewardType()) : nullptr;
    std::string name;
    if (record != nullptr) {
      name = LocalizationManager::GetLocalizedText(record->currencyName);
      // An empty translation falls back to the raw currencyName, so the label is not blank when
      // only the localized text is missing.
      if (name.empty()) name = record->currencyName;
    } else {
      name = std::string(engine::EnumName(GetRewardType()).value_or(""));
    }
    _nameText->SetText(name);
  }
  // Free and ad groups end here: their sold-out state comes from both offers together, not from
  // the single active record used below.
  if (_group.FreeData != nullptr || _group.AdData != nullptr) {
    UpdateFreeAdButtons();
    UpdateLimitText(*active);
    SetShown(_buyButton, false);
    return;
  }
  const int32_t purchased = _shopService != nullptr ? _shopService->GetPurchasedCount(active.get()) : 0;
  // A limit of 0 or less means unlimited. With a limit of 3, the third purchase makes the row sold
  // out.
  const bool soldOut = active->purchaseLimit > 0 && purchased >= active->purchaseLimit;
  if (_soldOutOverlay) _soldOutOverlay->SetActive(soldOut);
  UpdateLimitText(*active);
  SetShown(_freeButton, false);
  SetShown(_adButton, false);
  SetupPurchaseButton(*active, soldOut);
}

// Shows at most one of the two buttons. If both offers are available only the free button appears;
// once the free one is taken the ad button replaces it, and when neither is left the overlay
// covers the row.
void CurtaincallPackageItemUI::UpdateFreeAdButtons() {
  const bool canFree = _group.FreeData != nullptr && _shopService != nullptr && _shopService->CanPurchase(_group.FreeData.get());
  const bool canAd = _group.AdData != nullptr && _shopService != nullptr && _shopService->CanPurchase(_group.AdData.get());
  if (_freeButton) {
    _freeButton->gameObject()->SetActive(canFree);
    // This runs on every redraw, so the old handler is removed first; otherwise one tap would
    // claim as many times as the row had been drawn.
    _freeButton->onClick.Clear();
    _freeButton->onClick.Add(this, [this] { OnClickFreeButton(); });
    EnsureFreeButtonRedDot();
  }
  if (_adButton) {
    _adButton->gameObject()->SetActive(!canFree && canAd);
    _adButton->onClick.Clear();
    _adButton->onClick.Add(this, [this] { OnClickAdButton(); });
  }
  if (_soldOutOverlay) _soldOutOverlay->SetActive(!canFree && !canAd);
}

void CurtaincallPackageItemUI::EnsureFreeButtonRedDot() {
  if (!_freeButton) return;
  // The red dot is looked up once and kept, so later redraws reuse the same component.
  if (!_freeButtonRedDot) {
    _freeButtonRedDot = RedDotComponent::OwnOrFitted(*_freeButton->gameObject());
  }
  _freeButtonRedDot->SetNodeID("Lobby.Event.CurtainCall.Shop.Package");
}

void CurtaincallPackageItemUI::UpdateLimitText(const EventPackageDataSO& record) {
  if (!_limitText) return;
  if (record.purchaseLimit < 1) {
    _limitText->gameObject()->SetActive(false);
    return;
  }
  const int32_t purchased = _shopService != nullptr ? _shopService->GetPurchasedCount(&record) : 0;
  // Shows what is left, not what was bought: limit 5 with 2 purchased gives "3/5". The clamp keeps
  // a count above the limit at "0/5" instead of a negative number.
  const std::string count = engine::Format("{0}/{1}", std::max(0, record.purchaseLimit - purchased), record.purchaseLimit);
  _limitText->SetText(LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"),
                                                                  "stamina_remaining_count", count));
  _limitText->gameObject()->SetActive(true);
}

void CurtaincallPackageItemUI::SetupPurchaseButton(const EventPackageDataSO& record, bool isSoldOut) {
  if (!_buyButton) return;
  _buyButton->gameObject()->SetActive(true);
  // A sold-out package keeps its button and price visible but cannot be tapped.
  _buyButton->SetInteractable(!isSoldOut);
  _buyButton->onClick.Clear();
  _buyButton->onClick.Add(this, [this] { OnClickBuyButton(); });
  UpdatePriceText(record);
}

std::string CurtaincallPackageItemUI::PriceText(const EventPackageDataSO& record) {
  if (record.purchaseType == EPurchaseType::IAP) {
    IAPManager* store = FindManagerQuietly<IAPManager>();
    const std::string price = store != nullptr && !record.iapProductId.empty() ? store->GetProductPrice(record.iapProductId) : "";
    // One empty string stands for three cases: no store manager, no product id, or no price
    // returned by the store.
    return price.empty() ? UNAVAILABLE_PRICE_TEXT : price;
  }
  if (record.purchaseType == EPurchaseType::Purchase && record.costType == ECurrencyType::Gem)
    return EventShopItemUI::FormatCost(ECurrencyType::Gem, record.costAmount);
  return std::to_string(record.costAmount);
}

void CurtaincallPackageItemUI::UpdatePriceText(const EventPackageDataSO& record) {
  if (_priceText) _priceText->SetText(PriceText(record));
}

// ---------------------------------------------------------------- grants

bool CurtaincallPackageItemUI::TryGrantReward(const EventPackageDataSO* record) {
  // Returns true only when the reward was added, which callers rely on before they raise the
  // count. The cost is checked and spent before the reward is given, so an unaffordable package
  // changes no balance. A record with a cost of 0 skips the payment.
  if (record == nullptr || record->rewardAmount < 1) return false;
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  if (currency == nullptr) return false;
  if (record->purchaseType == EPurchaseType::Purchase && record->costAmount > 0) {
    if (!currency->CanAfford(record->costType, record->costAmount, true)) return false;
    if (!currency->SpendCurrency(record->costType, record->costAmount, true)) return false;
  }
  if (!currency->ModifyCurrency(GetRewardType(), record->rewardAmount, false, true, "CurtaincallPackageItemUI")) return false;
  ShowRewardPopup(GetRewardType(), record->rewardAmount);
  return true;
}

void CurtaincallPackageItemUI::ShowRewardPopup(ECurrencyType type, int32_t amount) {
  if (amount < 1) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards({{type, amount}}, LocalizationManager::GetLocalizedText("congratulations"));
}

// ---------------------------------------------------------------- taps

void CurtaincallPackageItemUI::OnClickFreeButton() {
  const auto free = _group.FreeData;
  // Availability is tested again at the tap, because the button reflects the state at the last
  // redraw.
  if (free == nullptr || _shopService == nullptr || !_shopService->CanPurchase(free.get())) return;
  // Counted only once the tickets were granted.
  if (!TryGrantReward(free.get())) return;
  _shopService->IncrementPurchasedCount(free.get(), true);
  UpdateUI();
}

void CurtaincallPackageItemUI::OnClickAdButton() {
  const auto ad = _group.AdData;
  if (ad == nullptr || _shopService == nullptr || !_shopService->CanPurchase(ad.get())) return;
  IRewardedAdManager* ads = nullptr;
  if (!ServiceAccessor::TryGet<IRewardedAdManager>(ads) || ads == nullptr) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ad_not_ready"));
    return;
  }
  _pending = WatchAdAsync(ad);
  _pending.Forget();
}

// The record is taken by value so that the coroutine shares ownership of it while the ad plays,
// even if the row is given another group meanwhile.
engine::Task<> CurtaincallPackageItemUI::WatchAdAsync(std::shared_ptr<const EventPackageDataSO> record) {
  const bool watched = co_await ShowRewardedAdAsync(engine::Format(AD_PLACEMENT_FORMAT, record->id), RewardedAdErrorLog("[CurtaincallPackageItemUI]"));
  // The row can be destroyed during the ad, so this is checked before any member is used. An ad
  // that was not watched to its reward grants and counts nothing.
  if (!watched || IsDestroyed() || _shopService == nullptr) co_return;
  if (!TryGrantReward(record.get())) co_return;
  _shopService->IncrementPurchasedCount(record.get(), true);
  UpdateUI();
}

void CurtaincallPackageItemUI::OnClickBuyButton() {
  const auto record = _hasGroup ? _group.GetPrimaryData() : nullptr;
  if (record == nullptr || _shopService == nullptr || !_shopService->CanPurchase(record.get())) return;
  // Store products leave before TryGrantReward, so no in-game currency is spent or granted by this
  // row for them.
  if (record->purchaseType == EPurchaseType::IAP) {
    if (record->iapProductId.empty() || FindManagerQuietly<IAPManager>() == nullptr) {
      ToastManager::ShowToast(LocalizationManager::GetLocalizedText("iap_error_invalid_product_id"));
      return;
    }
    _pending = BuyProductAsync(record->iapProductId);
    _pending.Forget();
    return;
  }
  if (!TryGrantReward(record.get())) return;
  _shopService->IncrementPurchasedCount(record.get(), true);
  UpdateUI();
}

// The id is a by-value copy owned by the coroutine, so it stays valid across the wait for the
// store.
engine::Task<> CurtaincallPackageItemUI::BuyProductAsync(std::string productId) {
  IAPManager* store = FindManagerQuietly<IAPManager>();
  if (store == nullptr) co_return;
  const auto [ok, message] = co_await store->PurchaseProductAsync(std::move(productId));
  // Success only refreshes the limit, overlay and button from the service's current count; a
  // failed purchase leaves the row unchanged.
  if (ok && !IsDestroyed()) UpdateUI();
}

void CurtaincallPackageItemUI::OnClickItemIcon() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (GetActiveData() == nullptr || ui == nullptr) return;
  AudioUtils::PlayButtonClick(1.0f);
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  // The popup receives the reward type and the player's current balance of it, not the package
  // amount; without a currency manager the balance is 0.
  ui->Show<ItemDetailPopupUI>(UIParams{GetRewardType(), currency != nullptr ? currency->GetCurrency(GetRewardType()) : 0});
}

}  // namespace game
