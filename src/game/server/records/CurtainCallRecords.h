#pragma once
// The records of the curtain-call calls (CurtainCallService): the enter reply with the running
// season and the previous season's ranking, a season's ranking and its rows. JSON keys are the
// field names; a missing ranking list reads as empty.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"

namespace game {

struct CurtainCallRankEntry {
  std::string gamerId;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t minigame_point = 0;
  std::string updatedAt;
  int32_t rank = 0;
  std::string groupName;
  VORDAN_JSON_FIELDS(CurtainCallRankEntry, gamerId, nick_name, profile_border, profile_icon, applied_pass_type,
                     minigame_point, updatedAt, rank, groupName)
};

struct CurtainCallRankData {
  std::vector<CurtainCallRankEntry> rankingResult;  // in the server's order
  std::optional<CurtainCallRankEntry> myRankInfo;   // absent: the player is not ranked
  VORDAN_JSON_FIELDS(CurtainCallRankData, rankingResult, myRankInfo)
};

struct CurtainCallEnterResponse {
  int32_t seasonId = 0;
  std::string rankingUnlockAt;  // ISO 8601; the ranking stays locked before it
  std::optional<CurtainCallRankData> prevRankingInfo;
  VORDAN_JSON_FIELDS(CurtainCallEnterResponse, seasonId, rankingUnlockAt, prevRankingInfo)

  // The player ranked last season, so its reward is due.
  bool HasPreviousSeasonReward() const { return prevRankingInfo && prevRankingInfo->myRankInfo.has_value(); }
};

// The reply of the reset: no fields.
struct CurtainCallResetResponse {
  static constexpr auto VordanJsonFields() { return std::array<engine::json::FieldInfo<CurtainCallResetResponse>, 0>{}; }
};

}  // namespace game
