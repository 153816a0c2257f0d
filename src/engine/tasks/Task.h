#pragma once
// Task<T>: the engine's awaitable coroutine type (Task<> is Task<void>).
//
// - Starts eagerly: calling a coroutine runs it inside the call up to its first real wait; one
//   that awaits nothing is complete when the call returns.
// - Awaiting a completed task continues in the same call; a task may be awaited any number of
//   times, by any number of awaiters (copies share one result).
// - An exception escaping the coroutine is stored and rethrown at every await (and by
//   GetResult); OperationCanceled marks the task canceled rather than faulted.
// - Forget() drops interest: a later (or earlier) failure goes to the runtime's unobserved
//   failure handler (Engine::SetUnobservedFailureHandler; by default it is logged). Cancellation
//   is not a failure and is not reported.
// - A member coroutine of an engine object (Component, GameObject) keeps that object's memory
//   alive until it finishes, so code after an await may test IsDestroyed() on `this`.
//   Lambdas capturing `this` get no such guarantee: hold a Ref<T> instead.
// - A lambda coroutine's captures live in the lambda object, not in the coroutine frame: never
//   start a capturing lambda coroutine from a temporary that dies while it waits
//   (`[&]() -> Task<> { co_await NextFrame(); ... }().Forget()` reads freed captures after the
//   wait). Pass what it needs as parameters (copied into the frame) or keep the lambda alive.
// - Continuations run inline when the awaited thing completes, always on the main thread.
// - When a runtime is torn down, coroutines still suspended are destroyed (their locals'
//   destructors run; nothing after their await runs).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/CoroutinePin.h"

namespace engine {

template <class T = void>
class Task;

enum class TaskStatus : uint8_t { Pending, Succeeded, Faulted, Canceled };

// Logs an exception caught at a frame-loop boundary (Engine.cpp).
void LogException(std::string_view where, std::exception_ptr error);

namespace detail {

void ReportUnobservedFailure(std::exception_ptr error);
// Resumes a coroutine unless the runtime is destroying its suspended frames (Scheduler.cpp).
void Resume(std::coroutine_handle<> h);

// Intrusive registry of live coroutine frames, so a runtime can destroy the ones still
// suspended when it ends.
struct FrameNode {
  FrameNode* prev = nullptr;
  FrameNode* next = nullptr;
  void* registry = nullptr;
  std::coroutine_handle<> handle;
};
void RegisterFrame(FrameNode& node);
void UnregisterFrame(FrameNode& node);

// Hand-over of a finished coroutine's last continuation (symmetric transfer that does not rely
// on the compiler making the resumption a tail call, which unoptimised and sanitizer builds do
// not): a coroutine resumed by RunHandedOver leaves its last continuation in that loop's slot,
// and the loop resumes it once the finished frame has returned, so a chain of tasks each
// awaiting the one before completes one link after another on a flat stack, in the same order
// as nested resumption.
struct HandOver {
  static inline thread_local void* owner = nullptr;                 // the frame the loop resumed
  static inline thread_local std::coroutine_handle<>* slot = nullptr;  // where its hand-over goes

  // Whether the finishing frame `frame` was resumed by the innermost loop (claimed once).
  static bool Claim(void* frame) noexcept {
    if (frame == nullptr || owner != frame) return false;
    owner = nullptr;
    return true;
  }
  static void Give(std::coroutine_handle<> next) noexcept { *slot = next; }
  // Resumes `next`, then every continuation handed over by the frames it resumed.
  static void RunHandedOver(std::coroutine_handle<> next) {
    void* const outerOwner = owner;
    std::coroutine_handle<>* const outerSlot = slot;
    std::coroutine_handle<> pending = next;
    slot = &pending;
    while (pending) {
      const std::coroutine_handle<> current = std::exchange(pending, {});
      owner = current.address();
      Resume(current);
    }
    owner = outerOwner;
    slot = outerSlot;
  }
};

class TaskStateBase {
 public:
  TaskStateBase() = default;
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase() = default;

  TaskStatus Status() const { return _status; }
  bool IsDone() const { return _status != TaskStatus::Pending; }
  const std::exception_ptr& Error() const { return _error; }

  void AddContinuation(std::coroutine_handle<> h) { _continuations.push_back({h, {}}); }
  void RemoveContinuation(std::coroutine_handle<> h) {
    for (auto it = _continuations.begin(); it != _continuations.end(); ++it)
      if (it->handle == h) { _continuations.erase(it); return; }
  }
  // Runs fn when done (at once when already done).
  void OnCompleted(std::function<void()> fn) {
    if (IsDone()) { fn(); return; }
    _continuations.push_back({{}, std::move(fn)});
  }
  void Forget() {
    _forgotten = true;
    if (_status == TaskStatus::Faulted) ReportOnce();
  }
  void RethrowIfFailed() const {
    if (_error) std::rethrow_exception(_error);
  }

