#pragma once
// The nominal length of one physics step, in seconds of game time (0.02 by default). The physics
// layer steps once per frame; code that slows the world down (a slow-motion finish) scales this
// value with the time scale and puts both back afterwards. Main loop only.

namespace engine {

struct FixedStep {
  static constexpr float DEFAULT_FIXED_DELTA_TIME = 0.02f;
  static float fixedDeltaTime();
  // Values not above 0 are ignored.
  static void SetFixedDeltaTime(float seconds);
  static void ResetForTests();
};

}  // namespace engine
