#pragma once
// The kinds of time-limited events (values are stored in the tables).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EEVENT_TYPE_MEMBERS(X) \
  X(FindGoldenZergling, 0)     \
  X(WastelandRevival, 1)       \
  X(SkinPass, 2)               \
  X(Ark, 3)                    \
  X(CurtainCall, 4)            \
  X(LuckyRoll, 5)              \
  X(PunchKing, 6)              \
  X(LuckyRoll2, 7)             \
  X(LuckyMinion, 8)            \
  X(LuckyCapsule, 9)           \
  X(Garanbee, 10)              \
  X(BurgerPyramid, 11)         \
  X(InfinityCraft, 12)

VORDAN_ENUM(EEventType, int32_t, EEVENT_TYPE_MEMBERS)

}  // namespace game
