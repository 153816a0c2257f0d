#pragma once
// What unlocks a profile frame or icon; the level conditions carry their level as their value.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EPROFILE_UNLOCK_CONDITION_MEMBERS(X) \
  X(None, 0) \
  X(Level1, 1) \
  X(Level10, 10) \
  X(Level30, 30) \
  X(UnitUnlocked, 100) \
  X(UnitSkinUnlocked, 101) \
  X(HeroSkinUnlocked, 102) \
  X(HordeTierUnlocked, 103) \
  X(TimedReward, 200) \
  X(PermanentReward, 201)
VORDAN_ENUM(EProfileUnlockCondition, int32_t, EPROFILE_UNLOCK_CONDITION_MEMBERS)

}  // namespace game
