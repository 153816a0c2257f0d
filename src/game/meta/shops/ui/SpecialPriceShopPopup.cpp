/*
 * Runs a popup of sale offers and the rows inside it. Opening the popup builds the rows from the
 * shop manager, hooks the message broker and the time manager, and then starts a countdown
 * coroutine; closing stops the countdown, drops the hooks and destroys the rows. A click goes from
 * a row through its callback to the popup, which asks the shop manager for the purchase, and a
 * purchase message from the broker redraws the matching row. Rows hold a copy of their offer but
 * ask the manager again for counts and permission on each refresh. The countdown and the time
 * handler share _isTimerRunning, and clearing it stops both.
 */
#include "game/meta/shops/ui/SpecialPriceShopPopup.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/text/TextUtility.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ShopMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/shops/IAPManager.h"
#include "game/meta/shops/SpecialPriceShopManager.h"
#include "game/server/time/TimeManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// A localised text, or empty when the tables have none for the key.
std::string SpecialPriceText(const std::string& key) {
  const std::string text = LocalizationManager::GetLocalizedText(key);
  // A lookup that hands back the key itself counts as a miss, so callers can chain fallbacks by
  // testing for empty.
  return text.empty() || text == key ? std::string() : text;
}

void ShowSpecialPart(engine::Component* part, bool visible) {
  if (part != nullptr) part->gameObject()->SetActive(visible);
}

}  // namespace

// ---- one offer ----

void SpecialPriceShopItemUI::Initialize(const SpecialPriceShopDataData& offer, PurchaseCallback onPurchase) {
  // The row keeps its own copy because the list BuildRows passes from is gone once that method
  // returns.
  _offer = offer;
  _hasOffer = true;
  _onPurchase = std::move(onPurchase);
  // The fills are read once only. By a second Initialize, UpdateUI has already tinted the images,
  // and tints would pile up: a 0.8 channel greyed to 0.4 would be kept as the fill and greyed
  // again to 0.2.
  if (!_fillsKept) {
    if (engine::Image* image = _purchaseButtonImage.Get()) _purchaseButtonFill = image->color();
    if (engine::Image* image = _freeButtonImage.Get()) _freeButtonFill = image->color();
    _fillsKept = true;
  }
  for (engine::Button* button : {_purchaseButton.Get(), _freeButton.Get()}) {
    if (button == nullptr) continue;
    // Clearing this row's handlers first keeps a repeated Initialize from making one click count
    // twice. The new handler captures a plain this, so OnDestroy has to remove it.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { OnClicked(); });
  }
  // The store may not be ready when the row is built, in which case the price reads "Loading...";
  // this message redraws it once the store is up.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<IAPInitializedMessage>(this, &SpecialPriceShopItemUI::OnIapInitialized);
    _subscribed = true;
  }
  if (engine::Text* name = _itemNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(_offer.itemName));
  BuildRewards();
  // A label of 30 reads "30%"; zero or a negative value hides the whole group.
  const bool labelled = _offer.label >= 1;
  if (engine::GameObject* label = _labelGroup.Get()) label->SetActive(labelled);
  if (engine::Text* text = _labelText.Get(); text != nullptr && labelled) text->SetText(engine::Format("{0}%", _offer.label));
  ShowSpecialPart(_freeButton.Get(), _offer.isFree);
  ShowSpecialPart(_purchaseButton.Get(), !_offer.isFree);
  // Only a free offer gets a red dot. UpdateUI lights it while the offer can still be claimed.
  if (_offer.isFree)
    if (engine::Button* free = _freeButton.Get()) {
      auto* badge = RedDotComponent::OwnOrFitted(*free->gameObject());
      _freeBadge.Reset(badge);
    }
  // Comes last because it uses the kept fills and the badge set up above.
  UpdateUI();
}

