#pragma once
// The records of the horde ranking calls (HordeServerService): the player's tier, ranking rows,
// day scores, the enter reply with the previous season's outcome, and the two previous-season
// views the season reward popup shows (built here, never sent by the server). Field names are the
// server's JSON names; a key the reply lacks leaves its field at its default.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"

namespace game {

// The player's tier in the running season: the tier type's number (Bronze 0 to Challenger 7),
// 999 for no tier.
struct TierInfo {
  int32_t tier = 0;
  std::string tierName;
  int32_t grade = 0;
  int32_t group_num = 0;
  VORDAN_JSON_FIELDS(TierInfo, tier, tierName, grade, group_num)
};

// One row of a horde ranking.
struct HordeRankingItem {
  int32_t score = 0;
  std::string earliestCreatedAt;
  std::string lastCreatedAt;
  std::string updatedAt;
  std::string gamerId;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t equip_weapon = 0;
  int32_t equip_body = 0;
  int32_t atk = 0;
  int32_t like = 0;
  int32_t rank = 0;
  int32_t tier = 0;
  int32_t grade = 0;
  std::string tierName;
  int32_t ranking_group = 0;
  VORDAN_JSON_FIELDS(HordeRankingItem, score, earliestCreatedAt, lastCreatedAt, updatedAt, gamerId, nick_name,
                     profile_border, profile_icon, applied_pass_type, equip_weapon, equip_body, atk, like, rank, tier,
                     grade, tierName, ranking_group)
};

// The player's horde score of one day of the season: 0 no record, -1 the day is still locked.
struct HordeDailyScore {
  int32_t day = 0;
  std::string date;
  int32_t score = 0;
  VORDAN_JSON_FIELDS(HordeDailyScore, day, date, score)
};

// One day of the previous season, read as HordeDailyScore.
using PrevMyScoreData = HordeDailyScore;

// The previous season's settlement within the player's tier.
struct PrevTierInfo {
  int32_t tier = 0;
  std::string tierName;
  int32_t grade = 0;
  int32_t prev_season_score = 0;
  int32_t prevMyRank = 0;
  std::optional<std::vector<HordeRankingItem>> prev_rank_list;
  std::optional<HordeRankingItem> myInfo;
  VORDAN_JSON_FIELDS(PrevTierInfo, tier, tierName, grade, prev_season_score, prevMyRank, prev_rank_list, myInfo)
};

// The player's own line of a previous-season view.
struct HordeMyRankInfo {
  int32_t rank = 0;
  int32_t score = 0;
  int32_t tier = 0;
  int32_t grade = 0;
};

// A previous-season ranking as the reward popup shows it.
struct HordePrevRankingInfo {
  std::vector<HordeRankingItem> rankingResult;
  int32_t totalCount = 0;
  HordeMyRankInfo myRankInfo;
};

struct HordeEnterResponse {
  std::optional<TierInfo> tierInfo;
  std::optional<std::vector<int32_t>> dailyHordeBuff;
  std::string prevSeasonStartTime;
  std::string prevSeasonEndTime;
  std::optional<std::vector<HordeRankingItem>> prevTotalRanking;
  std::optional<std::vector<PrevMyScoreData>> prevMyScoreData;
  int32_t prevMyRank = 0;
  std::optional<PrevTierInfo> prevSeasonSettlement;
  VORDAN_JSON_FIELDS(HordeEnterResponse, tierInfo, dailyHordeBuff, prevSeasonStartTime, prevSeasonEndTime,
                     prevTotalRanking, prevMyScoreData, prevMyRank, prevSeasonSettlement)

  // Ranked in the previous season, and its ranking is there to show.
  bool HasPreviousSeasonReward() const;
  // The older, tier-less view: none without a previous-season reward. The score is the sum of
  // the previous season's day scores, a locked day (negative) counting 0.
  std::optional<HordePrevRankingInfo> GetPrevRankingInfo() const;
  // The tier view, built from the settlement alone: none without one. A settlement without its
  // ranking list gives a view with an empty list.
  std::optional<HordePrevRankingInfo> GetPrevTierRankInfo() const;
};

struct HordeRankResponse {
  std::optional<TierInfo> tierInfo;
  std::optional<std::vector<std::optional<HordeRankingItem>>> ranking;
  int32_t myRank = 0;
  int32_t myScore = 0;
  std::optional<std::vector<HordeDailyScore>> myDailyScores;
  VORDAN_JSON_FIELDS(HordeRankResponse, tierInfo, ranking, myRank, myScore, myDailyScores)
};

// The reply of the tier-information call: whatever it carries is dropped.
struct HordeMyTierInfoResponse {
  static constexpr auto VordanJsonFields() { return std::array<engine::json::FieldInfo<HordeMyTierInfoResponse>, 0>{}; }
};

}  // namespace game
