#pragma once
// A hero and an in-battle rank in one value: the combine condition of a card. A member's name is
// the hero's EUnitType name followed by the rank digit (1 to 4); the combine rule reads both back
// from the name, so the names are part of the format.
#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EUNIT_RANK_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Marine1, 1) \
  X(Marine2, 2) \
  X(Marine3, 3) \
  X(Marine4, 4) \
  X(Turret1, 5) \
  X(Turret2, 6) \
  X(Turret3, 7) \
  X(Turret4, 8) \
  X(Archon1, 9) \
  X(Archon2, 10) \
  X(Archon3, 11) \
  X(Archon4, 12) \
  X(DrFrost1, 13) \
  X(DrFrost2, 14) \
  X(DrFrost3, 15) \
  X(DrFrost4, 16) \
  X(Marauder1, 17) \
  X(Marauder2, 18) \
  X(Marauder3, 19) \
  X(Marauder4, 20) \
  X(Templer1, 21) \
  X(Templer2, 22) \
  X(Templer3, 23) \
  X(Templer4, 24) \
  X(Dragoon1, 25) \
  X(Dragoon2, 26) \
  X(Dragoon3, 27) \
  X(Dragoon4, 28) \
  X(Vessel1, 29) \
  X(Vessel2, 30) \
  X(Vessel3, 31) \
  X(Vessel4, 32) \
  X(Carrier1, 33) \
  X(Carrier2, 34) \
  X(Carrier3, 35) \
  X(Carrier4, 36) \
  X(Ninja1, 37) \
  X(Ninja2, 38) \
  X(Ninja3, 39) \
  X(Ninja4, 40) \
  X(Thor1, 41) \
  X(Thor2, 42) \
  X(Thor3, 43) \
  X(Thor4, 44) \
  X(AirMan1, 45) \
  X(AirMan2, 46) \
  X(AirMan3, 47) \
  X(AirMan4, 48)

VORDAN_ENUM(EUnitRankType, int32_t, EUNIT_RANK_TYPE_MEMBERS)

}  // namespace game