void SpecialPriceShopItemUI::OnDestroy() {
  for (engine::Button* button : {_purchaseButton.Get(), _freeButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
  if (_subscribed)
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<IAPInitializedMessage>(this);
  for (const auto& item : _rewardItems)
    if (engine::GameObject* go = item.Get()) engine::Object::Destroy(go);
  _rewardItems.clear();
}

// Starts from an empty container each time, so a second call replaces the reward icons instead of
// adding to them.
void SpecialPriceShopItemUI::BuildRewards() {
  for (const auto& item : _rewardItems)
    if (engine::GameObject* go = item.Get()) engine::Object::Destroy(go);
  _rewardItems.clear();
  if (!_rewardContainer || !_rewardItemPrefab || !_hasOffer) return;
  // Types and amounts are parallel lists, and the shorter one sets the count: three types with two
  // amounts give two icons, and no index runs past either list.
  const size_t count = std::min(_offer.rewardTypes.size(), _offer.rewardAmounts.size());
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* go = engine::Object::Instantiate(*_rewardItemPrefab, _rewardContainer.Get());
    auto* display = go != nullptr ? go->GetComponent<ItemDisplayComponent>() : nullptr;
    // An instance without the display component is destroyed at once, so no blank entry is left in
    // the container; the remaining rewards are still built.
    if (display == nullptr) {
      if (go != nullptr) engine::Object::Destroy(go);
      continue;
    }
    display->SetupItem(_offer.rewardTypes[i], _offer.rewardAmounts[i]);
    _rewardItems.emplace_back(go);
  }
}

std::string SpecialPriceShopItemUI::PriceText() const {
  // Tested before the store's state: an offer without a product has no price to wait for and must
  // not read "Loading...".
  if (_offer.productID.empty()) return IAPManager::PRICE_UNKNOWN;
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr || !iap->IsInitialized()) return "Loading...";
  const std::string price = iap->GetProductPrice(_offer.productID);
  // Here the store is ready, so an unknown price is final and gets its own wording, distinct from
  // the wait above.
  return price == IAPManager::PRICE_UNKNOWN ? "Unavailable" : price;
}

void SpecialPriceShopItemUI::UpdateUI() {
  SpecialPriceShopManager* shop = FindManagerQuietly<SpecialPriceShopManager>();
  // Without an offer or the shop manager the row keeps whatever it last showed.
  if (!_hasOffer || shop == nullptr) return;
  const int32_t remaining = shop->GetRemainingPurchaseCount(_offer.itemID);
  if (engine::Text* remain = _remainText.Get())
    remain->SetText(LocalizationManager::GetLocalizedTextFormat("special_shop_remaining", remaining, _offer.dailyLimit));
  const bool can = shop->CanPurchaseItem(_offer.itemID);
  engine::Button* button = _offer.isFree ? _freeButton.Get() : _purchaseButton.Get();
  engine::Image* image = _offer.isFree ? _freeButtonImage.Get() : _purchaseButtonImage.Get();
  engine::Text* text = _offer.isFree ? _freeButtonText.Get() : _purchaseButtonText.Get();
  if (button != nullptr) button->SetInteractable(can);
  // The look follows the remaining count, while the click follows CanPurchaseItem. An offer the
  // manager refuses with some still remaining is disabled but keeps its normal colour and caption.
  const bool soldOut = remaining < 1;
  const engine::Color color = soldOut ? _soldOutButtonColor : _normalButtonColor;
  // The state colour multiplies the button's own fill: white leaves it as built, and the 0.5 grey
  // turns a 0.8 channel into 0.4.
  if (image != nullptr) image->SetColor(color * (_offer.isFree ? _freeButtonFill : _purchaseButtonFill));
  if (text != nullptr) {
    // Sold out is tested first, so a free offer already claimed reads as completed and not as
    // free.
    text->SetText(soldOut        ? LocalizationManager::GetLocalizedText("purchase_completed")
                  : _offer.isFree ? LocalizationManager::GetLocalizedText("shop_free")
                                  : PriceText());
    text->SetColor(color);
  }
  if (RedDotComponent* badge = _freeBadge.Get(); badge != nullptr && _offer.isFree) badge->SetRedDotActive(can);
}

