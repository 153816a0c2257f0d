// The loopback peer under hostile requests and load, over real HTTP on 127.0.0.1: every request
// gets its refusal as an envelope, and the peer keeps answering a normal call at once. The
// HostileRoutesTest cases below also leave the database file as it was, byte for byte.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "devserver/DevServer.h"
#include "devserver/RecordRules.h"
#include "devserver/routes/AccountRoutes.h"
#include "devserver/routes/GuildRaidRoutes.h"
#include "engine/assets/AssetPath.h"
#include "engine/crypto/BodyCipher.h"
#include "engine/net/NicknameRule.h"
#include "support/DevServerFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using testsupport::DevServerFixture;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

namespace {

// Sanitizer builds run the cipher and the parser many times slower, so the largest bodies shrink
// there; the plain builds send the sizes the peer must stand.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif
#else
constexpr bool SANITIZED = false;
#endif

// One TCP connection to the peer, written to byte for byte.
class RawConnection {
 public:
  explicit RawConnection(int port) {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (_fd >= 0 && connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
  }
  ~RawConnection() { Close(); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return _fd >= 0; }
  bool Send(const std::string& bytes) {
    size_t sent = 0;
    while (_fd >= 0 && sent < bytes.size()) {
      ssize_t n = send(_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return _fd >= 0;
  }
  // Everything the peer sends until it closes the connection or `timeout` passes.
  std::string ReadUntilClosed(std::chrono::milliseconds timeout, bool* closed = nullptr) {
    std::string received;
    const auto end = Clock::now() + timeout;
    bool ended = false;
    while (_fd >= 0 && Clock::now() < end) {
      pollfd p{_fd, POLLIN, 0};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left, 1))) <= 0) continue;
      char buffer[64 * 1024];
      ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
      if (n <= 0) {
        ended = true;
        break;
      }
      received.append(buffer, static_cast<size_t>(n));
    }
    if (closed) *closed = ended;
    return received;
  }
  // What the peer sends until `text` has arrived, the connection closes or `timeout` passes.
  std::string ReadUntilText(const std::string& text, std::chrono::milliseconds timeout) {
    std::string received;
    const auto end = Clock::now() + timeout;
    while (_fd >= 0 && Clock::now() < end && received.find(text) == std::string::npos) {
      pollfd p{_fd, POLLIN, 0};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (poll(&p, 1, static_cast<int>(std::max<int64_t>(left, 1))) <= 0) continue;
      char buffer[4096];
      ssize_t n = recv(_fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      received.append(buffer, static_cast<size_t>(n));
    }
    return received;
  }
  // Tells the peer nothing more follows (it may still answer).
  void EndSending() {
    if (_fd >= 0) shutdown(_fd, SHUT_WR);
  }
  void Close() {
    if (_fd >= 0) close(_fd);
    _fd = -1;
  }

 private:
  int _fd = -1;
};

struct RawReply {
  int status = 0;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
  std::optional<Json> envelope;  // the (deciphered) reply envelope
};

RawReply ParseReply(const std::string& raw, const std::string& passPhrase) {
  RawReply reply;
  size_t headEnd = raw.find("\r\n\r\n");
  if (raw.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos) return reply;
  reply.status = std::stoi(raw.substr(9, 3));
  size_t lineStart = raw.find("\r\n") + 2;
  while (lineStart < headEnd) {
    size_t lineEnd = raw.find("\r\n", lineStart);
    std::string line = raw.substr(lineStart, lineEnd - lineStart);
    size_t colon = line.find(':');
    if (colon != std::string::npos) {
      std::string name = line.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
    }
    lineStart = lineEnd + 2;
  }
  reply.body = raw.substr(headEnd + 4);
  Json parsed = Json::parse(reply.body, nullptr, false);
  if (parsed.is_discarded()) {
    auto deciphered = engine::crypto::DecryptEnvelope(reply.body, passPhrase);
    if (deciphered.Ok()) parsed = Json::parse(deciphered.text, nullptr, false);
  }
  if (!parsed.is_discarded() && parsed.is_object()) reply.envelope = std::move(parsed);
  return reply;
}

// A whole request as the game sends it, closing the connection after the reply.
std::string PostText(const std::string& path, const std::string& body, const std::string& token = {}) {
  std::string text = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAppVersion: 1.0.0\r\n";
  if (!token.empty()) text += "Authorization: Bearer " + token + "\r\n";
  text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
          "\r\nConnection: close\r\n\r\n" + body;
  return text;
}

RawReply Exchange(DevServerFixture& peer, const std::string& requestText) {
  RawConnection connection(peer.Port());
  if (!connection.Send(requestText)) return {};
  connection.EndSending();
  return ParseReply(connection.ReadUntilClosed(std::chrono::seconds(10)), peer.PassPhrase());
}

std::string Enciphered(const DevServerFixture& peer, const std::string& json) {
  return engine::crypto::EncryptEnvelope(json, peer.PassPhrase());
}

// A JSON object of `keys` distinct keys, about 1.7 MiB for 80,000 of them.
std::string WideObject(size_t keys) {
  std::string text = "{";
  for (size_t i = 0; i < keys; ++i) {
    if (i > 0) text += ',';
    text += "\"key-" + std::to_string(i) + "\":\"value\"";
  }
  return text + "}";
}

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when unknown.
int64_t StatusKiB(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(name + ":", 0) == 0) return std::stoll(line.substr(name.size() + 1));
  }
  return -1;
}

// Resets the process's peak resident size to its current one; false when the system cannot.
bool ResetPeakResidentSize() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return clear.good() && StatusKiB("VmHWM") <= StatusKiB("VmRSS") + 1024;
}

// A normal enciphered call answers, and in well under a second.
void ExpectAnswersAtOnce(DevServerFixture& peer, const std::string& after) {
  const auto start = Clock::now();
  auto reply = peer.Post("/server-v2/getServerTime");
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  EXPECT_EQ(reply.status, 200) << "after " << after;
  ASSERT_TRUE(reply.envelope) << "after " << after;
  EXPECT_FALSE((*reply.envelope)["hasError"].get<bool>()) << "after " << after;
  EXPECT_LT(took.count(), 1000) << "after " << after;
}

}  // namespace

