/*
 * Animates a spin as a light that runs round the board slots and stops on the slot already decided
 * by the spin result. PlayAsync turns the result into a board element, and PlayBoardAnimationAsync
 * draws a number of laps and a duration, then lights one slot per timed step. Each run has its own
 * cancellation token, which a newer run or the panel's destruction cancels. The panel also keeps
 * the slots, skip toggle, badges and featured minion preview in step with the service and manager.
 */
#include "game/events/lucky_minion/ui/LuckyMinionBoardPanel.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/LuckyEventPolicy.h"
#include "game/battle/minions/ui/MinionPreview.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"

namespace game {

// ---------------------------------------------------------------- arithmetic

float LuckyMinionBoardPanel::RouletteSpeedCurve(float t) {
  // The result is a weight between the initial interval (0) and the final one (1). It falls from 1
  // at t = 0 to 0 at t = 0.3, then climbs as a cube: t = 0.65 gives 0.5 cubed, 0.125, and t = 1
  // gives 1. The light therefore gathers speed early and slows towards the end when the final
  // interval is the longer one.
  float value = 0.0f;
  if (t <= 0.3f) {
    const float a = 1.0f - t / 0.3f;
    value = a * a;
  } else {
    const float b = (t - 0.3f) / 0.7f;
    value = b * b * b;
  }
  return std::clamp(value, 0.0f, 1.0f);
}

int32_t LuckyMinionBoardPanel::TotalSteps(int32_t target, int32_t slotCount, int32_t cycles) {
  // The last step has index steps - 1 and must fall on the target. With target 3, 12 slots and 3
  // cycles this gives 3 + 24 + 1 = 28 steps, and 27 % 12 = 3. One cycle would give 4 steps, under
  // a full lap, so 12 are added: 16 steps, and 15 % 12 is still 3.
  int32_t steps = target + slotCount * (cycles - 1) + 1;
  if (steps < slotCount) steps += slotCount;
  return steps;
}

int32_t LuckyMinionBoardPanel::RoundHalfEven(double value) {
  // nearbyint follows the current rounding mode, so the mode is set for this call and then
  // restored for other code on the thread. Ties go to the even number: 2.5 becomes 2 and 3.5
  // becomes 4.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(value);
  std::fesetround(previous);
  return static_cast<int32_t>(rounded);
}

std::vector<int32_t> LuckyMinionBoardPanel::StepWaitsMs(int32_t totalSteps, float duration) const {
  std::vector<double> raw;
  double sum = 0.0;
  for (int32_t i = 0; i < totalSteps; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(totalSteps);
    const double interval = _initialInterval + (_finalInterval - _initialInterval) * RouletteSpeedCurve(t);
    raw.push_back(interval);
    sum += interval;
  }
  // Scaling keeps the shape of the curve but makes the steps add up to the duration. If the raw
  // intervals sum to 4 s and the duration is 2 s, the scale is 0.5 and a 0.1 s interval becomes 50
  // ms. Rounding and the 1 ms minimum can shift the total slightly.
  const double scale = sum > 0.0 ? duration / sum : 0.0;
  std::vector<int32_t> waits;
  for (double interval : raw) waits.push_back(std::max(1, RoundHalfEven(interval * scale * 1000.0)));
  return waits;
}

int32_t LuckyMinionBoardPanel::FindBoardSlotIndexByData(int32_t slotIndex) const {
  // A slot's data index need not equal its position in the list, so a match on the data is tried
  // first. Without one the index is clamped into the board: 15 on a 12-slot board gives element
  // 11. An empty board gives 0, which callers must not use unchecked.
  for (size_t i = 0; i < _boardSlots.size(); ++i)
    if (_boardSlots[i] && _boardSlots[i]->SlotIndex() == slotIndex) return static_cast<int32_t>(i);
  if (_boardSlots.empty()) return 0;
  return std::clamp(slotIndex, 0, static_cast<int32_t>(_boardSlots.size()) - 1);
}

// ---------------------------------------------------------------- set-up

SpinSequenceRules LuckyMinionBoardPanel::Rules() const {
  SpinSequenceRules rules;
  rules.owner = "LuckyMinionBoardPanel";
  rules.ticket = ECurrencyType::LuckyMinionCurrency;
  rules.claimFirstToast = "luckyminion_claim_guaranteed_first";
  rules.highlightOnClaimFirst = false;
  rules.waitClock = engine::DelayType::Unscaled;
  return rules;
}

void LuckyMinionBoardPanel::AdjustHooks(SpinSequenceHooks& hooks) {
  hooks.savedSkip = [this] { return _manager != nullptr && _manager->IsSkipAnimationEnabled(); };
  // However a spin ends (a failure or an error too), no slot stays lit.
  hooks.spinningChanged = [this, buttons = std::move(hooks.spinningChanged)](bool spinning) {
    // Slots are cleared before the earlier hook, kept inside this one, hears that the spin has
    // ended.
    if (!spinning) ClearWinner();
    if (buttons) buttons(spinning);
  };
}

void LuckyMinionBoardPanel::OnInitialized() {
  for (const auto& slot : _boardSlots) {
    if (!slot) continue;
    // Removing this panel's handler before adding it keeps a repeated set-up from opening the
    // detail popup twice per click.
    slot->OnSlotClicked.RemoveAll(this);
    slot->OnSlotClicked.Add(this, [this](LuckyMinionBoardSlotUI* clicked) { OnBoardSlotClicked(clicked); });
  }
  if (_skipAnimationToggle) {
    _skipAnimationToggle->onValueChanged.Clear();
    _skipAnimationToggle->onValueChanged.Add(this, [this](bool on) { OnSkipToggleChanged(on); });
  }
  // With a null manager or one of another type the cast yields null, and the featured minion stays
  // as configured.
  if (auto* minion = dynamic_cast<LuckyMinionManager*>(_manager)) {
    const int32_t target = minion->GetTargetMinionId();
    if (target > 0) _featuredMinionId = target;
  }
  ShowFeaturedPreview();
}

void LuckyMinionBoardPanel::ApplyRedDot() {
  if (_spinButton) BindSpinBadge(_spinButton->gameObject(), _spinButtonRedDot, "Play");
  if (_multiSpinButton) BindSpinBadge(_multiSpinButton->gameObject(), _multiSpinButtonRedDot, "MultiPlay");
}

void LuckyMinionBoardPanel::SetFeaturedMinionId(int32_t minionId) {
  if (minionId == _featuredMinionId) return;
  _featuredMinionId = minionId;
  ShowFeaturedPreview();
}

// No featured minion (0) leaves whatever the preview shows.
void LuckyMinionBoardPanel::ShowFeaturedPreview() {
  if (_featuredMinionId <= 0) return;
  if (MinionPreview* preview = _minionPreview.Get()) preview->ShowPreview(_featuredMinionId);
}

void LuckyMinionBoardPanel::RefreshSlots() {
  if (_service != nullptr) {
    const auto& rows = _service->GetAllSlotData();
    // Elements beyond the table's rows are never set up and stay as the screen has them.
    for (size_t i = 0; i < _boardSlots.size() && i < rows.size(); ++i)
      if (_boardSlots[i]) _boardSlots[i]->Setup(rows[i]);
  }
  if (_spinCostText) _spinCostText->SetText(std::to_string(SingleSpinCost));
  if (_multiSpinCostText) _multiSpinCostText->SetText(std::to_string(_multiSpinCount));
  // Set without notifying, since the change handler would otherwise write the value straight back
  // to the manager.
  if (_skipAnimationToggle) _skipAnimationToggle->SetIsOnWithoutNotify(_manager != nullptr && _manager->IsSkipAnimationEnabled());
}

void LuckyMinionBoardPanel::OnSkipToggleChanged(bool on) {
  if (_manager != nullptr) _manager->SetSkipAnimationEnabled(on);
  // The saved setting alone covers later spins; this request also cuts short the one now running.
  // Switching the toggle off does not take a request back.
  if (on && IsSpinning()) RequestSkipOnce();
}

void LuckyMinionBoardPanel::OnBoardSlotClicked(LuckyMinionBoardSlotUI* slot) {
  // Clicks are ignored during a spin, and a slot that has not been given a row has nothing to
  // show.
  if (IsSpinning() || slot == nullptr || !slot->SlotData()) return;
  AudioUtils::PlayButtonClick(1.0f);
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr || !ScreenTypeRegistry::Find(ScreenNames::ITEM_DETAIL_POPUP_UI)) return;
  ScreenTypeRegistry::Show(*ui, ScreenNames::ITEM_DETAIL_POPUP_UI, UIParams{slot->SlotData()->rewardType, slot->SlotData()->rewardAmount});
}

