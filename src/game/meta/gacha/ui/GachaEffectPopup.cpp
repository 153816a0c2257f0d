/*
 * Plays the reveal of a draw, stepping through the rarities up to the best chip, and hands the
 * chips to the result popup. The tap-driven reveal starts in Initialize and runs through
 * FlowAsync; _cts, _skipRequested and _advanceTcs steer it. The frame-driven sequence starts in
 * ShowGachaEffect and is steered by _gachaEffectCts and isSkipped. Both share the step objects,
 * the animator and the single zoom tween. Closing cancels both and gives back the time scale and
 * the music volume, which are global and would otherwise stay changed.
 */
#include "game/meta/gacha/ui/GachaEffectPopup.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/FixedStep.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/gacha/ui/GachaResultPopup.h"
#include "game/meta/gacha/ui/GachaUI.h"
#include "game/meta/shops/ui/ShopMainUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
// These two names have to match the parameters of the animator the layout assigns.
constexpr const char* kEffectFinishedParam = "IsFinished";
constexpr const char* kEffectUpgradeTrigger = "IsUpgrade";
constexpr float kEffectFinishHoldSeconds = 0.5f;
constexpr float kGachaEffectFinishedWaitSeconds = 0.2f;
constexpr float kGachaEffectAfterZoomOutSeconds = 1.0f;

// Seconds to whole milliseconds, rounded to the nearest: 0.0126 gives 12.6 + 0.5 and so 13.
// Negative durations count as zero.
int32_t EffectMs(float seconds) { return static_cast<int32_t>(std::max(0.0f, seconds) * 1000.0f + 0.5f); }

void ShowEffectObject(const engine::Ref<engine::GameObject>& go, bool visible) {
  if (engine::GameObject* object = go.Get()) object->SetActive(visible);
}
}  // namespace

// ---------------------------------------------------------------- creation and opening

void GachaEffectPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::Button* close = _closeButton.Get()) close->onClick.Add(this, &GachaEffectPopup::OnCloseButtonCliked);
  // The layout names its zoom target; without one the screen itself is zoomed.
  if (!_zoomTarget) _zoomTarget = gameObject()->GetComponent<engine::RectTransform>();
  HideAllEffects();
  // The reveal's indices are positions in this list, so the order of the enumeration's values is
  // the order of the steps.
  _rarityOrder.clear();
  for (EChipRarityType rarity : engine::EnumValues<EChipRarityType>()) _rarityOrder.push_back(rarity);
}

void GachaEffectPopup::OnDestroy() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
  if (engine::Button* skip = _skipButton.Get()) skip->onClick.RemoveAll(this);
  if (engine::Button* tap = _tapCatcherButton.Get()) tap->onClick.RemoveAll(this);
  // Closing cancelled the reveal; destroyed without closing, it is let go.
  _cts.reset();
  StopGachaEffect();
  StopZoom();
  // EndSlowMotion and RestoreMusic return at once when their effect is not active, so they can run
  // again here after Closed.
  EndSlowMotion();
  AudioUtils::StopSFX(SFX_LOOP);
  RestoreMusic();
}

void GachaEffectPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The type is read before the chips because the reveal that Initialize starts depends on
  // _currentGachaType. A parameter of another type is ignored and leaves the earlier value.
  if (!param.empty())
    if (const auto* type = std::any_cast<EGachaType>(&param[0])) _currentGachaType = *type;
  if (param.size() > 1)
    if (const auto* chips = std::any_cast<ChipList>(&param[1])) Initialize(*chips);
  ShowEffectObject(_guideText, _currentGachaType != EGachaType::Rare);
  TakeOverMusic();
  AudioUtils::RequestPlaySFX(SFX_START);
  SetBottomTab(false);
}

