#pragma once
// The server clock and the reset timers started the way the game starts them: a root object
// over a small definition table (ServerManager 165, ServerTimeManager 171, TimeManager 172) on
// the engine fixture's manual clock. The sync's connection is a scripted double bound in the
// installer, whose replies come from a script; or, after UseWire, the real server manager with
// its request pipeline over HTTP to the loopback peer, whose clock the test sets.

#include <gtest/gtest.h>

#include <cstdint>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/server/time/IServerTimeConnection.h"
#include "game/server/services/ServerInfoService.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/server/time/TimeManager.h"
#include "pellum/services/Installer.h"
#include "support/DevServerFixture.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace servertest {

using game::ServerObjectResponse;
using Reply = std::optional<ServerObjectResponse>;

inline ServerObjectResponse TimeReply(std::string utcTimeString, int64_t utcTime = 0) {
  ServerObjectResponse reply;
  reply.utcTimeString = std::move(utcTimeString);
  reply.utcTime = utcTime;
  return reply;
}

inline engine::DateTime Utc(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0,
                            int32_t ms = 0) {
  return engine::DateTime(y, mo, d, h, mi, s, ms, engine::DateTimeKind::Utc);
}

// What the sync asks of the connection, with scripted answers. Every call goes into `journal`:
// "request", "show" (the loading popup), "hide", "network-popup".
class ScriptedTimeConnection final : public game::IServerTimeConnection {
 public:
  bool network = true;
  // The reply to each request (by its 0-based number); unset: a success at `defaultTime`.
  std::function<Reply(int32_t)> replyFor;
  std::string defaultTime = "2024-02-25T12:00:00Z";
  // Requests wait for ReleaseReplies while set.
  bool holdReplies = false;
  // Answers of the network popup, oldest first; once used up, `true` (retry).
  std::vector<bool> networkAnswers;
  // Run at each popup before it answers (to change `network`, say).
  std::function<void()> onPopup;

  std::vector<std::string> journal;
  std::string loadingMessage;
  std::vector<double> requestTimes;  // unscaled engine time of each request
  int32_t requests = 0;

  bool HasConnectedNetwork() override { return network; }

  engine::Task<Reply> GetServerTimeDirectAsync() override {
    const int32_t index = requests++;
    journal.push_back("request");
    requestTimes.push_back(engine::Time::unscaledTimeAsDouble());
    Reply reply = replyFor ? replyFor(index) : Reply(TimeReply(defaultTime));
    if (!holdReplies) return engine::FromResult(std::move(reply));
    held.push_back({engine::TaskCompletionSource<Reply>(), std::move(reply)});
    return held.back().source.GetTask();
  }
  void ReleaseReplies() {
    std::vector<Held> released = std::move(held);
    held.clear();
    for (Held& h : released) h.source.TrySetResult(std::move(h.reply));
  }

  engine::Task<bool> ShowNetworkErrorPopupAndWaitAsync() override {
    if (network) return engine::FromResult(true);
    journal.push_back("network-popup");
    return engine::FromResult(Answer(networkAnswers));
  }
  void ShowLoadingPopup(const std::string& message) override {
    journal.push_back("show");
    loadingMessage = message;
  }
  void HideLoadingPopup() override { journal.push_back("hide"); }

