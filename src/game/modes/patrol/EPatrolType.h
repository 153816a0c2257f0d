#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The patrol reward claims.
#define EPATROL_TYPE_MEMBERS(X) \
  X(Normal, 0) \
  X(Fast, 1)

VORDAN_ENUM(EPatrolType, int32_t, EPATROL_TYPE_MEMBERS)

}  // namespace game
