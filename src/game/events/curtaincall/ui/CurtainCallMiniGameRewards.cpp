// The reward hand-over of the curtain-call mini game: the service resolves and grants the ended
// game's reward, the Base wheel spins onto the drawn row, a Bonus or Roulette row plays its board
// state and a second spin, a feedback object and the point toast follow, then the reward popup
// of what was granted, and the screen returns to Waiting with the streak at 0. The reward is
// granted before the presentation begins; from then on the record holds a streak of 0.

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/ui/CurtainCallMiniGamePanel.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"
#include "game/events/curtaincall/ui/CurtainCallRoulettePanel.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

using ccui::Ms;
using ccui::SetActive;
using ccui::SetText;

namespace {

// A wheel that is not set up on the screen is skipped, so callers can switch all three without
// testing them.
void SetWheelActive(const engine::Ref<CurtainCallRoulettePanel>& panel, bool active) {
  if (panel) panel->gameObject()->SetActive(active);
}

}  // namespace

// ---------------------------------------------------------------- the wheels

void CurtainCallMiniGamePanel::SetupRoulettePanel() {
  // Only the Base wheel has this fallback search among the children. The Bonus and Roulette wheels
  // are optional, and when one is missing PlayRouletteSequenceAsync ends after the Base spin.
  if (!_roulettePanel) _roulettePanel = gameObject()->GetComponentInChildren<CurtainCallRoulettePanel>(true);
  CurtainCallMiniGameService* service = _curtainCallManager != nullptr ? _curtainCallManager->MiniGameService() : nullptr;
  // Without a service no wheel gets its entries, and the Base wheel is not made the active one, so
  // its spin events stay unbound here.
  if (service == nullptr) return;
  if (_roulettePanel) {
    _roulettePanel->SetBaseEntries(service->GetRouletteEntries(ECurtainCallRouletteType::Base));
    SetActiveRoulettePanel(_roulettePanel.Get());
  }
  if (_bonusRoulettePanel) {
    _bonusRoulettePanel->SetBaseEntries(service->GetRouletteEntries(ECurtainCallRouletteType::Bonus));
    SetWheelActive(_bonusRoulettePanel, false);
  }
  if (_rouletteRoulettePanel) {
    _rouletteRoulettePanel->SetBaseEntries(service->GetRouletteEntries(ECurtainCallRouletteType::Roulette));
    SetWheelActive(_rouletteRoulettePanel, false);
  }
}

// Moves the light handlers from the previous wheel to this one, so that a single wheel at a time
// drives the neon columns and dots. Passing null unbinds the old wheel and leaves none active.
void CurtainCallMiniGamePanel::SetActiveRoulettePanel(CurtainCallRoulettePanel* panel) {
  // Returning early for the wheel that is already active keeps its handlers in place and avoids
  // touching the subscriptions again.
  if (panel == _activeRoulettePanel.Get() && panel != nullptr) return;
  if (_activeRoulettePanel) UnbindRouletteEvents(_activeRoulettePanel.Get());
  _activeRoulettePanel = panel;
  BindRouletteEvents(panel);
}

void CurtainCallMiniGamePanel::BindRouletteEvents(CurtainCallRoulettePanel* panel) {
  if (panel == nullptr) return;
  // The panel itself is the subscription key. UnbindRouletteEvents removes by the same key, so an
  // event added here needs its RemoveAll there, or a wheel that is no longer active would go on
  // moving the lights.
  panel->OnSpinStarted.Add(this, [this] { HandleRouletteSpinStarted(); });
  panel->OnSpinAngle.Add(this, [this](float angle) { HandleRouletteSpinAngle(angle); });
  panel->OnDotIndexChanged.Add(this, [this](int32_t index) { HandleDotIndexChanged(index); });
  panel->OnSpinCompleted.Add(this, [this] { HandleRouletteSpinCompleted(); });
}

