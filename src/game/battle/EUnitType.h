#pragma once

#include <cstdint>

namespace game {

// The hero types (and the Vordan); `None` marks no unit.
enum class EUnitType : int32_t {
  Marine = 0,
  Turret = 1,
  Archon = 2,
  DrFrost = 3,
  Marauder = 4,
  Templer = 5,
  Dragoon = 6,
  Vessel = 7,
  Carrier = 8,
  Vordan = 9,
  Ninja = 10,
  Thor = 11,
  AirMan = 12,
  None = 9999,
};

}  // namespace game
