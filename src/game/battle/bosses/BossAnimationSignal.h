#pragma once
// A one-shot mark of a boss's animation (a door that has closed, a cannon's firing frame, an
// attack's hit): renewed before the boss starts the animation, completed by the animation event,
// cancelled by the boss's stop. A second completion, or a completion after a cancellation, is
// ignored. Bosses wait for it through BaseBossController::WaitForAnimationAsync, which also ends
// on the boss token and after a time-out of game time.

#include <cstdint>
#include <memory>

namespace game {

class BossAnimationSignal {
 public:
  // A time limit of none for the waits on a mark.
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

 private:
  struct State {
    bool completed = false;
    bool cancelled = false;
  };
  std::shared_ptr<State> _state;
};

}  // namespace game