void GachaEffectPopup::Closed(const UIParams& param) {
  // The token is cancelled before the zoom is stopped, so a finish whose zoom wait then ends finds
  // the cancellation and does not open the result popup.
  CancelReveal();
  StopGachaEffect();
  StopZoom();
  EndSlowMotion();
  AudioUtils::StopSFX(SFX_LOOP);
  RestoreMusic();
  UIBase::Closed(param);
}

// ---------------------------------------------------------------- the reveal

void GachaEffectPopup::Initialize(const ChipList& chips) {
  _isInitialized = true;
  _chips = chips;
  std::shared_ptr<Chip> best;
  // The strict comparison keeps the first chip among equals: of Rare, Epic, Epic the first Epic
  // sets the target. Null entries are passed over; if no chip is left, StartReveal logs the error
  // and starts nothing.
  for (const auto& chip : _chips)
    if (chip != nullptr && (best == nullptr || static_cast<int32_t>(chip->rarity) > static_cast<int32_t>(best->rarity))) best = chip;
  if (!disableGachaLoopSfx) AudioUtils::RequestPlaySFX(SFX_LOOP);
  StartReveal(best, {});
}

void GachaEffectPopup::StartReveal(std::shared_ptr<Chip> chip, std::function<void()> onComplete) {
  if (chip == nullptr) {
    RLog::LogError("Chip data is null!");
    if (onComplete) onComplete();
    return;
  }
  if (engine::Button* skip = _skipButton.Get()) skip->gameObject()->SetActive(true);
  onEffectComplete = onComplete;
  _targetRarity = chip->rarity;
  const auto found = std::find(_rarityOrder.begin(), _rarityOrder.end(), _targetRarity);
  // A rarity missing from the order falls back to the first step. With Epic as the fourth entry,
  // an Epic chip gives index 3.
  _targetIndex = found == _rarityOrder.end() ? 0 : static_cast<int32_t>(found - _rarityOrder.begin());
  // The running reveal has to be cancelled before its source is replaced. Its own completion
  // callback still runs, since RunRevealAsync calls it after a cancellation too.
  CancelReveal();
  _cts.emplace();
  _skipRequested = false;
  SetTapInteractable(true);
  if (engine::Button* skip = _skipButton.Get()) skip->SetInteractable(true);
  BindRevealButtons();
  RunRevealAsync(std::move(onComplete), _cts->Token()).Forget();
}

void GachaEffectPopup::BindRevealButtons() {
  if (engine::Button* tap = _tapCatcherButton.Get()) {
    // Removing before adding leaves one binding per button, however many reveals this popup plays.
    tap->onClick.Remove(this, &GachaEffectPopup::Advance);
    tap->onClick.Add(this, &GachaEffectPopup::Advance);
  }
  if (engine::Button* skip = _skipButton.Get()) {
    skip->onClick.Remove(this, &GachaEffectPopup::Skip);
    skip->onClick.Add(this, &GachaEffectPopup::Skip);
  }
}

engine::Task<> GachaEffectPopup::RunRevealAsync(std::function<void()> onComplete, engine::CancellationToken token) {
  try {
    co_await FlowAsync(token);
  } catch (const engine::OperationCanceled&) {
    // A skip, a new reveal or the screen closing ended it.
  }
  // Reached after a normal end and after a cancellation alike. Any other exception leaves the
  // method before the callback.
  if (onComplete) onComplete();
}

