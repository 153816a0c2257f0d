/*
 * Shows the stamina shop popup with an ad refill panel, a gem refill panel and a grid of supply
 * bundles, and leaves counting, limits and granting to StaminaManager. Start picks the options,
 * binds the buttons, subscribes to currency changes and starts a once-a-second countdown.
 * RefreshUI redraws the panels from the manager's current state, and the flows come back to it
 * after a purchase or when the reward popup reports back. Work that outlives a call, such as ad
 * answers, delays and slot callbacks, holds an engine::Ref to the popup and checks it before
 * touching members.
 */
#include "game/meta/stamina/StaminaPurchasePopupUI.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/SimpleTooltip.h"
#include "game/ui/widgets/items/SupplyStaminaBundleComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr engine::Color kStaminaPopupWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kStaminaPopupRed{1.0f, 0.0f, 0.0f, 1.0f};

void StaminaPopupKillTweens(engine::Button* button) {
  if (button != nullptr) engine::Tweens::Kill(button->transform());
}

}  // namespace

// Start and the countdown loop run once per instance, which fits a popup that is destroyed when
// hidden rather than kept for the next opening.
void StaminaPurchasePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
}

// Both managers are looked up on every use instead of being cached, so callers must handle null
// each time, including again after a wait.
CurrencyManager* StaminaPurchasePopupUI::Wallet() const { return FindManagerQuietly<CurrencyManager>(); }
StaminaManager* StaminaPurchasePopupUI::Stamina() const { return FindManagerQuietly<StaminaManager>(); }

// Runs its body once, so listeners are not added twice. FindManagers comes before RefreshUI
// because a panel without its option hides itself, and RefreshUI comes before the countdown
// because it creates the slots that the countdown updates.
void StaminaPurchasePopupUI::Start() {
  if (_started) return;
  _started = true;
  FindManagers();
  BindButtons();
  // Kept as a member so that OnDestroy can compare it with the broker bound at that time.
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr)
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &StaminaPurchasePopupUI::HandleCurrencyChanged);
  RefreshUI();
  SupplyCountdownAsync().Forget();
}

// Takes the first AD option and the first GEM option in the manager's order; later ones of the
// same type are ignored. The shared pointers keep the chosen options alive independently of the
// manager's list. A type with no option leaves its pointer empty, which hides that panel.
void StaminaPurchasePopupUI::FindManagers() {
  _adPurchaseData.reset();
  _gemPurchaseData.reset();
  StaminaManager* stamina = Stamina();
  if (stamina == nullptr) return;
  for (const auto& option : stamina->GetAllStaminaPurchaseOptions()) {
    if (!option) continue;
    if (!_adPurchaseData && option->purchaseType == StaminaManager::PURCHASE_TYPE_AD) _adPurchaseData = option;
    if (!_gemPurchaseData && option->purchaseType == StaminaManager::PURCHASE_TYPE_GEM) _gemPurchaseData = option;
  }
}

// Each button reference is optional: a missing one is skipped and the rest still work. The popup
// is passed as the listener's owner next to the lambda that captures it.
void StaminaPurchasePopupUI::BindButtons() {
  if (engine::Button* button = _backgroundCloseButton.Get()) button->onClick.Add(this, [this] { Close(); });
  if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { Close(); });
  if (engine::Button* button = _adButton.Get()) button->onClick.Add(this, [this] { OnAdButtonClicked(); });
  if (engine::Button* button = _gemButton.Get()) button->onClick.Add(this, [this] { OnGemButtonClicked(); });
  if (engine::Button* button = _claimAllButton.Get()) button->onClick.Add(this, [this] { OnClaimAllClicked(); });
  if (engine::Button* button = _tooltipButton.Get()) button->onClick.Add(this, [this] { OnTooltipClicked(); });
}

// Stops what could still reach this popup or its children: the broker subscription, the show
// animation, the button and panel tweens, and the countdown.
void StaminaPurchasePopupUI::OnDestroy() {
  // The broker may be gone already at shutdown: only the one still bound is told.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker)
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  _messageBroker = nullptr;
  if (_showSequence) _showSequence->Kill();
  _showSequence.reset();
  for (const auto& button : {_adButton, _gemButton, _closeButton, _backgroundCloseButton, _claimAllButton})
    StaminaPopupKillTweens(button.Get());
  if (engine::Transform* panel = _popupPanel.Get()) engine::Tweens::Kill(panel);
  ClearBundleSlots();
  // The countdown loop tests this flag after each wait, so it ends at its next check.
  _isSupplyStaminaTimerRunning = false;
}

