#pragma once
// The event spin records and winners lists: for each event prefix ("/luckydraw/", "/luckyroll/",
// "/luckyshot/", "/burgerpyramid/", "/luckycapsule/", "/luckyminion/") the paths "record" and
// "getRank", with the wins kept per event and season (the body's "season_number"):
//  - "record": one win ("level", "profile_border", "profile_icon", "applied_pass_type",
//    "select_count", "season_number", an optional "spins_since_last_jackpot", and "rewardItem"
//    {"item_id": text of at most MAX_ITEM_ID_BYTES, "item_count": integer}); a record without
//    "rewardItem" is refused with BAD_REQUEST. The reply is the season's list, as "getRank"
//    with the default count answers it;
//  - "getRank" {"season_number", "count"}: the season's wins, newest first, at most
//    MAX_EVENT_LIST_COUNT (a count of 0 or less: none; no count: DEFAULT_EVENT_LIST_COUNT), each
//    with the winner's nickname and "createdAt".

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "devserver/RouteTable.h"

namespace devserver {

inline constexpr std::array<std::string_view, 6> EVENT_RECORD_PREFIXES = {
    "/luckydraw/", "/luckyroll/", "/luckyshot/", "/burgerpyramid/", "/luckycapsule/", "/luckyminion/"};
inline constexpr int64_t MAX_EVENT_LIST_COUNT = 50;
inline constexpr int64_t DEFAULT_EVENT_LIST_COUNT = 10;
inline constexpr size_t MAX_ITEM_ID_BYTES = 64;

void RegisterEventRecordRoutes(RouteTable& routes);

}  // namespace devserver
