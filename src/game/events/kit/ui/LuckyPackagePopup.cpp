/*
 * Fills a popup with one slot per package of an event's shop, sends a tap to the matching way of
 * buying and redraws the slot with the result. A slot keeps the row, the sold-out flag and the
 * processing flag; the popup asks the shop for the current state and tells the slot what to show.
 * A tap runs from the slot's click handler to the popup's purchase request, which veils the slot,
 * starts a free claim, ad, currency or store purchase, and lifts the veil when the answer arrives.
 * Answers that come later hold weak-style references which are tested before use, because the
 * popup or its slots may have gone in the meantime.
 */
#include "game/events/kit/ui/LuckyPackagePopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/events/kit/PurchaseLimit.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// The localised text of `key`, or `fallback` when the tables have none (the key comes back).
std::string LuckyPackageText(const char* key, const char* fallback) {
  const std::string text = LocalizationManager::GetLocalizedText(key);
  return text.empty() || text == key ? std::string(fallback) : text;
}

void LuckyPackageToast(const std::string& text) { ToastManager::ShowToast(text, 0.1f, ToastType::Default); }

}  // namespace

// ---------------------------------------------------------------- the slot

void LuckyPackageSlot::Setup(LuckyShopService::Row row, LuckyPackagePopup* owner, bool isSoldOut, int32_t remainingCount) {
  // The row is stored before the null test, so a null row leaves the slot without package data,
  // and the click, label and badge methods all test for that.
  _packageData = std::move(row);
  _owner = owner;
  _isSoldOut = isSoldOut;
  if (!_packageData) return;
  const int32_t limit = _packageData->purchaseLimit;
  // A limited package keeps a count between 0 and its limit: with a limit of 5, 7 becomes 5 and -1
  // becomes 0. UnknownRemaining also clamps to the limit, so an unknown count starts out as
  // nothing bought yet.
  _lastKnownRemaining = PackagePurchaseLimit::IsUnlimited(limit) ? UnknownRemaining : std::clamp(remainingCount, 0, limit);
  if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>(); wallet != nullptr && _costIcon) {
    if (const auto data = wallet->GetCurrencyData(_packageData->costType)) {
      if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) _costIcon->SetSprite(sprite);
      ResourceUtility::ApplyCurrencyIconScale(_costIcon.Get(), data.get());
    }
  }
  // Clearing the old listeners first keeps a second Setup from making one tap count twice. Each
  // button passes its own type, which OnButtonClicked compares with the type of the row.
  const auto bind = [this](const engine::Ref<engine::Button>& button, EPurchaseType type) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add(this, [this, type] { OnButtonClicked(type); });
  };
  bind(_purchaseButton, EPurchaseType::Purchase);
  bind(_freeButton, EPurchaseType::Free);
  bind(_adButton, EPurchaseType::Ad);
  bind(_iapButton, EPurchaseType::IAP);
  // The number is the last digit of the id, so package 1003 is titled with 3. The popup supplies
  // the title where there is one, which lets a kind override it.
  if (_titleText)
    _titleText->SetText(owner != nullptr ? owner->SlotTitle(_packageData->id)
                                         : LuckyPackageText("lr_package_name", "티켓 패키지") + " " +
                                               std::to_string(_packageData->id % 10));
  if (_rewardDisplay)
    _rewardDisplay->SetupItem(owner != nullptr ? owner->Ticket() : ECurrencyType::LuckyRollCurrency, _packageData->rewardAmount);
  // RefreshButtons has to run before SetProcessing, because SetProcessing sets the interactable
  // state just on buttons that are already active. Passing false also resets a processing flag
  // left from an earlier use of the slot.
  RefreshLimit();
  RefreshButtons();
  SetProcessing(false);
  // The badge component is found or fitted once and kept, while its node id is set on every Setup
  // because it depends on the package. The node is added under the shop's node, so this needs an
  // owner.
  if (_packageData->purchaseType == EPurchaseType::Free && _freeButton) {
    if (!_freeButtonRedDot) {
      _freeButtonRedDot = RedDotComponent::OwnOrFitted(*_freeButton->gameObject());
    }
    _freeButtonRedDot->SetNodeID(FreeNode());
    if (RedDotManager* dots = FindManagerQuietly<RedDotManager>(); dots != nullptr && owner != nullptr)
      dots->AddNode(FreeNode(), "무료 패키지 " + std::to_string(_packageData->id), owner->ShopNode());
  }
  // The badge state is set after its node has been added above. The highlight hook comes last, so
  // an override works on a slot that is already drawn.
  RefreshBadge();
  ApplySlotHighlight();
}

