#pragma once
// The previous season's score of a horde enter reply: its day scores summed, a locked day
// (negative) counting 0. Any non-negative 32-bit day score is the server's to send, so the sum is
// worked out wide and a total past 2147483647 stays at it.

#include <cstdint>

#include "game/server/records/HordeRecords.h"

namespace game {

int32_t PrevSeasonScoreOf(const HordeEnterResponse& reply);

}  // namespace game
