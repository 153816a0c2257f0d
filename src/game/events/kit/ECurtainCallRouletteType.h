#pragma once
// The kinds of a curtain-call roulette slot.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ECURTAIN_CALL_ROULETTE_TYPE_MEMBERS(X) \
  X(Base, 0) \
  X(Bonus, 1) \
  X(Roulette, 2) \
  X(Random, 3)
VORDAN_ENUM(ECurtainCallRouletteType, int32_t, ECURTAIN_CALL_ROULETTE_TYPE_MEMBERS)

}  // namespace game
