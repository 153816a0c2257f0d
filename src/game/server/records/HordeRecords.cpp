/*
 * Turns a horde enter reply into two previous-season views, each owning copies of its rows, so
 * neither depends on the reply afterwards. One is gated by the reward check and adds up the day
 * scores; the other skips that check and takes its score ready-made.
 */
#include "game/server/records/HordeRecords.h"

#include <algorithm>
#include <cstdint>

#include "engine/util/Saturate.h"
#include "game/server/records/HordeSeasonScore.h"

namespace game {

bool HordeEnterResponse::HasPreviousSeasonReward() const {
  return prevMyRank >= 1 && prevTotalRanking.has_value() && !prevTotalRanking->empty();
}

int32_t PrevSeasonScoreOf(const HordeEnterResponse& reply) {
  int64_t total = 0;
  if (reply.prevMyScoreData) {
    // Clamping each day before adding keeps locked days from lowering the total: 120, -1 and 30
    // give 150.
    for (const PrevMyScoreData& day : *reply.prevMyScoreData) total += std::max(day.score, 0);
  }
  return engine::SaturateToInt32(total);
}

std::optional<HordePrevRankingInfo> HordeEnterResponse::GetPrevRankingInfo() const {
  if (!HasPreviousSeasonReward()) return std::nullopt;
  HordePrevRankingInfo info;
  // The check above guarantees that the list exists, so this dereference relies on it.
  info.rankingResult = *prevTotalRanking;
  info.totalCount = static_cast<int32_t>(info.rankingResult.size());
  info.myRankInfo.rank = prevMyRank;
  info.myRankInfo.score = PrevSeasonScoreOf(*this);
  // Without a settlement the tier is 0, the same number as Bronze.
  info.myRankInfo.tier = prevSeasonSettlement ? prevSeasonSettlement->tier : 0;
  info.myRankInfo.grade = 0;
  return info;
}

std::optional<HordePrevRankingInfo> HordeEnterResponse::GetPrevTierRankInfo() const {
  if (!prevSeasonSettlement) return std::nullopt;
  const PrevTierInfo& settlement = *prevSeasonSettlement;
  HordePrevRankingInfo info;
  if (settlement.prev_rank_list) info.rankingResult = *settlement.prev_rank_list;
  info.totalCount = static_cast<int32_t>(info.rankingResult.size());
  // This rank is the settlement's own, not the reply's prevMyRank, and may be 0.
  info.myRankInfo.rank = settlement.prevMyRank;
  info.myRankInfo.score = settlement.prev_season_score;
  info.myRankInfo.tier = settlement.tier;
  info.myRankInfo.grade = settlement.grade;
  return info;
}

}  // namespace game
