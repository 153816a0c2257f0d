#pragma once
// The pace of the garanbee board's stepping highlight. Evaluate(t) over the animation's progress
// t in 0..1: (1 - t / 0.3)² up to t = 0.3, then ((t - 0.3) / 0.7)³, so the highlight starts
// slow, is fastest at 30 % of the steps and slows down again to the end.
//
// StepCount: the steps of `cycles` passes over `positions` that end on `winPos` (the last step,
// steps - 1, falls on winPos; at least one full pass). StepWaitsMs: the wait after each step in
// whole milliseconds: raw_i = initial + (final - initial) * Evaluate(i / steps) clamped to 0..1,
// scaled so the raw waits add up to `durationSeconds`, rounded to the nearest millisecond with
// halves to the even neighbour, and at least 1 ms.

#include <cstdint>
#include <vector>

namespace game {

class RouletteSpeedCurve {
 public:
  static float Evaluate(float t);
  static int32_t StepCount(int32_t cycles, int32_t positions, int32_t winPos);
  static std::vector<int32_t> StepWaitsMs(int32_t steps, float initialInterval, float finalInterval,
                                          float durationSeconds);
};

}  // namespace game
