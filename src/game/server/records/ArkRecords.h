#pragma once
// The records of the Ark season calls (ArkService): the reply of "/ark/enter" with the current
// season, the player's group and the previous season's result, and the entry result the Ark
// season service builds from it for the Ark screens.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/server/records/RankingRecords.h"

namespace game {

struct ArkSeasonData {
  std::string _id;
  std::string rankingStartDate;
  std::string rankingEndDate;
  std::optional<std::vector<int32_t>> bannedModuleIds;
  std::optional<std::vector<std::string>> bannedUnits;
  int32_t user_count = 0;
  std::string createdAt;
  std::string updatedAt;
  int32_t __v = 0;
  VORDAN_JSON_FIELDS(ArkSeasonData, _id, rankingStartDate, rankingEndDate, bannedModuleIds, bannedUnits, user_count,
                     createdAt, updatedAt, __v)
};

struct ArkUserDataObject {
  std::optional<int32_t> ark_ranking_group_num;
  VORDAN_JSON_FIELDS(ArkUserDataObject, ark_ranking_group_num)
};

struct ArkEnterResponse {
  std::optional<ArkSeasonData> seasonData;
  std::optional<ArkUserDataObject> userDataObject;
  std::string prevSeasonStartTime;
  std::string prevSeasonEndTime;
  std::optional<int32_t> prevMaxClearedStage;
  std::optional<ArkRankingResponse> prevRankingInfo;

  // The previous ranking holds the player's own entry with a rank of 1 or more.
  bool HasPreviousSeasonReward() const {
    return prevRankingInfo && prevRankingInfo->myRankInfo && prevRankingInfo->myRankInfo->rank > 0;
  }
  VORDAN_JSON_FIELDS(ArkEnterResponse, seasonData, userDataObject, prevSeasonStartTime, prevSeasonEndTime,
                     prevMaxClearedStage, prevRankingInfo)
};

// What a season entry came to (not a wire record).
struct ArkEnterResult {
  bool IsSuccess = false;
  std::optional<int32_t> ErrorCode;
  std::string ErrorMessage;
  bool IsNewSeason = false;
  bool HasPreviousSeasonReward = false;
  std::optional<int32_t> PreviousSeasonRank;
  std::optional<int32_t> PreviousSeasonMaxStage;
  std::vector<std::string> BannedUnits;
  std::vector<int32_t> BannedModuleIds;
  std::optional<ArkRankingResponse> PreviousRankingInfo;
};

}  // namespace game
