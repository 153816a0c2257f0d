#pragma once
// Amounts that tables and server replies feed in, brought to 32 bits without undefined behaviour:
// - SaturateToInt32: a sum or product worked out in 64 bits; a value past the int32 range becomes
//   its nearest end.
// - AddSaturated: adds to a 32-bit total (a reward tally, a map entry) in 64 bits and saturates,
//   so a tally of large rows holds at the int32 end instead of overflowing.
// - SaturateFloatToInt32: the one checked float-to-int32 conversion. It truncates toward zero as a
//   plain cast does; a value at or past either end becomes that end and NaN becomes 0 (a plain
//   cast of those is undefined). Round first (std::nearbyint, std::floor, ...) where a caller wants
//   another rounding: the rounding functions keep NaN and infinities as they are.
// - SaturateFloatToInt64: the same for 64 bits (an attack power sent to the server or shown).
// - BoundLoopCount: a count a table or record sets that drives a loop in play (the extra shots of
//   one attack, the clones of one cast, the interceptors of one launch, the missiles of a volley),
//   worked out in 64 bits and held at most MAX_LOOP_COUNT, so a row of 1e9 does that many at most
//   rather than stalling the frame. A count below zero stays as it is: the loop does not run.
// In-range values come out exactly as the plain arithmetic or cast would give them.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t SaturateToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

constexpr int32_t& AddSaturated(int32_t& total, int64_t amount) {
  // An amount past ±2^33 saturates whatever the total, so holding it there first keeps the 64-bit
  // sum from overflowing without changing the result.
  constexpr int64_t kWide = int64_t{1} << 33;
  total = SaturateToInt32(static_cast<int64_t>(total) + std::clamp<int64_t>(amount, -kWide, kWide));
  return total;
}

constexpr int32_t SaturateFloatToInt32(double value) {
  if (value != value) return 0;  // NaN
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

constexpr int64_t SaturateFloatToInt64(double value) {
  if (value != value) return 0;  // NaN
  // 2^63 is the first double past the int64 range; the largest double below it converts exactly.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

inline constexpr int32_t MAX_LOOP_COUNT = 100;

constexpr int32_t BoundLoopCount(int64_t count) {
  return static_cast<int32_t>(std::clamp<int64_t>(count, std::numeric_limits<int32_t>::min(), MAX_LOOP_COUNT));
}

}  // namespace engine