void StaminaPurchasePopupUI::ShowForPurchase() {
  RefreshUI();
  PlayShowAnimation();
}

// Shows the same content as ShowForPurchase; the argument has no influence on it.
void StaminaPurchasePopupUI::ShowForInsufficientStamina(int32_t) {
  RefreshUI();
  PlayShowAnimation();
}

void StaminaPurchasePopupUI::Close() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<StaminaPurchasePopupUI>();
}

// ---- animations ----

void StaminaPurchasePopupUI::PlayShowAnimation() {
  engine::Transform* panel = _popupPanel.Get();
  if (panel == nullptr) return;
  // An earlier show animation is stopped first, otherwise two tweens would drive the same scale
  // when the popup is shown twice in quick succession.
  if (_showSequence) _showSequence->Kill();
  panel->SetLocalScale({0.0f, 0.0f});
  _showSequence = engine::Tweens::Scale(panel, 1.0f, SHOW_DURATION);
  _showSequence->SetEase(engine::Ease::OutBack);
  // Ties the tween to the panel's object, in addition to the explicit kill in OnDestroy.
  engine::Tweens::Link(*_showSequence, panel->gameObject());
}

// Shrinks the button to 95% in 0.1 s and brings it back in 0.15 s, 0.25 s in total. The running
// tween is killed first so that fast repeated presses do not fight over the scale; the second step
// ends at exactly 1.0, so an interrupted press leaves no lasting shrink.
void StaminaPurchasePopupUI::PlayButtonPressAnimation(engine::Button* button) {
  if (button == nullptr) return;
  engine::Transform* transform = button->transform();
  engine::Tweens::Kill(transform);
  engine::SequencePtr press = engine::Tweens::Sequence();
  press->Append(engine::Tweens::Scale(transform, 0.95f, 0.1f)->SetEase(engine::Ease::OutQuad));
  press->Append(engine::Tweens::Scale(transform, 1.0f, 0.15f)->SetEase(engine::Ease::OutBack));
  // Gives the sequence the same target that Kill receives above and in OnDestroy, so those calls
  // address the whole press animation.
  press->SetTarget(transform);
  engine::Tweens::Link(*press, button->gameObject());
}

// ---- panels ----

void StaminaPurchasePopupUI::RefreshUI() {
  if (Stamina() == nullptr) return;
  UpdateAdPanel();
  UpdateGemPanel();
  UpdateSupplyPanel();
}

// Counts below 1 are wrapped in red rich-text markup before they go into the localized sentence: 3
// gives "3", while 0 gives "<color=#FF0000>0</color>".
std::string StaminaPurchasePopupUI::RemainingCountText(int32_t count) {
  const std::string number = count < 1 ? engine::Format("<color=#FF0000>{0}</color>", count) : std::to_string(count);
  return engine::FormatOrVerbatim(LocalizationManager::GetLocalizedText("stamina_remaining_count"), number);
}

void StaminaPurchasePopupUI::UpdateAdPanel() {
  engine::GameObject* panel = _adPanel.Get();
  StaminaManager* stamina = Stamina();
  if (panel == nullptr || stamina == nullptr) return;
  if (!_adPurchaseData) {
    panel->SetActive(false);
    return;
  }
  panel->SetActive(true);
  const StaminaPurchaseDataSO& option = *_adPurchaseData;
  if (engine::Text* text = _adTitleText.Get())
    text->SetText(engine::Format("{0} X{1}", LocalizationManager::GetLocalizedText("stamina_name"), option.staminaAmount));
  if (engine::Text* text = _adAmountText.Get()) text->SetText(engine::Format("{0}", option.staminaAmount));
  const int32_t left = stamina->GetAvailableStaminaPurchaseCount(option.purchaseID);
  if (engine::Text* text = _adRemainText.Get()) text->SetText(RemainingCountText(left));
  // The button is locked while an ad is in progress as well as when no refill is left. Whoever
  // clears _isProcessingAdPurchase must therefore redraw this panel afterwards, or the button
  // stays locked.
  if (engine::Button* button = _adButton.Get()) button->SetInteractable(!_isProcessingAdPurchase && left > 0);
}

