#pragma once
// Work on another thread whose result comes back to the main loop:
//
//   std::string text = co_await RunInBackground([path] { return ReadWholeFile(path); });
//
// The function runs on a worker thread of the current runtime; its result (or exception) is
// posted to the main loop and the awaiting coroutine resumes in step 3 of a later frame. The
// function must not touch engine objects. The runtime joins its workers when it ends.

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace engine {

namespace detail {
void StartBackgroundWork(std::function<void()> work);
}

// Settled: each piece of work is waited for as it starts, so its result arrives in the same
// step 3 on every run however long the machine takes (headless replays). Off by default.
void SetSettleBackgroundWork(bool settle);

template <class F>
auto RunInBackground(F fn) -> Task<std::invoke_result_t<F&>> {
  using R = std::invoke_result_t<F&>;
  TaskCompletionSource<R> tcs;
  detail::StartBackgroundWork([tcs, fn = std::move(fn)]() mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        fn();
        tcs.TrySetResult();
      } else {
        tcs.TrySetResult(fn());
      }
    } catch (...) {
      tcs.TrySetException(std::current_exception());
    }
  });
  return tcs.GetTask();
}

}  // namespace engine
