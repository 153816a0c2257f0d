#pragma once
// The loopback game-server peer started in-process on a free 127.0.0.1 port, with a client that
// sends the way the game does (POST, the game's headers, the "deviceUniqId" base field, body
// enciphered except on the plain paths) and deciphers the replies. The server's clock is manual.
//
//   testsupport::DevServerFixture peer;
//   std::string token = peer.LoginAsGuest("device-1");
//   auto reply = peer.Post("/account/sessionCheck", {}, token);
//   EXPECT_EQ(reply.status, 200);
//   EXPECT_FALSE((*reply.envelope)["hasError"].get<bool>());

#include <atomic>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "devserver/DevServer.h"

namespace testsupport {

class DevServerFixture {
 public:
  // 2026-01-01T00:00:00Z, where the server clock starts.
  static constexpr int64_t DEFAULT_SERVER_TIME_MS = 1'767'225'600'000;

  // Empty options: an in-memory database, the shared pass phrase, the manual clock.
  explicit DevServerFixture(devserver::DevServerOptions options = {});
  ~DevServerFixture();
  DevServerFixture(const DevServerFixture&) = delete;
  DevServerFixture& operator=(const DevServerFixture&) = delete;

  devserver::DevServer& Server() { return *_server; }
  int Port() const { return _port; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
  const std::string& PassPhrase() const { return _passPhrase; }

  void SetServerTimeMs(int64_t ms) { _nowMs->store(ms); }
  void AdvanceServerTimeMs(int64_t ms) { _nowMs->fetch_add(ms); }

  // Stops the server and starts a new one on the same options (same database file), as a server
  // restart would. The port changes.
  void Restart();

  struct Reply {
    int status = 0;                                 // 0 when no HTTP response arrived
    std::string body;                               // as received
    std::optional<nlohmann::ordered_json> envelope; // the deciphered, parsed reply
  };

  // POSTs to path. `token` adds "Authorization: Bearer <token>" when not empty.
  Reply Post(const std::string& path, nlohmann::ordered_json body = nlohmann::ordered_json::object(),
             const std::string& token = {});
  // POSTs a body exactly as given (for malformed-request tests).
  Reply PostRaw(const std::string& path, const std::string& body, const std::string& token = {});

  // Becomes the device `guestDeviceId` and logs in as its guest through
  // "/account/createAccountOrLogin"; the issued token, or empty when the login failed.
  std::string LoginAsGuest(const std::string& guestDeviceId);

  std::string deviceId = "test-device-0001";  // sent as "deviceUniqId"
  std::string appVersion = "1.0.0";           // sent as "AppVersion"

 private:
  void StartServer();

  devserver::DevServerOptions _options;
  std::string _passPhrase;
  std::shared_ptr<std::atomic<int64_t>> _nowMs;
  std::unique_ptr<devserver::DevServer> _server;
  int _port = 0;
};

}  // namespace testsupport
