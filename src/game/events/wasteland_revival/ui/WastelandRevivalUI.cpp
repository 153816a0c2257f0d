/*
 * Drives the wasteland revival event's tree screen: it draws the manager's watering state and
 * plays back each watering the manager reports. A click asks the manager to water; the manager's
 * event then starts a coroutine that swaps tree stages or flashes the effect, and ends by showing
 * the rewards. Closing the reward popup, or having no rewards to show, tells the manager the
 * presentation is over and redraws, which frees the water buttons. Coroutines outlive a closed
 * tab, so they test IsDestroyed() after waiting, and cancellation sources with generation counters
 * keep an old run from disturbing a newer one.
 */
#include "game/events/wasteland_revival/ui/WastelandRevivalUI.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/kit/SeasonClock.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/EventShopPopup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/events/wasteland_revival/WastelandRevivalRedDots.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalPackagePopup.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalPassPopupUI.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalQuestUI.h"
#include "game/events/wasteland_revival/ui/WastelandRevivalScreens.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/popups/RewardPreviewPopup.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* kWrPlaceholder = "-";

// Clears the button's listeners before adding the action, so binding twice still runs it once per
// click. It also drops listeners that other code put on the same button.
void WrBind(const engine::Ref<engine::Button>& button, engine::Component* owner, std::function<void()> action) {
  if (!button) return;
  button->onClick.Clear();
  button->onClick.Add(owner, std::move(action));
}

void WrBadge(const engine::Ref<engine::Button>& button, const char* node) {
  if (!button) return;
  RedDotComponent* badge = RedDotComponent::OwnOrFitted(*button->gameObject());
  badge->SetNodeID(node);
}

// nearbyint follows the current rounding mode, by default halves to the even neighbour: 12.5 gives
// 12 and 37.5 gives 38. The progress text and the box thresholds both round through here, so they
// agree on halves.
int32_t WrRoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

// ---------------------------------------------------------------- texts and rewards

std::string WastelandRevivalUI::ProgressText(int32_t value, int32_t max) {
  // Only the shown value is clamped, so 120 of 100 reads "100/100" and -5 of 100 reads "0/100".
  return engine::Format("{0}/{1}", std::clamp(value, 0, std::max(0, max)), max);
}

// Matches the exact threshold, not the nearest one below it. The milestone table is searched
// first, so an entry equal to CycleLength would win over the completion reward. An empty map means
// that no reward belongs to this value.
RewardMap WastelandRevivalUI::BuildMilestoneReward(int32_t value) {
  for (const auto& milestone : WastelandRevivalManager::Milestones)
    if (milestone.threshold == value) return {{milestone.rewardType, milestone.rewardAmount}};
  if (value == WastelandRevivalManager::CycleLength)
    return {{WastelandRevivalManager::GoldFruitCurrencyType, WastelandRevivalManager::CompletionGoldFruit}};
  return {};
}

// Integer division gives one stage per 25 waterings. With four stages, 24 gives 0, 25 gives 1, 60
// gives 2, and 100 gives 4, which is clamped to 3. Without stages it returns 0, which GetTree
// turns into null.
int32_t WastelandRevivalUI::GetStageIndexForWaterCount(int32_t count) const {
  if (_treeStages.empty()) return 0;
  return std::clamp(count / 25, 0, static_cast<int32_t>(_treeStages.size()) - 1);
}

// The pointer leads into the _treeStages vector, so it must not be kept across a change of that
// vector. Callers rely on null for a stage out of range.
WastelandRevivalUI::TreeVisual* WastelandRevivalUI::GetTree(int32_t stage) {
  if (stage < 0 || stage >= static_cast<int32_t>(_treeStages.size())) return nullptr;
  return &_treeStages[static_cast<size_t>(stage)];
}

// ---------------------------------------------------------------- life cycle

