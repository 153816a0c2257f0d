// devserver --port P --db PATH [--required-version V] [--latest-version V] [--max-account-bytes N]
//           [--faults FILE] [--seed N] [--account-fixture FILE] [--fixture FILE] [--now T]
//           [--mode-seasons FILE] [--content DIR]
// Serves the game's wire on 127.0.0.1:P (0 picks a free port, printed on stdout) with its state in
// the SQLite file PATH (":memory:" keeps it in memory). Stops on SIGINT or SIGTERM.
// --max-account-bytes caps what one account may store (save and result records; default 16 MiB).
// --fixture FILE: named accounts and the world around them (WorldFixture.h), seeded once
//   before listening; a broken file exits 2 with nothing written.
// --account-fixture FILE: every new guest account starts with the save records of FILE (a JSON
// object of save key -> record with "player", "currency" and "progress"); a file that is not
// valid stops the start with exit 2.
// --mode-seasons FILE: the ranked modes' content (ModeSeasons.h) in place of
//   tools/devserver/ModeSeasons.json; a broken file (the default one included) exits 2 with one line.
// --content DIR: the authored mail, notices and coupons (ServerContent.h); a broken file exits 2.
// --now T starts the server's clock at the ISO-8601 UTC instant T (2026-03-10T12:00:00Z); it then
// runs on at real speed. Without it the server reads the system clock.
// With VORDAN_DEVSERVER_JOURNAL=FILE every answered request is appended to FILE as one JSON line.
// --seed N seeds the gachas' draws (GachaRoutes.h), so a test replays them; without it every
// draw is unpredictable.
// --faults FILE injects the faults of a JSON list of rules (FaultHooks.h), their chances drawn
// from a source seeded with --seed (1 when not given); each injected fault is logged on stderr and
// "devserver: N faults injected" is printed when the server stops. A bad file is refused at start
// with one line and exit code 2.

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/AccountFixture.h"
#include "devserver/DevServer.h"
#include "devserver/ServerContent.h"
#include "devserver/ModeSeasons.h"
#include "engine/crypto/CipherSettings.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: devserver --port P --db PATH [--required-version V] [--latest-version V] "
               "[--max-account-bytes N] [--faults FILE] [--seed N] [--account-fixture FILE] [--fixture FILE] [--now T] "
               "[--mode-seasons FILE] [--content DIR]\n");
}

bool ParseSeed(const std::string& text, int32_t& seed) {
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0 || value < INT32_MIN || value > INT32_MAX) return false;
  seed = static_cast<int32_t>(value);
  return true;
}

// The rules of a fault file; none (with the reason) when it cannot be read or is not well formed.
std::optional<std::vector<devserver::FaultRule>> ReadFaultFile(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read it";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return devserver::ParseFaultRules(text.str(), error);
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
  std::vector<devserver::FaultRule> faultRules;
  int32_t faultSeed = 1;
  bool seeded = false;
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
    } else if (arg == "--faults") {
      std::string error;
      std::optional<std::vector<devserver::FaultRule>> rules = ReadFaultFile(value, error);
      if (!rules) {
        std::fprintf(stderr, "devserver: bad fault file %s: %s\n", value.c_str(), error.c_str());
        return 2;
      }
      faultRules = std::move(*rules);
    } else if (arg == "--seed") {
      if (!ParseSeed(value, faultSeed)) {
        std::fprintf(stderr, "devserver: invalid seed %s\n", value.c_str());
        return 2;
      }
      seeded = true;
    } else if (arg == "--account-fixture") {
      std::string why;
      std::optional<devserver::AccountFixture> fixture = devserver::AccountFixture::Load(value, why);
      if (!fixture) {
        std::fprintf(stderr, "devserver: fixture %s: %s\n", value.c_str(), why.c_str());
        return 2;
      }
      options.accountFixtureRecords = std::move(fixture->records);
    } else if (arg == "--fixture") {
      std::string why;
      std::optional<devserver::WorldFixture> fixture = devserver::WorldFixture::Load(value, why);
      if (!fixture) {
        std::fprintf(stderr, "devserver: fixture %s: %s\n", value.c_str(), why.c_str());
        return 2;
      }
      options.worldFixture = std::move(*fixture);
    } else if (arg == "--content") {
      std::string why;
      if (!devserver::ServerContent::Load(value, why)) {
        std::fprintf(stderr, "devserver: content %s: %s\n", value.c_str(), why.c_str());
        return 2;
      }
      options.contentDir = value;
    } else if (arg == "--mode-seasons") {
      options.modeSeasonsPath = value;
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

  try {
    devserver::ModeSeasons::Load(options.modeSeasonsPath.empty() ? devserver::ModeSeasons::DefaultPath()
                                                                 : std::filesystem::path(options.modeSeasonsPath));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "devserver: invalid mode seasons file: %s\n", e.what());
    return 2;
  }

  std::optional<std::string> passPhrase = engine::crypto::LoadPassPhrase();
  if (!passPhrase) {
    std::fprintf(stderr, "devserver: no valid cipher pass phrase (see assets/Config/server.json)\n");
    return 1;
  }
  options.passPhrase = std::move(*passPhrase);
  options.drawSeed = seeded ? std::optional<int32_t>(faultSeed) : std::nullopt;

  // Block the stop signals before any thread starts, so only sigwait below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    devserver::DevServer server(std::move(options));
    server.SetFaultSeed(faultSeed);
    for (devserver::FaultRule& rule : faultRules) server.AddFaultRule(std::move(rule));
    int bound = server.Start(port);
    std::printf("devserver listening on 127.0.0.1:%d\n", bound);
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Stop();
    if (!faultRules.empty()) {
      std::printf("devserver: %lld faults injected\n", static_cast<long long>(server.InjectedFaults()));
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "devserver: %s\n", e.what());
    return 1;
  }
  return 0;
}