std::string LuckyPackageSlot::Text(const char* key, const char* fallback) const {
  return _owner ? _owner->TextOr(key, fallback) : LuckyPackageText(key, fallback);
}

// Builds the badge's path from the shop node and the package id: package 12 under
// "Lobby.Event.LuckyRoll.Shop" becomes "Lobby.Event.LuckyRoll.Shop.Free_12". Setup and
// RefreshBadge both use it, so the node that is added is the one that is lit.
std::string LuckyPackageSlot::FreeNode() const {
  const std::string shop = _owner ? _owner->ShopNode() : std::string("Lobby.Event.LuckyRoll.Shop");
  return shop + ".Free_" + std::to_string(PackageId());
}

// Redraws everything that depends on the sold-out state without touching the processing flag.
// UnknownRemaining means "no new count" and keeps the last one; a negative count is stored as 0,
// and the upper bound is applied when the limit line is drawn.
void LuckyPackageSlot::SetSoldOut(bool isSoldOut, int32_t remainingCount) {
  _isSoldOut = isSoldOut;
  if (remainingCount != UnknownRemaining) _lastKnownRemaining = std::max(0, remainingCount);
  RefreshLimit();
  RefreshButtons();
  RefreshBadge();
  if (_processingOverlay) _processingOverlay->SetActive(isSoldOut || _isProcessing);
}

// Sold out outranks processing: when a purchase ends on a package that has just run out, the
// button stays disabled and the overlay stays up. Hidden buttons are skipped, and RefreshButtons
// gives them their state when it shows them.
void LuckyPackageSlot::SetProcessing(bool isProcessing) {
  _isProcessing = isProcessing;
  for (const auto* button : {&_purchaseButton, &_freeButton, &_adButton, &_iapButton})
    if (*button && (*button)->gameObject()->activeSelf()) (*button)->SetInteractable(!isProcessing && !_isSoldOut);
  if (_processingOverlay) _processingOverlay->SetActive(isProcessing || _isSoldOut);
}

// RefreshButtons activates at most the one button whose type matches the row, so the first active
// one is the slot's action. Null means that no button is showing.
engine::Button* LuckyPackageSlot::ShownButton() const {
  for (const auto* button : {&_purchaseButton, &_freeButton, &_adButton, &_iapButton})
    if (*button && (*button)->gameObject()->activeSelf()) return button->Get();
  return nullptr;
}

void LuckyPackageSlot::RefreshLimit() {
  if (!_limitText) return;
  const int32_t limit = _packageData ? _packageData->purchaseLimit : 0;
  // No line for an unlimited package, nor for a limit of 0 (sold out from the start).
  if (PackagePurchaseLimit::IsUnlimited(limit) || limit == 0) {
    _limitText->gameObject()->SetActive(false);
    return;
  }
  // An unknown count reads as the full limit, so a limit of 3 shows 3/3. A known count is clamped
  // again, because SetSoldOut stores it without an upper bound: 5 with a limit of 3 also shows
  // 3/3.
  const int32_t remaining = _lastKnownRemaining == UnknownRemaining ? limit : std::clamp(_lastKnownRemaining, 0, limit);
  _limitText->gameObject()->SetActive(true);
  _limitText->SetText(engine::Format("{0}: {1}/{2}", Text("shop_limited_purchase", "한정 구매"), remaining, limit));
}

// The limit line is redrawn in every case, while the button labels are redrawn if the slot has no
// owner or its owner asks for it. Called for each slot once the store is ready.
void LuckyPackageSlot::RefreshPriceLabel() {
  RefreshLimit();
  const LuckyPackagePopup* owner = _owner.Get();
  if (owner == nullptr || owner->StoreReadyRedrawsButtonLabels()) RefreshButtonLabels();
}

