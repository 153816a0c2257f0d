/*
 * Drives one row of the daily shop: its icons and texts, the buy button, the sold-out and free
 * marks and the red dot. SetupItem binds the row data and the manager, then UpdateItemState
 * redraws whatever depends on the purchase count and caches whether a purchase is possible. A
 * click sets the processing flag and takes either the direct path or the rewarded-ad path. Both
 * end in OnPurchaseCompleted on success, or clear the flag themselves on failure; a path that left
 * it set would keep the button locked.
 */
#include "game/meta/shops/ui/DailyShopItemComponent.h"
#include "game/core/localization/LocalizationManager.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

namespace {

// The ad cost is no currency and is handled first. For the rest, the icon path in the wallet's
// currency data wins; if the wallet, the name, the data or the path is missing, the cost type
// itself names the sprite, so "Gold" gives "Sprites/Currency/Gold".
std::string DailyShopCostIconPath(const std::string& costType) {
  if (costType == DailyShopManager::COST_AD) return "Sprites/Currency/Ad";
  if (auto* wallet = FindManagerQuietly<CurrencyManager>())
    if (auto type = engine::EnumFromName<ECurrencyType>(costType, true))
      if (auto data = wallet->GetCurrencyData(*type); data && !data->iconPath.empty()) return data->iconPath;
  return "Sprites/Currency/" + costType;
}

}  // namespace

void DailyShopItemComponent::Awake() {
  if (engine::Button* buy = _purchaseButton.Get()) buy->onClick.Add(this, &DailyShopItemComponent::OnPurchaseButtonClicked);
  if (engine::Button* detail = _itemDetailButton.Get())
    detail->onClick.Add(this, &DailyShopItemComponent::OnItemDetailButtonClicked);
  if (engine::Image* background = _purchaseButtonImage.Get()) {
    // The colour set up on the image is the normal one, and the disabled one is the same at half
    // opacity. It has to be read before UpdateItemState paints the image, or a dimmed colour could
    // be taken as normal.
    _normalButtonColor = background->color();
    _disabledButtonColor = _normalButtonColor.WithAlpha(0.5f);
  }
}

void DailyShopItemComponent::OnDestroy() {
  // The sequence animates a transform and would otherwise go on without this component, so it is
  // stopped before the listeners are removed.
  if (_purchaseSequence) _purchaseSequence->Kill();
  _purchaseSequence.reset();
  if (engine::Button* buy = _purchaseButton.Get()) buy->onClick.RemoveAll(this);
  if (engine::Button* detail = _itemDetailButton.Get()) detail->onClick.RemoveAll(this);
}

// Item 7 gives "Lobby.Shop.Daily.Item_7". Registration, badge and state update all use this text,
// so they must get it from here to meet at the same node.
std::string DailyShopItemComponent::RedDotNodeID() const {
  return "Lobby.Shop.Daily.Item_" + std::to_string(ItemID());
}

void DailyShopItemComponent::SetupItem(std::shared_ptr<const DailyShopDataSO> itemData, DailyShopManager* shopManager) {
  _itemData = std::move(itemData);
  _shopManager = shopManager;
  // Without row data the widgets keep their earlier content. Past this point the red dot comes
  // first, because UpdateItemState sets the state of the node that is registered there.
  if (!_itemData) return;
  SetupRedDotSystem();
  UpdateItemDisplay();
  UpdateItemState();
}

void DailyShopItemComponent::SetupRedDotSystem() {
  // A badge is created on the buy button only if none is assigned and creation is enabled. It is
  // then remembered, so another SetupItem reuses it. With no badge at all, no node is registered.
  if (!_redDotComponent && _autoCreateRedDot)
    if (engine::Button* buy = _purchaseButton.Get()) {
      auto* badge = RedDotComponent::OwnOrFitted(*buy->gameObject());
      _redDotComponent.Reset(badge);
    }
  RedDotComponent* badge = _redDotComponent.Get();
  if (badge == nullptr) return;
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>())
    dots->AddNode(RedDotNodeID(), _itemData->itemName + " 무료구매", "Lobby.Shop.Daily");
  badge->SetNodeID(RedDotNodeID());
}

