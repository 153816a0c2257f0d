#pragma once
// The curtain-call paths ("/curtaincall/..."), on the weekly season board "curtainCall"
// (ModeBoards.h) with the point cap of ModeSeasons.json:
//  - "enter": the running season's id ("seasonId", the peer's own week number), when its
//    ranking opens (the season's start), and the previous season's ranking with the caller's row
//    until the caller resets it;
//  - "addPoint": adds "add_point" (1 to the cap) to the caller's points of the season
//    "current_season_id", which must be the running one; anything else is refused with
//    BAD_REQUEST and nothing is added. The profile sent with it is kept for the ranking;
//  - "resetLastSeasonData": clears the caller's previous-season data once (ResetLastSeason);
//  - "getRank" {"season_id"}: that season's ranking and the caller's row (absent when unranked).

#include <memory>

#include "devserver/ModeSeasons.h"
#include "devserver/RouteTable.h"

namespace devserver {

void RegisterCurtainCallRoutes(RouteTable& routes, std::shared_ptr<const ModeSeasons> seasons);

}  // namespace devserver
