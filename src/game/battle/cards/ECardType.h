#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The kinds of in-battle cards.
#define ECARD_TYPE_MEMBERS(X) \
  X(Spawn, 0) \
  X(Common, 1) \
  X(Chain, 2) \
  X(Promotion, 3) \
  X(Combo, 4)

VORDAN_ENUM(ECardType, int32_t, ECARD_TYPE_MEMBERS)

}  // namespace game
