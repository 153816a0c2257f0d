/*
 * Answers the stage ranking, the daily likes and the reading of another account's public record
 * straight from SQLite. A like is stored twice over: as a row per liker, target and day, which
 * blocks a repeat, and as a running total per target, which the ranking shows. The ranking itself
 * is computed from the stage clears at each request, so there is no stored ranking to keep up to
 * date.
 */
#include "devserver/routes/RankingRoutes.h"

#include <string>

#include "devserver/Database.h"
#include "devserver/ModeSeasons.h"  // DAY_MS
#include "engine/util/Json.h"

namespace devserver {
namespace {

// The like's insert and the lookup in LikesOfToday must both take the day from here; if they
// differed, a stored like would not be found and could be given again.
int64_t DayOf(int64_t nowMs) { return nowMs / DAY_MS; }

// The record's integer field, 0 when absent or of another kind.
int64_t IntOf(const Json& record, const char* field) {
  auto it = record.find(field);
  return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

bool AccountExists(Database& db, const std::string& gamerId) {
  auto statement = db.Prepare("SELECT 1 FROM accounts WHERE gamer_id = ?1");
  statement.Bind(1, gamerId);
  return statement.Step();
}

// An unknown account gives an empty name, not a refusal.
std::string NickNameOf(Database& db, const std::string& gamerId) {
  auto statement = db.Prepare("SELECT nick_name FROM accounts WHERE gamer_id = ?1");
  statement.Bind(1, gamerId);
  return statement.Step() ? statement.ColumnText(0) : std::string();
}

// The total is read from its own table and not counted from the like rows, because likes added
// through AddReceivedLikes alone, such as seeded ones, have no row there.
int64_t ReceivedLikes(Database& db, const std::string& gamerId) {
  auto statement = db.Prepare("SELECT likes FROM ranking_like_totals WHERE gamer_id = ?1");
  statement.Bind(1, gamerId);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

// One ranking row of a ranked account from its clear record.
Json RowOf(Database& db, const std::string& gamerId, const std::string& nickName, const Json& record) {
  Json item = Json::object();
  item["gamerId"] = gamerId;
  item["nick_name"] = nickName;
  for (const char* field : {"profile_border", "profile_icon", "stage_id", "atk", "applied_pass_type", "equip_weapon",
                            "equip_body"})
    item[field] = IntOf(record, field);
  // The heroes of the ranked clear, as the clear sent them.
  auto units = record.find("units_info");
  item["units_info"] = units != record.end() && units->is_array() ? *units : Json::array();
  // The rank stays 0 in every row: the list's order carries the position, and the caller's own
  // goes out as "myRanking".
  item["rank"] = 0;
  item["like"] = ReceivedLikes(db, gamerId);
  item["ranking_group"] = 0;
  return item;
}

RouteReply StageRanking(RequestContext& request) {
  // Each account's highest cleared normal stage; SQLite takes the bare columns from the row of MAX.
  auto statement = request.db->Prepare(
      "SELECT c.gamer_id, a.nick_name, c.record, MAX(c.stage_id) AS best FROM stage_clears c "
      "JOIN accounts a ON a.gamer_id = c.gamer_id WHERE c.stage_id BETWEEN 2000 AND 2999 "
      "GROUP BY c.gamer_id ORDER BY best DESC, c.atk ASC, c.created_ms ASC, c.rowid ASC");
  Json list = Json::array();
  Json mine = nullptr;
  int64_t myRanking = 0;
  int64_t position = 0;
  // The loop runs past the row cap on purpose, because the caller may stand below it: at position
  // 150 the list holds 100 rows and "myRanking" is still 150.
  while (statement.Step()) {
    ++position;
    auto record = engine::json::Parse(statement.ColumnText(2));
    // A record that does not parse to an object becomes an empty one, so the account keeps its
    // place and shows zeros instead of vanishing from the ranking.
    const Json row = RowOf(*request.db, statement.ColumnText(0), statement.ColumnText(1),
                           record && record->is_object() ? *record : Json::object());
    if (statement.ColumnText(0) == request.gamerId) {
      myRanking = position;
      mine = row;
    }
    if (list.size() < MAX_RANKING_ROWS) list.push_back(row);
  }
  // Null here means the loop never met the caller. The row built instead has stage 0 and no
  // heroes, but still the caller's name and received likes.
  if (mine.is_null()) mine = RowOf(*request.db, request.gamerId, NickNameOf(*request.db, request.gamerId), Json::object());
  Json data = Json::object();
  data["rankingData"] = std::move(list);
  data["myRankingInfo"] = std::move(mine);
  data["myRanking"] = myRanking;
  return RouteReply::Ok(std::move(data));
}

RouteReply LikeRankingUser(RequestContext& request) {
  const std::string target = request.Text("gamerId");
  if (request.Text("rank_type") != "STAGE") return RouteReply::Error(ReplyCode::BAD_REQUEST, "rank_type must be STAGE");
  if (target.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "gamerId is required");
  if (target == request.gamerId) return RouteReply::Error(ReplyCode::BAD_REQUEST, "A player cannot like themselves");
  if (!AccountExists(*request.db, target)) return RouteReply::Error(ReplyCode::NOT_FOUND, "Unknown gamerId");
  const int64_t day = DayOf(request.nowMs);
  // This one list serves three ends: it finds a repeated like, tells whether this is the first of
  // the day, and becomes the list in the reply.
  std::vector<std::string> today = LikesOfToday(*request.db, request.gamerId, request.nowMs);
  for (const std::string& liked : today) {
    if (liked == target) return RouteReply::Error(ReplyCode::CONFLICT, "Already liked today");
  }
  // Taken before the new target is appended below; afterwards the list is never empty and every
  // like would claim the bonus.
  const bool firstOfDay = today.empty();
  // The like row and the target's total are written in one transaction, so that the shown total
  // and the stored likes move together.
  request.db->Transaction([&] {
    request.db->Prepare("INSERT INTO ranking_likes (liker_id, target_id, day, created_ms) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, request.gamerId)
        .Bind(2, target)
        .Bind(3, day)
        .Bind(4, request.nowMs)
        .Run();
    AddReceivedLikes(*request.db, target, 1);
  });
  // Appending saves a second query and keeps the order of LikesOfToday, where the newest like
  // comes last.
  today.push_back(target);
  Json user = Json::object();
  user["gamerId"] = request.gamerId;
  user["daily_ranking_like_gamer_id"] = today;
  // Always true here, since an accepted like is at least the day's first; "claimedBonusReward" is
  // what sets the first one apart.
  user["claimed_daily_like_reward"] = true;
  Json data = Json::object();
  data["userDataObject"] = std::move(user);
  data["claimedBonusReward"] = firstOfDay;
  RouteReply reply = RouteReply::Ok(std::move(data));
  reply.code = LIKE_SUCCESS_CODE;  // the client takes a like as done only with this code
  return reply;
}

RouteReply OtherGamerData(RequestContext& request) {
  const std::string target = request.Text("gamerId");
  const std::string key = request.Text("key");
  if (target.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "gamerId is required");
  // The key is checked before the account, so a private key answers FORBIDDEN whether or not the
  // target exists.
  if (key != PUBLIC_RECORD_KEY) return RouteReply::Error(ReplyCode::FORBIDDEN, "Only the public record can be read");
  if (!AccountExists(*request.db, target)) return RouteReply::Error(ReplyCode::NOT_FOUND, "Unknown gamerId");
  auto statement = request.db->Prepare("SELECT text FROM game_data WHERE gamer_id = ?1 AND data_key = ?2");
  statement.Bind(1, target).Bind(2, key);
  // Stays null when the account has stored no such record or its text is not a JSON object; the
  // reply is still a success.
  Json record = nullptr;
  if (statement.Step()) {
    auto parsed = engine::json::Parse(statement.ColumnText(0));
    if (parsed && parsed->is_object()) record = std::move(*parsed);
  }
  return RouteReply::Ok(Json{{"data", std::move(record)}});
}

}  // namespace

// Likes of the same millisecond are ordered by rowid, so the list does not change between calls.
std::vector<std::string> LikesOfToday(Database& db, const std::string& gamerId, int64_t nowMs) {
  auto statement =
      db.Prepare("SELECT target_id FROM ranking_likes WHERE liker_id = ?1 AND day = ?2 ORDER BY created_ms, rowid");
  statement.Bind(1, gamerId).Bind(2, DayOf(nowMs));
  std::vector<std::string> ids;
  while (statement.Step()) ids.push_back(statement.ColumnText(0));
  return ids;
}

// The first like inserts the row and later ones add to it inside the statement, with no read
// beforehand: a stored 3 and a given 1 make 4.
void AddReceivedLikes(Database& db, const std::string& gamerId, int64_t likes) {
  db.Prepare(
        "INSERT INTO ranking_like_totals (gamer_id, likes) VALUES (?1, ?2) "
        "ON CONFLICT(gamer_id) DO UPDATE SET likes = ranking_like_totals.likes + excluded.likes")
      .Bind(1, gamerId)
      .Bind(2, likes)
      .Run();
}

void RegisterRankingRoutes(RouteTable& routes) {
  routes.Add("/ranking/getStageRanking", StageRanking);
  routes.Add("/ranking/likeRankingUser", LikeRankingUser);
  routes.Add("/gameData/getOtherGamerData", OtherGamerData);
}

}  // namespace devserver
