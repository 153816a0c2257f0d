#pragma once

#include <cstdint>

namespace game {

// The cause of an in-battle level-up.
enum class ELevelUpSource : int32_t {
  Experience = 0,
  WaveBasedKill = 3,
};

}  // namespace game
