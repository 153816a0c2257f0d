/*
 * Runs one dispense as a coroutine that sets an animator parameter and then polls layer 0 frame by
 * frame. Progress is judged against the state hash recorded at the start, and the animator
 * reference is tested again after a wait because it may go away meanwhile.
 */
#include "game/events/lucky_capsule/ui/LuckyCapsuleDispenser.h"

#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"

namespace game {

int32_t LuckyCapsuleDispenser::RandomIntHash() {
  static const int32_t hash = engine::Animator::StringToHash(RANDOM_INT);
  return hash;
}

engine::Task<> LuckyCapsuleDispenser::PlayDispenseAnimation(std::function<bool()> isSkipRequested,
                                                            engine::CancellationToken token) {
  const auto skipAsked = [&isSkipRequested] { return isSkipRequested && isSkipRequested(); };
  if (!_animator) co_return;
  if (skipAsked()) {
    _animator->SetInteger(RandomIntHash(), 0);
    co_return;
  }
  // Must be read before the parameter changes: the later waits compare with this hash to tell
  // whether the animator has left its starting state or come back to it.
  const int32_t rest = _animator->GetCurrentAnimatorStateInfo(0).shortNameHash;
  _lastVariant = RandomSource().Range(1, 5);
  _animator->SetInteger(RandomIntHash(), _lastVariant);

  float elapsed = 0.0f;
  while (elapsed < 0.5f && _animator && !_animator->IsInTransition(0) &&
         _animator->GetCurrentAnimatorStateInfo(0).shortNameHash == rest) {
    if (skipAsked()) {
      _animator->SetInteger(RandomIntHash(), 0);
      co_return;
    }
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame(token);
  }
  if (!_animator) co_return;
  // During a transition the current state is still the one being left, so the dispense clip's
  // length is taken from the next state.
  float clip = _animator->IsInTransition(0) ? _animator->GetNextAnimatorStateInfo(0).length
                                            : _animator->GetCurrentAnimatorStateInfo(0).length;
  if (clip <= 0.0f) clip = 1.0f;
  elapsed = 0.0f;
  while (elapsed < clip) {
    if (skipAsked() || !_animator) {
      if (_animator) _animator->SetInteger(RandomIntHash(), 0);
      co_return;
    }
    co_await engine::NextFrame(token);
    elapsed += engine::Time::unscaledDeltaTime();
  }
  if (!_animator) co_return;
  _animator->SetInteger(RandomIntHash(), 0);
  while (_animator && (_animator->IsInTransition(0) || _animator->GetCurrentAnimatorStateInfo(0).shortNameHash != rest)) {
    if (skipAsked()) co_return;
    co_await engine::NextFrame(token);
  }
}

}  // namespace game
