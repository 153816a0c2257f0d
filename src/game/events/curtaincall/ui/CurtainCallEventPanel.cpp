/*
 * Runs the event window's curtain-call tab: it wires the buttons, badges, mini game and currency
 * bar, then drives what happens on show and hide. InitializeAsync has to come before ShowAsync,
 * because it stores the schedule that entering the season and the countdown text depend on. Mode
 * changes pass from the mini game through this panel to its own listeners. The manager is looked
 * up once and kept, and most paths check it for null before use.
 */
#include "game/events/curtaincall/ui/CurtainCallEventPanel.h"

#include "engine/object/GameObject.h"
#include "engine/util/DateTime.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/curtaincall/ui/CurtainCallMiniGamePanel.h"
#include "game/events/curtaincall/ui/CurtaincallProgressUI.h"
#include "game/events/curtaincall/ui/CurtaincallShopUI.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

namespace {

RedDotComponent* CurtainCallBadgeOn(engine::Button& button) {
  return RedDotComponent::OwnOrFitted(*button.gameObject());
}

}  // namespace

// Answers Waiting when no mini game panel is attached, so ShowAsync has a mode to relay either
// way.
CurtainCallGameMode CurtainCallEventPanel::CurrentMode() const {
  return _miniGamePanel ? _miniGamePanel->CurrentMode() : CurtainCallGameMode::Waiting;
}

// Called on enable and again on initialise, so a manager that was not found the first time gets a
// second lookup.
void CurtainCallEventPanel::TakeManager() {
  if (_curtainCallManager == nullptr) _curtainCallManager = FindManagerQuietly<CurtainCallManager>();
}

void CurtainCallEventPanel::OnEnable() { TakeManager(); }

// Covers the panel being disabled by something other than Hide, which would otherwise leave the
// countdown ticking.
void CurtainCallEventPanel::OnDisable() { StopCountdown(); }

engine::Task<> CurtainCallEventPanel::InitializeAsync(std::shared_ptr<EventScheduleSO> schedule) {
  // The tab's root carries the class name (a template's copy is named "…(Clone)").
  gameObject()->SetName(PanelClassName());
  TakeManager();
  _schedule = std::move(schedule);
  const auto bind = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (!button) return;
    // Old handlers go first, so initialising twice still leaves one handler per button; without
    // this a single tap would act twice.
    button->onClick.Clear();
    button->onClick.Add(this, handler);
  };
  bind(_shopButton, [this] { OnShopButtonClicked(); });
  bind(_questButton, [this] { OnQuestButtonClicked(); });
  bind(_rankingButton, [this] { OnRankingButtonClicked(); });
  bind(_tutorialButton, [this] { OnTutorialButtonClicked(); });
  if (_questButton) {
    // A badge that is already set is reused, and only a missing one is taken from the button. The
    // node id is written each time.
    if (!_questRedDot) _questRedDot = CurtainCallBadgeOn(*_questButton);
    _questRedDot->SetNodeID(MISSIONS_NODE_ID);
  }
  if (_shopButton) {
    if (!_shopRedDot) _shopRedDot = CurtainCallBadgeOn(*_shopButton);
    _shopRedDot->SetNodeID(SHOP_NODE_ID);
  }
  if (_miniGamePanel) {
    _miniGamePanel->Initialize(_curtainCallManager);
    // Removing before adding keeps a single subscription when the panel is initialised again;
    // otherwise each mode change would be relayed more than once.
    _miniGamePanel->OnModeChanged.Remove(this, &CurtainCallEventPanel::HandleMiniGameModeChanged);
    _miniGamePanel->OnModeChanged.Add(this, &CurtainCallEventPanel::HandleMiniGameModeChanged);
  }
  if (!_topCurrencyBox) _topCurrencyBox = gameObject()->GetComponentInChildren<TopCurrencyBoxComponent>(true);
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  if (_topCurrencyBox && currency != nullptr) {
    _topCurrencyBox->Initialize({ECurrencyType::CurtainCallReward}, currency, false);
    _topCurrencyBox->Refresh();
  }
  return engine::CompletedTask();
}

void CurtainCallEventPanel::HandleMiniGameModeChanged(CurtainCallGameMode mode) { OnMiniGameModeChanged.Invoke(mode); }

engine::Task<> CurtainCallEventPanel::ShowAsync() {
  gameObject()->SetActive(true);
  // Without a manager or schedule the tab is still made visible, but the music, season entry and
  // countdown are skipped.
  if (_curtainCallManager == nullptr || _schedule == nullptr) co_return;
  AudioUtils::SaveAndPlayBGM(EventBGMFileName, true, EventBGMVolume);
  co_await _curtainCallManager->TryEnterFromScheduleAsync(_schedule);
  // The panel can be destroyed while the season entry is awaited, so this check must come before
  // any member is touched again.
  if (IsDestroyed()) co_return;
  // The state is restored before the mode is relayed; in the other order listeners would hear the
  // mode from before the restore.
  if (_miniGamePanel) _miniGamePanel->LoadStateFromSave();
  OnMiniGameModeChanged.Invoke(CurrentMode());
  if (_progressUI) _progressUI->RefreshUI();
  if (_topCurrencyBox) _topCurrencyBox->Refresh();
  StartCountdown();
  // Not awaited, so showing the tab does not wait for the reward popup.
  TryShowPreviousSeasonRewardPopupAsync().Forget();
}