void WastelandRevivalUI::OnCreate() {
  UIBase::OnCreate();
  _manager = FindManagerQuietly<WastelandRevivalManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  _scheduleManager = FindManagerQuietly<EventScheduleManager>();
  WrBind(_waterOnceButton, this, [this] { OnClickWaterOnce(); });
  WrBind(_waterMaxButton, this, [this] { OnClickWaterMax(); });
  WrBind(_missionsButton, this, [this] { OnClickMissions(); });
  WrBind(_shopButton, this, [this] { OnClickShop(); });
  WrBind(_passButton, this, [this] { OnClickPass(); });
  WrBind(_waterShopButton, this, [this] { OnClickWaterPackageShop(); });
  WrBind(_closeButton, this, [this] { OnClose(); });
  WrBind(_skipEvolutionButton, this, [this] { OnClickSkipEvolution(); });
  WrBind(_tutorialButton, this, [this] { OnClickTutorial(); });
  if (_skipButtonCanvasGroup) _skipButtonCanvasGroup->SetAlpha(0.0f);
  if (_skipEvolutionButton) _skipEvolutionButton->gameObject()->SetActive(false);
  WrBadge(_missionsButton, WastelandRevivalRedDots::Missions);
  WrBadge(_passButton, WastelandRevivalRedDots::Pass);
  WrBadge(_waterShopButton, WastelandRevivalRedDots::WaterShop);
  // The index is captured by value; a reference to the loop variable would dangle by the time of a
  // click.
  for (size_t i = 0; i < _milestoneButtons.size(); ++i)
    WrBind(_milestoneButtons[i], this, [this, i] { OnClickMilestone(static_cast<int32_t>(i)); });
  if (_topCurrencyBox) {
    _topCurrencyBox->Initialize({ECurrencyType::Gem, ECurrencyType::WasteLandCurrency_Water, ECurrencyType::WasteLandCurrency_GoldFruit},
                                FindManagerQuietly<CurrencyManager>(), false);
    _topCurrencyBox->Refresh();
  }
  // Sets the starting stage without animation. Refresh never touches the tree, so after this the
  // stage moves only through the evolution and the cycle reset.
  ApplyTreeStageImmediate(GetStageIndexForWaterCount(_manager != nullptr ? _manager->WateredCountInCycle() : 0));
}

// Leaves at once when the object is enabled before OnCreate has run. The manager is looked up
// again if it was missing then, and _subscribed keeps repeated enabling from adding the handlers
// twice.
void WastelandRevivalUI::OnEnable() {
  if (!IsCreated()) return;
  if (_manager == nullptr) _manager = FindManagerQuietly<WastelandRevivalManager>();
  if (_manager != nullptr && !_subscribed) {
    _manager->OnWateringProcessed.Add(this, &WastelandRevivalUI::HandleWateringProcessed);
    _manager->OnWaterAmountChanged.Add(this, &WastelandRevivalUI::HandleWaterAmountChanged);
    _subscribed = true;
  }
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckWastelandRevivalAvailability();
  Refresh();
}

// The handlers go first, so nothing the manager raises while it ends the evolution reaches the
// hidden screen. A coroutine cancelled here still runs its cleanup and may show rewards
// afterwards.
void WastelandRevivalUI::OnDisable() {
  Unsubscribe();
  CancelAll();
  if (_manager != nullptr) _manager->EndEvolutionAndApplyResetIfNeeded();
  // A missing schedule manager counts as a finished season. The event's popups open separately
  // from this screen, so they are hidden here rather than left open over an event that has ended.
  const bool seasonGone =
      _scheduleManager == nullptr || _scheduleManager->GetActiveEventByType(EEventType::WastelandRevival) == nullptr;
  if (seasonGone && _uiManager != nullptr) {
    _uiManager->Hide<WastelandRevivalQuestUI>();
    _uiManager->Hide<WastelandRevivalPackagePopup>();
    _uiManager->Hide<WastelandRevivalPassPopupUI>();
    _uiManager->Hide<EventShopPopup>();
  }
}

