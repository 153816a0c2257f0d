/*
 * Builds EUnitType from a single member list; a zero value means Marine, not None, which sits
 * apart at 9999.
 */
#pragma once
// Heroes and the Vordan.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EUNIT_TYPE_MEMBERS(X) \
  X(Marine, 0) \
  X(Turret, 1) \
  X(Archon, 2) \
  X(DrFrost, 3) \
  X(Marauder, 4) \
  X(Templer, 5) \
  X(Dragoon, 6) \
  X(Vessel, 7) \
  X(Carrier, 8) \
  X(Vordan, 9) \
  X(Ninja, 10) \
  X(Thor, 11) \
  X(AirMan, 12) \
  X(None, 9999)

VORDAN_ENUM(EUnitType, int32_t, EUNIT_TYPE_MEMBERS)

}  // namespace game
