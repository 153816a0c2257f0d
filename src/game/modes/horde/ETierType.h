#pragma once
// Horde and ranking tiers; a higher number is a better tier.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ETIER_TYPE_MEMBERS(X) \
  X(Bronze, 0) \
  X(Silver, 1) \
  X(Gold, 2) \
  X(Emerald, 3) \
  X(Diamond, 4) \
  X(Master, 5) \
  X(GrandMaster, 6) \
  X(Challenger, 7) \
  X(None, 999)

VORDAN_ENUM(ETierType, int32_t, ETIER_TYPE_MEMBERS)

// The tier of a number in a server reply, which carries these same values (Bronze 0 to
// Challenger 7); any other number, 999 among them, is None.
inline ETierType TierTypeOfWire(int32_t value) {
  return value >= static_cast<int32_t>(ETierType::Bronze) && value <= static_cast<int32_t>(ETierType::Challenger)
             ? static_cast<ETierType>(value)
             : ETierType::None;
}

}  // namespace game
