// The lights of the curtain-call mini game: two neon columns (lamp 0 at the bottom) and a ring
// of glowing dots, the loops of each mode, the start transition, the result sequences, the hand
// buttons' draw look and press effect, and the lamp and dot that follow a spinning wheel.
// Every wait is game time on the frame loop; a stop ends the loops and the transition at once.

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/events/curtaincall/ui/CurtainCallMiniGamePanel.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"
#include "game/events/curtaincall/ui/CurtainCallRoulettePanel.h"

namespace game {

using ccui::Ms;
using ccui::SetActive;
using ccui::SetText;

namespace {

engine::Color NeonRgba(int r, int g, int b, int a) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

// A wait of the light sequences, in game time. With a token a stop ends the wait at once, and the
// loop or the transition waiting on it ends as cancelled.
auto LightWait(float seconds) { return engine::Delay(Ms(seconds), engine::DelayType::Scaled); }
auto LightWait(float seconds, engine::CancellationToken token) {
  return engine::Delay(Ms(seconds), engine::DelayType::Scaled, token);
}

// Cancels before dropping the source, because the running sequence learns of the stop only through
// its token. An empty source means there is nothing to stop.
void StopLightSource(std::optional<engine::CancellationTokenSource>& source) {
  if (!source) return;
  source->Cancel();

  source.reset();
}

}  // namespace

const engine::Color CurtainCallMiniGamePanel::NeonOffColor = NeonRgba(42, 62, 89, 255);
const engine::Color CurtainCallMiniGamePanel::NeonOnColor = NeonRgba(134, 246, 255, 255);
const engine::Color CurtainCallMiniGamePanel::NeonFailColor = NeonRgba(253, 165, 255, 255);

// ---------------------------------------------------------------- lamps, dots, durations

void CurtainCallMiniGamePanel::SetNeonArrayColor(const std::vector<engine::Ref<engine::Image>>& column, engine::Color color) {
  for (const auto& lamp : column)
    if (lamp) lamp->SetColor(color);
}

void CurtainCallMiniGamePanel::SetNeonAtIndex(const std::vector<engine::Ref<engine::Image>>& column, int32_t index,
                                              engine::Color color) {
  // Callers count up to the taller column, so an index past the end of the shorter one is ignored
  // here rather than read out of bounds.
  if (index < 0 || index >= static_cast<int32_t>(column.size())) return;
  if (const auto& lamp = column[static_cast<size_t>(index)]) lamp->SetColor(color);
}

void CurtainCallMiniGamePanel::LightBothColumns(engine::Color color) {
  SetNeonArrayColor(_leftNeonImages, color);
  SetNeonArrayColor(_rightNeonImages, color);
}

void CurtainCallMiniGamePanel::InitializeNeonState() { LightBothColumns(NeonOffColor); }

// Counts slots, empty ones included. With 5 lamps on the left and 8 on the right it returns 8, and
// steps 5 to 7 light the right column alone.
int32_t CurtainCallMiniGamePanel::TallerColumnLength() const {
  return static_cast<int32_t>(std::max(_leftNeonImages.size(), _rightNeonImages.size()));
}

void CurtainCallMiniGamePanel::SetDotArrayActive(bool active) {
  for (const auto& dot : _glowingDots)
    if (dot) dot->SetActive(active);
}

void CurtainCallMiniGamePanel::SetDotActive(int32_t index, bool active) {
  if (index < 0 || index >= static_cast<int32_t>(_glowingDots.size())) return;
  if (const auto& dot = _glowingDots[static_cast<size_t>(index)]) dot->SetActive(active);
}

void CurtainCallMiniGamePanel::SetDotEvenOddActive(bool isEven) {
  for (size_t k = 0; k < _glowingDots.size(); ++k)
    if (_glowingDots[k]) _glowingDots[k]->SetActive((k % 2 == 0) == isEven);
}

void CurtainCallMiniGamePanel::InitializeGlowingDotsState() {
  _lastDotIndex = -1;
  SetDotArrayActive(false);
}

// The scale is held at 0.01 or more, so a zero or negative scale still leaves a short wait: 2
// seconds at scale 0 become 0.02.
float CurtainCallMiniGamePanel::ScaleDuration(float duration, float scale) { return duration * std::max(scale, 0.01f); }
float CurtainCallMiniGamePanel::ScaleNeonDuration(float duration) const { return ScaleDuration(duration, _neonDurationScale); }
float CurtainCallMiniGamePanel::ScaleDotDuration(float duration) const {
  return ScaleDuration(duration, _glowingDotDurationScale);
}
// Stacks two scales: 0.4 seconds at neon scale 0.5 and transition scale 2 stay 0.4. The 0.01 floor
// applies to the neon scale only.
float CurtainCallMiniGamePanel::ScaleStartTransitionDuration(float duration) const {
  return _startTransitionDurationScale * ScaleNeonDuration(duration);
}

// ---------------------------------------------------------------- loops

void CurtainCallMiniGamePanel::StartNeonIdleSequence() {
  // Stopping first keeps a single idle loop; two would keep clearing each other's lamps.
  StopNeonIdleSequence();
  _neonIdleCts.emplace();
  RunNeonIdleSequenceAsync(_neonIdleCts->Token()).Forget();
}
void CurtainCallMiniGamePanel::StopNeonIdleSequence() { StopLightSource(_neonIdleCts); }

void CurtainCallMiniGamePanel::StartDotWaitSequence() {
  // Both dot loops share _dotCts, so starting either one ends the other and they cannot fight over
  // the ring.
  StopDotSequence();
  _dotCts.emplace();
  RunDotWaitSequenceAsync(_dotCts->Token()).Forget();
}
void CurtainCallMiniGamePanel::StartDotOnGameSequence() {
  StopDotSequence();
  _dotCts.emplace();
  RunDotOnGameSequenceAsync(_dotCts->Token()).Forget();
}
void CurtainCallMiniGamePanel::StopDotSequence() { StopLightSource(_dotCts); }
void CurtainCallMiniGamePanel::StopStartTransition() { StopLightSource(_startTransitionCts); }

engine::Task<> CurtainCallMiniGamePanel::RunNeonIdleSequenceAsync(engine::CancellationToken token) {
  InitializeNeonState();
  const int32_t length = TallerColumnLength();
  // With no lamps the loop must not start, since the modulo below would divide by zero.
  if (length < 1) co_return;
  int32_t k = 0;
  while (!token.IsCancellationRequested()) {
    // Clearing on each step leaves one lit lamp per column. With length 8, k runs from 0 to 7 and
    // then starts again at the bottom.
    InitializeNeonState();
    SetNeonAtIndex(_leftNeonImages, k, NeonOnColor);
    SetNeonAtIndex(_rightNeonImages, k, NeonOnColor);
    k = (k + 1) % length;
    co_await LightWait(ScaleNeonDuration(_neonEnterStepDelay), token);
    // Keeps the loop from painting after a stop, when the caller may already have set another
    // light state.
    if (token.IsCancellationRequested()) co_return;
  }
}

engine::Task<> CurtainCallMiniGamePanel::RunDotWaitSequenceAsync(engine::CancellationToken token) {
  InitializeGlowingDotsState();
  const int32_t count = static_cast<int32_t>(_glowingDots.size());
  if (count < 1) co_return;
  int32_t k = 0;
  while (!token.IsCancellationRequested()) {
    SetDotArrayActive(false);
    SetDotActive(k, true);
    k = (k + 1) % count;
    co_await LightWait(ScaleDotDuration(_glowingDotWaitDelay), token);
    if (token.IsCancellationRequested()) co_return;
  }
}

engine::Task<> CurtainCallMiniGamePanel::RunDotOnGameSequenceAsync(engine::CancellationToken token) {
  InitializeGlowingDotsState();
  if (_glowingDots.empty()) co_return;
  while (!token.IsCancellationRequested()) {
    SetDotEvenOddActive(true);
    co_await LightWait(ScaleDotDuration(_glowingDotOnGameDelay), token);
    if (token.IsCancellationRequested()) co_return;
    SetDotEvenOddActive(false);
    co_await LightWait(ScaleDotDuration(_glowingDotOnGameDelay), token);
    if (token.IsCancellationRequested()) co_return;
  }
}

// ---------------------------------------------------------------- start transition

void CurtainCallMiniGamePanel::BeginStartTransition() {
  // Raised first: while it is set, SetMode only records the mode, so this method has to switch the
  // roots itself.
  _isStartTransitionActive = true;
  StopNeonIdleSequence();
  StopDotSequence();
  StopAiShuffle();
  HideRpsResultFeedback();
  HideResultFeedback();
  SetAiDisplay(std::nullopt);
  InitializeNeonState();
  InitializeGlowingDotsState();
  if (_waitingModeRoot) _waitingModeRoot->SetActive(false);
  if (_onGameModeRoot) _onGameModeRoot->SetActive(true);
  if (_playSetRoot) _playSetRoot->SetActive(true);
  SetRpsButtonsInteractable(false);
  // Listeners hear OnGame while _mode is still unchanged. A refused start announces Waiting
  // through EndStartTransition, and a successful one announces OnGame again from SetMode.
  OnModeChanged.Invoke(CurtainCallGameMode::OnGame);
}

engine::Task<> CurtainCallMiniGamePanel::StartTransitionSequence() {
  StopStartTransition();
  _startTransitionCts.emplace();
  return RunStartTransitionAsync(_startTransitionCts->Token());
}

// Plays a delay, a fill from the bottom up, a hold and the blinks, and leaves both columns off.
// Each wait is followed by a token test, so a stopped transition paints nothing more.
engine::Task<> CurtainCallMiniGamePanel::RunStartTransitionAsync(engine::CancellationToken token) {
  InitializeNeonState();
  if (_startTransitionPreDelay > 0.0f) {
    co_await LightWait(ScaleStartTransitionDuration(_startTransitionPreDelay), token);
    if (token.IsCancellationRequested()) co_return;
  }
  const int32_t length = TallerColumnLength();
  if (length > 0) {
    // The fill time is shared out over the taller column, so height does not change its length: 1
    // second over 10 lamps gives 0.1 each before scaling.
    const float step = _startTransitionFillDuration > 0.0f ? _startTransitionFillDuration / static_cast<float>(length)
                                                           : _neonEnterStepDelay;
    for (int32_t i = 0; i < length; ++i) {
      if (token.IsCancellationRequested()) co_return;
      SetNeonAtIndex(_leftNeonImages, i, NeonOnColor);
      SetNeonAtIndex(_rightNeonImages, i, NeonOnColor);
      if (step > 0.0f) {
        co_await LightWait(ScaleStartTransitionDuration(step), token);
        if (token.IsCancellationRequested()) co_return;
      }
    }
  }
  if (_startTransitionHoldDuration > 0.0f) {
    co_await LightWait(ScaleStartTransitionDuration(_startTransitionHoldDuration), token);
    if (token.IsCancellationRequested()) co_return;
  }
  const int32_t blinks = std::max(1, _neonWinBlinkCount);
  const float total = _startTransitionBlinkDuration > 0.0f
                          ? _startTransitionBlinkDuration
                          : (_neonWinOnDuration + _neonWinOffDuration) * static_cast<float>(blinks);
  // Each blink is an equal on and off half: 1.2 seconds over 3 blinks at scale 1 gives 0.2. The
  // fallback total is split evenly too, so 0.3 on and 0.1 off play as 0.2 and 0.2.
  const float half = std::max(0.01f, ScaleStartTransitionDuration(total) / static_cast<float>(blinks) * 0.5f);
  for (int32_t i = 0; i < blinks; ++i) {
    if (token.IsCancellationRequested()) co_return;
    LightBothColumns(NeonOnColor);
    co_await LightWait(half, token);
    if (token.IsCancellationRequested()) co_return;
    InitializeNeonState();
    co_await LightWait(half, token);
    if (token.IsCancellationRequested()) co_return;
  }
  InitializeNeonState();
}

// Swallows cancellation only. Another exception passes on to StartGameFlowAsync, whose catch
// recovers according to whether the tickets were paid.
engine::Task<> CurtainCallMiniGamePanel::WaitStartTransitionAsync(engine::Task<> transition) {
  try {
    co_await transition;
  } catch (const engine::OperationCanceled&) {
    // A stopped transition lets the start go on.
  }
}

void CurtainCallMiniGamePanel::EndStartTransition(bool success) {
  // Cleared before SetMode, which would otherwise return without restoring the waiting screen. On
  // success the caller switches the mode itself.
  _isStartTransitionActive = false;
  StopStartTransition();
  if (!success) SetMode(CurtainCallGameMode::Waiting);
}

// ---------------------------------------------------------------- result sequences

engine::Task<float> CurtainCallMiniGamePanel::BlinkNeonForCountAsync(int32_t blinkCount) {
  // The result is the sum of the requested waits, not measured time: 0.2 on and 0.1 off for 3
  // blinks return 0.9. The method takes no token, so the stop methods of the loops do not end it.
  const float on = std::max(0.01f, ScaleNeonDuration(_winBlinkOnDuration));
  const float off = std::max(0.01f, ScaleNeonDuration(_winBlinkOffDuration));
  const int32_t n = std::max(1, blinkCount);
  float elapsed = 0.0f;
  for (int32_t i = 0; i < n; ++i) {
    LightBothColumns(NeonOnColor);
    co_await LightWait(on);
    elapsed += on;
    InitializeNeonState();
    co_await LightWait(off);
    elapsed += off;
  }
  co_return elapsed;
}

engine::Task<> CurtainCallMiniGamePanel::PlayWinResultSequenceAsync() {
  HideRpsResultFeedback();
  SetAiDisplay(std::nullopt);
  if (_winResultObject) {
    _winResultObject->SetActive(true);
    const float elapsed = co_await BlinkNeonForCountAsync(_winBlinkCount);
    // Tops the blinking up to _winResultDuration: 2 seconds less 0.9 leaves 1.1. Longer blinking
    // is not cut short. The neon scale affects the blinks but not this duration.
    const float rest = std::max(0.0f, _winResultDuration - elapsed);
    if (rest > 0.0f) co_await LightWait(rest);
    if (_winResultObject) _winResultObject->SetActive(false);
  }
  InitializeNeonState();
  if (_winPostDelay > 0.0f) co_await LightWait(ScaleNeonDuration(_winPostDelay));
}

engine::Task<> CurtainCallMiniGamePanel::PlayLoseResultSequenceAsync() {
  HideRpsResultFeedback();
  // The on colour stays for the transition delay before the fail colour replaces it. Without a
  // lose object the fail colour is not held and the shutdown follows directly.
  LightBothColumns(NeonOnColor);
  if (_loseFailTransitionDelay > 0.0f) co_await LightWait(ScaleNeonDuration(_loseFailTransitionDelay));
  LightBothColumns(NeonFailColor);
  if (_loseResultObject) {
    _loseResultObject->SetActive(true);
    co_await LightWait(ScaleNeonDuration(_loseResultDuration));
    if (_loseResultObject) _loseResultObject->SetActive(false);
  }
  co_await TurnOffNeonTopDownAsync();
  InitializeNeonState();
}

engine::Task<> CurtainCallMiniGamePanel::TurnOffNeonTopDownAsync() {
  const int32_t length = TallerColumnLength();
  // Lamp 0 is at the bottom, so counting down darkens from the top. The extra lamps of a taller
  // column go out first.
  for (int32_t i = length - 1; i >= 0; --i) {
    SetNeonAtIndex(_leftNeonImages, i, NeonOffColor);
    SetNeonAtIndex(_rightNeonImages, i, NeonOffColor);
    if (_neonShutdownStepDelay > 0.0f) co_await LightWait(ScaleNeonDuration(_neonShutdownStepDelay));
  }
}

engine::Task<> CurtainCallMiniGamePanel::PlayDrawSequenceAsync() {
  if (_drawBeforeBlinkDelay > 0.0f) co_await LightWait(_drawBeforeBlinkDelay);
  co_await BlinkNeonForCountAsync(_drawBlinkCount, _drawBlinkDuration);
  if (_drawAfterBlinkDelay > 0.0f) co_await LightWait(_drawAfterBlinkDelay);
}

engine::Task<> CurtainCallMiniGamePanel::BlinkNeonForCountAsync(int32_t count, float totalDuration) {
  const int32_t n = std::max(1, count);
  // No time means no blink at all, whereas the overload without a total blinks at least once.
  if (totalDuration <= 0.0f) co_return;
  // 0.6 seconds over 3 blinks gives halves of 0.1. The floor can stretch a short total: 0.03 over
  // 3 blinks takes 0.06.
  const float half = std::max(0.01f, totalDuration / static_cast<float>(n) * 0.5f);
  for (int32_t i = 0; i < n; ++i) {
    LightBothColumns(NeonOnColor);
    co_await LightWait(half);
    InitializeNeonState();
    co_await LightWait(half);
  }
}

// ---------------------------------------------------------------- hand buttons

namespace {

CurtainCallButtonColors TintColorsOf(const engine::Button& button) {
  // Values are passed by position, so this order must match the field order of
  // CurtainCallButtonColors.
  return {button.normalColor, button.highlightedColor, button.pressedColor, button.selectedColor, button.disabledColor};
}

void ApplyTintColors(engine::Button& button, const CurtainCallButtonColors& colors) {
  button.normalColor = colors.normal;
  button.highlightedColor = colors.highlighted;
  button.pressedColor = colors.pressed;
  button.selectedColor = colors.selected;
  button.disabledColor = colors.disabled;
}

}  // namespace

void CurtainCallMiniGamePanel::CacheRpsButtonColors() {
  // Only the first snapshot counts. One taken after ApplyDrawButtonVisual would store the draw
  // look as the original colours.
  if (_hasCachedRpsColors) return;
  if (_rockButton) _rockColors = TintColorsOf(*_rockButton);
  if (_paperButton) _paperColors = TintColorsOf(*_paperButton);
  if (_scissorsButton) _scissorsColors = TintColorsOf(*_scissorsButton);
  _hasCachedRpsColors = true;
}

void CurtainCallMiniGamePanel::ApplyDrawButtonVisual(CurtainCallRpsChoice choice) {
  CacheRpsButtonColors();
  engine::Button* button = nullptr;
  switch (choice) {
    case CurtainCallRpsChoice::Rock: button = _rockButton.Get(); break;
    case CurtainCallRpsChoice::Paper: button = _paperButton.Get(); break;
    case CurtainCallRpsChoice::Scissors: button = _scissorsButton.Get(); break;
  }
  if (button == nullptr) return;
  // Buttons are not interactable during a round and so show their disabled tint. Giving the chosen
  // one its normal colour there sets it apart from the other two.
  button->disabledColor = button->normalColor;
  if (engine::Graphic* image = button->targetGraphic()) image->SetColor(button->normalColor);
}

void CurtainCallMiniGamePanel::ResetDrawButtonVisuals() {
  if (!_hasCachedRpsColors) return;
  if (_rockButton) ApplyTintColors(*_rockButton, _rockColors);
  if (_paperButton) ApplyTintColors(*_paperButton, _paperColors);
  if (_scissorsButton) ApplyTintColors(*_scissorsButton, _scissorsColors);
}

void CurtainCallMiniGamePanel::TriggerButtonEffect(CurtainCallRpsChoice choice) {
  const engine::Ref<engine::GameObject>& effect = choice == CurtainCallRpsChoice::Rock    ? _rockButtonEffect
                                                  : choice == CurtainCallRpsChoice::Paper ? _paperButtonEffect
                                                                                          : _scissorsButtonEffect;
  if (effect) TriggerButtonEffectAsync(effect).Forget();
}

// Switching off and on with a frame between restarts an effect that is already active. The
// reference is passed by value so it lasts across the wait, and is tested again afterwards.
engine::Task<> CurtainCallMiniGamePanel::TriggerButtonEffectAsync(engine::Ref<engine::GameObject> effect) {
  if (!effect) co_return;
  effect->SetActive(false);
  co_await engine::NextFrame();
  if (effect) effect->SetActive(true);
}

// ---------------------------------------------------------------- following the wheel

void CurtainCallMiniGamePanel::HandleRouletteSpinStarted() {
  StopNeonIdleSequence();
  StopDotSequence();
  InitializeNeonState();
  SetDotArrayActive(false);
  SetDotActive(0, true);
  // Records dot 0 as the lit one, so the next HandleDotIndexChanged turns it off.
  _lastDotIndex = 0;
  if (_activeRoulettePanel)
    _activeRoulettePanel->SetDotConfig(static_cast<int32_t>(_glowingDots.size()), _glowingDotAngleOffset);
}

void CurtainCallMiniGamePanel::HandleRouletteSpinAngle(float angle) {
  // Rounding down brings negative angles into range as well: -90 becomes 270, and 750 becomes 30.
  // The clamp covers float rounding at the ends.
  float wrapped = angle - std::floor(angle / 360.0f) * 360.0f;
  UpdateNeonByAngle(std::clamp(wrapped, 0.0f, 360.0f));
}

void CurtainCallMiniGamePanel::UpdateNeonByAngle(float angle) {
  // Measures the angle in the opposite direction. Without fmod, an angle of 0 would give 360
  // instead of 0.
  const float a = std::fmod(360.0f - angle, 360.0f);
  InitializeNeonState();
  // The left column covers the quarter above 45 up to 135, the right one 225 up to just under 315.
  // In the two quarters between, both columns stay dark.
  if (a <= 45.0f || a >= 315.0f || (a > 135.0f && a < 225.0f)) return;
  if (a <= 135.0f) {
    const int32_t length = static_cast<int32_t>(_leftNeonImages.size());
    if (length < 1) return;
    // For a = 60 and 10 lamps, 15 / 90 * 10 = 1.67 picks lamp 1, or lamp 8 when reversed. At
    // exactly 135 the result is 10, which the clamp brings back to 9.
    const int32_t i = std::clamp(static_cast<int32_t>(std::floor((a - 45.0f) / 90.0f * static_cast<float>(length))), 0, length - 1);
    SetNeonAtIndex(_leftNeonImages, _reverseNeonForRoulette ? length - 1 - i : i, NeonOnColor);
    return;
  }
  const int32_t length = static_cast<int32_t>(_rightNeonImages.size());
  if (length < 1) return;
  const int32_t i = std::clamp(static_cast<int32_t>(std::floor((a - 225.0f) / 90.0f * static_cast<float>(length))), 0, length - 1);
  // Counts opposite to the left column, so as a grows the light climbs the left side and comes
  // down the right: a = 240 with 10 lamps gives i = 1 and lights lamp 8. Reversing flips both
  // columns.
  SetNeonAtIndex(_rightNeonImages, _reverseNeonForRoulette ? i : length - 1 - i, NeonOnColor);
}

void CurtainCallMiniGamePanel::HandleDotIndexChanged(int32_t index) {
  const int32_t count = static_cast<int32_t>(_glowingDots.size());
  if (_lastDotIndex >= 0 && _lastDotIndex < count) SetDotActive(_lastDotIndex, false);
  // Stored even when out of range; the range tests then skip it, so such an index leaves no
  // tracked dot lit.
  _lastDotIndex = index;
  if (index >= 0 && index < count) SetDotActive(index, true);
}

// Clears the neon only; the last dot stays lit after the spin.
void CurtainCallMiniGamePanel::HandleRouletteSpinCompleted() { InitializeNeonState(); }

}  // namespace game
