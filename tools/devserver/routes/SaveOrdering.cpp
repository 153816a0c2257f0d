/*
 * Runs an account's numbered or batched save writes so that late or repeated ones can't overwrite
 * newer data. ApplySaveWriteInOrder reads the stamp from the body, then does its checks, stores
 * and bookkeeping in one database transaction and turns the outcome into a reply. Two tables carry
 * the state between requests: save_batches holds recent batch ids per account, and
 * game_data_sequences the last sequence stored per account and key. The caller supplies the
 * storing of a record as a callback, so this code decides only whether a record goes in. The
 * remaining public functions answer questions from the stored rows and write nothing.
 */
#include "devserver/routes/SaveOrdering.h"

#include <map>
#include <optional>
#include <set>

#include "devserver/Database.h"
#include "engine/net/SaveOrdering.h"

namespace devserver {
namespace {

// What a write says of its place in the order.
struct SaveWriteStamp {
  std::optional<int64_t> seq;
  std::optional<std::string> batchId;
};

// The stamp of the body; the refusal of a malformed one.
std::optional<RouteReply> ReadSaveWriteStamp(const Json& body, SaveWriteStamp& stamp) {
  const std::string seqField(engine::net::SAVE_SEQ_FIELD);
  const std::string idField(engine::net::BATCH_ID_FIELD);
  if (auto seq = body.find(seqField); seq != body.end()) {
    // Zero is refused along with negatives, which leaves 0 free to mean "no sequence" in
    // save_batches and in LastAppliedSaveSeq.
    if (!seq->is_number_integer() || seq->get<int64_t>() < 1)
      return RouteReply::Error(ReplyCode::BAD_REQUEST, seqField + " must be a positive integer");
    stamp.seq = seq->get<int64_t>();
  }
  if (auto id = body.find(idField); id != body.end()) {
    // The type test must come first, because get<std::string>() throws on a value that is not a
    // string.
    if (!id->is_string() || id->get<std::string>().empty() ||
        id->get<std::string>().size() > engine::net::MAX_WRITE_ID_BYTES)
      return RouteReply::Error(ReplyCode::BAD_REQUEST, idField + " must be a text of 1 to " +
                                                           std::to_string(engine::net::MAX_WRITE_ID_BYTES) + " bytes");
    stamp.batchId = id->get<std::string>();
  }
  return std::nullopt;
}

bool BatchWasApplied(Database& db, const std::string& gamerId, const std::string& batchId) {
  auto statement = db.Prepare("SELECT 1 FROM save_batches WHERE gamer_id = ?1 AND batch_id = ?2");
  statement.Bind(1, gamerId).Bind(2, batchId);
  return statement.Step();
}

// Empty when no numbered write of this key was noted, which the caller treats as older than any
// sequence.
std::optional<int64_t> SaveRecordSeq(Database& db, const std::string& gamerId, const std::string& key) {
  auto statement = db.Prepare("SELECT seq FROM game_data_sequences WHERE gamer_id = ?1 AND data_key = ?2");
  statement.Bind(1, gamerId).Bind(2, key);
  if (!statement.Step()) return std::nullopt;
  return statement.ColumnInt64(0);
}

void NoteSaveRecordSeq(Database& db, const std::string& gamerId, const std::string& key, int64_t seq) {
  // Overwrites the kept sequence without comparing, so the caller must already have found seq to
  // be higher.
  db.Prepare(
        "INSERT INTO game_data_sequences (gamer_id, data_key, seq) VALUES (?1, ?2, ?3) "
        "ON CONFLICT(gamer_id, data_key) DO UPDATE SET seq = excluded.seq")
      .Bind(1, gamerId)
      .Bind(2, key)
      .Bind(3, seq)
      .Run();
}

// Remembers the batch id and forgets the account's oldest ones past MAX_KEPT_BATCH_IDS.
void NoteSaveBatch(Database& db, const std::string& gamerId, const std::string& batchId, int64_t seq, int64_t nowMs) {
  db.Prepare("INSERT OR IGNORE INTO save_batches (gamer_id, batch_id, seq, applied_ms) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, gamerId)
      .Bind(2, batchId)
      .Bind(3, seq)
      .Bind(4, nowMs)
      .Run();
  // Runs after the insert so that the new id counts among those kept: with 512 remembered, a 513th
  // pushes out the row with the lowest rowid. Other accounts' rows are untouched.
  db.Prepare(
        "DELETE FROM save_batches WHERE gamer_id = ?1 AND rowid NOT IN "
        "(SELECT rowid FROM save_batches WHERE gamer_id = ?1 ORDER BY rowid DESC LIMIT ?2)")
      .Bind(1, gamerId)
      .Bind(2, static_cast<int64_t>(MAX_KEPT_BATCH_IDS))
      .Run();
}

// {"lastSaveSeq": N}, the data of every answer to a save write.
Json SaveWriteData(Database& db, const std::string& gamerId) {
  Json data = Json::object();
  data[std::string(engine::net::LAST_SAVE_SEQ_FIELD)] = LastAppliedSaveSeq(db, gamerId);
  return data;
}

}  // namespace

RouteReply ApplySaveWriteInOrder(RequestContext& request, const std::vector<std::pair<std::string, std::string>>& records,
                                 const StoreSaveRecord& store, const SaveWriteApplied& applied) {
  SaveWriteStamp stamp;
  if (std::optional<RouteReply> refusal = ReadSaveWriteStamp(request.body, stamp)) return *refusal;
  Database& db = *request.db;
  const std::string& gamerId = request.gamerId;
  enum class Outcome { Applied, Replayed, Stale };
  const Outcome outcome = db.Transaction([&] {
    // Asked before any record is looked at; a replay skips the callbacks too and ends in the same
    // Ok reply as an applied write.
    if (stamp.batchId && BatchWasApplied(db, gamerId, *stamp.batchId)) return Outcome::Replayed;
    // Each key is judged once, by the sequence it had before this write (a key listed twice in
    // one batch keeps its later text, as an unnumbered batch does).
    std::map<std::string, bool> newer;
    std::set<std::string> storedKeys;
    for (const auto& [key, text] : records) {
      auto judged = newer.find(key);
      // Remembering the verdict matters because NoteSaveRecordSeq moves the kept sequence. With 5
      // kept and a write numbered 7 that lists a key twice, the first text goes in and 7 is noted;
      // a fresh look for the second would compare 7 > 7 and drop the later text.
      if (judged == newer.end()) {
        bool goesIn = true;
        if (stamp.seq) {
          std::optional<int64_t> kept = SaveRecordSeq(db, gamerId, key);
          // An equal sequence does not go in: with 7 kept, 8 is stored and 7 is not.
          goesIn = !kept || *stamp.seq > *kept;
        }
        judged = newer.emplace(key, goesIn).first;
      }
      if (!judged->second) continue;
      store(key, text);
      if (stamp.seq) NoteSaveRecordSeq(db, gamerId, key, *stamp.seq);
      storedKeys.insert(key);
    }
    if (stamp.batchId) NoteSaveBatch(db, gamerId, *stamp.batchId, stamp.seq.value_or(0), request.nowMs);
    // Stale only when every record was turned away. A write that got some of its records in counts
    // as applied, and so does a numbered write with an empty record list.
    if (storedKeys.empty() && stamp.seq && !records.empty()) return Outcome::Stale;
    // The callback is optional, and calling an empty std::function would throw.
    if (applied) applied(storedKeys);
    return Outcome::Applied;
  });
  if (outcome == Outcome::Stale) {
    RouteReply stale = RouteReply::Error(engine::net::STALE_SAVE_CODE, "Stale save: a newer state is stored");
    stale.data = SaveWriteData(db, gamerId);
    return stale;
  }
  return RouteReply::Ok(SaveWriteData(db, gamerId));
}

bool IsReplayedSaveWrite(RequestContext& request) {
  SaveWriteStamp stamp;
  // A malformed stamp reads as "not a replay" here; ApplySaveWriteInOrder is what answers it with
  // a refusal.
  if (ReadSaveWriteStamp(request.body, stamp) || !stamp.batchId) return false;
  return BatchWasApplied(*request.db, request.gamerId, *stamp.batchId);
}

int64_t LastAppliedSaveSeq(Database& db, const std::string& gamerId) {
  // MAX over no rows still yields one row holding NULL, which COALESCE turns into 0. Keys kept at
  // 4 and 9 give 9.
  auto statement = db.Prepare("SELECT COALESCE(MAX(seq), 0) FROM game_data_sequences WHERE gamer_id = ?1");
  statement.Bind(1, gamerId);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

bool HoldsNoSaveRecords(Database& db, const std::string& gamerId) {
  auto statement = db.Prepare("SELECT 1 FROM game_data WHERE gamer_id = ?1 LIMIT 1");
  statement.Bind(1, gamerId);
  return !statement.Step();
}

}  // namespace devserver
