/*
 * Draws one Ark shop row, which is either an ad row with a cooldown and a stock or a store product
 * with a price and a purchase limit, and sends its purchases to ArkManager. Setup binds the
 * buttons, draws the row and starts the timer for ad rows; Update then refreshes the cooldown and
 * an open tooltip. The isAd flag picks the button, the count and the price shown. Counts, stock
 * and cooldown are read from ArkManager at each draw, so the row keeps no copy that could grow
 * stale.
 */
#include <string>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/TimeSpan.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/shop/ArkShopPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

namespace {

void ArkShopItemShow(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

void ArkShopItemShowText(const engine::Ref<engine::Text>& ref, bool shown) {
  if (engine::Text* text = ref.Get()) text->gameObject()->SetActive(shown);
}

void ArkShopItemShowButton(const engine::Ref<engine::Button>& ref, bool shown) {
  if (engine::Button* button = ref.Get()) button->gameObject()->SetActive(shown);
}

constexpr float ARK_SHOP_ITEM_TIMER_SECONDS = 1.0f;

}  // namespace

std::string ArkShopItem::FormatRemaining(int64_t ticks) {
  // Zero and negative tick counts both become zero, so a cooldown that has just run out reads
  // 00:00:00 and not a negative time.
  const engine::TimeSpan left(ticks > 0 ? ticks : 0);
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", left.Hours(), left.Minutes(), left.Seconds());
}

void ArkShopItem::Setup(std::shared_ptr<ArkShopDataSO> data, ArkShopPanel* panel) {
  _data = std::move(data);
  _panel = panel;
  if (engine::Button* buy = _buyButton.Get()) {
    // Setup may run again on the same row with other data, so each handler is removed before it is
    // added; otherwise one tap would run it twice.
    buy->onClick.RemoveAll(this);
    buy->onClick.Add(this, [this] { OnClickBuyButton(); });
  }
  if (engine::Button* ad = _adButton.Get()) {
    ad->onClick.RemoveAll(this);
    ad->onClick.Add(this, [this] { OnClickAdButton(); });
  }
  if (engine::Button* icon = _ItemIconButton.Get()) {
    icon->onClick.RemoveAll(this);
    icon->onClick.Add(this, [this] { OnClickItemIcon(); });
  }
  if (engine::Button* info = _nextChargeTooltipButton.Get()) {
    info->onClick.RemoveAll(this);
    info->onClick.Add(this, [this] { OnClickInfo(); });
  }
  UpdateUI();
  // Only ad rows have a cooldown to count down. UpdateUI has just drawn it, so the first timer
  // refresh can wait a full interval.
  _isTimerRunning = _data && _data->isAd;
  _timerElapsed = 0.0f;
}

void ArkShopItem::OnEnable() {
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) {
    // Removing first keeps a single subscription however often the row is enabled. The flag is set
    // only when a manager was found, so OnDisable knows whether there is anything to undo.
    ark->OnShopItemCharged.RemoveAll(this);
    ark->OnShopItemCharged.Add(this, [this] { HandleShopChanged(); });
    _subscribed = true;
  }
}

void ArkShopItem::OnDisable() {
  _isTimerRunning = false;
  if (!_subscribed) return;
  if (ArkManager* ark = FindManagerQuietly<ArkManager>()) ark->OnShopItemCharged.RemoveAll(this);
  _subscribed = false;
}

void ArkShopItem::Update() {
  if (_isChargeTooltipOpen) {
    // The tooltip can be dismissed without this row being told, so its active state is checked
    // each frame. While it is open the message is rebuilt, which keeps the countdown in it moving.
    InputDismissTooltip* tooltip = _chargeTooltip.Get();
    if (tooltip != nullptr && tooltip->gameObject()->activeSelf())
      tooltip->UpdateMessage(BuildChargeTooltipMessage(), InfoTarget());
    else
      _isChargeTooltipOpen = false;  // any press dismisses it
  }
  if (!_isTimerRunning || !_data) return;
  _timerElapsed += engine::Time::deltaTime();
  // Frame times add up until a second has passed: at 0.25 seconds a frame, the fourth frame
  // reaches 1.0 and refreshes the timer. The sum then restarts from zero.
  if (_timerElapsed < ARK_SHOP_ITEM_TIMER_SECONDS) return;
  _timerElapsed = 0.0f;
  UpdateTimer();
}

