#pragma once
// Self-animating elements. PulseAnimationComponent makes its target beat (grow by a factor and
// come back), a number of times or endlessly, on unscaled time by default; it plays when the
// element becomes visible and returns to its resting scale when hidden. UISpriteFlipbook shows a
// list of sprites frame by frame on an image, looping or back and forth in sets, with an optional
// pause after each set; setters take effect at the next Play.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/util/Enum.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"

namespace game {

class PulseAnimationComponent : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;  // this element's own when unset
  float scaleUpMultiplier = 1.05f;
  float upDuration = 0.15f;
  float downDuration = 0.15f;
  int32_t loopCount = 1;  // below 1: endless
  bool playOnEnable = true;
  bool resetScaleOnDisable = true;
  engine::Ease upEase = engine::Ease::OutQuad;
  engine::Ease downEase = engine::Ease::InQuad;
  bool useUnscaledTime = true;

  void Play();
  void StopAndReset();
  bool IsPlaying() const { return _seq && _seq->IsPlaying(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Transform* Target() const;
  void Stop();
  engine::SequencePtr _seq;
  engine::Vector2 _restingScale{1.0f, 1.0f};
  bool _hasRestingScale = false;
};

#define PLAY_PATTERN_MEMBERS(X) \
  X(Loop, 0)                    \
  X(PingPongSets, 1)
VORDAN_ENUM(PlayPattern, int32_t, PLAY_PATTERN_MEMBERS)

class UISpriteFlipbook : public engine::Component {
 public:
  engine::Ref<engine::Image> target;  // the image on this element when unset
  std::vector<std::shared_ptr<const engine::Sprite>> frames;
  float fps = 12.0f;
  PlayPattern pattern = PlayPattern::Loop;
  bool playOnEnable = true;
  bool useUnscaledTime = true;
  float delayAfterSetSeconds = 0.0f;
  bool pingPongRepeatEdges = true;

  void Play();
  void Stop();
  void SetFrames(std::vector<std::shared_ptr<const engine::Sprite>> newFrames) { frames = std::move(newFrames); }
  void SetPattern(PlayPattern newPattern) { pattern = newPattern; }
  void SetDelayAfterSet(float seconds) { delayAfterSetSeconds = seconds < 0.0f ? 0.0f : seconds; }
  void SetFPS(float framesPerSecond) { fps = framesPerSecond < 1.0f ? 1.0f : framesPerSecond; }
  bool IsPlaying() const { return _cts != nullptr; }
  // The frame index each set shows, in order (without the pauses).
  static std::vector<int32_t> SetOrder(PlayPattern pattern, int32_t count, bool repeatEdges);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Stop(); }

 private:
  engine::Task<> RunAsync(engine::CancellationToken token);
  std::unique_ptr<engine::CancellationTokenSource> _cts;
};

}  // namespace game