 private:
  struct Held {
    engine::TaskCompletionSource<Reply> source;
    Reply reply;
  };
  bool Answer(std::vector<bool>& answers) {
    if (onPopup) onPopup();
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  std::vector<Held> held;
};

class ServerClockFixture : public support::EngineTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ServerManager", 165, "System", true, true},
      {"ServerTimeManager", 171, "System", true, true, false},
      {"TimeManager", 172, "System", true, true},
  };
  // Over the wire: the screens (the loading and connection popups) and the server manager.
  static constexpr game::ManagerFactory::ManagerDefinition WIRE_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ServerManager", 165, "System", true, true},
      {"ServerTimeManager", 171, "System", true, true, false},
      {"TimeManager", 172, "System", true, true},
  };
  // The same without the server manager.
  static constexpr game::ManagerFactory::ManagerDefinition ROWS_WITHOUT_SERVER[] = {
      {"ServerTimeManager", 171, "System", true, true, false},
      {"TimeManager", 172, "System", true, true},
  };

  void SetUp() override {
    EngineTest::SetUp();
    support::ResetManagerDoubles();
    connection = ScriptedTimeConnection();
    pellum::MainInstaller::Bind<game::IServerTimeConnection>(&connection);
    // The clock talks to the scripted connection: the server manager starts without logging in.
    game::ServerManager::SetAutoLoginEnabledForTests(false);
    StandRealClasses();
  }
  void TearDown() override {
    game::Managers::SetManagerDefinitions({});
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
    EngineTest::TearDown();
    game::ServerManager::SetAutoLoginEnabledForTests(true);
    while (!scopes.empty()) scopes.pop_back();  // newest stand-in first
    support::ResetManagerDoubles();
    if (wired) {
      game::ServerManager::Init();
      ResetStores();
      wireEnv.clear();
      wired = false;
    }
  }

  // From here on the sync goes through the server manager to `peer` (call before CreateRoot);
  // the client keeps its device files in a folder of the test's own.
  void UseWire(testsupport::DevServerFixture& peer) {
    pellum::MainInstaller::Clean<game::IServerTimeConnection>();
    wired = true;
    wireEnv.push_back(std::make_unique<support::ScopedEnv>("VORDAN_DATA_DIR", dataDir.Path().c_str()));
    wireEnv.push_back(
        std::make_unique<support::ScopedEnv>(game::BaseServerService::SERVER_URL_ENV, peer.BaseUrl().c_str()));
    ResetStores();
    game::ServerManager::Init();
  }
  static void ResetStores() {
    engine::Prefs::ResetDefault();
    engine::CredentialStore::ResetDefault();
    engine::DeviceInfo::ResetForTests();
  }
  // Frames of dt until pred holds; before each frame it waits (wall time) for an HTTP transfer in
  // flight to end, so the manual clock moves only for the client's own waits.
  bool Pump(const std::function<bool()>& pred, int32_t maxFrames = 600, float dt = kFrame) {
    for (int32_t i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      engine::net::HttpClient::Current().WaitForTransferEnd(std::chrono::milliseconds(5000));
      RunFrames(1, dt);
    }
    return pred();
  }
  // A fresh runtime and connection within one test (for a table of cases).
  void ResetRuntime() {
    TearDown();
    SetUp();
  }

  // Creates the root object over `rows`; its start-up begins with the next frame.
  void CreateRoot(std::span<const game::ManagerFactory::ManagerDefinition> rows = ROWS) {
    game::Managers::SetManagerDefinitions(rows);
    engine::GameObject* root = engine::GameObject::Create("Managers");
    root->AddComponent<game::Managers>();
    rootObject = engine::Ref<engine::GameObject>(root);
  }
  // CreateRoot, then frames until the reset timers run.
  void StartAndSync(float dt = kFrame) {
    CreateRoot();
    ASSERT_TRUE(RunUntil([this] { return timeManager() != nullptr && timeManager()->IsInitialized(); }, 600, dt));
  }
  // Stands the real classes in for the table's names.
  void StandRealClasses() {
    scopes.push_back(
        std::make_unique<support::ScopedManagerType>(std::type_identity<game::ServerManager>{}, "ServerManager"));
    scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<game::ServerTimeManager>{},
                                                                  "ServerTimeManager"));
    scopes.push_back(
        std::make_unique<support::ScopedManagerType>(std::type_identity<game::TimeManager>{}, "TimeManager"));
  }

  game::ServerTimeManager* clockManager() const { return Root<game::ServerTimeManager>(); }
  game::TimeManager* timeManager() const { return Root<game::TimeManager>(); }
  template <class T>
  static T* Root() {
    game::Managers* root = game::Managers::Instance();
    return root != nullptr ? root->GetManager<T>() : nullptr;
  }

  ScriptedTimeConnection connection;
  bool wired = false;
  support::TempDir dataDir;
  std::vector<std::unique_ptr<support::ScopedEnv>> wireEnv;
  engine::Ref<engine::GameObject> rootObject;
  std::vector<std::unique_ptr<support::ScopedManagerType>> scopes;
};

}  // namespace servertest
