/*
 * Draws the point balance against the current reward segment and claims rewards that have come
 * due. Enabling the component binds the services, subscribes to point changes and redraws at once;
 * after that, each point change runs a cancellable fill from the last known point. A fill that
 * reaches its target claims through the progress service, shows the popup, waits, and then sets up
 * the next segment. _lastPoint links the two paths, since both the direct redraw and the point
 * handler store the balance that the next fill starts from.
 */
#include "game/events/curtaincall/ui/CurtaincallProgressUI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/curtaincall/ui/CurtaincallRewardListPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

// std::nearbyint follows the current floating-point rounding mode; in the default mode 2.5 gives 2
// and 3.5 gives 4.
int32_t CurtaincallProgressUI::RoundHalfToEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

// The services are looked up again on every enable, because RefreshUI on its own only looks them
// up when the progress service pointer is null.
void CurtaincallProgressUI::OnEnable() {
  InitializeService();
  SetupButton(true);
  RefreshUI();
}

// Stops both sources of later updates: the subscriptions and a fill still under way.
void CurtaincallProgressUI::OnDisable() {
  SetupButton(false);
  StopProgressAnimation();
}

// Without a manager both service pointers become null, and the methods that use the progress
// service test it first.
void CurtaincallProgressUI::InitializeService() {
  _ccManager = FindManagerQuietly<CurtainCallManager>();
  _progressService = _ccManager != nullptr ? _ccManager->ProgressService() : nullptr;
  _miniGameService = _ccManager != nullptr ? _ccManager->MiniGameService() : nullptr;
}

void CurtaincallProgressUI::SetupButton(bool onActivation) {
  if (_firstRewardIcon) {
    // Removing before adding leaves one subscription however often the component is activated;
    // deactivation runs only the removal.
    _firstRewardIcon->OnItemClicked.RemoveAll(this);
    if (onActivation) {
      _firstRewardIcon->OnItemClicked.Add(this, &CurtaincallProgressUI::OnClickItem);
      // The icon's own detail popup is switched off because a tap on this icon opens the reward
      // list instead.
      _firstRewardIcon->SetShowDetailPopup(false);
    }
  }
  // The module is looked up again: the one bound at activation may have been replaced since.
  CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>();
  if (CurtainCallMiniGameService* games = manager != nullptr ? manager->MiniGameService() : nullptr) {
    games->OnPointChanged.RemoveAll(this);
    if (onActivation) games->OnPointChanged.Add(this, &CurtaincallProgressUI::HandlePointChanged);
  }
}

// The track is drawn before the claim check, so it is filled in even when nothing can be claimed.
// A successful claim draws it a second time.
void CurtaincallProgressUI::RefreshUI() {
  if (_progressService == nullptr) InitializeService();
  if (_progressService == nullptr) return;
  UpdateProgressBar();
  UpdateFirstClaimableReward();
  CheckAndClaimPendingRewards();
}

// Sets the bar without animation. The value is held inside the segment while the text shows the
// raw balance: with a segment from 100 to 300, a balance of 50 puts the bar at 100, 200 at 200,
// and 350 at 300 with the text "350/300".
void CurtaincallProgressUI::UpdateProgressBar() {
  if (_progressService == nullptr) return;
  const int32_t current = _progressService->CurProgress();
  int64_t before64 = 0;
  const auto target = static_cast<int32_t>(_progressService->GetTargetProgressForUI(before64));
  const auto before = static_cast<int32_t>(before64);
  if (_progressBar) {
    _progressBar->SetMinValue(static_cast<float>(before));
    // A target below 1 gives the bar a maximum of 100; the text still shows the target as
    // reported.
    _progressBar->SetMaxValue(static_cast<float>(target < 1 ? 100 : target));
    const int32_t value = current < before ? before : std::min(current, target);
    _progressBar->SetValueWithoutNotify(static_cast<float>(value));
  }
  UpdateProgressTexts(current, target);
  // The next point change starts its fill from the balance drawn here.
  _lastPoint = current;
}

void CurtaincallProgressUI::UpdateFirstClaimableReward() {
  if (_progressService == nullptr || !_firstRewardIcon) return;
  // With no reward to display, the icon keeps what it showed before.
  if (const auto row = _progressService->GetDisplayRewardForUI()) _firstRewardIcon->SetupItem(row->currencyType, row->amount);
}

// Claims without waiting for a fill. The icon and bar are read from the service again afterwards,
// because the claim can move the track on to another reward.
void CurtaincallProgressUI::CheckAndClaimPendingRewards() {
  if (_progressService == nullptr) return;
  CurtainCallProgressService::RewardMap rewards;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  if (!_progressService->ProcessAutoRewardClaim(rewards, chips, equipments)) return;
  ShowRewardPopup(rewards, chips, equipments);
  UpdateFirstClaimableReward();
  UpdateProgressBar();
}

void CurtaincallProgressUI::UpdateProgressTexts(int32_t currentPoint, int32_t maxPoint) {
  if (_progressText) _progressText->SetText(std::to_string(currentPoint) + "/" + std::to_string(maxPoint));
}

void CurtaincallProgressUI::ShowRewardPopup(const CurtainCallProgressService::RewardMap& rewards,
                                            const std::vector<Chip>& grantedChips,
                                            const std::vector<Equipment>& grantedEquipments) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  // Checked before Show, so a claim that granted nothing opens no empty popup.
  if (ui == nullptr || (rewards.empty() && grantedChips.empty() && grantedEquipments.empty())) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, grantedChips, grantedEquipments,
                                     LocalizationManager::GetLocalizedText("reward_received"));
}

void CurtaincallProgressUI::OnClickItem(ECurrencyType /*type*/, int32_t /*amount*/) {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<CurtaincallRewardListPopup>();
}

