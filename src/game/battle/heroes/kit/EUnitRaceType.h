#pragma once
// Race of a hero and of the damage it deals.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EUNIT_RACE_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Human, 1) \
  X(Machine, 2) \
  X(Nature, 3) \
  X(Alien, 4) \
  X(Ancient, 5)

VORDAN_ENUM(EUnitRaceType, int32_t, EUNIT_RACE_TYPE_MEMBERS)

}  // namespace game