void SpecialPriceShopItemUI::OnClicked() {
  if (!_hasOffer || !_onPurchase) return;
  SpecialPriceShopManager* shop = FindManagerQuietly<SpecialPriceShopManager>();
  // Asked again at the click, since the state may have changed after UpdateUI last set the button.
  if (shop == nullptr || !shop->CanPurchaseItem(_offer.itemID)) return;
  _onPurchase(_offer.itemID);
}

void SpecialPriceShopItemUI::OnIapInitialized(const IAPInitializedMessage&) { UpdateUI(); }

// ---- the popup ----

void SpecialPriceShopPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void SpecialPriceShopPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  Initialize();
}

void SpecialPriceShopPopup::Closed(const UIParams& param) {
  // Nothing of the rows has to survive a close, because Opened builds them afresh through
  // Initialize.
  Cleanup();
  UIBase::Closed(param);
}

// Also covers a popup destroyed without being closed first. After a normal close, Unsubscribe
// finds nothing left to undo.
void SpecialPriceShopPopup::OnDestroy() {
  _isTimerRunning = false;
  Unsubscribe();
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

void SpecialPriceShopPopup::Initialize() {
  _timeManager.Reset(FindManagerQuietly<TimeManager>());
  // Removes hooks left by an earlier run, so a repeated Initialize doesn't handle each message
  // twice. It must follow the Reset above, as Unsubscribe reaches the time manager through
  // _timeManager.
  Unsubscribe();
  if (TimeManager* time = _timeManager.Get()) time->RegisterHandlerOnTimeChanged(this, &SpecialPriceShopPopup::OnTimeChanged);
  // The whole code must match, in either case: "KO" picks the Korean title. Exactly one of the two
  // titles is switched on.
  const bool korean = engine::str::EqualsIgnoreCase(LocalizationManager::GetCurrentLanguageCultureCode(), "ko");
  if (engine::GameObject* ko = _titleKo.Get()) ko->SetActive(korean);
  if (engine::GameObject* other = _titleOther.Get()) other->SetActive(!korean);
  BuildRows();
  for (const auto& row : _itemUIs)
    if (SpecialPriceShopItemUI* item = row.Get()) item->UpdateUI();
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Subscribe<SpecialPriceShopPurchaseEventData>(this, &SpecialPriceShopPopup::OnPurchaseMessage);
    broker->Subscribe<IAPInitializedMessage>(this, &SpecialPriceShopPopup::OnIapInitialized);
    broker->Subscribe<IAPPurchaseEventData>(this, &SpecialPriceShopPopup::OnIapPurchase);
    _subscribed = true;
  }
  for (engine::Button* button : {_closeButton.Get(), _backgroundButton.Get()}) {
    if (button == nullptr) continue;
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { ClosePopup(); });
  }
  // Started last because its first pass may find the sale already over and ask for the popup to be
  // hidden, when the rows and hooks should be complete.
  CountdownLoop().Forget();
}

void SpecialPriceShopPopup::Cleanup() {
  _isTimerRunning = false;
  Unsubscribe();
  DestroyRows();
}

void SpecialPriceShopPopup::Unsubscribe() {
  // Repeats until the manager reports no registration left. This stands outside the _subscribed
  // check because the time handler is registered even when there is no broker.
  if (TimeManager* time = _timeManager.Get())
    while (time->UnregisterHandlerOnTimeChanged(this, &SpecialPriceShopPopup::OnTimeChanged)) {}
  if (!_subscribed) return;
  _subscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<SpecialPriceShopPurchaseEventData>(this);
    broker->Unsubscribe<IAPInitializedMessage>(this);
    broker->Unsubscribe<IAPPurchaseEventData>(this);
  }
}

void SpecialPriceShopPopup::DestroyRows() {
  for (const auto& row : _itemUIs)
    if (SpecialPriceShopItemUI* item = row.Get()) engine::Object::Destroy(item->gameObject());
  _itemUIs.clear();
}

