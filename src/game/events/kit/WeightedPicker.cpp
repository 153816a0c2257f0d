/*
 * Picks a row by weight in two steps: a roll is drawn below a total, then a walk over running sums
 * turns it into a position. The walks are callable on their own with a given roll, which makes
 * their result repeatable. Weights come from a callback that is asked again on each pass, so it
 * must give the same answers throughout one draw.
 */
#include "game/events/kit/WeightedPicker.h"

#include <limits>

namespace game {

namespace {

int64_t PickerWeight(const std::function<int64_t(size_t)>& weightOf, size_t index, bool clampNegative) {
  const int64_t weight = weightOf(index);
  return clampNegative && weight < 0 ? 0 : weight;
}

std::optional<size_t> PickerFallback(size_t count, WeightedPicker::Fallback fallback) {
  if (count == 0) return std::nullopt;
  return fallback == WeightedPicker::Fallback::Last ? count - 1 : 0;
}

}  // namespace

int64_t WeightedPicker::Total(size_t count, const std::function<int64_t(size_t)>& weightOf, bool clampNegative) {
  int64_t total = 0;
  for (size_t i = 0; i < count; ++i) total += PickerWeight(weightOf, i, clampNegative);
  return total;
}

std::optional<size_t> WeightedPicker::IndexForRoll(size_t count, const std::function<int64_t(size_t)>& weightOf,
                                                   int64_t roll, Fallback fallback, bool clampNegative) {
  int64_t running = 0;
  for (size_t i = 0; i < count; ++i) {
    running += PickerWeight(weightOf, i, clampNegative);
    // The comparison is strict, so a row of weight 0 cannot win. With weights 2, 0, 3, rolls 0 and
    // 1 give row 0, and rolls 2 to 4 give row 2.
    if (running > roll) return i;
  }
  return PickerFallback(count, fallback);
}

std::optional<size_t> WeightedPicker::PickIndex(size_t count, const std::function<int64_t(size_t)>& weightOf,
                                                engine::Random& random, Fallback fallback, bool clampNegative) {
  if (count == 0) return std::nullopt;
  const int64_t total = Total(count, weightOf, clampNegative);
  // Returns without using up a random number. Unclamped weights can also end here, as 5 and -5 sum
  // to 0.
  if (total <= 0) return PickerFallback(count, fallback);
  // The source draws 32-bit ranges; larger totals are drawn proportionally elsewhere.
  const int64_t bound = total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : total;
  const int64_t roll = random.Range(0, static_cast<int32_t>(bound));
  // Must use the same clamping as the total above, or the roll would not match the running sums.
  return IndexForRoll(count, weightOf, roll, fallback, clampNegative);
}

WeightedPicker::FixedShareDraw WeightedPicker::FixedShareForRoll(size_t count,
                                                                 const std::function<int64_t(size_t)>& openWeightOf,
                                                                 int64_t fixedWeight, int64_t fullRest, int64_t roll) {
  FixedShareDraw draw;
  if (fixedWeight > 0 && roll < fixedWeight) {
    draw.fixed = true;
    return draw;
  }
  // Shifts the roll past the fixed row's share; a fixed weight of 0 or less takes no share.
  const int64_t scaled = roll - (fixedWeight > 0 ? fixedWeight : 0);
  const int64_t openTotal = Total(count, openWeightOf, true);
  int64_t running = 0;
  for (size_t i = 0; i < count; ++i) {
    const int64_t weight = PickerWeight(openWeightOf, i, true);
    if (weight <= 0) continue;
    running += weight;
    draw.index = i;  // the last open row met, should the walk find none
    // Cross-multiplying avoids a rounding division. Say the fixed weight is 10, the open weights
    // are 30 and 20, and a closed row of 40 makes fullRest 90. Roll 70 scales to 60, and 60 * 50 =
    // 3000 is not below 30 * 90 = 2700 but is below 50 * 90 = 4500, so the second open row wins.
    if (scaled * openTotal < running * fullRest) return draw;
  }
  return draw;
}

WeightedPicker::FixedShareDraw WeightedPicker::PickWithFixedShare(size_t count,
                                                                  const std::function<int64_t(size_t)>& openWeightOf,
                                                                  int64_t fixedWeight, int64_t fullRest,
                                                                  engine::Random& random) {
  const int64_t total = (fixedWeight > 0 ? fixedWeight : 0) + (fullRest > 0 ? fullRest : 0);
  // With all zeros the comparison is never true, so the walk ends on the last open row, or on none
  // if no weight is above 0.
  if (total <= 0) return FixedShareForRoll(count, openWeightOf, 0, 0, 0);
  const int64_t bound = total > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : total;
  return FixedShareForRoll(count, openWeightOf, fixedWeight, fullRest, random.Range(0, static_cast<int32_t>(bound)));
}

}  // namespace game
