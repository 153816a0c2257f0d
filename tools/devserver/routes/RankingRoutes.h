#pragma once
// The ranking paths, kept in SQLite:
//  - "/ranking/getStageRanking": every account's best cleared normal stage (2000-2999), highest
//    first (the lower attack power, then the earlier clear, first on a tie), at most
//    MAX_RANKING_ROWS rows, each with the likes it received; "myRanking" is the caller's 1-based
//    position (0 when unranked) and "myRankingInfo" the caller's row (stage 0 when unranked).
//  - "/ranking/likeRankingUser" {"rank_type":"STAGE","gamerId"}: one like a day (UTC) per target;
//    never of oneself (BAD_REQUEST), never of an unknown account (NOT_FOUND), never twice a day
//    (CONFLICT); nothing is stored on a refusal. An accepted like answers code LIKE_SUCCESS_CODE. The reply's "userDataObject" holds the caller's
//    liked ids of today, and "claimedBonusReward" is true for the caller's first like of the day.
//  - The horde ranking is in HordeRoutes.h; "/ark/getRank" is the Ark season's, routes/ArkRoutes.
//  - "/gameData/getOtherGamerData" {"gamerId","key"}: another account's stored record, only for
//    the public key "rankingprofile" (FORBIDDEN for any other key, NOT_FOUND for an unknown
//    account); {"data": record or null}.
// The login's "daily_ranking_like_gamer_id" and "claimed_daily_like_reward" come from the same
// like table (LikesOfToday).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "devserver/RouteTable.h"

namespace devserver {

class Database;

inline constexpr size_t MAX_RANKING_ROWS = 100;
inline constexpr const char* PUBLIC_RECORD_KEY = "rankingprofile";
// The envelope code of an accepted like.
inline constexpr int32_t LIKE_SUCCESS_CODE = 200;

// The gamer ids the account liked on the UTC day of nowMs, in the order it liked them.
std::vector<std::string> LikesOfToday(Database& db, const std::string& gamerId, int64_t nowMs);
// Adds received likes to an account's total (the fixture's seed).
void AddReceivedLikes(Database& db, const std::string& gamerId, int64_t likes);

void RegisterRankingRoutes(RouteTable& routes);

}  // namespace devserver
