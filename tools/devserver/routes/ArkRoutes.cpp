/*
 * Answers the Ark paths from clears, bans and resets kept in the database per season, each season
 * identified by its start in milliseconds. A handler turns the request's time into a season
 * window, ranks that season afresh from the stored clears, and shapes the result as JSON. The
 * ranking groups are read once at registration and shared read-only by the handlers. Since the
 * season start is the lookup key in all three tables, whatever writes a row must use the exact
 * value ArkSeasonAt yields, or the handlers will not find it.
 */
#include "devserver/routes/ArkRoutes.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/ModeSeasons.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

constexpr int64_t HOUR_MS = 60LL * 60 * 1000;  // DAY_MS and WEEK_MS come from ModeSeasons.h
// Limits only the rows sent; ranks and the total still count every ranked account.
constexpr size_t MAX_ARK_RANKING_ROWS = 100;

// Rounds toward negative infinity, where C++ division truncates toward zero: FloorDiv(-1, DAY_MS)
// is -1, not 0, so instants before 1970 fall on the right day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Day of the week of a UTC instant, Monday 0 (1970-01-01 was a Thursday).
int64_t WeekdayOf(int64_t ms) { return ((FloorDiv(ms, DAY_MS) + 3) % 7 + 7) % 7; }

// A missing field, a string or a fraction such as 1.5 counts as 0.
int64_t IntOf(const Json& record, const char* field) {
  auto it = record.find(field);
  return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::string SeasonId(int64_t startMs) { return "ark-" + FormatIsoUtc(startMs).substr(0, 10); }

// A band of the ranking groups: ranks startRanking to endRanking (0: no upper end).
struct RankingGroup {
  int64_t index = 0;
  int64_t startRanking = 0;
  int64_t endRanking = 0;
};

// A missing folder gives an empty list, and a file that does not parse to an object is skipped, so
// neither stops the registration.
std::vector<RankingGroup> LoadRankingGroups(const std::filesystem::path& folder) {
  std::vector<RankingGroup> groups;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return groups;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    auto row = engine::json::Parse(text.str());
    if (!row || !row->is_object()) continue;
    groups.push_back({IntOf(*row, "index"), IntOf(*row, "startRanking"), IntOf(*row, "endRanking")});
  }
  // Directory order is unspecified, and GroupNameOf relies on this order for its first match and
  // its fallback.
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  return groups;
}

// With bands 1-10 (index 1) and 11-0 (index 2), rank 10 gives "1" and rank 500 gives "2". A rank
// no band holds takes the last group, and without groups the name is "1". The result is thus
// always a decimal number, which Enter relies on when it parses it.
std::string GroupNameOf(const std::vector<RankingGroup>& groups, int64_t rank) {
  for (const RankingGroup& group : groups) {
    if (rank >= group.startRanking && (group.endRanking <= 0 || rank <= group.endRanking))
      return std::to_string(group.index);
  }
  return groups.empty() ? "1" : std::to_string(groups.back().index);
}

// A myRank of 0 means the caller is not in the season's ranking.
struct ArkRanking {
  Json rows = Json::array();
  int64_t myRank = 0;
  int64_t total = 0;
};

// The best stage per account of one season, highest first, the earlier clear first on a tie.
ArkRanking RankSeason(Database& db, const std::vector<RankingGroup>& groups, int64_t seasonStartMs,
                      const std::string& caller) {
  // The subquery keeps each account's highest stage only, and the join leaves out clears whose
  // account no longer exists. The rowid settles equal stages with equal times, so the order is
  // stable.
  auto statement = db.Prepare(
      "SELECT c.gamer_id, a.nick_name, c.record, c.stage_id, c.updated_ms FROM ark_season_clears c "
      "JOIN accounts a ON a.gamer_id = c.gamer_id WHERE c.season_start_ms = ?1 AND c.stage_id = "
      "(SELECT MAX(b.stage_id) FROM ark_season_clears b WHERE b.gamer_id = c.gamer_id AND b.season_start_ms = ?1) "
      "ORDER BY c.stage_id DESC, c.updated_ms ASC, c.rowid ASC");
  statement.Bind(1, seasonStartMs);
  ArkRanking ranking;
  while (statement.Step()) {
    const int64_t rank = ++ranking.total;
    auto record = engine::json::Parse(statement.ColumnText(2));
    // An unreadable record keeps its place in the ranking, with 0 for the fields taken from it.
    const Json fields = record && record->is_object() ? *record : Json::object();
    if (statement.ColumnText(0) == caller) ranking.myRank = rank;
    // Goes on instead of stopping, so that a caller ranked 250th still gets a rank and the total
    // stays complete.
    if (ranking.rows.size() >= MAX_ARK_RANKING_ROWS) continue;
    Json item = Json::object();
    item["gamerId"] = statement.ColumnText(0);
    item["nick_name"] = statement.ColumnText(1);
    for (const char* field : {"profile_border", "profile_icon", "applied_pass_type", "atk", "card_count"})
      item[field] = IntOf(fields, field);
    item["stage_id"] = statement.ColumnInt64(3);
    item["updatedAt"] = FormatIsoUtc(statement.ColumnInt64(4));
    item["rank"] = rank;
    item["groupName"] = GroupNameOf(groups, rank);
    ranking.rows.push_back(std::move(item));
  }
  return ranking;
}

