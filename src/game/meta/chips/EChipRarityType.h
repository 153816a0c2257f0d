#pragma once
// Chip rarities (unit skins are graded in the same rarities).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ECHIP_RARITY_TYPE_MEMBERS(X) \
  X(Common, 0) \
  X(Uncommon, 1) \
  X(Rare, 2) \
  X(Epic, 3) \
  X(Legendary, 4) \
  X(Mythic, 5) \
  X(Transcend, 6)

VORDAN_ENUM(EChipRarityType, int32_t, ECHIP_RARITY_TYPE_MEMBERS)

}  // namespace game