// Raises _currentIndex to _targetIndex, one tap per step, and then plays the finish. From index 2
// to target 4 it takes two taps, running StepAsync for 3 and 4; with start and target equal the
// finish follows without a tap.
engine::Task<> GachaEffectPopup::FlowAsync(engine::CancellationToken token) {
  const bool firstStart = _currentIndex == StartIndex(_currentGachaType);
  if (engine::RectTransform* target = _zoomTarget.Get()) target->SetLocalScale({1.0f, 1.0f});
  co_await engine::NextFrame(token);
  if (startHoldDuration > 0.0f) co_await engine::Delay(EffectMs(startHoldDuration), engine::DelayType::Scaled, token);
  while (_currentIndex < _targetIndex && !_skipRequested) {
    const Decision decision = co_await WaitForTapAsync(token);
    if (decision == Decision::Skip) break;
    // A Rare gacha has no steps in between: one tap jumps straight to the target's effect.
    if (_currentGachaType == EGachaType::Rare) {
      _currentIndex = _targetIndex;
      StopZoom();
      ActivateStepEffect(_targetRarity);
      ShowOnlyStep(_targetRarity);
      break;
    }
    ++_currentIndex;
    // Taps are refused while a step plays. The cancellation is noted and thrown again only further
    // down, so that the lock is released first.
    _clickLocked = true;
    SetTapInteractable(false);
    bool stepCancelled = false;
    try {
      co_await StepAsync(_currentIndex, firstStart, token);
    } catch (const engine::OperationCanceled&) {
      stepCancelled = true;
    }
    _clickLocked = false;
    SetTapInteractable(true);
    if (stepCancelled) throw engine::OperationCanceled(token);
    // A step thus holds twice, once inside StepAsync and once here: 0.5 s makes 1 s before the
    // next tap counts. A tap during this second hold does nothing because WaitForTapAsync has
    // cleared _advanceTcs, while a skip ends the hold at its next frame check.
    if (stepHoldDuration > 0.0f) co_await BreakableHoldAsync(stepHoldDuration, token);
  }
  // Skip has already shown the result, so showing it again here would repeat the hand-over.
  if (_skipRequested) co_return;
  // Only a start index above the target gets here, as the loop then never ran; the result opens
  // without the finish.
  if (_currentIndex != _targetIndex) {
    ShowResultPopup();
    co_return;
  }
  co_await FinishAsync(token);
}

engine::Task<> GachaEffectPopup::StepAsync(int32_t index, bool firstStart, engine::CancellationToken token) {
  // A zoom still running would keep changing the scale during the new step.
  StopZoom();
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kEffectUpgradeTrigger);
  const EChipRarityType rarity = RarityAt(index);
  if (!firstStart) ActivateStepEffect(rarity);
  ShowOnlyStep(rarity);
  if (stepHoldDuration > 0.0f) co_await engine::Delay(EffectMs(stepHoldDuration), engine::DelayType::Scaled, token);
}

engine::Task<> GachaEffectPopup::FinishAsync(engine::CancellationToken token) {
  if (engine::Button* skip = _skipButton.Get()) skip->gameObject()->SetActive(false);
  if (!_skipRequested && finalExtraHold > 0.0f)
    co_await engine::Delay(EffectMs(finalExtraHold), engine::DelayType::Scaled, token);
  bool began = false;
  // A scale of practically 1 is not worth a change. Scaled delays stretch while the slow motion
  // lasts: at scale 0.5, a hold of 0.5 s takes 1 s of real time.
  if (slowMotionOnlyFinish && slowMotionScale < 0.999f) {
    BeginSlowMotion();
    began = true;
  }
  std::exception_ptr failure;
  try {
    co_await ZoomAsync(zoomScale, zoomInDuration, true);
    if (_skipRequested) StopZoom();
    // ZoomAsync takes no token, so a cancellation during the zoom has to be looked for after it;
    // the same holds for the zoom out below.
    if (token.IsCancellationRequested()) throw engine::OperationCanceled(token);
    SetFinished(true);
    if (finishHoldDuration > 0.0f)
      co_await engine::Delay(EffectMs(kEffectFinishHoldSeconds), engine::DelayType::Scaled, token);
    co_await ZoomAsync(1.0f, zoomOutDuration, false);
    if (token.IsCancellationRequested()) throw engine::OperationCanceled(token);
  } catch (...) {
    failure = std::current_exception();
  }
  // However the finish ends, the world runs at its own speed again.
  if (began) EndSlowMotion();
  if (failure) std::rethrow_exception(failure);
  ShowResultPopup();
}

