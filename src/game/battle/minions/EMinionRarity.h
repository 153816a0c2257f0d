/*
 * Rarity values rise by one without gaps, so other code compares them and steps to the next by
 * adding one.
 */
#pragma once
// Minion rarities.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EMINION_RARITY_MEMBERS(X) \
  X(Uncommon, 0) \
  X(Rare, 1) \
  X(Epic, 2) \
  X(Legendary, 3) \
  X(Mythic, 4)

VORDAN_ENUM(EMinionRarity, int32_t, EMINION_RARITY_MEMBERS)

}  // namespace game
