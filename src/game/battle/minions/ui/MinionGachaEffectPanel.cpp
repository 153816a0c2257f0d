/*
 * Runs the reveal after a draw as a chain of coroutines, while events in the animation clip switch
 * the coloured effects on. PlayEffectAsync stores the rewards and works out their rarity before it
 * activates the panel, because the handlers of those events read both the highest rarity and
 * hasFragment. Each phase waits in WaitAdvanceOrDelayAsync, where a tap resolves a shared
 * completion source that races a timer. One cancellation source covers a run; disabling or
 * destroying the panel cancels it, and disabling also stops the looping sounds.
 */
#include "game/battle/minions/ui/MinionGachaEffectPanel.h"

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace minion_effect_panel_detail {

void SetShownFx(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(shown);
}

// The wait is handed over in whole milliseconds, so 2.0 becomes 2000 and any fraction of a
// millisecond is dropped.
engine::Task<> ScaledDelay(float seconds, engine::CancellationToken ct) {
  co_await engine::Delay(static_cast<int32_t>(seconds * 1000.0f), engine::DelayType::Scaled, ct);
}

}  // namespace minion_effect_panel_detail

using namespace minion_effect_panel_detail;  // NOLINT(google-build-using-namespace)

// ---------------------------------------------------------------- relay

void AnimationInvoke::Awake() {
  // The string has to match the event name in the animation clip; an event under another name does
  // not reach the subscribers.
  BindAnimationEvent("Invoke", [this](const engine::AnimationEvent&) { Invoke(); });
}

// ---------------------------------------------------------------- panel

void MinionGachaEffectPanel::BindInputs() {
  if (engine::Button* button = _tapCatcherButton.Get()) {
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, &MinionGachaEffectPanel::Advance);
  }
}

void MinionGachaEffectPanel::UnbindInputs() {
  if (engine::Button* button = _tapCatcherButton.Get()) button->onClick.RemoveAll(this);
}

void MinionGachaEffectPanel::Awake() {
  BindInputs();
  // Hashed once, so ResetAnimation clears the parameter that _boolFinished named at this moment.
  // Changing the string later would part it from the parameter PlayFinishPhaseAsync sets by name.
  finishAnimationHash = engine::Animator::StringToHash(_boolFinished);
  BindAnimationEvent("InitializeAnimation", [this](const engine::AnimationEvent&) { InitializeAnimation(); });
  BindAnimationEvent("ActivateFinishVFXByRarity", [this](const engine::AnimationEvent&) { ActivateFinishVFXByRarity(); });
}

void MinionGachaEffectPanel::CancelRun() {
  // With no run in progress this does nothing, which lets OnDisable and OnDestroy both call it for
  // the same run.
  if (!_cts) return;
  _cts->Cancel();
  _cts->Dispose();
  _cts.reset();
}

void MinionGachaEffectPanel::OnDisable() {
  CancelRun();
  StopAllSounds();
}

void MinionGachaEffectPanel::OnDestroy() {
  CancelRun();
  UnbindInputs();
  _currencyManager = nullptr;
}

// Sounds are stopped by name; the kept sources only tell whether a loop of this panel is still
// playing. Clearing both afterwards keeps a later disable from acting on the sources of an old
// run.
void MinionGachaEffectPanel::StopAllSounds() {
  if (engine::AudioSource* source = _lightAudioSource.Get(); source != nullptr && source->isPlaying()) AudioUtils::StopSFX(_lightSoundName);
  if (engine::AudioSource* source = _workAudioSource.Get(); source != nullptr && source->isPlaying()) AudioUtils::StopSFX(_workSoundName);
  _lightAudioSource = {};
  _workAudioSource = {};
}

bool MinionGachaEffectPanel::IsFragment(ECurrencyType type) {
  // An inclusive range test on the underlying codes, so it depends on the piece currencies sitting
  // together with MinionPiece_2401 at the low end and MinionPiece_2101 at the high end. A piece
  // added outside that span would not count as a fragment.
  const auto code = static_cast<int32_t>(type);
  return code >= static_cast<int32_t>(ECurrencyType::MinionPiece_2401) && code <= static_cast<int32_t>(ECurrencyType::MinionPiece_2101);
}

EMinionRarity MinionGachaEffectPanel::GetRarityFromCurrencyType(ECurrencyType currencyType) {
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  const auto data = _currencyManager != nullptr ? _currencyManager->GetCurrencyData(currencyType) : nullptr;
  // A currency without data counts as Uncommon, the starting value in GetHighestRarity, so it
  // can't raise the result.
  if (!data) return EMinionRarity::Uncommon;
  switch (data->rarity) {
    case EChipRarityType::Rare: return EMinionRarity::Rare;
    case EChipRarityType::Epic: return EMinionRarity::Epic;
    case EChipRarityType::Legendary: return EMinionRarity::Legendary;
    case EChipRarityType::Mythic: return EMinionRarity::Mythic;
    default: return EMinionRarity::Uncommon;
  }
}

