#pragma once
// The envelope of every game-server reply. Its "data" carries the operation's own record T.
// Server and transport failures reach callers as an envelope with hasError set (or as no
// envelope at all), never as an exception.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/util/Json.h"

namespace game {

template <typename T>
struct ServerResponse {
  int32_t code = 0;           // 101/601 banned, 9997 session expired (handled by the pipeline)
  std::string message;        // the server's text, or the failure text of a client-made envelope
  std::string localizeKey;    // the error text's localisation key; taken before "message"
  std::string originalUrl;    // the request path as echoed by the server
  std::string utcTimeString;  // the server's time, ISO 8601
  int64_t utcTime = 0;        // the server's time, Unix seconds
  bool exitSignal = false;
  bool hasError = false;
  std::optional<T> data;      // absent or null on failure

  VORDAN_JSON_FIELDS(ServerResponse, code, message, localizeKey, originalUrl, utcTimeString, utcTime, exitSignal,
                     hasError, data)

  // The envelope a service or facade answers for a failure on the client's side: hasError set,
  // the message given, everything else at its default.
  static ServerResponse MakeError(std::string failureMessage) {
    ServerResponse response;
    response.hasError = true;
    response.message = std::move(failureMessage);
    return response;
  }
};

// A reply whose data the client does not read ("object").
using ServerObjectResponse = ServerResponse<engine::json::Json>;

// Reads a reply text into an envelope. Unknown keys are ignored, missing keys keep their defaults;
// a text that is not a JSON object, or a member of the wrong kind, gives no envelope and the
// reason in `error`.
template <typename T>
std::optional<ServerResponse<T>> ParseServerResponse(std::string_view text, std::string* error = nullptr) {
  engine::json::JsonError failure;
  std::optional<ServerResponse<T>> response = engine::json::FromJsonText<ServerResponse<T>>(text, &failure);
  if (!response && error) *error = failure.ToString();
  return response;
}

}  // namespace game
