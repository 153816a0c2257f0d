// Runs the built devserver executable the way ./run.sh does and talks to it over loopback.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/crypto/BodyCipher.h"
#include "engine/assets/AssetPath.h"
#include "engine/crypto/CipherSettings.h"
#include "engine/net/ServerPaths.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

// Passed to posix_spawn as the child's environment, so a variable the test sets before it creates
// a DevServerProcess reaches the executable.
extern char** environ;

namespace {

// build/<preset>/tests/devserver_tests -> build/<preset>/tools/devserver/devserver
std::filesystem::path DevServerBinary() {
  // The link names the running test executable, so the result does not depend on the working
  // directory. It relies on the Linux /proc file system.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "tools" / "devserver" / "devserver";
}

// Owns one child process and the read end of the pipe on its standard output. A positive _pid
// means a child that still has to be reaped; Wait and Terminate reset it to -1 once waitpid has
// run, so the destructor neither signals nor waits for a process id the system may have given to
// another process.
class DevServerProcess {
 public:
  // `--port 0 --db :memory:` and the extra arguments; standard error goes to errFile when given.
  explicit DevServerProcess(const std::filesystem::path& binary, std::vector<std::string> extra = {},
                            const std::filesystem::path& errFile = {}) {
    // If no pipe can be made, _pid stays -1 and _out stays null; ReadPort then returns 0 and the
    // test stops at its port check.
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // These actions run in the child, in the order they are added: the pipe's write end becomes
    // standard output, then the child's copy of the read end is closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (!errFile.empty())
      posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Port 0 lets the system pick a free port, which ReadPort learns from the output, so tests
    // running side by side do not fight over a number. The in-memory database gives each process
    // an empty start.
    std::vector<std::string> args = {binary.string(), "--port", "0", "--db", ":memory:"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    // argv holds pointers into the strings of args, so args must be complete before this loop and
    // stay unchanged until posix_spawn returns. The list ends with a null pointer, as exec
    // requires.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    // posix_spawn returns an error number and leaves the pid unspecified on failure, hence the
    // explicit -1.
    if (posix_spawn(&_pid, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own copy of the write end. While it stayed open, fgets would
    // never see the end of the output after the child exits, and ReadPort would hang on a refused
    // start.
    close(fds[1]);
    _out = fdopen(fds[0], "r");
  }
  // The child is reaped before the read end is closed, so anything it prints while stopping still
  // has a reader and does not raise SIGPIPE.
  ~DevServerProcess() {
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
    if (_out) fclose(_out);
  }

  // Reads the "listening" line; 0 when the process ended without one.
  int ReadPort() {
    char line[256];
    if (!_out || !fgets(line, sizeof line, _out)) return 0;
    std::string text(line);
    size_t colon = text.rfind(':');
    return colon == std::string::npos ? 0 : std::stoi(text.substr(colon + 1));
  }

  // The next line of standard output (empty at its end).
  std::string ReadLine() {
    // The newline stays in the result, so expected texts must include it. A line longer than 255
    // characters comes back in pieces over several calls.
    char line[256];
    if (!_out || !fgets(line, sizeof line, _out)) return {};
    return line;
  }
  // Waits for the process to end by itself; its exit status.
  int Wait() {
    // Blocks until the child exits, so it suits a start that is expected to be refused. The result
    // is the raw wait status, to be read with WIFEXITED and WEXITSTATUS.
    int status = -1;
    waitpid(_pid, &status, 0);
    _pid = -1;
    return status;
  }

  // Sends SIGTERM and returns the exit status.
  int Terminate() {
    // Callers check the port first, so _pid names a started child here. The pipe stays open, so
    // lines printed during shutdown can still be read with ReadLine afterwards.
    int status = -1;
    kill(_pid, SIGTERM);
    waitpid(_pid, &status, 0);
    _pid = -1;
    return status;
  }

 private:
  pid_t _pid = -1;
  FILE* _out = nullptr;
};

}  // namespace

TEST(DevServerProcessTest, AnswersAnEncipheredServerTimeAndStopsOnSigterm) {
  std::filesystem::path binary = DevServerBinary();
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no devserver executable at " << binary;
  std::optional<std::string> passPhrase = engine::crypto::LoadPassPhrase();
  ASSERT_TRUE(passPhrase);

  DevServerProcess process(binary);
  int port = process.ReadPort();
  ASSERT_GT(port, 0);

  httplib::Client client("127.0.0.1", port);
  std::string body = engine::crypto::EncryptEnvelope(R"({"deviceUniqId":"process-test"})", *passPhrase);
  auto result = client.Post("/server-v2/getServerTime", body, "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 200);
  auto deciphered = engine::crypto::DecryptEnvelope(result->body, *passPhrase);
  ASSERT_TRUE(deciphered.Ok());
  auto envelope = nlohmann::ordered_json::parse(deciphered.text);
  EXPECT_FALSE(envelope["hasError"].get<bool>());
  EXPECT_GT(envelope["utcTime"].get<int64_t>(), 0);

  // A process killed by SIGTERM's default action would make WIFEXITED false, so these checks show
  // that the executable handles the signal and leaves with 0.
  int status = process.Terminate();
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(DevServerProcessTest, CommandLinePeerKeepsTheJournalNamedInItsEnvironment) {
  std::filesystem::path binary = DevServerBinary();
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no devserver executable at " << binary;
  support::TempDir dir;
  const std::filesystem::path journal = dir.Path() / "journal.jsonl";
  // Must be set before the process is created, because the child gets its environment at the
  // moment of the spawn.
  support::ScopedEnv env("VORDAN_DEVSERVER_JOURNAL", journal.c_str());
  DevServerProcess process(binary);
  int port = process.ReadPort();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto result = client.Post("/account/sessionCheck", "{}", "application/x-www-form-urlencoded");
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 401);
  // The journal is read only after the process has ended, so no write to it can still be pending.
  process.Terminate();
  std::ifstream in(journal);
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  // The whole object is compared, so an extra field in the journal line fails the test as well as
  // a wrong one.
  EXPECT_EQ(nlohmann::ordered_json::parse(line),
            nlohmann::ordered_json::parse(R"({"path":"/account/sessionCheck","status":401,"code":401})"));
}

TEST(DevServerProcessTest, FaultFileDrivesTheHooksAndABadOneIsRefusedAtStart) {
  std::filesystem::path binary = DevServerBinary();
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no devserver executable at " << binary;
  support::TempDir dir;
  const std::filesystem::path faults = dir.Path() / "faults.json";
  const std::filesystem::path err = dir.Path() / "err.txt";
  // Gives an empty string when the file cannot be opened.
  auto readAll = [](const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };

  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the process reads it. With a count of 1 the rule answers the first request with
  // 502 and lets the second through to the route.
  std::ofstream(faults) << R"([{"path": "/server-v2/*", "kind": "status", "status": 502, "count": 1}])";
  DevServerProcess process(binary, {"--faults", faults.string(), "--seed", "9"}, err);
  int port = process.ReadPort();
  ASSERT_GT(port, 0);
  httplib::Client client("127.0.0.1", port);
  auto first = client.Post("/server-v2/getServerTime", "{}", "application/x-www-form-urlencoded");
  auto second = client.Post("/server-v2/getServerTime", "{}", "application/x-www-form-urlencoded");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->status, 502);
  EXPECT_EQ(second->status, 400);  // the route itself: "{}" is no envelope
  process.Terminate();
  // ReadPort took the first line of output, so this is the second one, read from the pipe after
  // the process has gone.
  EXPECT_EQ(process.ReadLine(), "devserver: 1 faults injected\n");
  EXPECT_NE(readAll(err).find("kind=status, path=/server-v2/getServerTime"), std::string::npos);

  // Rewrites the same file with an unknown kind. The second process opens err.txt with O_TRUNC, so
  // the comparison below sees only its own message.
  std::ofstream(faults, std::ios::trunc) << R"([{"path": "*", "kind": "drop", "count": 1}])";
  DevServerProcess refused(binary, {"--faults", faults.string()}, err);
  // The process ends without printing a port, so the read meets the end of the output and gives 0.
  EXPECT_EQ(refused.ReadPort(), 0);
  int status = refused.Wait();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string line = readAll(err);
  EXPECT_EQ(line, "devserver: bad fault file " + faults.string() +
                      ": rule 1: unknown kind \"drop\" (drop_before, drop_after, delay, late_reply, empty_reply, status)\n");
}

TEST(DevServerProcessTest, ABadAccountCapExitsTwoWithOneLine) {
  std::filesystem::path binary = DevServerBinary();
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no devserver executable at " << binary;
  // Zero, a negative number, a word, and twenty nines, which exceed the largest 64-bit value
  // (about 1.8e19).
  for (const char* cap : {"0", "-5", "lots", "99999999999999999999"}) {
    // The shell merges standard error into the pipe, so the comparison covers both streams. The
    // single quotes keep a path with spaces in one piece.
    const std::string command =
        "'" + binary.string() + "' --port 0 --db :memory: --max-account-bytes " + cap + " 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string printed;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, out)) printed += buffer;
    // The loop has read to the end of the output first; pclose then waits for the shell, whose
    // status is that of the command.
    const int status = pclose(out);
    EXPECT_TRUE(WIFEXITED(status)) << cap;
    EXPECT_EQ(WEXITSTATUS(status), 2) << cap;
    EXPECT_EQ(printed, std::string("devserver: invalid --max-account-bytes ") + cap +
                           " (a positive number of bytes)\n");
  }
}

namespace {

// One call to the command-line peer as the game makes it: the device's base field, the body
// enciphered except on the plain paths, the bearer token; the reply's envelope (null when none).
nlohmann::ordered_json CallPeer(int port, const std::string& passPhrase, const std::string& path,
                                nlohmann::ordered_json body, const std::string& token = {}) {
  // The same id is the guest's platform_data in GuestToken, so the calls of one test come from the
  // device that logged in. The body is taken by value because this field is added to it.
  body["deviceUniqId"] = "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf";
  std::string text = body.dump();
  if (!engine::net::ShouldSkipEncryption(path)) text = engine::crypto::EncryptEnvelope(text, passPhrase);
  httplib::Client client("127.0.0.1", port);
  httplib::Headers headers = {{"Platform", "ANDROID"}, {"AppVersion", "1.0.0"}};
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  auto result = client.Post(path.c_str(), headers, text, "application/x-www-form-urlencoded");
  if (!result) return nullptr;
  // Parsing without exceptions marks bad text as discarded. A plain reply is accepted here; an
  // enciphered one is not JSON, so it is deciphered and parsed again.
  auto parsed = nlohmann::ordered_json::parse(result->body, nullptr, false);
  if (parsed.is_discarded()) {
    auto deciphered = engine::crypto::DecryptEnvelope(result->body, passPhrase);
    if (deciphered.Ok()) parsed = nlohmann::ordered_json::parse(deciphered.text, nullptr, false);
  }
  return parsed.is_discarded() ? nullptr : parsed;
}

std::string GuestToken(int port, const std::string& passPhrase) {
  auto login = CallPeer(port, passPhrase, "/account/createAccountOrLogin",
                        {{"platform_type", "GUEST"}, {"platform_data", "a0a1a2a3a4a5a6a7a8a9aaabacadaeaf"},
                         {"language", "ko-KR"}, {"originalSystemCode", "Korean"}});
  // A reply without a hasError field counts as a failure, and the caller then gets an empty token.
  if (login.is_null() || login.value("hasError", true)) return {};
  return login["data"]["userData"].value("access_token", std::string());
}

}  // namespace

// The Ark fixture against the executable: at Friday noon the fixture's guest gets a season whose
// window holds the peer's time, is refused 6003, clears 6001 and is second behind the rival; a
// peer started on Monday at 01:00 UTC answers the entry with the tally's code.
TEST(DevServerProcessTest, TheArkFixtureSeasonAtTheGivenClock) {
  std::filesystem::path binary = DevServerBinary();
  if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no devserver executable at " << binary;
  std::optional<std::string> passPhrase = engine::crypto::LoadPassPhrase();
  ASSERT_TRUE(passPhrase);
  const std::string fixture = std::string(VORDAN_ASSETS_DIR) + "/../tools/devserver/fixtures/ark.json";
  {
    // The inner scope stops this process before the Monday one starts.
    DevServerProcess process(binary, {"--now", "2026-01-09T12:00:00Z", "--fixture", fixture});
    const int port = process.ReadPort();
    ASSERT_GT(port, 0);
    const std::string token = GuestToken(port, *passPhrase);
    ASSERT_FALSE(token.empty());
    auto enter = CallPeer(port, *passPhrase, "/ark/enter", nlohmann::ordered_json::object(), token);
    ASSERT_FALSE(enter.is_null());
    ASSERT_FALSE(enter["hasError"].get<bool>()) << enter.dump();
    const auto& season = enter["data"]["seasonData"];
    const std::string now = "2026-01-09T12:00:00.000Z";
    // ISO times of the same fixed width sort as text in the order of time, so strings can be
    // compared directly.
    EXPECT_LE(season["rankingStartDate"].get<std::string>(), now);
    EXPECT_GE(season["rankingEndDate"].get<std::string>(), now);
    // False for a missing reply as well as for a refusal.
    auto clear = [&](int stage) {
      auto reply = CallPeer(port, *passPhrase, "/ark/clear", {{"stage_id", stage}, {"atk", 150}, {"card_count", 1}}, token);
      return !reply.is_null() && !reply["hasError"].get<bool>();
    };
    EXPECT_FALSE(clear(6003));
    EXPECT_TRUE(clear(6001));
    auto rank = CallPeer(port, *passPhrase, "/ark/getRank", nlohmann::ordered_json::object(), token);
    ASSERT_FALSE(rank.is_null());
    EXPECT_EQ(rank["data"]["myRankInfo"]["rank"], 2);
    EXPECT_EQ(rank["data"]["rankingResult"][0]["nick_name"], "ArkRival");
  }
  DevServerProcess monday(binary, {"--now", "2026-01-12T01:00:00Z", "--fixture", fixture});
  const int port = monday.ReadPort();
  ASSERT_GT(port, 0);
  const std::string token = GuestToken(port, *passPhrase);
  auto enter = CallPeer(port, *passPhrase, "/ark/enter", nlohmann::ordered_json::object(), token);
  ASSERT_FALSE(enter.is_null());
  EXPECT_TRUE(enter["hasError"].get<bool>());
  // This 6001 is the reply code in the envelope, not the stage id cleared above.
  EXPECT_EQ(enter["code"], 6001);
}