void CurtaincallProgressUI::HandlePointChanged(int32_t newPoint) {
  // The configured maximum, at least 1, serves only while no progress service is bound.
  int32_t max = std::max(1, _progressMaxPoint);
  if (_progressService != nullptr) {
    int64_t before = 0;
    max = static_cast<int32_t>(_progressService->GetTargetProgressForUI(before));
  }
  // The fill must receive the old _lastPoint, so the field is overwritten only after this call. It
  // then holds the new point while the bar is still moving, which is why a change during a fill
  // starts from that point.
  AnimateProgress(_lastPoint, newPoint, max);
  _lastPoint = newPoint;
  UpdateFirstClaimableReward();
}

// Can be called with no fill running. Resetting the pointer makes a second call return early and
// turns IsAnimating false.
void CurtaincallProgressUI::StopProgressAnimation() {
  if (_progressAnimCts == nullptr) return;
  _progressAnimCts->Cancel();
  _progressAnimCts->Dispose();
  _progressAnimCts.reset();
}

// Without a bar there is nothing to fill, so only the text is set, straight to the final point.
void CurtaincallProgressUI::AnimateProgress(int32_t fromPoint, int32_t toPoint, int32_t maxPoint) {
  if (!_progressBar) {
    UpdateProgressTexts(toPoint, maxPoint);
    return;
  }
  StopProgressAnimation();
  // A cancelled source cannot be used again, so each fill gets its own, and stopping one fill does
  // not touch the token of the next.
  _progressAnimCts = std::make_shared<engine::CancellationTokenSource>();
  RunProgressAnimationAsync(fromPoint, toPoint, maxPoint, _progressAnimCts->Token()).Forget();
}

// Moves the bar and text a step per frame, then hands over to HandleProgressComplete if the target
// was reached.
engine::Task<> CurtaincallProgressUI::RunProgressAnimationAsync(int32_t fromPoint, int32_t toPoint, int32_t maxPoint,
                                                                engine::CancellationToken token) {
  // The lower limit lets the loop run at least once even when the configured duration is zero or
  // negative.
  const float duration = std::max(MIN_ANIM_DURATION, _progressAnimDuration);
  float elapsed = 0.0f;
  // Both ends are held between 0 and the target: going from 250 to 400 with a target of 300 fills
  // from 250 to 300. The inner max keeps the upper bound from dropping below 0, which std::clamp
  // requires.
  const auto a = static_cast<float>(std::clamp(fromPoint, 0, std::max(0, maxPoint)));
  const auto b = static_cast<float>(std::clamp(toPoint, 0, std::max(0, maxPoint)));
  // Cancellation ends the fill quietly and other exceptions are logged here, because the caller
  // forgets the task and would not see them.
  try {
    while (elapsed < duration) {
      if (token.IsCancellationRequested() || IsDestroyed()) co_return;
      elapsed += engine::Time::unscaledDeltaTime();
      // A long last frame can push elapsed past the duration; the clamp stops the fill at its end.
      // Halfway from 100 to 300, t is 0.5 and the value 200.
      const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
      const float value = a + (b - a) * t;
      if (_progressBar) _progressBar->SetValueWithoutNotify(value);
      UpdateProgressTexts(RoundHalfToEven(value), maxPoint);
      co_await engine::NextFrame(token);
    }
    if (IsDestroyed()) co_return;
    // Writes the end value itself, so no interpolation rounding is left in the bar or the text.
    if (_progressBar) _progressBar->SetValueWithoutNotify(b);
    UpdateProgressTexts(static_cast<int32_t>(b), maxPoint);
    // b is already limited to the target, so equality means it was reached. The unclamped toPoint
    // is passed on, since 400 points against a target of 300 may also cover the next target.
    if (b >= static_cast<float>(maxPoint) && _progressService != nullptr) co_await HandleProgressComplete(toPoint, token);
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    // The next point change or refresh draws the bar again.
    RLog::LogException(std::current_exception());
  }
}

// Runs inside the fill's task and shares its token, so a new point change or disabling also cuts
// the wait short.
engine::Task<> CurtaincallProgressUI::HandleProgressComplete(int32_t currentPoint, engine::CancellationToken token) {
  if (_progressService == nullptr) co_return;
  CurtainCallProgressService::RewardMap rewards;
  std::vector<Chip> chips;
  std::vector<Equipment> equipments;
  if (!_progressService->ProcessAutoRewardClaim(rewards, chips, equipments)) co_return;
  ShowRewardPopup(rewards, chips, equipments);
  UpdateFirstClaimableReward();
  // Cancellation comes back as a bool here instead of an exception. The claim and popup are
  // already done by then; only the drawing of the next segment is dropped.
  const bool canceled = co_await engine::SuppressCancellationThrow(
      engine::Delay(NEXT_SEGMENT_DELAY_MS, engine::DelayType::Unscaled, token));
  // State is tested again because the component or its service binding may have changed during the
  // wait.
  if (canceled || IsDestroyed() || _progressService == nullptr) co_return;
  int64_t before = 0;
  const auto target = static_cast<int32_t>(_progressService->GetTargetProgressForUI(before));
  // The claim may have moved the target, so it is read again. If 400 points meet a new target of
  // 500, the ordinary redraw shows the partly filled segment.
  if (target < 1 || currentPoint < target) {
    UpdateProgressBar();
    co_return;
  }
  if (_progressBar) {
    _progressBar->SetMinValue(static_cast<float>(before));
    _progressBar->SetMaxValue(static_cast<float>(target));
    _progressBar->SetValueWithoutNotify(0.0f);
  }
  UpdateProgressTexts(0, target);
}

}  // namespace game
