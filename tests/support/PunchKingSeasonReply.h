#pragma once
// A punch-king enter reply that reports an unclaimed previous season: the player's rank, the
// season's dates and one ranker on the top stand.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/server/records/PunchKingRecords.h"

namespace support {

inline game::PunchKingEnterResponse PunchKingPreviousSeason(int32_t rank, std::string start = "2026-01-02T00:00:00.000Z",
                                                            std::string end = "2026-01-08T23:59:59.000Z") {
  game::PunchKingEnterResponse reply;
  reply.prevMyRank = rank;
  reply.prevSeasonStartTime = std::move(start);
  reply.prevSeasonEndTime = std::move(end);
  game::PunchKingRankingResult top;
  top.rank = 1;
  top.gamerId = "other";
  reply.prevRankingInfo = game::PunchKingPrevRankingInfo{};
  reply.prevRankingInfo->rankingResult = std::vector<game::PunchKingRankingResult>{top};
  return reply;
}

}  // namespace support