// Sold out replaces the label of the purchase, free and store buttons. An ad package falls to the
// default case, as its button has no text field here.
void LuckyPackageSlot::RefreshButtonLabels() {
  if (!_packageData) return;
  const std::string soldOut = Text("shop_limited", "구매 완료");
  switch (_packageData->purchaseType) {
    case EPurchaseType::Purchase:
      // A price needs an amount of at least 1 and a real currency; otherwise the button shows "-",
      // so neither 0 nor a missing currency looks like a price.
      if (_purchaseButtonText)
        _purchaseButtonText->SetText(_isSoldOut ? soldOut
                                     : (_packageData->costAmount >= 1 && _packageData->costType != ECurrencyType::None)
                                         ? engine::Format("{0:N0}", _packageData->costAmount)
                                         : std::string("-"));
      break;
    case EPurchaseType::Free:
      if (_freeButtonText) _freeButtonText->SetText(_isSoldOut ? soldOut : Text("ui_free", "무료"));
      break;
    case EPurchaseType::IAP:
      if (_iapButtonText) {
        IAPManager* iap = FindManagerQuietly<IAPManager>();
        // A missing store manager gives an empty price, which is handled like the store's "N/A":
        // both show the text for an unavailable product. The label is drawn again through
        // RefreshPriceLabel when the store becomes ready.
        const std::string price = iap != nullptr ? iap->GetProductPrice(_packageData->iapProductId) : std::string();
        _iapButtonText->SetText(_isSoldOut                         ? soldOut
                                : price.empty() || price == "N/A" ? Text("iap_not_available", "상품 정보 없음")
                                                                  : price);
      }
      break;
    default:
      break;
  }
}

// Shows the button of the row's purchase type and hides the other three. Without a row all four
// are hidden, since the Purchase type chosen then is just a placeholder and the lambda tests the
// row as well.
void LuckyPackageSlot::RefreshButtons() {
  const EPurchaseType type = _packageData ? _packageData->purchaseType : EPurchaseType::Purchase;
  const auto show = [this, type](const engine::Ref<engine::Button>& button, EPurchaseType own) {
    if (!button) return;
    const bool shown = _packageData && type == own;
    button->gameObject()->SetActive(shown);
    if (shown) button->SetInteractable(!_isSoldOut && !_isProcessing);
  };
  show(_purchaseButton, EPurchaseType::Purchase);
  show(_freeButton, EPurchaseType::Free);
  show(_adButton, EPurchaseType::Ad);
  show(_iapButton, EPurchaseType::IAP);
  RefreshLimit();
  RefreshButtonLabels();
  if (_adOverlay) _adOverlay->SetActive(_isSoldOut);
}

// The free badge is lit while the package can still be claimed and goes out when it sells out.
// Other purchase types return at once, as Setup creates no node for them.
void LuckyPackageSlot::RefreshBadge() {
  if (!_packageData || _packageData->purchaseType != EPurchaseType::Free || !_freeButtonRedDot) return;
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->SetRedDotActive(FreeNode(), !_isSoldOut);
}

// The processing test drops a second tap while the first purchase is still running, so one package
// cannot start two purchases from the same slot. The type test ignores a button that does not
// belong to the current row.
void LuckyPackageSlot::OnButtonClicked(EPurchaseType type) {
  if (!_packageData || !_owner || _isSoldOut || _isProcessing) return;
  if (type != _packageData->purchaseType) return;
  _owner->HandlePurchaseRequest(_packageData);
}

// ---------------------------------------------------------------- the popup

std::string LuckyPackagePopup::SlotTitle(int32_t packageId) const {
  return TitleTextOr(TitleKey(), SlotTitleFallback()) + " " + std::to_string(packageId % 10);
}

// A null fallback is how a kind says that it has no built-in title; the localised text is then
// used as it comes, even if that is the key itself.
std::string LuckyPackagePopup::TitleTextOr(const char* key, const char* fallback) const {
  return fallback != nullptr ? TextOr(key, fallback) : LocalizationManager::GetLocalizedText(key);
}

// The kind decides once, through FallsBackToBuiltInTexts, whether the fallback counts. If it does
// not, `fallback` is ignored and an untranslated key stays visible.
std::string LuckyPackagePopup::TextOr(const char* key, const char* fallback) const {
  return FallsBackToBuiltInTexts() ? LuckyPackageText(key, fallback) : LocalizationManager::GetLocalizedText(key);
}