void LuckyMinionBoardPanel::OnDestroy() {
  // The running animation is cancelled first so that it stops stepping through the slots; the
  // handlers are then detached and the base class tears down last.
  CancelAnimation();
  if (MinionPreview* preview = _minionPreview.Get()) preview->ClearAllPreviews();
  for (const auto& slot : _boardSlots)
    if (slot) slot->OnSlotClicked.RemoveAll(this);
  if (_spinButton) _spinButton->onClick.RemoveAll(this);
  if (_multiSpinButton) _multiSpinButton->onClick.RemoveAll(this);
  if (_skipAnimationToggle) _skipAnimationToggle->onValueChanged.RemoveAll(this);
  LuckySpinPanel::OnDestroy();
}

void LuckyMinionBoardPanel::CancelAnimation() { _animationCts.Cancel(); }

// ---------------------------------------------------------------- the device

void LuckyMinionBoardPanel::ShowWinner(const LuckySpinResult& result) {
  const int32_t index = FindBoardSlotIndexByData(result.SlotIndex);
  // The range check is needed for an empty board, where the lookup still returns 0.
  if (index >= 0 && index < static_cast<int32_t>(_boardSlots.size()) && _boardSlots[static_cast<size_t>(index)])
    _boardSlots[static_cast<size_t>(index)]->PlayRewardVFX();
}

