#pragma once
// Race of a damage bonus.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ERACE_DAMAGE_TYPE_MEMBERS(X) \
  X(HumanDamage, 0) \
  X(MachineDamage, 1) \
  X(NatureDamage, 2) \
  X(AlienDamage, 3) \
  X(AncientDamage, 4)

VORDAN_ENUM(ERaceDamageType, int32_t, ERACE_DAMAGE_TYPE_MEMBERS)

}  // namespace game
