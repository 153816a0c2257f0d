#pragma once
// How a minion's basic attack reaches its target.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EMINION_ATTACK_TYPE_MEMBERS(X) \
  X(Projectile, 0) \
  X(Melee, 1) \
  X(Area, 2)
VORDAN_ENUM(EMinionAttackType, int32_t, EMINION_ATTACK_TYPE_MEMBERS)

}  // namespace game
