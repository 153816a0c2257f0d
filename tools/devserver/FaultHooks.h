#pragma once
// Faults a test can make the loopback server answer with, set per path. Each path keeps a queue
// of faults; a request to that path takes the front one, which stays at the front until it has
// been used `times` times (negative: for good). A path without faults is answered normally.
//
//   server.AddFault("/server-v2/connInfo", devserver::Fault::Status(503));   // once
//   server.AddFault("/account/sessionCheck", devserver::Fault::Banned(601, "G-1"));
//   server.AddFault("/gameData/save", devserver::Fault::Refused());             // the save is not kept
//   server.ClearFaults();

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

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
};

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
};

class FaultTable {
 public:
  void Add(std::string path, Fault fault);
  void Clear();
  // The fault the next request to path meets, counted as used; none when the path has none.
  std::optional<Fault> Take(std::string_view path);
  // Sleeps up to ms; returns early (false) when Interrupt() is called meanwhile.
  bool Sleep(int ms);
  // Wakes every Sleep (the server is stopping); later Sleeps return at once until Resume().
  void Interrupt();
  void Resume();

 private:
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _interrupted = false;
  std::map<std::string, std::deque<Fault>, std::less<>> _faults;
};

}  // namespace devserver
