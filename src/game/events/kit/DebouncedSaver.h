#pragma once
// The debounced save of an event record. RequestSave() marks a save wanted and answers the one
// completion shared by every request since the last write: the write happens 0.2 s of unscaled
// time after the last request (tested every 50 ms) and its result (true: written) completes every
// waiter. SaveImmediateAsync() writes now: it ends a scheduled run (the next request schedules a
// new one) and its result, failed or not, completes the waiters it covers. OnApplicationPause(true)
// saves at once. While the record may not be written (a stand-in for a failed load) nothing is
// written and the waiters get false. A write that throws counts as failed and is logged.
//
// The saver may be destroyed while a run is scheduled: the run then ends without writing and its
// waiters get false.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace game {

class DebouncedSaver {
 public:
  static constexpr int32_t DEBOUNCE_MS = 200;
  static constexpr int32_t POLL_MS = 50;

  using WriteFunction = std::function<engine::Task<bool>()>;
  using CanWriteFunction = std::function<bool()>;

  // `owner` names the class in log lines ("[<owner>] ...").
  DebouncedSaver(std::string owner, WriteFunction write, CanWriteFunction canWrite);
  ~DebouncedSaver();
  DebouncedSaver(const DebouncedSaver&) = delete;
  DebouncedSaver& operator=(const DebouncedSaver&) = delete;

  engine::Task<bool> RequestSave();
  engine::Task<bool> SaveImmediateAsync();
  void OnApplicationPause(bool paused);

  bool IsScheduled() const;
  int32_t WriteCount() const;

 private:
  struct State;
  static engine::Task<> RunScheduledAsync(std::shared_ptr<State> state, uint64_t generation);
  static engine::Task<bool> WriteAsync(std::shared_ptr<State> state);
  std::shared_ptr<State> _state;
};

}  // namespace game
