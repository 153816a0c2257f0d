/*
 * Formats a time left as text and drives a repeating tick from a coroutine. Each start gets its
 * own cancellation source and shared run state; the loop holds that state itself, so it can still
 * read it after the countdown object has dropped it.
 */
#include "game/meta/packages/ui/PackageCountdown.h"

#include <charconv>
#include <exception>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/core/util/RLog.h"

namespace game {

std::string PackageCountdown::FormatHours(engine::TimeSpan remaining) {
  std::string text;
  FormatHoursInto(text, remaining);
  return text;
}

const std::string& PackageCountdown::FormatHoursInto(std::string& builder, engine::TimeSpan remaining) {
  // Part seconds are cut off: 0.9 s left already reads 00:00:00.
  const int64_t seconds = remaining.Ticks() > 0 ? remaining.Ticks() / engine::TimeSpan::TicksPerSecond : 0;
  builder.clear();
  const auto twoDigits = [&builder](int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    if (end - digits < 2) builder.push_back('0');
    builder.append(digits, end);
  };
  // Hours are not wrapped at 24: 93784 s gives 26, then 1563 % 60 = 03, then 04.
  twoDigits(seconds / 3600);
  builder.push_back(':');
  twoDigits((seconds / 60) % 60);
  builder.push_back(':');
  twoDigits(seconds % 60);
  return builder;
}

void PackageCountdown::Start(engine::Component& owner, std::function<bool()> tick, engine::DelayType clock) {
  Stop();
  _cts.emplace();
  // A fresh state per run: an older loop that ends late clears its own flag, not the new run's.
  _running = std::make_shared<RunState>();
  RunAsync(engine::Ref<engine::Component>(&owner), std::move(tick), clock, _cts->Token(), _running).Forget();
}

void PackageCountdown::Stop() {
  // The flag ends the loop even where no delay is pending to be cancelled, as when the tick itself
  // calls Stop.
  if (_running) _running->active = false;
  _running.reset();
  if (_cts) {
    _cts->Cancel();
    _cts.reset();
  }
}

engine::Task<> PackageCountdown::RunAsync(engine::Ref<engine::Component> owner, std::function<bool()> tick,
                                          engine::DelayType clock, engine::CancellationToken token,
                                          std::shared_ptr<RunState> state) {
  try {
    while (state->active && !token.IsCancellationRequested() && owner.Get() != nullptr) {
      if (!tick()) break;
      co_await engine::Delay(STEP_MS, clock, token);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    // The task is forgotten, so no caller would receive this exception.
    RLog::LogError("[PackageCountdown] 카운트다운 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  state->active = false;
}

}  // namespace game
