#pragma once
// The loopback game-server peer. It speaks the client's wire: POST bodies enciphered with the body
// cipher except on the plain paths, a bearer token on every authenticated path (a token it did not
// issue gets HTTP 401), and the reply envelope on every answer. State lives in SQLite.
//
//   devserver::DevServer server({.dbPath = ":memory:", .passPhrase = ...});
//   int port = server.Start(0);   // 127.0.0.1 only; 0 picks a free port
//   ...
//   server.Stop();                // also done by the destructor

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "devserver/AccountStore.h"
#include "devserver/WorldFixture.h"
#include "devserver/Database.h"
#include "devserver/DevAnalytics.h"
#include "devserver/FaultHooks.h"
#include "devserver/RequestJournal.h"
#include "devserver/ServerContent.h"
#include "devserver/RouteTable.h"
#include "devserver/routes/LogRoutes.h"

namespace httplib {
class Server;
}

namespace devserver {

// What a connection may take of the server (see LoopbackHttpServer.h).
struct ConnectionLimits {
  int64_t requestDeadlineMs = 10'000;      // a request's line, headers and body, from its first byte
  int64_t idleMs = 5'000;                  // a connection that sends nothing (before or between requests)
  int64_t writeTimeoutMs = 5'000;          // each write of a reply the client does not take
  size_t maxHeadBytes = 64 * 1024;         // a request's line and headers together
  size_t maxRequestsPerConnection = 100;
  size_t maxWorkers = 256;                 // connections served at once
};

struct DevServerOptions {
  std::string dbPath = ":memory:";
  std::string passPhrase;                  // the body cipher's shared pass phrase (required)
  std::function<int64_t()> clockMs;        // Unix milliseconds; the system clock when empty
  std::string requiredVersion = "0.0.0";   // connInfo: older clients must update
  std::string latestVersion = "0.0.0";     // connInfo: older clients are offered an update
  bool maintenance = false;                // login replies report maintenance
  bool arkMaintenance = false;             // "/ark/enter" answers the Ark's maintenance code
  bool hordeMaintenance = false;           // "/infinityRanking/enter" answers the horde's maintenance code
  int64_t tokenLifetimeMs = AccountStore::DEFAULT_TOKEN_LIFETIME_MS;  // an access token's life
  std::string maintenanceStartTime;
  std::string maintenanceEndTime;
  // Enciphered replies whose JSON is longer than this are sent as Base64 gzip inside the cipher
  // (the client inflates texts starting "H4sI"); 0 never compresses.
  size_t compressRepliesOverBytes = 64 * 1024;
  // The request journal's file (RequestJournal.h); empty: the VORDAN_DEVSERVER_JOURNAL variable,
  // else no journal.
  std::string journalPath;
  ConnectionLimits connectionLimits;
  // The balance tables served (<Name>.json); empty: the assets' JsonFiles folder.
  std::string balanceTablesDir;
  // The ranked modes' authored content (ModeSeasons.h); empty: tools/devserver/ModeSeasons.json.
  std::string modeSeasonsPath;
  // What each account may keep (RouteTable.h).
  RouteLimits routeLimits;
  // The stand-in store's receipt key (StoreReceipts.h); empty: read from its setting.
  std::string storeReceiptKey;
  // The save records (key -> checked text, AccountFixture.h) every new guest account starts with;
  // empty: new accounts start empty.
  std::map<std::string, std::string> accountFixtureRecords;
  // The platform identity tokens' signing key (PlatformIdentity.h); empty: its setting, else the
  // database's own.
  std::string platformIdentityKey;
  // Named accounts and their world (WorldFixture.h), seeded once when the server is made.
  std::optional<WorldFixture> worldFixture;
  // Seeds the gachas' draws (GachaRoutes.h) together with each account's own draw counts, so
  // tests replay them; none: every draw is unpredictable (the executable without --seed).
  std::optional<int32_t> drawSeed = 1;
  // The data assets the chip gacha reads (GachaConfigData/, ChipEffects*Data/); empty: the
  // assets' ScriptableObjects folder.
  std::string dataAssetsDir;
  // The authored mail, notices and coupons (ServerContent.h); empty: none (the built-in coupons).
  std::string contentDir;
};

struct IncomingRequest {
  std::string path;
  std::string body;
  std::string authorization;  // the "Authorization" header
  std::string appVersion;     // the "AppVersion" header
};

struct OutgoingReply {
  int status = 200;
  std::string body;
  std::string contentType;
  std::optional<int32_t> code;  // the envelope's code; none when the body is no envelope
  std::string envelopeJson;     // the envelope as plain JSON, before any cipher
  bool dropConnection = false;  // close the connection instead of answering (a fault)
};

// The Unix milliseconds of an ISO-8601 instant ("2026-03-10T12:00:00Z"; a text without a zone
// is read as UTC); none when the text is no instant.
std::optional<int64_t> ParseInstantMs(std::string_view text);
// A clock that reads `startMs` now and then runs on at the speed of the system's steady clock.
std::function<int64_t()> ClockStartingAt(int64_t startMs);

class DevServer {
 public:
  explicit DevServer(DevServerOptions options);
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Binds 127.0.0.1:port (0 = a free port) and serves on a background thread. Returns the port.
  // Throws std::runtime_error when it cannot bind.
  int Start(int port = 0);
  // Stops serving and joins the thread; safe to call twice.
  void Stop();
  bool IsRunning() const;
  int Port() const { return _port; }

