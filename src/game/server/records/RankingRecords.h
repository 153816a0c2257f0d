#pragma once
// The records of the ranking calls (RankingService): the stage and Ark rankings and the reply of
// a like (the horde ranking's records are in HordeRecords.h). Field names are the server's JSON
// names; a new record has every field at its default.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/server/records/AccountRecords.h"
#include "game/server/records/HordeRecords.h"
#include "game/server/records/StageRecords.h"

namespace game {

// One stage ranking row.
struct RankingItem {
  std::string gamerId;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t stage_id = 0;
  int32_t atk = 0;
  int32_t applied_pass_type = 0;
  std::vector<UnitInfo> units_info;  // the ranked player's heroes
  int32_t equip_weapon = 0;
  int32_t equip_body = 0;
  int32_t rank = 0;
  int32_t like = 0;
  int32_t ranking_group = 0;
  int32_t user_level = 0;
  VORDAN_JSON_FIELDS(RankingItem, gamerId, nick_name, profile_border, profile_icon, stage_id, atk, applied_pass_type,
                     units_info, equip_weapon, equip_body, rank, like, ranking_group, user_level)
};

struct RankingResponse {
  std::optional<std::vector<RankingItem>> rankingData;
  std::optional<RankingItem> myRankingInfo;
  std::optional<int32_t> myRanking;
  VORDAN_JSON_FIELDS(RankingResponse, rankingData, myRankingInfo, myRanking)
};

// The reply of a like: the liker's user info with today's liked ids, and whether this like was
// the first of the day (which earns the first-like bonus).
struct RankingLikeResponse {
  std::optional<UserInfo> userDataObject;
  bool claimedBonusReward = false;
  VORDAN_JSON_FIELDS(RankingLikeResponse, userDataObject, claimedBonusReward)
};

struct ArkRankingItem {
  std::string gamerId;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t atk = 0;
  int32_t stage_id = 0;
  int32_t card_count = 0;
  std::string updatedAt;
  int32_t rank = 0;
  std::string groupName;
  VORDAN_JSON_FIELDS(ArkRankingItem, gamerId, nick_name, profile_border, profile_icon, applied_pass_type, atk,
                     stage_id, card_count, updatedAt, rank, groupName)
};

struct ArkMyRankingItem {
  int32_t rank = 0;
  std::string groupName;
  VORDAN_JSON_FIELDS(ArkMyRankingItem, rank, groupName)
};

struct ArkRankingResponse {
  std::optional<std::vector<ArkRankingItem>> rankingResult;
  std::optional<ArkMyRankingItem> myRankInfo;
  int32_t totalCount = 0;
  VORDAN_JSON_FIELDS(ArkRankingResponse, rankingResult, myRankInfo, totalCount)
};

}  // namespace game