Json RankingReply(const ArkRanking& ranking, const std::vector<RankingGroup>& groups, bool withMine) {
  Json data = Json::object();
  data["rankingResult"] = ranking.rows;
  if (withMine) {
    data["myRankInfo"] = Json{{"rank", ranking.myRank},
                              {"groupName", ranking.myRank > 0 ? GroupNameOf(groups, ranking.myRank) : ""}};
  }
  data["totalCount"] = ranking.total;
  return data;
}

// The column name is spliced into the SQL because a name cannot be bound as a parameter; pass only
// literals, as Enter does. A season without a row has no bans.
Json BansOf(Database& db, int64_t startMs, const char* column) {
  auto statement = db.Prepare(std::string("SELECT ") + column + " FROM ark_seasons WHERE start_ms = ?1");
  statement.Bind(1, startMs);
  if (!statement.Step()) return Json::array();
  auto parsed = engine::json::Parse(statement.ColumnText(0));
  return parsed && parsed->is_array() ? *parsed : Json::array();
}

// DISTINCT is needed because an account has one row per stage cleared.
int64_t SeasonPlayers(Database& db, int64_t startMs) {
  auto statement = db.Prepare("SELECT COUNT(DISTINCT gamer_id) FROM ark_season_clears WHERE season_start_ms = ?1");
  statement.Bind(1, startMs);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

bool WasReset(Database& db, const std::string& gamerId, int64_t seasonStartMs) {
  auto statement = db.Prepare("SELECT 1 FROM ark_season_resets WHERE gamer_id = ?1 AND season_start_ms = ?2");
  statement.Bind(1, gamerId).Bind(2, seasonStartMs);
  return statement.Step();
}

RouteReply Enter(RequestContext& request, const std::vector<RankingGroup>& groups, bool maintenance) {
  // Maintenance is tested first, so its code wins during the tally too.
  if (maintenance) return RouteReply::Error(ARK_MAINTENANCE_CODE, "The Ark is under maintenance");
  if (IsArkRankingTally(request.nowMs))
    return RouteReply::Error(ARK_RANKING_AGGREGATING_CODE, "The Ark rankings are being tallied");
  Database& db = *request.db;
  const ArkSeasonWindow season = ArkSeasonAt(request.nowMs);
  const ArkSeasonWindow previous = PreviousArkSeason(season);
  Json seasonData = Json::object();
  seasonData["_id"] = SeasonId(season.startMs);
  seasonData["rankingStartDate"] = FormatIsoUtc(season.startMs);
  seasonData["rankingEndDate"] = FormatIsoUtc(season.endMs);
  seasonData["bannedModuleIds"] = BansOf(db, season.startMs, "banned_module_ids");
  seasonData["bannedUnits"] = BansOf(db, season.startMs, "banned_units");
  seasonData["user_count"] = SeasonPlayers(db, season.startMs);
  seasonData["createdAt"] = FormatIsoUtc(season.startMs);
  seasonData["updatedAt"] = FormatIsoUtc(season.startMs);
  seasonData["__v"] = 0;

  const ArkRanking current = RankSeason(db, groups, season.startMs, request.gamerId);
  Json user = Json::object();
  user["ark_ranking_group_num"] = current.myRank > 0 ? std::stoll(GroupNameOf(groups, current.myRank)) : 1;

  Json data = Json::object();
  data["seasonData"] = std::move(seasonData);
  data["userDataObject"] = std::move(user);
  const int64_t previousBest = ArkBestStage(db, request.gamerId, previous.startMs);
  const ArkRanking last = RankSeason(db, groups, previous.startMs, request.gamerId);
  // The caller's previous result is shown only if there was a clear and no reset; otherwise the
  // ranking is still sent, without the caller's own entry.
  if (previousBest > 0 && !WasReset(db, request.gamerId, previous.startMs)) {
    data["prevSeasonStartTime"] = FormatIsoUtc(previous.startMs);
    data["prevSeasonEndTime"] = FormatIsoUtc(previous.endMs);
    // Turns the stage id into a count from 1: 6005 - (6001 - 1) = 5.
    data["prevMaxClearedStage"] = previousBest - (ARK_FIRST_STAGE_ID - 1);
    data["prevRankingInfo"] = RankingReply(last, groups, true);
  } else {
    data["prevSeasonStartTime"] = "";
    data["prevSeasonEndTime"] = "";
    data["prevMaxClearedStage"] = nullptr;
    data["prevRankingInfo"] = RankingReply(last, groups, false);
  }
  return RouteReply::Ok(std::move(data));
}

// Has no tally check: during those hours ArkSeasonAt still yields the season that has just ended.
RouteReply Rank(RequestContext& request, const std::vector<RankingGroup>& groups) {
  const ArkSeasonWindow season = ArkSeasonAt(request.nowMs);
  return RouteReply::Ok(RankingReply(RankSeason(*request.db, groups, season.startMs, request.gamerId), groups, true));
}

RouteReply ResetLastSeason(RequestContext& request) {
  const ArkSeasonWindow previous = PreviousArkSeason(ArkSeasonAt(request.nowMs));
  // Only a marker is stored. The clears stay, so the caller keeps a place in the ranking others
  // see.
  request.db->Prepare(
        "INSERT OR IGNORE INTO ark_season_resets (gamer_id, season_start_ms, reset_ms) VALUES (?1, ?2, ?3)")
      .Bind(1, request.gamerId)
      .Bind(2, previous.startMs)
      .Bind(3, request.nowMs)
      .Run();
  return RouteReply::Ok(Json::object());
}

}  // namespace