EMinionRarity MinionGachaEffectPanel::GetHighestRarity() {
  // Recomputed on every call, otherwise a piece from the previous draw would still colour a draw
  // without one.
  hasFragment = false;
  EMinionRarity highest = EMinionRarity::Uncommon;
  for (const auto& [type, amount] : _rewards) {
    // Entries with an amount below 1 are ignored: three Rare pieces and zero Epic ones give Rare.
    if (amount < 1 || !IsFragment(type)) continue;
    hasFragment = true;
    const EMinionRarity rarity = GetRarityFromCurrencyType(type);
    // Compares enum codes, so the values of EMinionRarity have to rise with rarity.
    if (static_cast<int32_t>(rarity) > static_cast<int32_t>(highest)) highest = rarity;
  }
  return highest;
}

const MinionGachaEffectPanel::GO& MinionGachaEffectPanel::GetTapVFXForRarity(EMinionRarity r) const {
  // The rarity alone can't tell an Uncommon piece from no piece, since GetHighestRarity returns
  // Uncommon for both. This flag has to be tested first, here and in the glow and finish lookups.
  if (!hasFragment) return _tapVFXCommon;
  switch (r) {
    case EMinionRarity::Rare: return _tapVFXRare;
    case EMinionRarity::Epic: return _tapVFXEpic;
    case EMinionRarity::Legendary: return _tapVFXLegendary;
    case EMinionRarity::Mythic: return _tapVFXMythic;
    default: return _tapVFXUncommon;
  }
}

const MinionGachaEffectPanel::GO& MinionGachaEffectPanel::GetGlowVFXForRarity(EMinionRarity r) const {
  if (!hasFragment) return _glowVFXCommon;
  switch (r) {
    case EMinionRarity::Rare: return _glowVFXRare;
    case EMinionRarity::Epic: return _glowVFXEpic;
    case EMinionRarity::Legendary: return _glowVFXLegendary;
    case EMinionRarity::Mythic: return _glowVFXMythic;
    default: return _glowVFXUncommon;
  }
}

const MinionGachaEffectPanel::GO& MinionGachaEffectPanel::GetFinishVFXForRarity(EMinionRarity r) const {
  if (!hasFragment) return _finishVFXWhite;
  switch (r) {
    case EMinionRarity::Rare: return _finishVFXBlue;
    case EMinionRarity::Epic: return _finishVFXPurple;
    case EMinionRarity::Legendary: return _finishVFXYellow;
    case EMinionRarity::Mythic: return _finishVFXRed;
    default: return _finishVFXGreen;
  }
}

void MinionGachaEffectPanel::DeactivateAllVFX() {
  for (const GO* fx : {&_tapVFXCommon, &_tapVFXUncommon, &_tapVFXRare, &_tapVFXEpic, &_tapVFXLegendary, &_tapVFXMythic,
                       &_tapVFXTrascend, &_finishVFXWhite, &_finishVFXGreen, &_finishVFXBlue, &_finishVFXPurple, &_finishVFXYellow,
                       &_finishVFXRed, &_finishVFXRainbow, &_glowVFXCommon, &_glowVFXUncommon, &_glowVFXRare, &_glowVFXEpic,
                       &_glowVFXLegendary, &_glowVFXMythic})
    SetShownFx(*fx, false);
}

engine::Task<> MinionGachaEffectPanel::PlayEffectAsync(Rewards rewards, bool isSkip, std::function<void()> onComplete) {
  auto pin = engine::Ref<MinionGachaEffectPanel>(this);
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  _rewards = std::move(rewards);
  _isSkip = isSkip;
  // Done before the panel is activated, as the animation events choose their effects from this
  // value.
  _highestRarity = GetHighestRarity();
  CancelRun();
  _cts.emplace();
  const engine::CancellationToken token = _cts->Token();
  gameObject()->SetActive(true);
  // The exception is held so that the callback and the hiding below still happen; the caller
  // receives it last.
  std::exception_ptr failure;
  try {
    if (!_isSkip) co_await RunEffectFlowAsync(token);
    else ShowRewardPopup();
  } catch (const engine::OperationCanceled&) {
    // A new presentation or the panel's disabling ended this one.
  } catch (...) {
    failure = std::current_exception();
  }
  // Runs after a normal end, a cancellation or a failure alike. MinionGachaShop relies on that to
  // clear its playing state.
  if (onComplete) onComplete();
  // Hiding leads to OnDisable, which drops the spent cancellation source and stops loops that are
  // still playing. The check comes first because the panel may have been destroyed during the
  // waits or the callback.
  if (!IsDestroyed()) gameObject()->SetActive(false);
  if (failure) std::rethrow_exception(failure);
}

