#pragma once
// The race of an enemy (the enemy table's `typeName`).
#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EENEMY_RACE_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Void, 1) \
  X(Nature, 2) \
  X(Machine, 3) \
  X(AlienE, 4) \
  X(Ice, 5) \
  X(Fire, 6) \
  X(Sea, 7) \
  X(Rock, 8) \
  X(Virus, 9) \
  X(Demon, 10) \
  X(Stella, 11)

VORDAN_ENUM(EEnemyRaceType, int32_t, EENEMY_RACE_TYPE_MEMBERS)

}  // namespace game
