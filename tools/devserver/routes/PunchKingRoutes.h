#pragma once
// The punch-king paths ("/punchKing/..."), on the weekly season board "punchKing" (ModeBoards.h),
// whose seasons run from Friday 00:00 UTC to the next Friday (FridaySeasonOf):
//  - "clear": a run's damage (0 … MAX_PUNCH_KING_DAMAGE, RecordRules.h) with the profile, the skin ids as decimal text
//    and the attack power; the account's best damage of the season is kept;
//  - "enter": the running season's bounds and the caller's rank (absent when unranked), the
//    previous season's bounds and ranking, and, until the caller resets it, its rank and row
//    there. A flag "isDev" in the body is ignored: a client flag grants nothing;
//  - "resetLastSeasonData": clears the caller's previous-season data once (ResetLastSeason); a
//    repeated call succeeds and changes nothing;
//  - "getRank": the running season's ranking and the caller's rank and damage (0 when unranked).

#include <cstdint>
#include <string>

#include "devserver/RouteTable.h"

namespace devserver {

class Database;

// The board of the punch-king seasons (FridaySeasonOf numbers them).
inline constexpr const char* PUNCH_KING_BOARD = "punchKing";

void RegisterPunchKingRoutes(RouteTable& routes);

// Keeps `damage` as the account's best of the season running at nowMs, or of the one before it
// (the world fixture's "punchKingDamage"); a lower damage changes nothing.
void SeedPunchKingBest(Database& db, const std::string& gamerId, bool previousSeason, int64_t damage, int64_t nowMs);

}  // namespace devserver
