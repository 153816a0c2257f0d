/*
 * Draws the membership popup, a pair of side-by-side tier pages, and turns its clicks into
 * purchases, daily claims and page changes. The screen builds one presenter per page from the
 * manager's rows; a presenter reads the manager, the store and the synced clock afresh on a redraw
 * and pushes the result into its page, which only sets widgets. Purchases go to IAPManager and
 * claims to MembershipManager, and membership changes come back as messages that redraw pages and
 * screen. Opened has to run first: it wires the buttons, creates the presenters and stops game
 * time. Closed drops the presenters and restores time, and OnDestroy removes the handlers and
 * subscriptions.
 */
#include "game/meta/membership/MembershipUI.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/ClaimedOverlay.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/services/audio/AudioUtils.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// A missing manager and a store still starting both answer false. Callers that get true use
// FindManagerQuietly<IAPManager>() straight away without a null check, so the null test here must
// stay.
bool StoreReady() {
  const IAPManager* iap = FindManagerQuietly<IAPManager>();
  return iap != nullptr && iap->IsInitialized();
}

// Switches the whole game object of the component, not just the component. Null is skipped in the
// three overloads, so a page lacking an optional widget still draws the rest.
void SetShown(engine::Component* element, bool shown) {
  if (element != nullptr) element->gameObject()->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& element, bool shown) {
  if (engine::GameObject* object = element.Get()) object->SetActive(shown);
}

void SetShown(engine::GameObject* element, bool shown) {
  if (element != nullptr) element->SetActive(shown);
}

// Writes the text even when the label is hidden; visibility is handled separately by SetShown.
void SetLabel(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (engine::Text* label = text.Get()) label->SetText(value);
}

// A regular price and its container: shown with the price, hidden without one; a shown price has
// its container's layout rebuilt at once (the container, else the text's parent).
void ShowOriginPrice(engine::Text* text, engine::GameObject* container, const std::optional<std::string>& price) {
  // Text and container are switched separately because either may be missing. With no price the
  // function ends here and the old text stays in the hidden label.
  SetShown(text, price.has_value());
  SetShown(container, price.has_value());
  if (!price) return;
  if (text != nullptr) text->SetText(*price);
  engine::GameObject* root = container;
  if (root == nullptr && text != nullptr && text->transform()->parent() != nullptr) {
    root = text->transform()->parent()->gameObject();
  }
  // Runs after the text is set, so the layout is measured with the new price and not with the
  // previous one.
  if (root != nullptr) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root->GetComponent<engine::RectTransform>());
}

}  // namespace

// ---- page ----

void MembershipItemUI::SetPurchaseButtonState(bool visible, bool interactable, const std::optional<std::string>& priceText) {
  // The plain state of the time-limited button: it also takes down the badge and regular price
  // that SetPurchaseButtonWithDiscount puts up, so the two methods can follow each other in either
  // order.
  SetShown(_purchaseButton.Get(), visible);
  if (engine::Button* button = _purchaseButton.Get()) button->SetInteractable(interactable);
  // Without a value the label keeps the price it had; an empty string would instead clear it.
  if (priceText) SetLabel(_purchasePriceText, *priceText);
  SetShown(_timeLimitedDiscountBadge, false);
  SetShown(_timeLimitedOriginalPriceText.Get(), false);
  // Must follow the visibility change above, because the placement depends on whether the purchase
  // button is switched on.
  PlaceLifeTimeGroup();
}

void MembershipItemUI::SetPurchaseButtonWithDiscount(bool interactable, const std::string& discountPrice,
                                                     const std::string& regularPrice) {
  // Has no visibility argument: the discount state implies a shown button. The large label takes
  // the discount price, and the regular price goes to the smaller text beside it.
  SetShown(_purchaseButton.Get(), true);
  if (engine::Button* button = _purchaseButton.Get()) button->SetInteractable(interactable);
  SetLabel(_purchasePriceText, discountPrice);
  SetShown(_timeLimitedDiscountBadge, true);
  SetShown(_timeLimitedOriginalPriceText.Get(), true);
  SetLabel(_timeLimitedOriginalPriceText, regularPrice);
  PlaceLifeTimeGroup();
}

// Leaves price, badge and interactability as they were; it serves the states in which an active
// membership replaces the time-limited offer. The lifetime group is then moved into the space that
// came free.
void MembershipItemUI::SetPurchaseButtonVisible(bool visible) {
  SetShown(_purchaseButton.Get(), visible);
  PlaceLifeTimeGroup();
}

// Sets only the vertical position of the lifetime group: its designed place while the time-limited
// button is shown, a centred one while it is hidden. If a button, the group or one of their rects
// is missing, nothing moves.
void MembershipItemUI::PlaceLifeTimeGroup() {
  engine::Button* purchase = _purchaseButton.Get();
  engine::Button* permanent = _permanentPurchaseButton.Get();
  engine::GameObject* group = _lifeTimeGroup.Get();
  if (purchase == nullptr || permanent == nullptr || group == nullptr) return;
  auto* groupRect = group->GetComponent<engine::RectTransform>();
  const auto* purchaseRect = purchase->GetComponent<engine::RectTransform>();
  const auto* permanentRect = permanent->GetComponent<engine::RectTransform>();
  if (groupRect == nullptr || purchaseRect == nullptr || permanentRect == nullptr) return;
  // Remembered once, before the first move. Later calls would read a position this method has
  // already changed, and the designed place would be lost.
  if (!_lifeTimeHomeY) _lifeTimeHomeY = groupRect->anchoredPosition().y;
  // The lifetime button stands in the middle of the room between the remaining days and the
  // perks (where the time-limited one stands when those are missing), its regular price under it.
  float centre = purchaseRect->anchoredPosition().y;
  const engine::GameObject* days = _remainingDaysPanel.Get();
  const engine::Text* perks = _playSpeedText.Get();
  const auto* daysRect = days != nullptr ? days->GetComponent<engine::RectTransform>() : nullptr;
  const auto* perksRect = perks != nullptr ? perks->GetComponent<engine::RectTransform>() : nullptr;
  if (daysRect != nullptr && perksRect != nullptr) {
    // Half a height is taken from or added to each position, so the positions count as the middles
    // of their rects. Days at y 300 with height 40 give top 280, perks at y -100 with height 60
    // give bottom -70, and the centre is 105.
    const float top = daysRect->anchoredPosition().y - 0.5f * daysRect->sizeDelta().y;
    const float bottom = perksRect->anchoredPosition().y + 0.5f * perksRect->sizeDelta().y;
    centre = 0.5f * (top + bottom);
  }
  // The permanent button sits inside the group, so its own offset is subtracted to bring the
  // button, not the group, to the centre: centre 105 and offset -20 give a group y of 125.
  // activeSelf reads the button's own switch, which makes the result independent of whether its
  // parents are active.
  const float y = purchase->gameObject()->activeSelf() ? *_lifeTimeHomeY : centre - permanentRect->anchoredPosition().y;
  groupRect->SetAnchoredPosition({groupRect->anchoredPosition().x, y});
}

