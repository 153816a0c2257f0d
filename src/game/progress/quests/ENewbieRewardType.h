#pragma once
// The two tracks of the newbie training's point rewards: the free one and the purchased premium one.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ENEWBIE_REWARD_TYPE_MEMBERS(X) \
  X(Normal, 0) \
  X(Premium, 1)
VORDAN_ENUM(ENewbieRewardType, int32_t, ENEWBIE_REWARD_TYPE_MEMBERS)

}  // namespace game
