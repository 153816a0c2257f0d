#pragma once
// The debounced save of an event record. RequestSave() marks a save wanted and answers the one
// completion shared by every request since the last write (`_pendingSaveTcs`): the run scheduled
// by the first request (RunDebouncedSaveAsync) waits SaveDebounceSeconds of unscaled time, then
// polls every 50 ms until SaveDebounceSeconds have passed since the last request, and writes
// (DoSaveAsync, the owner's write, with the `parallel` value of the request that scheduled it);
// its result (true: written) completes every waiter (CompletePendingSave). SaveImmediateAsync()
// cancels the scheduled run through its cancellation source and writes now; its result, failed or
// not, completes the waiters it covers, and the next request schedules a new run at once.
// OnApplicationPause(true) saves at once. While the record may not be written (a stand-in for a
// failed load) nothing is written and the waiters get false. A write that throws fails every
// waiter it covers with that error (FailPendingSave), so each awaiting caller receives it and none
// is left waiting; SaveImmediateAsync also passes the error on to its own caller. The saver logs
// nothing of its own: an owner whose failures are worth a line logs them in its write.
//
// The clock is the owner's choice: unscaled time by default, or real time since start-up; neither
// follows the game's time scale.
//
// Cancel() is the owner's clean-up: the scheduled run is cancelled, and the changes it was waiting
// to write are written at once (their waiters get that write's result), because at shutdown no
// frame follows the clean-up and a cancelled run would drop them. The saver may also be destroyed
// while a run is scheduled: the run is cancelled and its waiters get false.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/DelayType.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace game {

class DebouncedSaver {
 public:
  static constexpr float SaveDebounceSeconds = 0.2f;
  static constexpr int32_t POLL_MS = 50;

  using WriteFunction = std::function<engine::Task<bool>(bool parallel)>;
  using CanWriteFunction = std::function<bool()>;

  // `owner` is the owning class's name; `doSave` is the owner's DoSaveAsync;
  // `clock` is Unscaled or Realtime.
  DebouncedSaver(std::string owner, WriteFunction doSave, CanWriteFunction canWrite,
                 engine::DelayType clock = engine::DelayType::Unscaled);
  ~DebouncedSaver();
  DebouncedSaver(const DebouncedSaver&) = delete;
  DebouncedSaver& operator=(const DebouncedSaver&) = delete;

  engine::Task<bool> RequestSave(bool parallel = false);
  engine::Task<bool> SaveImmediateAsync(bool parallel = false);
  void OnApplicationPause(bool paused);
  // The owner's clean-up: a scheduled run is cancelled and what it would have written is written
  // now; without one nothing happens.
  void Cancel();

  bool IsScheduled() const;
  int32_t WriteCount() const;

 private:
  struct State;
  // Cancels a scheduled run (it ends without writing) and marks none scheduled.
  void CancelScheduled();
  using PendingSave = std::optional<engine::TaskCompletionSource<bool>>;
  static engine::Task<> RunDebouncedSaveAsync(std::shared_ptr<State> state, bool parallel, engine::CancellationToken token);
  // `rethrow`: a failed write's error also reaches this call's awaiter (the immediate save).
  static engine::Task<bool> WriteAndCompleteAsync(std::shared_ptr<State> state, bool parallel, bool rethrow);
  // Takes the pending completion (leaving none) under the lock; the two below answer a taken one
  // after the lock is released.
  static PendingSave TakePendingSave(State& state);
  static void CompletePendingSave(PendingSave& taken, bool written);
  static void FailPendingSave(PendingSave& taken, const std::exception_ptr& error);
  std::shared_ptr<State> _state;
};

}  // namespace game