// Waits until Advance or Skip completes _advanceTcs, or the token cancels it. Skip cancels the
// token before it completes the source, so a flow already waiting here normally leaves through the
// exception and not with Decision::Skip.
engine::Task<GachaEffectPopup::Decision> GachaEffectPopup::WaitForTapAsync(engine::CancellationToken token) {
  if (!_advanceTcs) _advanceTcs.emplace();
  if (_skipRequested) co_return Decision::Skip;
  // The wait and the registration use this copy, which shares its completion with the member, so
  // they stay valid once the member is reset.
  engine::TaskCompletionSource<> tcs = *_advanceTcs;
  engine::CancellationRegistration registration = token.Register([tcs] { tcs.TrySetCanceled(); });
  bool cancelled = false;
  try {
    co_await tcs.GetTask();
  } catch (const engine::OperationCanceled&) {
    cancelled = true;
  }
  registration.Dispose();
  // A source completes only once, so the next wait needs a new one. Until then Advance finds none
  // and the tap is dropped, not stored.
  _advanceTcs.reset();
  if (cancelled) throw engine::OperationCanceled(token);
  co_return _skipRequested ? Decision::Skip : Decision::Advance;
}

engine::Task<> GachaEffectPopup::BreakableHoldAsync(float seconds, engine::CancellationToken token) {
  const double end = engine::Time::timeAsDouble() + static_cast<double>(seconds);
  // The frame wait has no token, so skip and cancellation are checked once per frame here. A hold
  // of zero or less returns without waiting a frame.
  while (engine::Time::timeAsDouble() < end) {
    if (_skipRequested) co_return;
    if (token.IsCancellationRequested()) throw engine::OperationCanceled(token);
    co_await engine::NextFrame();
  }
}

engine::TweenPtr GachaEffectPopup::StartZoom(float scale, float duration, bool in) {
  engine::Transform* target = _zoomTarget.Get();
  if (target == nullptr) return nullptr;
  // One tween at a time may drive the target's scale, so the previous one is killed first.
  StopZoom();
  engine::TweenPtr tween = engine::Tweens::Scale(target, scale, duration);
  tween->SetEase(in ? engine::Ease::OutCubic : engine::Ease::InOutCubic).SetUpdate(zoomIgnoreTimeScale);
  _zoomTween = tween;
  return tween;
}

engine::Task<> GachaEffectPopup::ZoomAsync(float scale, float duration, bool in) {
  engine::TweenPtr tween = StartZoom(scale, duration, in);
  // Without a zoom target there is no tween, and the reveal goes on without the zoom.
  if (!tween) co_return;
  co_await engine::Tweens::WaitForCompletion(tween);
}

void GachaEffectPopup::Advance() {
  // _isInitialized is cleared once the result is shown, so a late tap on the catcher does nothing.
  if (_clickLocked || !_isInitialized) return;
  if (_advanceTcs) _advanceTcs->TrySetResult();
}

void GachaEffectPopup::Skip() {
  if (_skipRequested) return;
  // Set first, so that a second call returns above and code resumed by the steps below already
  // sees the skip.
  _skipRequested = true;
  if (engine::Button* skip = _skipButton.Get()) skip->SetInteractable(false);
  if (engine::Button* tap = _tapCatcherButton.Get()) tap->SetInteractable(false);
  StopZoom();
  EndSlowMotion();
  // This has to come before the finish effect is switched on, because it hides the finish effects
  // as well.
  HideAllEffects();
  AudioUtils::RequestPlaySFX(SFX_FINISH);
  // A rarity without a finish effect of its own uses the common one.
  if (engine::GameObject* finish = FinishVFX(_targetRarity)) finish->SetActive(true);
  else ShowEffectObject(commonFinishVFX, true);
  _currentIndex = _targetIndex;
  SetFinished(true);
  ShowResultPopup();
  // The flow is cancelled only after the result is shown. It then ends without reaching its own
  // ShowResultPopup, and RunRevealAsync still calls the completion callback.
  if (_cts) _cts->Cancel();
  if (_advanceTcs) _advanceTcs->TrySetResult();
}

