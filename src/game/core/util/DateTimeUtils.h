#pragma once
// The weeks of the weekly modes run from Friday 00:00 to the next Friday 00:00. Callers pass the
// server's current time in UTC.

#include <cstdint>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"

namespace game {

class DateTimeUtils {
 public:
  // 00:00 of the latest Friday on or before the date (same kind). A date whose Friday would lie
  // before the smallest representable date (the first days of year 1) is returned unchanged.
  static engine::DateTime GetFridayOfWeek(const engine::DateTime& date);
  static engine::DateTime GetNextFridayUtc(const engine::DateTime& now);
  static engine::TimeSpan GetTimeUntilNextFridayUtc(const engine::DateTime& now);
  // Whole seconds of that span, truncated toward zero.
  static int32_t GetSecondsUntilNextFriday(const engine::DateTime& now);
};

}  // namespace game
