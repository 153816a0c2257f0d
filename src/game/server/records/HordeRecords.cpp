#include "game/server/records/HordeRecords.h"

#include <algorithm>

namespace game {

bool HordeEnterResponse::HasPreviousSeasonReward() const {
  return prevMyRank >= 1 && prevTotalRanking.has_value() && !prevTotalRanking->empty();
}

std::optional<HordePrevRankingInfo> HordeEnterResponse::GetPrevRankingInfo() const {
  if (!HasPreviousSeasonReward()) return std::nullopt;
  HordePrevRankingInfo info;
  info.rankingResult = *prevTotalRanking;
  info.totalCount = static_cast<int32_t>(info.rankingResult.size());
  info.myRankInfo.rank = prevMyRank;
  if (prevMyScoreData) {
    for (const PrevMyScoreData& day : *prevMyScoreData) info.myRankInfo.score += std::max(day.score, 0);
  }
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
  info.myRankInfo.rank = settlement.prevMyRank;
  info.myRankInfo.score = settlement.prev_season_score;
  info.myRankInfo.tier = settlement.tier;
  info.myRankInfo.grade = settlement.grade;
  return info;
}

}  // namespace game
