/*
 * Takes in stage results and serves the ranking of a stage. Each clear handler first checks and
 * copies the body's fields into a JSON record, and writes to the database only after the last
 * check passed, so a refused request leaves nothing behind. The helpers return a reply when they
 * refuse and nullopt when the caller may go on. Columns used for ordering or comparing are stored
 * beside the full record text, which the ranking later parses again to build its items. Stage ids
 * are checked against the balance tables in the folder that the handlers share.
 */
#include "devserver/routes/StageRoutes.h"

#include <array>
#include <memory>
#include <span>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/routes/ArkRoutes.h"
#include "devserver/routes/BalanceRoutes.h"
#include "devserver/routes/HordeRoutes.h"
#include "devserver/routes/RouteFields.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

// The stage ids of a table text ({"datas":[{"stageID":...}, ...]}); empty when the table is
// missing or unreadable.
std::set<int64_t> StageIdsOf(const BalanceTableFolder& folder, const std::string& table) {
  // Every failure on the way returns the same empty set, with which CheckStageId refuses all
  // stages rather than letting unknown ones in.
  std::set<int64_t> ids;
  std::optional<BalanceTable> found = folder.Find(table);
  if (!found) return ids;
  auto parsed = engine::json::Parse(found->text);
  if (!parsed || !parsed->is_object()) return ids;
  auto rows = parsed->find("datas");
  if (rows == parsed->end() || !rows->is_array()) return ids;
  for (const Json& row : *rows) {
    // A malformed row is passed over alone; the other rows still count.
    if (!row.is_object()) continue;
    auto id = row.find("stageID");
    if (id != row.end() && id->is_number_integer()) ids.insert(id->get<int64_t>());
  }
  return ids;
}

// A list of records of integer fields; absent reads as an empty list.
std::optional<RouteReply> ReadList(const Json& body, const std::string& key,
                                   std::span<const std::string_view> fields, Json& out) {
  // Set before the lookup so that the record holds the key as an empty array even when the body
  // leaves it out.
  out[key] = Json::array();
  auto it = body.find(key);
  if (it == body.end()) return std::nullopt;
  if (!it->is_array()) return BadRequest(key + " must be a list");
  if (it->size() > MAX_LIST_ENTRIES) return BadRequest(key + " holds more than " + std::to_string(MAX_LIST_ENTRIES));
  for (const Json& element : *it) {
    if (!element.is_object()) return BadRequest(key + " must hold objects");
    Json entry = Json::object();
    // A refusal can leave out with only the entries read so far, so callers must drop the record
    // when they get one.
    if (auto refusal = ReadIntegers(element, fields, entry)) return refusal;
    out[key].push_back(std::move(entry));
  }
  return std::nullopt;
}

// The required "stage_id" of the body, which must be one of ids.
std::optional<RouteReply> CheckStageId(const RequestContext& request, const std::set<int64_t>& ids, int64_t& stageId) {
  std::optional<int64_t> id = request.Integer("stage_id");
  if (!id) return BadRequest("stage_id is required");
  if (!ids.contains(*id)) return BadRequest("Unknown stage " + std::to_string(*id));
  // Written only on success; after a refusal the caller's variable keeps its earlier value.
  stageId = *id;
  return std::nullopt;
}

constexpr std::array<std::string_view, 2> UNIT_FIELDS = {"unit_type", "unit_level"};
constexpr std::array<std::string_view, 4> MINION_FIELDS = {"minion_id", "enhance_level", "minion_rarity", "minion_rank"};
// Includes "stage_id" although it is also a column, because StageRank reads it back from the
// record text.
constexpr std::array<std::string_view, 8> CLEAR_FIELDS = {"profile_border", "profile_icon", "stage_id",
                                                          "equip_weapon",   "equip_body",   "atk",
                                                          "applied_pass_type", "user_level"};
constexpr std::array<std::string_view, 7> INFINITY_FIELDS = {"profile_border", "profile_icon", "applied_pass_type",
                                                             "equip_weapon",   "equip_body",   "score",
                                                             "atk"};
