#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The mode of a battle.
#define GAME_MODE_TYPE(X) \
  X(Standard, 0) X(Endless, 1) X(Elite, 2) X(Horde, 3) X(Lucky, 4) X(Ark, 5) X(PunchKing, 6) X(RaceTower, 7) X(GuildRaid, 8)
VORDAN_ENUM(GameModeType, int32_t, GAME_MODE_TYPE)

}  // namespace game
