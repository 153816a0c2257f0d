#pragma once
// Sends one log record to the game server ("/log/insert"): {"logType": type, "data": record},
// the record written as compact JSON text in a string when sendDataAsString is set. The record
// gets "currentUserLevel" (the player's level, when player data exists) and "environment"
// ("live"); an existing key keeps its place and takes the new value. The record is a copy: the
// caller's object does not change.
// Silent: no loading popup, no network popups; 3 tries. The reply comes back as it came.

#include <optional>
#include <string>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class LogService : public BaseServerService {
 public:
  static constexpr const char* LOG_INSERT_ENDPOINT = "/log/insert";

  using ObjectReply = ServerResponse<engine::json::Json>;

  // `data` may be none (an empty object is sent). An empty logType sends nothing.
  engine::Task<std::optional<ObjectReply>> SendLogAsync(std::string logType, std::optional<engine::json::Json> data,
                                                        bool sendDataAsString);
};

}  // namespace game