void WastelandRevivalUI::OnDestroy() {
  for (const auto* button : {&_waterOnceButton, &_waterMaxButton, &_missionsButton, &_shopButton, &_waterShopButton,
                             &_skipEvolutionButton})
    if (*button) (*button)->onClick.Clear();
  // Needed again after OnDisable: a presentation that finishes on a closed tab can subscribe to
  // the popup message later than that.
  Unsubscribe();
  CancelAll();
}

void WastelandRevivalUI::Unsubscribe() {
  if (_subscribed && _manager != nullptr) {
    _manager->OnWateringProcessed.RemoveAll(this);
    _manager->OnWaterAmountChanged.RemoveAll(this);
  }
  _subscribed = false;
  if (_popupSubscribed) {
    // TryResolve is used because the broker may already be gone during teardown; the flag is
    // cleared either way.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<RewardPopupClosedMessage>(this);
    _popupSubscribed = false;
  }
}

void WastelandRevivalUI::CancelAll() {
  if (_progressAnimCts) {
    _progressAnimCts->Cancel();
    _progressAnimCts.reset();
  }
  StopCountdown();
  CancelEvolution();
  if (_cycleResetCts) {
    _cycleResetCts->Cancel();
    _cycleResetCts.reset();
  }
}

// ---------------------------------------------------------------- drawing

void WastelandRevivalUI::Refresh() {
  // Without an initialized manager the texts turn into placeholders, the countdown stops and
  // watering is blocked. The slider and the boxes keep their last look.
  if (_manager == nullptr || !_manager->IsInitialized()) {
    if (_seasonText) _seasonText->SetText(kWrPlaceholder);
    if (_progressText) _progressText->SetText(kWrPlaceholder);
    StopCountdown();
    if (_countdownText) _countdownText->SetText(kWrPlaceholder);
    SetWaterButtonsInteractable(false);
    RefreshWaterDisplay();
    return;
  }
  if (_seasonText) _seasonText->SetText(engine::Format("Season: {0}", _manager->CurrentSeasonNumber()));
  // The range has to be set before AnimateProgress, which clamps its target to the slider's
  // minimum and maximum.
  if (_progressSlider) {
    _progressSlider->SetMinValue(0.0f);
    _progressSlider->SetMaxValue(static_cast<float>(WastelandRevivalManager::CycleLength));
  }
  const int32_t count = _manager->WateredCountInCycle();
  UpdateMilestoneBoxes(count, WastelandRevivalManager::CycleLength);
  AnimateProgress(count, WastelandRevivalManager::CycleLength);
  StartCountdown();
  RefreshWaterDisplay();
  // The buttons stay disabled while the manager reports an evolution. They come back through the
  // Refresh that follows EndEvolutionAndApplyResetIfNeeded.
  SetWaterButtonsInteractable(!_manager->IsPlayingEvolution());
}

void WastelandRevivalUI::RefreshWaterDisplay() {
  if (_waterAmountText) {
    const bool ready = _manager != nullptr && _manager->IsInitialized();
    _waterAmountText->SetText(ready ? std::to_string(_manager->WaterAmount()) : std::string(kWrPlaceholder));
  }
  if (_waterIconImage) {
    auto sprite = ResourceUtility::GetWastelandWaterIcon();
    _waterIconImage->gameObject()->SetActive(sprite != nullptr);
    if (sprite) _waterIconImage->SetSprite(std::move(sprite));
  }
}

void WastelandRevivalUI::HandleWaterAmountChanged(int32_t) { RefreshWaterDisplay(); }

void WastelandRevivalUI::SetWaterButtonsInteractable(bool interactable) {
  if (_waterOnceButton) _waterOnceButton->SetInteractable(interactable);
  if (_waterMaxButton) _waterMaxButton->SetInteractable(interactable);
}