void DailyShopItemComponent::UpdateItemDisplay() {
  const DailyShopData& row = *_itemData;
  if (engine::Image* icon = _itemIconImage.Get(); icon != nullptr && !row.iconPath.empty()) {
    // A failed icon is logged and the rest of the row is still filled in. The cost icon below has
    // its own handler for the same reason.
    try {
      if (auto sprite = ResourceUtility::LoadSprite(row.iconPath)) icon->SetSprite(sprite);
    } catch (...) {
      RLog::LogError("UpdateItemIcon 중 오류: " + RLog::MessageOf(std::current_exception()));
    }
  }
  if (engine::Text* name = _itemNameText.Get()) {
    name->SetText(row.itemName);
    if (engine::Text* count = _itemCountText.Get()) count->SetText(std::to_string(row.rewardAmount));
  }
  engine::Image* cost = _costIconImage.Get();
  if (cost == nullptr) return;
  if (row.costType == DailyShopManager::COST_FREE) {
    cost->gameObject()->SetActive(false);
    return;
  }
  try {
    auto sprite = ResourceUtility::LoadSprite(DailyShopCostIconPath(row.costType));
    if (row.costType == DailyShopManager::COST_AD) {
      // An ad icon without a sprite is hidden. A currency icon without one is left as it was.
      cost->gameObject()->SetActive(sprite != nullptr);
      if (sprite) cost->SetSprite(sprite);
      return;
    }
    if (!sprite) return;
    cost->SetSprite(sprite);
    cost->gameObject()->SetActive(true);
    if (auto type = engine::EnumFromName<ECurrencyType>(row.costType, true)) ResourceUtility::ApplyCurrencyIconScale(cost, *type);
  } catch (...) {
    const char* prefix = row.costType == DailyShopManager::COST_AD ? "UpdateAdIcon 중 오류: " : "UpdateCostIcon 중 오류: ";
    RLog::LogError(prefix + RLog::MessageOf(std::current_exception()));
    if (row.costType == DailyShopManager::COST_AD) cost->gameObject()->SetActive(false);
  }
}

// A limit of -1 means unlimited. Any other value is compared directly, so a limit of 0 is reached
// at once because 0 >= 0.
bool DailyShopItemComponent::LimitReached() const {
  return _itemData && _shopManager != nullptr && _itemData->dailyLimit != -1 &&
         _shopManager->GetItemPurchaseCount(_itemData->itemID) >= _itemData->dailyLimit;
}

void DailyShopItemComponent::UpdateItemState() {
  if (!_itemData || _shopManager == nullptr) return;
  const DailyShopData& row = *_itemData;
  // Cached because the click handler reads this value and does not ask the manager again. It is
  // only as fresh as the last call of this method, so a change of balance or count needs another
  // call.
  _canPurchase = _shopManager->CanPurchaseItem(row.itemID);
  const bool soldOut = LimitReached();
  const bool freeOrAd = row.costType == DailyShopManager::COST_FREE || row.costType == DailyShopManager::COST_AD;
  if (engine::Button* buy = _purchaseButton.Get()) buy->SetInteractable(_canPurchase && !_isProcessingPurchase);
  if (engine::Text* label = _purchaseButtonText.Get()) {
    // Sold out wins over every other case and empties the label, since the separate mark shows it.
    // Otherwise a cost of 300 reads "300" in white when it can be bought and "300" in the
    // short-price colour when it cannot; a free or ad row shows a text instead of a price.
    if (soldOut) {
      label->SetText("");
    } else if (_canPurchase) {
      label->SetColor(engine::Color::White());
      label->SetText(_isProcessingPurchase ? TEXT_PROCESSING
                     : freeOrAd          ? TEXT_FREE
                                         : std::to_string(row.costAmount));
    } else if (freeOrAd) {
      label->SetColor(engine::Color::White());
      label->SetText(TEXT_UNAVAILABLE);
    } else {
      label->SetColor(PRICE_SHORT_COLOR);
      label->SetText(std::to_string(row.costAmount));
    }
  }
  if (engine::Image* background = _purchaseButtonImage.Get())
    background->SetColor(_canPurchase ? _normalButtonColor : _disabledButtonColor);
  if (engine::Text* limit = _purchaseLimitText.Get())
    limit->SetText(row.dailyLimit == -1 ? std::string()
                                        : engine::Format(TEXT_LIMIT, _shopManager->GetItemPurchaseCount(row.itemID), row.dailyLimit));
  const bool free = row.costType == DailyShopManager::COST_FREE;
  // Switched off first and on again only in the sold-out branch below, so a row that becomes
  // available after a reset loses its overlay.
  if (engine::GameObject* overlay = _soldOutOverlay.Get()) overlay->SetActive(false);
  // The two conditions are exact opposites, so one of the pair is active at any time: the first
  // for a row on sale at a price or for an ad, the second for a free or sold-out one.
  if (_freeItemOverlay1 && _freeItemOverlay2) {
    _freeItemOverlay1->SetActive(!soldOut && !free);
    _freeItemOverlay2->SetActive(soldOut || free);
  }
  if (engine::Text* mark = _soldOutText.Get()) {
    if (soldOut) {
      mark->gameObject()->SetActive(true);
      mark->SetText(TEXT_SOLD_OUT);
      if (engine::GameObject* overlay = _soldOutOverlay.Get()) overlay->SetActive(true);
    } else if (free) {
      mark->gameObject()->SetActive(true);
      mark->SetText(TEXT_FREE);
    } else {
      mark->gameObject()->SetActive(false);
    }
  }
  // Lights up for free rows that can be taken now. Ad rows do not light it, although their button
  // carries the same free text.
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->SetRedDotActive(RedDotNodeID(), free && _canPurchase);
}

