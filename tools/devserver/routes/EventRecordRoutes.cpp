#include "devserver/routes/EventRecordRoutes.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/routes/RouteFields.h"
#include "engine/util/Json.h"

namespace devserver {
namespace event_record_routes {

constexpr std::array<std::string_view, 5> RECORD_FIELDS = {"level", "profile_border", "profile_icon",
                                                           "applied_pass_type", "select_count"};

// The prize of a record body; the refusal of a missing or malformed one.
std::optional<RouteReply> ReadReward(const Json& body, Json& reward) {
  auto it = body.find("rewardItem");
  if (it == body.end() || it->is_null()) return BadRequest("rewardItem is required");
  if (!it->is_object()) return BadRequest("rewardItem must be an object");
  auto id = it->find("item_id");
  if (id == it->end() || !id->is_string() || id->get_ref<const std::string&>().empty())
    return BadRequest("rewardItem.item_id must be a text");
  if (id->get_ref<const std::string&>().size() > MAX_ITEM_ID_BYTES) {
    return RouteReply::Error(ReplyCode::PAYLOAD_TOO_LARGE,
                             "rewardItem.item_id is longer than " + std::to_string(MAX_ITEM_ID_BYTES) + " bytes");
  }
  auto count = it->find("item_count");
  if (count == it->end() || !count->is_number_integer() || count->get<int64_t>() < 0 ||
      count->get<int64_t>() > INT32_MAX) {
    return BadRequest("rewardItem.item_count must be an integer from 0 to " + std::to_string(INT32_MAX));
  }
  reward = Json{{"item_id", *id}, {"item_count", count->get<int64_t>()}};
  return std::nullopt;
}

Json ListOf(Database& db, const std::string& event, int64_t season, int64_t count) {
  Json list = Json::array();
  if (count <= 0) return list;
  auto statement = db.Prepare(
      "SELECT r.id, r.record, r.created_ms, a.nick_name FROM event_records r JOIN accounts a ON a.gamer_id = r.gamer_id "
      "WHERE r.event = ?1 AND r.season = ?2 ORDER BY r.created_ms DESC, r.id DESC LIMIT ?3");
  statement.Bind(1, event).Bind(2, season).Bind(3, std::min(count, MAX_EVENT_LIST_COUNT));
  while (statement.Step()) {
    std::optional<Json> record = engine::json::Parse(statement.ColumnText(1));
    if (!record || !record->is_object()) continue;
    Json item = Json::object();
    item["level"] = SnapshotInt(*record, "level");
    item["nick_name"] = statement.ColumnText(3);
    item["profile_border"] = SnapshotInt(*record, "profile_border");
    item["profile_icon"] = SnapshotInt(*record, "profile_icon");
    item["applied_pass_type"] = SnapshotInt(*record, "applied_pass_type");
    Json reward = record->value("rewardItem", Json::object());
    reward["_id"] = std::to_string(statement.ColumnInt64(0));
    item["rewardItem"] = std::move(reward);
    item["select_count"] = SnapshotInt(*record, "select_count");
    item["createdAt"] = FormatIsoUtc(statement.ColumnInt64(2));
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

RouteReply Record(RequestContext& request, const std::string& event) {
  int64_t season = 0;
  if (auto refusal = ReadSeason(request, season)) return *refusal;
  Json record = Json::object();
  if (auto refusal = ReadIntegers(request.body, RECORD_FIELDS, record)) return *refusal;
  if (request.body.contains("spins_since_last_jackpot")) {
    std::optional<int64_t> spins = request.Integer("spins_since_last_jackpot");
    if (!spins) return BadRequest("spins_since_last_jackpot must be an integer");
    record["spins_since_last_jackpot"] = *spins;
  }
  Json reward;
  if (auto refusal = ReadReward(request.body, reward)) return *refusal;
  record["rewardItem"] = std::move(reward);
  request.db
      ->Prepare("INSERT INTO event_records (event, season, gamer_id, record, created_ms) VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, event)
      .Bind(2, season)
      .Bind(3, request.gamerId)
      .Bind(4, record.dump())
      .Bind(5, request.nowMs)
      .Run();
  return RouteReply::Ok(ListOf(*request.db, event, season, DEFAULT_EVENT_LIST_COUNT));
}

RouteReply List(RequestContext& request, const std::string& event) {
  int64_t season = 0;
  if (auto refusal = ReadSeason(request, season)) return *refusal;
  int64_t count = DEFAULT_EVENT_LIST_COUNT;
  if (request.body.contains("count")) {
    std::optional<int64_t> asked = request.Integer("count");
    if (!asked) return BadRequest("count must be an integer");
    count = *asked;
  }
  return RouteReply::Ok(ListOf(*request.db, event, season, count));
}

}  // namespace event_record_routes

void RegisterEventRecordRoutes(RouteTable& routes) {
  for (std::string_view prefix : EVENT_RECORD_PREFIXES) {
    // The event's name: its prefix without the slashes.
    const std::string event(prefix.substr(1, prefix.size() - 2));
    routes.Add(std::string(prefix) + "record",
               [event](RequestContext& request) { return event_record_routes::Record(request, event); });
    routes.Add(std::string(prefix) + "getRank",
               [event](RequestContext& request) { return event_record_routes::List(request, event); });
  }
}

}  // namespace devserver