// Also needs the wallet, because the price colour depends on the gem balance; if any of the three
// is missing, the panel is left as it is.
void StaminaPurchasePopupUI::UpdateGemPanel() {
  engine::GameObject* panel = _gemPanel.Get();
  StaminaManager* stamina = Stamina();
  CurrencyManager* wallet = Wallet();
  if (panel == nullptr || stamina == nullptr || wallet == nullptr) return;
  if (!_gemPurchaseData) {
    panel->SetActive(false);
    return;
  }
  panel->SetActive(true);
  const StaminaPurchaseDataSO& option = *_gemPurchaseData;
  if (engine::Text* text = _gemTitleText.Get())
    text->SetText(engine::Format("{0} X{1}", LocalizationManager::GetLocalizedText("stamina_name"), option.staminaAmount));
  if (engine::Text* text = _gemAmountText.Get()) text->SetText(engine::Format("{0}", option.staminaAmount));
  if (engine::Text* text = _gemCostText.Get()) {
    text->SetText(engine::Format("{0}", option.gemCost));
    // A balance equal to the price is enough: with a cost of 50, 50 gems show white and 49 show
    // red.
    text->SetColor(wallet->GetCurrency(ECurrencyType::Gem) >= option.gemCost ? kStaminaPopupWhite : kStaminaPopupRed);
  }
  const int32_t left = stamina->GetAvailableStaminaPurchaseCount(option.purchaseID);
  if (engine::Text* text = _gemRemainText.Get()) text->SetText(RemainingCountText(left));
  // Unlike the ad button, this one stays pressable with no stock or too few gems; GemPurchaseAsync
  // then answers the press with a toast giving the reason.
  if (engine::Button* button = _gemButton.Get()) button->SetInteractable(true);
}

// Destroys the slot objects and empties the list together, so no entry is left pointing at a slot
// from an earlier rebuild. A slot that is already gone is skipped.
void StaminaPurchasePopupUI::ClearBundleSlots() {
  for (const auto& slot : _supplyStaminaBundleComponents)
    if (SupplyStaminaBundleComponent* component = slot.Get()) engine::Object::Destroy(component->gameObject());
  _supplyStaminaBundleComponents.clear();
}

// Clones the template into the container and appends the component to the slot list. Append order
// matters: RefreshSupplyCountdowns treats entry 0 as the bundle in progress and the others as
// claimable ones. Returns null when the container, template or component is missing, and a clone
// without the component is destroyed rather than left in the grid.
SupplyStaminaBundleComponent* StaminaPurchasePopupUI::MakeBundleSlot(int32_t position) {
  engine::Transform* container = _supplyBundleContainer.Get();
  if (container == nullptr || !_supplyBundleTemplate) return nullptr;
  engine::GameObject* copy = engine::Object::Instantiate(*_supplyBundleTemplate, container);
  if (copy == nullptr) return nullptr;
  copy->SetName(BUNDLE_SLOT_PREFIX + std::to_string(position));
  // The clone is switched on explicitly, so the template itself may be kept inactive.
  copy->SetActive(true);
  auto* component = copy->GetComponent<SupplyStaminaBundleComponent>();
  if (component == nullptr) {
    RLog::LogError("[StaminaPurchasePopupUI] 보급 슬롯에 SupplyStaminaBundleComponent가 없습니다.");
    engine::Object::Destroy(copy);
    return nullptr;
  }
  _supplyStaminaBundleComponents.emplace_back(component);
  return component;
}

