/*
 * Computes the seconds left to an end time and drives a repeating tick through one cancellation
 * source. Start cancels the running loop and gives the new one a token of a fresh source.
 */
#include "game/events/kit/EventCountdown.h"

#include "engine/tasks/Awaitables.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/text/TextUtility.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

std::string EventCountdown::Format(const engine::TimeSpan& remaining) { return TextUtility::FormatRemainingTime(remaining); }

int64_t EventCountdown::SecondsUntil(int64_t endUnixSeconds) {
  const ServerTimeManager* time = FindManagerQuietly<ServerTimeManager>();
  const engine::DateTime now = time != nullptr ? time->NowUnscaled() : engine::DateTime::UtcNow();
  return endUnixSeconds - now.ToUnixTimeSeconds();
}

void EventCountdown::Start(std::function<bool()> tick, engine::DelayType clock) {
  // The old loop is cancelled while its source still exists; replacing the source first would
  // leave nothing to stop that loop with.
  Stop();
  _source.emplace();
  LoopAsync(std::move(tick), clock, _source->Token()).Forget();
}

void EventCountdown::Stop() {
  if (_source) _source->Cancel();
  _source.reset();
}

engine::Task<> EventCountdown::LoopAsync(std::function<bool()> tick, engine::DelayType clock,
                                         engine::CancellationToken token) {
  try {
    while (!token.IsCancellationRequested()) {
      // Ticking before the delay spares the first call a second's wait.
      if (!tick()) co_return;
      co_await engine::Delay(TICK_MS, clock, token);
    }
  } catch (const engine::OperationCanceled&) {
    // Stopped or replaced.
  }
}

}  // namespace game