void MembershipItemUI::SetPermanentPurchaseButtonWithDiscount(bool interactable, const std::string& discountPrice,
                                                              const std::string& regularPrice) {
  // Sets both price labels and the badge but not the discount amount, which the presenter writes
  // separately through SetDiscountAmountText.
  SetShown(_permanentPurchaseButton.Get(), true);
  if (engine::Button* button = _permanentPurchaseButton.Get()) button->SetInteractable(interactable);
  SetShown(_discountBadge, true);
  SetLabel(_permanentPriceText, discountPrice);
  SetShown(_originalPriceText.Get(), true);
  SetLabel(_originalPriceText, regularPrice);
}

// Undoes the badge and regular price of the discount variant, so a redraw after the discount no
// longer applies leaves neither on show.
void MembershipItemUI::SetPermanentPurchaseButtonNoDiscount(bool interactable, const std::string& price) {
  SetShown(_permanentPurchaseButton.Get(), true);
  if (engine::Button* button = _permanentPurchaseButton.Get()) button->SetInteractable(interactable);
  SetShown(_discountBadge, false);
  SetLabel(_permanentPriceText, price);
  SetShown(_originalPriceText.Get(), false);
}

void MembershipItemUI::SetDiscountAmountText(const std::string& text) { SetLabel(_discountAmountText, text); }

void MembershipItemUI::SetPermanentPurchaseButtonVisible(bool visible) { SetShown(_permanentPurchaseButton.Get(), visible); }

void MembershipItemUI::SetLifeTimeGroupVisible(bool visible) { SetShown(_lifeTimeGroup, visible); }

// Passing no text leaves the label alone. That matters while a countdown runs, because the
// countdown writes into this same label.
void MembershipItemUI::SetClaimRewardButtonState(bool visible, bool interactable, const std::optional<std::string>& text) {
  SetShown(_claimButton.Get(), visible);
  if (engine::Button* button = _claimButton.Get()) button->SetInteractable(interactable);
  if (text) SetLabel(_claimButtonText, *text);
}

void MembershipItemUI::SetClaimRewardButtonVisible(bool visible) { SetShown(_claimButton.Get(), visible); }

// Shares the claim button's label, so a countdown has to be stopped before the label gets a
// lasting text; its next tick would overwrite it.
void MembershipItemUI::SetCountdownText(const std::string& text) { SetLabel(_claimButtonText, text); }

// The panel is preferred since it is switched as a whole; the text alone is switched only on pages
// without a panel.
void MembershipItemUI::SetRemainingDaysVisible(bool visible) {
  if (_remainingDaysPanel) SetShown(_remainingDaysPanel, visible);
  else SetShown(_remainingDaysText.Get(), visible);
}

void MembershipItemUI::SetRemainingDaysState(bool visible, const std::string& text) {
  SetRemainingDaysVisible(visible);
  SetLabel(_remainingDaysText, text);
}

// Gives every reward tile the same state, because the day's rewards are claimed together. Tiles
// without a ClaimedOverlay are passed over.
void MembershipItemUI::SetRewardClaimedOverlays(bool isClaimed) {
  for (const auto& display : _rewardDisplays) {
    if (ItemDisplayComponent* tile = display.Get()) {
      if (auto* overlay = tile->GetComponent<ClaimedOverlay>()) overlay->SetClaimedState(isClaimed);
    }
  }
}

void MembershipItemUI::SetPlaySpeedText(const std::string& text) { SetLabel(_playSpeedText, text); }

// ---- presenter ----

MembershipItemPresenter::MembershipItemPresenter(MembershipItemUI& view, const MembershipDataSO* timeLimited,
                                                 const MembershipDataSO* permanent)
    : _view(&view), _timeLimited(timeLimited), _permanent(permanent) {
  // The store's readiness redraws the buttons; a membership change and a new day (the daily reward
  // claimable again) redraw the whole page.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    // The handlers hold a bare this and are registered under it, so Cleanup has to remove them
    // before the presenter goes. Without a broker the page still works but redraws only when the
    // screen asks for it.
    broker->Subscribe<IAPInitializedMessage>(this, [this](const IAPInitializedMessage&) { UpdateButtonStates(); });
    broker->Subscribe<MembershipStatusChangedMessage>(this, [this](const MembershipStatusChangedMessage&) { UpdateUI(); });
    broker->Subscribe<DailyResetMessage>(this, [this](const DailyResetMessage&) { UpdateUI(); });
    _broker = broker;
  }
}

// The flag is shared with a claim that may still be waiting for its answer; clearing it tells that
// coroutine not to touch this presenter any more.
MembershipItemPresenter::~MembershipItemPresenter() {
  *_alive = false;
  Cleanup();
}

// May run more than once: after the first run the broker pointer and the red dot reference are
// empty and both parts are skipped. The countdown goes first, since its callback uses this
// presenter.
void MembershipItemPresenter::Cleanup() {
  StopCountdown();
  // The stored pointer is used only if the installer still hands out that same broker. One that
  // has been removed or replaced since is never called through it.
  if (_broker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _broker) {
    _broker->Unsubscribe<IAPInitializedMessage>(this);
    _broker->Unsubscribe<MembershipStatusChangedMessage>(this);
    _broker->Unsubscribe<DailyResetMessage>(this);
  }
  _broker = nullptr;
  if (RedDotComponent* redDot = _redDot.Get()) redDot->UnregisterFromManager();
  _redDot = nullptr;
}

// The id extends the parent node's id, \"Lobby.Membership\", and is keyed by the time-limited row
// even when the permanent membership is the active one. Row 2 gives \"Lobby.Membership.Item2\".
std::string MembershipItemPresenter::RedDotNodeId(int32_t timeLimitedIndex) {
  return engine::Format("Lobby.Membership.Item{0}", timeLimitedIndex);
}

