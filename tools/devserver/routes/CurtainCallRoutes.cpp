#include "devserver/routes/CurtainCallRoutes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/ModeBoards.h"
#include "devserver/routes/RouteFields.h"

namespace devserver {
namespace curtain_call_routes {

constexpr const char* BOARD = "curtainCall";
constexpr std::array<std::string_view, 3> PROFILE_FIELDS = {"profile_border", "profile_icon", "applied_pass_type"};

Json EntryOf(const BoardRow& row) {
  Json entry = Json::object();
  entry["gamerId"] = row.gamerId;
  entry["nick_name"] = row.nickName;
  for (std::string_view field : PROFILE_FIELDS) entry[std::string(field)] = SnapshotInt(row.snapshot, field);
  entry["minigame_point"] = row.score;
  entry["updatedAt"] = FormatIsoUtc(row.updatedMs);
  entry["rank"] = row.rank;
  entry["groupName"] = "1";
  return entry;
}

// A season's ranking; the caller's row unless `withMine` is false.
Json RankData(Database& db, int64_t season, const std::string& gamerId, bool withMine) {
  const ModeBoard board(db, BOARD, season);
  Json list = Json::array();
  for (const BoardRow& row : board.Ranking()) list.push_back(EntryOf(row));
  Json data = Json::object();
  data["rankingResult"] = std::move(list);
  std::optional<BoardRow> mine = withMine ? board.RowOf(gamerId) : std::nullopt;
  if (mine) data["myRankInfo"] = EntryOf(*mine);
  return data;
}

RouteReply Enter(RequestContext& request) {
  Database& db = *request.db;
  const int64_t season = SeasonOf(request.nowMs);
  const int64_t previous = season - 1;
  const bool reset = IsSettled(db, request.gamerId, BOARD, previous);
  Json data = Json::object();
  data["seasonId"] = season;
  data["rankingUnlockAt"] = FormatIsoUtc(SeasonStartMs(season));
  data["prevRankingInfo"] = RankData(db, previous, request.gamerId, !reset);
  return RouteReply::Ok(std::move(data));
}

RouteReply AddPoint(RequestContext& request, const ModeSeasons& seasons) {
  const int64_t season = SeasonOf(request.nowMs);
  std::optional<int64_t> seasonId = request.Integer("current_season_id");
  if (!seasonId) return BadRequest("current_season_id is required");
  if (*seasonId != season) return BadRequest("current_season_id is not the running season " + std::to_string(season));
  std::optional<int64_t> points = request.Integer("add_point");
  const int64_t cap = seasons.curtainCallMaxPointsPerCall;
  if (!points || *points < 1 || *points > cap)
    return BadRequest("add_point must be from 1 to " + std::to_string(cap));
  Json snapshot = Json::object();
  if (auto refusal = ReadIntegers(request.body, PROFILE_FIELDS, snapshot)) return *refusal;
  const int64_t total = ModeBoard(*request.db, BOARD, season).Add(request.gamerId, *points, snapshot, request.nowMs);
  return RouteReply::Ok(Json{{"minigame_point", total}});
}

RouteReply Rank(RequestContext& request) {
  std::optional<int64_t> season = request.Integer("season_id");
  if (!season) return BadRequest("season_id is required");
  return RouteReply::Ok(RankData(*request.db, *season, request.gamerId, true));
}

}  // namespace curtain_call_routes

void RegisterCurtainCallRoutes(RouteTable& routes, std::shared_ptr<const ModeSeasons> seasons) {
  routes.Add("/curtaincall/enter", curtain_call_routes::Enter);
  routes.Add("/curtaincall/addPoint",
             [seasons](RequestContext& request) { return curtain_call_routes::AddPoint(request, *seasons); });
  routes.Add("/curtaincall/resetLastSeasonData", [](RequestContext& request) {
    return ResetLastSeason(request, curtain_call_routes::BOARD, curtain_call_routes::BOARD);
  });
  routes.Add("/curtaincall/getRank", curtain_call_routes::Rank);
}

}  // namespace devserver
