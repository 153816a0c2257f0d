#pragma once
// The ranking feature's server service: the stage ranking ("/ranking/getStageRanking"), a like of
// a ranked player ("/ranking/likeRankingUser" {"rank_type":"STAGE","gamerId"}), the Ark ranking
// ("/ark/getRank") and another player's public ranking snapshot ("/gameData/getOtherGamerData"
// {"gamerId","key":"rankingprofile"}: one try, no queue wait, no popups when silentMode is set).
// Options come from the facade rows; an empty gamer id is refused without a request ("gamerId is
// empty"); a reply comes back as it came; a thrown send is logged and answered as an error reply.

#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "game/save/SaveRecords.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/services/OtherGamerDataWrapper.h"
#include "game/server/records/RankingRecords.h"
#include "game/server/records/ServerResponse.h"

namespace game {

// The reply data of "/gameData/getOtherGamerData": no field of its own, the snapshot sits in the
// wrapper's "data".
using RankingProfileSnapshotWrapper = OtherGamerDataWrapper<RankingProfileSnapshotData>;

class RankingService : public BaseServerService {
 public:
  static constexpr const char* STAGE_RANKING_ENDPOINT = "/ranking/getStageRanking";
  static constexpr const char* LIKE_ENDPOINT = "/ranking/likeRankingUser";
  static constexpr const char* ARK_RANKING_ENDPOINT = "/ark/getRank";
  static constexpr const char* OTHER_GAMER_DATA_ENDPOINT = "/gameData/getOtherGamerData";
  // The one record of another player that the server hands out.
  static constexpr const char* SNAPSHOT_KEY = "rankingprofile";

  engine::Task<std::optional<ServerResponse<RankingResponse>>> GetStageRankingAsync();
  engine::Task<std::optional<ServerResponse<RankingLikeResponse>>> LikeRankingUserAsync(std::string gamerId);
  engine::Task<std::optional<ServerResponse<ArkRankingResponse>>> GetArkRankingAsync();
  engine::Task<std::optional<ServerResponse<RankingProfileSnapshotData>>> GetRankingProfileSnapshotAsync(
      std::string gamerId, bool silentMode);
};

}  // namespace game
