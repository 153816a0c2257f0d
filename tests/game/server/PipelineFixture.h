#pragma once
// A server manager over real HTTP to the in-process loopback peer, with the root object and its
// UI manager (for the connection popups), a data folder of its own (token store, prefs) and the
// peer's request journal.
//
// Pump(pred) steps frames on the manual clock; before each frame it waits (wall time) for an
// HTTP transfer in flight to end, so a reply is taken in the next frame however long the
// loopback took, and the manual clock only moves for waits the client itself makes.

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/server/services/AuthService.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/server/SaveSequenceStore.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/UITestScreens.h"
#include "support/DevServerFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace test_server {

using Json = nlohmann::ordered_json;
using Reply = game::ServerResponse<Json>;

class PipelineTest : public test_ui::ManagersTest {
 protected:
  PipelineTest()
      : _dataEnv("VORDAN_DATA_DIR", _dataDir.Path().c_str()),
        _journalEnv(devserver::RequestJournal::ENV_VAR, JournalFile().c_str()) {}

  void SetUp() override {
    ResetStores();
    ClearJournal();
    peer.emplace(peerOptions);
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
    ManagersTest::SetUp();
    game::ServerManager::Init();
    game::ServerManager::OverrideHttpTimeoutsForTests(std::nullopt);
    game::ServerManager::SetAutoLoginEnabledForTests(autoLogin);
    server = engine::GameObject::Create("ServerManager")->AddComponent<game::ServerManager>();
    engine::Task<> init = server->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return init.IsCompleted(); }));
    ClearLogs();
  }
  void TearDown() override {
    game::ServerManager::OverrideHttpTimeoutsForTests(std::nullopt);
    if (server) engine::Object::DestroyImmediate(server->gameObject());
    ManagersTest::TearDown();
    game::ServerManager::Init();
    game::ServerManager::SetAutoLoginEnabledForTests(true);
    peer.reset();
    ResetStores();
  }

  static void ResetStores() {
    engine::Prefs::ResetDefault();
    engine::CredentialStore::ResetDefault();
    engine::DeviceInfo::ResetForTests();
    game::SaveSequenceStore::ForgetProcessCounts();
  }

  // Frames until pred holds (checked first and after each frame) or maxFrames ran.
  bool Pump(const std::function<bool()>& pred, int32_t maxFrames = 3000) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      engine::net::HttpClient::Current().WaitForTransferEnd(std::chrono::milliseconds(5000));
      RunFrame();
    }
    return pred();
  }
  // As Pump, and each frame also gives a worker thread (the save store's record conversion) a
  // moment.
  bool PumpWithWorker(const std::function<bool()>& pred, int32_t maxFrames = 20000) {
    return RunUntilPosted(pred, maxFrames, true);
  }
  void PumpFrames(int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
      engine::net::HttpClient::Current().WaitForTransferEnd(std::chrono::milliseconds(5000));
      RunFrame();
    }
  }

  engine::Task<std::optional<Reply>> Send(const std::string& path, Json body = Json::object(), int32_t retries = 3,
                                          bool skipQueueWait = false, bool silent = false) {
    return server->RequestApiWithAutoReloginAsync<Reply>(peer->BaseUrl() + path, std::move(body), retries,
                                                         skipQueueWait, silent);
  }
  // Runs the task to its end; its result.
  template <class T>
  T Await(engine::Task<T> task, int32_t maxFrames = 3000) {
    EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }, maxFrames));
    return task.GetResult();
  }
  // Logs in as the device's guest, as a first login would.
  void LoginAsGuest() {
    auto reply = Await(server->GetAuthService()->CreateAccountOrLoginAsync("GUEST", engine::DeviceInfo::UniqueIdentifier()));
    ASSERT_TRUE(reply && !reply->hasError);
    ASSERT_TRUE(game::AuthTokenHelper::HasAccessToken());
  }

  static std::filesystem::path JournalFile() {
    static support::TempDir dir;
    return dir.Path() / "journal.jsonl";
  }
  // The journal's lines from the first line at `fromPath` on (all when empty).
  std::vector<Json> Journal(const std::string& fromPath = {}) const {
    std::vector<Json> lines;
    std::ifstream in(JournalFile());
    bool from = fromPath.empty();
    for (std::string line; std::getline(in, line);) {
      Json entry = Json::parse(line);
      if (!from && entry["path"] == fromPath) from = true;
      if (from) lines.push_back(entry);
    }
    return lines;
  }
  void ClearJournal() { std::ofstream(JournalFile(), std::ios::trunc); }
  // "path status code" per journal line, for compact comparisons.
  static std::vector<std::string> Lines(const std::vector<Json>& journal) {
    std::vector<std::string> out;
    for (const Json& j : journal)
      out.push_back(j["path"].get<std::string>() + " " + std::to_string(j["status"].get<int>()) + " " +
                    (j["code"].is_null() ? std::string("null") : std::to_string(j["code"].get<int>())));
    return out;
  }

  game::ConfirmPopupUI* Popup() { return dynamic_cast<game::ConfirmPopupUI*>(ui().IsOpened<game::ConfirmPopupUI>()); }
  std::string PopupMessage() {
    game::ConfirmPopupUI* popup = Popup();
    return popup ? popup->_messageContent : std::string();
  }
  static std::string L(const char* key) { return game::LocalizationManager::GetLocalizedText(key); }
  double RealNow() const { return engine::Time::realtimeSinceStartupAsDouble(); }

  support::TempDir _dataDir;
  support::ScopedEnv _dataEnv;
  support::ScopedEnv _journalEnv;
  std::optional<support::ScopedEnv> _urlEnv;
  std::optional<testsupport::DevServerFixture> peer;
  game::ServerManager* server = nullptr;
  // The peer's options (set before SetUp runs; empty: the fixture's defaults).
  devserver::DevServerOptions peerOptions;
  // The pipeline's tests start without the automatic login; start-up tests turn it on.
  bool autoLogin = false;
};

}  // namespace test_server

namespace test_server {

// A bare HTTP/1.1 listener on 127.0.0.1 that keeps every request exactly as it arrived (so the
// order of the headers can be read) and answers each with an envelope: plain JSON on the plain
// paths, enciphered with the pass phrase on the others.
class CaptureServer {
 public:
  explicit CaptureServer(std::string passPhrase);
  ~CaptureServer();
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }
  std::vector<std::string> Requests();

 private:
  void Serve();
  std::string _passPhrase;
  int _listen = -1;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::vector<std::string> _requests;
};

}  // namespace test_server
