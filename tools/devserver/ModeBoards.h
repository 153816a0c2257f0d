#pragma once
// The score boards of the ranked modes, one table (mode_scores) for all of them: a board is a
// named ranking ("horde", "hordeDay", "punchKing", "curtainCall", "raceTower:2", ...) within one
// season (a week number, a day number, or 0 for a board without seasons), holding one row per
// account: its score, a snapshot of what the account sent with it (profile, skins, attack), and
// when the row was made and last raised. Rankings order by score, highest first, and on a tie by
// who reached it first.
//
// Settlements (season_settlements) mark what an account has taken of a season: a claimed
// reward, a reset of its previous-season data. Each is kept once per account, mode and season.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/RouteTable.h"

namespace devserver {

class Database;

inline constexpr size_t MAX_BOARD_ROWS = 100;

struct BoardRow {
  std::string gamerId;
  std::string nickName;
  int64_t score = 0;
  Json snapshot = Json::object();
  int64_t createdMs = 0;
  int64_t updatedMs = 0;
  int32_t rank = 0;  // 1 for the first
};

class ModeBoard {
 public:
  ModeBoard(Database& db, std::string board, int64_t season) : _db(db), _board(std::move(board)), _season(season) {}

  // Keeps the higher of the stored score and `score` (with its snapshot); true when it rose.
  bool KeepBest(const std::string& gamerId, int64_t score, const Json& snapshot, int64_t nowMs);
  // Adds `delta` to the stored score (0 for a new row), held at the ends of int64_t, and keeps the
  // snapshot; the new total.
  int64_t Add(const std::string& gamerId, int64_t delta, const Json& snapshot, int64_t nowMs);
  // The first `limit` rows, best first.
  std::vector<BoardRow> Ranking(size_t limit = MAX_BOARD_ROWS) const;
  // The account's row with its rank; none when it has no score here.
  std::optional<BoardRow> RowOf(const std::string& gamerId) const;

 private:
  void Store(const std::string& gamerId, int64_t score, const Json& snapshot, int64_t nowMs);
  std::vector<BoardRow> Rows(const std::string* onlyUpTo, size_t limit) const;

  Database& _db;
  std::string _board;
  int64_t _season;
};

bool IsSettled(Database& db, const std::string& gamerId, const std::string& mode, int64_t season);
// False when it was settled before (nothing changes).
bool Settle(Database& db, const std::string& gamerId, const std::string& mode, int64_t season, int64_t nowMs);

// The caller's reset of its previous-season data on `board` (season `previous`, the one before
// the running one): settled once when the caller is ranked there and has not reset it yet
// ({"reset": true}); otherwise nothing changes and the reply, still a success, says so
// ({"reset": false} and a message), so a claim repeated after a lost reply completes.
RouteReply ResetLastSeason(RequestContext& request, const std::string& board, const std::string& mode,
                           int64_t previous);

// The bytes of the snapshots an account keeps on the boards (for the account's storage cap).
int64_t BoardBytesOf(Database& db, const std::string& gamerId);

}  // namespace devserver