void SpecialPriceShopPopup::BuildRows() {
  DestroyRows();
  SpecialPriceShopManager* shop = FindManagerQuietly<SpecialPriceShopManager>();
  if (shop == nullptr || !_itemPrefab || !_itemContainer) return;
  std::vector<SpecialPriceShopDataData> offers = shop->GetActiveItems();
  // Offers that can still be bought come first, then lower ids: open 5, sold-out 3 and open 2 end
  // up as 2, 5, 3.
  std::stable_sort(offers.begin(), offers.end(), [&](const SpecialPriceShopDataData& a, const SpecialPriceShopDataData& b) {
    const bool aOpen = shop->GetRemainingPurchaseCount(a.itemID) >= 1;
    const bool bOpen = shop->GetRemainingPurchaseCount(b.itemID) >= 1;
    if (aOpen != bOpen) return aOpen;
    return a.itemID < b.itemID;
  });
  // The rows' callbacks hold this reference instead of a raw pointer, so a click that arrives
  // after the popup is gone does nothing.
  engine::Ref<SpecialPriceShopPopup> self(this);
  for (size_t i = 0; i < offers.size(); ++i) {
    engine::GameObject* go = engine::Object::Instantiate(*_itemPrefab, _itemContainer.Get());
    auto* item = go != nullptr ? go->GetComponent<SpecialPriceShopItemUI>() : nullptr;
    if (item == nullptr) {
      RLog::LogError("[SpecialPriceShopPopup] SpecialPriceShopItemUI 컴포넌트를 찾을 수 없습니다.");
      if (go != nullptr) engine::Object::Destroy(go);
      continue;
    }
    go->SetName(ROW_NAME_PREFIX + std::to_string(offers[i].itemID));
    item->Initialize(offers[i], [self](int32_t itemID) {
      if (SpecialPriceShopPopup* popup = self.Get()) popup->OnPurchaseRequested(itemID).Forget();
    });
    _itemUIs.emplace_back(item);
    // Rows start at zero scale and pop in one after another: the first has no delay, the third (i
    // = 2) a delay of 0.2. Unscaled time keeps this independent of the game's time scale.
    go->transform()->SetLocalScale({0.0f, 0.0f});
    auto tween = engine::Tweens::Scale(go->transform(), 1.0f, ITEM_APPEAR_DURATION);
    tween->SetDelay(static_cast<float>(i) * ITEM_APPEAR_DELAY).SetEase(engine::Ease::OutBack);
    tween->SetUpdate(engine::TweenTime::Unscaled);
  }
  // The panel is taken to be the list's direct parent. If either is not a RectTransform, the panel
  // keeps its built size.
  auto* list = dynamic_cast<engine::RectTransform*>(_itemContainer.Get());
  auto* panel = list != nullptr ? dynamic_cast<engine::RectTransform*>(list->parent()) : nullptr;
  if (panel != nullptr) {
    // The wanted height is held within the limits: 180 becomes 300, 650 stays, and 1400 becomes
    // 1000.
    const float needed = engine::LayoutUtility::GetPreferredHeight(list);
    // Over the lobby the panel keeps to the heights whose edges miss the stage panel's labels.
    FitPanelAroundArea(*panel, *list, LobbyPopupAreaHeight(*panel, *list, std::clamp(needed, MIN_LIST_HEIGHT, MAX_LIST_HEIGHT)));
  }
}

std::string SpecialPriceShopPopup::FormatRemaining(engine::TimeSpan remaining) {
  return TextUtility::FormatRemainingTime(remaining);
}

engine::Task<> SpecialPriceShopPopup::CountdownLoop() {
  _isTimerRunning = true;
  while (_isTimerRunning && !IsDestroyed()) {
    SpecialPriceShopManager* shop = FindManagerQuietly<SpecialPriceShopManager>();
    // The loop ends here with _isTimerRunning still set, so OnTimeChanged goes on checking the
    // offers.
    if (shop == nullptr) co_return;
    // Asked afresh on each pass instead of counted down locally, so late wake-ups don't add up to
    // a wrong time.
    const engine::TimeSpan remaining = shop->GetRemainingTime();
    if (remaining.Ticks() <= 0) {
      OnShopExpired();
      co_return;
    }
    if (engine::Text* text = _countdownText.Get()) text->SetText(FormatRemaining(remaining));
    // The loop condition is tested again after the wait, which is how clearing _isTimerRunning in
    // the meantime ends the countdown.
    co_await engine::Delay(1000, engine::DelayType::Unscaled);
  }
}