// Rebuilds the reward tiles from the time-limited row, which stands for both memberships of the
// tier. The tiles belong to the page and outlive a presenter, so those of an earlier opening are
// destroyed first; otherwise each opening would add another set.
void MembershipItemPresenter::BuildRewardDisplays() {
  MembershipItemUI* view = _view.Get();
  if (view == nullptr || _timeLimited == nullptr) return;
  for (const auto& display : view->_rewardDisplays) {
    if (ItemDisplayComponent* tile = display.Get()) engine::Object::Destroy(tile->gameObject());
  }
  view->_rewardDisplays.clear();
  engine::RectTransform* parent = view->_rewardsParent.Get();
  if (parent == nullptr || !view->_rewardItemTemplate) return;
  const std::pair<ECurrencyType, int32_t> rewards[] = {{_timeLimited->currencyType1, _timeLimited->currencyAmount1},
                                                       {_timeLimited->currencyType2, _timeLimited->currencyAmount2},
                                                       {_timeLimited->currencyType3, _timeLimited->currencyAmount3},
                                                       {_timeLimited->currencyType4, _timeLimited->currencyAmount4}};
  for (const auto& [type, amount] : rewards) {
    // A row always has four reward slots; an amount of 0 or less marks a slot that is not shown.
    if (amount < 1) continue;
    engine::GameObject* entry = engine::Object::Instantiate(*view->_rewardItemTemplate, parent);
    auto* tile = entry != nullptr ? entry->GetComponent<ItemDisplayComponent>() : nullptr;
    // An instance without the tile component cannot show a reward, so it is destroyed and not left
    // as a blank cell. The remaining rewards are still built.
    if (tile == nullptr) {
      RLog::LogError("[MembershipItemUI] ItemDisplayComponent를 찾을 수 없습니다.");
      if (entry != nullptr) engine::Object::Destroy(entry);
      continue;
    }
    tile->SetupItem(type, amount);
    tile->SetShowDetailPopup(true);
    view->_rewardDisplays.emplace_back(tile);
  }
  // Done once after the loop, so the tiles are arranged together and not again for each one.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(parent);
}

// Picks the membership whose claim counts, the permanent one before the time-limited one, and
// covers the tiles when that claim is not available.
void MembershipItemPresenter::UpdateRewardClaimedStates() {
  MembershipItemUI* view = _view.Get();
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  if (view == nullptr || manager == nullptr || _timeLimited == nullptr) return;
  std::string product;
  if (_permanent != nullptr && manager->IsMembershipActive(_permanent->productId)) {
    product = _permanent->productId;
  } else if (manager->IsMembershipActive(_timeLimited->productId)) {
    product = _timeLimited->productId;
  }
  // With neither membership active the product is empty and the overlays are off: the tiles then
  // advertise the rewards. The empty test comes first, so the manager is not asked about an empty
  // id.
  view->SetRewardClaimedOverlays(!product.empty() && !manager->CanClaimDailyReward(product));
}

// Ties the claim button's dot to the tier's node and keeps a reference, so that Cleanup can
// unregister it when the presenter is replaced at the next opening.
void MembershipItemPresenter::RegisterRedDot(RedDotComponent* redDot) {
  if (redDot == nullptr || _timeLimited == nullptr) return;
  const std::string nodeId = RedDotNodeId(_timeLimited->index);
  if (RedDotManager* manager = FindRootManager<RedDotManager>()) {
    const auto nodes = manager->GetAllNodes();
    // The node outlives the page, so it is added only when the manager does not know it yet; a
    // second opening finds it and leaves it as it is.
    if (!manager->IsRedDotActive(nodeId) && nodes.find(nodeId) == nodes.end()) {
      manager->AddNode(nodeId, engine::Format("멤버십 {0}", _timeLimited->index), "Lobby.Membership");
    }
  }
  // The id must be set before the registration, which takes no argument and has only the
  // component's own id to go by.
  redDot->SetNodeID(nodeId);
  redDot->RegisterToManager();
  _redDot = redDot;
}

// Always answers something to display. A missing product id gives the unknown-price mark, a store
// still starting gives the loading text, which the IAPInitializedMessage redraw later replaces,
// and a product the store has no price for gives the unavailable text.
std::string MembershipItemPresenter::GetPriceText(const std::string& productId) {
  if (productId.empty()) return IAPManager::PRICE_UNKNOWN;
  if (!StoreReady()) return LocalizationManager::GetLocalizedText("membership_price_loading");
  const std::string price = FindManagerQuietly<IAPManager>()->GetProductPrice(productId);
  return price == IAPManager::PRICE_UNKNOWN ? LocalizationManager::GetLocalizedText("membership_price_unavailable") : price;
}

// Splits whole seconds by division and remainder, leaving out the day part below one day. 93784
// gives 1 day, 26 % 24 = 2 hours, 1563 % 60 = 3 minutes and 4 seconds, shown as \"1d 02:03:04\";
// 3661 gives \"01:01:01\". Negative input counts as 0.
std::string MembershipItemPresenter::FormatCountdown(int64_t totalSeconds) {
  if (totalSeconds < 0) totalSeconds = 0;
  const int64_t days = totalSeconds / 86400;
  const int64_t hours = (totalSeconds / 3600) % 24;
  const int64_t minutes = (totalSeconds / 60) % 60;
  const int64_t seconds = totalSeconds % 60;
  if (days < 1) return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
  return engine::Format("{0}d {1:D2}:{2:D2}:{3:D2}", days, hours, minutes, seconds);
}

// Rounds up, so the last hours still show as a day: 29.2 gives 30, 0.01 gives 1, and an expired
// -1.5 gives 0. The step through float absorbs tiny excesses: 1.00000001 becomes exactly 1 and
// does not round up to 2.
int32_t MembershipItemPresenter::RemainingDays(double totalDays) {
  return std::max(0, static_cast<int32_t>(std::ceil(static_cast<float>(totalDays))));
}

// Both the displayed price and the product bought on a click depend on this test. It requires a
// discount product id, so BuyProduct is not sent an empty id for the discount case.
bool MembershipItemPresenter::HasArkDiscount() const {
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  return manager != nullptr && manager->IsArkAdRemovalActive() && _timeLimited != nullptr &&
         !_timeLimited->discountProductId.empty();
}

// Looks at the purchase history and not at what is active now, so an expired time-limited
// membership still earns the discount. A permanent row without a discount product keeps its
// regular price.
bool MembershipItemPresenter::PermanentDiscountApplies() const {
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  return manager != nullptr && _timeLimited != nullptr && _permanent != nullptr &&
         manager->HasEverPurchasedTimeLimited(_timeLimited->productId) && !_permanent->discountProductId.empty();
}

