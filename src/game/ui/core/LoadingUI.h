#pragma once
// The full-screen loading screen of a scene change: a message, a bar and a percentage, on the
// Tutorial layer, kept hidden for reuse. The bar does not copy the reported progress: it runs
// toward a series of gates, at most one gate ahead of the real progress, holds below the end
// while the load runs, creeps toward the end once the load is done, and fills fast to 100 %
// when the screen closes (the closing waits for that fill, at most 120 frames). All timing is
// unscaled.
//
// Opening parameters: {message text} or {message text, progress visible (bool)}; without a
// text the message is the localised "loading_in_progress".

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class LoadingUI : public UIBase {
 public:
  static constexpr int32_t CLOSE_WAIT_FRAMES = 120;

  engine::Ref<engine::Text> messageLabel;
  engine::Ref<engine::Text> progressLabel;
  engine::Ref<engine::Slider> progressSlider;
  float normalFillSpeed = 0.6f;
  float fastFillSpeed = 4.0f;
  float accelerationFactor = 6.0f;
  std::vector<float> gateTargets{0.3f, 0.6f, 0.9f, 1.0f};
  float gateEpsilon = 0.0025f;
  float completionHoldProgress = 0.9f;
  float waitingMaxProgress = 0.999f;
  float waitingTimeConstantSeconds = 4.0f;
  float displayedProgress = 0.0f;
  float realProgress = 0.0f;
  int32_t currentGateIndex = 0;

  void SetMessage(const std::string& message);
  void SetProgress(float progress, const std::string& status = {});
  void SetProgressVisible(bool visible);
  void HideDirect() override;

  bool IsLoadCompleted() const { return _isLoadCompleted; }
  bool IsClosingRequested() const { return _isClosingRequested; }
  // The percentage text for a bar value: empty from 0.95 on, else "{0}%" rounded half to even.
  static std::string PercentText(float value);

  void Opened(const UIParams& param) override;
  // The opening completes at once (no frame's wait).
  engine::Task<> OpenedAsync(UIParams param) override;
  engine::Task<> ClosedAsync(UIParams param) override;

 protected:
  void OnCreate() override;
  void Update() override;

 private:
  float Hold() const;
  int32_t HoldGateIndex() const;
  void Redraw(float value);

  bool _isProgressVisible = true;
  float _rawProgress = 0.0f;
  bool _isLoadCompleted = false;
  double _loadCompletedTimeUnscaled = 0.0;  // unscaled, in double: its waits read the same however long the game ran
  bool _isClosingRequested = false;
};

}  // namespace game
