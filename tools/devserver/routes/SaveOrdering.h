#pragma once
// The order of an account's save writes ("/gameData/save", "/gameData/saveAll"), by the rules of
// engine/net/SaveOrdering.h: a write's records go in one transaction, each only when the write's
// "saveSeq" is higher than the sequence of that record's last applied write; a write whose
// "batchId" was applied before is answered as a success and not applied again; a numbered write
// none of whose records went in is answered STALE_SAVE_CODE. Every answer's data is
// {"lastSaveSeq": N}, the account's highest applied sequence. A
// write without "saveSeq" (an older client) is applied record by record as it comes. The last
// MAX_KEPT_BATCH_IDS batch ids of an account are remembered; an older one sent again meets the
// sequence rule and is answered stale.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devserver/RouteTable.h"

namespace devserver {

class Database;

inline constexpr size_t MAX_KEPT_BATCH_IDS = 512;

// Stores one record (key, text) of the caller's account; called inside the write's transaction.
using StoreSaveRecord = std::function<void(const std::string& key, const std::string& text)>;

// Runs in the write's transaction once it went in, with the keys of the records that were stored
// (all of them, or those newer than the stored ones when the write went in only in part).
using SaveWriteApplied = std::function<void(const std::set<std::string>& storedKeys)>;

// Applies the records of one save write (in their order) by the rules above and answers it.
// A "saveSeq" that is not a positive integer or a "batchId" that is not a text of 1 to
// MAX_WRITE_ID_BYTES bytes is refused (BAD_REQUEST) and nothing is stored. `applied` runs in the
// same transaction once the write went in (not for a replay or a stale write).
RouteReply ApplySaveWriteInOrder(RequestContext& request, const std::vector<std::pair<std::string, std::string>>& records,
                                 const StoreSaveRecord& store, const SaveWriteApplied& applied = {});

// True when the body's "batchId" names a write of the account applied before (it is answered as a
// replay and changes nothing).
bool IsReplayedSaveWrite(RequestContext& request);

// The highest sequence of a write applied for the account (0: none yet).
int64_t LastAppliedSaveSeq(Database& db, const std::string& gamerId);
// True while the account has no save record at all (its first records were never written).
bool HoldsNoSaveRecords(Database& db, const std::string& gamerId);

}  // namespace devserver