void WastelandRevivalUI::UpdateMilestoneBoxes(int32_t count, int32_t max) {
  for (size_t i = 0; i < _milestoneBoxes.size(); ++i) {
    if (!_milestoneBoxes[i]) continue;
    // Boxes beyond the percent list reuse its last entry, so the list must hold at least one.
    const int32_t percent = _milestonePercents[std::min(i, _milestonePercents.size() - 1)];
    // Turns the percent into a watering count: 25 percent of 100 is 25, so the box is closed at 24
    // and open at 25. With a maximum of 50 the result is 12.5, rounded to 12.
    const int32_t threshold = WrRoundHalfEven(std::clamp(percent, 0, 100) / 100.0 * std::max(1, max));
    const auto& sprite = count < threshold ? _boxClosedSprite : _boxOpenSprite;
    if (sprite) _milestoneBoxes[i]->SetSprite(sprite);
  }
}

void WastelandRevivalUI::AnimateProgress(int32_t target, int32_t max) {
  if (!_progressSlider) {
    if (_progressText) _progressText->SetText(ProgressText(target, max));
    return;
  }
  // The running animation is stopped before a new one starts, otherwise both would write the
  // slider in the same frames. The new one starts from the value now displayed, so a change of
  // target midway does not jump.
  if (_progressAnimCts) _progressAnimCts->Cancel();
  _progressAnimCts.emplace();
  const float start = _progressSlider->value();
  const float end = std::clamp(static_cast<float>(target), _progressSlider->minValue(), _progressSlider->maxValue());
  AnimateProgressAsync(start, end, max, _progressAnimCts->Token()).Forget();
}

engine::Task<> WastelandRevivalUI::AnimateProgressAsync(float start, float end, int32_t max,
                                                        engine::CancellationToken token) {
  // The value is set without notifying, so listeners on the slider do not take the animation for
  // user input.
  const auto show = [this, max](float value) {
    if (_progressSlider) _progressSlider->SetValueWithoutNotify(value);
    if (_progressText) _progressText->SetText(ProgressText(WrRoundHalfEven(value), max));
  };
  if (std::fabs(end - start) < 1e-4f) {
    show(end);
    co_return;
  }
  // The time grows with the share of the bar covered: a step of 10 out of 100 takes 0.15 + 0.045 =
  // 0.195 s, and a full bar takes 0.6 s.
  const float duration = 0.15f + 0.45f * std::min(1.0f, std::fabs(end - start) / static_cast<float>(std::max(1, max)));
  show(start);
  float elapsed = 0.0f;
  try {
    while (elapsed < duration) {
      elapsed += engine::Time::unscaledDeltaTime();
      const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
      // Smoothstep easing, slow at both ends: a quarter of the time covers about 0.156 of the way,
      // half the time covers half.
      show(start + (end - start) * (3.0f * t * t - 2.0f * t * t * t));
      co_await engine::NextFrame(token);
      if (IsDestroyed()) co_return;
    }
  } catch (const engine::OperationCanceled&) {
    // A cancelled run leaves without showing its end value, which would overwrite what the newer
    // run is drawing.
    co_return;
  }
  show(end);
}

void WastelandRevivalUI::StartCountdown() {
  if (!_countdownText) return;
  StopCountdown();
  const auto season = _scheduleManager != nullptr ? _scheduleManager->GetActiveEventByType(EEventType::WastelandRevival)
                                                  : nullptr;
  if (season == nullptr) {
    _countdownText->SetText(kWrPlaceholder);
    return;
  }
  // The end time is captured once; a changed schedule is picked up only by the next
  // StartCountdown.
  const int64_t end = season->endTimestamp;
  _countdown.Start(
      [this, end] {
        if (!_countdownText) return false;
        const int64_t remaining = EventCountdown::SecondsUntil(end);
        // The text stops at zero even if a tick comes after the end. That tick then returns false,
        // as does one that finds the text gone.
        _countdownText->SetText(EventCountdown::Format(engine::TimeSpan::FromSeconds(static_cast<double>(std::max<int64_t>(0, remaining)))));
        return remaining > 0;
      },
      engine::DelayType::Scaled);
}

