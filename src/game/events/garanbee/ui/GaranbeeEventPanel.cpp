/*
 * Runs the event's tab: it wires the buttons and the two child panels, prepares the season and
 * turns results into reward popups. InitializeAsync has to come first, since it stores the
 * schedule and looks up the managers; ShowAsync then makes the tab visible and lets the roulette
 * build once the season is prepared. Spins and purchases come back through the child panels'
 * events and a gem claim straight from the manager, and a successful one of each ends in
 * ShowRewards. Hide stops the countdown and leaves the handlers attached; OnDestroy detaches them.
 */
#include "game/events/garanbee/ui/GaranbeeEventPanel.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/garanbee/ui/GaranbeeInfoPopup.h"
#include "game/events/garanbee/ui/GaranbeePurchasePanel.h"
#include "game/events/garanbee/ui/GaranbeeRoulettePanel.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

// ---------------------------------------------------------------- binding, showing, hiding

engine::Task<> GaranbeeEventPanel::InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) {
  _schedule = std::move(schedule);
  // The tab's root carries the class name (a template's copy is named "…(Clone)").
  gameObject()->SetName(PanelClassName());
  _manager = FindManagerQuietly<GaranbeeManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _iapManager = FindManagerQuietly<IAPManager>();
  _redDotManager = FindManagerQuietly<RedDotManager>();
  SetupRedDots();
  // The panel subscribed to last time is remembered apart from the current one, so a repeated call
  // detaches from the right object and a result is not handled twice.
  if (_subscribedRoulette) _subscribedRoulette->OnSpinCompleted.RemoveAll(this);
  if (_roulettePanel) {
    _roulettePanel->Initialize(_manager);
    _roulettePanel->OnSpinCompleted.Add(this, [this](const GaranbeeSpinResult& result) { OnRouletteSpinCompleted(result); });
    _subscribedRoulette = _roulettePanel;
  }
  if (_subscribedPurchase) _subscribedPurchase->OnPurchaseSuccess.RemoveAll(this);
  if (_purchasePanel) {
    _purchasePanel->Initialize(_manager, _iapManager);
    _purchasePanel->OnPurchaseSuccess.Add(this, [this] { OnIapPurchaseSuccess(); });
    _subscribedPurchase = _purchasePanel;
  }
  BindButtons();
  // Nothing here waits; the finished task only satisfies the asynchronous signature.
  return engine::CompletedTask();
}

void GaranbeeEventPanel::BindButtons() {
  const auto bind = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (!button) return;
    // Removing this panel's handlers first keeps one click from running a handler twice after a
    // second initialization.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, handler);
  };
  bind(_spinButton, [this] { OnSpinButtonClicked(); });
  bind(_skipToggleButton, [this] { OnSkipToggleClicked(); });
  bind(_probabilityButton, [this] { OnOddsButtonClicked(); });
  bind(_dailyGemButton, [this] { OnDailyGemButtonClicked(); });
}

void GaranbeeEventPanel::SetupRedDots() {
  // Each button's own badge (the screen lays one in its corner), added when it has none.
  const auto badge = [](const engine::Ref<engine::Button>& button, const char* node) -> RedDotComponent* {
    // A missing button yields a null badge, which OnDestroy checks for.
    return button ? RedDotComponent::BindFirstOrNew(button->gameObject(), node) : nullptr;
  };
  _spinRedDot = badge(_spinButton, SPIN_NODE);
  _dailyGemRedDot = badge(_dailyGemButton, DAILY_GEM_NODE);
}