// Resizes the popup so that the supply grid has room for its rows. It needs the slot list already
// filled, which is why UpdateSupplyPanel calls it after creating the slots.
void StaminaPurchasePopupUI::FitSupplyRows() {
  engine::Transform* container = _supplyBundleContainer.Get();
  auto* area = container != nullptr ? dynamic_cast<engine::RectTransform*>(container) : nullptr;
  auto* panel = _popupPanel ? dynamic_cast<engine::RectTransform*>(_popupPanel.Get()) : nullptr;
  auto* grid = area != nullptr ? area->GetComponent<engine::GridLayoutGroup>() : nullptr;
  if (area == nullptr || panel == nullptr || grid == nullptr) return;
  // At least one column avoids a division by zero, and at least one slot keeps the height at one
  // row when no slot could be made.
  const int32_t columns = std::max(grid->constraintCount, 1);
  const int32_t slots = std::max(static_cast<int32_t>(_supplyStaminaBundleComponents.size()), 1);
  // Rounds up to whole rows. With 5 columns and 7 slots, (7 + 4) / 5 gives 2 rows; cells 100 high
  // with a spacing of 10 then want 2 * 100 + 1 * 10 = 210. Spacing counts only between rows.
  const int32_t rows = (slots + columns - 1) / columns;
  const float wanted = static_cast<float>(rows) * grid->cellSize.y + static_cast<float>(rows - 1) * grid->spacing.y;
  FitPanelAroundArea(*panel, *area, LobbyPopupAreaHeight(*panel, *area, wanted));
}

// Rebuilds the whole grid on each call: slot 0 shows the bundle being produced with the time until
// the next one, and the claimable bundles follow from slot 1.
void StaminaPurchasePopupUI::UpdateSupplyPanel() {
  engine::GameObject* panel = _supplyPanel.Get();
  StaminaManager* stamina = Stamina();
  if (panel == nullptr || stamina == nullptr) {
    if (panel != nullptr) panel->SetActive(false);
    return;
  }
  panel->SetActive(true);
  const int32_t claimable = stamina->GetAvailableSupplyStaminaBundleCount();
  if (engine::Text* text = _supplyTitleText.Get())
    text->SetText(engine::FormatOrVerbatim(LocalizationManager::GetLocalizedText("supply_stamina_storage_limit"), claimable,
                                           stamina->GetMaxSupplyStaminaBundleCount()));
  ClearBundleSlots();
  if (SupplyStaminaBundleComponent* first = MakeBundleSlot(0))
    first->SetInProgressState(stamina->GetStaminaPerBundle(), stamina->GetTimeToNextSupplyStaminaCreation());
  int32_t position = 1;
  engine::Ref<StaminaPurchasePopupUI> self(this);
  // bundleIndex is the position in the manager's store, not the slot's position: claimable store
  // entries 2 and 5 land in slots 1 and 2. The claim must use the store index, so it is handed to
  // the slot separately.
  for (const auto& [bundleIndex, expirySeconds] : stamina->GetAvailableSupplyStaminaBundleInfos()) {
    SupplyStaminaBundleComponent* slot = MakeBundleSlot(position++);
    if (slot == nullptr) continue;
    slot->SetCompletedState(bundleIndex, stamina->GetStaminaPerBundle(), expirySeconds, [self](int32_t index) {
      if (StaminaPurchasePopupUI* popup = self.Get()) popup->OnBundleClaimed(index);
    });
  }
  FitSupplyRows();
  if (engine::Button* button = _claimAllButton.Get()) button->SetInteractable(claimable > 0);
  if (engine::Text* text = _claimAllText.Get()) {
    text->SetText(LocalizationManager::GetLocalizedText(claimable > 0 ? "supply_stamina_claim_all" : "supply_stamina_claim_unavailable"));
    text->SetColor(claimable > 0 ? kStaminaPopupWhite : DIMMED_COLOR);
  }
}

// Updates the countdown texts once a second until the popup is gone, the flag is cleared or the
// object is inactive in the hierarchy. The reference is tested first because the other two
// conditions read members, which must not happen once the popup has been destroyed during the
// wait.
engine::Task<> StaminaPurchasePopupUI::SupplyCountdownAsync() {
  engine::Ref<StaminaPurchasePopupUI> self(this);
  _isSupplyStaminaTimerRunning = true;
  while (self && _isSupplyStaminaTimerRunning && gameObject()->activeInHierarchy()) {
    RefreshSupplyCountdowns();
    co_await engine::Delay(1000);
  }
}

