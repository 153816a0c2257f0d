#pragma once
// Easing functions of the tween layer. The numeric values follow the usual order of the standard
// easing set, so layouts that store an ease as a number keep meaning the same curve.

#include <cstdint>
#include <vector>

namespace engine {

enum class Ease : int32_t {
  Unset = 0,
  Linear = 1,
  InSine = 2,
  OutSine = 3,
  InOutSine = 4,
  InQuad = 5,
  OutQuad = 6,
  InOutQuad = 7,
  InCubic = 8,
  OutCubic = 9,
  InOutCubic = 10,
  InQuart = 11,
  OutQuart = 12,
  InOutQuart = 13,
  InQuint = 14,
  OutQuint = 15,
  InOutQuint = 16,
  InExpo = 17,
  OutExpo = 18,
  InOutExpo = 19,
  InCirc = 20,
  OutCirc = 21,
  InOutCirc = 22,
  InElastic = 23,
  OutElastic = 24,
  InOutElastic = 25,
  InBack = 26,
  OutBack = 27,
  InOutBack = 28,
  InBounce = 29,
  OutBounce = 30,
  InOutBounce = 31,
};

// The ease a tween gets when none is set.
inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

// Eased position of normalised time t in [0, 1]. `overshoot` is the back amount for the Back
// eases and the amplitude for the Elastic ones; `period` (0 = default) the elastic period.
float Evaluate(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT, float period = 0.0f);

// A custom curve: keys with value and tangents, Hermite-interpolated between keys and held flat
// outside them. Used as a custom ease (time and value both normalised) and for any curve data.
struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<CurveKey> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  void AddKey(CurveKey key);  // keeps the keys sorted by time
  const std::vector<CurveKey>& Keys() const { return _keys; }
  float Evaluate(float time) const;

 private:
  std::vector<CurveKey> _keys;
};

}  // namespace engine
