#pragma once
// Cooperative cancellation. A CancellationTokenSource is a shared handle to one source: copies
// refer to the same source. Tokens observe it; a default token never cancels. Cancelling runs
// the registered callbacks in registration order, inside the Cancel call (one that throws is
// logged and the rest still run), and every wait that takes the token ends at once with
// OperationCanceled. Main thread only.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/tasks/DelayType.h"

namespace engine {

class CancellationToken;

namespace detail {
struct CancellationState;

// An intrusive registration: lives in whoever waits (an awaiter in a coroutine frame), so
// waiting with a token allocates nothing. Unregisters itself when destroyed.
class CancellationCallbackNode {
 public:
  CancellationCallbackNode() = default;
  CancellationCallbackNode(const CancellationCallbackNode&) = delete;
  CancellationCallbackNode& operator=(const CancellationCallbackNode&) = delete;
  virtual ~CancellationCallbackNode() { Unregister(); }
  void Unregister();
  bool IsRegistered() const { return _state != nullptr; }
  virtual void OnCanceled() = 0;

 private:
  friend struct CancellationState;
  CancellationState* _state = nullptr;
  CancellationCallbackNode* _prev = nullptr;
  CancellationCallbackNode* _next = nullptr;
};
}  // namespace detail

class OperationCanceled : public std::runtime_error {
 public:
  OperationCanceled();
  explicit OperationCanceled(const CancellationToken& token);
  const CancellationToken& Token() const;

 private:
  std::shared_ptr<const CancellationToken> _token;
};

// Disposes its callback registration when destroyed (or at Dispose).
class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(CancellationRegistration&&) noexcept = default;
  CancellationRegistration& operator=(CancellationRegistration&&) noexcept = default;
  ~CancellationRegistration() = default;
  void Dispose() { _node.reset(); }

 private:
  friend class CancellationToken;
  explicit CancellationRegistration(std::unique_ptr<detail::CancellationCallbackNode> node) : _node(std::move(node)) {}
  std::unique_ptr<detail::CancellationCallbackNode> _node;
};

class CancellationToken {
 public:
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const;
  bool CanBeCanceled() const { return _state != nullptr; }
  void ThrowIfCancellationRequested() const;

  // Runs callback when the token is cancelled; at once when it already is.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;
  // Intrusive form; returns false (not registered) when the token is already cancelled.
  bool Register(detail::CancellationCallbackNode& node) const;

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) { return a._state == b._state; }

 private:
  friend class CancellationTokenSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : _state(std::move(s)) {}
  std::shared_ptr<detail::CancellationState> _state;
};

class CancellationTokenSource {
 public:
  CancellationTokenSource();

  CancellationToken Token() const { return CancellationToken(_state); }
  bool IsCancellationRequested() const;
  // Cancels once; later calls do nothing.
  void Cancel();
  // Cancels after the given time on the given clock (needs a running engine); a later call
  // replaces the earlier timer.
  void CancelAfter(int32_t milliseconds, DelayType type = DelayType::Realtime);
  // Detaches from linked parents and stops a pending CancelAfter; the source can no longer
  // be cancelled by them (Cancel still works).
  void Dispose();

  // A source that is cancelled when any of the given tokens is (or already was).
  static CancellationTokenSource CreateLinked(std::initializer_list<CancellationToken> tokens);
  static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

  friend bool operator==(const CancellationTokenSource& a, const CancellationTokenSource& b) {
    return a._state == b._state;
  }

 private:
  std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