void LuckyPackagePopup::ShowSoldOutToast() const {
  LuckyPackageToast(TextOr("daily_purchase_limit_reached", "구매 제한을 모두 사용했습니다."));
}

bool LuckyPackagePopup::RefreshesTicketAndGemsOnly(ECurrencyType currency) const {
  return currency == Ticket() || currency == ECurrencyType::Gem;
}

const char* LuckyPackagePopup::TitleKey() const { return Kind() == EEventType::LuckyRoll2 ? "lr2_package_name" : "lr_package_name"; }

IEventPackageShop* LuckyPackagePopup::Shop() const {
  LuckyEventManager* manager = Manager();
  return manager != nullptr ? manager->ShopService() : nullptr;
}

// Captures the manager pointer and not the popup, so the function can be called after the popup is
// destroyed. The service is looked up at the time of the call, and a null manager gives a null
// shop.
std::function<IEventPackageShop*()> LuckyPackagePopup::ShopFinder() const {
  LuckyEventManager* manager = Manager();
  return [manager]() -> IEventPackageShop* { return manager != nullptr ? manager->ShopService() : nullptr; };
}

// Package 4 of the lucky capsule becomes "lc_package_shop_4". Kinds other than the minion and the
// capsule share the "lr_" prefix unless they override this.
std::string LuckyPackagePopup::AdPlacement(int32_t packageId) const {
  const char* prefix = Kind() == EEventType::LuckyMinion    ? "lm_package_shop_"
                       : Kind() == EEventType::LuckyCapsule ? "lc_package_shop_"
                                                            : "lr_package_shop_";
  return prefix + std::to_string(packageId);
}

ECurrencyType LuckyPackagePopup::Ticket() const { return LuckyEventPolicy::For(Kind()).ticket; }

std::string LuckyPackagePopup::ShopNode() const {
  // Both lucky rolls hang their free badges under the first roll's shop.
  const EEventType kind = Kind() == EEventType::LuckyRoll2 ? EEventType::LuckyRoll : Kind();
  return std::string("Lobby.Event.") + LuckyEventPolicy::For(kind).name + ".Shop";
}

void LuckyPackagePopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (_closeButton) _closeButton->onClick.Add(this, [this] { OnClickClose(); });
}

// The slots are built before subscribing, so a store-ready message finds slots to price.
// Subscribing again on each opening matches the Unsubscribe in Closed.
void LuckyPackagePopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (_titleText) _titleText->SetText(TitleTextOr(TitleKey(), TitleFallback()));
  BuildSlots();
  if (_topCurrencyBox) _topCurrencyBox->Refresh();
  Subscribe();
}

// Unsubscribes here too, for a popup destroyed without having been closed; after Closed the second
// call does nothing, because the flag is already false.
void LuckyPackagePopup::OnDestroy() {
  if (_closeButton) _closeButton->onClick.RemoveAll(this);
  Unsubscribe();
  UIBase::OnDestroy();
}

// The flag is set after both subscriptions succeed in reaching a broker. If there is no broker yet
// it stays false, so the next opening tries again.
void LuckyPackagePopup::Subscribe() {
  if (_subscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Subscribe<CurrencyChangedEventData>(this, &LuckyPackagePopup::HandleCurrencyChanged);
  broker->Subscribe<IAPInitializedMessage>(this, &LuckyPackagePopup::HandleStoreReady);
  _subscribed = true;
}

void LuckyPackagePopup::Unsubscribe() {
  if (!_subscribed) return;
  _subscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<CurrencyChangedEventData>(this);
    broker->Unsubscribe<IAPInitializedMessage>(this);
  }
}

// The listed currencies of both lucky rolls and gems refresh the bar for every kind that does not
// override this; any other currency counts just when it is the event's own ticket.
bool LuckyPackagePopup::RefreshesTopBarOn(ECurrencyType currency) const {
  switch (currency) {
    case ECurrencyType::LuckyRollCurrency:
    case ECurrencyType::LuckyRollReward:
    case ECurrencyType::LuckyRoll2Currency:
    case ECurrencyType::LuckyRoll2Reward:
    case ECurrencyType::Gem:
      return true;
    default:
      return currency == Ticket();  // the minion and capsule tickets
  }
}