// ---------------------------------------------------------------- the result, closing, failure

void GachaEffectPopup::ShowResultPopup() {
  _isInitialized = false;
  if (engine::Button* skip = _skipButton.Get()) skip->gameObject()->SetActive(false);
  PassResultToPopup();
  SetBottomTab(true);
}

// Copies of the drawn chips, one each, to the result popup: refreshed when open, else opened.
void GachaEffectPopup::PassResultToPopup() {
  ChipList display;
  for (const auto& chip : _chips) {
    if (chip == nullptr) continue;
    std::shared_ptr<Chip> copy = chip->Clone();
    // The quantity is changed on the clone, so the chips in _chips keep theirs. Two equal chips in
    // the draw become two entries of 1, not one entry of 2.
    copy->quantity = 1;
    display.push_back(std::move(copy));
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui != nullptr) {
    // An open result popup receives only the chips; the gacha type is passed only when it is newly
    // shown.
    if (auto* open = dynamic_cast<GachaResultPopup*>(ui->IsOpened<GachaResultPopup>()))
      open->DisplayGachaResult(display).Forget();
    else
      ui->Show<GachaResultPopup>({_currentGachaType, display});
  }
}

void GachaEffectPopup::OnCloseButtonCliked() {
  StopGachaEffect();
  AudioUtils::PlayButtonClick();
  AudioUtils::StopSFX(SFX_LOOP);
  RestoreMusic();
  HideAllEffects();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // The search includes inactive children, so the gacha page is refreshed even while another shop
  // page covers it.
  if (UIBase* shop = ui->IsOpened<ShopMainUI>())
    if (auto* gacha = shop->gameObject()->GetComponentInChildren<GachaUI>(true)) gacha->UpdateUI();
  ui->Hide<GachaResultPopup>();
  ui->Hide(this);
}

void GachaEffectPopup::InitializeFailed() {
  // The confirm popup can outlive this one, so its callback holds a Ref and checks it instead of
  // keeping a bare pointer.
  engine::Ref<GachaEffectPopup> self(this);
  ConfirmPopupUI::ShowConfirmPopup(LocalizationManager::GetLocalizedText("server_response_error"),
                                   LocalizationManager::GetLocalizedText("confirm"), {}, [self] {
                                     if (GachaEffectPopup* popup = self.Get()) popup->OnCloseButtonCliked();
                                   });
}

// Belongs before Initialize, not after it: it clears _isInitialized, without which Advance ignores
// taps, and hides the skip button that StartReveal shows. It cancels no running reveal.
void GachaEffectPopup::ResetGachaEffect() {
  if (engine::Button* skip = _skipButton.Get()) {
    skip->SetInteractable(true);
    skip->gameObject()->SetActive(false);
  }
  SetBottomTab(false);
  _currentIndex = StartIndex(_currentGachaType);
  HideAllEffects();
  SetFinished(false);
  _skipRequested = false;
  isSkipped = false;
  _isInitialized = false;
}

// ---------------------------------------------------------------- the frame-driven sequence

void GachaEffectPopup::ShowGachaEffect(std::shared_ptr<Chip> chip, std::function<void()> onComplete) {
  if (chip == nullptr) {
    RLog::LogError("Chip data is null!");
    if (onComplete) onComplete();
    return;
  }
  StopGachaEffect();
  isSkipped = false;
  const auto found = std::find(_rarityOrder.begin(), _rarityOrder.end(), chip->rarity);
  // A rarity missing from the order plays all steps up to the last one, whereas StartReveal falls
  // back to the first.
  const int32_t endIndex = found == _rarityOrder.end() ? static_cast<int32_t>(_rarityOrder.size()) - 1
                                                      : static_cast<int32_t>(found - _rarityOrder.begin());
  _gachaEffectCts.emplace();
  GachaEffectAsync(RarityAt(endIndex), endIndex, std::move(onComplete), _gachaEffectCts->Token()).Forget();
}

