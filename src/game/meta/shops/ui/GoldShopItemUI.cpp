/*
 * Draws one gold shop row from its shared data and turns taps into purchase requests. Initialize
 * must come first: it stores the data, callback and managers, writes the texts that stay fixed,
 * then calls UpdateUI for the parts that depend on the remaining count. UpdateUI can be repeated
 * at will and changes no stored state. A tap passes through OnPurchaseButtonClicked to the
 * callback, directly or by way of a rewarded ad; the row itself buys nothing.
 */
#include "game/meta/shops/ui/GoldShopItemUI.h"

#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/GoldShopManager.h"
#include "game/services/ads/IRewardedAdManager.h"

namespace game {

namespace {

void ShowGoldRowObject(engine::Component* component, bool visible) {
  if (component != nullptr) component->gameObject()->SetActive(visible);
}

}  // namespace

void GoldShopItemUI::Initialize(std::shared_ptr<const GoldShopDataSO> itemData, PurchaseCallback onPurchase) {
  _itemData = std::move(itemData);
  _onPurchaseCallback = std::move(onPurchase);
  // Both lookups may find nothing. UpdateUI then returns early and leaves the layout's state,
  // while the fixed texts below are still written.
  _goldShopManager.Reset(FindManagerQuietly<GoldShopManager>());
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  const std::pair<engine::Button*, EPurchaseType> buttons[] = {{_purchaseButton.Get(), EPurchaseType::Purchase},
                                                                {_freeButton.Get(), EPurchaseType::Free},
                                                                {_adButton.Get(), EPurchaseType::Ad}};
  for (const auto& [button, type] : buttons) {
    if (button == nullptr) continue;
    // Removing this row's listeners first lets Initialize run again without one tap sending two
    // requests.
    button->onClick.RemoveAll(this);
    const EPurchaseType requested = type;
    button->onClick.Add(this, [this, requested] { OnPurchaseButtonClicked(requested); });
  }
  if (!_itemData) return;
  if (engine::Text* name = _itemNameText.Get())
    name->SetText(LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, _itemData->itemName));
  if (engine::Text* count = _itemCountText.Get()) count->SetText(std::to_string(_itemData->rewardAmount));
  // Picture numbers start one below the item ids: item 1 loads "Sprites/Shop/gold_0". If no sprite
  // is loaded, the layout's picture stays.
  if (engine::Image* icon = _rewardIcon.Get())
    if (auto sprite = ResourceUtility::LoadSprite(ICON_PATH_PREFIX + std::to_string(_itemData->itemID - 1))) icon->SetSprite(sprite);
  const std::string free = LocalizationManager::GetLocalizedText("shop_free");
  if (engine::Text* text = _freeButtonText.Get()) text->SetText(free);
  if (engine::Text* text = _adButtonText.Get()) text->SetText(free);
  UpdateUI();
}

void GoldShopItemUI::OnDestroy() {
  for (engine::Button* button : {_purchaseButton.Get(), _freeButton.Get(), _adButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void GoldShopItemUI::UpdateUI() {
  if (!_itemData || !_goldShopManager || _currencyManager == nullptr) return;
  const GoldShopData& row = *_itemData;
  const int32_t remaining = _goldShopManager.Get()->GetRemainingPurchaseCount(row.itemID);
  if (engine::Text* limit = _limitText.Get()) {
    // A dailyLimit of -1 means unlimited, so the label is hidden rather than filled with a count.
    limit->gameObject()->SetActive(row.dailyLimit != -1);
    if (row.dailyLimit != -1)
      limit->SetText(LocalizationManager::GetLocalizedTextFormat("shop_daily_limit", remaining, row.dailyLimit));
  }
  // An unlimited row is never sold out, whatever the manager counts. With a limit of 3 and 0
  // remaining the row is sold out; with 1 remaining it is not.
  const bool soldOut = row.dailyLimit != -1 && remaining < 1;
  if (engine::GameObject* overlay = _disabledOverlay.Get()) overlay->SetActive(soldOut);
  const bool paid = !row.isFree && !row.isAd;
  const std::pair<engine::Button*, bool> buttons[] = {
      {_purchaseButton.Get(), paid}, {_freeButton.Get(), row.isFree}, {_adButton.Get(), row.isAd}};
  for (const auto& [button, visible] : buttons) {
    if (button == nullptr) continue;
    ShowGoldRowObject(button, visible);
    button->SetInteractable(!soldOut);
  }
  if (engine::GameObject* claimable = _freeButtonClaimableOverlay.Get()) claimable->SetActive(row.isFree && !soldOut);
  if (paid) {
    if (engine::Text* cost = _costAmountText.Get()) cost->SetText(std::to_string(GoldShopManager::GetActualCost(&row)));
  }
  // The badge needs a rate of at least 1 and a paid row; free and ad rows never show it. A rate of
  // 20 gives "-20%", with costAmount as the original price beside the actual cost from
  // GetActualCost.
  const bool discounted = row.discountRate >= 1 && paid;
  if (engine::GameObject* badge = _discountGroup.Get()) badge->SetActive(discounted);
  if (discounted) {
    if (engine::Text* rate = _discountRateText.Get()) rate->SetText(engine::Format("-{0}%", row.discountRate));
    if (engine::Text* original = _originalCostText.Get()) original->SetText(std::to_string(row.costAmount));
  }
}

void GoldShopItemUI::OnPurchaseButtonClicked(EPurchaseType purchaseType) {
  if (!_itemData) return;
  // The count is asked again at the tap, because the button's state dates from the last UpdateUI.
  // A limited row without its manager is refused; an unlimited one goes on.
  if (_itemData->dailyLimit != -1 &&
      (!_goldShopManager || _goldShopManager.Get()->GetRemainingPurchaseCount(_itemData->itemID) <= 0))
    return;
  const int32_t itemID = _itemData->itemID;
  IRewardedAdManager* ads = nullptr;
  // An ad row shows its ad first; a build without an ad manager asks for the row at once.
  if (purchaseType == EPurchaseType::Ad && ServiceAccessor::TryGet<IRewardedAdManager>(ads) && ads != nullptr) {
    // The ad can end after the row is gone, so the callback holds a Ref and looks the row up
    // again. The id is copied for the same reason.
    engine::Ref<GoldShopItemUI> self(this);
    ads->ShowRewardedAd(
        AD_PLACEMENT,
        [self, itemID] {
          if (GoldShopItemUI* row = self.Get(); row != nullptr && row->_onPurchaseCallback)
            row->_onPurchaseCallback(itemID, EPurchaseType::Ad);
        },
        [] {});
    return;
  }
  if (_onPurchaseCallback) _onPurchaseCallback(itemID, purchaseType);
}

}  // namespace game
