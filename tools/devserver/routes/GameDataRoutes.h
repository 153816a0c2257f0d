#pragma once
// The save records of each account: "/gameData/save" and "/gameData/saveAll" store each record
// text under its key (replacing what was there), "/gameData/loadAll" answers every stored key
// with its text parsed into an object, "/gameData/load" answers key "currency" with the server's
// currency record built from the stored currency record, and "/game/refresh" gives the three
// horde buff ids of the day (UTC). Records live in SQLite, one row per (account, key), so they
// survive a restart of the peer on the same database. A record text over 1 MiB is refused (the
// whole batch with it), as is a key that is empty or over 64 bytes. The two saves keep the order
// of the client's writes (SaveOrdering.h): a late copy of an older write never replaces a newer
// record, and a write sent twice is applied once.

#include <cstddef>
#include <cstdint>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr size_t MAX_RECORD_TEXT_BYTES = 1024 * 1024;
inline constexpr size_t MAX_RECORD_KEY_BYTES = 64;

void RegisterGameDataRoutes(RouteTable& routes);

// The three horde buff ids of the UTC day of nowMs ("/game/refresh", "/infinityRanking/enter").
Json DailyHordeBuffs(int64_t nowMs);

// The server's currency record (75 counts) from a stored currency record's object.
Json UserCurrencyFromCurrencyRecord(const Json& record);

}  // namespace devserver