void SpecialPriceShopPopup::OnTimeChanged(int32_t) {
  // Ticks are ignored once the countdown has been stopped or while the popup is hidden.
  if (!_isTimerRunning || !gameObject()->activeInHierarchy()) return;
  // Without the shop's manager there is no sale to check against: the popup stays as it is.
  SpecialPriceShopManager* shop = FindManagerQuietly<SpecialPriceShopManager>();
  if (shop == nullptr) return;
  _activeIds.clear();
  for (const auto& offer : shop->GetActiveItems()) _activeIds.insert(offer.itemID);
  // Walks backwards because erasing shifts the later entries down: removing index 1 leaves index
  // 0, still to be visited, where it was. Rows whose object is already gone are erased too.
  for (size_t i = _itemUIs.size(); i-- > 0;) {
    SpecialPriceShopItemUI* item = _itemUIs[i].Get();
    if (item != nullptr && _activeIds.contains(item->ItemID())) continue;
    if (item != nullptr) engine::Object::Destroy(item->gameObject());
    _itemUIs.erase(_itemUIs.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // Also holds when no row was ever built, so a popup opened without offers closes as expired on
  // the next tick.
  if (_itemUIs.empty()) OnShopExpired();
}

void SpecialPriceShopPopup::OnShopExpired() {
  // Cleared first, so that the countdown and the time handler don't both report the same expiry.
  _isTimerRunning = false;
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("special_shop_expired"), 1.0f);
  ClosePopup();
}

void SpecialPriceShopPopup::ClosePopup() {
  _isTimerRunning = false;
  // Only asks for the hide; the rows and hooks are released by Cleanup when Closed runs.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<SpecialPriceShopPopup>();
}

engine::Task<> SpecialPriceShopPopup::OnPurchaseRequested(int32_t itemID) {
  SpecialPriceShopManager* shop = FindManagerQuietly<SpecialPriceShopManager>();
  if (shop == nullptr) co_return;
  const SpecialPriceShopDataData* offer = shop->GetItem(itemID);
  if (offer == nullptr) co_return;
  // The offer pointer is read only before the wait. The result is not used here: rows are
  // refreshed by the purchase message, and a failed store purchase is reported by OnIapPurchase.
  engine::Task<bool> purchase = offer->isFree ? shop->PurchaseFreeItem(itemID) : shop->PurchaseItemAsync(itemID);
  co_await purchase;
}

void SpecialPriceShopPopup::OnPurchaseMessage(const SpecialPriceShopPurchaseEventData& message) {
  for (const auto& row : _itemUIs)
    if (SpecialPriceShopItemUI* item = row.Get(); item != nullptr && item->ItemID() == message.ItemID) {
      item->UpdateUI();
      return;
    }
}

void SpecialPriceShopPopup::OnIapInitialized(const IAPInitializedMessage&) {
  for (const auto& row : _itemUIs)
    if (SpecialPriceShopItemUI* item = row.Get()) item->UpdateUI();
}

void SpecialPriceShopPopup::OnIapPurchase(const IAPPurchaseEventData& message) {
  // A success needs no toast from here; only failures go on.
  if (message.Success) return;
  std::string text = SpecialPriceText("iap_purchase_failed");
  if (text.empty()) text = SpecialPriceText("iap_error_default");
  // The last resort is a fixed text, so the toast has words even when both keys are missing from
  // the tables.
  if (text.empty()) text = "구매에 실패했습니다.";
  ToastManager::ShowToast(text, 1.0f);
}

}  // namespace game
