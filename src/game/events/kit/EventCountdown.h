#pragma once
// The events' remaining-time text and their one-second countdown loop. Format() writes a span as
// "remaining_time_format_full" (days, hours, minutes) from a day up, "remaining_time_format_hours"
// (hours, minutes, seconds) from an hour up, else "remaining_time_format_minutes" (minutes,
// seconds). Start() runs `tick` at once and then once a second of game or unscaled time until it
// answers false, Stop() is called, another Start() replaces it, or the countdown is destroyed.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/DelayType.h"
#include "engine/tasks/Task.h"
#include "engine/util/TimeSpan.h"

namespace game {

class EventCountdown {
 public:
  static constexpr int32_t TICK_MS = 1000;

  EventCountdown() = default;
  ~EventCountdown() { Stop(); }
  EventCountdown(const EventCountdown&) = delete;
  EventCountdown& operator=(const EventCountdown&) = delete;

  static std::string Format(const engine::TimeSpan& remaining);
  // Seconds from now to `endUnixSeconds` (negative once it has passed). Now is the server's
  // unscaled clock, the device's UTC clock without one.
  static int64_t SecondsUntil(int64_t endUnixSeconds);

  void Start(std::function<bool()> tick, engine::DelayType clock);
  void Stop();
  bool IsRunning() const { return _source.has_value() && !_source->IsCancellationRequested(); }

 private:
  static engine::Task<> LoopAsync(std::function<bool()> tick, engine::DelayType clock, engine::CancellationToken token);
  std::optional<engine::CancellationTokenSource> _source;
};

}  // namespace game
