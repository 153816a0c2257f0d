#pragma once
// The Ark season paths, kept in SQLite. A season is the Ark's playable days of one week on the
// server's clock: Friday 00:00 to Sunday 23:59:59 UTC; the week runs from Monday 03:00 UTC, so
// from Monday 03:00 to Thursday the season answered is the coming one. Monday 00:00-02:59 UTC
// is the ranking tally.
//  - "/ark/enter" {}: the current season ({_id, rankingStartDate, rankingEndDate, the bans of the
//    fixture's season with that start, ...}), the caller's ranking group and, unless the caller
//    dropped it, the previous season's start, end, best stage and ranking with the caller's row.
//    During the tally it answers ARK_RANKING_AGGREGATING_CODE, with the maintenance switch
//    ARK_MAINTENANCE_CODE; neither stores anything.
//  - "/ark/clear" (routes/StageRoutes) keeps its clears by season here: a stage at most one past
//    the caller's best of the current season (6001 first).
//  - "/ark/getRank": the current season's best stage per account, highest first (earlier clear
//    first on a tie), with the caller's rank; group names come from the shipped ArkRankingGroup
//    rows (the row whose band holds the rank, named by its index).
//  - "/ark/resetLastSeasonData" {}: drops the caller's previous-season result; a second call for
//    the same season changes nothing and still succeeds.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "devserver/RouteTable.h"

namespace devserver {

class Database;

inline constexpr int32_t ARK_MAINTENANCE_CODE = 6000;
inline constexpr int32_t ARK_RANKING_AGGREGATING_CODE = 6001;
inline constexpr int64_t ARK_FIRST_STAGE_ID = 6001;

struct ArkSeasonWindow {
  int64_t startMs = 0;  // Friday 00:00 UTC
  int64_t endMs = 0;    // Sunday 23:59:59 UTC
};

// The season the server answers at nowMs, and the one a week before it.
ArkSeasonWindow ArkSeasonAt(int64_t nowMs);
ArkSeasonWindow PreviousArkSeason(const ArkSeasonWindow& season);
// Monday 00:00-02:59 UTC.
bool IsArkRankingTally(int64_t nowMs);

// A stored clear of a season (the fixture's seed and the clear route).
void StoreArkClear(Database& db, const std::string& gamerId, int64_t seasonStartMs, int64_t stageId,
                   const Json& record, int64_t nowMs);
// The caller's best stage id of a season; 0 without a clear.
int64_t ArkBestStage(Database& db, const std::string& gamerId, int64_t seasonStartMs);
// A season's bans (the fixture's "arkSeasons").
void StoreArkSeason(Database& db, int64_t startMs, const std::vector<std::string>& bannedUnits,
                    const std::vector<int64_t>& bannedModuleIds);

struct ArkRouteOptions {
  std::filesystem::path rankingGroupFolder; // the ArkRankingGroup rows
  bool maintenance = false;                 // "/ark/enter" answers ARK_MAINTENANCE_CODE
};

void RegisterArkRoutes(RouteTable& routes, ArkRouteOptions options);

}  // namespace devserver
