#pragma once
// Faults the loopback server can answer with, for tests and for scripted runs.
//
// Per path: each path keeps a queue of faults; a request to that path takes the front one, which
// stays at the front until it has been used `times` times (negative: for good).
//
//   server.AddFault("/server-v2/connInfo", devserver::Fault::Status(503));   // once
//   server.AddFault("/account/sessionCheck", devserver::Fault::Banned(601, "G-1"));
//   server.AddFault("/gameData/save", devserver::Fault::Refused());             // the save is not kept
//   server.AddFault("/gameData/saveAll", devserver::Fault::DropAfter());        // kept, reply lost
//   server.ClearFaults();
//
// By rule: a rule matches paths by a pattern ('*' stands for any run of characters) and hits
// either its first `count` matching requests or each matching request with a chance of one in
// `oneIn`, drawn from the table's source, which SetSeed makes repeatable. A path's own queue is
// asked first, then the rules in order; the first that hits is the request's fault.
// `devserver --faults FILE` reads the rules from a JSON list (ParseFaultRules):
//
//   [{"path": "/gameData/*", "kind": "drop_after", "count": 2},
//    {"path": "*", "kind": "status", "status": 502, "one_in": 40},
//    {"path": "/stage/clear", "kind": "delay", "delay_ms": 12000, "one_in": 10}]
//
// Kinds there: "drop_before", "drop_after", "delay" (held, then served: it lands late),
// "late_reply" (served at once, its reply held), "empty_reply" (a success with an empty list as
// its data, the route not run: a server that finds nothing of the account) and "status" (500 to
// 599, with "status").
// "delay_ms" defaults to DEFAULT_LATE_MS, past the client's 10 s time-out.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Random.h"

namespace devserver {

enum class FaultKind {
  HttpStatus,              // answers the status with an error envelope; the route does not run
  Delay,                   // waits delayMs, then answers normally (a client's time-out runs out first)
  Banned,                  // an envelope with code 101 or 601 (and data.gamerId when one is given)
  SessionExpired,          // an envelope with code 9997
  GzipReply,               // the normal envelope as Base64 gzip ("H4sI...") inside the cipher
  PlainReplyOnCipherPath,  // the normal envelope as plain JSON, even on an enciphered path
  MalformedBody,           // a body that is not a JSON object (enciphered on an enciphered path)
  Refused,                 // HTTP 200 with an error envelope (code, "Refused"); the route does not run
  DropBefore,              // the connection closes without a reply; the route does not run
  DropAfter,               // the route runs (its effect stays), then the connection closes without a reply
  LateReply,               // the route runs at once; its reply is held delayMs
  EmptyReply,              // HTTP 200 with a success envelope whose data is an empty list; the route does not run
};

// The name of a kind in fault files and logs ("drop_before", ...; the test-only kinds by their
// enumerator's name).
std::string_view FaultKindName(FaultKind kind);

struct Fault {
  FaultKind kind = FaultKind::HttpStatus;
  int httpStatus = 500;
  int32_t code = 0;
  std::string bannedGamerId;
  int delayMs = 0;
  int times = 1;

  static Fault Status(int httpStatus, int times = 1) { return {FaultKind::HttpStatus, httpStatus, 0, {}, 0, times}; }
  static Fault Delay(int delayMs, int times = 1) { return {FaultKind::Delay, 200, 0, {}, delayMs, times}; }
  static Fault Banned(int32_t code = 101, std::string gamerId = {}, int times = 1) {
    return {FaultKind::Banned, 200, code, std::move(gamerId), 0, times};
  }
  static Fault SessionExpired(int times = 1) { return {FaultKind::SessionExpired, 200, 9997, {}, 0, times}; }
  static Fault Of(FaultKind kind, int times = 1) { return {kind, 200, 0, {}, 0, times}; }
  // The server declines the request (a save it does not keep): answered at once, never retried.
  static Fault Refused(int32_t code = 500, int times = 1) { return {FaultKind::Refused, 200, code, {}, 0, times}; }
  static Fault DropBefore(int times = 1) { return Of(FaultKind::DropBefore, times); }
  static Fault DropAfter(int times = 1) { return Of(FaultKind::DropAfter, times); }
  static Fault LateReply(int delayMs, int times = 1) { return {FaultKind::LateReply, 200, 0, {}, delayMs, times}; }
  static Fault EmptyReply(int times = 1) { return Of(FaultKind::EmptyReply, times); }
};

struct FaultRule {
  static constexpr int DEFAULT_LATE_MS = 12'000;

  std::string pattern;  // '*' matches any run of characters, everything else itself
  Fault fault;          // its `times` is not used
  int count = 0;        // the first `count` matching requests (0: by chance)
  int oneIn = 0;        // else one matching request in `oneIn`
};

// True when path matches the pattern as a whole.
bool MatchesFaultPattern(std::string_view pattern, std::string_view path);

// The rules of a fault file's text; none, with the reason in `error` (which rule, what is wrong),
// when the text is not a list of well-formed rules.
std::optional<std::vector<FaultRule>> ParseFaultRules(std::string_view text, std::string& error);

class FaultTable {
 public:
  void Add(std::string path, Fault fault);
  void AddRule(FaultRule rule);
  // Seeds the source of the rules' chances (a fixed seed by default).
  void SetSeed(int32_t seed);
  void Clear();
  // The fault the next request to path meets, counted as used; none when nothing hits.
  std::optional<Fault> Take(std::string_view path);
  // Sleeps up to ms; returns early (false) when Interrupt() is called meanwhile.
  bool Sleep(int ms);
  // Wakes every Sleep (the server is stopping); later Sleeps return at once until Resume().
  void Interrupt();
  void Resume();

  // Faults handed out so far.
  int64_t InjectedCount();

 private:
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _interrupted = false;
  std::map<std::string, std::deque<Fault>, std::less<>> _faults;
  std::vector<FaultRule> _rules;
  engine::Random _chance{1};
  int64_t _injected = 0;
};

}  // namespace devserver
