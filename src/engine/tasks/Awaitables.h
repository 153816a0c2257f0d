#pragma once
// Frame-loop waits for Task coroutines. Each wait lives in the awaiting coroutine's frame
// (no allocation while it waits) and, given a token, ends with OperationCanceled as soon as the
// token is cancelled (at once when it already is).
//
//   co_await NextFrame();            // step 3 of the next frame
//   co_await Yield();                // same as NextFrame
//   co_await EndOfFrame();           // step 7 of this frame (of the next one when already in step 7)
//   co_await Delay(300);             // 300 ms of game time (frozen at time scale 0)
//   co_await Delay(300, DelayType::Realtime, token);
//   co_await WaitUntil([&]{ return done; }, token);  // true now: continues at once; else polled
//                                                     // once per frame in step 3
//   co_await NextFrame(FrameTiming::EndOfFrame);     // step 7 of the next frame
//   co_await WaitUntil(pred, FrameTiming::EndOfFrame, token);  // polled in step 7
//   co_await WhenAll(a, b);          // all complete; then the first failure (argument order) rethrows
//   int32_t i = co_await WhenAny(a, b);  // index of the first to complete (its failure rethrows)
//   bool canceled = co_await SuppressCancellationThrow(Delay(300, token));  // true instead of
//                                    // OperationCanceled, for hot paths where cancelling is routine
//
// A Delay always waits at least until the next frame, even for 0 ms.

#include <array>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/DelayType.h"
#include "engine/tasks/Scheduler.h"
#include "engine/tasks/Task.h"

namespace engine {

// Where in a frame a per-frame wait resumes or polls.
enum class FrameTiming {
  Tasks,       // step 3, with the other task continuations (the default)
  EndOfFrame,  // step 7, after LateUpdate
};

namespace detail {

// Shared machinery: a scheduler wait plus a cancellation registration.
class FrameWait : public WaitNode, public CancellationCallbackNode {
 public:
  explicit FrameWait(CancellationToken token) : _token(std::move(token)) {}
  FrameWait(FrameWait&& o) noexcept : WaitNode(), CancellationCallbackNode(), _token(std::move(o._token)) {}

  void await_resume() {
    if (_canceled) throw OperationCanceled(_token);
    if (_error) std::rethrow_exception(_error);
  }
  // await_resume without the throw for a cancellation: true when the wait was cancelled.
  bool ResumeCanceled() {
    if (_canceled) return true;
    if (_error) std::rethrow_exception(_error);
    return false;
  }
  void Fire() override {
    CancellationCallbackNode::Unregister();
    Resume(_handle);
  }
  void OnCanceled() override {
    _canceled = true;
    WaitNode::Unlink();
    Resume(_handle);
  }

 protected:
  // True when the token is already cancelled (the await then ends at once).
  bool CanceledNow() {
    if (_token.IsCancellationRequested()) _canceled = true;
    return _canceled;
  }
  void Suspend(std::coroutine_handle<> h, WaitList& list, Scheduler& s) {
    _handle = h;
    _frame = s.Frame();
    list.PushBack(*this, s.Stamp());
    _token.Register(static_cast<CancellationCallbackNode&>(*this));
  }
  void Suspend(std::coroutine_handle<> h, TimerQueue& timers, double due, Scheduler& s) {
    _handle = h;
    _frame = s.Frame();
    timers.Push(*this, s.Stamp(), due);
    _token.Register(static_cast<CancellationCallbackNode&>(*this));
  }
  int32_t _frame = 0;
  std::exception_ptr _error;

 private:
  CancellationToken _token;
  std::coroutine_handle<> _handle;
  bool _canceled = false;
};

enum class FrameWaitKind { NextFrame, EndOfFrame };

class [[nodiscard]] NextFrameAwaiter final : public FrameWait {
 public:
  NextFrameAwaiter(FrameWaitKind kind, FrameTiming timing, CancellationToken token)
      : FrameWait(std::move(token)), _kind(kind), _timing(timing) {}
  bool await_ready() { return CanceledNow(); }
  void await_suspend(std::coroutine_handle<> h) {
    auto& s = CurrentScheduler();
    bool atEnd = _kind == FrameWaitKind::EndOfFrame || _timing == FrameTiming::EndOfFrame;
    Suspend(h, atEnd ? s.EndOfFrameList() : s.NextFrameList(), s);
  }
  bool IsDue(double, int32_t frame) override { return _kind == FrameWaitKind::EndOfFrame || frame > _frame; }

 private:
  FrameWaitKind _kind;
  FrameTiming _timing;
};

class [[nodiscard]] DelayAwaiter final : public FrameWait {
 public:
  DelayAwaiter(int32_t ms, DelayType type, CancellationToken token)
      : FrameWait(std::move(token)), _seconds(ms > 0 ? ms / 1000.0 : 0.0), _type(type) {}
  bool await_ready() { return CanceledNow(); }
  void await_suspend(std::coroutine_handle<> h) {
    auto& s = CurrentScheduler();
    _due = s.Now(_type) + _seconds;
    Suspend(h, s.DelayQueue(_type), _due, s);
  }
  bool IsDue(double now, int32_t frame) override { return frame > _frame && now >= _due; }

 private:
  double _seconds;
  double _due = 0.0;
  DelayType _type;
};

class [[nodiscard]] WaitUntilAwaiter final : public FrameWait {
 public:
  WaitUntilAwaiter(std::function<bool()> pred, FrameTiming timing, CancellationToken token)
      : FrameWait(std::move(token)), _pred(std::move(pred)), _timing(timing) {}
  bool await_ready() { return CanceledNow() || Check(); }
  void await_suspend(std::coroutine_handle<> h) {
    auto& s = CurrentScheduler();
    Suspend(h, _timing == FrameTiming::EndOfFrame ? s.WaitUntilEndOfFrameList() : s.WaitUntilList(), s);
  }
  bool IsDue(double, int32_t frame) override { return frame > _frame && Check(); }

