#pragma once
// The paths the loopback server answers. Each path has one handler; whether it needs a bearer
// token and whether it travels enciphered follow the client's own rules (engine/net/ServerPaths.h),
// so a route only says what it answers. Every server feature adds its paths here through a
// Register...Routes function (see DevServer.cpp).
//
// Every request reaches its handler through Serve, which holds it to the checks every route
// passes: the body's numbers and save records first (RequestChecks.h), then the handler in one
// transaction, whose writes are kept only while the caller's account stays within its cap on
// stored bytes. A route gets all of it by being registered.

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

using Json = nlohmann::ordered_json;

class Database;

// Result codes of the envelope's "code". 101, 601 (ban) and 9997 (expired session) mean
// something to the client's pipeline and are never sent for anything else.
namespace ReplyCode {
inline constexpr int32_t OK = 0;
inline constexpr int32_t BAD_REQUEST = 400;
inline constexpr int32_t UNAUTHORIZED = 401;
inline constexpr int32_t FORBIDDEN = 403;
inline constexpr int32_t NOT_FOUND = 404;
inline constexpr int32_t REQUEST_TIMEOUT = 408;
inline constexpr int32_t CONFLICT = 409;
inline constexpr int32_t PAYLOAD_TOO_LARGE = 413;  // a body, path or stored text past its cap
inline constexpr int32_t SERVER_ERROR = 500;
// Refusals of the checks every route passes (RequestChecks.h).
inline constexpr int32_t ACCOUNT_STORAGE_FULL = 4131;  // a write past the account's cap on stored bytes
inline constexpr int32_t UNKNOWN_SAVE_KEY = 4221;      // a save record under a key outside the save catalogue
inline constexpr int32_t MALFORMED_RECORD = 4222;      // a save record that is no whole JSON object, or holds a
                                                       // member of the wrong kind
inline constexpr int32_t OUT_OF_RANGE = 4223;          // a number outside its field's range
}  // namespace ReplyCode

// What the route table allows an account. The default is generous: a full save catalogue of a
// long-played account takes well under a megabyte.
struct RouteLimits {
  static constexpr int64_t DEFAULT_MAX_ACCOUNT_BYTES = 16LL * 1024 * 1024;
  int64_t maxAccountBytes = DEFAULT_MAX_ACCOUNT_BYTES;  // save records and result records together
};

struct RouteReply {
  int32_t code = ReplyCode::OK;
  std::string message;
  std::string localizeKey;
  bool hasError = false;
  Json data = nullptr;
  int httpStatus = 200;

  static RouteReply Ok(Json data = nullptr) {
    RouteReply reply;
    reply.data = std::move(data);
    return reply;
  }
  // A refusal the client reads as an envelope with "hasError" set (HTTP 200).
  static RouteReply Error(int32_t code, std::string message) {
    RouteReply reply;
    reply.code = code;
    reply.message = std::move(message);
    reply.hasError = true;
    return reply;
  }
};

struct RequestContext {
  std::string path;
  Json body;                       // the request object (always a JSON object)
  std::string gamerId;             // the caller's account on authenticated paths
  std::string token;               // the bearer token on authenticated paths
  std::string appVersion;          // the "AppVersion" header
  int64_t nowMs = 0;               // the server's clock for this request
  Database* db = nullptr;

  // Members of the body, with a fallback when absent or of another type (an integer that no
  // int64_t holds counts as another type).
  std::string Text(std::string_view key, std::string fallback = {}) const;
  std::optional<int64_t> Integer(std::string_view key) const;
};

using RouteHandler = std::function<RouteReply(RequestContext&)>;

// The longest text a request field may hold, in bytes of UTF-8. A route that stores a field
// checks its cap; a longer text is refused with PAYLOAD_TOO_LARGE, "<field> is longer than N bytes".
struct TextCap {
  std::string_view field;
  size_t maxBytes;
};
// The refusal of the first text field of the body past its cap; nothing when all fit.
std::optional<RouteReply> CheckTextCaps(const RequestContext& request, std::span<const TextCap> caps);

// A text a route stores for other players to read (a chat line): the route table refuses, before
// the route runs, a field that is absent, no text, blank, longer than `maxCharacters` code
// points, or holds a control character (C0 and C1 controls, DEL, bidirectional overrides and
// isolates, line and paragraph separators, noncharacters); a line feed is allowed at most
// `maxLineBreaks` times. The refusal carries the route's own code and localisation key. A text
// the player may leave empty (a guild notice) is `optional`: absent or empty, it passes.
struct TextRule {
  std::string_view field;
  size_t maxCharacters = 0;
  size_t maxLineBreaks = 0;
  int32_t code = ReplyCode::BAD_REQUEST;
  std::string_view localizeKey;
  bool optional = false;
};

class RouteTable {
 public:
  // Replaces an earlier handler of the same path (and its text rules).
  void Add(std::string path, RouteHandler handler, std::vector<TextRule> texts = {});
  const RouteHandler* Find(std::string_view path) const;
  size_t Size() const { return _routes.size(); }

  // Runs `handler` (found for request.path) behind the checks every route passes and the text
  // rules of its path: a request that breaks a rule gets its refusal and its handler never runs; on a signed-in path the handler
  // runs in one transaction that is rolled back, with ACCOUNT_STORAGE_FULL, when it leaves the
  // account past limits().maxAccountBytes. A handler that throws leaves nothing behind either.
  RouteReply Serve(const RouteHandler& handler, RequestContext& request) const;

  void SetLimits(RouteLimits limits) { _limits = limits; }
  const RouteLimits& Limits() const { return _limits; }

 private:
  std::map<std::string, RouteHandler, std::less<>> _routes;
  std::map<std::string, std::vector<TextRule>, std::less<>> _texts;
  RouteLimits _limits;
};

}  // namespace devserver
