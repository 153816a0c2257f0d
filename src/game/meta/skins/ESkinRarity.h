#pragma once
// Hero, weapon and Vordan skin rarities.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESKIN_RARITY_MEMBERS(X) \
  X(Legendary, 0) \
  X(Mythic, 1) \
  X(Transcend, 2)

VORDAN_ENUM(ESkinRarity, int32_t, ESKIN_RARITY_MEMBERS)

}  // namespace game