// Redraws the whole page from current state and keeps nothing between calls, so it may be called
// at any time and repeatedly. Without a manager the page stays as last drawn.
void MembershipItemPresenter::UpdateUI() {
  MembershipItemUI* view = _view.Get();
  if (view == nullptr || _timeLimited == nullptr || FindManagerQuietly<MembershipManager>() == nullptr) return;
  UpdateButtonStates();
  UpdateRemainingDaysDisplay();
  UpdateRewardClaimedStates();
  view->SetPlaySpeedText(LocalizationManager::GetLocalizedText("membership_fast"));
}

// The page has three states. Permanent active: no offers, only the claim. Time-limited active: the
// lifetime offer and the claim. Neither: both offers, no claim and no countdown. While the store
// is not ready the offers are shown but cannot be pressed, with the loading text as price.
void MembershipItemPresenter::UpdateButtonStates() {
  MembershipItemUI* view = _view.Get();
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  if (view == nullptr || manager == nullptr || _timeLimited == nullptr) return;
  const bool timeLimitedActive = manager->IsMembershipActive(_timeLimited->productId);
  const bool permanentActive = _permanent != nullptr && manager->IsMembershipActive(_permanent->productId);
  const bool ready = StoreReady();

  // The lifetime offer, at its discount product's price for a player who once bought the
  // time-limited membership.
  const auto offerPermanent = [&] {
    // Without a permanent row the lifetime button is not touched at all.
    if (_permanent == nullptr) return;
    if (PermanentDiscountApplies()) {
      view->SetPermanentPurchaseButtonWithDiscount(ready, GetPriceText(_permanent->discountProductId),
                                                   GetPriceText(_permanent->productId));
      // What the time-limited membership already paid comes off the lifetime price.
      view->SetDiscountAmountText(
          LocalizationManager::GetLocalizedTextFormat("membership_discount_amount", GetPriceText(_timeLimited->productId)));
    } else
      view->SetPermanentPurchaseButtonNoDiscount(ready, GetPriceText(_permanent->productId));
  };

  std::string claimProduct;
  // Tested before the time-limited membership, so the permanent one decides should both be active.
  // Both active branches set claimProduct and the last one returns, so the claim code below always
  // has a product.
  if (permanentActive) {
    view->SetPurchaseButtonVisible(false);
    view->SetPermanentPurchaseButtonVisible(false);
    view->SetLifeTimeGroupVisible(false);
    claimProduct = _permanent->productId;
  } else if (timeLimitedActive) {
    // Also recentres the lifetime group, which now has the room to itself.
    view->SetPurchaseButtonVisible(false);
    view->SetLifeTimeGroupVisible(true);
    offerPermanent();
    claimProduct = _timeLimited->productId;
  } else {
    // The time-limited offer: the discount product's price with the regular price beside it
    // while the Ark ad removal is active.
    if (HasArkDiscount())
      view->SetPurchaseButtonWithDiscount(ready, GetPriceText(_timeLimited->discountProductId),
                                          GetPriceText(_timeLimited->productId));
    else
      view->SetPurchaseButtonState(true, ready, GetPriceText(_timeLimited->productId));
    view->SetLifeTimeGroupVisible(true);
    offerPermanent();
    view->SetClaimRewardButtonVisible(false);
    // A countdown left from an active membership would go on writing into the hidden claim label.
    StopCountdown();
    return;
  }

  // The daily claim of the active membership.
  if (manager->CanClaimDailyReward(claimProduct)) {
    // Comes before the label is set; a countdown still running would replace the claim text at its
    // next tick.
    StopCountdown();
    view->SetClaimRewardButtonState(true, true, LocalizationManager::GetLocalizedText("membership_claim_reward"));
    return;
  }
  // The label is left to the countdown started below, so the button shows the time until the next
  // claim while it cannot be pressed.
  view->SetClaimRewardButtonState(true, false, std::nullopt);
  if (const std::optional<engine::DateTime> next = manager->GetNextClaimTime(claimProduct)) StartCountdown(*next);
}

// Kept apart from the button redraw because the screen calls it every second, when only the
// passing of time can have changed the text.
void MembershipItemPresenter::UpdateRemainingDaysDisplay() {
  MembershipItemUI* view = _view.Get();
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  if (view == nullptr || manager == nullptr || _timeLimited == nullptr) return;
  const bool timeLimitedActive = manager->IsMembershipActive(_timeLimited->productId);
  const bool permanentActive = _permanent != nullptr && manager->IsMembershipActive(_permanent->productId);
  if (permanentActive) {
    view->SetRemainingDaysState(true, LocalizationManager::GetLocalizedText("VIP_Permanent"));
    return;
  }
  if (!timeLimitedActive) {
    view->SetRemainingDaysVisible(false);
    return;
  }
  const ActiveMembershipData* entry = manager->FindMembership(_timeLimited->productId);
  const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  // Without a synced clock the days left cannot be computed, so the panel keeps what it last
  // showed and does not present a wrong number.
  if (entry == nullptr || clock == nullptr || !clock->IsServerTimeSynced()) return;
  const double left = (entry->ExpirationTime - clock->NowUnscaled()).TotalDays();
  view->SetRemainingDaysState(true, LocalizationManager::GetLocalizedTextFormat("membership_remaining_days", RemainingDays(left)));
}

// Writes the time left until the target into the claim label. The callback returns true to be
// called again and false to end. It runs on real time because the screen sets the time scale to 0,
// and it uses this presenter, so Cleanup has to stop it.
void MembershipItemPresenter::StartCountdown(engine::DateTime targetTime) {
  MembershipItemUI* view = _view.Get();
  if (view == nullptr) return;
  _countdown.Start(*view, [this, targetTime] {
    const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
    MembershipItemUI* page = _view.Get();
    // A clock that has lost its sync or a page that is gone ends the countdown; the next redraw
    // can start a new one.
    if (clock == nullptr || !clock->IsServerTimeSynced() || page == nullptr) return false;
    // Due once nothing is left, not once less than a second is: a redraw in the last second of the
    // day would find the reward still unclaimable and start this countdown again at once.
    const engine::TimeSpan remaining = targetTime - clock->NowUnscaled();
    // The fraction is cut off, so with 0.4 seconds left the label reads 00:00:00 while the tick
    // count is still positive. The end is therefore judged by the ticks and not by this number.
    const int64_t seconds = static_cast<int64_t>(remaining.TotalSeconds());
    if (remaining.Ticks() <= 0) {
      // Redrawn after this countdown is over, so the new state may start one of its own.
      _countdown.Stop();
      UpdateButtonStates();
      return false;
    }
    page->SetCountdownText(FormatCountdown(seconds));
    return true;
  }, engine::DelayType::Realtime);
}

