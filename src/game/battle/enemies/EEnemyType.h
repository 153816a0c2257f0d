#pragma once
// The rank of an enemy: ordinary, elite, boss, and the special targets of two modes.
#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EENEMY_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Normal, 1) \
  X(Elite, 2) \
  X(Boss, 3) \
  X(PunchingBag, 4) \
  X(RaidBoss, 5)

VORDAN_ENUM(EEnemyType, int32_t, EENEMY_TYPE_MEMBERS)

}  // namespace game
