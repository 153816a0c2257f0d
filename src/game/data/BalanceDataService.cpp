/*
 * Fetches balance tables from the server: one request for the list of hashes, one or several for
 * the contents, with unusable rows stripped from a good reply before it is handed on.
 * GetBalanceDataAsync splits the names into batches, RequestBalanceDataBatchAsync sends and
 * filters one batch, and the Post methods make the API call. The two public fetches turn a
 * std::exception into an error reply, so their callers test the optional and hasError.
 * GetUpdateRequiredTables sends nothing: it compares the list with the hashes BalanceDataManager
 * stored.
 */
#include "game/data/BalanceDataService.h"

#include <algorithm>
#include <exception>

#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"

namespace game {
namespace {

// Works in place on data. Null rows and rows without a name are dropped silently, while a named
// row that fails valid is dropped with a log line: of a null row, a good A and an empty B, only A
// stays and only B is logged.
template <class Row, class NameOf, class Valid>
void FilterRows(std::optional<std::vector<std::optional<Row>>>& data, NameOf nameOf, Valid valid,
                const BalanceDataService& service, void (BalanceDataService::*log)(std::string_view) const,
                const std::string& emptyText) {
  if (!data) return;
  auto keep = [&](const std::optional<Row>& row) { return row && !nameOf(*row).empty() && valid(*row); };
  if (std::all_of(data->begin(), data->end(), keep)) return;  // the data stays as it came
  std::vector<std::optional<Row>> kept;
  kept.reserve(data->size());
  for (auto& row : *data) {
    if (keep(row)) {
      kept.push_back(std::move(row));
    } else if (row && !nameOf(*row).empty()) {
      (service.*log)(emptyText + nameOf(*row));
    }
  }
  *data = std::move(kept);
}

}  // namespace

std::vector<std::string> BalanceDataService::GetUpdateRequiredTables(const BalanceHashRows& serverRows) {
  std::vector<std::string> due;
  for (const auto& row : serverRows) {
    if (!row) continue;
    const std::string stored =
        engine::Prefs::Default().GetString(std::string(BalanceDataManager::BALANCE_HASH_PREFIX) + row->tableName);
    // A table with no stored hash is due whatever the server lists. Stored "a1" against listed
    // "a1" is skipped; stored "a1" against listed "b2" is due.
    if (!stored.empty() && stored == row->hash) continue;
    due.push_back(row->tableName);
  }
  return due;
}

void BalanceDataService::FilterValidHashData(ServerResponse<BalanceHashRows>& reply) const {
  FilterRows(
      reply.data, [](const BalanceHashData& r) -> const std::string& { return r.tableName; },
      [](const BalanceHashData& r) { return !r.hash.empty(); }, *this, &BalanceDataService::LogError,
      "해시 데이터가 비어있습니다. 테이블명: ");
}

void BalanceDataService::FilterValidBalanceData(ServerResponse<BalanceDataRows>& reply) const {
  FilterRows(
      reply.data, [](const BalanceData& r) -> const std::string& { return r.balance_name; },
      [](const BalanceData& r) { return !r.jsonData.empty(); }, *this, &BalanceDataService::LogError,
      "밸런스 JSON 데이터가 비어있습니다. 테이블명: ");
}

engine::Task<std::optional<ServerResponse<BalanceHashRows>>> BalanceDataService::GetBalanceHashAsync() {
  if (!_isInitialized) {
    LogError("서비스가 초기화되지 않았습니다.");
    co_return NotInitializedReply<BalanceHashRows>();
  }
  try {
    std::optional<ServerResponse<BalanceHashRows>> reply = co_await PostHashListAsync(engine::json::Json::object());
    if (!reply || reply->hasError) {
      LogError("밸런스 해시 목록 응답 실패: " + (reply && !reply->message.empty() ? reply->message : "Unknown error"));
      co_return reply;
    }
    FilterValidHashData(*reply);
    co_return reply;
  } catch (const std::exception& e) {
    LogError(std::string("밸런스 해시 목록 API 오류: ") + e.what());
    co_return ServerResponse<BalanceHashRows>::MakeError(e.what());
  }
}

// The names are taken by value, so they live in the coroutine frame; a reference could dangle when
// the caller's vector goes away during a wait.
engine::Task<std::optional<ServerResponse<BalanceDataRows>>> BalanceDataService::GetBalanceDataAsync(
    std::vector<std::string> balanceNames) {
  if (!_isInitialized) {
    LogError("서비스가 초기화되지 않았습니다.");
    co_return NotInitializedReply<BalanceDataRows>();
  }
  try {
    // No names means no request. The reply carries an empty list instead of a missing one, so a
    // caller that tests data finds it present.
    if (balanceNames.empty()) {
      ServerResponse<BalanceDataRows> none;
      none.message = "No balance names provided";
      none.data = BalanceDataRows{};
      co_return none;
    }
    if (balanceNames.size() <= BATCH_SIZE) co_return co_await RequestBalanceDataBatchAsync(std::move(balanceNames), false);

    // Every batch at once, none waiting for the request queue; merged in batch order.
    std::vector<engine::Task<std::optional<ServerResponse<BalanceDataRows>>>> batches;
    for (size_t start = 0; start < balanceNames.size(); start += BATCH_SIZE) {
      // The last batch takes what is left: if BATCH_SIZE were 10, 25 names would give the ranges 0
      // to 10, 10 to 20 and 20 to 25, the end excluded.
      const size_t end = std::min(balanceNames.size(), start + BATCH_SIZE);
      std::vector<std::string> batch(balanceNames.begin() + static_cast<std::ptrdiff_t>(start),
                                     balanceNames.begin() + static_cast<std::ptrdiff_t>(end));
      batches.push_back(RequestBalanceDataBatchAsync(std::move(batch), true));
    }
    std::vector<std::optional<ServerResponse<BalanceDataRows>>> replies = co_await engine::WhenAll(std::move(batches));

    ServerResponse<BalanceDataRows> merged;
    // Set before the loop, so the merged reply has a list even when no batch brought any data.
    merged.data = BalanceDataRows{};
    for (auto& reply : replies) {
      // One failed batch fails the whole request and the rows of the others are dropped: the
      // caller gets the rows of all batches or an error.
      if (!reply || reply->hasError) {
        LogError("밸런스 데이터 배치 응답 실패: " + (reply ? reply->message : std::string("null response")));
        co_return ServerResponse<BalanceDataRows>::MakeError(reply && !reply->message.empty() ? reply->message
                                                                                                : "Batch request failed");
      }
      if (reply->data) {
        for (auto& row : *reply->data) merged.data->push_back(std::move(row));
      }
    }
    co_return merged;
  } catch (const std::exception& e) {
    LogError(std::string("밸런스 데이터 API 오류: ") + e.what());
    co_return ServerResponse<BalanceDataRows>::MakeError(e.what());
  }
}

engine::Task<std::optional<ServerResponse<BalanceDataRows>>> BalanceDataService::RequestBalanceDataBatchAsync(
    std::vector<std::string> batchNames, bool skipQueueWait) {
  engine::json::Json body = engine::json::Json::object();
  body["balanceNames"] = batchNames;
  std::optional<ServerResponse<BalanceDataRows>> reply =
      co_await PostBalanceDataAsync(std::move(body), skipQueueWait);
  if (!reply || reply->hasError) {
    LogError("[RES] 밸런스 데이터 배치 응답 실패: " +
             (reply && !reply->message.empty() ? reply->message : std::string("Unknown error")));
    co_return reply;
  }
  // Filtering each batch here means the merge in GetBalanceDataAsync needs no filter of its own; a
  // failed reply has already been returned as it came.
  FilterValidBalanceData(*reply);
  co_return reply;
}

engine::Task<std::optional<ServerResponse<BalanceHashRows>>> BalanceDataService::PostHashListAsync(
    engine::json::Json body) {
  engine::Task<std::optional<ServerResponse<BalanceHashRows>>> request = RequestApiAsync<ServerResponse<BalanceHashRows>>(
      std::string(GET_BALANCE_HASH_ENDPOINT), std::move(body), MAX_RETRIES, false, false, false);
  co_return co_await request;
}

// Passes skipQueueWait on to the request: false when a single batch holds all the names, true when
// several batches go out together.
engine::Task<std::optional<ServerResponse<BalanceDataRows>>> BalanceDataService::PostBalanceDataAsync(
    engine::json::Json body, bool skipQueueWait) {
  engine::Task<std::optional<ServerResponse<BalanceDataRows>>> request = RequestApiAsync<ServerResponse<BalanceDataRows>>(
      std::string(GET_BALANCE_DATA_ENDPOINT), std::move(body), MAX_RETRIES, false, skipQueueWait, false);
  co_return co_await request;
}

}  // namespace game