void MembershipItemPresenter::StopCountdown() { _countdown.Stop(); }

// Uses no presenter state, so the store may report a failure after the page has been closed.
// Whatever the key, the player gets a message.
void MembershipItemPresenter::ShowPurchaseFailure(const std::string& messageKey) {
  try {
    std::string text = messageKey.empty() ? std::string() : LocalizationManager::GetLocalizedText(messageKey);
    // A text equal to its key counts as untranslated, so the player sees the general error message
    // and not a raw key.
    if (text.empty() || text == messageKey) text = LocalizationManager::GetLocalizedText("iap_error_default");
    ToastManager::ShowToast(text, 2.0f, ToastType::Error);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[MembershipItemPresenter] 구매 실패 메시지 표시 실패: ") + e.what());
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("membership_ed_fallback"));
  }
}

// Only starts the purchase. A success needs no handling here: the activation publishes
// MembershipStatusChangedMessage, and that redraws the page.
void MembershipItemPresenter::BuyProduct(const MembershipDataSO* row, bool useDiscount) {
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (row == nullptr || iap == nullptr) return;
  // Unlike a missing row or manager, which end quietly, a store that is still starting is reported
  // to the player, who can try again.
  if (!iap->IsInitialized()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("membership_iap_not_initialized"));
    return;
  }
  iap->PurchaseProduct(useDiscount ? row->discountProductId : row->productId,
                       [](bool success, const std::string& messageKey) {
                         if (!success) ShowPurchaseFailure(messageKey);
                       });
}

// The discount is tested at the moment of the click, so the product follows the current state of
// the Ark period.
void MembershipItemPresenter::OnPurchaseClicked() { BuyProduct(_timeLimited, HasArkDiscount()); }

void MembershipItemPresenter::OnPermanentPurchaseClicked() { BuyProduct(_permanent, PermanentDiscountApplies()); }

// Claims for the permanent membership if it is active, else for the time-limited one, in the same
// order of preference the button was drawn with. The page is redrawn only if the claim went
// through.
engine::Task<> MembershipItemPresenter::OnClaimRewardClickedAsync() {
  MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  if (manager == nullptr || _timeLimited == nullptr) co_return;
  const bool permanentActive = _permanent != nullptr && manager->IsMembershipActive(_permanent->productId);
  // A copy of the id, held by the coroutine itself, so it stays valid through the wait even if the
  // presenter is destroyed.
  const std::string product = permanentActive ? _permanent->productId : _timeLimited->productId;
  if (!manager->CanClaimDailyReward(product)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("membership_already_claimed"));
    co_return;
  }
  // Taken before the wait: afterwards this may be gone, and only the local copy can be read to
  // find out.
  const std::shared_ptr<bool> alive = _alive;
  const bool claimed = co_await manager->ClaimDailyMembershipRewardAsync(product);
  // The page may have been closed meanwhile (its presenter goes with it).
  if (claimed && *alive) UpdateUI();
}

// ---- screen ----

void MembershipUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

// Runs on each opening. The one-time wiring comes first, then the product ids, the pause, the
// pages drawn from what the manager holds now, the request for the stored record, and last the
// scroll position with the texts that depend on the ids.
void MembershipUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The handlers and subscriptions outlive a close, so adding them again on the next opening would
  // make one click act twice. OnDestroy reads the same flag to know whether there are
  // subscriptions to remove.
  if (!_initialized) {
    _initialized = true;
    if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] {
      AudioUtils::PlayButtonClick();
      Close();
    });
    if (engine::Button* button = _BTN_Next.Get()) button->onClick.Add(this, [this] { OnNextClicked(); });
    if (engine::Button* button = _BTN_Prev.Get()) button->onClick.Add(this, [this] { OnPrevClicked(); });
    if (engine::Button* button = _tabButtonVVIP.Get()) button->onClick.Add(this, [this] { OnVvipTabClicked(); });
    if (engine::Button* button = _tabButtonVIP.Get()) button->onClick.Add(this, [this] { OnVipTabClicked(); });
    // The page handlers capture the index and not the presenter, because presenters are replaced
    // at each opening and dropped on close. A click that finds no presenter does nothing.
    for (size_t i = 0; i < _membershipItems.size(); ++i) {
      MembershipItemUI* item = _membershipItems[i].Get();
      if (item == nullptr) continue;
      if (engine::Button* button = item->_purchaseButton.Get())
        button->onClick.Add(this, [this, i] { if (_presenters[i]) _presenters[i]->OnPurchaseClicked(); });
      if (engine::Button* button = item->_permanentPurchaseButton.Get())
        button->onClick.Add(this, [this, i] { if (_presenters[i]) _presenters[i]->OnPermanentPurchaseClicked(); });
      if (engine::Button* button = item->_claimButton.Get())
        button->onClick.Add(this, [this, i] { if (_presenters[i]) _presenters[i]->OnClaimRewardClickedAsync().Forget(); });
    }
    SetLabel(_TMP_tabVVIP, LocalizationManager::GetLocalizedText("vvip"));
    SetLabel(_TMP_tabVIP, LocalizationManager::GetLocalizedText("vip"));
    MessageBroker().Subscribe<MembershipStatusChangedMessage>(this, &MembershipUI::HandleStatusChanged);
    MessageBroker().Subscribe<MembershipRewardClaimedMessage>(this, &MembershipUI::HandleRewardClaimed);
    MessageBroker().Subscribe<IAPInitializedMessage>(this, &MembershipUI::HandleStoreReady);
  }
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  // A missing manager or row gives an empty id, which HasActiveEntry treats as not active.
  auto productOf = [manager](int32_t index) {
    const MembershipDataSO* row = manager != nullptr ? manager->GetMembershipDataByIndex(index) : nullptr;
    return row != nullptr ? row->productId : std::string();
  };
  _model.VvipTimeLimitedProductId = productOf(MembershipManager::VVIP_TIME_LIMITED_INDEX);
  _model.VvipPermanentProductId = productOf(MembershipManager::VVIP_PERMANENT_INDEX);
  _model.VipTimeLimitedProductId = productOf(MembershipManager::VIP_TIME_LIMITED_INDEX);
  _model.VipPermanentProductId = productOf(MembershipManager::VIP_PERMANENT_INDEX);
  // Purchases that were left unfinished are handed on before the pages are built. A store that is
  // not initialised yet is skipped.
  if (IAPManager* iap = FindManagerQuietly<IAPManager>(); iap != nullptr && iap->IsInitialized()) {
    iap->ProcessPendingPurchases();
  }
  // Only a running game is paused and marked for restoring. If time already stood still, someone
  // else paused it, and Closed must not set it going again.
  if (engine::Time::timeScale() > 0.0f) {
    _model.ShouldRestoreTimeScale = true;
    engine::Time::SetTimeScale(0.0f);
  }
  InitializeItems();
  if (RedDotManager* redDots = FindRootManager<RedDotManager>()) redDots->CheckMembershipRewardAvailability();
  // The pages above are already drawn from memory, so the player does not wait for the storage;
  // this redraws them when the record arrives.
  ReloadStoredRecord();
  SyncToScreenSize();
  // Position 0 is the first page, VVIP, and matches the tab chosen below. It follows
  // SyncToScreenSize, which sets the content width that the normalised position refers to.
  if (engine::ScrollRect* scroll = _scrollRect.Get()) {
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(0.0f);
  }
  _model.CurrentTab = EMembershipTab::VVIP;
  UpdateTabVisuals();
  UpdateRemainTimeDisplay();
  UpdateOriginPriceVisibility();
}