void ArkShopItem::UpdateTimer() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || !_data) return;
  // One cooldown reading drives both widgets, so the timer text is visible exactly when the ad
  // button cannot be pressed. When the cooldown ends, this is what hides the text and enables the
  // button again.
  const bool cooling = ark->IsArkShopAdCoolTime(_data->index);
  if (engine::Text* timer = _adTimerText.Get()) {
    timer->gameObject()->SetActive(cooling);
    if (cooling) timer->SetText(FormatRemaining(ark->GetArkShopAdRemainingTicks(_data->index)));
  }
  if (engine::Button* ad = _adButton.Get()) ad->SetInteractable(!cooling);
}

void ArkShopItem::UpdateUI() {
  if (!_data) return;
  const ArkShopDataSO& row = *_data;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(ResourceUtility::GetCurrencyIcon(row.productType));
  if (engine::Text* amount = _amountText.Get()) {
    amount->gameObject()->SetActive(true);
    amount->SetText(engine::Format("x{0}", row.rewardAmount));
  }
  if (engine::Text* name = _nameText.Get()) {
    // The name falls back in steps: the localised text, then the currency row's raw currencyName,
    // then the enum's own name when there is no currency manager or row.
    std::string shown = engine::EnumToString(row.productType);
    if (CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>())
      if (const auto display = currencies->GetCurrencyData(row.productType)) {
        shown = LocalizationManager::GetLocalizedText(display->currencyName);
        if (shown.empty()) shown = display->currencyName;
      }
    name->SetText(shown);
  }
  const int32_t bought = ark != nullptr ? ark->GetArkShopPurchaseCount(row.index) : 0;
  // A maxCount below 1 means no limit, so such a row is never sold out. With maxCount 3, the third
  // purchase makes 3 >= 3 true and shows the overlay. Ad rows are left out because stock and
  // cooldown govern them.
  const bool soldOut = !row.isAd && row.maxCount >= 1 && bought >= row.maxCount;
  ArkShopItemShow(_soldOutOverlay, soldOut);
  if (engine::Text* limit = _limitText.Get()) {
    limit->gameObject()->SetActive(row.maxCount >= 1);
    if (row.maxCount >= 1) {
      // Ad rows show the stock they have now, product rows the purchases still open: with maxCount
      // 3 and 2 bought, the text gets "1/3". Without ArkManager an ad row shows 0 and a product
      // row its full count.
      const int32_t left = row.isAd ? (ark != nullptr ? ark->GetArkShopStock(row.index) : 0) : row.maxCount - bought;
      limit->SetText(LocalizationManager::GetLocalizedTextFormat(LocalizationManager::Table("LocalizationTables"),
                                                                 "stamina_remaining_count",
                                                                 engine::Format("{0}/{1}", left, row.maxCount)));
    }
  }
  if (row.isAd) {
    ArkShopItemShowButton(_adButton, true);
    ArkShopItemShowButton(_buyButton, false);
    // The button's ad content is hidden while ad removal is active; the button itself stays, since
    // the reward is still claimed through it.
    ArkShopItemShow(_adButtonContent, ark == nullptr || !ark->IsArkShopAdRemovalActive());
    ArkShopItemShowButton(_nextChargeTooltipButton, true);
    const bool cooling = ark != nullptr && ark->IsArkShopAdCoolTime(row.index);
    if (engine::Button* ad = _adButton.Get()) ad->SetInteractable(!cooling);
    ArkShopItemShowText(_adTimerText, cooling);
    if (cooling) {
      if (engine::Text* timer = _adTimerText.Get()) timer->SetText(FormatRemaining(ark->GetArkShopAdRemainingTicks(row.index)));
    } else {
      ArkShopItemShow(_soldOutOverlay, false);
    }
    if (engine::Text* price = _priceText.Get()) price->SetText(LocalizationManager::GetLocalizedText("ui_free"));
  } else {
    ArkShopItemShowButton(_buyButton, true);
    // Both branches set all three buttons, so a row set up again with the other kind keeps none of
    // the earlier buttons.
    ArkShopItemShowButton(_adButton, false);
    ArkShopItemShowButton(_nextChargeTooltipButton, false);
    if (engine::Button* buy = _buyButton.Get()) buy->SetInteractable(!soldOut);
    if (engine::Text* price = _priceText.Get()) {
      IAPManager* iap = FindManagerQuietly<IAPManager>();
      // Without the store manager the price is left empty; otherwise the text is what the store
      // manager gives for the product id.
      price->SetText(iap != nullptr ? iap->GetProductPrice(row.productId) : "");
    }
  }
}

