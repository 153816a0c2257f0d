#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// How a card reached the player in battle.
#define ECARD_ACQUISITION_SOURCE_MEMBERS(X) \
  X(LevelUpPick, 0) \
  X(ChipAuto, 1) \
  X(SkinSkill, 2) \
  X(ElitePick, 3) \
  X(LuckyPick, 4) \
  X(Granted, 5)

VORDAN_ENUM(ECardAcquisitionSource, int32_t, ECARD_ACQUISITION_SOURCE_MEMBERS)

}  // namespace game