// Creates a presenter for each page from its pair of rows: the first page gets rows 2 and 4, the
// second rows 1 and 3. The index runs through items, presenters and row pairs alike, so the pages
// must be listed VVIP first and there may be no more than two.
void MembershipUI::InitializeItems() {
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  const int32_t rows[2][2] = {{MembershipManager::VVIP_TIME_LIMITED_INDEX, MembershipManager::VVIP_PERMANENT_INDEX},
                              {MembershipManager::VIP_TIME_LIMITED_INDEX, MembershipManager::VIP_PERMANENT_INDEX}};
  for (size_t i = 0; i < _membershipItems.size(); ++i) {
    // The old presenter removes its subscriptions and red dot before a new one registers its own.
    // It also leaves the slot empty when the page or the manager is missing.
    _presenters[i].reset();
    MembershipItemUI* item = _membershipItems[i].Get();
    if (item == nullptr || manager == nullptr) continue;
    _presenters[i] = std::make_unique<MembershipItemPresenter>(*item, manager->GetMembershipDataByIndex(rows[i][0]),
                                                               manager->GetMembershipDataByIndex(rows[i][1]));
    _presenters[i]->BuildRewardDisplays();
    // Gives the label a translated text before the first redraw, which leaves it alone when the
    // reward is not claimable and no countdown can start.
    SetLabel(item->_claimButtonText, LocalizationManager::GetLocalizedText("membership_claim_reward"));
    _presenters[i]->RegisterRedDot(item->_claimRedDot.Get());
    _presenters[i]->UpdateUI();
  }
}

// Brings the manager up to date with the stored record without holding up the opening. A failed
// lookup or an empty record changes nothing in the manager.
void MembershipUI::ReloadStoredRecord() {
  engine::Ref<MembershipUI> self(this);
  // The screen is passed as a parameter and not captured: captures live in the lambda object,
  // which ends when this method returns, while parameters are kept in the coroutine for as long as
  // it runs.
  auto reload = [](engine::Ref<MembershipUI> screen) -> engine::Task<> {
    SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
    if (store == nullptr) co_return;
    std::shared_ptr<MembershipSaveDataType> record =
        co_await store->LoadDataAsync<MembershipSaveDataType>(ESaveDataType::Membership);
    // Looked up after the wait, since a pointer taken before it might no longer be valid.
    MembershipManager* manager = FindManagerQuietly<MembershipManager>();
    // A change the manager has not saved yet is newer than the stored record.
    if (manager != nullptr && record && !manager->HasUnsavedChanges()) manager->LoadFromSaveData(record.get());
    // The manager takes the record even if the screen was destroyed meanwhile; only the redraw
    // needs the screen.
    if (MembershipUI* alive = screen.Get()) {
      alive->RefreshAll();
      alive->UpdateRemainTimeDisplay();
    }
  };
  reload(self).Forget();
}

// ---- paging ----

void MembershipUI::SyncToScreenSize() {
  // Makes each page as large as the visible area and lines the two up: at a width of 1080 the
  // pages start at 0 and 1080 and the content is 2160 wide. Normalised scroll positions 0 and 1
  // then match exactly one page each.
  const engine::RectTransform* screen = _screenSizeRect.Get();
  if (screen == nullptr) return;
  const engine::Vector2 size = screen->size();
  using Axis = engine::RectTransform::Axis;
  engine::RectTransform* pages[] = {_targetRectTransform_0.Get(), _targetRectTransform_1.Get()};
  for (size_t i = 0; i < 2; ++i) {
    engine::RectTransform* page = pages[i];
    if (page == nullptr) continue;
    page->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
    page->SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
    page->SetAnchoredPosition({i == 0 ? 0.0f : size.x, page->anchoredPosition().y});
  }
  if (engine::RectTransform* content = _contentRect.Get()) {
    content->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x * 2.0f);
    content->SetAnchoredPosition({0.0f, content->anchoredPosition().y});
  }
  // Lets Update notice a change of size. It is stored only after the layout was done, so a missing
  // screen rect does not count as handled.
  _lastScreenSize = size;
}

// Glides to a page, 0 for VVIP and 1 for VIP. A call during a running snap is ignored, so quick
// clicks cannot pile up tweens that pull in different directions.
void MembershipUI::SnapTo(float target) {
  engine::ScrollRect* scroll = _scrollRect.Get();
  if (_model.IsSnapping || scroll == nullptr) return;
  _model.IsSnapping = true;
  // Ends the drag momentum, which would otherwise move the content against the tween.
  scroll->StopMovement();
  KillSnapTween();
  _model.IsSnapping = true;  // the kill above took the previous snap's state down
  engine::Ref<MembershipUI> self(this);
  engine::Ref<engine::ScrollRect> view(scroll);
  // Shared by the getter and the setter, which both run after this method has returned; a local
  // variable would be gone by then.
  auto position = std::make_shared<float>(scroll->horizontalNormalizedPosition());
  _snapTween = engine::Tweens::To<float>(
      [position] { return *position; },
      [view, position](const float& value) {
        *position = value;
        if (engine::ScrollRect* s = view.Get()) s->SetHorizontalNormalizedPosition(value);
      },
      target, _snapDuration);
  // Unscaled time is needed because the screen stops the game clock and a scaled tween would stand
  // still. The link ties the tween to the life of the screen.
  _snapTween->SetEase(engine::Ease::OutCubic)
      .SetUpdate(engine::TweenTime::Unscaled)
      .SetLink([self] { return self.Get() != nullptr; })
      .OnComplete([self, target] {
        MembershipUI* screen = self.Get();
        if (screen == nullptr) return;
        screen->_model.IsSnapping = false;
        screen->_model.CurrentTab = target >= 0.5f ? EMembershipTab::VIP : EMembershipTab::VVIP;
        screen->UpdateTabVisuals();
        if (engine::ScrollRect* s = screen->_scrollRect.Get()) s->StopMovement();
      })
      .OnKill([self] {
        MembershipUI* screen = self.Get();
        if (screen == nullptr) return;
        // A snap that was broken off may stop between the pages, so the tab is taken from where
        // the content stands and not from the target.
        screen->_model.IsSnapping = false;
        screen->TakeTabFromPosition();
      });
}