void CurtainCallEventPanel::Hide() {
  gameObject()->SetActive(false);
  StopCountdown();
  AudioUtils::RestoreSavedBGM(true);
}

// ---------------------------------------------------------------- countdown

void CurtainCallEventPanel::StartCountdown() {
  // Ends a countdown that is already running, so that showing the tab again does not leave two.
  StopCountdown();
  _countdown.Start(
      [this] {
        UpdateRemainingTimeText();
        // Every tick returns true, so the tick never asks to end by itself; stopping is left to
        // Hide and OnDisable.
        return true;
      },
      engine::DelayType::Scaled);
}

void CurtainCallEventPanel::StopCountdown() { _countdown.Stop(); }

void CurtainCallEventPanel::UpdateRemainingTimeText() {
  if (_remainingTimeText) _remainingTimeText->SetText(ccui::SeasonRemainingText(_schedule.get()));
}

// A span below zero is shown as zero: 5 seconds past the end formats like exactly 0 seconds left.
std::string CurtainCallEventPanel::FormatCountdown(const engine::TimeSpan& remaining) {
  return EventCountdown::Format(remaining.Ticks() < 0 ? engine::TimeSpan() : remaining);
}

// ---------------------------------------------------------------- buttons

void CurtainCallEventPanel::ShowScreenIfPresent(const char* typeName) {
  if (!ScreenTypeRegistry::Find(typeName)) return;
  ScreenTypeRegistry::Show(typeName);
}

void CurtainCallEventPanel::ShowToastKey(const char* key) {
  ToastManager::ShowToast(ToastData(LocalizationManager::GetLocalizedText(key), 0.1f, ToastType::Default));
}

void CurtainCallEventPanel::OnShopButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  // The shop is opened by its type, without the registry check that the other screens go through.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<CurtaincallShopUI>();
}

void CurtainCallEventPanel::OnQuestButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  ShowScreenIfPresent(ScreenNames::CURTAINCALL_QUEST_UI);
}

void CurtainCallEventPanel::OnTutorialButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  ShowScreenIfPresent(ScreenNames::EVENT_CURTAIN_CALL_TUTORIAL_POPUP);
}

// Points are checked before time, so a player with 19999 points sees the low-point toast even
// while the ranking is also time-locked; 20000 passes on to the time check. Having no manager or
// mini game service counts as too few points, which also means the manager is non-null below.
void CurtainCallEventPanel::OnRankingButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  CurtainCallMiniGameService* games = _curtainCallManager != nullptr ? _curtainCallManager->MiniGameService() : nullptr;
  if (games == nullptr || games->GetCurrentPoint() < RankingPointThreshold) {
    ShowToastKey("curtaincall_ranking_lowPoint");
    return;
  }
  const std::string& unlockText = _curtainCallManager->RankingUnlockAt();
  if (!unlockText.empty()) {
    if (const std::optional<engine::DateTime> unlockAt = engine::DateTime::TryParseIso(unlockText)) {
      ServerTimeManager* time = FindManagerQuietly<ServerTimeManager>();
      // Uses the server's time when its manager exists, else the device's UTC clock.
      const engine::DateTime now = time != nullptr ? time->Now() : engine::DateTime::UtcNow();
      // Compares whole seconds, and equal seconds count as unlocked: with an unlock time of
      // 12:00:00 the popup opens at 12:00:00, while 11:59:59 is still locked.
      if (now.ToUnixTimeSeconds() < unlockAt->ToUnixTimeSeconds()) {
        ShowToastKey("curtaincall_ranking_locked");
        return;
      }
    }
  }
  ShowScreenIfPresent(ScreenNames::CURTAINCALL_EVENT_RANKING_POPUP);
}

// ---------------------------------------------------------------- previous season

engine::Task<> CurtainCallEventPanel::TryShowPreviousSeasonRewardPopupAsync() {
  // The ranking info is tested here because it is dereferenced below as the popup's parameter. The
  // UI manager is only checked for existence; the popup itself goes through the registry.
  if (_curtainCallManager == nullptr || !_curtainCallManager->HasUnclaimedPreviousSeasonReward() ||
      !_curtainCallManager->PreviousSeasonRankingInfo() || FindManagerQuietly<UIManager>() == nullptr)
    co_return;
  if (ScreenTypeRegistry::Find(ScreenNames::CURTAIN_CALL_PREV_SEASON_REWARD_POPUP))
    ScreenTypeRegistry::Show(ScreenNames::CURTAIN_CALL_PREV_SEASON_REWARD_POPUP, UIParams{*_curtainCallManager->PreviousSeasonRankingInfo()});
}

}  // namespace game
