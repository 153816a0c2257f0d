#include "game/events/kit/DebouncedSaver.h"

#include <exception>
#include <optional>

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/time/Clock.h"
#include "game/core/util/RLog.h"

namespace game {

struct DebouncedSaver::State {
  std::string owner;
  WriteFunction write;
  CanWriteFunction canWrite;
  bool alive = true;
  bool scheduled = false;
  uint64_t generation = 0;  // a new schedule (or its end) changes it, so an old run stops
  double lastRequestTime = 0.0;
  std::optional<engine::TaskCompletionSource<bool>> waiters;
  int32_t writes = 0;
};

DebouncedSaver::DebouncedSaver(std::string owner, WriteFunction write, CanWriteFunction canWrite)
    : _state(std::make_shared<State>()) {
  _state->owner = std::move(owner);
  _state->write = std::move(write);
  _state->canWrite = std::move(canWrite);
}

DebouncedSaver::~DebouncedSaver() {
  _state->alive = false;
  _state->scheduled = false;
  ++_state->generation;
  if (_state->waiters) {
    _state->waiters->TrySetResult(false);
    _state->waiters.reset();
  }
}

bool DebouncedSaver::IsScheduled() const { return _state->scheduled; }
int32_t DebouncedSaver::WriteCount() const { return _state->writes; }

engine::Task<bool> DebouncedSaver::RequestSave() {
  State& state = *_state;
  state.lastRequestTime = engine::Time::unscaledTimeAsDouble();
  if (!state.waiters) state.waiters.emplace();
  engine::Task<bool> completion = state.waiters->GetTask();
  if (!state.scheduled) {
    state.scheduled = true;
    RunScheduledAsync(_state, ++state.generation).Forget();
  }
  return completion;
}

engine::Task<> DebouncedSaver::RunScheduledAsync(std::shared_ptr<State> state, uint64_t generation) {
  while (true) {
    co_await engine::Delay(POLL_MS, engine::DelayType::Unscaled);
    if (!state->alive || state->generation != generation) co_return;
    const double since = engine::Time::unscaledTimeAsDouble() - state->lastRequestTime;
    // Half a millisecond of slack for the frame clock's rounding.
    if (since * 1000.0 + 0.5 >= DEBOUNCE_MS) break;
  }
  state->scheduled = false;
  ++state->generation;
  co_await WriteAsync(state);
}

engine::Task<bool> DebouncedSaver::SaveImmediateAsync() {
  _state->scheduled = false;
  ++_state->generation;
  return WriteAsync(_state);
}

void DebouncedSaver::OnApplicationPause(bool paused) {
  if (paused) SaveImmediateAsync().Forget();
}

engine::Task<bool> DebouncedSaver::WriteAsync(std::shared_ptr<State> state) {
  // The waiters covered by this write; requests made while it runs wait for the next one.
  std::optional<engine::TaskCompletionSource<bool>> covered = std::move(state->waiters);
  state->waiters.reset();
  bool written = false;
  if (!state->alive) {
    written = false;
  } else if (state->canWrite && !state->canWrite()) {
    RLog::LogError("[" + state->owner + "] 불러오지 못한 기록은 저장하지 않습니다.");
  } else {
    try {
      ++state->writes;
      written = co_await state->write();
    } catch (...) {
      RLog::LogError("[" + state->owner + "] 저장 실패: " + RLog::MessageOf(std::current_exception()));
      written = false;
    }
  }
  if (covered) covered->TrySetResult(written);
  co_return written;
}

}  // namespace game