TEST(DevServerHostileTest, EveryHostileRequestGetsItsRefusalAsAnEnvelope) {
  DevServerFixture peer;
  peer.Server().AddRoute("/gameData/echo", [](devserver::RequestContext& request) {
    return devserver::RouteReply::Ok({{"value", request.Text("value")}});
  });
  const std::string token = peer.LoginAsGuest("hostile-device");
  ASSERT_FALSE(token.empty());
  std::string foreignToken;
  {
    DevServerFixture other;
    foreignToken = other.LoginAsGuest("hostile-device");
    ASSERT_FALSE(foreignToken.empty());
  }
  const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
  const std::string deepArray = std::string(300, '[') + std::string(300, ']');
  std::string deepObject;
  for (int i = 0; i < 300; ++i) deepObject += "{\"a\":";
  deepObject += "0" + std::string(300, '}');
  const std::string longText(64 * 1024, 'd');
  std::string manyHeaders;  // 100 KB of short header lines
  for (int i = 0; i < 2'000; ++i) manyHeaders += "X-Pad-" + std::to_string(i) + ": " + std::string(40, 'h') + "\r\n";

  struct Case {
    std::string name;
    std::string request;
    int status;
    int32_t code;
    std::string originalUrl;  // checked when not empty
  };
  const Case cases[] = {
      {"forged token", PostText("/account/sessionCheck", Enciphered(peer, "{}"), token + "0"), 401, 401, ""},
      {"token of another peer", PostText("/account/sessionCheck", Enciphered(peer, "{}"), foreignToken), 401, 401,
       ""},
      {"token in another scheme",
       "POST /account/sessionCheck HTTP/1.1\r\nAuthorization: Basic " + token +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
       401, 401, ""},
      {"body past the size limit",
       "POST /server-v2/getServerTime HTTP/1.1\r\nContent-Length: 17000000\r\nConnection: close\r\n\r\n", 413, 413,
       ""},
      {"array nested 300 deep", PostText("/server-v2/getServerTime", Enciphered(peer, deepArray)), 400, 400, ""},
      {"object nested 300 deep", PostText("/server-v2/getServerTime", Enciphered(peer, deepObject)), 400, 400, ""},
      {"invalid UTF-8 in the path", PostText("/%FF", "{}"), 404, 404, "/" + replacement},
      {"invalid UTF-8 after a known path", PostText("/server-v2/getServerTime%C3%28", "{}"), 404, 404,
       "/server-v2/getServerTime" + replacement + "("},
      // (an enciphered body is read as UTF-8 with replacement characters, as the client writes it)
      {"invalid UTF-8 in a field of a plain body", PostText("/gameData/echo", "{\"value\":\"\xFF\xFE\"}", token), 400,
       400, ""},
      {"number for a text field",
       PostText("/account/createAccountOrLogin",
                Enciphered(peer, R"({"platform_type":"GUEST","platform_data":12345})")),
       200, 400, ""},
      {"array for a text field",
       PostText("/account/createAccountOrLogin",
                Enciphered(peer, R"({"platform_type":["GUEST"],"platform_data":"device"})")),
       200, 400, ""},
      {"body that is a string", PostText("/server-v2/getServerTime", Enciphered(peer, R"("text")")), 400, 400, ""},
      {"body that is not JSON", PostText("/server-v2/getServerTime", Enciphered(peer, "{\"a\":")), 400, 400, ""},
      {"device id past its cap",
       PostText("/account/createAccountOrLogin",
                Enciphered(peer, Json{{"platform_type", "GUEST"}, {"platform_data", "device"},
                                      {"deviceUniqId", longText}}.dump())),
       200, 413, ""},
      {"platform data past its cap",
       PostText("/account/createAccountOrLogin",
                Enciphered(peer, Json{{"platform_type", "GUEST"}, {"platform_data", longText}}.dump())),
       200, 413, ""},
      {"headers past their cap",
       "POST /server-v2/getServerTime HTTP/1.1\r\n" + manyHeaders + "Content-Length: 0\r\nConnection: close\r\n\r\n",
       431, 413, ""},
      {"GET instead of POST", "GET /server-v2/getServerTime HTTP/1.1\r\nConnection: close\r\n\r\n", 404, 404, ""},
      {"unreadable request line", "NOT HTTP AT ALL\r\n\r\n", 400, 400, ""},
  };
  for (const Case& c : cases) {
    RawReply reply = Exchange(peer, c.request);
    EXPECT_EQ(reply.status, c.status) << c.name;
    EXPECT_FALSE(reply.headers.contains("exception_what")) << c.name;
    ASSERT_TRUE(reply.envelope) << c.name << ": " << reply.body.substr(0, 200);
    EXPECT_TRUE((*reply.envelope)["hasError"].get<bool>()) << c.name;
    EXPECT_EQ((*reply.envelope)["code"], c.code) << c.name;
    if (!c.originalUrl.empty()) {
      EXPECT_EQ((*reply.envelope)["originalUrl"], c.originalUrl) << c.name;
    }
    ExpectAnswersAtOnce(peer, c.name);
  }
}

TEST(DevServerHostileTest, AccountCreationLeavesNoAccountWithoutItsToken) {
  DevServerFixture peer;
  devserver::Database& db = peer.Server().Db();
  auto count = [&db](const char* table) {
    devserver::Statement st = db.Prepare(std::string("SELECT COUNT(*) FROM ") + table);
    return st.Step() ? st.ColumnInt64(0) : -1;
  };
  // The token cannot be stored (as when the process dies at that moment): nothing may remain.
  db.Execute(
      "CREATE TEMP TRIGGER refuse_tokens BEFORE INSERT ON access_tokens BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  EXPECT_TRUE(peer.LoginAsGuest("half-written").empty());
  EXPECT_EQ(count("accounts"), 0);
  EXPECT_EQ(count("platform_links"), 0);
  EXPECT_EQ(count("account_devices"), 0);

  db.Execute("DROP TRIGGER refuse_tokens");
  auto login =
      peer.Post("/account/createAccountOrLogin", {{"platform_type", "GUEST"}, {"platform_data", "half-written"}});
  ASSERT_TRUE(login.envelope);
  EXPECT_TRUE((*login.envelope)["data"]["isNewAccount"].get<bool>());
  EXPECT_EQ(count("accounts"), 1);
  EXPECT_EQ(count("access_tokens"), 1);
}

TEST(DevServerHostileTest, StoredTextsHaveCaps) {
  DevServerFixture peer;
  const std::string token = peer.LoginAsGuest("capped-device");
  ASSERT_FALSE(token.empty());
  struct Case {
    const char* path;
    const char* field;
    size_t cap;
  };
  const Case cases[] = {
      {"/account/createAccountOrLogin", "platform_type", 32},
      {"/account/createAccountOrLogin", "platform_data", 2048},
      {"/account/createAccountOrLogin", "platform_user_email", 320},
      {"/account/createAccountOrLogin", "deviceUniqId", 128},
      {"/account/linkOtherPlatformAccount", "platform_data", 2048},
      {"/account/linkOtherPlatformAccount", "platform_user_email", 320},
      {"/account/loginAccountByToken", "deviceUniqId", 128},
      {"/account/updateNickName", "nick_name", 64},
  };
  for (const Case& c : cases) {
    for (size_t size : {c.cap, c.cap + 1}) {
      Json body = {{"platform_type", "GOOGLE"}, {"platform_data", "google-user"}, {"token", token},
                   {"nick_name", "Keeper"}};
      peer.deviceId = "capped-device";
      body[c.field] = std::string(size, 'x');
      if (std::string_view(c.field) == "deviceUniqId") peer.deviceId = body[c.field];
      auto reply = peer.Post(c.path, body, token);
      ASSERT_TRUE(reply.envelope) << c.path << " " << c.field;
      const bool refused = (*reply.envelope)["code"] == devserver::ReplyCode::PAYLOAD_TOO_LARGE;
      EXPECT_EQ(refused, size > c.cap) << c.path << " " << c.field << " of " << size << " bytes";
    }
  }
  // A login with a device id of megabytes stores nothing of it.
  peer.deviceId = std::string(2 * 1024 * 1024, 'd');
  auto big = peer.Post("/account/createAccountOrLogin", {{"platform_type", "GUEST"}, {"platform_data", "big"}});
  ASSERT_TRUE(big.envelope);
  EXPECT_EQ((*big.envelope)["code"], devserver::ReplyCode::PAYLOAD_TOO_LARGE);
  devserver::Statement st =
      peer.Server().Db().Prepare("SELECT COALESCE(MAX(LENGTH(device_id)), 0) FROM account_devices");
  ASSERT_TRUE(st.Step());
  EXPECT_LE(st.ColumnInt64(0), 128);
}

TEST(DevServerHostileTest, DeepBodiesAreRefusedBeforeAnyTreeIsBuilt) {
  DevServerFixture peer;
  const size_t depth = SANITIZED ? 1'000'000 : 8'000'000;
  const std::string deep = Enciphered(peer, std::string(depth, '['));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    const bool measured = ResetPeakResidentSize();
    const int64_t before = StatusKiB("VmRSS");
    auto reply = peer.PostRaw("/server-v2/getServerTime", deep);
    const int64_t grewMiB = (StatusKiB("VmHWM") - before) / 1024;
    EXPECT_EQ(reply.status, 400) << "attempt " << attempt;
    ASSERT_TRUE(reply.envelope) << "attempt " << attempt;
    EXPECT_EQ((*reply.envelope)["code"], devserver::ReplyCode::BAD_REQUEST);
    if (measured) {
      std::printf("%zu \"[\" attempt %d: peak resident size %lld MiB (+%lld MiB)\n", depth, attempt,
                  static_cast<long long>(StatusKiB("VmHWM") / 1024), static_cast<long long>(grewMiB));
      EXPECT_LT(grewMiB, 300) << "attempt " << attempt;
    }
  }
  ExpectAnswersAtOnce(peer, "three deep bodies");
}

// Replies are gathered and sent whole; a "100 Continue" that the client waits on before it sends its
// body must still leave before the body is read.
TEST(DevServerHostileTest, AClientWaitingForContinueGetsItBeforeItSendsItsBody) {
  DevServerFixture peer;
  const std::string body = Enciphered(peer, "{}");
  std::string request = PostText("/server-v2/getServerTime", body);
  const size_t headEnd = request.find("\r\n\r\n");
  request.insert(headEnd + 2, "Expect: 100-continue\r\n");
  const std::string head = request.substr(0, request.size() - body.size());

  RawConnection connection(peer.Port());
  ASSERT_TRUE(connection.Send(head));
  const std::string interim = connection.ReadUntilText("\r\n\r\n", std::chrono::seconds(5));
  ASSERT_EQ(interim.rfind("HTTP/1.1 100 Continue\r\n", 0), 0u) << interim;
  ASSERT_TRUE(connection.Send(body));
  connection.EndSending();
  RawReply reply = ParseReply(connection.ReadUntilClosed(std::chrono::seconds(10)), peer.PassPhrase());
  EXPECT_EQ(reply.status, 200);
  EXPECT_TRUE(reply.envelope);
}

TEST(DevServerHostileTest, SlowAndIdleClientsDoNotShutOthersOut) {
  devserver::DevServerOptions options;
  options.connectionLimits.requestDeadlineMs = 3'000;
  options.connectionLimits.idleMs = 1'000;
  DevServerFixture peer(options);
  const auto start = Clock::now();

  // 40 clients that send the request line, then one header line every 2 s.
  constexpr int SLOW_CLIENTS = 40;
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < SLOW_CLIENTS; ++i) {
    slow.push_back(std::make_unique<RawConnection>(peer.Port()));
    ASSERT_TRUE(slow.back()->Connected());
    slow.back()->Send("POST /server-v2/getServerTime HTTP/1.1\r\nHost: 127.0.0.1\r\n");
  }
  std::atomic<bool> stopDripping = false;
  std::thread dripper([&] {
    for (int line = 0; line < 3 && !stopDripping; ++line) {
      for (int waited = 0; waited < 20 && !stopDripping; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      for (auto& connection : slow) connection->Send("X-Slow: " + std::to_string(line) + "\r\n");
    }
  });
  // An idle connection, and one kept alive after a whole request.
  RawConnection idle(peer.Port());
  RawConnection keptAlive(peer.Port());
  std::string normal = PostText("/server-v2/getServerTime", Enciphered(peer, "{}"));
  normal.replace(normal.find("Connection: close"), 17, "Connection: keep-alive");
  keptAlive.Send(normal);

  // One client sends an enciphered object of 80,000 keys meanwhile.
  RawReply wideReply;
  std::chrono::milliseconds wideTook{};
  std::thread wide([&] {
    const std::string request =
        PostText("/server-v2/getServerTime", Enciphered(peer, WideObject(SANITIZED ? 20'000 : 80'000)));
    const auto sent = Clock::now();
    RawConnection connection(peer.Port());
    connection.Send(request);
    wideReply = ParseReply(connection.ReadUntilClosed(std::chrono::seconds(30)), peer.PassPhrase());
    wideTook = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - sent);
  });
  for (int i = 0; i < 5; ++i) {
    ExpectAnswersAtOnce(peer, "40 slow clients and a wide body, call " + std::to_string(i + 1));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  wide.join();
  EXPECT_EQ(wideReply.status, 200);
  if (!SANITIZED) {
    EXPECT_LT(wideTook.count(), 3000);  // parsed in linear time
  }

  // Each slow client is cut off at the request deadline; the idle connections after the idle time.
  bool closed = false;
  idle.ReadUntilClosed(std::chrono::milliseconds(2'500), &closed);
  EXPECT_TRUE(closed) << "idle connection";
  std::string kept = keptAlive.ReadUntilClosed(std::chrono::milliseconds(2'500), &closed);
  EXPECT_TRUE(closed) << "kept-alive connection";
  EXPECT_EQ(ParseReply(kept, peer.PassPhrase()).status, 200);
  int cutOff = 0;
  for (auto& connection : slow) {
    const auto until = start + std::chrono::milliseconds(5'000);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    RawReply reply = ParseReply(connection->ReadUntilClosed(std::max(left, std::chrono::milliseconds(1)), &closed),
                                peer.PassPhrase());
    if (closed) ++cutOff;
    if (reply.status != 0) {
      EXPECT_EQ(reply.status, 408);
      EXPECT_TRUE(reply.envelope);
    }
  }
  EXPECT_EQ(cutOff, SLOW_CLIENTS);
  stopDripping = true;
  dripper.join();
  ExpectAnswersAtOnce(peer, "the slow clients were cut off");
}

// ---------------------------------------------------------------- hostile routes
// The routes under a hostile client, over real HTTP: every case is refused with its code and
// leaves the database file byte for byte as it was. The suite prints its tally at the end:
//   hostile routes: N cases, 0 accepted wrongly, 0 changed the database

namespace {

namespace Code = devserver::ReplyCode;

constexpr const char* HOSTILE_DEVICE = "hostile-routes-device";
constexpr int64_t INT32_MAX_VALUE = std::numeric_limits<int32_t>::max();

// The numbers every ruled field is tried with: below zero, the ends of int64_t, just past int32_t,
// and the two unsigned ends nlohmann reads without a sign.
struct HostileNumber {
  const char* name;
  Json value;
};
const std::vector<HostileNumber>& HostileNumbers() {
  static const std::vector<HostileNumber> numbers = {
      {"-1", -1},
      {"-2^63", std::numeric_limits<int64_t>::min()},
      {"2^31", INT32_MAX_VALUE + 1},
      {"2^63", uint64_t{1} << 63},
      {"2^64-1", std::numeric_limits<uint64_t>::max()},
  };
  return numbers;
}

Json StageClearBody() {
  return {{"profile_border", 1},
          {"profile_icon", 2},
          {"stage_id", 2001},
          {"equip_weapon", 0},
          {"equip_body", 0},
          {"atk", 500},
          {"applied_pass_type", 1},
          {"user_level", 4},
          {"units_info", Json::array({{{"unit_type", 3}, {"unit_level", 2}}})},
          {"minions_info",
           Json::array({{{"minion_id", 7}, {"enhance_level", 1}, {"minion_rarity", 2}, {"minion_rank", 1}}})}};
}
Json InfinityStageBody() {
  return {{"profile_border", 1}, {"profile_icon", 2}, {"applied_pass_type", 1}, {"equip_weapon", 0},
          {"equip_body", 0},     {"score", 9000},     {"atk", 500}};
}
Json ArkClearBody() {
  return {{"profile_border", 1}, {"profile_icon", 2}, {"applied_pass_type", 1},
          {"stage_id", 1},       {"atk", 500},        {"card_count", 4}};
}

std::string ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Texts no line another player reads may hold: the control characters of a terminal, a
// backspace run over a name, the bidirectional overrides, and a wall of line feeds.
struct HostileText {
  const char* name;
  Json text;  // null: absent
};
std::vector<HostileText> ControlCharacterTexts() {
  return {
      {"a NUL", std::string("hi\0there", 8)},
      {"an ESC sequence", "\x1b[2J\x1b[31mred"},
      {"a BEL", "ring\a"},
      {"a DEL", "a\x7f"},
      {"a backspace run", "admin" + std::string(5, '\b') + "user"},
      {"a carriage return", "a\rb"},
      {"a tab", "a\tb"},
      {"a C1 NEL", "a\xC2\x85" "b"},
      {"a right-to-left override", "abc\xE2\x80\xAE" "cba"},
      {"a left-to-right isolate", "abc\xE2\x81\xA6" "cba"},
      {"a line separator", "a\xE2\x80\xA8" "b"},
      {"150 line feeds around one letter", std::string(75, '\n') + "a" + std::string(75, '\n')},
  };
}

bool IsRefusedReply(const DevServerFixture::Reply& reply) {
  return !reply.envelope || reply.envelope->value("hasError", true);
}

}  // namespace

class HostileRoutesTest : public ::testing::Test {
 protected:
  struct Tally {
    int cases = 0;
    int acceptedWrongly = 0;
    int changedDatabase = 0;
  };
  static Tally& Totals() {
    static Tally tally;
    return tally;
  }
  static void TearDownTestSuite() {
    const Tally& tally = Totals();
    std::printf("hostile routes: %d cases, %d accepted wrongly, %d changed the database\n", tally.cases,
                tally.acceptedWrongly, tally.changedDatabase);
  }

  // No request of the test, refused or not, was answered as a server error but those a test
  // provoked on purpose (the journal of every peer it started).
  void TearDown() override {
    peer.reset();
    std::vector<std::string> serverErrors;
    for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
      if (entry.path().extension() != ".journal") continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);) {
        Json answered = Json::parse(line, nullptr, false);
        if (answered.is_discarded()) continue;
        if (answered.value("status", 0) == 500 || answered["code"] == Code::SERVER_ERROR) serverErrors.push_back(line);
      }
    }
    EXPECT_EQ(static_cast<int>(serverErrors.size()), _provokedServerErrors)
        << "answered 500: " << testing::PrintToString(serverErrors);
  }

  void SetUp() override {
    _tables.Write("StageData.json", R"({"datas":[{"stageID":2001}]})");
    _tables.Write("ArkStageData.json", R"({"datas":[{"stageID":1}]})");
    Start();
  }

  // A peer on a database file of its own and one signed-in guest holding a currency and a player
  // record and a stage clear.
  void Start(devserver::RouteLimits limits = {}) {
    peer.reset();
    devserver::DevServerOptions options;
    _dbPath = _dir.Path() / ("peer-" + std::to_string(++_starts) + ".db");
    options.dbPath = _dbPath.string();
    options.balanceTablesDir = _tables.Path().string();
    options.routeLimits = limits;
    options.journalPath = (_dir.Path() / ("peer-" + std::to_string(_starts) + ".journal")).string();
    peer.emplace(options);
    token = peer->LoginAsGuest(HOSTILE_DEVICE);
    ASSERT_FALSE(token.empty());
    gamerId = GamerIdOf(token);
    ASSERT_FALSE(gamerId.empty());
    Json seed = Json::array({Json{{"currency", R"({"gold":100,"gem":5})"}}, Json{{"player", R"({"level":3})"}}});
    ASSERT_FALSE(IsRefusedReply(peer->Post("/gameData/saveAll", {{"allData", seed}}, token)));
    ASSERT_FALSE(IsRefusedReply(peer->Post("/stage/clear", StageClearBody(), token)));
  }

  std::string DatabaseBytes() const { return ReadFileBytes(_dbPath); }

  // Serves these shipped balance tables too (from the next Start on).
  void UseShippedTables(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      _tables.Write(name, ReadFileBytes(engine::DefaultAssetsRoot() / "JsonFiles" / name));
    }
  }

  // Stores a currency record of plenty for `accountToken`.
  void GiveRichCurrency(const std::string& accountToken) {
    const Json rich = {{"gold", 100}, {"gem", 100'000},
                       {"additionalCurrencies", Json::array({{{"currencyType", 1128}, {"amount", 100'000}}})}};
    ASSERT_FALSE(IsRefusedReply(
        peer->Post("/gameData/save", {{"key", "currency"}, {"data", rich.dump()}}, accountToken)));
  }
  // A new FREE guild led by `leaderToken`; its index.
  int64_t FoundGuild(const std::string& leaderToken, const std::string& name) {
    GiveRichCurrency(leaderToken);
    auto made = peer->Post("/guild/createGuild", {{"guild_name", name}, {"join_type", "FREE"}, {"combat_power", 10}},
                           leaderToken);
    EXPECT_FALSE(IsRefusedReply(made)) << made.body.substr(0, 300);
    return IsRefusedReply(made) ? 0 : (*made.envelope)["data"]["guild"]["guild_idx"].get<int64_t>();
  }
  // A new guest that joins the guild; its token.
  std::string JoinAsGuest(const std::string& device, int64_t guildIdx) {
    const std::string joiner = peer->LoginAsGuest(device);
    peer->deviceId = HOSTILE_DEVICE;
    GiveRichCurrency(joiner);
    EXPECT_FALSE(IsRefusedReply(peer->Post("/guild/joinGuild", {{"guild_idx", guildIdx}, {"combat_power", 10}}, joiner)));
    return joiner;
  }

  // Sends one hostile request: it must be refused with `code` and change no byte of the database.
  void ExpectRefused(const std::string& name, const std::string& path, const Json& body, int32_t code,
                     const std::string& asToken) {
    const std::string before = DatabaseBytes();
    auto reply = peer->Post(path, body, asToken);
    const bool refused = IsRefusedReply(reply);
    const bool changed = DatabaseBytes() != before;
    Tally& tally = Totals();
    ++tally.cases;
    if (code == Code::SERVER_ERROR) ++_provokedServerErrors;
    tally.acceptedWrongly += refused ? 0 : 1;
    tally.changedDatabase += changed ? 1 : 0;
    EXPECT_TRUE(refused) << name << ": " << reply.body.substr(0, 300);
    if (reply.envelope) {
      EXPECT_EQ((*reply.envelope)["code"], code) << name << ": " << (*reply.envelope)["message"];
    }
    EXPECT_FALSE(changed) << name;
  }
  void ExpectRefused(const std::string& name, const std::string& path, const Json& body, int32_t code) {
    ExpectRefused(name, path, body, code, token);
  }

  Json LoadAll() {
    auto reply = peer->Post("/gameData/loadAll", Json::object(), token);
    EXPECT_FALSE(IsRefusedReply(reply)) << reply.body;
    return reply.envelope ? (*reply.envelope)["data"] : Json();
  }
  std::string GamerIdOf(const std::string& accountToken) {
    auto session = peer->Post("/account/sessionCheck", Json::object(), accountToken);
    return IsRefusedReply(session) ? std::string() : (*session.envelope)["data"]["userData"].value("gamerId", "");
  }
  std::string StoredText(const std::string& key) {
    devserver::Statement st =
        peer->Server().Db().Prepare("SELECT text FROM game_data WHERE gamer_id = ?1 AND data_key = ?2");
    st.Bind(1, gamerId).Bind(2, key);
    return st.Step() ? st.ColumnText(0) : std::string();
  }

  support::LogCapture logs;  // declared first: the peer logs into it to its end
  std::optional<DevServerFixture> peer;
  std::string token;
  std::string gamerId;

 private:
  support::TempDir _dir;
  support::TempDir _tables;
  std::filesystem::path _dbPath;
  int _starts = 0;
  int _provokedServerErrors = 0;
};

TEST_F(HostileRoutesTest, SaveRecordsThatAreNoWholeObjectOrUnderAnUnknownKeyAreRefusedWithTheirBatch) {
  struct Case {
    const char* name;
    std::string key;
    std::string text;
    int32_t code;
  };
  const Case cases[] = {
      {"a record cut off mid-way", "currency", R"({"gold":1674,)", Code::MALFORMED_RECORD},
      {"a record cut off in a text", "player", R"({"level":3,"na)", Code::MALFORMED_RECORD},
      {"a record with text after it", "player", R"({"level":3} {"level":4})", Code::MALFORMED_RECORD},
      {"a record that is a list", "currency", "[1,2,3]", Code::MALFORMED_RECORD},
      {"a record that is a text", "currency", R"("gold")", Code::MALFORMED_RECORD},
      {"a record that is a number", "player", "42", Code::MALFORMED_RECORD},
      {"a record that is null", "player", "null", Code::MALFORMED_RECORD},
      {"an empty record text", "player", "", Code::MALFORMED_RECORD},
      {"a record that is no JSON", "luckyRoll2", "not json", Code::MALFORMED_RECORD},
      {"gold as a text", "currency", R"({"gold":"1674"})", Code::MALFORMED_RECORD},
      {"gold with a fraction", "currency", R"({"gold":16.5})", Code::MALFORMED_RECORD},
      {"gold of 2^64 (a float)", "currency", R"({"gold":18446744073709551616})", Code::MALFORMED_RECORD},
      {"gold as null", "currency", R"({"gold":null})", Code::MALFORMED_RECORD},
      {"a unit level as true", "units", R"({"archonLevel":true})", Code::MALFORMED_RECORD},
      {"extra currencies as an object", "currency", R"({"additionalCurrencies":{"amount":1}})",
       Code::MALFORMED_RECORD},
      {"an extra currency that is a number", "currency", R"({"additionalCurrencies":[5]})", Code::MALFORMED_RECORD},
      {"an unruled date past int64", "ark", R"({"lastPlayTime":9223372036854775808})", Code::OUT_OF_RANGE},
      {"a nested date of 2^64-1", "preset", R"({"presetSlots":[{"createdTime":18446744073709551615}]})",
       Code::OUT_OF_RANGE},
      {"currency under _TABLE", "currency_TABLE", R"({"gold":99999})", Code::UNKNOWN_SAVE_KEY},
      {"a key in upper case", "Currency", R"({"gold":99999})", Code::UNKNOWN_SAVE_KEY},
      {"the all-lower luckyroll2", "luckyroll2", "{}", Code::UNKNOWN_SAVE_KEY},
      {"a key of no record", "cheats", "{}", Code::UNKNOWN_SAVE_KEY},
      {"a key with a trailing blank", "player ", "{}", Code::UNKNOWN_SAVE_KEY},
      {"a key of 100 kB", std::string(100'000, 'k'), "{}", Code::UNKNOWN_SAVE_KEY},
  };
  const Json goodRecord = {{"player", R"({"level":9})"}};
  for (const Case& c : cases) {
    ExpectRefused(std::string("save: ") + c.name, "/gameData/save", {{"key", c.key}, {"data", c.text}}, c.code);
    // One bad record refuses its whole batch, the good record before it included.
    Json batch = Json::array({goodRecord, Json{{c.key, c.text}}});
    ExpectRefused(std::string("batch: ") + c.name, "/gameData/saveAll", {{"allData", batch}}, c.code);
  }
  EXPECT_TRUE(logs.HasLog(engine::LogLevel::Warning, "code=4221, message=Unknown save key: currency_TABLE"));
  const Json items = LoadAll();
  ASSERT_EQ(items.size(), 2u) << items.dump();
  EXPECT_EQ(items[0]["data"], Json::parse(R"({"gold":100,"gem":5})"));
  EXPECT_EQ(items[1]["data"], Json::parse(R"({"level":3})"));

  // What is stored is the checked object written again: compact, a repeated member once.
  ASSERT_FALSE(IsRefusedReply(peer->Post("/gameData/save", {{"key", "currency"}, {"data", R"({ "gold" : 5, "gold" : 7 })"}},
                                   token)));
  EXPECT_EQ(StoredText("currency"), R"({"gold":7})");
}

TEST_F(HostileRoutesTest, NumbersOutsideTheirFieldAreRefusedNeverWrapped) {
  struct Field {
    std::string path;    // the route
    Json body;           // a body the route accepts
    std::string member;  // JSON pointer of the member tried
  };
  std::vector<Field> fields;
  auto addAll = [&fields](const std::string& path, const Json& body) {
    for (const auto& [name, value] : body.items()) {
      if (value.is_number_integer()) fields.push_back({path, body, "/" + name});
      if (!value.is_array()) continue;
      for (const auto& [entryName, entryValue] : value[0].items()) {
        fields.push_back({path, body, "/" + name + "/0/" + entryName});
      }
    }
  };
  addAll("/stage/clear", StageClearBody());
  addAll("/infinityStage/clear", InfinityStageBody());
  addAll("/ark/clear", ArkClearBody());
  fields.push_back({"/stage/getRank", {{"stage_id", 2001}}, "/stage_id"});
  // Save records: currencies, levels, scores.
  struct RecordField {
    const char* key;
    Json record;
    const char* member;
  };
  const RecordField recordFields[] = {
      {"currency", {{"gold", 1}}, "/gold"},
      {"currency", {{"gem", 1}}, "/gem"},
      {"currency", {{"stamina", 1}}, "/stamina"},
      {"currency", {{"maxStamina", 30}}, "/maxStamina"},
      {"currency", {{"marineKit", 1}}, "/marineKit"},
      {"currency", {{"additionalCurrencies", Json::array({{{"currencyType", 3}, {"amount", 1}}})}},
       "/additionalCurrencies/0/amount"},
      {"player", {{"level", 3}}, "/level"},
      {"player", {{"exp", 3}}, "/exp"},
      {"units", {{"archonLevel", 2}}, "/archonLevel"},
      {"hero", {{"currentRankID", 2}}, "/currentRankID"},
      {"hero", {{"upgradeOptions", Json::array({{{"rankID", 1}, {"optionIndex", 0}, {"upgradeCount", 1}}})}},
       "/upgradeOptions/0/upgradeCount"},
      {"equipment", {{"enhancementData", Json::array({{{"equipmentType", 1}, {"enhancementLevel", 1}}})}},
       "/enhancementData/0/enhancementLevel"},
      {"vordanupgrade", {{"currentLevel", 1}}, "/currentLevel"},
      {"vordanskill", {{"skillLevels", Json::array({{{"skillType", 1}, {"level", 1}}})}}, "/skillLevels/0/level"},
      {"hordedungeon", {{"stageHighScores", Json::array({{{"stageID", 4001}, {"highScore", 10}}})}},
       "/stageHighScores/0/highScore"},
      {"rankingprofile", {{"atk", 10}}, "/atk"},
      {"rankingprofile", {{"level", 10}}, "/level"},
  };

  for (const Field& field : fields) {
    for (const HostileNumber& number : HostileNumbers()) {
      Json body = field.body;
      body[Json::json_pointer(field.member)] = number.value;
      ExpectRefused(field.path + " " + field.member + " = " + number.name, field.path, body, Code::OUT_OF_RANGE);
    }
    // The largest int32_t is in range (nothing is off by one); no stage has that id.
    if (field.member == "/stage_id") continue;
    Json body = field.body;
    body[Json::json_pointer(field.member)] = INT32_MAX_VALUE;
    EXPECT_FALSE(IsRefusedReply(peer->Post(field.path, body, token))) << field.path << " " << field.member;
  }
  for (const RecordField& field : recordFields) {
    for (const HostileNumber& number : HostileNumbers()) {
      Json record = field.record;
      record[Json::json_pointer(field.member)] = number.value;
      ExpectRefused(std::string(field.key) + field.member + " = " + number.name, "/gameData/save",
                    {{"key", field.key}, {"data", record.dump()}}, Code::OUT_OF_RANGE);
    }
  }

  // The kept clear is the seeded one: no refused attack power ranks.
  auto rank = peer->Post("/stage/getRank", {{"stage_id", 2001}}, token);
  ASSERT_FALSE(IsRefusedReply(rank));
  ASSERT_EQ((*rank.envelope)["data"].size(), 1u);
  EXPECT_EQ((*rank.envelope)["data"][0]["atk"], 500);
  // The ends that are in range load back as they were; a packed date may take any int64_t.
  const Json currency = {{"gold", INT32_MAX_VALUE},
                         {"gem", 0},
                         {"lastStaminaUpdate", std::numeric_limits<int64_t>::min()},
                         {"lastDoubleRewardResetDate", std::numeric_limits<int64_t>::max()}};
  ASSERT_FALSE(IsRefusedReply(peer->Post("/gameData/save", {{"key", "currency"}, {"data", currency.dump()}}, token)));
  EXPECT_EQ(LoadAll()[0]["data"], currency);
}

TEST_F(HostileRoutesTest, ARepeatedTableListAnswersEachTableOnceUnderAMemoryBound) {
  DevServerFixture tables;  // the game's own tables
  const std::string tablesToken = tables.LoginAsGuest("table-device");
  auto hashes = tables.Post("/server-v2/getBalanceHash", Json::object(), tablesToken);
  ASSERT_FALSE(IsRefusedReply(hashes));
  const Json catalogue = (*hashes.envelope)["data"];
  ASSERT_GT(catalogue.size(), 1u);

  // 20,000 times WaveData (about 312 KiB enciphered), unknown names between them.
  Json names = Json::array();
  for (int i = 0; i < 20'000; ++i) names.push_back(i % 1'000 == 999 ? "NoSuchTable" + std::to_string(i) : "WaveData");
  const bool measured = ResetPeakResidentSize();
  const int64_t before = StatusKiB("VmRSS");
  const auto start = Clock::now();
  auto reply = tables.Post("/server-v2/getBalanceData", {{"balanceNames", names}}, tablesToken);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  ASSERT_FALSE(IsRefusedReply(reply)) << reply.body.substr(0, 300);
  ASSERT_EQ((*reply.envelope)["data"].size(), 1u);
  EXPECT_EQ((*reply.envelope)["data"][0]["balance_name"], "WaveData");
  if (measured) {
    const int64_t peakMiB = StatusKiB("VmHWM") / 1024;
    std::printf("20,000 x WaveData: peak resident size %lld MiB (+%lld MiB), %lld ms\n",
                static_cast<long long>(peakMiB), static_cast<long long>((StatusKiB("VmHWM") - before) / 1024),
                static_cast<long long>(took.count()));
    // Sanitizers keep shadow memory of their own: there only the growth is bounded.
    EXPECT_LT(SANITIZED ? (StatusKiB("VmHWM") - before) / 1024 : peakMiB, 300);
  }
  ExpectAnswersAtOnce(tables, "20,000 x WaveData");

  // Every table named three times: each is answered once, in the order first named.
  Json everyTable = Json::array();
  for (int round = 0; round < 3; ++round) {
    for (auto it = catalogue.rbegin(); it != catalogue.rend(); ++it) everyTable.push_back((*it)["tableName"]);
  }
  auto all = tables.Post("/server-v2/getBalanceData", {{"balanceNames", everyTable}}, tablesToken);
  ASSERT_FALSE(IsRefusedReply(all));
  const Json rows = (*all.envelope)["data"];
  ASSERT_EQ(rows.size(), catalogue.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]["balance_name"], everyTable[i]);
}

TEST_F(HostileRoutesTest, AWritePastTheAccountCapIsRefusedAndChangesNothing) {
  constexpr int64_t CAP = 64 * 1024;
  Start(devserver::RouteLimits{.maxAccountBytes = CAP});
  auto record = [](size_t bytes) { return R"({"pad":")" + std::string(bytes - 10, 'x') + R"("})"; };
  auto save = [&](const std::string& key, size_t bytes) {
    return peer->Post("/gameData/save", {{"key", key}, {"data", record(bytes)}}, token);
  };
  ASSERT_FALSE(IsRefusedReply(save("preset", 40 * 1024)));
  ExpectRefused("a record past the cap", "/gameData/save", {{"key", "gacha"}, {"data", record(30 * 1024)}},
                Code::ACCOUNT_STORAGE_FULL);
  Json batch = Json::array({Json{{"gacha", record(10 * 1024)}}, Json{{"relics", record(20 * 1024)}}});
  ExpectRefused("a batch past the cap", "/gameData/saveAll", {{"allData", batch}}, Code::ACCOUNT_STORAGE_FULL);
  ExpectRefused("a record grown past the cap", "/gameData/save", {{"key", "preset"}, {"data", record(70 * 1024)}},
                Code::ACCOUNT_STORAGE_FULL);
  // Replacing a record counts its new size only; a smaller record makes room again.
  EXPECT_FALSE(IsRefusedReply(save("preset", 60 * 1024)));
  EXPECT_FALSE(IsRefusedReply(save("preset", 1024)));
  EXPECT_FALSE(IsRefusedReply(save("gacha", 30 * 1024)));
  // The cap is the account's: another guest stores as much.
  const std::string otherToken = peer->LoginAsGuest("hostile-routes-other");
  EXPECT_FALSE(IsRefusedReply(peer->Post("/gameData/save", {{"key", "preset"}, {"data", record(60 * 1024)}}, otherToken)));
  peer->deviceId = HOSTILE_DEVICE;

  // The default cap holds a guest far below the 60 MiB it could once store.
  Start();
  Json nearly = Json::array();
  const char* keys[] = {"preset", "gacha", "relics", "ark", "racetower", "punchking", "minion", "skins", "chips"};
  for (const char* key : keys) nearly.push_back(Json{{key, record(1'000'000)}});
  ASSERT_FALSE(IsRefusedReply(peer->Post("/gameData/saveAll", {{"allData", nearly}}, token)));
  Json past = Json::array();
  const char* more[] = {"garanbee", "relicgacha", "burgerpyramid", "infinitycraft", "luckycapsule",
                        "luckyminion", "gempackage", "newbietraining", "rewards"};
  for (const char* key : more) past.push_back(Json{{key, record(1'000'000)}});
  ExpectRefused("a second batch of 9 MB", "/gameData/saveAll", {{"allData", past}}, Code::ACCOUNT_STORAGE_FULL);
}

// The log records an account sends are its stored bytes too: they fill the cap as records do.
TEST_F(HostileRoutesTest, LogRecordsCountAgainstTheAccountCap) {
  constexpr int64_t CAP = 64 * 1024;
  Start(devserver::RouteLimits{.maxAccountBytes = CAP});
  auto log = [&](size_t bytes) {
    return peer->Post("/log/insert", {{"logType", "client"}, {"data", std::string(bytes, 'x')}}, token);
  };
  ASSERT_FALSE(IsRefusedReply(log(40 * 1024)));
  ExpectRefused("a log past the cap", "/log/insert", {{"logType", "client"}, {"data", std::string(30 * 1024, 'x')}},
                Code::ACCOUNT_STORAGE_FULL);
  ExpectRefused("a record past the cap the logs filled", "/gameData/save",
                {{"key", "preset"}, {"data", R"({"pad":")" + std::string(30 * 1024, 'x') + R"("})"}},
                Code::ACCOUNT_STORAGE_FULL);
  EXPECT_FALSE(IsRefusedReply(log(10 * 1024)));
}

TEST_F(HostileRoutesTest, LoginByGamerIdNeedsTheAccountsOwnDeviceWithALiveToken) {
  const Json byId = {{"gamerId", gamerId}};
  if constexpr (!devserver::SERVES_LOGIN_BY_GAMER_ID) {
    ExpectRefused("gamer-id login in a release build", "/account/loginByGamerId", byId, Code::NOT_FOUND, "");
    return;
  }
  // The device that logged in as the guest may.
  EXPECT_FALSE(IsRefusedReply(peer->Post("/account/loginByGamerId", byId)));
  peer->deviceId = "stranger-device";
  ExpectRefused("gamer-id login from an unknown device", "/account/loginByGamerId", byId, Code::NOT_FOUND, "");
  ExpectRefused("gamer-id login of an unknown account", "/account/loginByGamerId", {{"gamerId", "0badc0de"}},
                Code::NOT_FOUND, "");
  // A token login names its device freely: it never lets another device in by the gamer id.
  ASSERT_FALSE(IsRefusedReply(peer->Post("/account/loginAccountByToken", {{"token", token}})));
  ExpectRefused("gamer-id login from a device that presented the token", "/account/loginByGamerId", byId,
                Code::NOT_FOUND, "");

  peer->AdvanceServerTimeMs(devserver::AccountStore::DEFAULT_TOKEN_LIFETIME_MS);
  ExpectRefused("gamer-id login after the token expired", "/account/loginByGamerId", byId, Code::NOT_FOUND, "");
  ExpectRefused("token login with the expired token", "/account/loginAccountByToken", {{"token", token}},
                Code::UNAUTHORIZED, "");
  peer->deviceId = HOSTILE_DEVICE;
  ExpectRefused("gamer-id login of the guest's device after expiry", "/account/loginByGamerId", byId,
                Code::NOT_FOUND, "");
  // A new login gives the device a live token again.
  token = peer->LoginAsGuest(HOSTILE_DEVICE);
  EXPECT_FALSE(IsRefusedReply(peer->Post("/account/loginByGamerId", byId)));
}

TEST_F(HostileRoutesTest, WithdrawalDeletesEverythingOfTheAccountAtOnceAndNoLoginOutlivesIt) {
  ASSERT_FALSE(IsRefusedReply(peer->Post("/infinityStage/clear", InfinityStageBody(), token)));
  ASSERT_FALSE(IsRefusedReply(peer->Post("/ark/clear", ArkClearBody(), token)));
  ASSERT_FALSE(IsRefusedReply(peer->Post("/log/insert", {{"logType", "stage"}, {"data", "cleared"}}, token)));
  const std::string otherToken = peer->LoginAsGuest("hostile-routes-other");
  ASSERT_FALSE(IsRefusedReply(peer->Post("/gameData/save", {{"key", "player"}, {"data", "{}"}}, otherToken)));
  ASSERT_FALSE(IsRefusedReply(peer->Post("/log/insert", {{"logType", "stage"}, {"data", "other"}}, otherToken)));
  peer->deviceId = HOSTILE_DEVICE;
  devserver::Database& db = peer->Server().Db();
  // Rows of a gamer id in every table that has the column.
  auto rowsOf = [&db](const std::string& id) {
    std::map<std::string, int64_t> rows;
    devserver::Statement tables = db.Prepare(
        "SELECT m.name FROM sqlite_master m JOIN pragma_table_info(m.name) c ON c.name = 'gamer_id' "
        "WHERE m.type = 'table'");
    while (tables.Step()) {
      const std::string table = tables.ColumnText(0);
      devserver::Statement count = db.Prepare("SELECT COUNT(*) FROM " + table + " WHERE gamer_id = ?1");
      count.Bind(1, id);
      if (count.Step() && count.ColumnInt64(0) > 0) rows[table] = count.ColumnInt64(0);
    }
    return rows;
  };
  const std::string otherGamerId = GamerIdOf(otherToken);
  const auto otherRows = rowsOf(otherGamerId);
  EXPECT_GE(rowsOf(gamerId).size(), 8u);

  // A withdrawal that fails at its last step leaves everything as it was.
  db.Execute("CREATE TEMP TRIGGER keep_accounts BEFORE DELETE ON accounts BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  ExpectRefused("a withdrawal cut off at its last step", "/account/withdrawAccount", Json::object(),
                Code::SERVER_ERROR);
  db.Execute("DROP TRIGGER keep_accounts");

  ASSERT_FALSE(IsRefusedReply(peer->Post("/account/withdrawAccount", Json::object(), token)));
  EXPECT_TRUE(rowsOf(gamerId).empty());
  EXPECT_EQ(rowsOf(otherGamerId), otherRows);

  ExpectRefused("a session check with the withdrawn token", "/account/sessionCheck", Json::object(),
                Code::UNAUTHORIZED);
  ExpectRefused("a save with the withdrawn token", "/gameData/save", {{"key", "player"}, {"data", "{}"}},
                Code::UNAUTHORIZED);
  ExpectRefused("a token login with the withdrawn token", "/account/loginAccountByToken", {{"token", token}},
                Code::UNAUTHORIZED, "");
  if constexpr (devserver::SERVES_LOGIN_BY_GAMER_ID) {
    ExpectRefused("a gamer-id login of the withdrawn account", "/account/loginByGamerId", {{"gamerId", gamerId}},
                  Code::NOT_FOUND, "");
  }
  // The device's next guest login starts a new, empty account.
  auto login = peer->Post("/account/createAccountOrLogin", {{"platform_type", "GUEST"}, {"platform_data", HOSTILE_DEVICE}});
  ASSERT_FALSE(IsRefusedReply(login));
  EXPECT_TRUE((*login.envelope)["data"]["isNewAccount"].get<bool>());
  EXPECT_NE((*login.envelope)["data"]["userData"]["gamerId"], gamerId);
  token = (*login.envelope)["data"]["userData"]["access_token"];
  EXPECT_TRUE(LoadAll().empty());
}

TEST_F(HostileRoutesTest, AnEventWinIsBoundByItsEventsPrizeTable) {
  UseShippedTables({"EventSchedule.json", "CurrencyData.json", "LuckyMinionTableData.json", "BurgerPyramidTable.json"});
  Start();
  // The peer's clock starts inside season 13 of the draw events.
  auto win = [](const std::string& item, int64_t count) {
    return Json{{"level", 3},        {"profile_border", 1}, {"profile_icon", 2},
                {"applied_pass_type", 0}, {"select_count", 7}, {"season_number", 13},
                {"rewardItem", {{"item_id", item}, {"item_count", count}}}};
  };
  struct Case {
    const char* name;
    const char* path;
    std::string item;
    int64_t count;
  };
  const Case cases[] = {
      {"a lucky-minion currency from the lucky roll", "/luckyroll/record", "LuckyMinionReward", 5},
      {"a lucky-roll currency from the burger pyramid", "/burgerpyramid/record", "LuckyRollReward", 1},
      {"an Ark gem from the lucky minion", "/luckyminion/record", "ArkGem", 1},
      {"a million gems from the lucky roll (it pays 500 at most)", "/luckyroll/record", "Gem", 1'000'000},
      {"501 gems from the lucky roll", "/luckyroll/record", "Gem", 501},
      {"101 gems from the lucky minion (it pays 100 at most)", "/luckyminion/record", "Gem", 101},
      {"a currency by number its table does not pay", "/luckydraw/record", "1062", 1},
  };
  for (const Case& c : cases) ExpectRefused(c.name, c.path, win(c.item, c.count), Code::BAD_REQUEST);
  // The most each table pays is kept, by name or by number, a selection box's offer included.
  const Case kept[] = {{"", "/luckyroll/record", "Gem", 500},
                       {"", "/luckyminion/record", "1", 100},
                       {"", "/burgerpyramid/record", "BurgerPyramidReward", 80},
                       {"", "/luckyroll/record", "LuckyRollReward", 20}};
  for (const Case& c : kept) {
    auto reply = peer->Post(c.path, win(c.item, c.count), token);
    EXPECT_FALSE(IsRefusedReply(reply)) << c.path << " " << c.item << ": " << reply.body.substr(0, 300);
  }
}

TEST_F(HostileRoutesTest, ChatTextsWithControlsOrPastTheirLengthAreRefusedAndDirectMessagesHaveARateCap) {
  const int64_t guild = FoundGuild(token, "Hostile1");
  ASSERT_GT(guild, 0);
  const std::string member = JoinAsGuest("hostile-routes-member", guild);
  const std::string memberId = GamerIdOf(member);
  constexpr int32_t CHAT_INVALID = 7020;
  std::vector<HostileText> cases = ControlCharacterTexts();
  cases.insert(cases.end(), {
                                {"five line feeds", "1\n2\n3\n4\n5\n6"},
                                {"only blanks and line feeds", "  \n  "},
                                {"an empty text", ""},
                                {"a number", 42},
                                {"no text at all", nullptr},
                            });
  struct Route {
    const char* path;
    Json body;
    size_t maxCharacters;
  };
  const Route routes[] = {{"/guild/chat/sendChat", Json::object(), 200},
                          {"/guild/chat/sendDm", {{"target_gamer_id", memberId}}, 300}};
  for (const Route& route : routes) {
    for (const HostileText& c : cases) {
      Json body = route.body;
      if (!c.text.is_null()) body["message"] = c.text;
      ExpectRefused(std::string(route.path) + ": " + c.name, route.path, body, CHAT_INVALID);
    }
    std::string longest;
    for (size_t i = 0; i < route.maxCharacters; ++i) longest += "\xEA\xB0\x80";  // U+AC00
    Json body = route.body;
    body["message"] = longest + "a";
    ExpectRefused(std::string(route.path) + ": one character past the length", route.path, body, CHAT_INVALID);
    // What the chat shows is kept: its length in characters, a few line breaks, joined emoji.
    for (const std::string& shown : {longest, std::string("1\n2\n3\n4\n5"),
                                     std::string("\xED\x95\x9C\xEA\xB8\x80 \xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD "
                                                 "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x9A\x80")}) {
      body["message"] = shown;
      auto kept = peer->Post(route.path, body, token);
      EXPECT_FALSE(IsRefusedReply(kept)) << route.path << ": " << kept.body.substr(0, 300);
    }
  }

  // Direct messages are held to guild chat's cap of 20 a minute.
  peer->AdvanceServerTimeMs(61'000);
  for (int i = 1; i <= 20; ++i) {
    auto sent = peer->Post("/guild/chat/sendDm", {{"target_gamer_id", memberId}, {"message", "dm " + std::to_string(i)}},
                           token);
    ASSERT_FALSE(IsRefusedReply(sent)) << i << ": " << sent.body.substr(0, 300);
  }
  ExpectRefused("the 21st direct message within a minute", "/guild/chat/sendDm",
                {{"target_gamer_id", memberId}, {"message", "one too many"}}, 7021);
  peer->AdvanceServerTimeMs(61'000);
  EXPECT_FALSE(IsRefusedReply(
      peer->Post("/guild/chat/sendDm", {{"target_gamer_id", memberId}, {"message", "a minute later"}}, token)));
}

TEST_F(HostileRoutesTest, RaidDamagePunchKingDamageAndCombatPowerHaveCeilingsAndTheirSumsNeverOverflow) {
  UseShippedTables({"ClanRaidSeasonData.json"});
  Start();
  const int64_t guild = FoundGuild(token, "Hostile2");
  ASSERT_GT(guild, 0);
  const std::string member = JoinAsGuest("hostile-routes-member", guild);
  const std::string outsider = peer->LoginAsGuest("hostile-routes-outsider");
  peer->deviceId = HOSTILE_DEVICE;
  GiveRichCurrency(outsider);
  constexpr int32_t GUILD_INVALID = 7019;
  const int64_t INT64_MAX_VALUE = std::numeric_limits<int64_t>::max();
  const int64_t maxClear = devserver::RAID_MAX_CLEAR_DAMAGE;

  for (const auto& [name, damage] : {std::pair{"a raid clear of 2^62", int64_t{1} << 62},
                                     std::pair{"a raid clear of 2^63-1", INT64_MAX_VALUE},
                                     std::pair{"a raid clear one past its ceiling", maxClear + 1}}) {
    ExpectRefused(name, "/guild/raid/clear", {{"damage", damage}, {"atk", 10}}, GUILD_INVALID);
  }
  for (const auto& [name, damage] : {std::pair{"a punch-king run of 2^63-1", INT64_MAX_VALUE},
                                     std::pair{"a punch-king run one past its ceiling", devserver::MAX_PUNCH_KING_DAMAGE + 1}}) {
    ExpectRefused(name, "/punchKing/clear", {{"damage", damage}}, Code::OUT_OF_RANGE);
  }
  const Json past = INT64_MAX_VALUE;
  ExpectRefused("a combat power of 2^63-1", "/guild/setMyCombatPower", {{"combat_power", past}}, Code::OUT_OF_RANGE);
  ExpectRefused("a combat power one past its ceiling", "/guild/setMyCombatPower",
                {{"combat_power", devserver::MAX_COMBAT_POWER + 1}}, Code::OUT_OF_RANGE);
  ExpectRefused("a negative combat power", "/guild/setMyCombatPower", {{"combat_power", -1}}, Code::OUT_OF_RANGE);
  ExpectRefused("founding with a combat power of 2^63-1", "/guild/createGuild",
                {{"guild_name", "Hostile3"}, {"join_type", "FREE"}, {"combat_power", past}}, Code::OUT_OF_RANGE, outsider);
  ExpectRefused("joining with a combat power of 2^63-1", "/guild/joinGuild",
                {{"guild_idx", guild}, {"combat_power", past}}, Code::OUT_OF_RANGE, outsider);
  ExpectRefused("quick joining with a combat power of 2^63-1", "/guild/quickJoin", {{"combat_power", past}},
                Code::OUT_OF_RANGE, outsider);

  // At their ceilings the sums stay exact and every ranking answers.
  EXPECT_FALSE(IsRefusedReply(peer->Post("/punchKing/clear", {{"damage", devserver::MAX_PUNCH_KING_DAMAGE}}, token)));
  for (const std::string* account : {static_cast<const std::string*>(&token), &member}) {
    for (int clear = 0; clear < 2; ++clear) {
      auto cleared = peer->Post("/guild/raid/clear", {{"damage", maxClear}, {"atk", 10}}, *account);
      ASSERT_FALSE(IsRefusedReply(cleared)) << cleared.body.substr(0, 300);
    }
    ASSERT_FALSE(IsRefusedReply(
        peer->Post("/guild/setMyCombatPower", {{"combat_power", devserver::MAX_COMBAT_POWER}}, *account)));
  }
  auto raid = peer->Post("/guild/raid/ranking", Json::object(), token);
  ASSERT_FALSE(IsRefusedReply(raid)) << raid.body.substr(0, 300);
  EXPECT_EQ((*raid.envelope)["data"]["server"]["my_guild_total_damage"], 4 * maxClear);
  auto enter = peer->Post("/guild/raid/enter", Json::object(), member);
  ASSERT_FALSE(IsRefusedReply(enter)) << enter.body.substr(0, 300);
  EXPECT_EQ((*enter.envelope)["data"]["status"]["guild_daily_damage"], 4 * maxClear);
  auto ranking = peer->Post("/guild/getGroupRanking", Json::object(), outsider);
  ASSERT_FALSE(IsRefusedReply(ranking)) << ranking.body.substr(0, 300);
  EXPECT_EQ((*ranking.envelope)["data"]["ranking"][0]["daily_combat_power_total"], 2 * devserver::MAX_COMBAT_POWER);
  auto mine = peer->Post("/guild/getMyGuild", Json::object(), member);
  ASSERT_FALSE(IsRefusedReply(mine));
  EXPECT_EQ((*mine.envelope)["data"]["guild"]["daily_combat_power_total"], 2 * devserver::MAX_COMBAT_POWER);
}

TEST_F(HostileRoutesTest, AGuildShopItemsDailyLimitIsNotRenewedByChangingGuild) {
  UseShippedTables({"ClanShopData.json"});
  Start();
  const int64_t first = FoundGuild(token, "Hostile4");
  const std::string buyer = JoinAsGuest("hostile-routes-member", first);
  const std::string otherLeader = peer->LoginAsGuest("hostile-routes-outsider");
  peer->deviceId = HOSTILE_DEVICE;
  const int64_t second = FoundGuild(otherLeader, "Hostile5");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const Json item107 = {{"itemID", 107}, {"quantity", 1}};
  for (int i = 1; i <= 5; ++i) ASSERT_FALSE(IsRefusedReply(peer->Post("/guild/shop/buyShopItem", item107, buyer))) << i;
  constexpr int32_t SHOP_LIMIT_REACHED = 7016;
  ExpectRefused("item 107 past its daily limit", "/guild/shop/buyShopItem", item107, SHOP_LIMIT_REACHED, buyer);

  ASSERT_FALSE(IsRefusedReply(peer->Post("/guild/leaveGuild", Json::object(), buyer)));
  ASSERT_FALSE(IsRefusedReply(peer->Post("/guild/joinGuild", {{"guild_idx", second}}, buyer)));
  ExpectRefused("item 107 again after changing guild", "/guild/shop/buyShopItem", item107, SHOP_LIMIT_REACHED, buyer);
  // The next day the limit is renewed; the other guild's own buyers kept theirs all along.
  EXPECT_FALSE(IsRefusedReply(peer->Post("/guild/shop/buyShopItem", item107, otherLeader)));
  peer->AdvanceServerTimeMs(24LL * 60 * 60 * 1000);
  EXPECT_FALSE(IsRefusedReply(peer->Post("/guild/shop/buyShopItem", item107, buyer)));
}

TEST_F(HostileRoutesTest, GuildNamesNoticesIntroductionsAndNicknamesWithControlsAreRefused) {
  const int64_t guild = FoundGuild(token, "Hostile6");
  ASSERT_GT(guild, 0);
  const std::string outsider = peer->LoginAsGuest("hostile-routes-outsider");
  peer->deviceId = HOSTILE_DEVICE;
  GiveRichCurrency(outsider);
  constexpr int32_t NAME_INVALID = 7005, GUILD_INVALID = 7019;
  struct Route {
    const char* path;
    Json body;
    const char* field;
    int32_t code;
    const std::string* as;
  };
  const Json founding = {{"guild_name", "Hostile7"}, {"join_type", "FREE"}};
  const Route routes[] = {
      {"/guild/createGuild", {{"join_type", "FREE"}}, "guild_name", NAME_INVALID, &outsider},
      {"/guild/createGuild", founding, "guild_notice", GUILD_INVALID, &outsider},
      {"/guild/joinGuild", {{"guild_idx", guild}}, "message", GUILD_INVALID, &outsider},
      {"/guild/management/updateNotice", Json::object(), "notice", GUILD_INVALID, &token},
      {"/guild/management/updateIntro", Json::object(), "intro", GUILD_INVALID, &token},
      {"/guild/management/updateGuildName", Json::object(), "new_name", NAME_INVALID, &token},
      {"/account/updateNickName", Json::object(), "nick_name", engine::net::NICKNAME_REFUSED_CODE, &token},
  };
  for (const Route& route : routes) {
    for (const HostileText& c : ControlCharacterTexts()) {
      Json body = route.body;
      body[route.field] = c.text;
      ExpectRefused(std::string(route.path) + " " + route.field + ": " + c.name, route.path, body, route.code, *route.as);
    }
  }
  // A notice or introduction may be cleared, and keeps the few line breaks the hall shows.
  for (const char* path : {"/guild/management/updateNotice", "/guild/management/updateIntro"}) {
    const char* field = std::string_view(path).ends_with("Notice") ? "notice" : "intro";
    for (const std::string& shown : {std::string(), std::string("\xED\x95\x9C\xEA\xB8\x80\n2\n3")}) {
      auto kept = peer->Post(path, {{field, shown}}, token);
      EXPECT_FALSE(IsRefusedReply(kept)) << path << ": " << kept.body.substr(0, 300);
    }
  }
  auto founded = peer->Post("/guild/createGuild", founding, outsider);
  EXPECT_FALSE(IsRefusedReply(founded)) << "a guild founded without a notice: " << founded.body.substr(0, 300);
}