constexpr std::array<std::string_view, 6> ARK_FIELDS = {"profile_border", "profile_icon", "applied_pass_type",
                                                        "stage_id",       "atk",          "card_count"};

// True until the account's first clear of the stage is stored.
bool IsFirstClear(Database& db, const std::string& gamerId, int64_t stageId) {
  // Holds only while the row is not yet written, so it has to be asked before the insert of the
  // same request.
  auto statement = db.Prepare("SELECT 1 FROM stage_clears WHERE gamer_id = ?1 AND stage_id = ?2");
  statement.Bind(1, gamerId).Bind(2, stageId);
  return !statement.Step();
}

RouteReply StageClear(RequestContext& request, const BalanceTableFolder& folder) {
  int64_t stageId = 0;
  // The table is looked up anew for each request, not once at registration.
  if (auto refusal = CheckStageId(request, StageIdsOf(folder, "StageData"), stageId)) return *refusal;
  Json record = Json::object();
  if (auto refusal = ReadIntegers(request.body, CLEAR_FIELDS, record)) return *refusal;
  if (auto refusal = ReadList(request.body, "units_info", UNIT_FIELDS, record)) return *refusal;
  if (auto refusal = ReadList(request.body, "minions_info", MINION_FIELDS, record)) return *refusal;
  const int64_t atk = record["atk"].get<int64_t>();
  // Must stay ahead of the insert below, after which a row for this stage exists in every case and
  // the answer would always be false.
  const bool firstClear = IsFirstClear(*request.db, request.gamerId, stageId);
  // One row per account and stage, replaced only by a strictly lower atk. With 500 kept, 450
  // replaces the record and raises version by one, while 500 or 600 changes nothing and is still
  // answered Ok. created_ms is left out of the update, so it keeps the time of the first clear,
  // which breaks ties in the ranking; ?8 fills both times on the first insert.
  request.db->Prepare(
        "INSERT INTO stage_clears (gamer_id, stage_id, profile_border, profile_icon, atk, applied_pass_type, record, "
        "created_ms, updated_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8) "
        "ON CONFLICT(gamer_id, stage_id) DO UPDATE SET profile_border = excluded.profile_border, "
        "profile_icon = excluded.profile_icon, atk = excluded.atk, applied_pass_type = excluded.applied_pass_type, "
        "record = excluded.record, updated_ms = excluded.updated_ms, version = stage_clears.version + 1 "
        "WHERE excluded.atk < stage_clears.atk")
      .Bind(1, request.gamerId)
      .Bind(2, stageId)
      .Bind(3, record["profile_border"].get<int64_t>())
      .Bind(4, record["profile_icon"].get<int64_t>())
      .Bind(5, atk)
      .Bind(6, record["applied_pass_type"].get<int64_t>())
      .Bind(7, record.dump())
      .Bind(8, request.nowMs)
      .Run();
  return RouteReply::Ok(Json{{"firstClear", firstClear}});
}

RouteReply InfinityStageClear(RequestContext& request) {
  Json record = Json::object();
  if (auto refusal = ReadIntegers(request.body, INFINITY_FIELDS, record)) return *refusal;
  if (!request.Integer("score")) return BadRequest("score is required");
  // The comparison runs the other way from stage clears: only a strictly higher score replaces the
  // row, and an equal one keeps the earlier record and time.
  request.db->Prepare(
        "INSERT INTO infinity_stage_results (gamer_id, best_score, record, updated_ms) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(gamer_id) DO UPDATE SET best_score = excluded.best_score, record = excluded.record, "
        "updated_ms = excluded.updated_ms WHERE excluded.best_score > infinity_stage_results.best_score")
      .Bind(1, request.gamerId)
      .Bind(2, record["score"].get<int64_t>())
      .Bind(3, record.dump())
      .Bind(4, request.nowMs)
      .Run();
  // Called for every accepted score, also when it did not beat the best one kept above.
  KeepHordeResult(*request.db, request.gamerId, record["score"].get<int64_t>(), record, request.nowMs);
  return RouteReply::Ok(Json::object());
}

