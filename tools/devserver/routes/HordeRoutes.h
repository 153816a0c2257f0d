#pragma once
// The horde ranking paths ("/infinityRanking/..."), on the season boards of ModeBoards.h. A horde
// season is the week from Friday 00:00 UTC (FridaySeasonOf):
//  - every horde result ("/infinityStage/clear") keeps the account's best of the UTC day (board
//    "hordeDay"); the week's score (board "horde") is the sum of its daily bests;
//  - "enter": refused with HORDE_TALLYING_CODE on Friday 00:00-02:59 UTC while the finished week
//    is tallied and with HORDE_MAINTENANCE_CODE under the maintenance switch, both changing
//    nothing; otherwise the caller's tier (by the authored score bands; without a score this
//    season the tier the account was placed in, else 999), the day's
//    three horde buffs (as "/game/refresh"), the previous season's bounds, ranking, the caller's
//    day scores of it, and, until the caller claims its reward, its rank there and its settlement
//    within its tier (that tier's ranking);
//  - "getRank": the running season's ranking, the caller's rank, score and day scores (0 no
//    score, -1 a day still to come); "getMyTierInfo": the caller's tier;
//  - "claimSeasonReward": the previous season's reward, honoured once for an account ranked in
//    it; a second claim is refused with CONFLICT, a claim without a rank with BAD_REQUEST.

#include <cstdint>
#include <memory>
#include <string>

#include "devserver/ModeSeasons.h"
#include "devserver/RouteTable.h"

namespace devserver {

class Database;

inline constexpr int32_t HORDE_MAINTENANCE_CODE = 6000;
inline constexpr int32_t HORDE_TALLYING_CODE = 6001;

// Keeps a horde result as the day's best; a rise of the day's best raises the week's score by as much.
void KeepHordeResult(Database& db, const std::string& gamerId, int64_t score, const Json& snapshot, int64_t nowMs);
// Fixture seeding: a day's best score (the day of dayMs) and the tier an account was placed in.
void SeedHordeDayScore(Database& db, const std::string& gamerId, int64_t dayMs, int64_t score);
void SeedHordeTier(Database& db, const std::string& gamerId, int32_t tier);

void RegisterHordeRoutes(RouteTable& routes, std::shared_ptr<const ModeSeasons> seasons, bool maintenance = false);

}  // namespace devserver
