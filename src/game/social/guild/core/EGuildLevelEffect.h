#pragma once
// The effects a guild level grants; each indexes a slot of the level's five-slot value array.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EGUILD_LEVEL_EFFECT_MEMBERS(X) \
  X(None, 0) \
  X(Exp, 1) \
  X(Member, 2) \
  X(Contribution, 3) \
  X(FinalAtk, 4)
VORDAN_ENUM(EGuildLevelEffect, int32_t, EGUILD_LEVEL_EFFECT_MEMBERS)

}  // namespace game
