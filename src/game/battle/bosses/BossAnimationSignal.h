#pragma once
// A one-shot mark of a boss's animation (a door that has closed, a cannon's firing frame, an
// attack's hit): renewed before the boss starts the animation, completed by the animation event,
// cancelled by the boss's stop. A second completion, or a completion after a cancellation, is
// ignored. A wait on it also ends on the boss token and after a time-out of game time.

#include <cstdint>
#include <limits>
#include <memory>

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Cancellation.h"
#include "engine/time/Clock.h"

namespace game {

class BossAnimationSignal {
 public:
  static constexpr int32_t NO_TIMEOUT = -1;

  void Renew() { _state = std::make_shared<State>(); }
  bool Exists() const { return _state != nullptr; }
  bool IsCompleted() const { return _state && _state->completed; }
  void Complete() const {
    if (_state && !_state->cancelled) _state->completed = true;
  }
  void Cancel() const {
    if (_state && !_state->completed) _state->cancelled = true;
  }

  bool IsCancelled() const { return _state && _state->cancelled; }

  // The wait for the mark, at most timeoutMs of game time (NO_TIMEOUT: no limit); it ends on the
  // mark, a cancellation of the signal, the time limit or the token (awaited through
  // engine::SuppressCancellationThrow; Stopped tells afterwards whether the signal was
  // cancelled). A signal never renewed is a mark that has already come.
  engine::detail::WaitUntilAwaiter Wait(int32_t timeoutMs, engine::CancellationToken token) const {
    std::shared_ptr<State> state = _state ? _state : std::make_shared<State>(State{true, false});
    const float deadline = timeoutMs < 0 ? std::numeric_limits<float>::infinity()
                                         : engine::Time::time() + static_cast<float>(timeoutMs) / 1000.0f;
    return engine::WaitUntil(
        [state = std::move(state), deadline] {
          return state->completed || state->cancelled || engine::Time::time() >= deadline;
        },
        std::move(token));
  }

 private:
  struct State {
    bool completed = false;
    bool cancelled = false;
  };
  std::shared_ptr<State> _state;
};

}  // namespace game