// Changes only the texts and creates or removes no slots; that is left to UpdateSupplyPanel.
void StaminaPurchasePopupUI::RefreshSupplyCountdowns() {
  StaminaManager* stamina = Stamina();
  if (stamina == nullptr || _supplyStaminaBundleComponents.empty()) return;
  if (SupplyStaminaBundleComponent* first = _supplyStaminaBundleComponents.front().Get())
    first->UpdateInProgressCountdown(stamina->GetTimeToNextSupplyStaminaCreation());
  const auto infos = stamina->GetAvailableSupplyStaminaBundleInfos();
  // Slot i pairs with info i - 1 because slot 0 is the bundle in progress. The list is read anew
  // each second and may differ in length from the slots, so the loop stops at the shorter one: 4
  // slots and 2 infos update slots 1 and 2.
  for (std::size_t i = 1; i < _supplyStaminaBundleComponents.size() && i - 1 < infos.size(); ++i)
    if (SupplyStaminaBundleComponent* slot = _supplyStaminaBundleComponents[i].Get())
      slot->UpdateExpirationCountdown(infos[i - 1].second);
}

// Gems affect the price colour, and stamina changes also trigger a redraw; other currencies are
// ignored because nothing shown here depends on them.
void StaminaPurchasePopupUI::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  if (data.CurrencyType == ECurrencyType::Gem || data.CurrencyType == ECurrencyType::Stamina) RefreshUI();
}

// ---- flows ----

void StaminaPurchasePopupUI::OnAdButtonClicked() {
  if (!_adPurchaseData || Wallet() == nullptr || _isProcessingAdPurchase) return;
  PlayButtonPressAnimation(_adButton.Get());
  StaminaManager* stamina = Stamina();
  if (stamina == nullptr) return;
  if (stamina->GetAvailableStaminaPurchaseCount(_adPurchaseData->purchaseID) < 1) {
    ToastManager::ShowToast(TOAST_NO_PURCHASE_LEFT);
    return;
  }
  IRewardedAdManager* ads = nullptr;
  // Leaves before the flag is set; returning after it would keep the button locked, since no
  // callback would follow to clear it.
  if (!ServiceAccessor::TryGet<IRewardedAdManager>(ads) || ads == nullptr) return;
  _isProcessingAdPurchase = true;
  UpdateAdPanel();
  engine::Ref<StaminaPurchasePopupUI> self(this);
  // One settlement per ad shown, whichever of its two answers comes first.
  auto settled = std::make_shared<bool>(false);
  // The callbacks may arrive after the popup is gone, so they go through the weak reference and do
  // nothing if it is empty. In that case no purchase is made either.
  auto onComplete = [self, settled] {
    StaminaPurchasePopupUI* popup = self.Get();
    if (*settled || popup == nullptr) return;
    *settled = true;
    StaminaManager* manager = popup->Stamina();
    if (!popup->_adPurchaseData || manager == nullptr) {
      popup->_isProcessingAdPurchase = false;
      popup->UpdateAdPanel();
      return;
    }
    const int32_t amount = popup->_adPurchaseData->staminaAmount;
    // The manager decides again here, as the count checked before the ad may have changed while it
    // was running, for example across a day change.
    const EStaminaPurchaseResult result = manager->TryPurchaseStamina(popup->_adPurchaseData->purchaseID);
    if (result == EStaminaPurchaseResult::Success) {
      popup->ShowStaminaRewardPopup(amount, "stamina_ad_complete_title");
    } else if (result == EStaminaPurchaseResult::DailyLimitReached || result == EStaminaPurchaseResult::AdNotAvailable) {
      ToastManager::ShowToast(TOAST_NO_PURCHASE_LEFT);
    }
    // Cleared before the refresh, because UpdateAdPanel reads it to decide whether the button can
    // be pressed.
    popup->_isProcessingAdPurchase = false;
    popup->RefreshUI();
  };
  auto onFailed = [self, settled] {
    StaminaPurchasePopupUI* popup = self.Get();
    if (*settled || popup == nullptr) return;
    *settled = true;
    popup->_isProcessingAdPurchase = false;
    popup->UpdateAdPanel();
  };
  ads->ShowRewardedAd(StaminaManager::AD_PLACEMENT, onComplete, onFailed);
}

void StaminaPurchasePopupUI::OnGemButtonClicked() { GemPurchaseAsync().Forget(); }