RouteReply ArkClear(RequestContext& request, const BalanceTableFolder& folder) {
  int64_t stageId = 0;
  if (auto refusal = CheckStageId(request, StageIdsOf(folder, "ArkStageData"), stageId)) return *refusal;
  Json record = Json::object();
  if (auto refusal = ReadIntegers(request.body, ARK_FIELDS, record)) return *refusal;
  // The season's stages are played in order: at most one past the best of this season.
  const int64_t seasonStart = ArkSeasonAt(request.nowMs).startMs;
  const int64_t best = ArkBestStage(*request.db, request.gamerId, seasonStart);
  // With a best of 1005, stage 1006 and anything lower in the table pass and 1007 is refused.
  // Without a best above 0, the limit is ARK_FIRST_STAGE_ID.
  const int64_t next = best > 0 ? best + 1 : ARK_FIRST_STAGE_ID;
  if (stageId > next) return BadRequest("Stage " + std::to_string(stageId) + " is past the next stage " + std::to_string(next));
  StoreArkClear(*request.db, request.gamerId, seasonStart, stageId, record, request.nowMs);
  return RouteReply::Ok(Json::object());
}

RouteReply StageRank(RequestContext& request, const BalanceTableFolder& folder) {
  int64_t stageId = 0;
  if (auto refusal = CheckStageId(request, StageIdsOf(folder, "StageData"), stageId)) return *refusal;
  // The inner join leaves out clears whose account row is gone. The rowid settles what atk and
  // created_ms leave equal, so the order is the same on each call.
  auto statement = request.db->Prepare(
      "SELECT c.gamer_id, a.nick_name, c.record, c.created_ms, c.updated_ms, c.version "
      "FROM stage_clears c JOIN accounts a ON a.gamer_id = c.gamer_id WHERE c.stage_id = ?1 "
      "ORDER BY c.atk ASC, c.created_ms ASC, c.rowid ASC LIMIT ?2");
  statement.Bind(1, stageId).Bind(2, static_cast<int64_t>(MAX_CLEAR_LIST));
  Json list = Json::array();
  while (statement.Step()) {
    auto record = engine::json::Parse(statement.ColumnText(2));
    // An unreadable record is skipped after the LIMIT has counted it, so the list can come out
    // shorter than the rows found.
    if (!record || !record->is_object()) continue;
    Json item = Json::object();
    item["nick_name"] = statement.ColumnText(1);
    item["gamerId"] = statement.ColumnText(0);
    // A field absent from the stored record is sent as 0, which keeps the shape of an item
    // constant.
    for (const char* field : {"profile_border", "profile_icon", "stage_id", "atk", "applied_pass_type"})
      item[field] = record->value(field, Json(0));
    item["units_info"] = record->value("units_info", Json::array());
    item["createdAt"] = FormatIsoUtc(statement.ColumnInt64(3));
    item["updatedAt"] = FormatIsoUtc(statement.ColumnInt64(4));
    item["__v"] = statement.ColumnInt64(5);
    list.push_back(std::move(item));
  }
  return RouteReply::Ok(std::move(list));
}

}  // namespace

void RegisterStageRoutes(RouteTable& routes, std::filesystem::path tablesFolder) {
  // The handlers hold shared ownership, so the folder lives as long as any of them does, beyond
  // the end of this function.
  auto folder = std::make_shared<BalanceTableFolder>(std::move(tablesFolder));
  routes.Add("/stage/clear", [folder](RequestContext& request) { return StageClear(request, *folder); });
  routes.Add("/infinityStage/clear", [](RequestContext& request) { return InfinityStageClear(request); });
  routes.Add("/ark/clear", [folder](RequestContext& request) { return ArkClear(request, *folder); });
  routes.Add("/stage/getRank", [folder](RequestContext& request) { return StageRank(request, *folder); });
}

}  // namespace devserver
