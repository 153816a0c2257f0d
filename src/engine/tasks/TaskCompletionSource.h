#pragma once
// The producer side of a Task<T>: whoever holds it completes the task by hand. Copies share
// one task. Completing from a worker thread is posted to the main loop and applied there in
// step 3 (the Try* call then returns true when the post was made; the first completion to be
// applied wins).

#include <exception>
#include <memory>
#include <utility>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"

namespace engine {

template <class T = void>
class TaskCompletionSource {
 public:
  TaskCompletionSource() : _state(std::make_shared<detail::TaskState<T>>()) {}

  Task<T> GetTask() const { return Task<T>(_state); }
  bool IsCompleted() const { return _state->IsDone(); }

  template <class U = T>
    requires(!std::is_void_v<T>)
  bool TrySetResult(U&& value) const {
    if (!detail::IsMainThread()) {
      detail::PostToMainThread([s = _state, v = T(std::forward<U>(value))]() mutable { s->TrySetResult(std::move(v)); });
      return true;
    }
    return _state->TrySetResult(std::forward<U>(value));
  }
  bool TrySetResult() const
    requires std::is_void_v<T>
  {
    if (!detail::IsMainThread()) {
      detail::PostToMainThread([s = _state] { s->TrySetResult(); });
      return true;
    }
    return _state->TrySetResult();
  }
  bool TrySetException(std::exception_ptr error) const {
    if (!detail::IsMainThread()) {
      detail::PostToMainThread([s = _state, error] { s->TrySetException(error); });
      return true;
    }
    return _state->TrySetException(std::move(error));
  }
  bool TrySetCanceled(const CancellationToken& token = {}) const {
    return TrySetException(std::make_exception_ptr(OperationCanceled(token)));
  }

 private:
  std::shared_ptr<detail::TaskState<T>> _state;
};

}  // namespace engine
