#pragma once
// The engine's float test: |a - b| below the larger of one millionth of the larger magnitude and
// eight times the smallest positive float. Equal values always pass.

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

inline bool Approximately(float a, float b) {
  const float bound = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)),
                               std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < bound;
}

}  // namespace engine