 protected:
  // Marks the state done with an exception (classified as cancel or fault); no resumption.
  void StoreError(std::exception_ptr e) {
    _error = std::move(e);
    _status = TaskStatus::Faulted;
    try {
      std::rethrow_exception(_error);
    } catch (const OperationCanceled&) {
      _status = TaskStatus::Canceled;
    } catch (...) {
    }
  }
  void MarkSucceeded() { _status = TaskStatus::Succeeded; }

 public:
  // Runs every continuation registered so far; called once, after the state became done.
  void Publish() { PublishFrom(false, false); }
  // The same from a coroutine's final step: its last continuation runs through the hand-over
  // loop (given to the loop that resumed the finished frame when `handOver`).
  void PublishFinal(bool handOver) { PublishFrom(true, handOver); }

 private:
  void PublishFrom(bool final, bool handOver) {
    if (_forgotten && _status == TaskStatus::Faulted) ReportOnce();
    auto list = std::move(_continuations);
    _continuations.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
      auto& c = list[i];
      if (c.handle && final && i + 1 == list.size()) {
        if (handOver) HandOver::Give(c.handle);
        else HandOver::RunHandedOver(c.handle);
      } else if (c.handle) {
        Resume(c.handle);
      } else if (c.callback) {
        try {
          c.callback();
        } catch (...) {
          LogException("a task continuation", std::current_exception());
        }
      }
    }
  }

 public:
  bool TrySetException(std::exception_ptr e) {
    if (IsDone()) return false;
    StoreError(std::move(e));
    Publish();
    return true;
  }
  // Sets the error without publishing (the coroutine's final step publishes).
  void SetPendingError(std::exception_ptr e) { StoreError(std::move(e)); }

 private:
  void ReportOnce() {
    if (_reported) return;
    _reported = true;
    ReportUnobservedFailure(_error);
  }
  struct Continuation {
    std::coroutine_handle<> handle;
    std::function<void()> callback;
  };
  TaskStatus _status = TaskStatus::Pending;
  bool _forgotten = false;
  bool _reported = false;
  std::exception_ptr _error;
  std::vector<Continuation> _continuations;
};

template <class T>
class TaskState final : public TaskStateBase {
 public:
  template <class U>
  void SetValue(U&& v) {
    _value.emplace(std::forward<U>(v));
    MarkSucceeded();
  }
  template <class U>
  bool TrySetResult(U&& v) {
    if (IsDone()) return false;
    SetValue(std::forward<U>(v));
    Publish();
    return true;
  }
  T GetResult() const {
    if (!IsDone()) throw std::logic_error("Task result read before the task completed");
    RethrowIfFailed();
    return *_value;
  }
  std::optional<T> _value;
};

template <>
class TaskState<void> final : public TaskStateBase {
 public:
  void SetValue() { MarkSucceeded(); }
  bool TrySetResult() {
    if (IsDone()) return false;
    SetValue();
    Publish();
    return true;
  }
  void GetResult() const {
    if (!IsDone()) throw std::logic_error("Task result read before the task completed");
    RethrowIfFailed();
  }
};

// Waits for a state to complete; never throws by itself.
struct StateAwaiter {
  std::shared_ptr<TaskStateBase> state;
  std::coroutine_handle<> handle;
  bool registered = false;

  explicit StateAwaiter(std::shared_ptr<TaskStateBase> s) : state(std::move(s)) {}
  StateAwaiter(StateAwaiter&& o) noexcept : state(std::move(o.state)) {}
  ~StateAwaiter() {
    if (registered && state) state->RemoveContinuation(handle);
  }
  bool await_ready() const noexcept { return !state || state->IsDone(); }
  void await_suspend(std::coroutine_handle<> h) {
    handle = h;
    registered = true;
    state->AddContinuation(h);
  }
  void await_resume() noexcept { registered = false; }
};

template <class T>
struct TaskAwaiter : StateAwaiter {
  explicit TaskAwaiter(std::shared_ptr<TaskState<T>> s) : StateAwaiter(std::move(s)) {}
  T await_resume() {
    registered = false;
    if (!state) {
      if constexpr (std::is_void_v<T>) return;
      else throw std::logic_error("awaited an empty Task");
    }
    return static_cast<const TaskState<T>&>(*state).GetResult();
  }
};

class PromiseBase {
 public:
  PromiseBase() = default;
  template <class Self, class... Args>
    requires PinnableObject<Self>
  explicit PromiseBase(Self& self, Args&...) : _pin(self.PinForCoroutine()) {}
  template <class First, class... Args>
  explicit PromiseBase(First&, Args&...) {}
  ~PromiseBase() { UnregisterFrame(_frame); }

  std::suspend_never initial_suspend() noexcept { return {}; }

 protected:
  void Register(std::coroutine_handle<> h) {
    _frame.handle = h;
    RegisterFrame(_frame);
  }

 private:
  FrameNode _frame;
  CoroutinePin _pin;
};

// Final step: destroy the frame (releasing its pin and locals), then publish the result; the
// last continuation is handed over rather than resumed inside this frame's final step.
template <class State>
struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) noexcept {
    const bool handOver = HandOver::Claim(h.address());
    std::shared_ptr<State> state = std::move(h.promise().state);
    h.destroy();
    state->PublishFinal(handOver);
  }
  void await_resume() noexcept {}
};

