#pragma once
// How an enemy attacks the Vordan.
#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EENEMY_ATTACK_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Melee, 1) \
  X(Ranged, 2) \
  X(Boss, 3) \
  X(Suicide, 4) \
  X(DualMelee, 5) \
  X(Laser, 6) \
  X(HorizontalPatrol, 7) \
  X(PunchKingBoss, 8)

VORDAN_ENUM(EEnemyAttackType, int32_t, EENEMY_ATTACK_TYPE_MEMBERS)

}  // namespace game
