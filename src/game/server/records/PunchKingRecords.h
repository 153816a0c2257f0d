#pragma once
// The records of the punch-king calls (PunchKingService): the run the dungeon sends, the enter
// reply with the running season and the previous season's outcome, and the ranking. Field names
// are the server's JSON names; a missing key leaves its field at its default (myRank: -1).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"

namespace game {

// A run's result; its fields go into the body in this order, the damage whole (64-bit).
struct PunchKingClearRequest {
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  std::string equip_weapon;  // decimal text
  std::string equip_body;    // decimal text
  int64_t atk = 0;
  int64_t damage = 0;
  VORDAN_JSON_FIELDS(PunchKingClearRequest, profile_border, profile_icon, applied_pass_type, equip_weapon, equip_body,
                     atk, damage)
};

// One ranking row; the skin ids are texts here.
struct PunchKingRankingResult {
  int32_t rank = 0;
  std::string gamerId;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  std::string equip_weapon;
  std::string equip_body;
  int64_t atk = 0;
  int64_t max_damage = 0;
  VORDAN_JSON_FIELDS(PunchKingRankingResult, rank, gamerId, nick_name, profile_border, profile_icon, applied_pass_type,
                     equip_weapon, equip_body, atk, max_damage)
};

struct PunchKingMyRankInfo {
  int32_t rank = 0;
  int64_t damage = 0;
  VORDAN_JSON_FIELDS(PunchKingMyRankInfo, rank, damage)
};

struct PunchKingPrevRankingInfo {
  std::optional<std::vector<PunchKingRankingResult>> rankingResult;
  int32_t totalCount = 0;
  std::optional<PunchKingMyRankInfo> myRankInfo;
  VORDAN_JSON_FIELDS(PunchKingPrevRankingInfo, rankingResult, totalCount, myRankInfo)
};

// The player's own previous-season row; the skin ids are numbers here.
struct PunchKingPrevMyData {
  std::string gamerId;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t equip_weapon = 0;
  int32_t equip_body = 0;
  int64_t atk = 0;
  int64_t max_damage = 0;
  VORDAN_JSON_FIELDS(PunchKingPrevMyData, gamerId, nick_name, profile_border, profile_icon, applied_pass_type,
                     equip_weapon, equip_body, atk, max_damage)
};

struct PunchKingEnterResponse {
  std::string seasonStartTime;
  std::string seasonEndTime;
  int32_t myRank = -1;  // -1 when the reply does not carry it
  std::string prevSeasonStartTime;
  std::string prevSeasonEndTime;
  int32_t prevMyRank = 0;  // 0 or less: not ranked last season
  std::optional<PunchKingPrevRankingInfo> prevRankingInfo;
  std::optional<PunchKingPrevMyData> prevMyData;
  VORDAN_JSON_FIELDS(PunchKingEnterResponse, seasonStartTime, seasonEndTime, myRank, prevSeasonStartTime,
                     prevSeasonEndTime, prevMyRank, prevRankingInfo, prevMyData)

  // Ranked last season, with last season's ranking there to show.
  bool HasPreviousSeasonReward() const {
    return prevMyRank >= 1 && prevRankingInfo && prevRankingInfo->rankingResult &&
           !prevRankingInfo->rankingResult->empty();
  }
  // The best damage of last season; 0 without the player's row.
  int64_t prevMyDamage() const { return prevMyData ? prevMyData->max_damage : 0; }
};

struct PunchKingGetRankResponse {
  std::optional<std::vector<PunchKingRankingResult>> rankingResult;
  std::optional<PunchKingMyRankInfo> myRankInfo;
  VORDAN_JSON_FIELDS(PunchKingGetRankResponse, rankingResult, myRankInfo)
};

}  // namespace game
