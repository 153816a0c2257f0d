#pragma once
// The debuffs an enemy can carry. The enemy table names them (immunities) by member name.
#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EDEBUFF_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(Ignite, 1) \
  X(Vulnerable, 2) \
  X(Paralysis, 3) \
  X(Slow, 4) \
  X(Freeze, 5) \
  X(Disruption, 6) \
  X(Wounded, 7) \
  X(WeaknessHuman, 8) \
  X(MaxHealthBurn, 9) \
  X(Bind, 10) \
  X(Confuse, 11)

VORDAN_ENUM(EDebuffType, int32_t, EDEBUFF_TYPE_MEMBERS)

// A kind's bit in a set of kinds (a value outside the named range shares the last bit).
constexpr uint32_t DebuffKindBit(EDebuffType debuffType) {
  const auto value = static_cast<uint32_t>(debuffType);
  return value < 31u ? 1u << value : 1u << 31;
}

}  // namespace game
