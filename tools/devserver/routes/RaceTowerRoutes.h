#pragma once
// The race-tower paths ("/raceTower/..."), two boards per race (ModeBoards.h): the account's best
// of all time ("raceTower:<race>", no seasons) and of the rank week ("raceTowerWeek:<race>",
// season = the week, which starts on Saturday 00:00 UTC):
//  - "clear": a cleared stage of one race's tower ("cleared_race_types" 1 to 5, "stage" a stage of
//    the tower's table, at most the one after the caller's best of that race, the skin ids as
//    decimal text); the account's best stage per race is kept, with its profile, skins and
//    attack power, on both boards;
//  - "getRank" {"raceType"}: that race's ranking of the rank week (highest stage first, the first
//    to reach it first on a tie), the caller's rank (0 when unranked) and stage;
//  - "getServerPrize" {"raceType"}: the stages reached on the server in that race, highest first,
//    each with the snapshot of the first account that reached it;
//  - "getRaceAllMyRank": the caller's rank of the rank week in every race.
// A race outside 1 to 5, a stage that is no tower stage or one that skips past the next floor is
// refused with BAD_REQUEST and nothing is kept. The tower's stages are the ids of
// RaceTowerStageData.json in the balance tables folder.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr int32_t FIRST_TOWER_RACE = 1;  // Human
inline constexpr int32_t LAST_TOWER_RACE = 5;   // Ancient
inline constexpr size_t MAX_SKIN_ID_TEXT_BYTES = 16;
// The skin ids the race tower and punch king send as decimal text.
inline constexpr TextCap SKIN_ID_TEXT_CAPS[] = {{"equip_weapon", MAX_SKIN_ID_TEXT_BYTES},
                                                {"equip_body", MAX_SKIN_ID_TEXT_BYTES}};

void RegisterRaceTowerRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder);

class Database;
// The rank week (from Saturday 00:00 UTC) holding the instant.
int64_t RaceTowerRankWeekOf(int64_t nowMs);
// Keeps a clear of a fixture account on both boards (no floor check).
void SeedRaceTowerClear(Database& db, const std::string& gamerId, int64_t race, int64_t stage, int64_t nowMs);

}  // namespace devserver
