#pragma once
// The reward pools of the zergling event.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EEVENT_REWARD_TYPE_MEMBERS(X) \
  X(Normal, 0) \
  X(Rare, 1)
VORDAN_ENUM(EEventRewardType, int32_t, EEVENT_REWARD_TYPE_MEMBERS)

}  // namespace game