void CurtainCallMiniGamePanel::UnbindRouletteEvents(CurtainCallRoulettePanel* panel) {
  if (panel == nullptr) return;
  panel->OnSpinStarted.RemoveAll(this);
  panel->OnSpinAngle.RemoveAll(this);
  panel->OnDotIndexChanged.RemoveAll(this);
  panel->OnSpinCompleted.RemoveAll(this);
}

// Uses the live streak and multiplier. During the hand-over the wheels are instead updated with
// the streak captured at the end of the game.
void CurtainCallMiniGamePanel::UpdateRouletteDisplay() {
  for (const auto* panel : {&_roulettePanel, &_bonusRoulettePanel, &_rouletteRoulettePanel})
    if (*panel) (*panel)->UpdateBaseDisplay(_winStreak, _multiplier);
}

// ---------------------------------------------------------------- the end of a game

engine::Task<> CurtainCallMiniGamePanel::HandleMaxWinAsync() { return HandleGameEndAsync(false); }
// A loss and a maximum win share one path, and both resolve a reward for the streak reached. The
// flag only adds the fail sound and the lose sequence.
engine::Task<> CurtainCallMiniGamePanel::HandleLoseAsync() { return HandleGameEndAsync(true); }

// Runs the whole end of a game in a fixed order: enter Reward mode, resolve and grant, mark the
// record, then present. Both exits go through EndHandOver, without which the screen would stay in
// Reward mode with navigation blocked.
engine::Task<> CurtainCallMiniGamePanel::HandleGameEndAsync(bool lost) {
  if (lost) AudioUtils::RequestPlaySFX("Fail", 1.0f, 1.0f);
  SetMode(CurtainCallGameMode::Reward);
  // The wheels show the streak of this moment, whatever happens to _winStreak during the awaits
  // below.
  const int32_t snapshot = _winStreak;
  CurtainCallMiniGameService* service = _curtainCallManager != nullptr ? _curtainCallManager->MiniGameService() : nullptr;
  // Stays empty when there is no service, which then takes the same failure branch as a reward the
  // service could not resolve.
  std::optional<CurtainCallRewardResult> result;
  if (service != nullptr) result = co_await service->ResolveAndApplyRewardAsync(_winStreak, _multiplier);
  if (result) {
    // Granted: the ended game's streak is spent, also for a restart during the presentation.
    _rewardResolved = true;
    // The flag has to be set before this save, because _winStreak still holds the ended game's
    // value until EndHandOver.
    SaveMiniGameState(std::nullopt, false);
  }
  if (lost) co_await PlayLoseResultSequenceAsync();
  // Tested after the lose sequence, so a lost game plays its lights even if the reward failed.
  // There is nothing to present, so the wheels, feedback and popup are skipped.
  if (!result) {
    ShowToastKey("save_failed");
    EndHandOver();
    co_return;
  }
  co_await PlayRouletteSequenceAsync(*result, snapshot);
  co_await PlayRewardFeedbackSequenceAsync(*result);
  // Undoes whatever the second spin left behind: the board goes idle, the Base wheel is visible
  // again and the lights listen to it, ready for the next game.
  ResetBoardAnimatorToIdle();
  SetWheelActive(_bonusRoulettePanel, false);
  SetWheelActive(_rouletteRoulettePanel, false);
  SetWheelActive(_roulettePanel, true);
  SetActiveRoulettePanel(_roulettePanel.Get());
  EndHandOver();
}

void CurtainCallMiniGamePanel::EndHandOver() {
  // The streak is zeroed before the texts and the mode change, since both write it to the event
  // record. Clearing it later would save the ended game's streak again once _rewardResolved is
  // false.
  _winStreak = 0;
  _rewardResolved = false;
  UpdateWinStreakTexts();
  SetMode(CurtainCallGameMode::Waiting);
  _rpsInputLocked = false;
  SetRpsButtonsInteractable(true);
}

