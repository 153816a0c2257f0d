#pragma once
// How fast a minion walks to its post.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EMINION_MOVE_TYPE_MEMBERS(X) \
  X(Fast, 0) \
  X(Middle, 1) \
  X(Slow, 2) \
  X(Stop, 3)
VORDAN_ENUM(EMinionMoveType, int32_t, EMINION_MOVE_TYPE_MEMBERS)

}  // namespace game
