/*
 * Computes the timing of the stepping highlight from its arguments alone, without stored state:
 * how many steps to take, and how long to wait after each.
 */
#include "game/events/garanbee/ui/RouletteSpeedCurve.h"

#include <algorithm>
#include <cmath>

namespace game {

// Both branches reach 0 at t = 0.3, so the pace has no jump there. For example, t = 0.15 gives
// 0.5² = 0.25 and t = 0.65 gives 0.5³ = 0.125.
float RouletteSpeedCurve::Evaluate(float t) {
  if (t <= 0.3f) {
    const float u = 1.0f - t / 0.3f;
    return u * u;
  }
  const float u = (t - 0.3f) / 0.7f;
  return u * u * u;
}

int32_t RouletteSpeedCurve::StepCount(int32_t cycles, int32_t positions, int32_t winPos) {
  if (positions <= 0) return 0;
  // With 3 cycles, 6 positions and winPos 2 this is 12 + 2 + 1 = 15 steps, and step 14 falls on 14
  // % 6 = 2.
  int32_t steps = (cycles - 1) * positions + std::min(winPos, positions - 1) + 1;
  if (steps < positions) steps += positions;
  return steps;
}

std::vector<int32_t> RouletteSpeedCurve::StepWaitsMs(int32_t steps, float initialInterval, float finalInterval,
                                                     float durationSeconds) {
  std::vector<int32_t> waits;
  if (steps <= 0) return waits;
  std::vector<double> raw(static_cast<size_t>(steps));
  double sum = 0.0;
  for (int32_t i = 0; i < steps; ++i) {
    const float f = std::clamp(Evaluate(static_cast<float>(i) / static_cast<float>(steps)), 0.0f, 1.0f);
    raw[static_cast<size_t>(i)] = initialInterval + (finalInterval - initialInterval) * f;
    sum += raw[static_cast<size_t>(i)];
  }
  const double scale = sum > 0.0 ? durationSeconds / sum : 0.0;
  waits.reserve(raw.size());
  // std::nearbyint rounds halves to the even neighbour (the default rounding mode).
  for (const double r : raw) waits.push_back(std::max(1, static_cast<int32_t>(std::nearbyint(r * scale * 1000.0))));
  return waits;
}

}  // namespace game