void LuckyPackagePopup::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  if (RefreshesTopBarOn(data.CurrencyType) && _topCurrencyBox) _topCurrencyBox->Refresh();
}

void LuckyPackagePopup::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Unsubscribe();
  for (const auto& slot : _slotInstances)
    if (slot) engine::Object::Destroy(slot->gameObject());
  _slotInstances.clear();
}

// Rebuilds the whole list from the shop's rows. Children are removed from the last to the first,
// so the remaining indexes stay valid even if a child leaves its parent at once.
void LuckyPackagePopup::BuildSlots() {
  if (_slotRoot) {
    for (int32_t i = _slotRoot->childCount() - 1; i >= 0; --i)
      if (engine::Transform* child = _slotRoot->GetChild(i)) engine::Object::Destroy(child->gameObject());
  }
  // Emptied before the early returns below, so FindSlot cannot return a slot of the previous list
  // when no new one is built.
  _slotInstances.clear();
  if (!_slotRoot || _slotTemplate == nullptr) return;
  if (!HasEventManager() && !ShowsEmptyStateWithoutManager()) return;
  // Without a manager the shop stays null and the list ends up empty, which leads to the
  // empty-state element. A kind that does not want that element has already returned above.
  IEventPackageShop* shop = HasEventManager() ? Shop() : nullptr;
  std::vector<LuckyShopService::Row> rows;
  // Null rows are dropped here because the sort and the loop below dereference every row.
  if (shop != nullptr)
    for (const auto& row : shop->PackageRows())
      if (row) rows.push_back(row);
  if (rows.empty()) {
    if (_emptyStateObject) _emptyStateObject->SetActive(true);
    return;
  }
  if (_emptyStateObject) _emptyStateObject->SetActive(false);
  // Available packages come first, then sold-out ones, each group by rising id: ids 1 (sold out),
  // 3 and 2 are shown as 2, 3, 1. The comparison asks the shop each time, so the shop's answers
  // must not change while the sort runs.
  std::stable_sort(rows.begin(), rows.end(), [this](const auto& a, const auto& b) {
    const bool soldA = IsPackageSoldOut(a), soldB = IsPackageSoldOut(b);
    if (soldA != soldB) return !soldA;
    return a->id < b->id;
  });
  for (const auto& row : rows) {
    const bool soldOut = IsPackageSoldOut(row);
    const int32_t remaining = GetRemainingCount(row);
    engine::GameObject* created = engine::Object::Instantiate(*_slotTemplate, _slotRoot.Get());
    LuckyPackageSlot* slot = created != nullptr ? created->GetComponent<LuckyPackageSlot>() : nullptr;
    if (slot == nullptr) continue;
    created->SetName(std::string(SlotClassName()) + "_" + std::to_string(row->id));
    slot->Setup(row, this, soldOut, remaining);
    slot->SetSoldOut(soldOut, remaining);
    _slotInstances.emplace_back(slot);
  }
}

// A null row or a missing shop counts as not sold out. Callers that go on to buy therefore have to
// handle a null shop themselves, as HandlePurchaseRequest does.
bool LuckyPackagePopup::IsPackageSoldOut(const LuckyShopService::Row& row) const {
  IEventPackageShop* shop = Shop();
  return row && shop != nullptr && shop->IsSoldOut(row->id);
}

int32_t LuckyPackagePopup::GetRemainingCount(const LuckyShopService::Row& row) const {
  IEventPackageShop* shop = Shop();
  return row && shop != nullptr ? shop->GetRemainingPurchaseCount(row->id) : LuckyPackageSlot::UnknownRemaining;
}

LuckyPackageSlot* LuckyPackagePopup::FindSlot(int32_t packageId) const {
  for (const auto& slot : _slotInstances)
    if (slot && slot->PackageId() == packageId) return slot.Get();
  return nullptr;
}

void LuckyPackagePopup::RefreshSlotsPrice() {
  for (const auto& slot : _slotInstances)
    if (slot) slot->RefreshPriceLabel();
}

void LuckyPackagePopup::OnClickClose() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

