#pragma once
// What the client learns about the game server itself: the server time ("/server-v2/getServerTime",
// read from the envelope's own time fields) and the connection information with the update flags
// ("/server-v2/connInfo"), both sent with an empty object, 3 tries, queued, not silent; and the
// two readers that turn the time fields every reply envelope carries ("utcTimeString",
// "utcTime") into a UTC date-time.
//
// The calls answer the reply as it came; an absent or failed reply is logged once here.
//
// The Parse* forms never fail: a reply that is absent or in error, or whose field cannot be read,
// gives the device's current UTC time (the unreadable cases are logged). The TryParse* forms give
// nothing in those cases, for callers that must not take the device clock for server time (the
// server clock's sync).

#include <optional>
#include <string_view>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "game/server/records/AccountRecords.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/records/ServerResponse.h"

namespace game {

class ServerInfoService : public BaseServerService {
 public:
  static constexpr std::string_view GET_SERVER_TIME_ENDPOINT = "/server-v2/getServerTime";
  static constexpr std::string_view CONN_INFO_ENDPOINT = "/server-v2/connInfo";

  engine::Task<std::optional<ServerObjectResponse>> GetServerTimeAsync();
  engine::Task<std::optional<ServerResponse<ConnectionInfoData>>> GetConnectionInfoAsync();

  // "utcTimeString" read as a date-time with offset (a text without one is the device's local
  // time), converted to UTC.
  static engine::DateTime ParseServerTime(const std::optional<ServerObjectResponse>& response);
  // 1970-01-01T00:00:00 UTC plus "utcTime" seconds.
  static engine::DateTime ParseServerTimeFromUnix(const std::optional<ServerObjectResponse>& response);

  // Nothing (without a log) for an absent or failed reply or an empty text; nothing with the
  // parse log for a text that cannot be read.
  static std::optional<engine::DateTime> TryParseServerTime(const std::optional<ServerObjectResponse>& response);
  // Nothing (without a log) for an absent or failed reply; nothing with the range log for a
  // number outside years 1 to 9999.
  static std::optional<engine::DateTime> TryParseServerTimeFromUnix(
      const std::optional<ServerObjectResponse>& response);

 private:
  template <class R>
  engine::Task<std::optional<R>> SendInfoRequestAsync(std::string_view endpoint, RequestOptions options,
                                                      const char* failedText, const char* exceptionText);
};

}  // namespace game