// The result is held by reference across several awaits, so the caller must keep it alive until
// the task ends. HandleGameEndAsync does so by awaiting in place.
engine::Task<> CurtainCallMiniGamePanel::PlayRouletteSequenceAsync(const CurtainCallRewardResult& result,
                                                                   int32_t winStreakSnapshot) {
  if (_roulettePanel && result.BaseEntry != nullptr) {
    _roulettePanel->UpdateBaseDisplay(winStreakSnapshot, _multiplier);
    SetActiveRoulettePanel(_roulettePanel.Get());
    SetWheelActive(_bonusRoulettePanel, false);
    SetWheelActive(_rouletteRoulettePanel, false);
    if (_hideBaseRouletteOnBonus) SetWheelActive(_roulettePanel, true);
    co_await _roulettePanel->PlayBaseRouletteAsync(result.BaseEntry);
  }
  // A random result is complete after the Base spin. Otherwise at most one second spin follows,
  // with Bonus tested before Roulette, and it is left out when its wheel or the final entry is
  // missing.
  if (result.IsRandom) co_return;
  if (result.IsBonus && _bonusRoulettePanel && result.FinalEntry != nullptr) {
    // The board state is awaited before the wheels are swapped, so the Base wheel stays in view
    // while the board changes.
    co_await PlayBonusBoardTransitionAsync();
    if (_hideBaseRouletteOnBonus) SetWheelActive(_roulettePanel, false);
    SetWheelActive(_bonusRoulettePanel, true);
    _bonusRoulettePanel->UpdateBaseDisplay(winStreakSnapshot, _multiplier);
    // Made active before the spin starts, so that the start event already reaches the lights.
    SetActiveRoulettePanel(_bonusRoulettePanel.Get());
    co_await _bonusRoulettePanel->PlayBaseRouletteAsync(result.FinalEntry);
    co_return;
  }
  if (result.IsRoulette && _rouletteRoulettePanel && result.FinalEntry != nullptr) {
    co_await PlayRouletteBoardTransitionAsync();
    if (_hideBaseRouletteOnRoulette) SetWheelActive(_roulettePanel, false);
    SetWheelActive(_rouletteRoulettePanel, true);
    _rouletteRoulettePanel->UpdateBaseDisplay(winStreakSnapshot, _multiplier);
    SetActiveRoulettePanel(_rouletteRoulettePanel.Get());
    co_await _rouletteRoulettePanel->PlayBaseRouletteAsync(result.FinalEntry);
  }
}

// ---------------------------------------------------------------- the board

engine::Task<> CurtainCallMiniGamePanel::PlayBonusBoardTransitionAsync() {
  return PlayBoardStateAsync(_bonusBoardStateName, _bonusBoardTransitionDuration);
}

engine::Task<> CurtainCallMiniGamePanel::PlayRouletteBoardTransitionAsync() {
  return PlayBoardStateAsync(_rouletteBoardStateName, _rouletteBoardTransitionDuration);
}

// A plain function, not a coroutine: the state starts playing during the call, and the name is
// copied into WaitForBoardStateAsync, which may outlive the reference. An empty name plays nothing
// and just waits the fallback time.
engine::Task<> CurtainCallMiniGamePanel::PlayBoardStateAsync(const std::string& stateName, float fallbackDuration) {
  if (!_boardAnimator) return engine::CompletedTask();
  if (!stateName.empty()) {
    _boardAnimator->Play(stateName, 0, 0.0f);
    _boardAnimator->Advance(0.0f);
  }
  return WaitForBoardStateAsync(stateName, fallbackDuration, _rouletteDurationScale);
}