engine::Task<> GaranbeeEventPanel::ShowAsync() {
  // Tracks whether this panel still exists after the wait below.
  engine::Ref<GaranbeeEventPanel> self(this);
  // Without a manager or schedule the tab still opens, but with no countdown and no season
  // preparation.
  if (_manager == nullptr || _schedule == nullptr) {
    gameObject()->SetActive(true);
    co_return;
  }
  // On the first show the wheel stays hidden until its rows are known, because they depend on the
  // season being prepared. Later shows leave the content as it is.
  if (!_isRouletteInitialized && _roulettePanel) _roulettePanel->SetContentVisible(false);
  gameObject()->SetActive(true);
  RefreshSkipToggle();
  RefreshDailyGemDisplay();
  RefreshRedDots();
  StartCountdown();
  co_await _manager->PrepareForSeasonAsync(_schedule->seasonNumber);
  // The panel may have been destroyed during the wait, so no member may be touched before this
  // check.
  if (!self) co_return;
  // Tested again after the wait, so two overlapping shows still set the roulette up once.
  if (!_isRouletteInitialized) {
    _isRouletteInitialized = true;
    if (_roulettePanel) _roulettePanel->SetupAfterPrepare();
  }
  // The preparation may have brought the record in: the offer follows it.
  RefreshDailyGemDisplay();
}

void GaranbeeEventPanel::Hide() {
  // The countdown stops here and ShowAsync starts a new one.
  StopCountdown();
  if (_roulettePanel) _roulettePanel->OnHide();
  gameObject()->SetActive(false);
}

void GaranbeeEventPanel::OnDestroy() {
  StopCountdown();
  // The badges are taken out of their manager before this panel goes, and the handlers below
  // capture this, so none may stay on an object that outlives it.
  for (auto* badge : {&_spinRedDot, &_dailyGemRedDot})
    if (*badge) (*badge)->UnregisterFromManager();
  if (_subscribedRoulette) _subscribedRoulette->OnSpinCompleted.RemoveAll(this);
  if (_subscribedPurchase) _subscribedPurchase->OnPurchaseSuccess.RemoveAll(this);
  for (const auto* button : {&_spinButton, &_skipToggleButton, &_probabilityButton, &_dailyGemButton})
    if (*button) (*button)->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- remaining time

void GaranbeeEventPanel::StartCountdown() {
  // Stopping first keeps a repeated show from leaving two countdowns running.
  StopCountdown();
  if (_schedule == nullptr) return;
  // Unscaled time keeps the countdown going when game time is slowed or paused.
  _countdown.Start([this] { return UpdateRemainingTimeText(); }, engine::DelayType::Unscaled);
}

void GaranbeeEventPanel::StopCountdown() { _countdown.Stop(); }

void GaranbeeEventPanel::SplitRemaining(int64_t seconds, int32_t& days, int32_t& hours, int32_t& minutes) {
  // Each unit is cut down, never rounded: 93784 seconds give 1 day, 2 hours and 3 minutes, and the
  // last 4 seconds are dropped.
  days = static_cast<int32_t>(seconds / 86400);
  hours = static_cast<int32_t>(seconds % 86400 / 3600);
  minutes = static_cast<int32_t>(seconds % 3600 / 60);
}

bool GaranbeeEventPanel::UpdateRemainingTimeText() {
  // Without a server clock the remaining time cannot be told, so the text stays as it is and the
  // result is true, the same as while time remains.
  if (!_remainingTimeText || _schedule == nullptr || !SeasonClock::HasServerClock()) return true;
  const int64_t remaining = EventCountdown::SecondsUntil(_schedule->endTimestamp);
  // At the end the text is set one last time, and false reports that nothing is left to count.
  if (remaining < 1) {
    _remainingTimeText->SetText("00:00:00");
    return false;
  }
  int32_t days = 0, hours = 0, minutes = 0;
  SplitRemaining(remaining, days, hours, minutes);
  _remainingTimeText->SetText(
      LocalizationManager::GetLocalizedTextFormat("remaining_time_format_full", days, hours, minutes));
  return true;
}

// ---------------------------------------------------------------- skip switch, spin, odds

void GaranbeeEventPanel::RefreshSkipToggle() {
  // GetSaveData can return a temporary empty record, so the record is fetched anew here rather
  // than kept.
  const auto record = _manager != nullptr ? _manager->GetSaveData() : nullptr;
  if (_skipCheckmark) _skipCheckmark->SetActive(record != nullptr && record->gbSkipAnimationEnabled);
}

void GaranbeeEventPanel::OnSkipToggleClicked() {
  const auto record = _manager != nullptr ? _manager->GetSaveData() : nullptr;
  if (record == nullptr) return;
  record->gbSkipAnimationEnabled = !record->gbSkipAnimationEnabled;
  _manager->RequestSave();
  RefreshSkipToggle();
  // A running animation ends at once; the result shows.
  if (_roulettePanel && _roulettePanel->IsSpinning()) _roulettePanel->CancelAnimation();
}

void GaranbeeEventPanel::OnSpinButtonClicked() {
  if (_manager == nullptr || _currencyManager == nullptr) return;
  // A click during a running spin is dropped before the sound and before any currency check.
  if (_roulettePanel && _roulettePanel->IsSpinning()) return;
  AudioUtils::PlayButtonClick(1.0f);
  // This only asks whether one GaranbeeCurrency is there and spends nothing. With none left, the
  // same button opens the purchase panel.
  if (_currencyManager->CanAfford(ECurrencyType::GaranbeeCurrency, 1, false)) {
    if (_roulettePanel) _roulettePanel->TriggerSpin();
  } else if (_purchasePanel) {
    _purchasePanel->Show();
  }
}

void GaranbeeEventPanel::OnOddsButtonClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GaranbeeInfoPopup>();
}

