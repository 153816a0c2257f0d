#include "game/events/kit/DebouncedSaver.h"

#include <exception>
#include <mutex>
#include <optional>

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/time/Clock.h"

namespace game {

struct DebouncedSaver::State {
  std::string owner;
  WriteFunction doSave;
  CanWriteFunction canWrite;
  engine::DelayType clock = engine::DelayType::Unscaled;
  bool alive = true;
  // Guards the request step against the taking of the pending completion; completions are set
  // only after it is released.
  std::mutex _saveLock;
  PendingSave _pendingSaveTcs;
  bool _saveScheduled = false;
  double _lastSaveRequestTime = 0.0;  // seconds of `clock` since start-up
  std::optional<engine::CancellationTokenSource> _saveDebounceCts;
  int32_t writes = 0;
};

namespace {

double ClockNow(engine::DelayType clock) {
  return clock == engine::DelayType::Realtime ? engine::Time::realtimeSinceStartupAsDouble()
                                              : engine::Time::unscaledTimeAsDouble();
}

}  // namespace

DebouncedSaver::DebouncedSaver(std::string owner, WriteFunction doSave, CanWriteFunction canWrite, engine::DelayType clock)
    : _state(std::make_shared<State>()) {
  _state->owner = std::move(owner);
  _state->doSave = std::move(doSave);
  _state->canWrite = std::move(canWrite);
  _state->clock = clock == engine::DelayType::Realtime ? clock : engine::DelayType::Unscaled;
}

DebouncedSaver::~DebouncedSaver() {
  _state->alive = false;
  CancelScheduled();
  PendingSave waiting = TakePendingSave(*_state);
  CompletePendingSave(waiting, false);
}

void DebouncedSaver::Cancel() {
  bool scheduled = false;
  {
    std::lock_guard<std::mutex> lock(_state->_saveLock);
    scheduled = _state->_saveScheduled;
  }
  if (!scheduled) return;
  // The run would write changes not written yet: they are written now, not dropped.
  SaveImmediateAsync(false).Forget();
}

bool DebouncedSaver::IsScheduled() const { return _state->_saveScheduled; }
int32_t DebouncedSaver::WriteCount() const { return _state->writes; }

void DebouncedSaver::CancelScheduled() {
  State& state = *_state;
  std::optional<engine::CancellationTokenSource> cts;
  {
    std::lock_guard<std::mutex> lock(state._saveLock);
    cts = std::move(state._saveDebounceCts);
    state._saveDebounceCts.reset();
    state._saveScheduled = false;
  }
  if (cts) cts->Cancel();
}

engine::Task<bool> DebouncedSaver::RequestSave(bool parallel) {
  State& state = *_state;
  std::optional<engine::Task<bool>> completion;
  std::optional<engine::CancellationTokenSource> previous;
  std::optional<engine::CancellationToken> runToken;
  {
    std::lock_guard<std::mutex> lock(state._saveLock);
    state._lastSaveRequestTime = ClockNow(state.clock);
    if (!state._pendingSaveTcs) state._pendingSaveTcs.emplace();
    completion = state._pendingSaveTcs->GetTask();
    if (!state._saveScheduled) {
      state._saveScheduled = true;
      previous = std::move(state._saveDebounceCts);
      state._saveDebounceCts.emplace();
      runToken = state._saveDebounceCts->Token();
    }
  }
  if (previous) previous->Cancel();
  if (runToken) RunDebouncedSaveAsync(_state, parallel, *runToken).Forget();
  return std::move(*completion);
}

engine::Task<> DebouncedSaver::RunDebouncedSaveAsync(std::shared_ptr<State> state, bool parallel, engine::CancellationToken token) {
  constexpr int32_t debounceMs = static_cast<int32_t>(SaveDebounceSeconds * 1000.0f + 0.5f);
  // Cancellation (an immediate save took over, or the owner went away) ends the run silently:
  // whoever cancelled it answers the pending completion.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(debounceMs, state->clock, token))) co_return;
  // Half a millisecond of slack for the frame clock's rounding.
  while ((ClockNow(state->clock) - state->_lastSaveRequestTime) * 1000.0 + 0.5 < debounceMs) {
    if (co_await engine::SuppressCancellationThrow(engine::Delay(POLL_MS, state->clock, token))) co_return;
  }
  if (!state->alive || token.IsCancellationRequested()) co_return;
  {
    std::lock_guard<std::mutex> lock(state->_saveLock);
    state->_saveScheduled = false;
    state->_saveDebounceCts.reset();
  }
  // A failed write has failed its waiters with the error; the run itself ends here.
  co_await WriteAndCompleteAsync(state, parallel, false);
}

engine::Task<bool> DebouncedSaver::SaveImmediateAsync(bool parallel) {
  CancelScheduled();
  return WriteAndCompleteAsync(_state, parallel, true);
}

void DebouncedSaver::OnApplicationPause(bool paused) {
  if (paused) SaveImmediateAsync(false).Forget();
}

engine::Task<bool> DebouncedSaver::WriteAndCompleteAsync(std::shared_ptr<State> state, bool parallel, bool rethrow) {
  // The waiters covered by this write are the ones gathered before it starts; a request made
  // while it runs changed the record after the write took it, so it waits for the next write.
  PendingSave covered = TakePendingSave(*state);
  if (!state->alive) {
    CompletePendingSave(covered, false);
    co_return false;
  }
  if (state->canWrite && !state->canWrite()) {
    CompletePendingSave(covered, false);
    co_return false;
  }
  std::exception_ptr failure;
  bool written = false;
  try {
    ++state->writes;
    written = co_await state->doSave(parallel);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    FailPendingSave(covered, failure);
    if (rethrow) std::rethrow_exception(failure);
    co_return false;
  }
  CompletePendingSave(covered, written);
  co_return written;
}

DebouncedSaver::PendingSave DebouncedSaver::TakePendingSave(State& state) {
  std::lock_guard<std::mutex> lock(state._saveLock);
  PendingSave taken = std::move(state._pendingSaveTcs);
  state._pendingSaveTcs.reset();
  return taken;
}

void DebouncedSaver::CompletePendingSave(PendingSave& taken, bool written) {
  if (taken) taken->TrySetResult(written);
  taken.reset();
}

void DebouncedSaver::FailPendingSave(PendingSave& taken, const std::exception_ptr& error) {
  if (taken) taken->TrySetException(error);
  taken.reset();
}

}  // namespace game
