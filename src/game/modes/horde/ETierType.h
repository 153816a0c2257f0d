#pragma once
// Horde and ranking tiers; a higher number is a better tier.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ETIER_TYPE_MEMBERS(X) \
  X(Bronze, 0) \
  X(Silver, 1) \
  X(Gold, 2) \
  X(Emerald, 3) \
  X(Diamond, 4) \
  X(Master, 5) \
  X(GrandMaster, 6) \
  X(Challenger, 7) \
  X(None, 999)

VORDAN_ENUM(ETierType, int32_t, ETIER_TYPE_MEMBERS)

}  // namespace game
