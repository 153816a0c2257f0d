#pragma once
// The save records' way to the game server: one record ("/gameData/save", the record's text
// under its save key), a batch ("/gameData/saveAll", {"allData":[{key: text}, ...]}), every
// stored record ("/gameData/loadAll", each back as a parsed object) and the day's refresh data
// ("/game/refresh"). Saves carry their place in the account's order (SaveStamp); a stale reply
// (an older write than the server's records) tells the writer its write is done. Every call answers a ServerResponse (or none when the request layer gives
// up); a refused argument or a failure is logged ("[GameDataService] ...") and answered as an
// error reply. The single save, load-all and refresh wait for the request queue; the parallel
// save and the batch go out beside pending requests. Three tries each, never silent. A save also
// carries the server grants applied into its records ("deliveredGrants", ServerGrantLedger.h),
// which count as delivered once the server took it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <cstdint>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"

namespace game {

// One stored record of the load-all reply: its save key and its content as an object (null when
// the server holds none).
struct GameDataItem {
  std::string key;
  engine::json::Json data;
  VORDAN_JSON_FIELDS(GameDataItem, key, data)
};

// The place of a save write in the account's order (engine/net/SaveOrdering.h): its save
// sequence and batch id, sent as "saveSeq" and "batchId". A sequence of 0 sends neither (the
// write is applied as it comes).
struct SaveStamp {
  int64_t seq = 0;
  std::string batchId;
};

struct GameRefreshData {
  std::vector<int32_t> dailyHordeBuff;
  VORDAN_JSON_FIELDS(GameRefreshData, dailyHordeBuff)
};

class GameDataService : public BaseServerService {
 public:
  static constexpr const char* SAVE_GAME_DATA_ENDPOINT = "/gameData/save";
  static constexpr const char* SAVE_ALL_GAME_DATA_ENDPOINT = "/gameData/saveAll";
  static constexpr const char* LOAD_ALL_GAME_DATA_ENDPOINT = "/gameData/loadAll";
  static constexpr const char* GAME_REFRESH_ENDPOINT = "/game/refresh";

  using ObjectReply = ServerResponse<engine::json::Json>;
  using LoadAllReply = ServerResponse<std::vector<GameDataItem>>;
  using RefreshReply = ServerResponse<GameRefreshData>;

  // An empty key sends nothing ("Save key is empty"); an empty text is sent as it is. Every try
  // of one call carries the same stamp.
  engine::Task<std::optional<ObjectReply>> SaveGameDataAsync(std::string key, std::string data, SaveStamp stamp = {});
  engine::Task<std::optional<ObjectReply>> SaveGameDataParallelAsync(std::string key, std::string data,
                                                                     SaveStamp stamp = {});
  // dataArray: one-member objects, save key -> record text. Empty: "Data array is empty".
  engine::Task<std::optional<ObjectReply>> SaveGameDataBatchAsync(engine::json::Json dataArray, SaveStamp stamp = {});
  // A save the server did not apply because it holds a newer state of each of its records: done,
  // as far as the writer is concerned.
  static bool IsStaleSave(const std::optional<ObjectReply>& reply);
  // The account's last applied sequence a save reply tells (0 when it tells none).
  static int64_t LastSaveSeqOf(const ObjectReply& reply);
  engine::Task<std::optional<LoadAllReply>> LoadAllGameDataAsync();
  engine::Task<std::optional<RefreshReply>> RefreshGameDataAsync();

 private:
  engine::Task<std::optional<ObjectReply>> SaveAsync(std::string key, std::string data, bool parallel, SaveStamp stamp);
  // A save also reports the grants its records hold (ServerGrantLedger.h).
  std::function<void(const ObjectReply&)> ReportDeliveries(engine::json::Json& body,
                                                           const std::vector<std::string>& keys) const;
};

}  // namespace game