void MembershipUI::KillSnapTween() {
  // The member is emptied before the kill, because the kill callback calls back into this screen
  // and should find no tween there any more.
  engine::TweenPtr tween = std::move(_snapTween);
  _snapTween.reset();
  if (tween && tween->IsActive()) tween->Kill();
}

// The nearer page wins: position 0.3 gives VVIP, 0.7 and exactly 0.5 give VIP.
void MembershipUI::TakeTabFromPosition() {
  engine::ScrollRect* scroll = _scrollRect.Get();
  if (scroll == nullptr) return;
  _model.CurrentTab = scroll->horizontalNormalizedPosition() >= 0.5f ? EMembershipTab::VIP : EMembershipTab::VVIP;
  UpdateTabVisuals();
  scroll->StopMovement();
}

// Unlike the tab buttons, the arrows leave the highlight alone at first; it changes when the snap
// arrives.
void MembershipUI::OnNextClicked() {
  AudioUtils::PlayButtonClick();
  SnapTo(1.0f);
}

void MembershipUI::OnPrevClicked() {
  AudioUtils::PlayButtonClick();
  SnapTo(0.0f);
}

// The highlight moves at once, ahead of the page. If another snap is still running, SnapTo ignores
// this click, and the end of that snap sets the tab to the page it reached.
void MembershipUI::OnVvipTabClicked() {
  AudioUtils::PlayButtonClick();
  _model.CurrentTab = EMembershipTab::VVIP;
  UpdateTabVisuals();
  SnapTo(0.0f);
}

void MembershipUI::OnVipTabClicked() {
  AudioUtils::PlayButtonClick();
  _model.CurrentTab = EMembershipTab::VIP;
  UpdateTabVisuals();
  SnapTo(1.0f);
}

// Just the highlight images follow the current tab; both icons stay on, so the unselected tab
// remains recognisable.
void MembershipUI::UpdateTabVisuals() {
  SetShown(_IMG_tabVVIP.Get(), _model.CurrentTab == EMembershipTab::VVIP);
  SetShown(_IMG_tabVIP.Get(), _model.CurrentTab == EMembershipTab::VIP);
  SetShown(_IMG_tabVVIPIcon.Get(), true);
  SetShown(_IMG_tabVIPIcon.Get(), true);
}

// ---- remaining time and regular prices ----

bool MembershipUI::HasActiveEntry(const std::string& productId, const engine::DateTime& now,
                                  const ActiveMembershipData** found) const {
  // The first entry with the product id decides. The expiry date must lie ahead for permanent
  // entries too, and the time comes from the caller, so several checks in one redraw agree with
  // each other.
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  if (manager == nullptr || productId.empty()) return false;
  for (const ActiveMembershipData& entry : manager->ActiveMemberships()) {
    if (entry.ProductId != productId) continue;
    if (!entry.IsActive || entry.ExpirationTime <= now) return false;
    // Points into the manager's own list, so it may be used only until that list changes; callers
    // read it at once and do not keep it.
    if (found != nullptr) *found = &entry;
    return true;
  }
  return false;
}

// Fills the screen's per-tier texts: the days left, the always-active label and the regular price
// of the lifetime offer. Each widget may be missing.
void MembershipUI::UpdateRemainTimeDisplay() {
  if (FindManagerQuietly<MembershipManager>() == nullptr) return;
  // Gathers the ids and widgets of one tier so that both go through the same code. The ids are
  // references into the model, valid because the table lives only during this call.
  struct Tier {
    const std::string& timeLimited;
    const std::string& permanent;
    engine::Text* remain;
    engine::Text* always;
    engine::Text* origin;
    engine::GameObject* container;
  };
  const Tier tiers[] = {
      {_model.VvipTimeLimitedProductId, _model.VvipPermanentProductId, _TMP_VVIPRemainTime.Get(),
       _TMP_VVIPAlwaysActive.Get(), _TMP_VVIPOriginPrice.Get(), _goVVIPOriginPriceContainer.Get()},
      {_model.VipTimeLimitedProductId, _model.VipPermanentProductId, _TMP_VIPRemainTime.Get(),
       _TMP_VIPAlwaysActive.Get(), _TMP_VIPOriginPrice.Get(), _goVIPOriginPriceContainer.Get()}};
  const ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>();
  // With no trusted time neither the days nor the offer can be judged, so both are hidden. The
  // always-active label is left as it was.
  if (clock == nullptr || !clock->IsServerTimeSynced()) {
    for (const Tier& tier : tiers) {
      SetShown(tier.remain, false);
      ShowOriginPrice(tier.origin, tier.container, std::nullopt);
    }
    return;
  }
  // Read once, so both tiers are measured against the same moment.
  const engine::DateTime now = clock->NowUnscaled();
  for (const Tier& tier : tiers) {
    const ActiveMembershipData* entry = nullptr;
    const bool timeLimitedActive = HasActiveEntry(tier.timeLimited, now, &entry);
    SetShown(tier.remain, timeLimitedActive);
    if (timeLimitedActive && tier.remain != nullptr) {
      const double left = (entry->ExpirationTime - now).TotalDays();
      tier.remain->SetText(LocalizationManager::GetLocalizedTextFormat(
          "membership_remaining_days", MembershipItemPresenter::RemainingDays(left)));
    }
    const bool permanentActive = HasActiveEntry(tier.permanent, now);
    SetShown(tier.always, permanentActive);
    // A permanent member has no lifetime offer left to compare prices with, so the regular price
    // goes and the rest of the tier is skipped.
    if (permanentActive) {
      if (tier.always != nullptr) tier.always->SetText(LocalizationManager::GetLocalizedText("lkey_always_active"));
      ShowOriginPrice(tier.origin, tier.container, std::nullopt);
      continue;
    }
    // The lifetime offer's regular price, beside the offer a time-limited member sees.
    if (tier.origin == nullptr || tier.permanent.empty()) continue;
    // The store test also guards the price lookup below, which runs only when this is true and
    // relies on the manager being there.
    const bool show = timeLimitedActive && StoreReady();
    ShowOriginPrice(tier.origin, tier.container,
                    show ? std::optional<std::string>(FindManagerQuietly<IAPManager>()->GetProductPrice(tier.permanent))
                         : std::nullopt);
  }
}