void GachaEffectPopup::OnSkipButtonClicked() {
  AudioUtils::PlayButtonClick();
  // Only a flag: the sequence polls it in its holds and zooms and ends the current one at the next
  // check.
  isSkipped = true;
}

engine::Task<> GachaEffectPopup::GachaEffectAsync(EChipRarityType target, int32_t endIndex, std::function<void()> onComplete,
                                                  engine::CancellationToken token) {
  try {
    co_await FadeInCanvasAsync(fadeInDuration, token);
    bool skipped = co_await SkippableHoldAsync(startHoldDuration, token);
    // effectDuration is shared equally by the steps: 2 s with endIndex 3 gives 0.5 s each, to
    // which every step adds upgradeHoldDuration and the last one finalExtraHold. The lower bound
    // of 1 prevents a division by zero when the order is empty and endIndex is -1.
    const float stepLength = effectDuration / static_cast<float>(std::max(1, endIndex + 1));
    for (int32_t index = 0; index <= endIndex && !skipped; ++index) {
      if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kEffectUpgradeTrigger);
      skipped = co_await SkippableHoldAsync(upgradeHoldDuration, token);
      if (skipped) break;
      const EChipRarityType rarity = RarityAt(index);
      ActivateStepEffect(rarity);
      ShowOnlyStep(rarity);
      const bool last = index == endIndex;
      skipped = co_await SkippableHoldAsync(stepLength + (last ? finalExtraHold : 0.0f), token);
    }
    if (!skipped) skipped = co_await SkippableZoomAsync(zoomScale, zoomInDuration, true, token);
    if (skipped) {
      // A skip before the finish lands on the chip's own step.
      StopZoom();
      ActivateStepEffect(target);
      ShowOnlyStep(target);
    } else {
      SetFinished(true);
      bool late = co_await SkippableHoldAsync(kGachaEffectFinishedWaitSeconds, token);
      if (!late) late = co_await SkippableZoomAsync(1.0f, zoomOutDuration, false, token);
      if (!late) late = co_await SkippableHoldAsync(kGachaEffectAfterZoomOutSeconds, token);
      // A skip after the finish has begun clears the effects instead of returning to the chip's
      // step.
      if (late) {
        StopZoom();
        HideAllEffects();
      }
    }
  } catch (const engine::OperationCanceled&) {
    // Stopped: closing, hiding or a newer sequence. Nothing more is shown or run.
    co_return;
  }
  SetBottomTab(true);
  PassResultToPopup();
  // The source is dropped before the callback, so a sequence the callback starts keeps the new
  // source it creates.
  if (_gachaEffectCts) {
    _gachaEffectCts->Dispose();
    _gachaEffectCts.reset();
  }
  if (onComplete) onComplete();
}

engine::Task<> GachaEffectPopup::FadeInCanvasAsync(float seconds, engine::CancellationToken token) {
  // A duration of zero or less shows the canvas at once, and the loop with its division is never
  // entered.
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(seconds > 0.0f ? 0.0f : 1.0f);
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    co_await engine::NextFrame(token);
    elapsed += engine::Time::deltaTime();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(std::min(1.0f, elapsed / seconds));
  }
}

// Waits frame by frame; true as soon as a skip is seen (also on the hold's last frame).
engine::Task<bool> GachaEffectPopup::SkippableHoldAsync(float seconds, engine::CancellationToken token) {
  float elapsed = 0.0f;
  while (elapsed < seconds) {
    if (isSkipped) co_return true;
    co_await engine::NextFrame(token);
    elapsed += engine::Time::deltaTime();
  }
  co_return isSkipped;
}

