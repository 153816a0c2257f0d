// ServerManager: the balance-table calls of the facade.

#include <algorithm>

#include "game/core/util/RLog.h"
#include "game/data/BalanceDataService.h"
#include "game/server/ServerManager.h"

namespace game {
namespace {

// Requests balance hashes and balance data and filters unusable rows out of the replies before the
// caller sees them. Both requests pass CheckServerInitialized first, then need a
// BalanceDataService, and end in a Sanitize method built on SanitizeRows. The table comparison
// passes the same check but sends nothing through the service pointer.
constexpr const char* NOT_INITIALIZED = "Server not initialized";

// Keeps the rows `valid` accepts; a dropped row with a name is logged with `droppedText` + name.
template <class Row, class Valid, class NameOf>
void SanitizeRows(std::optional<std::vector<std::optional<Row>>>& data, Valid valid, NameOf nameOf,
                  const std::string& droppedText) {
  if (!data || data->empty()) return;
  // An empty optional fails before `valid` can dereference it.
  auto keep = [&](const std::optional<Row>& row) { return row && valid(*row); };
  if (std::all_of(data->begin(), data->end(), keep)) return;  // the data stays as it came
  std::vector<std::optional<Row>> kept;
  kept.reserve(data->size());
  // For a valid row, an empty optional, a named invalid row and an unnamed invalid row, one row is
  // kept and one error logged. If every row fails, `data` becomes an empty vector, not nullopt.
  for (auto& row : *data) {
    if (keep(row)) {
      kept.push_back(std::move(row));
    } else if (row && !nameOf(*row).empty()) {
      RLog::LogError(droppedText + nameOf(*row));
    }
  }
  *data = std::move(kept);
}

}  // namespace

bool ServerManager::CheckServerInitialized() const {
  if (_isServerInitialized) return true;
  RLog::LogError("[ServerManager] 서버가 초기화되지 않았습니다.");
  return false;
}

engine::Task<std::optional<ServerResponse<BalanceHashRows>>> ServerManager::GetBalanceHashAsync() {
  if (!CheckServerInitialized()) co_return ServerResponse<BalanceHashRows>::MakeError(NOT_INITIALIZED);
  // The local copy keeps the service alive across the co_await, even if the member changes
  // meanwhile.
  std::shared_ptr<BalanceDataService> service = _balanceDataService;
  if (!service) co_return BalanceDataService::NotInitializedReply<BalanceHashRows>();
  std::optional<ServerResponse<BalanceHashRows>> reply = co_await service->GetBalanceHashAsync();
  co_return SanitizeBalanceHashResponse(std::move(reply));
}

engine::Task<std::optional<ServerResponse<BalanceDataRows>>> ServerManager::GetBalanceDataAsync(
    std::vector<std::string> balanceNames) {
  if (!CheckServerInitialized()) co_return ServerResponse<BalanceDataRows>::MakeError(NOT_INITIALIZED);
  std::shared_ptr<BalanceDataService> service = _balanceDataService;
  if (!service) co_return BalanceDataService::NotInitializedReply<BalanceDataRows>();
  std::optional<ServerResponse<BalanceDataRows>> reply = co_await service->GetBalanceDataAsync(std::move(balanceNames));
  co_return SanitizeBalanceDataResponse(std::move(reply));
}

engine::Task<std::vector<std::string>> ServerManager::GetUpdateRequiredTablesAsync(BalanceHashRows serverRows) {
  // The return type has no room for an error, so only the log tells this empty list from a real
  // one.
  if (!CheckServerInitialized()) co_return std::vector<std::string>{};
  co_return BalanceDataService::GetUpdateRequiredTables(serverRows);
}

std::optional<ServerResponse<BalanceHashRows>> ServerManager::SanitizeBalanceHashResponse(
    std::optional<ServerResponse<BalanceHashRows>> reply) {
  // No reply passes through as nullopt; otherwise only the rows may change.
  if (!reply) return reply;
  SanitizeRows(
      reply->data, [](const BalanceHashData& row) { return row.HasValidHash(); },
      [](const BalanceHashData& row) -> const std::string& { return row.tableName; },
      "[ServerManager] 테이블명은 있으나 해시가 비어있는 BalanceHashData를 수신했습니다. tableName=");
  return reply;
}

std::optional<ServerResponse<BalanceDataRows>> ServerManager::SanitizeBalanceDataResponse(
    std::optional<ServerResponse<BalanceDataRows>> reply) {
  if (!reply) return reply;
  SanitizeRows(
      reply->data, [](const BalanceData& row) { return row.HasValidPayload(); },
      [](const BalanceData& row) -> const std::string& { return row.balance_name; },
      "[ServerManager] 테이블명은 있으나 jsonData가 비어있는 BalanceData를 수신했습니다. tableName=");
  return reply;
}

}  // namespace game