// For the lifetime prices this only hides; UpdateRemainTimeDisplay is what shows them, which is
// why it runs first in Opened and RefreshScreen. The VVIP time-limited price is both shown and
// hidden here.
void MembershipUI::UpdateOriginPriceVisibility() {
  const MembershipManager* manager = FindManagerQuietly<MembershipManager>();
  if (manager == nullptr) return;
  if (manager->IsMembershipActive(_model.VvipPermanentProductId)) {
    ShowOriginPrice(_TMP_VVIPOriginPrice.Get(), _goVVIPOriginPriceContainer.Get(), std::nullopt);
  }
  if (manager->IsMembershipActive(_model.VipPermanentProductId)) {
    ShowOriginPrice(_TMP_VIPOriginPrice.Get(), _goVIPOriginPriceContainer.Get(), std::nullopt);
  }
  engine::Text* text = _TMP_VVIPTimeLimitedOriginPrice.Get();
  engine::GameObject* container = _goVVIPTimeLimitedOriginPriceContainer.Get();
  // One of the two is enough, because ShowOriginPrice copes with either missing.
  if (text == nullptr && container == nullptr) return;
  const std::string& product = _model.VvipTimeLimitedProductId;
  // The time-limited offer's regular price, beside its Ark discount price.
  const bool show = !manager->IsMembershipActive(product) && manager->IsArkAdRemovalActive() && StoreReady() &&
                    !product.empty();
  ShowOriginPrice(text, container,
                  show ? std::optional<std::string>(FindManagerQuietly<IAPManager>()->GetProductPrice(product))
                       : std::nullopt);
}

void MembershipUI::RefreshAll() {
  for (auto& presenter : _presenters)
    if (presenter) presenter->UpdateUI();
}

void MembershipUI::OnEnable() {
  SyncToScreenSize();
}

void MembershipUI::Update() {
  // A rotated or resized screen changes the page width, and with the old widths the scroll
  // positions would no longer line up with the pages.
  if (const engine::RectTransform* screen = _screenSizeRect.Get(); screen != nullptr && screen->size() != _lastScreenSize) {
    SyncToScreenSize();
  }
  // The pages' remaining days, once per second of unscaled time (the game is paused).
  _sinceRedraw += engine::Time::unscaledDeltaTime();
  if (_sinceRedraw < 1.0) return;
  // Starts again from 0 and drops the remainder, so the interval is slightly over a second, which
  // does not matter for a text that counts days.
  _sinceRedraw = 0.0;
  for (auto& presenter : _presenters)
    if (presenter) presenter->UpdateRemainingDaysDisplay();
}

void MembershipUI::Close() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<MembershipUI>();
}

// Undoes what an opening set up, except the button handlers and subscriptions, which stay for the
// next one.
void MembershipUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  KillSnapTween();
  // Set explicitly as well, since without a live tween there was no kill callback to clear it, and
  // a flag left true would block every later snap.
  _model.IsSnapping = false;
  // Ends the countdowns and the presenters' subscriptions, so a closed page no longer redraws
  // itself.
  for (auto& presenter : _presenters) presenter.reset();
  // Applies only if this screen stopped the time. Clearing the flag keeps a second close from
  // restoring it again.
  if (_model.ShouldRestoreTimeScale) {
    GameSpeedConstants::RestoreTimeScale();
    _model.ShouldRestoreTimeScale = false;
  }
}

// Removes the handlers by their owner, the same this they were added with, so handlers others put
// on these buttons remain.
void MembershipUI::OnDestroy() {
  engine::Button* buttons[] = {_closeButton.Get(), _BTN_Next.Get(), _BTN_Prev.Get(), _tabButtonVVIP.Get(),
                               _tabButtonVIP.Get()};
  for (engine::Button* button : buttons)
    if (button != nullptr) button->onClick.RemoveAll(this);
  for (const auto& itemRef : _membershipItems) {
    MembershipItemUI* item = itemRef.Get();
    if (item == nullptr) continue;
    engine::Button* itemButtons[] = {item->_purchaseButton.Get(), item->_permanentPurchaseButton.Get(),
                                     item->_claimButton.Get()};
    for (engine::Button* button : itemButtons)
      if (button != nullptr) button->onClick.RemoveAll(this);
  }
  // Repeated from Closed, because the screen can be destroyed without having been closed; after a
  // close both steps find nothing to do.
  KillSnapTween();
  for (auto& presenter : _presenters) presenter.reset();
  // A screen that was never opened has no subscriptions. The broker is looked up anew and may
  // already be gone at shutdown, in which case nothing is called.
  if (_initialized) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
  }
  UIBase::OnDestroy();
}

// The content of the message is not used, because the redraw reads the current state itself. The
// presenters do not listen for MembershipRewardClaimedMessage, so after a claim this route brings
// their pages up to date.
void MembershipUI::HandleStatusChanged(const MembershipStatusChangedMessage&) { RefreshScreen(); }
void MembershipUI::HandleRewardClaimed(const MembershipRewardClaimedMessage&) { RefreshScreen(); }
// The pages redraw their own buttons; the screen its regular prices.
void MembershipUI::HandleStoreReady(const IAPInitializedMessage&) { UpdateOriginPriceVisibility(); }

void MembershipUI::RefreshScreen() {
  // A hidden screen ignores the message; the next opening draws everything anew.
  if (!gameObject()->activeInHierarchy()) return;
  RefreshAll();
  UpdateRemainTimeDisplay();
  UpdateOriginPriceVisibility();
  // A claim or an activation changes whether a reward is waiting, so the dots are checked again
  // after the redraw.
  if (RedDotManager* redDots = FindRootManager<RedDotManager>()) redDots->CheckMembershipRewardAvailability();
}

}  // namespace game
