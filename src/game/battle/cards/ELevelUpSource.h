#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The cause of an in-battle level-up.
#define ELEVEL_UP_SOURCE_MEMBERS(X) \
  X(Experience, 0) \
  X(WaveCompleted, 1) \
  X(BossKill, 2) \
  X(WaveBasedKill, 3) \
  X(Cheat, 4)

VORDAN_ENUM(ELevelUpSource, int32_t, ELEVEL_UP_SOURCE_MEMBERS)

}  // namespace game