void DailyShopItemComponent::OnPurchaseButtonClicked() {
  if (_isProcessingPurchase || !_canPurchase || !_itemData || _shopManager == nullptr) return;
  // Set before the redraw so that the button is disabled at once and a second click stops at the
  // check above while a purchase or an ad is running.
  _isProcessingPurchase = true;
  UpdateItemState();
  if (_itemData->costType != DailyShopManager::COST_AD) {
    ProcessNormalPurchase();
    return;
  }
  IRewardedAdManager* ads = nullptr;
  if (!ServiceAccessor::TryGet<IRewardedAdManager>(ads) || ads == nullptr) {
    // A missing ad service is treated like an ad that was not finished: nothing is granted and the
    // button is released.
    ProcessAdWatchCompleted(false);
    return;
  }
  // The ad may end after this row has been destroyed. The callbacks hold a reference that they
  // test, not a bare pointer, and do nothing if the row is gone.
  engine::Ref<DailyShopItemComponent> self(this);
  ads->ShowRewardedAd(
      AD_PLACEMENT,
      [self] {
        if (DailyShopItemComponent* row = self.Get()) row->ProcessAdWatchCompleted(true);
      },
      [self] {
        if (DailyShopItemComponent* row = self.Get()) row->ProcessAdWatchCompleted(false);
      });
}

void DailyShopItemComponent::ProcessNormalPurchase() {
  engine::Ref<DailyShopItemComponent> self(this);
  if (!LimitReached()) {
    // On true the flag stays set until the completion clears it, which may happen later or already
    // inside this call. On false the code falls through to the release at the end.
    if (_shopManager->PurchaseItem(_itemData->itemID, [self] {
          if (DailyShopItemComponent* row = self.Get()) row->OnPurchaseCompleted();
        })) {
      PlayPurchaseAnimation();
      return;
    }
  } else {
    ToastManager::ShowToast(LIMIT_TOAST_ID);
  }
  _isProcessingPurchase = false;
  UpdateItemState();
}

void DailyShopItemComponent::ProcessAdWatchCompleted(bool success) {
  if (success && _itemData && _shopManager != nullptr) {
    if (!LimitReached()) {
      engine::Ref<DailyShopItemComponent> self(this);
      // The count before the call shows whether the grant went through. If it goes from 1 to 2,
      // the row stays locked until its completion runs; if it is still 1 and no completion has
      // run, the button is released below.
      const int32_t before = _shopManager->GetItemPurchaseCount(_itemData->itemID);
      _shopManager->OnAdWatchedForItem(_itemData->itemID, [self] {
        if (DailyShopItemComponent* row = self.Get()) row->OnPurchaseCompleted();
      });
      PlayPurchaseAnimation();
      // A grant the service refused leaves the count as it was and shows nothing.
      if (_shopManager->GetItemPurchaseCount(_itemData->itemID) != before || !_isProcessingPurchase) return;
    } else {
      ToastManager::ShowToast(LIMIT_TOAST_ID);
    }
  }
  _isProcessingPurchase = false;
  UpdateItemState();
}

void DailyShopItemComponent::OnPurchaseCompleted() {
  // Cleared before the redraw, which would otherwise show the processing text again. Listeners are
  // told after the redraw and find the row in its new state.
  _isProcessingPurchase = false;
  UpdateItemState();
  OnItemPurchased.Invoke(ItemID());
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckDailyShopFreeItemAvailability();
}

void DailyShopItemComponent::PlayPurchaseAnimation() {
  // A running animation is stopped first so that two sequences do not write the same scale. A
  // scale of 1 grows to 1.2 in 0.1 seconds and returns to 1 in 0.2.
  if (_purchaseSequence) _purchaseSequence->Kill();
  _purchaseSequence.reset();
  engine::Transform* target = _purchaseEffectTransform.Get();
  if (target == nullptr) return;
  const engine::Vector2 scale = target->localScale();
  _purchaseSequence = engine::Tweens::Sequence();
  _purchaseSequence->Append(engine::Tweens::Scale(target, scale * 1.2f, 0.1f));
  _purchaseSequence->Append(engine::Tweens::Scale(target, scale, 0.2f));
  _purchaseSequence->SetEase(engine::Ease::OutBounce);
  engine::Tweens::Link(*_purchaseSequence, this);
}

void DailyShopItemComponent::OnItemDetailButtonClicked() {
  // Nothing opens without row data or without a currency manager, even though the manager is not
  // used any further here.
  if (!_itemData || FindManagerQuietly<CurrencyManager>() == nullptr) return;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ItemDetailPopupUI>({_itemData->rewardType, _itemData->rewardAmount});
}

}  // namespace game
