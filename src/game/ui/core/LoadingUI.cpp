/*
 * Turns uneven load reports into a smoothly moving bar. SetProgress scales each report by the hold
 * value into realProgress and may raise currentGateIndex; Update moves displayedProgress toward
 * that gate and draws it, so a report itself never moves the bar. Opened has to reset all of this
 * because the same instance serves later loads. ClosedAsync merely raises a flag and waits,
 * leaving the final fill to Update.
 */
#include "game/ui/core/LoadingUI.h"

#include <algorithm>
#include <cmath>

#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

namespace {

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

}  // namespace

void LoadingUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Tutorial;
  uiOptions.isDestroyOnHide = false;
}

float LoadingUI::Hold() const { return Clamp01(completionHoldProgress); }

// The last gate the bar may aim for before closing. With the defaults the limit is 0.9 + 0.0025,
// so 0.9 (index 2) fits and 1.0 does not. Index 0 also comes back for an empty list, so callers
// test for that before indexing.
int32_t LoadingUI::HoldGateIndex() const {
  const float limit = Hold() + gateEpsilon;
  int32_t index = 0;
  for (size_t i = 0; i < gateTargets.size(); ++i) {
    if (gateTargets[i] <= limit) index = static_cast<int32_t>(i);
  }
  return index;
}

void LoadingUI::Opened(const UIParams& param) {
  std::string message;
  if (!param.empty() && param[0].type() == typeid(std::string)) {
    message = std::any_cast<std::string>(param[0]);
  } else if (!param.empty() && param[0].type() == typeid(const char*)) {
    message = std::any_cast<const char*>(param[0]);
  } else {
    message = LocalizationManager::GetLocalizedText("loading_in_progress");
  }
  displayedProgress = 0.0f;
  realProgress = 0.0f;
  _rawProgress = 0.0f;
  currentGateIndex = 0;
  _isLoadCompleted = false;
  _loadCompletedTimeUnscaled = 0.0;
  _isClosingRequested = false;
  const bool visible = !(param.size() > 1 && param[1].type() == typeid(bool) && !std::any_cast<bool>(param[1]));
  SetMessage(message);
  SetProgressVisible(visible);
  UIBase::Opened(param);
}

void LoadingUI::SetMessage(const std::string& message) {
  if (engine::Text* label = messageLabel.Get()) label->SetText(message);
}

void LoadingUI::SetProgressVisible(bool visible) {
  _isProgressVisible = visible;
  if (engine::Slider* slider = progressSlider.Get()) slider->gameObject()->SetActive(visible);
  if (engine::Text* label = progressLabel.Get()) label->gameObject()->SetActive(visible);
  Redraw(displayedProgress);
}

void LoadingUI::SetProgress(float progress, const std::string& status) {
  // std::clamp lets NaN through, and it would then spoil the bar's arithmetic, hence the test
  // first.
  const float raw = Clamp01(std::isnan(progress) ? 0.0f : progress);
  _rawProgress = raw;
  if (raw >= 1.0f - gateEpsilon) {
    // Only the first finished report stamps the time; repeating 1.0 must not restart the creep. A
    // lower report clears the flag, so the next finish is timed afresh.
    if (!_isLoadCompleted) {
      _isLoadCompleted = true;
      _loadCompletedTimeUnscaled = engine::Time::unscaledTimeAsDouble();
    }
  } else {
    _isLoadCompleted = false;
  }
  realProgress = Hold() * raw;
  if (!status.empty()) SetMessage(status);
  if (!gateTargets.empty()) {
    // Finds the furthest gate already reached: a report of 0.7 gives 0.63, which passes 0.6, so
    // index 1. A falling report does not lower the index.
    for (int32_t i = HoldGateIndex(); i >= 0; --i) {
      if (gateTargets[static_cast<size_t>(i)] <= realProgress + gateEpsilon) {
        if (i > currentGateIndex) currentGateIndex = i;
        break;
      }
    }
  }
}

void LoadingUI::Update() {
  const float hold = Hold();
  float target = 1.0f;
  if (!gateTargets.empty()) {
    const auto last = static_cast<int32_t>(gateTargets.size()) - 1;
    target = gateTargets[static_cast<size_t>(std::clamp(currentGateIndex, 0, last))];
  }
  float speed = 0.0f;
  if (_isClosingRequested) {
    target = 1.0f;
    speed = fastFillSpeed;
  } else {
    if (_isLoadCompleted) {
      // Exponential approach: with hold 0.9, maximum 0.999 and constant 4 s, four seconds after
      // the finish c is about 0.63 and the target about 0.963.
      const float m = std::clamp(waitingMaxProgress, hold, 0.9999f);
      float c = 1.0f;
      if (waitingTimeConstantSeconds > 0.0001f) {
        const float t = std::max(0.0f, static_cast<float>(engine::Time::unscaledTimeAsDouble() - _loadCompletedTimeUnscaled));
        c = Clamp01(1.0f - std::exp(-t / waitingTimeConstantSeconds));
      }
      target = std::max(target, hold + (m - hold) * c);
    }
    // A gap of 0.3 gives 0.6 + 0.3 * 6 = 2.4 bar lengths a second; wide gaps stop at
    // fastFillSpeed.
    speed = std::min(fastFillSpeed, normalFillSpeed + std::max(0.0f, target - displayedProgress) * accelerationFactor);
  }
  const float step = speed * engine::Time::unscaledDeltaTime();
  const float distance = target - displayedProgress;
  if (std::fabs(distance) <= step) displayedProgress = target;
  else displayedProgress += distance > 0.0f ? step : -step;

  if (!gateTargets.empty()) {
    const int32_t limit = _isClosingRequested ? static_cast<int32_t>(gateTargets.size()) - 1 : HoldGateIndex();
    if (currentGateIndex < limit) {
      const float gate = gateTargets[static_cast<size_t>(currentGateIndex)];
      // The drawn bar and the real progress must both have reached this gate before the next
      // becomes the target.
      if (gate <= displayedProgress + gateEpsilon && gate <= realProgress + gateEpsilon) ++currentGateIndex;
    }
  }
  Redraw(displayedProgress);
}

std::string LoadingUI::PercentText(float value) {
  // The creep passes 0.95, so the label goes blank while the bar still moves; 0.944 reads 94%.
  if (value >= 0.95f) return "";
  return std::to_string(static_cast<int32_t>(std::nearbyint(value * 100.0f))) + "%";
}

void LoadingUI::Redraw(float value) {
  if (!_isProgressVisible) return;
  if (engine::Slider* slider = progressSlider.Get()) slider->SetValueWithoutNotify(value);
  if (engine::Text* label = progressLabel.Get()) label->SetText(PercentText(value));
}

engine::Task<> LoadingUI::OpenedAsync(UIParams) { return engine::CompletedTask(); }

engine::Task<> LoadingUI::ClosedAsync(UIParams) {
  _isClosingRequested = true;
  for (int32_t frame = 0; frame < CLOSE_WAIT_FRAMES && displayedProgress < 1.0f - gateEpsilon; ++frame) {
    co_await engine::NextFrame();
    if (IsDestroyed()) co_return;
  }
}

void LoadingUI::HideDirect() { gameObject()->SetActive(false); }

}  // namespace game