// Moves the slot in two places, on screen and in _slotInstances, so both keep the same order. The
// reference is copied before the erase, because erasing invalidates the iterator.
void LuckyPackagePopup::MoveToEnd(LuckyPackageSlot* slot) {
  if (slot == nullptr) return;
  slot->transform()->SetAsLastSibling();
  const auto it = std::find_if(_slotInstances.begin(), _slotInstances.end(), [slot](const auto& s) { return s.Get() == slot; });
  if (it == _slotInstances.end()) return;
  engine::Ref<LuckyPackageSlot> kept = *it;
  _slotInstances.erase(it);
  _slotInstances.push_back(kept);
}

// The currency bar is refreshed even when the slot is gone, since the purchase has changed the
// balance all the same. A slot that has just sold out goes to the end, which keeps the grouping
// made by BuildSlots without a rebuild.
void LuckyPackagePopup::SuccessRefresh(LuckyPackageSlot* slot) {
  if (_topCurrencyBox) _topCurrencyBox->Refresh();
  if (slot == nullptr) return;
  const bool soldOut = IsPackageSoldOut(slot->PackageData());
  slot->SetSoldOut(soldOut, GetRemainingCount(slot->PackageData()));
  if (soldOut) MoveToEnd(slot);
}

// A package found to be sold out explains the failure by itself, so the slot is redrawn and no
// toast appears. Otherwise the toast is shown, unless the caller passes a null key to stay silent.
void LuckyPackagePopup::FailureRefresh(LuckyPackageSlot* slot, const char* toastKey) {
  const bool soldOut = slot != nullptr && IsPackageSoldOut(slot->PackageData());
  if (soldOut) {
    slot->SetSoldOut(true, 0);
  } else if (toastKey != nullptr) {
    LuckyPackageToast(LocalizationManager::GetLocalizedText(toastKey));
  }
}

// Handles one tap from a slot. It first turns away what cannot be bought, then veils the slot;
// from there each branch has to see that the veil is lifted on every outcome, or the slot would
// stay blocked.
void LuckyPackagePopup::HandlePurchaseRequest(const LuckyShopService::Row& row) {
  if (!row || !HasEventManager()) return;
  const int32_t id = row->id;
  LuckyPackageSlot* slot = FindSlot(id);
  // Unknown types are refused before the slot is veiled, because the default case of the switch
  // below does nothing and would leave the veil up.
  if (row->purchaseType != EPurchaseType::Purchase && row->purchaseType != EPurchaseType::Free &&
      row->purchaseType != EPurchaseType::Ad && row->purchaseType != EPurchaseType::IAP) {
    LuckyPackageToast(LocalizationManager::GetLocalizedText("purchase_failed"));
    return;
  }
  // The shop is asked again because the slot's own flag dates from its last redraw and the package
  // may have run out since then.
  if (IsPackageSoldOut(row)) {
    if (slot != nullptr) slot->SetSoldOut(true, 0);
    ShowSoldOutToast();
    return;
  }
  if (slot != nullptr) slot->SetProcessing(true);
  IEventPackageShop* shop = Shop();
  switch (row->purchaseType) {
    // A free claim answers at once, so the veil is lifted right here. A null shop counts as a
    // failed claim.
    case EPurchaseType::Free: {
      const bool ok = shop != nullptr && shop->ClaimFreePackage(id);
      if (slot != nullptr) slot->SetProcessing(false);
      if (ok) SuccessRefresh(id);
      else FailureRefresh(id, "purchase_failed");
      break;
    }
    case EPurchaseType::Ad:
      if (!HasRewardedAdManager()) {
        if (slot != nullptr) slot->SetProcessing(false);
        LuckyPackageToast(LocalizationManager::GetLocalizedText("ad_not_ready"));
        break;
      }
      // The coroutine gets references and plain values instead of `this`, as the popup may close
      // while the ad plays. The rule about granting afterwards is read now, while the popup can
      // still answer it.
      WatchAdAsync(engine::Ref<LuckyPackagePopup>(this), engine::Ref<LuckyPackageSlot>(slot), ShopFinder(), AdPlacement(id), id,
                   GrantsAdAfterPopupIsGone())
          .Forget();
      break;
    case EPurchaseType::Purchase:
      BuyWithCurrencyAsync(engine::Ref<LuckyPackagePopup>(this), id).Forget();
      break;
    case EPurchaseType::IAP: {
      engine::Ref<LuckyPackagePopup> popup(this);
      engine::Ref<LuckyPackageSlot> begunOn(slot);
      const bool findAgain = StoreAnswerFindsRowAgain();
      // Runs when the store answers, which may be long after the tap. Without a popup there is
      // nothing to redraw; with one, the kind decides whether the row is searched by id or the
      // original slot is used, which is null if it was destroyed.
      auto answered = [popup, id, begunOn, findAgain](bool success, const std::string& key) {
        if (!popup) return;
        LuckyPackageSlot* row = findAgain ? popup->FindSlot(id) : begunOn.Get();
        if (row != nullptr) row->SetProcessing(false);
        if (success) {
          popup->SuccessRefresh(row);
          return;
        }
        if (row != nullptr && popup->IsPackageSoldOut(row->PackageData())) {
          row->SetSoldOut(true, 0);
          return;
        }
        // An empty key, or one that comes back unchanged, counts as untranslated. A kind with
        // built-in texts then shows the general "iap_purchase_failed" message; other kinds show
        // the text as it came.
        const std::string text = key.empty() ? std::string() : LocalizationManager::GetLocalizedText(key);
        const bool untranslated = text.empty() || text == key;
        LuckyPackageToast(untranslated && popup->FallsBackToBuiltInTexts() ? LocalizationManager::GetLocalizedText("iap_purchase_failed")
                                                                           : text);
      };
      // If the purchase could not be started, the veil is lifted here. Once it has started, that
      // is left to the callback.
      const bool started = shop != nullptr && shop->TryStartIapPurchase(id, answered);
      if (!started && slot != nullptr) slot->SetProcessing(false);
      break;
    }
    default:
      break;
  }
}

