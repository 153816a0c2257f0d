#pragma once
// How an enemy walks down the field.
#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EENEMY_MOVE_TYPE_MEMBERS(X) \
  X(Linear, 0) \
  X(Diagonal, 1) \
  X(Rope, 2) \
  X(Drifting, 3)

VORDAN_ENUM(EEnemyMoveType, int32_t, EENEMY_MOVE_TYPE_MEMBERS)

}  // namespace game
