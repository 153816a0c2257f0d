#pragma once
// The race tower's view of time: the server clock (UTC, unscaled) as a function the manager
// hands to its services, the packed 64-bit form its record keeps (ticks and kind, 0 unset), the
// UTC day and the rank and shop week, which starts on Saturday 00:00 UTC.

#include <cstdint>
#include <functional>

#include "engine/util/DateTime.h"

namespace game {

using RaceTowerClockFn = std::function<engine::DateTime()>;

struct RaceTowerClock {
  static int64_t Pack(const engine::DateTime& time) { return time.ToBinary(); }
  // The packed time as UTC; DateTime's minimum for 0 or a value that is no time.
  static engine::DateTime Unpack(int64_t packed) {
    if (packed == 0) return engine::DateTime();
    auto time = engine::DateTime::TryFromBinary(packed);
    return time ? *time : engine::DateTime();
  }
  // The start of the Saturday week holding `time` (Sunday 0 … Saturday 6).
  static engine::DateTime StartOfWeek(const engine::DateTime& time) {
    const int32_t dayOfWeek = static_cast<int32_t>(time.GetDayOfWeek());
    return time.Date().AddDays(-static_cast<double>((dayOfWeek + 1) % 7));
  }
};

}  // namespace game
