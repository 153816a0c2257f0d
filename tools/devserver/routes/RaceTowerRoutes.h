#pragma once
// The race-tower paths ("/raceTower/..."), one board per race (ModeBoards.h, board
// "raceTower:<race>", no seasons):
//  - "clear": a cleared stage of one race's tower ("cleared_race_types" 1 to 5, "stage" at
//    least 1, the skin ids as decimal text); the account's best stage per race is kept, with its
//    profile, skins and attack power;
//  - "getRank" {"raceType"}: that race's ranking (highest stage first, the first to reach it
//    first on a tie), the caller's rank (0 when unranked) and stage;
//  - "getServerPrize" {"raceType"}: the stages reached on the server in that race, highest first,
//    each with the snapshot of the first account that reached it;
//  - "getRaceAllMyRank": the caller's rank in every race.
// A race outside 1 to 5 or a stage below 1 is refused with BAD_REQUEST and nothing is kept.

#include <cstddef>
#include <cstdint>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr int32_t FIRST_TOWER_RACE = 1;  // Human
inline constexpr int32_t LAST_TOWER_RACE = 5;   // Ancient
inline constexpr size_t MAX_SKIN_ID_TEXT_BYTES = 16;
// The skin ids the race tower and punch king send as decimal text.
inline constexpr TextCap SKIN_ID_TEXT_CAPS[] = {{"equip_weapon", MAX_SKIN_ID_TEXT_BYTES},
                                                {"equip_body", MAX_SKIN_ID_TEXT_BYTES}};

void RegisterRaceTowerRoutes(RouteTable& routes);

}  // namespace devserver
