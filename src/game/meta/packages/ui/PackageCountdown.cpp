#include "game/meta/packages/ui/PackageCountdown.h"

#include <exception>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/core/util/RLog.h"

namespace game {

std::string PackageCountdown::FormatHours(engine::TimeSpan remaining) {
  const int64_t seconds = remaining.Ticks() > 0 ? remaining.Ticks() / engine::TimeSpan::TicksPerSecond : 0;
  return engine::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

void PackageCountdown::Start(engine::Component& owner, std::function<bool()> tick, engine::DelayType clock) {
  Stop();
  _cts.emplace();
  _running = std::make_shared<RunState>();
  RunAsync(engine::Ref<engine::Component>(&owner), std::move(tick), clock, _cts->Token(), _running).Forget();
}

void PackageCountdown::Stop() {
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
    RLog::LogError("[PackageCountdown] 카운트다운 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  state->active = false;
}

}  // namespace game
