/*
 * Answers the race tower's requests from two boards per race, one for all time and one for the
 * rank week. The stage ids are read once at registration and shared with the clear handler. A
 * clear is checked field by field into a snapshot, then against the caller's all-time best, and
 * only then kept on both boards. The week's ranking and the caller's ranks read the week board,
 * while the server prizes read the all-time one. Seeding writes the same two boards without those
 * checks.
 */
#include "devserver/routes/RaceTowerRoutes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>
#include <set>
#include <string>
#include <string_view>

#include "devserver/Database.h"
#include "engine/util/Json.h"
#include "devserver/ModeBoards.h"
#include "devserver/routes/RouteFields.h"

namespace devserver {
namespace race_tower_routes {

// Clear reads these from the body and ProfileOf copies them into ranking and prize rows, so a name
// added here is both stored and answered. A row whose snapshot lacks it answers 0.
constexpr std::array<std::string_view, 3> PROFILE_FIELDS = {"profile_border", "profile_icon", "applied_pass_type"};

ModeBoard BoardOf(Database& db, int64_t race) { return ModeBoard(db, "raceTower:" + std::to_string(race), 0); }
// The week number is passed as the board's season, so a race moves to a new season each Saturday
// with no reset step here.
ModeBoard WeekBoardOf(Database& db, int64_t race, int64_t nowMs) {
  return ModeBoard(db, "raceTowerWeek:" + std::to_string(race), RaceTowerRankWeekOf(nowMs));
}

// The tower's stage ids in ascending order, read once from the stage table.
std::vector<int64_t> LoadStageIds(const std::filesystem::path& tablesFolder) {
  std::vector<int64_t> ids;
  std::ifstream in(tablesFolder / "RaceTowerStageData.json", std::ios::binary);
  // Without a readable table the list stays empty, and Clear then refuses every stage.
  if (!in) return ids;
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = engine::json::Parse(text.str());
  if (!parsed || !parsed->is_object() || !parsed->contains("datas") || !(*parsed)["datas"].is_array()) return ids;
  for (const Json& row : (*parsed)["datas"])
    if (row.is_object() && row.contains("stageID") && row["stageID"].is_number_integer()) ids.push_back(row["stageID"].get<int64_t>());
  // Clear uses positions in this list as floors, so the ids must be ascending and distinct. With
  // 10, 10, 20 and a best of 10 (index 0), the furthest allowed index would be 1, and stage 20 at
  // index 2 would be refused.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

// The race of a body's field, which must be a tower's race.
std::optional<RouteReply> ReadRace(const RequestContext& request, const char* field, int64_t& race) {
  std::optional<int64_t> value = request.Integer(field);
  if (!value) return BadRequest(std::string(field) + " is required");
  if (*value < FIRST_TOWER_RACE || *value > LAST_TOWER_RACE)
    return BadRequest(std::string(field) + " must be a race from 1 to 5");
  race = *value;
  return std::nullopt;
}

// Both board writes stand after the last check. A new check belongs above them, or a refused clear
// could already be kept.
RouteReply Clear(RequestContext& request, const std::vector<int64_t>& stageIds) {
  int64_t race = 0;
  if (auto refusal = ReadRace(request, "cleared_race_types", race)) return *refusal;
  std::optional<int64_t> stage = request.Integer("stage");
  if (!stage || *stage < 1) return BadRequest("stage must be at least 1");

  Json snapshot = Json::object();
  if (auto refusal = ReadIntegers(request.body, PROFILE_FIELDS, snapshot)) return *refusal;
  // The length is capped apart from the value, since a long run of leading zeros would still parse
  // as a small number.
  if (auto tooLong = CheckTextCaps(request, SKIN_ID_TEXT_CAPS)) return *tooLong;
  if (auto refusal = ReadDecimalText(request.body, "equip_weapon", snapshot)) return *refusal;
  if (auto refusal = ReadDecimalText(request.body, "equip_body", snapshot)) return *refusal;
  constexpr std::array<std::string_view, 1> ATK = {"atk"};
  if (auto refusal = ReadIntegers(request.body, ATK, snapshot)) return *refusal;
  const auto known = std::find(stageIds.begin(), stageIds.end(), *stage);
  if (known == stageIds.end()) return BadRequest("stage is not a stage of the tower");
  // The all-time board sets the limit, so a new rank week does not send the caller back to the
  // first floor.
  std::optional<BoardRow> best = BoardOf(*request.db, race).RowOf(request.gamerId);
  const int64_t bestStage = best ? best->score : 0;
  const auto bestAt = std::find(stageIds.begin(), stageIds.end(), bestStage);
  // The furthest floor allowed: the one after the best (the first floor without one).
  const size_t allowed = bestAt == stageIds.end() ? 0 : static_cast<size_t>(bestAt - stageIds.begin()) + 1;
  // With stages 10, 20, 30 and a best of 10, the allowed index is 1: clearing 10 again or 20
  // passes, 30 at index 2 is refused.
  if (static_cast<size_t>(known - stageIds.begin()) > allowed) return BadRequest("stage is past the next floor");
  // The answer's "newBest" speaks of the all-time board alone; the week board's result is dropped.
  const bool raised = BoardOf(*request.db, race).KeepBest(request.gamerId, *stage, snapshot, request.nowMs);
  WeekBoardOf(*request.db, race, request.nowMs).KeepBest(request.gamerId, *stage, snapshot, request.nowMs);
  return RouteReply::Ok(Json{{"raceType", race}, {"stage", *stage}, {"newBest", raised}});
}

Json ProfileOf(const BoardRow& row) {
  Json item = Json::object();
  for (std::string_view field : PROFILE_FIELDS) item[std::string(field)] = SnapshotInt(row.snapshot, field);
  item["atk"] = SnapshotInt(row.snapshot, "atk");
  return item;
}

RouteReply Rank(RequestContext& request) {
  int64_t race = 0;
  if (auto refusal = ReadRace(request, "raceType", race)) return *refusal;
  const ModeBoard board = WeekBoardOf(*request.db, race, request.nowMs);
  Json list = Json::array();
  for (const BoardRow& row : board.Ranking()) {
    Json item = ProfileOf(row);
    item["gamerId"] = row.gamerId;
    item["nick_name"] = row.nickName;
    item["equip_weapon"] = SnapshotInt(row.snapshot, "equip_weapon");
    item["equip_body"] = SnapshotInt(row.snapshot, "equip_body");
    item["stage"] = row.score;
    item["rank"] = row.rank;
    list.push_back(std::move(item));
  }
  // The caller's row is asked of the board itself, so the rank and stage do not depend on finding
  // the caller in the list.
  std::optional<BoardRow> mine = board.RowOf(request.gamerId);
  Json data = Json::object();
  data["ranking"] = std::move(list);
  data["myRank"] = mine ? mine->rank : 0;
  data["myStage"] = mine ? mine->score : 0;
  return RouteReply::Ok(std::move(data));
}

RouteReply ServerPrize(RequestContext& request) {
  int64_t race = 0;
  if (auto refusal = ReadRace(request, "raceType", race)) return *refusal;
  // The ranking runs highest stage first and, within a stage, first reacher first.
  Json prizes = Json::array();
  // The first row of each stage wins, which relies on the ranking's order. Rows 30 by A, 30 by B
  // and 20 by C give two prizes: 30 with A's snapshot and 20 with C's.
  std::set<int64_t> seen;
  for (const BoardRow& row : BoardOf(*request.db, race).Ranking()) {
    if (!seen.insert(row.score).second) continue;
    Json item = ProfileOf(row);
    item["stage"] = row.score;
    item["nick_name"] = row.nickName;
    prizes.push_back(std::move(item));
  }
  return RouteReply::Ok(Json{{"prizes", std::move(prizes)}});
}

// The reply's data is the bare array, one entry per race in ascending order, with rank 0 where the
// caller has no row this week.
RouteReply AllMyRank(RequestContext& request) {
  Json ranks = Json::array();
  for (int64_t race = FIRST_TOWER_RACE; race <= LAST_TOWER_RACE; ++race) {
    std::optional<BoardRow> mine = WeekBoardOf(*request.db, race, request.nowMs).RowOf(request.gamerId);
    ranks.push_back(Json{{"myRank", mine ? mine->rank : 0}, {"raceType", race}});
  }
  return RouteReply::Ok(std::move(ranks));
}

}  // namespace race_tower_routes

int64_t RaceTowerRankWeekOf(int64_t nowMs) {
  constexpr int64_t DAY_MS = 86400000;
  // Division truncates toward zero, so negative times are shifted first to round down: -1 ms gives
  // day -1, not day 0.
  const int64_t day = nowMs >= 0 ? nowMs / DAY_MS : (nowMs - DAY_MS + 1) / DAY_MS;
  // 1970-01-01 was a Thursday: day + 5 counts from the Saturday before it.
  const int64_t shifted = day + 5;
  // Day 0 (Thursday) shifts to 5 and is week 0; day 2 (Saturday) shifts to 7 and opens week 1.
  // Negative values round down here too, so -1 is week -1.
  return shifted >= 0 ? shifted / 7 : (shifted - 6) / 7;
}

// The stage is not looked up in the table. If the account's best ends up as an id outside it,
// Clear lets that account clear only the first floor.
void SeedRaceTowerClear(Database& db, const std::string& gamerId, int64_t race, int64_t stage, int64_t nowMs) {
  Json snapshot = {{"profile_border", 0}, {"profile_icon", 0}, {"applied_pass_type", 0}, {"equip_weapon", 0},
                   {"equip_body", 0},      {"atk", 0}};
  race_tower_routes::BoardOf(db, race).KeepBest(gamerId, stage, snapshot, nowMs);
  race_tower_routes::WeekBoardOf(db, race, nowMs).KeepBest(gamerId, stage, snapshot, nowMs);
}

void RegisterRaceTowerRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder) {
  // The handler shares ownership of the list, which keeps it alive as long as the route. A table
  // changed on disk is not seen until the routes are registered again.
  auto stageIds = std::make_shared<const std::vector<int64_t>>(race_tower_routes::LoadStageIds(tablesFolder));
  routes.Add("/raceTower/clear", [stageIds](RequestContext& request) { return race_tower_routes::Clear(request, *stageIds); });
  routes.Add("/raceTower/getRank", race_tower_routes::Rank);
  routes.Add("/raceTower/getServerPrize", race_tower_routes::ServerPrize);
  routes.Add("/raceTower/getRaceAllMyRank", race_tower_routes::AllMyRank);
}

}  // namespace devserver
