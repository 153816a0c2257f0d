/*
 * Keeps ranked scores and once-only season marks in the database, through prepared statements.
 * Score reads go through one ordered walk of a board, which counts ranks as it goes, and writes
 * through one upsert keyed by board, season and account. Raising or adding to a score therefore
 * reads the stored row first and then writes the result back. Settlements live in a table of their
 * own, and a season reset joins the two by asking for a rank before it marks the season.
 */
#include "devserver/ModeBoards.h"

#include "devserver/Database.h"
#include "devserver/ModeSeasons.h"
#include "devserver/RecordRules.h"
#include "engine/util/Json.h"

namespace devserver {

bool ModeBoard::KeepBest(const std::string& gamerId, int64_t score, const Json& snapshot, int64_t nowMs) {
  std::optional<BoardRow> current = RowOf(gamerId);
  // An equal score is refused too, so updated_ms keeps the time the score was first reached, which
  // decides ties in the ranking.
  if (current && current->score >= score) return false;
  Store(gamerId, score, snapshot, nowMs);
  return true;
}

// Overwrites without comparing; callers decide the score first. On a conflict created_ms is left
// out of the update, so ?6 fills both times of a new row but moves only updated_ms of an old one.
void ModeBoard::Store(const std::string& gamerId, int64_t score, const Json& snapshot, int64_t nowMs) {
  _db.Prepare(
         "INSERT INTO mode_scores (board, season, gamer_id, score, snapshot, created_ms, updated_ms) "
         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?6) ON CONFLICT(board, season, gamer_id) DO UPDATE SET "
         "score = excluded.score, snapshot = excluded.snapshot, updated_ms = excluded.updated_ms")
      .Bind(1, _board)
      .Bind(2, _season)
      .Bind(3, gamerId)
      .Bind(4, score)
      .Bind(5, snapshot.dump())
      .Bind(6, nowMs)
      .Run();
}

int64_t ModeBoard::Add(const std::string& gamerId, int64_t delta, const Json& snapshot, int64_t nowMs) {
  // Summed here: SQL's own addition would turn a sum past int64_t into a float.
  std::optional<BoardRow> current = RowOf(gamerId);
  Store(gamerId, SaturatingAdd(current ? current->score : 0, delta), snapshot, nowMs);
  // Read back through the join with accounts, so a gamer id without an account yields 0 here
  // although its score was stored.
  std::optional<BoardRow> row = RowOf(gamerId);
  return row ? row->score : 0;
}

// A null onlyUpTo lists the board; otherwise the walk stops at that account's row, so finding a
// low-ranked account steps through everyone above it.
std::vector<BoardRow> ModeBoard::Rows(const std::string* onlyUpTo, size_t limit) const {
  auto statement = _db.Prepare(
      "SELECT s.gamer_id, a.nick_name, s.score, s.snapshot, s.created_ms, s.updated_ms FROM mode_scores s "
      "JOIN accounts a ON a.gamer_id = s.gamer_id WHERE s.board = ?1 AND s.season = ?2 "
      "ORDER BY s.score DESC, s.updated_ms ASC, s.rowid ASC");
  statement.Bind(1, _board).Bind(2, _season);
  std::vector<BoardRow> rows;
  int32_t rank = 0;
  while (statement.Step()) {
    // Counted before the filter, so skipped rows still take a place: with scores 50, 40, 40 the
    // third account gets rank 3, not a shared 2.
    ++rank;
    const bool wanted = onlyUpTo == nullptr || statement.ColumnText(0) == *onlyUpTo;
    if (!wanted) continue;
    BoardRow row;
    row.gamerId = statement.ColumnText(0);
    row.nickName = statement.ColumnText(1);
    row.score = statement.ColumnInt64(2);
    std::optional<Json> snapshot = engine::json::Parse(statement.ColumnText(3));
    // A stored snapshot that does not parse to an object leaves the row's default, an empty
    // object.
    if (snapshot && snapshot->is_object()) row.snapshot = std::move(*snapshot);
    row.createdMs = statement.ColumnInt64(4);
    row.updatedMs = statement.ColumnInt64(5);
    row.rank = rank;
    rows.push_back(std::move(row));
    if (onlyUpTo != nullptr || rows.size() >= limit) break;
  }
  return rows;
}

std::vector<BoardRow> ModeBoard::Ranking(size_t limit) const { return Rows(nullptr, limit); }

std::optional<BoardRow> ModeBoard::RowOf(const std::string& gamerId) const {
  std::vector<BoardRow> rows = Rows(&gamerId, 1);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

bool IsSettled(Database& db, const std::string& gamerId, const std::string& mode, int64_t season) {
  auto statement = db.Prepare("SELECT 1 FROM season_settlements WHERE gamer_id = ?1 AND mode = ?2 AND season = ?3");
  statement.Bind(1, gamerId).Bind(2, mode).Bind(3, season);
  return statement.Step();
}

bool Settle(Database& db, const std::string& gamerId, const std::string& mode, int64_t season, int64_t nowMs) {
  if (IsSettled(db, gamerId, mode, season)) return false;
  db.Prepare("INSERT INTO season_settlements (gamer_id, mode, season, settled_ms) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, gamerId)
      .Bind(2, mode)
      .Bind(3, season)
      .Bind(4, nowMs)
      .Run();
  return true;
}

RouteReply ResetLastSeason(RequestContext& request, const std::string& board, const std::string& mode,
                           int64_t previous) {
  const bool ranked = ModeBoard(*request.db, board, previous).RowOf(request.gamerId).has_value();
  // The rank is tested first, so an unranked caller leaves no settlement behind.
  if (!ranked || !Settle(*request.db, request.gamerId, mode, previous, request.nowMs)) {
    RouteReply reply = RouteReply::Ok(Json{{"reset", false}, {"season", previous}});
    reply.message = "No previous season data to reset";
    return reply;
  }
  return RouteReply::Ok(Json{{"reset", true}, {"season", previous}});
}

// The casts to BLOB make LENGTH count bytes instead of characters, and COALESCE turns the NULL sum
// of no rows into 0. Event wins count as well, at 64 plus the id's bytes: a 200-byte snapshot and
// one win with a 10-byte id give 274.
int64_t BoardBytesOf(Database& db, const std::string& gamerId) {
  auto statement = db.Prepare(
      "SELECT (SELECT COALESCE(SUM(LENGTH(CAST(snapshot AS BLOB))), 0) FROM mode_scores WHERE gamer_id = ?1) "
      "     + (SELECT COALESCE(SUM(64 + LENGTH(CAST(item_id AS BLOB))), 0) FROM event_wins WHERE gamer_id = ?1)");
  statement.Bind(1, gamerId);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

}  // namespace devserver