// Static, with its parameters taken by value, so they live in the coroutine's own frame and stay
// valid after the caller has returned or the popup has been destroyed.
engine::Task<> LuckyPackagePopup::WatchAdAsync(engine::Ref<LuckyPackagePopup> popup, engine::Ref<LuckyPackageSlot> begunOn,
                                               std::function<IEventPackageShop*()> shopOf, std::string placement,
                                               int32_t packageId, bool grantsWhenGone) {
  const bool watched = co_await ShowRewardedAdAsync(placement, RewardedAdErrorLog("[LuckyPackagePopup]"));
  // The package is granted once the ad completed; a kind that does not grant when its popup is
  // gone grants nothing then.
  bool granted = false;
  if (watched && (popup || grantsWhenGone)) {
    IEventPackageShop* shop = shopOf ? shopOf() : nullptr;
    granted = shop != nullptr && shop->CompleteAdPurchase(packageId);
  }
  if (!popup) co_return;
  // A slot destroyed meanwhile is left alone.
  LuckyPackageSlot* slot = popup->AdAnswerFindsSlotAgain() ? popup->FindSlot(packageId) : begunOn.Get();
  // The veil is lifted before the result is looked at, so an ad that was not watched to the end
  // frees the button and changes nothing else.
  if (slot != nullptr) slot->SetProcessing(false);
  if (!watched) co_return;
  if (granted) popup->SuccessRefresh(slot);
  else popup->FailureRefresh(slot, "purchase_failed");
}

// The popup is tested before and after the wait, as it can disappear during the purchase. Without
// a shop `ok` stays false and the failure path runs.
engine::Task<> LuckyPackagePopup::BuyWithCurrencyAsync(engine::Ref<LuckyPackagePopup> popup, int32_t packageId) {
  IEventPackageShop* shop = popup ? popup->Shop() : nullptr;
  bool ok = false;
  if (shop != nullptr) ok = co_await shop->PurchasePackageWithCurrencyAsync(packageId);
  if (!popup) co_return;
  // The slot is searched by id after the wait, not remembered from before, because the list may
  // have been rebuilt. The null toast key below means that a failed currency purchase shows no
  // message from here.
  if (LuckyPackageSlot* slot = popup->FindSlot(packageId)) slot->SetProcessing(false);
  if (ok) popup->SuccessRefresh(packageId);
  else popup->FailureRefresh(packageId, nullptr);
}

}  // namespace game