void LuckyMinionBoardPanel::ClearWinner() {
  for (const auto& slot : _boardSlots)
    if (slot) slot->ResetState();
}

engine::Task<bool> LuckyMinionBoardPanel::PlayAsync(const LuckySpinResult& result, std::function<bool()> skip,
                                                    engine::CancellationToken token) {
  // With no slots there is nothing to animate, and the spin goes on as if the animation had
  // finished.
  if (_boardSlots.empty()) return engine::FromResult(true);
  return PlayBoardAnimationAsync(FindBoardSlotIndexByData(result.SlotIndex), std::move(skip), GetAnimationToken(token));
}

engine::CancellationToken LuckyMinionBoardPanel::GetAnimationToken(engine::CancellationToken outer) {
  // Cancelling the old source stops an earlier run before the new one begins. The new source is
  // linked to the caller's token, so either the caller or CancelAnimation can end the run.
  _animationCts.Cancel();
  _animationCts = engine::CancellationTokenSource::CreateLinked({outer});
  return _animationCts.Token();
}

engine::Task<bool> LuckyMinionBoardPanel::PlayBoardAnimationAsync(int32_t targetElement, std::function<bool()> skip,
                                                                  engine::CancellationToken run) {
  const int32_t slotCount = static_cast<int32_t>(_boardSlots.size());
  if (slotCount == 0) co_return true;
  const int32_t target = std::clamp(targetElement, 0, slotCount - 1);
  // The upper bound of the integer range is exclusive, hence the + 1: limits 2 and 4 draw 2, 3 or
  // 4 laps. Taking the larger limit keeps the range valid if the maximum is set below the minimum.
  const int32_t cycles = RandomSource().Range(_minCycles, std::max(_minCycles, _maxCycles) + 1);
  const int32_t totalSteps = TotalSteps(target, slotCount, cycles);
  _lastTotalSteps = totalSteps;
  const float duration = RandomSource().Range(_minDuration, _maxDuration);
  const std::vector<int32_t> waits = StepWaitsMs(totalSteps, duration);
  int32_t lit = -1;
  for (int32_t i = 0; i < totalSteps; ++i) {
    // A skip or cancellation still reports true; the slots are cleared so that no half-way light
    // remains.
    if (run.IsCancellationRequested() || (skip && skip())) {
      ClearWinner();
      co_return true;
    }
    if (lit >= 0 && _boardSlots[static_cast<size_t>(lit)]) _boardSlots[static_cast<size_t>(lit)]->SetHighlight(false);
    lit = i % slotCount;
    if (_boardSlots[static_cast<size_t>(lit)]) _boardSlots[static_cast<size_t>(lit)]->SetHighlight(true);
    // The beep's pitch falls evenly as the light travels: 1.2 on the first step, 1.0 half-way and
    // just above 0.8 on the last.
    const float pitch = 0.8f + 0.4f * (1.0f - static_cast<float>(i) / static_cast<float>(totalSteps));
    AudioUtils::RequestPlaySFXUnscaled("Beep", 1.0f, pitch);
    // Cancellation comes back as a flag instead of an exception, which lets the code below clear
    // the slots before leaving.
    const bool cancelled = co_await engine::SuppressCancellationThrow(
        engine::Delay(waits[static_cast<size_t>(i)], engine::DelayType::Unscaled, run));
    // Tested before the cancelled flag because destruction also cancels the delay, and a destroyed
    // panel must not touch its slots.
    if (IsDestroyed()) co_return true;
    if (cancelled) {
      ClearWinner();
      co_return true;
    }
  }
  // TotalSteps makes the last lit slot the target, so this normally changes nothing; the two lines
  // ensure that the light ends on the target.
  if (lit >= 0 && lit != target && _boardSlots[static_cast<size_t>(lit)]) _boardSlots[static_cast<size_t>(lit)]->SetHighlight(false);
  if (_boardSlots[static_cast<size_t>(target)]) _boardSlots[static_cast<size_t>(target)]->SetHighlight(true);
  co_return true;
}

}  // namespace game
