/*
 * Records event wins and lists the latest ones, with one pair of handlers serving all the events.
 * Load comes first: it gathers the calendar, the known currencies and, per event, the largest
 * amount its prize table pays in each currency. Record checks the whole request against these
 * rules and fills a Win, and only then inserts a row. Its reply is built by ListOf, as is the one
 * of getRank, which needs no rules. Wins of all events share one database table, told apart by
 * event name and season.
 */
#include "devserver/routes/EventRecordRoutes.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/RecordRules.h"
#include "devserver/routes/RouteFields.h"
#include "engine/core/Log.h"
#include "engine/util/Json.h"

namespace devserver {
namespace event_record_routes {

// Both limits are inclusive.
struct IntegerField {
  std::string_view name;
  int64_t min;
  int64_t max;
};

// The order is part of the contract with Record: entry i is kept in Win.fields[i] and bound to
// parameter 4 + i of the insert. A field added or moved here needs the same change in that
// statement.
constexpr std::array<IntegerField, 5> RECORD_FIELDS = {{{"level", 0, MAX_LEVEL},
                                                        {"profile_border", 0, MAX_PROFILE_VALUE},
                                                        {"profile_icon", 0, MAX_PROFILE_VALUE},
                                                        {"applied_pass_type", 0, MAX_PASS_TYPE},
                                                        {"select_count", 0, MAX_SPIN_COUNT}}};

RouteReply OutOfRange(std::string_view field, int64_t min, int64_t max) {
  return BadRequest(std::string(field) + " must be an integer from " + std::to_string(min) + " to " +
                    std::to_string(max));
}

// An integer field of the body within [min, max]; absent reads 0.
std::optional<RouteReply> ReadBounded(const Json& body, const IntegerField& field, int64_t& out) {
  // Set before any check, so an absent or null field reads 0 and is accepted without being
  // compared with min.
  out = 0;
  auto it = body.find(field.name);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_number_integer()) return OutOfRange(field.name, field.min, field.max);
  const bool isUnsigned = it->is_number_unsigned();
  // Tested while still unsigned, because a value past int64_t would turn negative in the
  // conversion: 18446744073709551615 would become -1. The cast of max relies on max not being
  // negative.
  if (isUnsigned && it->get<uint64_t>() > static_cast<uint64_t>(field.max)) return OutOfRange(field.name, field.min, field.max);
  out = it->get<int64_t>();
  if (out < field.min || out > field.max) return OutOfRange(field.name, field.min, field.max);
  return std::nullopt;
}

// A win as checked but not yet stored. spins without a value means the client did not send the
// field, which is kept apart from a sent 0.
struct Win {
  int64_t fields[RECORD_FIELDS.size()] = {};
  std::optional<int64_t> spins;
  std::string itemId;
  int64_t itemCount = 0;
};

// Checks go from shape to meaning: the object, the id's type and length, the currency, the event's
// prize table, then the amount. Each relies on the one before, as the allowed amount is known only
// once the currency is found in the table. The id is stored as the client wrote it, be it a name
// or a number.
std::optional<RouteReply> ReadReward(const Json& body, const EventRecordRules& rules, const std::string& event, Win& win) {
  auto it = body.find("rewardItem");
  if (it == body.end() || it->is_null()) return BadRequest("rewardItem is required");
  if (!it->is_object()) return BadRequest("rewardItem must be an object");
  auto id = it->find("item_id");
  if (id == it->end() || !id->is_string() || id->get_ref<const std::string&>().empty())
    return BadRequest("rewardItem.item_id must be a text");
  const std::string& itemId = id->get_ref<const std::string&>();
  if (itemId.size() > MAX_ITEM_ID_BYTES) {
    return RouteReply::Error(ReplyCode::PAYLOAD_TOO_LARGE,
                             "rewardItem.item_id is longer than " + std::to_string(MAX_ITEM_ID_BYTES) + " bytes");
  }
  const std::optional<int64_t> currency = rules.CurrencyOf(itemId);
  if (!currency) return BadRequest("rewardItem.item_id names no currency of the currency table");
  // Load leaves out an event whose prize table gave nothing, so all wins of that event end here
  // while other events go on.
  auto table = rules.prizes.find(event);
  if (table == rules.prizes.end()) return BadRequest("rewardItem: the " + event + " prize table is not loaded");
  auto prize = table->second.find(*currency);
  if (prize == table->second.end())
    return BadRequest("rewardItem.item_id: the " + event + " prize table pays no " + ShortName(itemId));
  // The prize table keeps only amounts of 1 or more, so its side of this minimum never falls below
  // the 1 that the range starts at.
  const int64_t most = std::min(prize->second, MAX_ITEM_COUNT);
  const std::string countRange = "rewardItem.item_count must be an integer from 1 to " + std::to_string(most);
  if (!it->contains("item_count")) return BadRequest(countRange);
  // The refusal from ReadBounded is replaced by countRange, which gives the full path of the field
  // instead of item_count alone.
  if (ReadBounded(*it, {"item_count", 1, most}, win.itemCount)) return BadRequest(countRange);
  win.itemId = itemId;
  return std::nullopt;
}

Json ListOf(Database& db, const std::string& event, int64_t season, int64_t count) {
  Json list = Json::array();
  // Newest first; the id decides between wins stored in the same millisecond, so the order does
  // not change from one read to the next. The inner join supplies the current nick_name and drops
  // wins whose account row is gone.
  auto statement = db.Prepare(
      "SELECT w.id, w.level, w.profile_border, w.profile_icon, w.applied_pass_type, w.select_count, w.item_id, "
      "w.item_count, w.created_ms, a.nick_name FROM event_wins w JOIN accounts a ON a.gamer_id = w.gamer_id "
      "WHERE w.event = ?1 AND w.season = ?2 ORDER BY w.created_ms DESC, w.id DESC LIMIT ?3");
  // Clamped here as well, so the bound on the list does not depend on the caller.
  statement.Bind(1, event).Bind(2, season).Bind(3, std::clamp<int64_t>(count, 0, MAX_EVENT_LIST_COUNT));
  while (statement.Step()) {
    Json item = Json::object();
    // Column numbers follow the select list, not the order of the reply: nick_name comes last
    // there, as column 9, and the win's own id is column 0.
    item["level"] = statement.ColumnInt64(1);
    item["nick_name"] = statement.ColumnText(9);
    item["profile_border"] = statement.ColumnInt64(2);
    item["profile_icon"] = statement.ColumnInt64(3);
    item["applied_pass_type"] = statement.ColumnInt64(4);
    item["rewardItem"] = Json{{"_id", std::to_string(statement.ColumnInt64(0))},
                              {"item_id", statement.ColumnText(6)},
                              {"item_count", statement.ColumnInt64(7)}};
    item["select_count"] = statement.ColumnInt64(5);
    item["createdAt"] = FormatIsoUtc(statement.ColumnInt64(8));
    list.push_back(std::move(item));
  }
  return list;
}

std::optional<RouteReply> ReadSeason(const RequestContext& request, int64_t& season) {
  std::optional<int64_t> value = request.Integer("season_number");
  if (!value) return BadRequest("season_number is required");
  season = *value;
  return std::nullopt;
}

RouteReply Record(RequestContext& request, const EventRecordRules& rules, const std::string& event, int64_t kind) {
  int64_t season = 0;
  if (auto refusal = ReadSeason(request, season)) return *refusal;
  const int64_t running = rules.calendar.RunningSeason(kind, request.nowMs);
  // The test for 0 stands on its own because RunningSeason gives 0 when nothing runs; without it a
  // request for season 0 would then match.
  if (running == 0 || season != running)
    return BadRequest("season_number: season " + std::to_string(season) + " is not running");
  Win win;
  for (size_t i = 0; i < RECORD_FIELDS.size(); ++i) {
    if (auto refusal = ReadBounded(request.body, RECORD_FIELDS[i], win.fields[i])) return *refusal;
  }
  // Presence is tested first because ReadBounded turns an absent field into 0, and 0 is a valid
  // count of spins.
  if (request.body.contains("spins_since_last_jackpot")) {
    int64_t spins = 0;
    if (auto refusal = ReadBounded(request.body, {"spins_since_last_jackpot", 0, MAX_SPIN_COUNT}, spins)) return *refusal;
    win.spins = spins;
  }
  if (auto refusal = ReadReward(request.body, rules, event, win)) return *refusal;
  auto insert = request.db->Prepare(
      "INSERT INTO event_wins (event, season, gamer_id, level, profile_border, profile_icon, applied_pass_type, "
      "select_count, spins_since_last_jackpot, item_id, item_count, created_ms) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
  insert.Bind(1, event).Bind(2, season).Bind(3, request.gamerId);
  // The five fields go to parameters 4 to 8, between the gamer at 3 and the spins at 9.
  for (size_t i = 0; i < RECORD_FIELDS.size(); ++i) insert.Bind(static_cast<int>(4 + i), win.fields[i]);
  // -1 marks spins that were not sent; it lies outside the accepted range, so it cannot be
  // mistaken for a real count.
  insert.Bind(9, win.spins.value_or(-1)).Bind(10, win.itemId).Bind(11, win.itemCount).Bind(12, request.nowMs).Run();
  // Read after the insert, so the list takes the new win into account.
  return RouteReply::Ok(ListOf(*request.db, event, season, DEFAULT_EVENT_LIST_COUNT));
}

// The season is not compared with the calendar, so the wins of past seasons can still be listed.
RouteReply List(RequestContext& request, const std::string& event) {
  int64_t season = 0;
  if (auto refusal = ReadSeason(request, season)) return *refusal;
  int64_t count = DEFAULT_EVENT_LIST_COUNT;
  if (request.body.contains("count")) {
    if (auto refusal = ReadBounded(request.body, {"count", 1, MAX_EVENT_LIST_COUNT}, count)) return *refusal;
  }
  return RouteReply::Ok(ListOf(*request.db, event, season, count));
}


// Where each event's prize table lives and which of its fields name the currency and the amount.
struct PrizeTableSource {
  std::string_view event;
  bool dataAssets;  // a folder of the data assets; else a file of the balance tables
  std::string_view name;
  std::string_view currencyField;
  std::string_view amountField;
};
// The event texts must equal the names that RegisterEventRecordRoutes cuts out of the prefixes.
// Record looks up prizes by that name, and a mismatch would refuse every win of the event.
constexpr PrizeTableSource PRIZE_TABLES[] = {
    {"luckydraw", true, "GoldenZergling", "currencyType", "amount"},
    {"luckyroll", true, "LuckyRollTable", "rewardType", "rewardAmount"},
    {"luckyshot", true, "LuckyRoll2Table", "rewardType", "rewardAmount"},
    {"luckycapsule", true, "LuckyCapsuleTable", "rewardType", "rewardAmount"},
    {"luckyminion", false, "LuckyMinionTableData.json", "rewardType", "rewardAmount"},
    {"burgerpyramid", false, "BurgerPyramidTable.json", "rewardType", "rewardAmount"},
};

// An integer of a table row; -1 when absent, of another kind or past int64_t.
int64_t RowInt(const Json& row, std::string_view field) {
  // Since -1 stands for no usable value, a real -1 in a row cannot be told from a missing one;
  // PrizesOf drops negative currencies and amounts below 1.
  auto it = row.find(field);
  if (it == row.end() || !it->is_number_integer()) return -1;
  if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return -1;
  return it->get<int64_t>();
}

// The currencies each selection box offers (SelectionBoxData -> SelectionBoxGroupData).
std::map<int64_t, std::vector<int64_t>> SelectionBoxOffers(const std::filesystem::path& assetsFolder) {
  // Groups are collected first, as a box only names its group. A box whose group has no entries
  // gets an empty list and so adds no prizes.
  std::map<int64_t, std::vector<int64_t>> byGroup;
  for (const Json& entry : ReadDataAssetFolder(assetsFolder / "SelectionBoxGroupData"))
    byGroup[RowInt(entry, "groupId")].push_back(RowInt(entry, "currencyType"));
  std::map<int64_t, std::vector<int64_t>> byBox;
  for (const Json& box : ReadDataAssetFolder(assetsFolder / "SelectionBoxData"))
    byBox[RowInt(box, "boxId")] = byGroup[RowInt(box, "groupId")];
  return byBox;
}

// Reduces a table to the most it pays per currency, which is the ceiling ReadReward puts on a
// reported amount. Rows paying 50 and 200 of one currency leave 200.
EventPrizes PrizesOf(const std::vector<Json>& rows, const PrizeTableSource& source,
                     const std::map<int64_t, std::vector<int64_t>>& boxes) {
  EventPrizes prizes;
  auto pay = [&prizes](int64_t currency, int64_t amount) {
    // Stops the -1 of RowInt from becoming a currency or a prize. A new entry starts at 0, so the
    // first amount of 1 or more replaces it.
    if (currency < 0 || amount < 1) return;
    int64_t& most = prizes[currency];
    most = std::max(most, amount);
  };
  for (const Json& row : rows) {
    const int64_t amount = RowInt(row, source.amountField);
    pay(RowInt(row, source.currencyField), amount);
    // A skin box lets the player take one of several currencies, so each offer counts as a prize
    // besides the row's own. If the row's amount is 3 and its box offers 7 and 9, both get a
    // ceiling of at least 3.
    if (auto skinBox = row.find("isSkinBox"); skinBox != row.end() && skinBox->is_boolean() && skinBox->get<bool>()) {
      if (auto box = boxes.find(RowInt(row, "rewardBoxId")); box != boxes.end())
        for (int64_t offered : box->second) pay(offered, amount);
    }
  }
  return prizes;
}

}  // namespace event_record_routes

EventRecordRules EventRecordRules::Load(const std::filesystem::path& tablesFolder,
                                        const std::filesystem::path& assetsFolder) {
  using namespace event_record_routes;
  EventRecordRules rules;
  rules.calendar = EventCalendar::Load(tablesFolder / "EventSchedule.json");
  for (const Json& row : ReadTableDatas(tablesFolder / "CurrencyData.json")) {
    auto number = row.find("currencyType");
    if (number == row.end() || !number->is_number_integer()) continue;
    // The number is kept even when the row has no name, so CurrencyOf can still accept that
    // currency by its number.
    rules.currencies.insert(number->get<int64_t>());
    if (auto name = row.find("currencyTypeS"); name != row.end() && name->is_string())
      rules.currencyNumbers[name->get<std::string>()] = number->get<int64_t>();
  }
  const auto boxes = SelectionBoxOffers(assetsFolder);
  for (const PrizeTableSource& source : PRIZE_TABLES) {
    const std::vector<Json> rows = source.dataAssets ? ReadDataAssetFolder(assetsFolder / source.name)
                                                     : ReadTableDatas(tablesFolder / source.name);
    EventPrizes prizes = PrizesOf(rows, source, boxes);
    // Empty covers a table that could not be read as well as one whose rows hold no usable
    // currency and amount. Loading goes on with the next event.
    if (prizes.empty()) {
      engine::Log::Warning("[DevServer] " + std::string(source.event) + " 상품 표를 읽을 수 없습니다: " +
                           std::string(source.name) + " (이 이벤트의 기록은 거부됩니다)");
      continue;
    }
    rules.prizes.emplace(std::string(source.event), std::move(prizes));
  }
  return rules;
}

// An id may be a currency's name or its number as text. Names are tried first, so a name made of
// digits would win over the number.
std::optional<int64_t> EventRecordRules::CurrencyOf(const std::string& itemId) const {
  if (auto named = currencyNumbers.find(itemId); named != currencyNumbers.end()) return named->second;
  int64_t number = 0;
  const char* end = itemId.data() + itemId.size();
  auto [ptr, error] = std::from_chars(itemId.data(), end, number);
  // The whole text must be a number and that number must be listed: 12x stops at the x and is
  // refused, and an empty text gives an error. Numbers too large for int64_t also give an error.
  if (error == std::errc() && ptr == end && currencies.count(number) > 0) return number;
  return std::nullopt;
}

void RegisterEventRecordRoutes(RouteTable& routes, EventRecordRules rules) {
  auto shared = std::make_shared<const EventRecordRules>(std::move(rules));
  // A prefix such as /luckydraw/ has 11 characters; starting at 1 and taking 11 - 2 = 9 leaves
  // luckydraw. Prefixes therefore need a slash at both ends.
  for (const EventRecordPrefix& entry : EVENT_RECORD_PREFIXES) {
    // The event's name: its prefix without the slashes.
    const std::string event(entry.prefix.substr(1, entry.prefix.size() - 2));
    const int64_t kind = entry.eventType;
    // The handlers copy event and kind, since both are locals of this loop and gone when a request
    // arrives. The rules are shared by all the record handlers.
    routes.Add(std::string(entry.prefix) + "record", [shared, event, kind](RequestContext& request) {
      return event_record_routes::Record(request, *shared, event, kind);
    });
    routes.Add(std::string(entry.prefix) + "getRank",
               [event](RequestContext& request) { return event_record_routes::List(request, event); });
  }
}

}  // namespace devserver
