/*
 * Reads and writes the weekly damage board through ModeBoard, one board object per season number.
 * The season is derived from request.nowMs on each request, and the previous one is that number
 * minus one. Clear writes the caller's best with a snapshot of profile fields, and RowJson later
 * rebuilds ranking rows from that snapshot. Enter also asks IsSettled whether the caller's
 * previous season is already closed.
 */
#include "devserver/routes/PunchKingRoutes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/ModeBoards.h"
#include "devserver/ModeSeasons.h"
#include "devserver/routes/RaceTowerRoutes.h"
#include "devserver/routes/RouteFields.h"

namespace devserver {
namespace punch_king_routes {

constexpr const char* BOARD = PUNCH_KING_BOARD;
// Used on both sides: Clear reads these integers from the body into the snapshot and RowJson
// copies them out, so a field added here is both stored and shown.
constexpr std::array<std::string_view, 4> SNAPSHOT_FIELDS = {"profile_border", "profile_icon", "applied_pass_type",
                                                             "atk"};

// A ranking row; the skin ids are texts in the ranking and numbers in the caller's own row.
Json RowJson(const BoardRow& row, bool skinIdsAsText) {
  Json item = Json::object();
  item["rank"] = row.rank;
  item["gamerId"] = row.gamerId;
  item["nick_name"] = row.nickName;
  for (std::string_view field : SNAPSHOT_FIELDS) item[std::string(field)] = SnapshotInt(row.snapshot, field);
  for (const char* field : {"equip_weapon", "equip_body"}) {
    const int64_t id = SnapshotInt(row.snapshot, field);
    // The same id, say 101, is sent as "101" in a ranking list and as 101 in prevMyData.
    item[field] = skinIdsAsText ? Json(std::to_string(id)) : Json(id);
  }
  item["max_damage"] = row.score;
  return item;
}

Json RankingJson(const std::vector<BoardRow>& rows) {
  Json list = Json::array();
  for (const BoardRow& row : rows) list.push_back(RowJson(row, true));
  return list;
}

Json MyRankInfo(const std::optional<BoardRow>& mine) {
  return Json{{"rank", mine ? mine->rank : 0}, {"damage", mine ? mine->score : 0}};
}

RouteReply Clear(RequestContext& request) {
  std::optional<int64_t> damage = request.Integer("damage");
  if (!damage) return BadRequest("damage is required");  // its range is the route table's (PUNCH_KING_DAMAGE_RANGE)
  Json snapshot = Json::object();
  // The readers run before the board is opened, so a refused field leaves the stored best as it
  // was.
  if (auto refusal = ReadIntegers(request.body, SNAPSHOT_FIELDS, snapshot)) return *refusal;
  if (auto tooLong = CheckTextCaps(request, SKIN_ID_TEXT_CAPS)) return *tooLong;
  if (auto refusal = ReadDecimalText(request.body, "equip_weapon", snapshot)) return *refusal;
  if (auto refusal = ReadDecimalText(request.body, "equip_body", snapshot)) return *refusal;
  ModeBoard board(*request.db, BOARD, FridaySeasonOf(request.nowMs));
  const bool best = board.KeepBest(request.gamerId, *damage, snapshot, request.nowMs);
  // The dereference relies on KeepBest leaving a row for this account in the season. max_damage is
  // the stored best, so a weaker run gets the earlier, higher figure back with newBest false.
  return RouteReply::Ok(Json{{"newBest", best}, {"max_damage", board.RowOf(request.gamerId)->score}});
}

RouteReply Enter(RequestContext& request) {
  Database& db = *request.db;
  const int64_t season = FridaySeasonOf(request.nowMs);
  const int64_t previous = season - 1;
  std::optional<BoardRow> mine = ModeBoard(db, BOARD, season).RowOf(request.gamerId);
  const ModeBoard prevBoard(db, BOARD, previous);
  const std::vector<BoardRow> prevRanking = prevBoard.Ranking();
  std::optional<BoardRow> prevMine = prevBoard.RowOf(request.gamerId);
  // After the reset the caller's own previous rank, damage and row read as absent, while
  // prevRanking, already loaded, still lists everyone.
  if (prevMine && IsSettled(db, request.gamerId, BOARD, previous)) prevMine.reset();
  Json data = Json::object();
  data["seasonStartTime"] = FormatIsoUtc(FridaySeasonStartMs(season));
  // Sent as one second before the end bound: a bound of Friday 00:00:00 UTC becomes Thursday
  // 23:59:59, so it does not coincide with the start of the next season.
  data["seasonEndTime"] = FormatIsoUtc(FridaySeasonEndMs(season) - 1000);
  if (mine) data["myRank"] = mine->rank;
  data["prevSeasonStartTime"] = FormatIsoUtc(FridaySeasonStartMs(previous));
  data["prevSeasonEndTime"] = FormatIsoUtc(FridaySeasonEndMs(previous) - 1000);
  data["prevMyRank"] = prevMine ? prevMine->rank : 0;
  data["prevRankingInfo"] = Json{{"rankingResult", RankingJson(prevRanking)},
                                 {"totalCount", prevRanking.size()},
                                 {"myRankInfo", MyRankInfo(prevMine)}};
  data["prevMyData"] = prevMine ? RowJson(*prevMine, false) : Json(nullptr);
  // The rank is already sent as prevMyRank. The check is needed because prevMyData is null without
  // a row, and a key can only be erased from an object.
  if (prevMine) data["prevMyData"].erase("rank");
  return RouteReply::Ok(std::move(data));
}

RouteReply Rank(RequestContext& request) {
  const ModeBoard board(*request.db, BOARD, FridaySeasonOf(request.nowMs));
  Json data = Json::object();
  data["rankingResult"] = RankingJson(board.Ranking());
  data["myRankInfo"] = MyRankInfo(board.RowOf(request.gamerId));
  return RouteReply::Ok(std::move(data));
}

}  // namespace punch_king_routes

void SeedPunchKingBest(Database& db, const std::string& gamerId, bool previousSeason, int64_t damage, int64_t nowMs) {
  // With the running season numbered 10, previousSeason true writes to season 9.
  const int64_t season = FridaySeasonOf(nowMs) - (previousSeason ? 1 : 0);
  // The snapshot is empty, so a seeded row carries a damage but no profile fields or skin ids.
  ModeBoard(db, PUNCH_KING_BOARD, season).KeepBest(gamerId, damage, Json::object(), nowMs);
}

void RegisterPunchKingRoutes(RouteTable& routes) {
  routes.Add("/punchKing/enter", punch_king_routes::Enter);
  routes.Add("/punchKing/clear", punch_king_routes::Clear);
  // The season comes from the request time and not from the body, and it is the same one Enter
  // reports as previous.
  routes.Add("/punchKing/resetLastSeasonData", [](RequestContext& request) {
    return ResetLastSeason(request, punch_king_routes::BOARD, punch_king_routes::BOARD,
                           FridaySeasonOf(request.nowMs) - 1);
  });
  routes.Add("/punchKing/getRank", punch_king_routes::Rank);
}

}  // namespace devserver
