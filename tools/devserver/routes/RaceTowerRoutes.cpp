#include "devserver/routes/RaceTowerRoutes.h"

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "devserver/Database.h"
#include "devserver/ModeBoards.h"
#include "devserver/routes/RouteFields.h"

namespace devserver {
namespace race_tower_routes {

constexpr std::array<std::string_view, 3> PROFILE_FIELDS = {"profile_border", "profile_icon", "applied_pass_type"};

ModeBoard BoardOf(Database& db, int64_t race) { return ModeBoard(db, "raceTower:" + std::to_string(race), 0); }

// The race of a body's field, which must be a tower's race.
std::optional<RouteReply> ReadRace(const RequestContext& request, const char* field, int64_t& race) {
  std::optional<int64_t> value = request.Integer(field);
  if (!value) return BadRequest(std::string(field) + " is required");
  if (*value < FIRST_TOWER_RACE || *value > LAST_TOWER_RACE)
    return BadRequest(std::string(field) + " must be a race from 1 to 5");
  race = *value;
  return std::nullopt;
}

RouteReply Clear(RequestContext& request) {
  int64_t race = 0;
  if (auto refusal = ReadRace(request, "cleared_race_types", race)) return *refusal;
  std::optional<int64_t> stage = request.Integer("stage");
  if (!stage || *stage < 1) return BadRequest("stage must be at least 1");
  Json snapshot = Json::object();
  if (auto refusal = ReadIntegers(request.body, PROFILE_FIELDS, snapshot)) return *refusal;
  if (auto tooLong = CheckTextCaps(request, SKIN_ID_TEXT_CAPS)) return *tooLong;
  if (auto refusal = ReadDecimalText(request.body, "equip_weapon", snapshot)) return *refusal;
  if (auto refusal = ReadDecimalText(request.body, "equip_body", snapshot)) return *refusal;
  constexpr std::array<std::string_view, 1> ATK = {"atk"};
  if (auto refusal = ReadIntegers(request.body, ATK, snapshot)) return *refusal;
  const bool best = BoardOf(*request.db, race).KeepBest(request.gamerId, *stage, snapshot, request.nowMs);
  return RouteReply::Ok(Json{{"raceType", race}, {"stage", *stage}, {"newBest", best}});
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
  const ModeBoard board = BoardOf(*request.db, race);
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

RouteReply AllMyRank(RequestContext& request) {
  Json ranks = Json::array();
  for (int64_t race = FIRST_TOWER_RACE; race <= LAST_TOWER_RACE; ++race) {
    std::optional<BoardRow> mine = BoardOf(*request.db, race).RowOf(request.gamerId);
    ranks.push_back(Json{{"myRank", mine ? mine->rank : 0}, {"raceType", race}});
  }
  return RouteReply::Ok(std::move(ranks));
}

}  // namespace race_tower_routes

void RegisterRaceTowerRoutes(RouteTable& routes) {
  routes.Add("/raceTower/clear", race_tower_routes::Clear);
  routes.Add("/raceTower/getRank", race_tower_routes::Rank);
  routes.Add("/raceTower/getServerPrize", race_tower_routes::ServerPrize);
  routes.Add("/raceTower/getRaceAllMyRank", race_tower_routes::AllMyRank);
}

}  // namespace devserver
