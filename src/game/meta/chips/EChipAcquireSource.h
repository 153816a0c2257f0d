#pragma once
// Where an owned chip came from (the chip acquisition analytics read it).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ECHIP_ACQUIRE_SOURCE_MEMBERS(X) \
  X(None, 0) X(Gacha, 1) X(Synthesis, 2) X(Package, 3) X(StageDrop, 4) X(DoubleReward, 5)

VORDAN_ENUM(EChipAcquireSource, int32_t, ECHIP_ACQUIRE_SOURCE_MEMBERS)

}  // namespace game
