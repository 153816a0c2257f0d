/*
 * Maps normalised time to eased progress with closed-form formulas, picked by the switch in
 * Evaluate. Evaluate clamps t first, so the formulas can rely on [0, 1]; code that calls a helper
 * such as OutQuad directly has to keep t in range itself. Bounce and Elastic go through helpers,
 * and their in-out forms stretch each half of the time to a full helper run. No state is kept, so
 * a result depends on the arguments alone.
 */
#pragma once
// The easing formulas, inline: Evaluate (Ease.h) is made of them, and the tween manager's frame
// pass uses them directly so that easing a few thousand tweens costs no call per tween.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/tween/Ease.h"

namespace engine::detail::ease {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2.0f;
constexpr float TWO_PI = PI * 2.0f;

// Four parabolas of equal steepness, shifted and lifted so that they meet at height 1. At t =
// 1/2.75 the first ends at 7.5625 / 2.75² = 1, and the second begins at 7.5625 * (0.5/2.75)² +
// 0.75 = 1.
inline float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude a (below 1 counts as 1) and period p: the phase shift s.
inline float ElasticShift(float& a, float p) {
  // a is a reference, so the raised amplitude also reaches the caller's formula. asin(1 / a) needs
  // a to be at least 1; at exactly 1 it is a quarter turn, which gives the same p / 4.
  if (a < 1.0f) {
    a = 1.0f;
    return p / 4.0f;
  }
  return p / TWO_PI * std::asin(1.0f / a);
}

inline float ElasticIn(float t, float a, float p) {
  // The start is returned exactly because the formula does not vanish there: at t = 0 the power is
  // still 2^-10.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticShift(a, p);
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * TWO_PI / p));
}

inline float ElasticOut(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticShift(a, p);
  // A decaying swing around 1. The shift s makes a * sin equal -1 at t = 0, so the curve leaves
  // from 0.
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * TWO_PI / p) + 1.0f;
}

// The default ease (Ease.h's DEFAULT_EASE), for t already in [0, 1].
inline float OutQuad(float t) { return -t * (t - 2.0f); }

[[gnu::always_inline]] inline float Evaluate(Ease ease, float t, float overshoot, float period) {
  // Also keeps the square roots of the Circ eases from getting a negative operand.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    // Unset is linear here; DEFAULT_EASE is not substituted.
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * HALF_PI);
    case Ease::OutSine:
      return std::sin(t * HALF_PI);
    case Ease::InOutSine:
      return -0.5f * (std::cos(PI * t) - 1.0f);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return OutQuad(t);
    case Ease::InOutQuad:
      // The halves meet at 0.5: for t = 0.5 the second gives -1 + (4 - 1) * 0.5 = 0.5.
      return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      // u runs from -1 to 0 over the second half, so the result climbs from 0.5 * -1 + 1 = 0.5 to
      // 1.
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      // u is not doubled here, so it starts at -0.5 and the factor 8 makes up for it: 1 - 8 *
      // 0.0625 = 0.5.
      const float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      const float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo:
      return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      const float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t));
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (std::sqrt(1.0f - u * u) + 1.0f);
    }
    case Ease::InElastic:
      return ElasticIn(t, overshoot, period > 0.0f ? period : 0.3f);
    case Ease::OutElastic:
      return ElasticOut(t, overshoot, period > 0.0f ? period : 0.3f);
    case Ease::InOutElastic: {
      // This period is measured in the doubled time that each half passes on, so 0.45 spans 0.225
      // of the whole tween.
      const float p = period > 0.0f ? period : 0.45f;
      return t < 0.5f ? 0.5f * ElasticIn(2.0f * t, overshoot, p)
                      : 0.5f * ElasticOut(2.0f * t - 1.0f, overshoot, p) + 0.5f;
    }
    case Ease::InBack:
      // Negative while t is below overshoot / (overshoot + 1), about 0.63 by default: the value
      // first backs away from its target.
      return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s = overshoot * 1.525f;
      if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s + 1.0f) * u - s));
      }
      const float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
      // BounceOut turned round in both time and value: t = 0 gives 1 - BounceOut(1) = 0.
      return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce:
      return BounceOut(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t))
                      : 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
  }
  // Reached only by a number that matches no enumerator, which then eases linearly.
  return t;
}

}  // namespace engine::detail::ease
