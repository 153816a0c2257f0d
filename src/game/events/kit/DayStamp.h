#pragma once
// Day stamps of the event records: the packed 64-bit date (ticks since 0001-01-01 in bits 0..61,
// the kind in bits 62..63) of a day at 00:00. A stamp is written with the kind of the clock it
// came from, so stored records keep their exact values; two stamps are the same day when their
// dates are equal, whatever their kind bits say. 0, or a value that does not decode, is "never"
// and matches no day.

#include <cstdint>
#include <optional>

#include "engine/util/DateTime.h"

namespace game {

class DayStamp {
 public:
  static constexpr int64_t NEVER = 0;

  // The stamp of 00:00 of `now`'s date, in `now`'s kind.
  static int64_t Of(const engine::DateTime& now);
  // The date a stamp stands for; none (and a logged error for a value that is not 0) when it
  // cannot be read.
  static std::optional<engine::DateTime> Decode(int64_t stamp);
  // Same date, kind ignored; false when either side is never.
  static bool IsSameDay(int64_t a, int64_t b);
};

}  // namespace game
