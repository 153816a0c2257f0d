#pragma once
// The winners feeds of the draw events: for each event prefix ("/luckydraw/", "/luckyroll/",
// "/luckyshot/", "/burgerpyramid/", "/luckycapsule/", "/luckyminion/") the paths "record" and
// "getRank", the wins kept per event and season in the table event_wins:
//  - "record": one win ("level", "profile_border", "profile_icon", "applied_pass_type",
//    "select_count", "season_number", an optional "spins_since_last_jackpot", and "rewardItem"
//    {"item_id", "item_count"}). "season_number" must be the season of that event running on
//    the peer's clock by the shipped calendar; "item_id" must name a currency of the shipped
//    currency table, by name or by decimal number, that the event's prize table pays (a row's
//    currency, or for a skin-box row a currency its selection box offers), and "item_count" is
//    1 … the most one row of that table pays of it (never past MAX_ITEM_COUNT); the other
//    integers within their ranges. An event whose prize table cannot be read keeps no win.
//    Anything else is refused with BAD_REQUEST naming the field, and nothing is stored. The
//    reply is the season's list as "getRank" with the default count answers it;
//  - "getRank" {"season_number", "count"}: `count` 1 … MAX_EVENT_LIST_COUNT (default
//    DEFAULT_EVENT_LIST_COUNT); the season's latest wins, newest first, each with the winner's
//    "nick_name", the stored fields and "createdAt" (ISO-8601 UTC with "Z").
// The peer makes no draw of its own: a recorded win is the client's claim.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "devserver/EventCalendar.h"
#include "devserver/RouteTable.h"

namespace devserver {

struct EventRecordPrefix {
  std::string_view prefix;
  int64_t eventType;  // the calendar's event type
};

inline constexpr std::array<EventRecordPrefix, 6> EVENT_RECORD_PREFIXES = {{{"/luckydraw/", 0},
                                                                            {"/luckyroll/", 5},
                                                                            {"/luckyshot/", 7},
                                                                            {"/burgerpyramid/", 11},
                                                                            {"/luckycapsule/", 9},
                                                                            {"/luckyminion/", 8}}};
inline constexpr int64_t MAX_EVENT_LIST_COUNT = 50;
inline constexpr int64_t DEFAULT_EVENT_LIST_COUNT = 10;
inline constexpr size_t MAX_ITEM_ID_BYTES = 64;
inline constexpr int64_t MAX_ITEM_COUNT = 1'000'000;
inline constexpr int64_t MAX_LEVEL = 100'000;
inline constexpr int64_t MAX_PROFILE_VALUE = 100'000;
inline constexpr int64_t MAX_PASS_TYPE = 10;
inline constexpr int64_t MAX_SPIN_COUNT = 1'000'000;

// What an event's prize table can pay: currency number -> the most one row pays of it.
using EventPrizes = std::map<int64_t, int64_t>;

struct EventRecordRules {
  EventCalendar calendar;
  std::map<std::string, int64_t, std::less<>> currencyNumbers;  // currencyTypeS -> currencyType
  std::set<int64_t> currencies;
  std::map<std::string, EventPrizes, std::less<>> prizes;  // by event name ("luckyroll")

  // The calendar ("EventSchedule.json"), the currency table ("CurrencyData.json": rows of
  // currencyType and currencyTypeS) and the prize tables of the shipped tables folder, and the
  // prize tables and selection boxes of the data assets folder (ScriptableObjects).
  static EventRecordRules Load(const std::filesystem::path& tablesFolder, const std::filesystem::path& assetsFolder);
  // The currency number an item id names, by name or by decimal number; none outside the table.
  std::optional<int64_t> CurrencyOf(const std::string& itemId) const;
};

void RegisterEventRecordRoutes(RouteTable& routes, EventRecordRules rules);

}  // namespace devserver