// ---------------------------------------------------------------- daily gems and results

void GaranbeeEventPanel::RefreshDailyGemDisplay() {
  if (_manager == nullptr) return;
  if (ItemDisplayComponent* display = _dailyGemDisplay.Get())
    display->SetupItem(ECurrencyType::Gem, _manager->GetDailyGemAmount());
  // The button is present only while a claim is open, so it vanishes after claiming and comes back
  // when a later refresh finds a new one.
  if (_dailyGemButton) _dailyGemButton->gameObject()->SetActive(_manager->CanClaimDailyGem());
}

void GaranbeeEventPanel::RefreshRedDots() {
  if (_redDotManager != nullptr) _redDotManager->CheckGaranbeeAvailability();
}

void GaranbeeEventPanel::ShowRewards(const std::map<ECurrencyType, int32_t>& rewards, const GaranbeeSpinResult* result) {
  // Counted before the popup is looked up, so the number covers requests that could show nothing.
  ++_popupCount;
  UIManager* ui = FindManagerQuietly<UIManager>();
  RewardClaimPopupUI* popup = ui != nullptr ? ui->Show<RewardClaimPopupUI>() : nullptr;
  if (popup == nullptr) return;
  const std::string title = LocalizationManager::GetLocalizedText("congratulations");
  // Both calls only display, as the rewards were granted beforehand. A spin also passes its
  // generated chips and equipment, which the currency map cannot carry.
  if (result != nullptr)
    popup->ShowAlreadyClaimedRewards(RewardMap(rewards), result->GeneratedChips, result->GeneratedEquipments, title);
  else
    popup->ShowAlreadyClaimedRewards(RewardMap(rewards), title);
}

void GaranbeeEventPanel::OnDailyGemButtonClicked() {
  if (_manager == nullptr) return;
  // An empty result means nothing was granted, so no popup opens; the button and badges are
  // refreshed either way.
  const auto granted = _manager->ClaimDailyGem();
  if (granted) ShowRewards(*granted, nullptr);
  RefreshDailyGemDisplay();
  RefreshRedDots();
}

void GaranbeeEventPanel::OnRouletteSpinCompleted(const GaranbeeSpinResult& result) {
  // A refused spin has no rewards to show and ends here without a popup.
  if (!result.Success) return;
  RefreshRedDots();
  ShowRewards(result.ObtainedRewards, &result);
}

void GaranbeeEventPanel::OnIapPurchaseSuccess() {
  RefreshRedDots();
  // A purchase brings one spin, so the popup's amount is fixed at 1 rather than read from a
  // result.
  ShowRewards({{ECurrencyType::GaranbeeCurrency, 1}}, nullptr);
}

}  // namespace game
