// devserver --port P --db PATH [--required-version V] [--latest-version V] [--max-account-bytes N]
//           [--now T]
// Serves the game's wire on 127.0.0.1:P (0 picks a free port, printed on stdout) with its state in
// the SQLite file PATH (":memory:" keeps it in memory). Stops on SIGINT or SIGTERM.
// --max-account-bytes caps what one account may store (save and result records; default 16 MiB).
// --now T starts the server's clock at the ISO-8601 UTC instant T (2026-03-10T12:00:00Z); it then
// runs on at real speed. Without it the server reads the system clock.
// With VORDAN_DEVSERVER_JOURNAL=FILE every answered request is appended to FILE as one JSON line.

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/DevServer.h"
#include "engine/crypto/CipherSettings.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: devserver --port P --db PATH [--required-version V] [--latest-version V] "
               "[--max-account-bytes N] [--now T]\n");
}

bool ParsePort(const std::string& text, int& port) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

bool ParseByteCount(const std::string& text, int64_t& bytes) {
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno == ERANGE || value <= 0) return false;
  bytes = value;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int port = -1;
  devserver::DevServerOptions options;
  options.dbPath.clear();
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    std::string value = argv[++i];
    if (arg == "--port") {
      if (!ParsePort(value, port)) {
        std::fprintf(stderr, "devserver: invalid port %s\n", value.c_str());
        return 2;
      }
    } else if (arg == "--db") {
      options.dbPath = value;
    } else if (arg == "--required-version") {
      options.requiredVersion = value;
    } else if (arg == "--latest-version") {
      options.latestVersion = value;
    } else if (arg == "--max-account-bytes") {
      if (!ParseByteCount(value, options.routeLimits.maxAccountBytes)) {
        std::fprintf(stderr, "devserver: invalid --max-account-bytes %s (a positive number of bytes)\n", value.c_str());
        return 2;
      }
    } else if (arg == "--now") {
      const std::optional<int64_t> startMs = devserver::ParseInstantMs(value);
      if (!startMs) {
        std::fprintf(stderr, "devserver: invalid --now %s (an ISO-8601 instant such as 2026-03-10T12:00:00Z)\n",
                     value.c_str());
        return 2;
      }
      options.clockMs = devserver::ClockStartingAt(*startMs);
    } else {
      Usage();
      return 2;
    }
  }
  if (port < 0 || options.dbPath.empty()) {
    Usage();
    return 2;
  }

  std::optional<std::string> passPhrase = engine::crypto::LoadPassPhrase();
  if (!passPhrase) {
    std::fprintf(stderr, "devserver: no valid cipher pass phrase (see assets/Config/server.json)\n");
    return 1;
  }
  options.passPhrase = std::move(*passPhrase);

  // Block the stop signals before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    devserver::DevServer server(std::move(options));
    int bound = server.Start(port);
    std::printf("devserver listening on 127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "devserver: %s\n", e.what());
    return 1;
  }
  return 0;
}