ArkSeasonWindow ArkSeasonAt(int64_t nowMs) {
  const int64_t dayStart = FloorDiv(nowMs, DAY_MS) * DAY_MS;
  // On a Wednesday, two days are taken from midnight and three hours added. Only a Monday before
  // 03:00 lies ahead of the result and steps back a week.
  int64_t weekStart = dayStart - WeekdayOf(nowMs) * DAY_MS + 3 * HOUR_MS;  // Monday 03:00
  if (nowMs < weekStart) weekStart -= WEEK_MS;
  ArkSeasonWindow season;
  // Removes the three hours again to reach Monday 00:00, then adds four days for Friday.
  season.startMs = weekStart - 3 * HOUR_MS + 4 * DAY_MS;
  season.endMs = season.startMs + 3 * DAY_MS - 1000;
  return season;
}

ArkSeasonWindow PreviousArkSeason(const ArkSeasonWindow& season) {
  return {season.startMs - WEEK_MS, season.endMs - WEEK_MS};
}

bool IsArkRankingTally(int64_t nowMs) {
  // 02:59:59.999 is inside and 03:00 outside, the same instant at which ArkSeasonAt moves to the
  // next season.
  return WeekdayOf(nowMs) == 0 && nowMs - FloorDiv(nowMs, DAY_MS) * DAY_MS < 3 * HOUR_MS;
}

int64_t ArkBestStage(Database& db, const std::string& gamerId, int64_t seasonStartMs) {
  auto statement =
      db.Prepare("SELECT MAX(stage_id) FROM ark_season_clears WHERE gamer_id = ?1 AND season_start_ms = ?2");
  statement.Bind(1, gamerId).Bind(2, seasonStartMs);
  // MAX over no rows still yields one row, holding NULL, which SQLite converts to the integer 0.
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

void StoreArkClear(Database& db, const std::string& gamerId, int64_t seasonStartMs, int64_t stageId,
                   const Json& record, int64_t nowMs) {
  // A repeated clear of a stage replaces its record and its time, the time RankSeason orders ties
  // by. The stage order is not checked here.
  db.Prepare(
        "INSERT INTO ark_season_clears (gamer_id, season_start_ms, stage_id, record, updated_ms) "
        "VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT(gamer_id, season_start_ms, stage_id) DO UPDATE SET "
        "record = excluded.record, updated_ms = excluded.updated_ms")
      .Bind(1, gamerId)
      .Bind(2, seasonStartMs)
      .Bind(3, stageId)
      .Bind(4, engine::json::Dump(record))
      .Bind(5, nowMs)
      .Run();
}

void StoreArkSeason(Database& db, int64_t startMs, const std::vector<std::string>& bannedUnits,
                    const std::vector<int64_t>& bannedModuleIds) {
  // Replaces both ban lists of the season together.
  db.Prepare("INSERT OR REPLACE INTO ark_seasons (start_ms, banned_units, banned_module_ids) VALUES (?1, ?2, ?3)")
      .Bind(1, startMs)
      .Bind(2, engine::json::Dump(Json(bannedUnits)))
      .Bind(3, engine::json::Dump(Json(bannedModuleIds)))
      .Run();
}

void RegisterArkRoutes(RouteTable& routes, ArkRouteOptions options) {
  // Shared ownership keeps the groups alive as long as either handler; later changes to the folder
  // are not picked up.
  auto groups = std::make_shared<const std::vector<RankingGroup>>(LoadRankingGroups(options.rankingGroupFolder));
  const bool maintenance = options.maintenance;
  routes.Add("/ark/enter", [groups, maintenance](RequestContext& request) { return Enter(request, *groups, maintenance); });
  routes.Add("/ark/getRank", [groups](RequestContext& request) { return Rank(request, *groups); });
  routes.Add("/ark/resetLastSeasonData", ResetLastSeason);
}

}  // namespace devserver
