#pragma once
// The weekly state of a scheduled dungeon (the Ark uses the first three; the maintenance notice
// takes any of them as its argument).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EDUNGEON_SCHEDULE_STATE_MEMBERS(X) \
  X(Playable, 0) \
  X(RankingAggregating, 1) \
  X(Closed, 2) \
  X(Maintenance, 3)
VORDAN_ENUM(EDungeonScheduleState, int32_t, EDUNGEON_SCHEDULE_STATE_MEMBERS)

}  // namespace game