void ArkShopItem::OnClickAdButton() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || !_data) return;
  // Both conditions are checked again at the tap, because the button's state dates from the last
  // draw: the cooldown must be over and at least one charge in stock.
  if (ark->IsArkShopAdCoolTime(_data->index) || ark->GetArkShopStock(_data->index) < 1) return;
  // The flag tells ArkManager that this is the ad route; the buy button passes false. The redraw
  // that follows picks up any change in stock or cooldown made during the call.
  ark->PurchaseArkShopItem(_data, true);
  UpdateUI();
}

// Asks the store only: the row is granted from the store's verified completion.
void ArkShopItem::OnClickBuyButton() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr || !_data) return;
  ark->PurchaseArkShopItem(_data, false);
  UpdateUI();
}

engine::Transform* ArkShopItem::InfoTarget() const {
  engine::Button* info = _nextChargeTooltipButton.Get();
  return info != nullptr ? info->transform() : nullptr;
}

void ArkShopItem::OnClickInfo() {
  InputDismissTooltip* tooltip = _chargeTooltip.Get();
  if (tooltip == nullptr) return;
  // The same button opens and closes the tooltip, so a tap while it is showing hides it and ends
  // the updates made each frame.
  if (tooltip->gameObject()->activeSelf()) {
    tooltip->Hide();
    _isChargeTooltipOpen = false;
    return;
  }
  tooltip->Show(BuildChargeTooltipMessage(), InfoTarget());
  tooltip->gameObject()->SetActive(true);
  // From here Update keeps the message current, until it finds the tooltip inactive.
  _isChargeTooltipOpen = true;
}

std::string ArkShopItem::BuildChargeTooltipMessage() const {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  const std::string next = LocalizationManager::GetLocalizedText("ARK_SHOP_NEXT_CHARGE");
  if (ark == nullptr || !_data) return next;
  // A full stock has no next charge to wait for, so the full text replaces the countdown: with
  // maxCount 3, a stock of 3 gives the full text and a stock of 2 the countdown.
  if (_data->maxCount >= 1 && ark->GetArkShopStock(_data->index) >= _data->maxCount)
    return LocalizationManager::GetLocalizedText("ARK_PATROL_CHARGE_FULL");
  return next + "\n" + FormatRemaining(ark->GetArkShopAdRemainingTicks(_data->index)) + "\n(" +
         LocalizationManager::GetLocalizedText("ARK_SHOP_CHARGE_INTERVAL") + ")";
}

void ArkShopItem::OnClickItemIcon() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (!_data || ui == nullptr) return;
  AudioUtils::PlayButtonClick();
  const ECurrencyType type = _data->productType;
  const auto value = static_cast<int32_t>(type);
  int32_t owned = 0;
  // Currencies numbered from ArkGem through ArkEpicGachaKey, both included, are read from
  // ArkManager, and the rest from the main wallet. The test relies on the enum's numeric order, so
  // a value placed between those two is also looked up in ArkManager. If the manager concerned is
  // absent, the popup still opens and shows 0 owned.
  if (value >= static_cast<int32_t>(ECurrencyType::ArkGem) && value <= static_cast<int32_t>(ECurrencyType::ArkEpicGachaKey)) {
    if (ArkManager* ark = FindManagerQuietly<ArkManager>()) owned = ark->GetCurrency(type);
  } else if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
    owned = static_cast<int32_t>(wallet->GetCurrency(type));
  }
  ui->Show<ItemDetailPopupUI>({type, owned});
}

}  // namespace game