  // One request through the wire rules; the HTTP layer calls this for every POST.
  OutgoingReply Handle(const IncomingRequest& request);
  // Handle with the path's faults applied, then journaled.
  OutgoingReply Serve(const IncomingRequest& request);

  // Fault hooks (FaultHooks.h): settable while the server is serving.
  void AddFault(std::string path, Fault fault) { _faults.Add(std::move(path), std::move(fault)); }
  void AddFaultRule(FaultRule rule) { _faults.AddRule(std::move(rule)); }
  void SetFaultSeed(int32_t seed) { _faults.SetSeed(seed); }
  void ClearFaults() { _faults.Clear(); }
  // Faults met so far, and requests a delay or late-reply fault holds now (until their reply left).
  int64_t InjectedFaults() { return _faults.InjectedCount(); }
  int HeldRequests() const { return _held.load(); }
  // The error envelope for path (enciphered unless the path is plain).
  OutgoingReply Refusal(const std::string& path, int httpStatus, int32_t code, std::string message) const;

  // The route table, for registration before Start().
  RouteTable& Routes() { return _routes; }
  // Adds or replaces a route while the server may be serving.
  void AddRoute(std::string path, RouteHandler handler);
  Database& Db() { return _db; }
  AccountStore& Accounts() { return _accounts; }
  LogStore& LogRecords() { return _logs; }
  // The stored log records, oldest first (safe while serving).
  std::vector<LoggedRecord> Logs();
  // The events the client's analytics stand-ins posted to "/dev/analytics", oldest first.
  std::vector<DevAnalyticsEvent> AnalyticsEvents();
  const DevServerOptions& Options() const { return _options; }
  // What options.contentDir holds (empty without one).
  const ServerContent& Content() const { return _content; }
  int64_t NowMs() const;

 private:
  OutgoingReply Answer(const std::string& path, const RouteReply& reply, int64_t nowMs) const;
  std::string ExtractBearer(const std::string& authorization) const;
  OutgoingReply ServeWithFaults(const IncomingRequest& request);
  // Finds the route and the caller's account (with _handleMutex held); the refusal when there is
  // no such path or the path needs a token the server did not issue.
  std::optional<OutgoingReply> Admit(const IncomingRequest& request, RequestContext& context,
                                     const RouteHandler*& handler);

  DevServerOptions _options;
  ServerContent _content;
  Database _db;
  AccountStore _accounts;
  LogStore _logs;
  DevAnalyticsStore _analytics;
  RouteTable _routes;
  FaultTable _faults;
  std::atomic<int> _held{0};
  std::unique_ptr<RequestJournal> _journal;
  std::mutex _handleMutex;  // one request at a time touches the state (routes, database)
  std::unique_ptr<httplib::Server> _http;
  std::thread _thread;
  int _port = 0;
};

}  // namespace devserver
