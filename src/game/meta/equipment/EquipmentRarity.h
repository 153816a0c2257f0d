/*
 * Lists rarities in rising order; other code compares and stores the numbers, so keep them stable.
 */
#pragma once
// Equipment rarities.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EQUIPMENT_RARITY_MEMBERS(X) \
  X(Common, 0) \
  X(Uncommon, 1) \
  X(Rare, 2) \
  X(Epic, 3) \
  X(Legendary, 4)

VORDAN_ENUM(EquipmentRarity, int32_t, EQUIPMENT_RARITY_MEMBERS)

}  // namespace game