 private:
  bool Check() {
    try {
      return _pred();
    } catch (...) {
      _error = std::current_exception();
      return true;
    }
  }
  std::function<bool()> _pred;
  FrameTiming _timing;
};

Task<> WhenAllStates(std::vector<std::shared_ptr<TaskStateBase>> states);

template <class T>
using WhenAllItem = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
WhenAllItem<T> ResultItem(const Task<T>& t) {
  if constexpr (std::is_void_v<T>) {
    t.GetResult();
    return {};
  } else {
    return t.GetResult();
  }
}

template <class... Ts>
Task<std::tuple<WhenAllItem<Ts>...>> WhenAllTuple(std::tuple<Task<Ts>...> tasks) {
  std::vector<std::shared_ptr<TaskStateBase>> states;
  std::apply([&](const auto&... t) { (states.push_back(t.State()), ...); }, tasks);
  co_await WhenAllStates(std::move(states));
  co_return std::apply([](const auto&... t) { return std::tuple<WhenAllItem<Ts>...>(ResultItem(t)...); }, tasks);
}

Task<int32_t> WhenAnyStates(std::vector<std::shared_ptr<TaskStateBase>> states);

}  // namespace detail

inline detail::NextFrameAwaiter NextFrame(FrameTiming timing, CancellationToken token = {}) {
  return {detail::FrameWaitKind::NextFrame, timing, std::move(token)};
}
inline detail::NextFrameAwaiter NextFrame(CancellationToken token = {}) {
  return NextFrame(FrameTiming::Tasks, std::move(token));
}
inline detail::NextFrameAwaiter Yield(CancellationToken token = {}) { return NextFrame(std::move(token)); }
inline detail::NextFrameAwaiter EndOfFrame(CancellationToken token = {}) {
  return {detail::FrameWaitKind::EndOfFrame, FrameTiming::EndOfFrame, std::move(token)};
}
inline detail::DelayAwaiter Delay(int32_t milliseconds, DelayType type = DelayType::Scaled,
                                  CancellationToken token = {}) {
  return {milliseconds, type, std::move(token)};
}
inline detail::DelayAwaiter Delay(int32_t milliseconds, CancellationToken token) {
  return {milliseconds, DelayType::Scaled, std::move(token)};
}
inline detail::WaitUntilAwaiter WaitUntil(std::function<bool()> predicate, FrameTiming timing,
                                          CancellationToken token = {}) {
  return {std::move(predicate), timing, std::move(token)};
}
inline detail::WaitUntilAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
  return WaitUntil(std::move(predicate), FrameTiming::Tasks, std::move(token));
}
// Continues once the predicate is false (checked like WaitUntil).
inline detail::WaitUntilAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {}) {
  return WaitUntil([p = std::move(predicate)] { return !p(); }, FrameTiming::Tasks, std::move(token));
}

// Completes when every task has completed; then rethrows the first failure in argument order.
inline Task<> WhenAll(const std::vector<Task<>>& tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> states;
  states.reserve(tasks.size());
  for (const auto& t : tasks) states.push_back(t.State());
  return detail::WhenAllStates(std::move(states));
}

namespace detail {
template <class W>
class [[nodiscard]] CancelAsResultAwaiter {
 public:
  explicit CancelAsResultAwaiter(W&& wait) : _wait(std::move(wait)) {}
  bool await_ready() { return _wait.await_ready(); }
  void await_suspend(std::coroutine_handle<> h) { _wait.await_suspend(h); }
  bool await_resume() { return _wait.ResumeCanceled(); }

 private:
  W _wait;
};
}  // namespace detail

// The same wait, ending with true when it was cancelled instead of throwing OperationCanceled
// (false when it ran its course; other failures still rethrow).
template <class W>
  requires std::is_base_of_v<detail::FrameWait, W>
detail::CancelAsResultAwaiter<W> SuppressCancellationThrow(W&& wait) {
  return detail::CancelAsResultAwaiter<W>(std::move(wait));
}

template <class T>
  requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> states;
  for (const auto& t : tasks) states.push_back(t.State());
  co_await detail::WhenAllStates(std::move(states));
  std::vector<T> results;
  results.reserve(tasks.size());
  for (const auto& t : tasks) results.push_back(t.GetResult());
  co_return results;
}

// Variadic form: Task<> when every argument is Task<>, else a tuple of the results
// (std::monostate in the place of a Task<>).
template <class... Ts>
  requires(sizeof...(Ts) > 0)
auto WhenAll(Task<Ts>... tasks) {
  if constexpr ((std::is_void_v<Ts> && ...)) {
    return WhenAll(std::vector<Task<>>{tasks...});
  } else {
    return detail::WhenAllTuple<Ts...>(std::tuple<Task<Ts>...>(std::move(tasks)...));
  }
}

// The index of the first task to complete (the lowest index when several already have); when
// that task failed, its exception is rethrown. The other tasks keep running. An empty list
// gives a task faulted with std::invalid_argument.
template <class T>
Task<int32_t> WhenAny(const std::vector<Task<T>>& tasks) {
  std::vector<std::shared_ptr<detail::TaskStateBase>> states;
  for (const auto& t : tasks) states.push_back(t.State());
  return detail::WhenAnyStates(std::move(states));
}
template <class... Ts>
  requires(sizeof...(Ts) > 0)
Task<int32_t> WhenAny(const Task<Ts>&... tasks) {
  return detail::WhenAnyStates({std::static_pointer_cast<detail::TaskStateBase>(tasks.State())...});
}

}  // namespace engine