template <class T>
class TaskPromise;

template <class T>
class TaskPromiseCommon : public PromiseBase {
 public:
  using PromiseBase::PromiseBase;
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  FinalAwaiter<TaskState<T>> final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { state->SetPendingError(std::current_exception()); }
};

template <class T>
class TaskPromise final : public TaskPromiseCommon<T> {
 public:
  template <class First, class... Args>
  explicit TaskPromise(First& first, Args&... args) : TaskPromiseCommon<T>(first, args...) {
    this->Register(std::coroutine_handle<TaskPromise>::from_promise(*this));
  }
  TaskPromise() { this->Register(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
  Task<T> get_return_object();
  template <class U = T>
  void return_value(U&& v) { this->state->SetValue(std::forward<U>(v)); }
};

template <>
class TaskPromise<void> final : public TaskPromiseCommon<void> {
 public:
  template <class First, class... Args>
  explicit TaskPromise(First& first, Args&... args) : TaskPromiseCommon<void>(first, args...) {
    this->Register(std::coroutine_handle<TaskPromise>::from_promise(*this));
  }
  TaskPromise() { this->Register(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
  Task<void> get_return_object();
  void return_void() { state->SetValue(); }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using value_type = T;

  // An empty Task<> reads as completed; an empty Task<T> has no result.
  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> state) : _state(std::move(state)) {}

  TaskStatus Status() const {
    if (!_state) return std::is_void_v<T> ? TaskStatus::Succeeded : TaskStatus::Pending;
    return _state->Status();
  }
  bool IsCompleted() const { return Status() != TaskStatus::Pending; }
  bool IsSucceeded() const { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
  bool IsValid() const { return _state != nullptr; }
  // The stored exception of a faulted or canceled task (empty otherwise).
  std::exception_ptr Exception() const { return _state ? _state->Error() : nullptr; }

  // The result of a completed task; rethrows its exception; throws std::logic_error while
  // still pending.
  T GetResult() const {
    if (!_state) {
      if constexpr (std::is_void_v<T>) return;
      else throw std::logic_error("Task result read from an empty Task");
    }
    return _state->GetResult();
  }

  // Nobody awaits this task: a failure goes to the unobserved failure handler.
  void Forget() const {
    if (_state) _state->Forget();
  }

  // Runs fn once the task has completed (at once when it already has).
  void ContinueWith(std::function<void()> fn) const {
    if (_state) _state->OnCompleted(std::move(fn));
    else fn();
  }

  detail::TaskAwaiter<T> operator co_await() const { return detail::TaskAwaiter<T>(_state); }

  const std::shared_ptr<detail::TaskState<T>>& State() const { return _state; }

  friend bool operator==(const Task& a, const Task& b) { return a._state == b._state; }

 private:
  std::shared_ptr<detail::TaskState<T>> _state;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() { return Task<T>(this->state); }
inline Task<void> TaskPromise<void>::get_return_object() { return Task<void>(state); }
}  // namespace detail

// Ready-made tasks.
inline Task<> CompletedTask() {
  auto s = std::make_shared<detail::TaskState<void>>();
  s->SetValue();
  return Task<>(s);
}
template <class T>
Task<std::decay_t<T>> FromResult(T&& value) {
  auto s = std::make_shared<detail::TaskState<std::decay_t<T>>>();
  s->SetValue(std::forward<T>(value));
  return Task<std::decay_t<T>>(s);
}
template <class T = void>
Task<T> FromException(std::exception_ptr error) {
  auto s = std::make_shared<detail::TaskState<T>>();
  s->TrySetException(std::move(error));
  return Task<T>(s);
}
template <class T = void>
Task<T> FromCanceled(const CancellationToken& token = {}) {
  return FromException<T>(std::make_exception_ptr(OperationCanceled(token)));
}

// A shared task that starts on its first await (or Get()); every later await shares it.
// Copies share one task.
template <class T = void>
class LazyTask {
 public:
  LazyTask() = default;
  explicit LazyTask(std::function<Task<T>()> factory) : _impl(std::make_shared<Impl>()) {
    _impl->factory = std::move(factory);
  }
  bool IsStarted() const { return _impl && _impl->task.has_value(); }
  Task<T> Get() const {
    if (!_impl) throw std::logic_error("empty LazyTask");
    if (!_impl->task) {
      auto factory = std::move(_impl->factory);
      _impl->task.emplace(factory());
    }
    return *_impl->task;
  }
  detail::TaskAwaiter<T> operator co_await() const { return Get().operator co_await(); }

 private:
  struct Impl {
    std::function<Task<T>()> factory;
    std::optional<Task<T>> task;
  };
  std::shared_ptr<Impl> _impl;
};

template <class F>
auto MakeLazy(F&& factory) {
  using TaskType = std::invoke_result_t<F&>;
  return LazyTask<typename TaskType::value_type>(std::function<TaskType()>(std::forward<F>(factory)));
}

}  // namespace engine
