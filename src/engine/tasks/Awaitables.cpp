/*
 * Joins several task states into one task, finishing either when all are done or when the first
 * one is.
 */
#include "engine/tasks/Awaitables.h"

#include <stdexcept>

#include "engine/tasks/TaskCompletionSource.h"

namespace engine::detail {

Task<> WhenAllStates(std::vector<std::shared_ptr<TaskStateBase>> states) {
  // Every state is awaited before a failure is rethrown, so an early failure cannot end the join
  // while later tasks still run.
  for (const auto& s : states) co_await StateAwaiter(s);
  for (const auto& s : states)
    if (s) s->RethrowIfFailed();
}

Task<int32_t> WhenAnyStates(std::vector<std::shared_ptr<TaskStateBase>> states) {
  auto finish = [](TaskCompletionSource<int32_t>& tcs, const TaskStateBase* s, int32_t index) {
    if (s && s->Error()) tcs.TrySetException(s->Error());
    else tcs.TrySetResult(index);
  };
  TaskCompletionSource<int32_t> tcs;
  // Nothing could ever complete it: a faulted task instead of one that waits forever.
  if (states.empty()) {
    tcs.TrySetException(std::make_exception_ptr(std::invalid_argument("WhenAny needs at least one task")));
    return tcs.GetTask();
  }
  for (size_t i = 0; i < states.size(); ++i) {
    if (!states[i] || states[i]->IsDone()) {
      finish(tcs, states[i].get(), static_cast<int32_t>(i));
      return tcs.GetTask();
    }
  }
  for (size_t i = 0; i < states.size(); ++i) {
    std::weak_ptr<TaskStateBase> weak = states[i];
    // The callbacks share one completion source; only the first to settle it counts, and the later
    // TrySet calls change nothing.
    states[i]->OnCompleted([tcs, weak, i, finish]() mutable {
      auto s = weak.lock();
      finish(tcs, s.get(), static_cast<int32_t>(i));
    });
  }
  return tcs.GetTask();
}

}  // namespace engine::detail
