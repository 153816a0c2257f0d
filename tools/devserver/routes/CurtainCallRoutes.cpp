/*
 * Runs the seasons of a points ranking: a player enters the running season, adds points to it, and
 * later settles it. Load builds the rules once from the calendar and the payout files, and the
 * handlers share them read-only. Enter must come before AddPoint, which looks for the stored
 * entry. Points stay unsettled until ResetLastSeason marks them, and while they are, Enter adds
 * that season's ranking to its reply. Enter and Rank build rankings with the same RankData.
 */
#include "devserver/routes/CurtainCallRoutes.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/routes/RouteFields.h"

namespace devserver {
namespace curtain_call_routes {

constexpr int64_t CURTAIN_CALL_KIND = 4;
constexpr int64_t DAY_MS = 24LL * 3600 * 1000;
constexpr int64_t MAX_STREAK_BONUSES = 10;
constexpr int64_t MAX_MULTIPLIER = 10;
constexpr int64_t MAX_PROFILE_VALUE = 10000;
constexpr int64_t MAX_PASS_TYPE = 10;
constexpr int64_t MAX_RANK_ROWS = 100;

// Parsing runs with exceptions off, so malformed JSON comes back as discarded and, like a file
// that cannot be opened, gives nullopt.
std::optional<Json> ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  Json parsed = Json::parse(in, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

// An absent key or a non-integer such as 2.5 reads as 0, which cannot raise the maxima that Load
// collects.
int64_t IntOf(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The column numbers follow the select list of RANK_QUERY, where points is column 2 and the update
// time column 6; change both together. The rank is not a column but the caller's row count.
Json EntryOf(Statement& row, int64_t rank) {
  Json entry = Json::object();
  entry["gamerId"] = row.ColumnText(0);
  entry["nick_name"] = row.ColumnText(1);
  entry["profile_border"] = row.ColumnInt64(3);
  entry["profile_icon"] = row.ColumnInt64(4);
  entry["applied_pass_type"] = row.ColumnInt64(5);
  entry["minigame_point"] = row.ColumnInt64(2);
  entry["updatedAt"] = FormatIsoUtc(row.ColumnInt64(6));
  entry["rank"] = rank;
  entry["groupName"] = "1";
  return entry;
}

// The gamer_id at the end makes the order total: two players with equal points and equal update
// times keep the same ranks on every read. The inner join leaves out points whose account row is
// gone.
constexpr const char* RANK_QUERY =
    "SELECT p.gamer_id, a.nick_name, p.points, p.profile_border, p.profile_icon, p.applied_pass_type, p.updated_ms "
    "FROM curtaincall_points p JOIN accounts a ON a.gamer_id = p.gamer_id WHERE p.season = ?1 "
    "ORDER BY p.points DESC, p.updated_ms ASC, p.gamer_id ASC";

Json RankData(Database& db, int64_t season, const std::string& gamerId) {
  Json list = Json::array();
  std::optional<Json> mine;
  Statement rows = db.Prepare(RANK_QUERY);
  rows.Bind(1, season);
  // The query has no limit because the caller's own row may lie past the first 100. For a caller
  // ranked 250, rows 1 to 100 fill the list, 101 to 249 are skipped, and row 250 becomes mine and
  // ends the loop.
  for (int64_t rank = 1; rows.Step(); ++rank) {
    const bool own = rows.ColumnText(0) == gamerId;
    if (rank > MAX_RANK_ROWS && !own) continue;
    Json entry = EntryOf(rows, rank);
    // Copied, not moved: a caller within the first 100 also appears in the list.
    if (own) mine = entry;
    if (rank <= MAX_RANK_ROWS) list.push_back(std::move(entry));
    if (rank > MAX_RANK_ROWS && mine) break;
  }
  Json data = Json::object();
  data["rankingResult"] = std::move(list);
  if (mine) data["myRankInfo"] = std::move(*mine);
  return data;
}

bool HoldsUnsettledPoints(Database& db, const std::string& gamerId, int64_t season) {
  Statement query = db.Prepare("SELECT 1 FROM curtaincall_points WHERE gamer_id = ?1 AND season = ?2 AND settled = 0");
  query.Bind(1, gamerId).Bind(2, season);
  return query.Step();
}

bool HasEntered(Database& db, const std::string& gamerId, int64_t season) {
  Statement query = db.Prepare("SELECT 1 FROM curtaincall_entries WHERE gamer_id = ?1 AND season = ?2");
  query.Bind(1, gamerId).Bind(2, season);
  return query.Step();
}

RouteReply NotRunning(int64_t season) { return BadRequest("Season " + std::to_string(season) + " is not running"); }

RouteReply Enter(RequestContext& request, const CurtainCallRules& rules) {
  std::optional<int64_t> previous = request.Integer("previous_season_id");
  std::optional<int64_t> current = request.Integer("current_season_id");
  if (!previous || !current) return BadRequest("previous_season_id and current_season_id must be integers");
  const int64_t running = rules.RunningSeason(request.nowMs);
  // 0 is the client's reward check: it reads the previous season only and enters nothing.
  const bool check = *current == 0;
  // RunningSeason gives 0 when nothing runs, so the check value 0 is set apart before this
  // comparison.
  if (!check && (*current < 1 || *current != running)) return NotRunning(*current);
  Database& db = *request.db;
  if (!check) {
    // Entering again changes nothing: the first entered_ms stays.
    Statement entry = db.Prepare(
        "INSERT INTO curtaincall_entries (gamer_id, season, entered_ms) VALUES (?1, ?2, ?3) "
        "ON CONFLICT (gamer_id, season) DO NOTHING");
    entry.Bind(1, request.gamerId).Bind(2, *current).Bind(3, request.nowMs).Run();
  }
  Json data = Json::object();
  data["seasonId"] = check ? running : *current;
  // When no season matches, as in a reward check between seasons, window is null and the unlock
  // time is sent as an empty text.
  const CurtainCallSeasonWindow* window = rules.Find(check ? running : *current);
  data["rankingUnlockAt"] = window != nullptr ? FormatIsoUtc(window->startMs + DAY_MS) : std::string();
  if (*previous >= 1 && HoldsUnsettledPoints(db, request.gamerId, *previous))
    data["prevRankingInfo"] = RankData(db, *previous, request.gamerId);
  return RouteReply::Ok(std::move(data));
}

RouteReply AddPoint(RequestContext& request, const CurtainCallRules& rules) {
  std::optional<int64_t> season = request.Integer("current_season_id");
  if (!season) return BadRequest("current_season_id is required");
  // When no season runs, a season of 0 equals the running 0 and gets past this line. The entry
  // check below then refuses it, since Enter stores no season below 1.
  if (*season != rules.RunningSeason(request.nowMs)) return NotRunning(*season);
  if (!HasEntered(*request.db, request.gamerId, *season))
    return BadRequest("Season " + std::to_string(*season) + " was not entered");
  std::optional<int64_t> points = request.Integer("add_point");
  // A cap of 0, left by Load when it found no payouts, refuses every amount here, because points
  // start at 1.
  if (!points || *points < 1 || *points > rules.maxPointsPerGame)
    return BadRequest("add_point must be from 1 to " + std::to_string(rules.maxPointsPerGame));
  constexpr std::array<std::string_view, 3> PROFILE = {"profile_border", "profile_icon", "applied_pass_type"};
  Json profile = Json::object();
  if (auto refusal = ReadIntegers(request.body, PROFILE, profile)) return *refusal;
  // The limits are checked for all three fields before the database is written, so a bad value
  // leaves the stored points and profile as they were.
  for (std::string_view field : PROFILE) {
    const int64_t cap = field == "applied_pass_type" ? MAX_PASS_TYPE : MAX_PROFILE_VALUE;
    const int64_t value = profile[std::string(field)].get<int64_t>();
    if (value < 0 || value > cap) return BadRequest(std::string(field) + " must be from 0 to " + std::to_string(cap));
  }
  Database& db = *request.db;
  // The first game of a season inserts the row and later ones add to it: 300 stored and 120 sent
  // make 420. Profile values are replaced, not added. updated_ms moves with each game, so among
  // equal totals the player who got there first ranks higher.
  Statement add = db.Prepare(
      "INSERT INTO curtaincall_points (gamer_id, season, points, profile_border, profile_icon, applied_pass_type, "
      "updated_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (gamer_id, season) DO UPDATE SET "
      "points = points + excluded.points, profile_border = excluded.profile_border, "
      "profile_icon = excluded.profile_icon, applied_pass_type = excluded.applied_pass_type, "
      "updated_ms = excluded.updated_ms");
  add.Bind(1, request.gamerId).Bind(2, *season).Bind(3, *points);
  add.Bind(4, profile["profile_border"].get<int64_t>()).Bind(5, profile["profile_icon"].get<int64_t>());
  add.Bind(6, profile["applied_pass_type"].get<int64_t>()).Bind(7, request.nowMs).Run();
  // The sum is formed inside the database, so the new total has to be read back for the reply.
  Statement total = db.Prepare("SELECT points FROM curtaincall_points WHERE gamer_id = ?1 AND season = ?2");
  total.Bind(1, request.gamerId).Bind(2, *season);
  return RouteReply::Ok(Json{{"minigame_point", total.Step() ? total.ColumnInt64(0) : 0}});
}

RouteReply ResetLastSeason(RequestContext& request, const CurtainCallRules& rules) {
  Database& db = *request.db;
  const int64_t running = rules.RunningSeason(request.nowMs);
  // ?2 is the running season. With 7 running and 5 and 6 unsettled, this picks 6, and 5 is left
  // for a later call. When nothing runs, ?2 is 0 and the limit falls away, so the season that
  // ended last can be settled too.
  Statement latest = db.Prepare(
      "SELECT MAX(season) FROM curtaincall_points WHERE gamer_id = ?1 AND settled = 0 AND (?2 = 0 OR season < ?2)");
  latest.Bind(1, request.gamerId).Bind(2, running);
  // MAX over no rows still returns one row, holding null, so a successful Step alone does not mean
  // that a season was found.
  if (latest.Step() && !latest.ColumnIsNull(0)) {
    Statement settle = db.Prepare("UPDATE curtaincall_points SET settled = 1 WHERE gamer_id = ?1 AND season = ?2");
    settle.Bind(1, request.gamerId).Bind(2, latest.ColumnInt64(0)).Run();
  }
  return RouteReply::Ok(Json::object());
}

RouteReply Rank(RequestContext& request) {
  std::optional<int64_t> season = request.Integer("season_id");
  if (!season) return BadRequest("season_id is required");
  return RouteReply::Ok(RankData(*request.db, *season, request.gamerId));
}

}  // namespace curtain_call_routes

CurtainCallRules CurtainCallRules::Load(const std::filesystem::path& scheduleFile,
                                        const std::filesystem::path& percentageFolder) {
  namespace cc = curtain_call_routes;
  CurtainCallRules rules;
  rules.seasons = EventCalendar::Load(scheduleFile).WindowsOf(cc::CURTAIN_CALL_KIND);
  int64_t largest = 0;
  int64_t largestBonus = 0;
  std::error_code error;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception, and the cap comes out as 0.
  for (const auto& file : std::filesystem::directory_iterator(percentageFolder, error)) {
    if (file.path().extension() != ".json") continue;
    auto row = cc::ReadJsonFile(file.path());
    if (!row || !row->is_object() || !row->value("isPoint", false)) continue;
    largest = std::max(largest, cc::IntOf(*row, "rewardAmount"));
    largestBonus = std::max(largestBonus, cc::IntOf(*row, "winStreakBonusAmount"));
  }
  // An upper bound, as the two maxima may come from different files. With a largest reward of 100
  // and a largest bonus of 20 it is (100 + 10 * 20) * 10 = 3000.
  rules.maxPointsPerGame = (largest + cc::MAX_STREAK_BONUSES * largestBonus) * cc::MAX_MULTIPLIER;
  return rules;
}

// Both ends of a window are included. If windows overlap, the first in the list wins.
int64_t CurtainCallRules::RunningSeason(int64_t nowMs) const {
  for (const CurtainCallSeasonWindow& window : seasons)
    if (nowMs >= window.startMs && nowMs <= window.endMs) return window.season;
  return 0;
}

// The pointer leads into seasons, so it holds only while the rules live and the vector is not
// changed. Null means the season is not listed.
const CurtainCallSeasonWindow* CurtainCallRules::Find(int64_t season) const {
  for (const CurtainCallSeasonWindow& window : seasons)
    if (window.season == season) return &window;
  return nullptr;
}

void RegisterCurtainCallRoutes(RouteTable& routes, CurtainCallRules rules) {
  // The handlers hold shared ownership, so the rules outlive this call; const lets them be read
  // without a lock.
  auto shared = std::make_shared<const CurtainCallRules>(std::move(rules));
  routes.Add("/curtaincall/enter", [shared](RequestContext& r) { return curtain_call_routes::Enter(r, *shared); });
  routes.Add("/curtaincall/addPoint", [shared](RequestContext& r) { return curtain_call_routes::AddPoint(r, *shared); });
  routes.Add("/curtaincall/resetLastSeasonData",
             [shared](RequestContext& r) { return curtain_call_routes::ResetLastSeason(r, *shared); });
  routes.Add("/curtaincall/getRank", curtain_call_routes::Rank);
}

}  // namespace devserver