void WastelandRevivalUI::StopCountdown() { _countdown.Stop(); }

// ---------------------------------------------------------------- the tree

void WastelandRevivalUI::SetStageActive(int32_t stage, bool active) {
  TreeVisual* tree = GetTree(stage);
  if (tree == nullptr || !tree->root) return;
  tree->root->SetActive(active);
}

// Leaves exactly one stage lit and keeps _currentTreeStage in step with it. An index out of range
// is clamped to the first or last stage.
void WastelandRevivalUI::ApplyTreeStageImmediate(int32_t stage) {
  if (_treeStages.empty()) return;
  stage = std::clamp(stage, 0, static_cast<int32_t>(_treeStages.size()) - 1);
  for (int32_t i = 0; i < static_cast<int32_t>(_treeStages.size()); ++i) SetStageActive(i, i == stage);
  _currentTreeStage = stage;
}

void WastelandRevivalUI::SetGrowEffect(bool active) {
  if (_growUPEffect) _growUPEffect->SetActive(active);
}

bool WastelandRevivalUI::AnimatorHasTrigger(const engine::Animator& animator, int32_t hash) {
  return animator.HasParameter(hash, engine::AnimatorParameterType::Trigger);
}

void WastelandRevivalUI::TriggerTreeEnd(int32_t stage) {
  TreeVisual* tree = GetTree(stage);
  if (tree == nullptr || !tree->animator) return;
  // A stage's own trigger name wins over the screen's shared one. If both are empty, or the
  // animator has no such trigger, nothing plays, yet the callers still wait the full time.
  const std::string trigger = tree->endTriggerName.empty() ? _treeEndTriggerName : tree->endTriggerName;
  if (trigger.empty()) return;
  const int32_t hash = engine::Animator::StringToHash(trigger);
  if (!AnimatorHasTrigger(*tree->animator, hash)) return;
  tree->animator->ResetTrigger(hash);
  tree->animator->SetTrigger(hash);
}

// This is a timer in unscaled time, not a query of the animator, so a longer end animation needs a
// longer TreeEndSeconds too. A skip request ends it at the next check, while a cancelled token
// throws out of the wait.
engine::Task<> WastelandRevivalUI::WaitForTreeEndAsync(engine::CancellationToken token) {
  float elapsed = 0.0f;
  while (elapsed < TreeEndSeconds && !_skipRequested) {
    co_await engine::NextFrame(token);
    if (IsDestroyed()) co_return;
    elapsed += engine::Time::unscaledDeltaTime();
  }
}

engine::Task<> WastelandRevivalUI::ShowSkipButtonAsync(bool show) {
  if (!_skipEvolutionButton) co_return;
  if (_skipButtonCanvasGroup) {
    // The object has to be active before the fade in, or the rising alpha would not be seen. On
    // the way out it is switched off only after the fade.
    if (show) _skipEvolutionButton->gameObject()->SetActive(true);
    const float from = _skipButtonCanvasGroup->alpha(), to = show ? 1.0f : 0.0f;
    // The lower bound keeps the division below from dividing by zero when the fade is set to 0.
    const float duration = std::max(0.01f, _skipFadeDuration);
    for (float elapsed = 0.0f; elapsed < duration;) {
      _skipButtonCanvasGroup->SetAlpha(from + (to - from) * (elapsed / duration));
      co_await engine::NextFrame();
      if (IsDestroyed() || !_skipButtonCanvasGroup || !_skipEvolutionButton) co_return;
      elapsed += engine::Time::unscaledDeltaTime();
    }
    _skipButtonCanvasGroup->SetAlpha(to);
  }
  _skipEvolutionButton->gameObject()->SetActive(show);
  _skipEvolutionButton->SetInteractable(show);
}