// Answers obvious refusals at once, waits briefly and then buys. The checks before the wait only
// give quick feedback; the result of TryPurchaseStamina is what counts.
engine::Task<> StaminaPurchasePopupUI::GemPurchaseAsync() {
  engine::Ref<StaminaPurchasePopupUI> self(this);
  if (!_gemPurchaseData || Stamina() == nullptr || Wallet() == nullptr) co_return;
  PlayButtonPressAnimation(_gemButton.Get());
  // A shared copy keeps the option valid across the wait, even if the popup and its own pointer go
  // away meanwhile.
  const std::shared_ptr<const StaminaPurchaseDataSO> option = _gemPurchaseData;
  if (Stamina()->GetAvailableStaminaPurchaseCount(option->purchaseID) < 1) {
    ToastManager::ShowToast(TOAST_NO_PURCHASE_LEFT);
    co_return;
  }
  if (Wallet()->GetCurrency(ECurrencyType::Gem) < option->gemCost) {
    ToastManager::ShowToast(TOAST_GEMS_SHORT);
    co_return;
  }
  co_await engine::Delay(GEM_PURCHASE_DELAY_MS);
  // The popup can be closed during the delay; the purchase is then dropped before anything is
  // spent. The manager is looked up again for the same reason.
  if (!self) co_return;
  StaminaManager* stamina = Stamina();
  if (stamina == nullptr) co_return;
  const EStaminaPurchaseResult result = stamina->TryPurchaseStamina(option->purchaseID);
  if (result == EStaminaPurchaseResult::Success) {
    ShowStaminaRewardPopup(option->staminaAmount, "stamina_gem_complete_title");
    AnalyticsEventParams event(GEM_ANALYTICS_EVENT);
    event.WithAirbridgeAction("Shop");
    AnalyticsEventLogger::LogEvent(event);
  } else if (result == EStaminaPurchaseResult::InsufficientGems) {
    ToastManager::ShowToast(TOAST_GEMS_SHORT);
  } else if (result == EStaminaPurchaseResult::DailyLimitReached) {
    ToastManager::ShowToast(TOAST_NO_PURCHASE_LEFT);
  }
  if (self) RefreshUI();
}

// Receives the store index given to the slot in UpdateSupplyPanel. A claim the manager refuses,
// such as one that has expired since the last redraw, shows no reward.
void StaminaPurchasePopupUI::OnBundleClaimed(int32_t bundleIndex) {
  StaminaManager* stamina = Stamina();
  if (stamina == nullptr) return;
  if (stamina->ClaimSupplyStaminaBundle(bundleIndex))
    ShowStaminaRewardPopup(stamina->GetStaminaPerBundle(), "supply_stamina_claimed_title");
}

// The manager returns the total stamina claimed, so one reward popup covers all bundles; a total
// of 0 shows nothing.
void StaminaPurchasePopupUI::OnClaimAllClicked() {
  StaminaManager* stamina = Stamina();
  if (stamina == nullptr) return;
  const int32_t total = stamina->ClaimAllSupplyStaminaBundles();
  if (total > 0) ShowStaminaRewardPopup(total, "supply_stamina_claimed_all_title");
}

void StaminaPurchasePopupUI::OnTooltipClicked() {
  SimpleTooltip* tooltip = _tooltip.Get();
  if (tooltip == nullptr) return;
  tooltip->Initialize(LocalizationManager::GetLocalizedText("ui_stamina_purchase_tooltip"));
  tooltip->Show().Forget();
}

// Display only: the stamina has been granted by the time this is called, so a failure to open the
// reward popup loses nothing and just refreshes this one directly. Otherwise the refresh waits for
// the reward popup's callback, by which time this popup may be gone.
void StaminaPurchasePopupUI::ShowStaminaRewardPopup(int32_t amount, const std::string& titleKey) {
  UIManager* ui = FindRootManager<UIManager>();
  RewardClaimPopupUI* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr;
  if (popup == nullptr) {
    RefreshUI();
    return;
  }
  engine::Ref<StaminaPurchasePopupUI> self(this);
  popup->ShowAlreadyClaimedRewards(RewardMap{{ECurrencyType::Stamina, amount}}, LocalizationManager::GetLocalizedText(titleKey),
                                   {}, [self] {
                                     if (StaminaPurchasePopupUI* owner = self.Get()) owner->RefreshUI();
                                   });
}

}  // namespace game