// Waits as long as the named state lasts. If the animator is not in that state, even one frame
// later, the fallback duration is used.
engine::Task<> CurtainCallMiniGamePanel::WaitForBoardStateAsync(std::string stateName, float fallbackDuration,
                                                                float durationScale) {
  if (!_boardAnimator) co_return;
  float duration = fallbackDuration;
  if (!stateName.empty()) {
    engine::AnimatorStateInfo info = _boardAnimator->GetCurrentAnimatorStateInfo(0);
    if (!info.IsName(stateName)) {
      co_await engine::NextFrame();
      // The animator may have gone during the frame that was waited.
      if (!_boardAnimator) co_return;
      info = _boardAnimator->GetCurrentAnimatorStateInfo(0);
    }
    if (info.IsName(stateName)) {
      // The sign is dropped because a state played backwards takes just as long, and a speed near
      // zero counts as 1 to keep the division sound. A length of 1.5 at speed -2 gives 0.75
      // seconds before scaling.
      float speed = std::fabs(info.speed);
      if (speed < 0.001f) speed = 1.0f;
      duration = std::max(0.0f, info.length / speed);
    }
  }
  duration = ScaleDuration(duration, durationScale);
  if (duration > 0.0f) co_await engine::Delay(Ms(duration), engine::DelayType::Unscaled);
}

void CurtainCallMiniGamePanel::ResetBoardAnimatorToIdle() {
  if (!_boardAnimator || _boardIdleStateName.empty()) return;
  _boardAnimator->Play(_boardIdleStateName, 0, 0.0f);
  _boardAnimator->Advance(0.0f);
}

// ---------------------------------------------------------------- feedback, points, popup

engine::Task<> CurtainCallMiniGamePanel::PlayRewardFeedbackSequenceAsync(const CurtainCallRewardResult& result) {
  // Without a final entry the neutral feedback is shown.
  ApplyResultFeedback(result.FinalEntry != nullptr ? result.FinalEntry->resultFeedbackType : EResultFeedbackType::Normal);
  _pendingPointToast = result.PointReward;
  ShowPendingPointToast();
  // Keeps the feedback object on screen for a while before the popup opens.
  if (_rewardFeedbackDelay > 0.0f) co_await engine::Delay(Ms(_rewardFeedbackDelay), engine::DelayType::Scaled);
  if (_curtainCallManager != nullptr && _curtainCallManager->MiniGameService() != nullptr)
    _curtainCallManager->MiniGameService()->NotifyPointChanged();
  ShowRewardOutcome(result);
  HideResultFeedback();
  InitializeNeonState();
}

void CurtainCallMiniGamePanel::ApplyResultFeedback(EResultFeedbackType type) {
  // Leaves both columns lit. PlayRewardFeedbackSequenceAsync resets them with InitializeNeonState
  // at its end.
  LightBothColumns(NeonOnColor);
  if (_goodFeedbackObject) _goodFeedbackObject->SetActive(type == EResultFeedbackType::Good);
  if (_normalFeedbackObject) _normalFeedbackObject->SetActive(type == EResultFeedbackType::Normal);
  if (_badFeedbackObject) _badFeedbackObject->SetActive(type == EResultFeedbackType::Bad);
}

void CurtainCallMiniGamePanel::ShowPendingPointToast() {
  if (_pendingPointToast >= 1) {
    const std::string text = LocalizationManager::GetLocalizedTextFormat("curtaincall_earn_point", _pendingPointToast);
    ToastManager::ShowToast(ToastData(text, 1.0f, ToastType::Default));
  }
  // Cleared even when nothing was shown, so the same points are not announced twice.
  _pendingPointToast = 0;
}

void CurtainCallMiniGamePanel::ShowRewardOutcome(const CurtainCallRewardResult& result) {
  // A reward of points alone opens no popup, as the toast has already announced it.
  if (result.CurrencyRewards.empty() && result.GrantedChips.empty() && result.GrantedEquipments.empty()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(result.CurrencyRewards, result.GrantedChips, result.GrantedEquipments,
                                     LocalizationManager::GetLocalizedText("reward_obtained"));
}

}  // namespace game