void WastelandRevivalUI::OnClickSkipEvolution() {
  // Only raises a flag that the running evolution polls. Outside an evolution the click is
  // ignored, so no stale request can cut the next one short.
  if (_evolutionCts) _skipRequested = true;
}

void WastelandRevivalUI::CancelEvolution() {
  if (_evolutionCts) {
    _evolutionCts->Cancel();
    _evolutionCts.reset();
  }
  _skipRequested = false;
  if (_skipButtonCanvasGroup) _skipButtonCanvasGroup->SetAlpha(0.0f);
  if (_skipEvolutionButton) _skipEvolutionButton->gameObject()->SetActive(false);
  SetGrowEffect(false);
}

// Returns true once the end animation was triggered, even if it was then skipped or cancelled. On
// false the caller plays the short water flash instead.
engine::Task<bool> WastelandRevivalUI::RunTreeEvolutionAsync(int32_t targetStage) {
  if (_treeStages.empty()) {
    co_await FlashWaterEffectAsync();
    co_return false;
  }
  const int32_t last = static_cast<int32_t>(_treeStages.size()) - 1;
  targetStage = std::clamp(targetStage, 0, last);
  _currentTreeStage = std::clamp(_currentTreeStage, 0, last);
  if (targetStage == _currentTreeStage) {
    ApplyTreeStageImmediate(targetStage);
    co_return false;
  }
  CancelEvolution();
  _evolutionCts.emplace();
  const engine::CancellationToken token = _evolutionCts->Token();
  // Marks this run, so that when it resumes late it can tell whether _evolutionCts already belongs
  // to a newer one.
  const uint64_t generation = ++_evolutionGeneration;
  _skipRequested = false;
  AudioUtils::RequestPlaySFX("grow_tree", 1.0f);
  ShowSkipButtonAsync(true).Forget();
  SetGrowEffect(true);
  bool played = false;
  std::exception_ptr failure;
  try {
    if (!_skipRequested) {
      TriggerTreeEnd(_currentTreeStage);
      played = true;
      if (!_skipRequested) co_await WaitForTreeEndAsync(token);
    }
    if (!IsDestroyed()) {
      // Without a skip, the new stage is shown for _rewardPopupDelay seconds (0.5 becomes 500 ms)
      // before the rewards may cover it. A skip applies the target at once and drops that delay.
      if (!_skipRequested) {
        SetStageActive(_currentTreeStage, false);
        SetStageActive(targetStage, true);
        _currentTreeStage = targetStage;
        co_await engine::Delay(static_cast<int32_t>(std::max(0.0f, _rewardPopupDelay) * 1000.0f), engine::DelayType::Scaled,
                               token);
      } else {
        ApplyTreeStageImmediate(targetStage);
      }
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    // C++ does not allow co_await inside a handler, so the error is stored, the skip button is
    // faded out below, and only then is the error rethrown.
    failure = std::current_exception();
  }
  if (!IsDestroyed()) {
    SetGrowEffect(false);
    co_await ShowSkipButtonAsync(false);
    _skipRequested = false;
    if (_evolutionGeneration == generation) _evolutionCts.reset();
  }
  if (failure) std::rethrow_exception(failure);
  co_return played;
}

engine::Task<bool> WastelandRevivalUI::RunCycleCompletionResetAsync(
    const WastelandRevivalManager::WREventWateringResult& result) {
  if (_treeStages.empty()) co_return false;
  // Copied into the coroutine's own frame, so the rewards do not depend on the caller's reference
  // after a suspension.
  const RewardMap rewards = result.aggregatedRewards;
  const int32_t finalStage = static_cast<int32_t>(_treeStages.size()) - 1;
  if (_cycleResetCts) _cycleResetCts->Cancel();
  _cycleResetCts.emplace();
  const engine::CancellationToken token = _cycleResetCts->Token();
  const uint64_t generation = ++_cycleResetGeneration;
  // The effect is switched off later only if this run switched it on, so one that was already
  // running is left alone.
  const bool turnedOn = _growUPEffect && !_growUPEffect->activeSelf();
  if (turnedOn) SetGrowEffect(true);
  bool played = false;
  try {
    TriggerTreeEnd(finalStage);
    co_await WaitForTreeEndAsync(token);
    played = !IsDestroyed();
  } catch (const engine::OperationCanceled&) {
  }
  if (IsDestroyed()) co_return false;
  if (turnedOn) SetGrowEffect(false);
  // Back to the first stage alone: an evolution cut short by a closed tab may have left its own
  // stage lit besides the last one.
  ApplyTreeStageImmediate(0);
  if (_cycleResetGeneration == generation && _cycleResetCts) {
    _cycleResetCts->Cancel();
    _cycleResetCts.reset();
  }
  // The rewards show while the screen exists, also after a cancellation (a closed tab).
  ShowAggregatedRewards(rewards);
  co_return played;
}

engine::Task<> WastelandRevivalUI::FlashWaterEffectAsync() {
  if (IsDestroyed() || !_growUPEffect) co_return;
  AudioUtils::RequestPlaySFX("use_water", 1.0f);
  SetGrowEffect(true);
  // Runs without a token, so closing the tab does not cut it short. It lasts at least 100 ms, even
  // when the duration is set to 0.
  co_await engine::Delay(static_cast<int32_t>(std::max(0.1f, _nonEvolutionWaterEffectDuration) * 1000.0f),
                         engine::DelayType::Scaled);
  if (!IsDestroyed()) SetGrowEffect(false);
}

void WastelandRevivalUI::HandleWateringProcessed(const WastelandRevivalManager::WREventWateringResult& result) {
  PresentAsync(result).Forget();
}

// The result is taken by value because the event's reference may be gone after the first
// suspension.
engine::Task<> WastelandRevivalUI::PresentAsync(WastelandRevivalManager::WREventWateringResult result) {
  bool played = false;
  std::optional<int32_t> target;
  if (!_treeStages.empty()) {
    // A completed cycle always grows to the last stage. Otherwise the highest milestone counts: a
    // watering that reaches both 25 and 50 goes straight to the stage for 50.
    if (result.completedCycle)
      target = static_cast<int32_t>(_treeStages.size()) - 1;
    else if (!result.reachedMilestones.empty())
      target = GetStageIndexForMilestone(*std::max_element(result.reachedMilestones.begin(), result.reachedMilestones.end()));
  }
  if (target) {
    played = co_await RunTreeEvolutionAsync(*target);
    // A destroyed screen shows nothing more; a closed tab (the manager was told the presentation
    // ended) still brings the tree back and shows what the watering granted.
    if (IsDestroyed()) co_return;
    // The cycle reset shows the rewards itself, so returning here keeps them from being shown
    // twice.
    if (result.completedCycle) {
      co_await RunCycleCompletionResetAsync(result);
      co_return;
    }
  }
  if (!played) {
    co_await FlashWaterEffectAsync();
    if (IsDestroyed()) co_return;
  }
  ShowAggregatedRewards(result.aggregatedRewards);
}

void WastelandRevivalUI::ShowAggregatedRewards(const RewardMap& rewards) {
  // With nothing to show, no popup will close later, so the presentation is ended here. The
  // manager is told before Refresh, which then draws the state after a possible cycle reset.
  if (rewards.empty()) {
    if (_manager != nullptr) _manager->EndEvolutionAndApplyResetIfNeeded();
    Refresh();
    return;
  }
  if (_uiManager == nullptr) return;
  // Subscribes before the popup is shown, so its closing cannot be missed, and the flag keeps it
  // to one subscription.
  if (!_popupSubscribed) {
    MessageBroker().Subscribe<RewardPopupClosedMessage>(this, &WastelandRevivalUI::OnRewardPopupClosed);
    _popupSubscribed = true;
  }
  if (auto* popup = _uiManager->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("congratulations"));
}

void WastelandRevivalUI::OnRewardPopupClosed(const RewardPopupClosedMessage&) {
  // The subscription serves one popup and is dropped here; the next rewards subscribe again.
  if (_popupSubscribed) {
    MessageBroker().Unsubscribe<RewardPopupClosedMessage>(this);
    _popupSubscribed = false;
  }
  if (_manager != nullptr) _manager->EndEvolutionAndApplyResetIfNeeded();
  Refresh();
}

// ---------------------------------------------------------------- buttons

void WastelandRevivalUI::OpenWaterShop() {
  if (_uiManager != nullptr) _uiManager->Show<WastelandRevivalPackagePopup>();
}

void WastelandRevivalUI::OnClickWaterOnce() {
  if (_manager == nullptr || !_manager->IsInitialized()) return;
  if (_manager->WaterAmount() < 1) {
    OpenWaterShop();
    return;
  }
  if (_manager->TryWater(1)) Refresh();
}

void WastelandRevivalUI::OnClickWaterMax() {
  if (_manager == nullptr || !_manager->IsInitialized()) return;
  const int32_t usable = _manager->GetMaxWaterUsableNow();
  // The usable amount can be 0 while water is left, and then the click does nothing. The shop
  // opens only when the water itself has run out.
  if (usable < 1) {
    if (_manager->WaterAmount() < 1) OpenWaterShop();
    return;
  }
  if (_manager->TryWater(usable)) Refresh();
}

void WastelandRevivalUI::OnClickMissions() {
  if (_uiManager != nullptr) _uiManager->Show<WastelandRevivalQuestUI>();
}

void WastelandRevivalUI::OnClickPass() {
  if (_uiManager != nullptr) _uiManager->Show<WastelandRevivalPassPopupUI>();
}

void WastelandRevivalUI::OnClickShop() {
  if (_uiManager != nullptr) _uiManager->Show<EventShopPopup>({std::any(EEventType::WastelandRevival)});
}

void WastelandRevivalUI::OnClickWaterPackageShop() { OpenWaterShop(); }

void WastelandRevivalUI::OnClickTutorial() {
  if (_uiManager != nullptr) _uiManager->Show<EventWastelanRevivalTutorialPopup>();
}

void WastelandRevivalUI::OnClose() {
  // The screen lives inside its event hub panel, never opened on its own: closing it closes the
  // hub, as the other event screens do (hiding it by its own type would find nothing open).
  if (_uiManager != nullptr) _uiManager->Hide<EventMainUI>();
}

void WastelandRevivalUI::OnClickMilestone(int32_t index) {
  if (index < 0) return;
  const size_t i = static_cast<size_t>(index);
  // The percent doubles as the watering count in the reward lookup, so it must equal a milestone
  // threshold or CycleLength; another value ends in the toast below.
  const int32_t value = _milestonePercents[std::min(i, _milestonePercents.size() - 1)];
  // The preview is anchored to the button, or to the box image if there is no button. With
  // neither, the anchor is passed on as null.
  engine::RectTransform* anchor = nullptr;
  if (i < _milestoneButtons.size() && _milestoneButtons[i])
    anchor = _milestoneButtons[i]->gameObject()->GetComponent<engine::RectTransform>();
  else if (i < _milestoneBoxes.size() && _milestoneBoxes[i])
    anchor = _milestoneBoxes[i]->gameObject()->GetComponent<engine::RectTransform>();
  const RewardMap rewards = BuildMilestoneReward(value);
  if (rewards.empty()) {
    ToastManager::ShowToast("보상 정보를 찾을 수 없습니다.", 0.1f, ToastType::Default);
    return;
  }
  if (!_rewardPreviewPopup) return;
  _rewardPreviewPopup->ShowPreview(&rewards, anchor, {}, LocalizationManager::GetLocalizedText("box_info"));
}

}  // namespace game
