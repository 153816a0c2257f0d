/*
 * Sends HTTP requests through one libcurl multi handle that moves only when the caller drives it.
 * SendAsync checks the URL, builds a Transfer that owns everything libcurl points into, and hands
 * back its task. libcurl then fills the response through the Transfer's callbacks while Poll or
 * WaitForTransferEnd runs the handle. Only Poll collects ended transfers, turns libcurl's code and
 * the HTTP status into a result and completes their tasks. Host settings and the settle flag are
 * process-wide and have no lock; they are shared by all clients.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <list>
#include <map>
#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine::net {
namespace {

constexpr std::string_view LOOPBACK_HOST = "127.0.0.1";

// Must run before other libcurl use; both the constructor and IsAllowedUrl call it, since a URL
// can be checked before any client exists.
void EnsureCurlGlobal() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Copies the part out because libcurl allocates the text and it has to go back through curl_free.
// A part the URL lacks comes back as an empty string.
std::string UrlPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

std::string Lower(std::string text) {
  // The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
  // 127 can be as plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Rounds to the nearest millisecond, so 0.0126 s gives 13. Zero, negative and below half a
// millisecond all give 0, which libcurl reads as its default connect limit or as no whole-transfer
// limit.
long Milliseconds(double seconds) { return seconds > 0.0 ? static_cast<long>(seconds * 1000.0 + 0.5) : 0L; }

// The parts of a URL the client decides by (all empty when it does not parse).
struct UrlParts {
  bool parsed = false;
  std::string scheme;
  std::string host;
  std::string user;
};

UrlParts ParseUrl(std::string_view url) {
  UrlParts parts;
  CURLU* handle = curl_url();
  const std::string text(url);
  // No flags are passed, so a URL without a scheme, such as "example.com/x", does not parse
  // instead of having a scheme guessed.
  parts.parsed = handle != nullptr && curl_url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK;
  if (parts.parsed) {
    parts.scheme = Lower(UrlPart(handle, CURLUPART_SCHEME));
    parts.host = Lower(UrlPart(handle, CURLUPART_HOST));
    parts.user = UrlPart(handle, CURLUPART_USER);
  }
  if (handle) curl_url_cleanup(handle);
  return parts;
}

std::map<std::string, HttpHostSettings>& HostSettingsTable() {
  static std::map<std::string, HttpHostSettings> table;
  return table;
}

// The HTTP version and the HTTP/2 timings a transfer to `host` goes with.
void ApplyHostSettings(CURL* easy, const HttpRequest& request, const std::string& host) {
  const Http2ConnectionSettings h2 = HttpClient::ResolveHostSettings(host).http2ConnectionSettings;
  long connectMs = Milliseconds(request.connectTimeoutSeconds);
  if (!h2.enableHttp2Connections) {
    } else {
    curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_2TLS));
    const long h2ConnectMs = Milliseconds(h2.timeoutSeconds);
    // The shorter limit wins, with 0 meaning not set: a request limit of 10000 ms and a host limit
    // of 3000 give 3000, while a host limit of 20000 leaves 10000.
    if (h2ConnectMs > 0 && (connectMs == 0 || h2ConnectMs < connectMs)) connectMs = h2ConnectMs;
    // libcurl takes whole seconds here, so a fraction is rounded up: 0.2 becomes 1 rather than 0.
    if (h2.maxIdleTimeSeconds > 0.0)
      curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, static_cast<long>(std::ceil(h2.maxIdleTimeSeconds)));
    if (h2.pingFrequencySeconds > 0.0)
      curl_easy_setopt(easy, CURLOPT_UPKEEP_INTERVAL_MS, Milliseconds(h2.pingFrequencySeconds));
  }
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectMs);
}

}  // namespace

HttpHostSettings& HttpClient::HostSettings(std::string_view host) {
  // Even a mere lookup inserts an entry, and from then on that host no longer falls back to
  // ANY_HOST. The reference stays valid until ResetHostSettings clears the table.
  return HostSettingsTable()[Lower(std::string(host))];
}

HttpHostSettings HttpClient::ResolveHostSettings(std::string_view host) {
  const auto& table = HostSettingsTable();
  // A host's own entry replaces the wildcard entry as a whole; the two are not merged field by
  // field.
  if (auto own = table.find(Lower(std::string(host))); own != table.end()) return own->second;
  if (auto any = table.find(std::string(ANY_HOST)); any != table.end()) return any->second;
  return HttpHostSettings{};
}

void HttpClient::ResetHostSettings() { HostSettingsTable().clear(); }

std::string_view HttpResultName(HttpResult result) {
  switch (result) {
    case HttpResult::Success: return "Success";
    case HttpResult::ProtocolError: return "ProtocolError";
    case HttpResult::ConnectionError: return "ConnectionError";
    case HttpResult::DataProcessingError: return "DataProcessingError";
    case HttpResult::Refused: return "Refused";
  }
  // Reached only by a value outside the enum. With no default case, compilers can warn when a new
  // enumerator is not handled.
  return "Unknown";
}

std::string OriginOf(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  const auto path = url.find('/', scheme + 3);
  return path == std::string::npos ? url : url.substr(0, path);
}

bool IsAllowedUrl(std::string_view url, std::string* reason) {
  EnsureCurlGlobal();
  auto fail = [reason](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  const UrlParts parts = ParseUrl(url);
  if (!parts.parsed || parts.host.empty()) return fail("not a valid URL");
  if (!parts.user.empty()) return fail("a URL with user information");
  if (parts.scheme == "https") return true;
  if (parts.scheme == "http" && parts.host == LOOPBACK_HOST) return true;
  return fail("only https, or http to 127.0.0.1, is sent");
}

// One request from sending to completion. libcurl holds raw pointers to this object, its strings
// and its error buffer, so it must stay at one address until the easy handle leaves the multi
// handle.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  HttpResponse response;
  bool tooLarge = false;
  TaskCompletionSource<HttpResponse> done;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (headers) curl_slist_free_all(headers);
    if (easy) curl_easy_cleanup(easy);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    // Checked before appending, so the kept body never exceeds the limit. With a limit of 10 and 8
    // bytes held, 2 more are accepted and 3 more fail. The flag lets Poll tell this failure from a
    // connection error.
    if (t->response.body.size() + bytes > t->request.maxResponseBytes) {
      t->tooLarge = true;
      return 0;  // fails the transfer
    }
    t->response.body.append(data, bytes);
    return bytes;
  }

  // Keeps the reason phrase of the last status line ("HTTP/1.1 503 Service Unavailable").
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    const size_t bytes = size * count;
    std::string_view line(data, bytes);
    if (line.starts_with("HTTP/")) {
      size_t first = line.find(' ');
      // For "HTTP/1.1 503 Service Unavailable" the spaces are at 8 and 12, so the reason starts at
      // 13. A status line without a second space gives an empty reason.
      size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
      std::string_view reason = second == std::string_view::npos ? std::string_view() : line.substr(second + 1);
      while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n')) reason.remove_suffix(1);
      t->response.statusMessage = std::string(reason);
    }
    // Any other count would make libcurl abort the transfer.
    return bytes;
  }
};

struct HttpClient::Impl {
  CURLM* multi = nullptr;
  std::list<std::unique_ptr<Transfer>> transfers;
  uint64_t sent = 0;
};

HttpClient::HttpClient() : _impl(std::make_unique<Impl>()) {
  EnsureCurlGlobal();
  _impl->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Easy handles have to leave the multi handle before ~Transfer cleans them up, and the multi
  // handle goes last.
  for (auto& t : _impl->transfers) curl_multi_remove_handle(_impl->multi, t->easy);
  _impl->transfers.clear();
  if (_impl->multi) curl_multi_cleanup(_impl->multi);
}

HttpClient& HttpClient::Current() { return RuntimeLocal<HttpClient>::Get(); }

void HttpClient::Attach(Engine& engine) {
  // The hook captures this, so the client must still exist whenever the engine runs its Tasks
  // hooks.
  engine.AddFrameHook(FramePhase::Tasks, [this] { Poll(); });
}

size_t HttpClient::InFlight() const { return _impl->transfers.size(); }

uint64_t HttpClient::Sent() const { return _impl->sent; }

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
  ++_impl->sent;
  auto transfer = std::make_unique<Transfer>();
  // The request moves in before any option is set, because libcurl will point into this copy and
  // not into the parameter.
  transfer->request = std::move(request);
  Task<HttpResponse> task = transfer->done.GetTask();

  std::string reason;
  if (!IsAllowedUrl(transfer->request.url, &reason)) {
    transfer->response.result = HttpResult::Refused;
    transfer->response.error = "refused URL: " + reason;
    transfer->response.unreachable = true;
    // The task is complete before the caller receives it, and the transfer never enters the list,
    // so Poll does not see it.
    transfer->done.TrySetResult(transfer->response);
    return task;
  }

  CURL* easy = curl_easy_init();
  transfer->easy = easy;
  Transfer* t = transfer.get();
  const HttpRequest& r = t->request;
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect would bypass the check made by IsAllowedUrl. A 301 therefore reaches the caller as
  // a ProtocolError.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  ApplyHostSettings(easy, r, ParseUrl(r.url).host);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeoutSeconds));
  curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 0L);
  // The loopback peer is reached directly, whatever proxy the environment names.
  if (r.url.starts_with("http://")) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
  if (r.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy the body; it reads from t->request until the transfer ends. The
    // explicit size below lets the body contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  } else {
    // Changes only the method word; the body is not handed to libcurl on this path.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  for (const auto& [name, value] : r.headers) t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
  t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, t);

  CURLMcode added = curl_multi_add_handle(_impl->multi, easy);
  if (added != CURLM_OK) {
    t->response.result = HttpResult::ConnectionError;
    t->response.error = curl_multi_strerror(added);
    t->done.TrySetResult(t->response);
    return task;
  }
  // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl stay
  // valid.
  _impl->transfers.push_back(std::move(transfer));
  int running = 0;
  curl_multi_perform(_impl->multi, &running);  // sends what it can at once
  return task;
}

bool HttpClient::WaitForTransferEnd(std::chrono::milliseconds maxWait) {
  if (_impl->transfers.empty()) return true;
  const auto deadline = std::chrono::steady_clock::now() + maxWait;
  // Counts transfers that ended but were not yet collected by Poll, so in that case running is
  // already lower and the call returns true at once.
  const int inFlight = static_cast<int>(_impl->transfers.size());
  for (;;) {
    int running = 0;
    curl_multi_perform(_impl->multi, &running);
    if (running < inFlight) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    // Waits for socket activity in slices of at most 50 ms, then drives the handle again and
    // checks the deadline.
    curl_multi_poll(_impl->multi, nullptr, 0, static_cast<int>(std::min<int64_t>(left.count(), 50)), nullptr);
  }
}

namespace {
bool& SettleTransfers() {
  static bool settle = false;
  return settle;
}
}  // namespace

void HttpClient::SetSettleTransfersEachPoll(bool settle) { SettleTransfers() = settle; }

void HttpClient::Poll() {
  if (_impl->transfers.empty()) return;
  int running = 0;
  curl_multi_perform(_impl->multi, &running);
  if (SettleTransfers()) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Past the deadline the loop gives up without failing anything; unfinished transfers stay in
    // the list for later polls.
    while (running > 0 && std::chrono::steady_clock::now() < deadline) {
      curl_multi_poll(_impl->multi, nullptr, 0, 50, nullptr);
      curl_multi_perform(_impl->multi, &running);
    }
  }
  std::vector<std::unique_ptr<Transfer>> ended;
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(_impl->multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Handle and code are copied out first, because removing the handle below invalidates the
    // message.
    CURL* easy = message->easy_handle;
    const CURLcode code = message->data.result;
    auto it = std::find_if(_impl->transfers.begin(), _impl->transfers.end(),
                           [easy](const std::unique_ptr<Transfer>& t) { return t->easy == easy; });
    if (it == _impl->transfers.end()) continue;
    curl_multi_remove_handle(_impl->multi, easy);
    Transfer& t = **it;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResponse& response = t.response;
    response.status = static_cast<int32_t>(status);
    if (code == CURLE_OK) {
      // 204 and 304 count as Success; 301 and 404 are ProtocolError, and their body is kept.
      response.result = (status >= 200 && status <= 299) || status == 304 ? HttpResult::Success
                                                                           : HttpResult::ProtocolError;
    } else if (t.tooLarge) {
      // The partial body is dropped, but the status stays, so a response can carry 200 together
      // with this result.
      response.result = HttpResult::DataProcessingError;
      response.error = "the response body is larger than " + std::to_string(t.request.maxResponseBytes) + " bytes";
      response.body.clear();
    } else {
      response.result = HttpResult::ConnectionError;
      response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      // A time-out before any request byte went out never had a connection to send it on.
      long sent = 0;
      curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &sent);
      // A time-out after request bytes went out is not unreachable, since the server may have
      // acted on the request.
      response.unreachable = code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
                             code == CURLE_COULDNT_RESOLVE_PROXY || (response.timedOut && sent == 0);
      response.error = t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : curl_easy_strerror(code);
      response.status = 0;
      response.body.clear();
    }
    // Ownership moves to the ended list before the node is erased, which keeps the Transfer alive
    // until its task completes.
    ended.push_back(std::move(*it));
    _impl->transfers.erase(it);
  }
  // Completed after the list is settled: a continuation may start new transfers.
  for (auto& t : ended) t->done.TrySetResult(t->response);
}

}  // namespace engine::net