engine::Task<bool> GachaEffectPopup::SkippableZoomAsync(float scale, float duration, bool in, engine::CancellationToken token) {
  engine::TweenPtr tween = StartZoom(scale, duration, in);
  while (tween && !tween->IsFinished()) {
    // The tween is still running when a skip returns here, so the caller has to stop the zoom.
    if (isSkipped) co_return true;
    co_await engine::NextFrame(token);
  }
  co_return isSkipped;
}

void GachaEffectPopup::StopGachaEffect() {
  if (_gachaEffectCts) {
    // Cancelling makes the sequence leave at its next frame wait, without a result popup and
    // without its completion callback.
    _gachaEffectCts->Cancel();
    _gachaEffectCts->Dispose();
    _gachaEffectCts.reset();
  }
}

// ---------------------------------------------------------------- effects, slow motion, music

engine::GameObject* GachaEffectPopup::StepVFX(EChipRarityType rarity) const {
  switch (rarity) {
    case EChipRarityType::Common: return commonVFX.Get();
    case EChipRarityType::Uncommon: return uncommonVFX.Get();
    case EChipRarityType::Rare: return rareVFX.Get();
    case EChipRarityType::Epic: return epicVFX.Get();
    case EChipRarityType::Legendary: return legendaryVFX.Get();
    case EChipRarityType::Mythic: return mythicVFX.Get();
    case EChipRarityType::Transcend: return transcendVFX.Get();
  }
  return nullptr;
}

engine::GameObject* GachaEffectPopup::FinishVFX(EChipRarityType rarity) const {
  switch (rarity) {
    case EChipRarityType::Common: return commonFinishVFX.Get();
    case EChipRarityType::Uncommon: return uncommonFinishVFX.Get();
    case EChipRarityType::Rare: return rareFinishVFX.Get();
    case EChipRarityType::Epic: return epicFinishVFX.Get();
    case EChipRarityType::Legendary: return legendaryFinishVFX.Get();
    case EChipRarityType::Mythic: return mythicFinishVFX.Get();
    case EChipRarityType::Transcend: return transcendFinishVFX.Get();
  }
  return nullptr;
}

const char* GachaEffectPopup::StepSound(EChipRarityType rarity) {
  switch (rarity) {
    case EChipRarityType::Uncommon: return "gacha_effect_uncommon";
    case EChipRarityType::Rare: return "gacha_effect_rare";
    case EChipRarityType::Epic: return "gacha_effect_epic";
    case EChipRarityType::Legendary: return "gacha_effect_legendary";
    case EChipRarityType::Mythic: return "gacha_effect_mythic";
    case EChipRarityType::Transcend: return "gacha_effect_transcend";
    // Common has no sound of its own; ActivateStepEffect plays nothing for an empty name.
    default: return "";
  }
}

EChipRarityType GachaEffectPopup::RarityAt(int32_t index) const {
  // An index outside the order reads as Common, which also covers an order that is still empty.
  if (index < 0 || index >= static_cast<int32_t>(_rarityOrder.size())) return EChipRarityType::Common;
  return _rarityOrder[static_cast<size_t>(index)];
}

void GachaEffectPopup::ActivateStepEffect(EChipRarityType rarity) {
  // Hides the finish effects too, which ShowOnlyStep never touches.
  HideAllEffects();
  const std::string_view sound = StepSound(rarity);
  if (!sound.empty()) AudioUtils::RequestPlaySFX(sound);
  if (engine::GameObject* step = StepVFX(rarity)) step->SetActive(true);
}

void GachaEffectPopup::ShowOnlyStep(EChipRarityType rarity) {
  for (EChipRarityType each : _rarityOrder)
    if (engine::GameObject* step = StepVFX(each)) step->SetActive(each == rarity);
}

void GachaEffectPopup::HideAllEffects() {
  // Walks the enumeration and not _rarityOrder, because OnCreate calls this before that list is
  // filled.
  for (EChipRarityType each : engine::EnumValues<EChipRarityType>()) {
    if (engine::GameObject* step = StepVFX(each)) step->SetActive(false);
    if (engine::GameObject* finish = FinishVFX(each)) finish->SetActive(false);
  }
}

