#pragma once
// The server service of the balance-table sync: the hash list and the table download, which it
// cuts into batches of BATCH_SIZE names sent side by side (none waiting for the request queue)
// and merged in batch order. Replies come back as envelopes (or none); nothing throws to the
// caller: a failure is logged ("[BalanceDataService] ...") and answered as an error envelope.
// Before its initialisation every call answers "Service not initialized".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/data/BalanceData.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class BalanceDataService : public BaseServerService {
 public:
  static constexpr std::string_view GET_BALANCE_HASH_ENDPOINT = "/server-v2/getBalanceHash";
  static constexpr std::string_view GET_BALANCE_DATA_ENDPOINT = "/server-v2/getBalanceData";
  static constexpr size_t BATCH_SIZE = 10;
  static constexpr int32_t MAX_RETRIES = 3;

  engine::Task<std::optional<ServerResponse<BalanceHashRows>>> GetBalanceHashAsync();
  engine::Task<std::optional<ServerResponse<BalanceDataRows>>> GetBalanceDataAsync(std::vector<std::string> balanceNames);
  engine::Task<std::optional<ServerResponse<BalanceDataRows>>> RequestBalanceDataBatchAsync(
      std::vector<std::string> batchNames, bool skipQueueWait);

  // The listed tables whose stored hash ("balance_<name>") is empty or differs (ordinally) from
  // the server's, in server order.
  static std::vector<std::string> GetUpdateRequiredTables(const BalanceHashRows& serverRows);
  // Drop null rows and rows without a name silently, and named rows without a hash (text) with
  // a log; the data is replaced only when something was dropped.
  void FilterValidHashData(ServerResponse<BalanceHashRows>& reply) const;
  void FilterValidBalanceData(ServerResponse<BalanceDataRows>& reply) const;

  template <class T>
  static ServerResponse<T> NotInitializedReply() {
    return ServerResponse<T>::MakeError("Service not initialized");
  }

 protected:
  // The two requests (RequestApiAsync, 3 tries, not silent); a test may send them elsewhere.
  virtual engine::Task<std::optional<ServerResponse<BalanceHashRows>>> PostHashListAsync(engine::json::Json body);
  virtual engine::Task<std::optional<ServerResponse<BalanceDataRows>>> PostBalanceDataAsync(engine::json::Json body,
                                                                                           bool skipQueueWait);
};

}  // namespace game
