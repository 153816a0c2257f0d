#pragma once
// The lucky-capsule dispenser: an animator with a resting state and four dispense states chosen
// by the integer parameter "Random_Int" (1 … 4, drawn at random; 0 sends it back to rest).
// PlayDispenseAnimation waits up to 0.5 s for the dispense state to begin, plays its clip (1 s
// when the clip reads no length) and waits for the return to rest, all in real time; a skip asked
// at any step sets the parameter to 0 and ends at once. The wait for the return is bounded by
// the spin sequence's time limit, so an animator that never comes back cannot hold the screen.

#include <cstdint>
#include <functional>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/Random.h"

namespace game {

class LuckyCapsuleDispenser : public engine::Component {
 public:
  static constexpr const char* RANDOM_INT = "Random_Int";
  static int32_t RandomIntHash();

  engine::Ref<engine::Animator> _animator;

  engine::Task<> PlayDispenseAnimation(std::function<bool()> isSkipRequested, engine::CancellationToken token = {});
  void SetRandom(engine::Random* random) { _random = random; }
  int32_t LastVariant() const { return _lastVariant; }

 private:
  engine::Random& RandomSource() const { return _random != nullptr ? *_random : engine::Random::Shared(); }
  engine::Random* _random = nullptr;
  int32_t _lastVariant = 0;
};

}  // namespace game
