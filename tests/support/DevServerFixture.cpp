/*
 * Keeps one settled set of options for the fixture's whole life, so a restart reuses the pass
 * phrase and clock the constructor chose. Requests go to the port the latest StartServer recorded.
 * LoginAsGuest builds on Post, which prepares the body and hands it to PostRaw for the HTTP
 * exchange and the reading of the reply.
 */
#include "support/DevServerFixture.h"

#include <httplib.h>

#include <stdexcept>

#include "engine/crypto/BodyCipher.h"
#include "engine/crypto/CipherSettings.h"
#include "engine/net/ServerPaths.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

DevServerFixture::DevServerFixture(devserver::DevServerOptions options)
    : _options(std::move(options)), _nowMs(std::make_shared<std::atomic<int64_t>>(DEFAULT_SERVER_TIME_MS)) {
  if (_options.passPhrase.empty()) {
    std::optional<std::string> shared = engine::crypto::LoadPassPhrase();
    if (!shared) throw std::runtime_error("no shared cipher pass phrase for the devserver");
    _options.passPhrase = *shared;
  }
  _passPhrase = _options.passPhrase;
  // The lambda holds its own share of the counter, so SetServerTimeMs and AdvanceServerTimeMs
  // reach the running server, and the time carries over a restart. A clock already given in the
  // options is kept, and those two setters then do not move it.
  if (!_options.clockMs) _options.clockMs = [now = _nowMs] { return now->load(); };
  StartServer();
}

DevServerFixture::~DevServerFixture() {
  if (_server) _server->Stop();
}

void DevServerFixture::StartServer() {
  _server = std::make_unique<devserver::DevServer>(_options);
  _port = _server->Start(0);
}

void DevServerFixture::Restart() {
  _server->Stop();
  _server.reset();
  StartServer();
}

DevServerFixture::Reply DevServerFixture::Post(const std::string& path, Json body, const std::string& token) {
  // A body passed as {} arrives as null, and indexing it by key turns it into an object. A
  // deviceUniqId the caller put in is overwritten.
  body["deviceUniqId"] = deviceId;
  std::string text = body.dump();
  if (!engine::net::ShouldSkipEncryption(path)) text = engine::crypto::EncryptEnvelope(text, _passPhrase);
  return PostRaw(path, text, token);
}

DevServerFixture::Reply DevServerFixture::PostRaw(const std::string& path, const std::string& body,
                                                  const std::string& token) {
  httplib::Client client("127.0.0.1", _port);
  client.set_connection_timeout(5, 0);
  client.set_read_timeout(10, 0);
  httplib::Headers headers = {
      {"Platform", "ANDROID"},
      {"AppVersion", appVersion},
      {"ModelNo", "TestModel"},
      {"ModelOS", "Android OS 14"},
  };
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  const char* contentType = path.find("/gameData/save") != std::string::npos ? "application/json"
                                                                               : "application/x-www-form-urlencoded";

  Reply reply;
  httplib::Result result = client.Post(path.c_str(), headers, body, contentType);
  if (!result) return reply;
  reply.status = result->status;
  reply.body = result->body;

  // Plain JSON is tried first, and only text that does not parse is deciphered. The false makes a
  // parse failure return a discarded value instead of throwing, so an unreadable reply leaves
  // envelope empty with status and body still set.
  Json parsed = Json::parse(reply.body, nullptr, false);
  if (parsed.is_discarded()) {
    engine::crypto::DecryptResult deciphered = engine::crypto::DecryptEnvelope(reply.body, _passPhrase);
    if (deciphered.Ok()) parsed = Json::parse(deciphered.text, nullptr, false);
  }
  if (!parsed.is_discarded() && parsed.is_object()) reply.envelope = std::move(parsed);
  return reply;
}

std::string DevServerFixture::LoginAsGuest(const std::string& guestDeviceId) {
  deviceId = guestDeviceId;
  Reply reply = Post("/account/createAccountOrLogin",
                     {{"platform_type", "GUEST"}, {"platform_data", guestDeviceId}, {"language", "ko-KR"},
                      {"originalSystemCode", "Korean"}});
  // A reply that lacks hasError counts as a failed login. deviceId keeps the new value even then.
  if (reply.status != 200 || !reply.envelope || (*reply.envelope).value("hasError", true)) return {};
  return (*reply.envelope)["data"]["userData"].value("access_token", std::string());
}

}  // namespace testsupport
