/*
 * Builds and evaluates keyframe curves, and forwards the free Evaluate to the inline formulas. The
 * constructor and AddKey both keep the keys sorted by time, which the binary search in
 * AnimationCurve::Evaluate relies on. That method answers times outside the keys itself and hands
 * the two keys around any other time to Hermite.
 */
#include "engine/tween/Ease.h"

#include <algorithm>

#include "engine/tween/EaseFormulas.h"

namespace engine {
namespace {

float Hermite(const CurveKey& a, const CurveKey& b, float time) {
  const float dt = b.time - a.time;
  // Avoids dividing by zero for two keys at one time.
  if (dt <= 0.0f) return b.value;
  const float t = (time - a.time) / dt;
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2 * t3 - 3 * t2 + 1;
  const float h10 = t3 - 2 * t2 + t;
  const float h01 = -2 * t3 + 3 * t2;
  const float h11 = t3 - t2;
  // Tangents are slopes per unit of time, so dt scales them to the segment's length.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
  return detail::ease::Evaluate(ease, t, overshoot, period);
}

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
  // Stable, so keys at equal times keep their given order and form a step: with values 2 then 5 at
  // an inner time 1, Evaluate(1) returns 5.
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(CurveKey key) {
  auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                             [](float time, const CurveKey& k) { return time < k.time; });
  _keys.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (time <= _keys.front().time) return _keys.front().value;
  if (time >= _keys.back().time) return _keys.back().value;
  // For a time strictly between the first and last key, next is neither begin nor end, so next - 1
  // exists.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
  return Hermite(*(next - 1), *next, time);
}

}  // namespace engine
