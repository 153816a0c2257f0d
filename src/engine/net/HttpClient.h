#pragma once
// HttpClient: HTTP requests over libcurl's multi interface, polled from the frame loop (step 3,
// a Tasks hook), one client per engine runtime. Nothing runs on another thread: a request's
// task completes inside the poll, on the main loop.
//
//   engine::net::HttpRequest request{.url = base + "/server-v2/getServerTime", .body = text};
//   request.headers = {{"content-type", "application/x-www-form-urlencoded"}, {"Platform", "ANDROID"}};
//   engine::net::HttpResponse response = co_await engine::net::HttpClient::Current().SendAsync(request);
//   if (response.result == HttpResult::Success) ... response.status, response.body
//
// Every transfer goes out with the request's connect and whole-transfer limits, no retries, no
// redirects, no automatic decompression, no response cache, and at most maxResponseBytes of body
// kept (a longer body fails the transfer). Headers go out in the order given. Only https URLs
// (certificate and host name checked) and http://127.0.0.1 are sent; any other URL fails at once
// with HttpResult::Refused and nothing leaves the machine.
//
// Per-host settings (process-wide, main thread): a transfer uses the settings of its URL's host,
// else those of the wildcard host "*", else the defaults below. With HTTP/2 on, an https transfer
// offers HTTP/2 (TLS negotiates it where the server speaks it) and plain http stays HTTP/1.1; with
// it off every transfer is HTTP/1.1. The HTTP/2 timings apply to the transfers of a host whose
// HTTP/2 is on: the connection timeout tightens the connect limit, the idle time bounds how long
// an unused connection is kept for reuse. libcurl sends HTTP/2 keep-alive pings only when asked
// through a handle that holds the idle connection, which transfers on the multi handle never
// have, so the ping interval is kept but no ping goes out.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"

namespace engine {
class Engine;
}

namespace engine::net {

inline constexpr size_t DEFAULT_MAX_RESPONSE_BYTES = 10u * 1024u * 1024u;

// Built with designated initialisers (as above): every field but the url has its default.
struct HttpRequest {
  std::string url;
  std::string method = "POST";
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};
  double connectTimeoutSeconds = 10.0;
  double timeoutSeconds = 10.0;
  size_t maxResponseBytes = DEFAULT_MAX_RESPONSE_BYTES;
};

// How a transfer ended.
enum class HttpResult {
  Success,          // a response arrived, status 2xx or 304
  ProtocolError,    // a response arrived with another status
  ConnectionError,  // no response: unreachable, refused, timed out, TLS failure
  DataProcessingError,  // the response body went past maxResponseBytes
  Refused,          // the URL is not one this client sends to
};
std::string_view HttpResultName(HttpResult result);

struct HttpResponse {
  HttpResult result = HttpResult::ConnectionError;
  int32_t status = 0;         // 0 without a response
  std::string statusMessage;  // the reason phrase of the status line ("Service Unavailable")
  std::string body;
  std::string error;          // what failed, for logs (never holds headers or the body)
  bool timedOut = false;
  // No connection to the server was made, or nothing was sent over it (refused, no such host, no
  // connection within the connect limit, a refused URL): the server is not there, as opposed to
  // one that took the request and failed it.
  bool unreachable = false;

  bool IsSuccess() const { return result == HttpResult::Success; }
};

// The HTTP/2 connection settings of one host; a timing of 0 leaves it to the library.
struct Http2ConnectionSettings {
  bool enableHttp2Connections = true;
  double timeoutSeconds = 0.0;        // connect limit of an HTTP/2 connection
  double pingFrequencySeconds = 0.0;  // keep-alive ping interval (kept, see above)
  double maxIdleTimeSeconds = 0.0;    // longest idle time of a connection kept for reuse
};

struct HttpHostSettings {
  Http2ConnectionSettings http2ConnectionSettings;
};

// The host every other host falls back to.
inline constexpr std::string_view ANY_HOST = "*";

// True for https URLs and for http://127.0.0.1[:port] URLs; otherwise false with the reason.
bool IsAllowedUrl(std::string_view url, std::string* reason = nullptr);
// "scheme://host[:port]" of an address (its path dropped); empty without a scheme.
std::string OriginOf(const std::string& url);

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The client of the current runtime (made on first use, destroyed with the runtime).
  static HttpClient& Current();

  // Starts the transfer now; the task completes in a later poll. A refused URL completes at once.
  Task<HttpResponse> SendAsync(HttpRequest request);

  size_t InFlight() const;
  // The requests asked for since the client was made, refused ones included.
  uint64_t Sent() const;
  // Drives the transfers without finishing them: blocks (wall time) until one in flight has
  // ended or maxWait has passed; true when one ended or none was in flight. Its task still
  // completes in the next poll. For tests that step a manual clock.
  bool WaitForTransferEnd(std::chrono::milliseconds maxWait);

  // Stepped runs (a headless run of N frames on a stepped clock) treat a transfer as taking no
  // game time: with this on, every poll first waits (wall time, at most 30 s) until the transfers
  // in flight have ended, so a request sent in one frame is answered in the next. Off by default
  // (tests step their clock and wait for transfers themselves).
  static void SetSettleTransfersEachPoll(bool settle);

  // The settings of `host` (ignoring case; ANY_HOST for the fallback), made from the defaults on
  // first use; changes apply to the transfers started afterwards.
  static HttpHostSettings& HostSettings(std::string_view host);
  // What a transfer to `host` uses: its own settings, else those of ANY_HOST, else the defaults.
  static HttpHostSettings ResolveHostSettings(std::string_view host);
  // Forgets every host's settings.
  static void ResetHostSettings();

  // Called by RuntimeLocal: adds the poll hook.
  void Attach(Engine& engine);
  // One poll: moves the transfers on and completes the ended ones.
  void Poll();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine::net