engine::Task<> MinionGachaEffectPanel::RunEffectFlowAsync(engine::CancellationToken ct) {
  // The finish parameter is still true from an earlier run, so it has to be cleared before the
  // idle phase starts.
  ResetAnimation();
  co_await PlayIdlePhaseAsync(ct);
  co_await PlayFinishPhaseAsync(ct);
  // Reached only when both phases return normally; a cancelled wait throws past it.
  ShowRewardPopup();
}

void MinionGachaEffectPanel::ResetAnimation() {
  if (engine::Animator* animator = _effectAnimator.Get()) animator->SetBool(finishAnimationHash, false);
  DeactivateAllVFX();
}

// Waits for the sound to start and keeps its source for StopAllSounds. Callers don't await it, so
// the phases run on without waiting for the audio, and the panel may be gone by the time the
// source arrives.
engine::Task<> MinionGachaEffectPanel::KeepSource(engine::Task<engine::AudioSource*> play, bool light) {
  engine::AudioSource* source = co_await play;
  if (IsDestroyed()) co_return;
  (light ? _lightAudioSource : _workAudioSource) = source;
}

engine::Task<> MinionGachaEffectPanel::PlayIdlePhaseAsync(engine::CancellationToken ct) {
  // This loop spans both phases: with the default durations, 2 + 2 = 4 seconds. The work sound
  // started in InitializeAnimation gets the idle duration only.
  if (!_lightSoundName.empty())
    KeepSource(AudioUtils::PlaySFXLoopUnscaled(_lightSoundName, _idleDuration + _finishDuration, 1.0f, 1.0f), true).Forget();
  co_await WaitAdvanceOrDelayAsync(_idleDuration, ct);
}

engine::Task<> MinionGachaEffectPanel::PlayFinishPhaseAsync(engine::CancellationToken ct) {
  if (engine::Animator* animator = _effectAnimator.Get()) animator->SetBool(_boolFinished, true);
  co_await WaitAdvanceOrDelayAsync(_finishDuration, ct);
  // The glow is turned off here, not at the finish event, which hides only the tap effect.
  DeactivateAllVFX();
}

engine::Task<> MinionGachaEffectPanel::WaitAdvanceOrDelayAsync(float duration, engine::CancellationToken ct) {
  // Created before the button becomes interactable, so the first tap already finds something to
  // resolve.
  _advanceTcs.emplace();
  const engine::Task<bool> advanced = _advanceTcs->GetTask();
  if (engine::Button* button = _tapCatcherButton.Get()) button->SetInteractable(true);
  std::exception_ptr failure;
  try {
    const engine::Task<> delay = ScaledDelay(duration, ct);
    co_await engine::WhenAny(delay, advanced);
  } catch (...) {
    // Kept until the button is disabled and the completion source cleared, so a cancelled wait
    // leaves neither behind.
    failure = std::current_exception();
  }
  if (!IsDestroyed())
    if (engine::Button* button = _tapCatcherButton.Get()) button->SetInteractable(false);
  // From here until the next wait, Advance has no effect and IsWaiting reports false.
  _advanceTcs.reset();
  if (failure) std::rethrow_exception(failure);
}

void MinionGachaEffectPanel::Advance() {
  // The Try form tolerates a second tap before the wait has resumed, so a quick double tap ends
  // one phase, not two.
  if (_advanceTcs) _advanceTcs->TrySetResult(true);
}

void MinionGachaEffectPanel::InitializeAnimation() {
  if (!_workSoundName.empty()) KeepSource(AudioUtils::PlaySFXLoopUnscaled(_workSoundName, _idleDuration, 1.0f, 1.0f), false).Forget();
  curActiveTapEffect = GetTapVFXForRarity(_highestRarity);
  curActiveGlowEffect = GetGlowVFXForRarity(_highestRarity);
  // The glow depends on the tap effect: if none is assigned for this rarity, neither is shown.
  if (curActiveTapEffect) {
    SetShownFx(curActiveTapEffect, true);
    SetShownFx(curActiveGlowEffect, true);
  }
}

void MinionGachaEffectPanel::ActivateFinishVFXByRarity() {
  if (!_popSoundName.empty()) AudioUtils::PlaySFX(_popSoundName, 1.0f).Forget();
  SetShownFx(curActiveTapEffect, false);
  SetShownFx(GetFinishVFXForRarity(_highestRarity), true);
}

void MinionGachaEffectPanel::ShowRewardPopup() {
  // An empty reward map opens nothing, and the run still completes as usual.
  if (_rewards.empty()) return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("[MinionGachaEffectPanel] UIManager를 찾을 수 없습니다.");
    return;
  }
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) popup->ShowAlreadyClaimedRewards(RewardMap(_rewards), LocalizationManager::GetLocalizedText("congratulations"));
}

}  // namespace game