void GachaEffectPopup::SetTapInteractable(bool interactable) {
  if (engine::Button* tap = _tapCatcherButton.Get()) tap->SetInteractable(interactable);
}

void GachaEffectPopup::SetFinished(bool finished) {
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(kEffectFinishedParam, finished);
}

void GachaEffectPopup::SetBottomTab(bool visible) { ShowEffectObject(_buttomTab, visible); }

void GachaEffectPopup::StopZoom() {
  if (_zoomTween) {
    _zoomTween->Kill();
    _zoomTween.reset();
  }
}

void GachaEffectPopup::CancelReveal() {
  if (_cts) {
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
  }
}

void GachaEffectPopup::BeginSlowMotion() {
  // A second call would save the slowed values as the originals, and EndSlowMotion could no longer
  // restore normal speed.
  if (_slowActive) return;
  _origTimeScale = engine::Time::timeScale();
  _origFixedDeltaTime = engine::FixedStep::fixedDeltaTime();
  engine::Time::SetTimeScale(slowMotionScale);
  // The fixed step shrinks with the time scale, so the number of fixed steps per real second stays
  // the same: 0.02 s at scale 0.5 becomes 0.01 s.
  engine::FixedStep::SetFixedDeltaTime(_origFixedDeltaTime * slowMotionScale);
  _slowActive = true;
}

void GachaEffectPopup::EndSlowMotion() {
  if (!_slowActive) return;
  engine::Time::SetTimeScale(_origTimeScale);
  engine::FixedStep::SetFixedDeltaTime(_origFixedDeltaTime);
  _slowActive = false;
}

void GachaEffectPopup::TakeOverMusic() {
  // Taken over once only: a second call would start another fade beside the running one.
  if (_audioTakenOver || !AudioUtils::IsAudioManagerReady()) return;
  try {
    // The volume to return to comes from the saved preference, or 1.0 when none is stored, and not
    // from what is playing now.
    const float volume = engine::Prefs::Default().GetFloat("BGMVolume", 1.0f);
    _prevMusicVolume = volume;
    _currentMusicVolume = volume;
    // The fade can outlive the popup, so both callbacks go through a Ref.
    engine::Ref<GachaEffectPopup> self(this);
    auto tween = engine::Tweens::To<float>(
        [self] { return self.Get() != nullptr ? self.Get()->_currentMusicVolume : 0.0f; },
        [self](const float& value) {
          if (GachaEffectPopup* popup = self.Get()) popup->_currentMusicVolume = value;
          AudioUtils::SetVolume("Music", value, false);
        },
        0.0f, bgmFadeDuration);
    tween->SetEase(engine::Ease::OutSine).SetUpdate(engine::TweenTime::Unscaled);
    _bgmFadeTween = tween;
    _audioTakenOver = true;
  } catch (...) {
    // The music stays as it is.
  }
}

void GachaEffectPopup::RestoreMusic() {
  if (!_audioTakenOver) return;
  try {
    if (AudioUtils::IsAudioManagerReady()) {
      // A fade left running would go on pulling the volume down after it was restored.
      if (_bgmFadeTween) _bgmFadeTween->Kill();
      // A negative value marks that no volume is remembered; the preference is then read again.
      const float volume = _prevMusicVolume >= 0.0f ? _prevMusicVolume : engine::Prefs::Default().GetFloat("BGMVolume", 1.0f);
      AudioUtils::SetVolume("Music", volume, false);
    }
  } catch (...) {
    // Nothing to give back.
  }
  // The state is cleared even when the restore failed or the audio was not ready, so the next
  // opening can take the music over again.
  _bgmFadeTween.reset();
  _audioTakenOver = false;
  _prevMusicVolume = -1.0f;
  _currentMusicVolume = -1.0f;
}

}  // namespace game
