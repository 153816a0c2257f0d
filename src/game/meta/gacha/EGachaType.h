#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The gacha draws.
#define EGACHA_TYPE_MEMBERS(X) \
  X(Rare, 0) \
  X(Epic, 1) \
  X(Relic, 2)

VORDAN_ENUM(EGachaType, int32_t, EGACHA_TYPE_MEMBERS)

}  // namespace game
