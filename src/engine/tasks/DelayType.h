#pragma once

namespace engine {

// Which clock a delay (or a timed cancellation) measures.
enum class DelayType {
  Scaled,    // game time: scaled by the time scale, frozen at time scale 0
  Unscaled,  // unscaled frame time: ignores the time scale
  Realtime,  // real time since start-up
};

}  // namespace engine
