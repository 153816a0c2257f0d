#pragma once
// The horde ranking paths ("/infinityRanking/..."), on the season boards of ModeBoards.h with the
// weekly seasons of ModeSeasons.h:
//  - every horde result ("/infinityStage/clear") keeps the account's best score of the season
//    (board "horde") and of the UTC day (board "hordeDay"), beside its best ever;
//  - "enter": the caller's tier (by the authored score bands; 999 without a score), the day's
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

// Keeps a horde result on the season and day boards (the best score of each).
void KeepHordeResult(Database& db, const std::string& gamerId, int64_t score, const Json& snapshot, int64_t nowMs);

void RegisterHordeRoutes(RouteTable& routes, std::shared_ptr<const ModeSeasons> seasons);

}  // namespace devserver
