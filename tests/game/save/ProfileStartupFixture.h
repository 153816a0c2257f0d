#pragma once
// The game's start-up managers (server connection, server clock, save store, wallet, profile)
// against the loopback peer over HTTP, one run of the device at a time: StartRun runs the start-up
// to its end, EndRun ends the process (the managers are cleaned up) and a later StartRun is the
// next process on the same device files. The peer takes `peerOptions` (set them before SetUp).

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/CredentialStore.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/Managers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/BaseServerService.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/UIManager.h"
#include "devserver/DevServer.h"
#include "support/DevServerFixture.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace test_profile {

class ProfileStartupTest : public support::EngineTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"ServerManager", 165, "System", true, true},
      {"ServerTimeManager", 171, "System", true, true, false},
      {"SaveDataManager", 290, "Lobby", true, true, false},
      {"CurrencyManager", 295, "Lobby", true, true, false},
      {"PlayerDataManager", 301, "Lobby", true, true, false},
  };

  void SetUp() override {
    ResetStores();
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataDir.Path().c_str());
    peer.emplace(peerOptions);
    _urlEnv.emplace(game::BaseServerService::SERVER_URL_ENV, peer->BaseUrl().c_str());
    EngineTest::SetUp();
    _wallet.emplace(std::type_identity<game::CurrencyManager>{}, "CurrencyManager");
    game::ServerManager::Init();
    game::ServerManager::SetAutoLoginEnabledForTests(true);
  }
  void TearDown() override {
    game::Managers::SetManagerDefinitions({});
    DestroyRuntime();
    for (const char* path : game::UIManager::CANVAS_PATHS) engine::Templates::Unregister(path);
    _wallet.reset();
    game::ServerManager::Init();
    peer.reset();
    ResetStores();
    _urlEnv.reset();
    _dataEnv.reset();
  }
  static void ResetStores() {
    engine::Prefs::ResetDefault();
    engine::CredentialStore::ResetDefault();
    engine::DeviceInfo::ResetForTests();
  }

  // One run of the game's start-up on this device, to its end.
  void StartRun() {
    game::Managers::SetManagerDefinitions(ROWS);
    root = engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    ASSERT_TRUE(Pump([this] {
      engine::Task<> start = root->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    server = root->GetManager<game::ServerManager>();
    store = root->GetManager<game::SaveDataManager>();
    wallet = root->GetManager<game::CurrencyManager>();
    profile = root->GetManager<game::PlayerDataManager>();
    ASSERT_TRUE(server && store && wallet && profile);
    ASSERT_TRUE(server->IsLoggedIn());
    ASSERT_TRUE(profile->IsInitialized());
  }
  // The process ends: the managers are cleaned up (the store sends what is queued) and a new
  // process starts on the same device files.
  void EndRun() {
    DestroyRuntime();
    for (const char* path : game::UIManager::CANVAS_PATHS) engine::Templates::Unregister(path);
    game::ServerManager::Init();
    ResetStores();
    EngineTest::SetUp();
  }
  // Frames until pred holds; each frame first lets a transfer in flight end and the load's
  // worker thread run.
  bool Pump(const std::function<bool()>& pred, int32_t maxFrames = 20000) {
    return RunUntilPosted(pred, maxFrames, true);
  }
  template <class T>
  T Await(engine::Task<T> task) {
    EXPECT_TRUE(Pump([&] { return task.IsCompleted(); }));
    return task.GetResult();
  }
  bool SettledSaves() {
    return store->QueuedRecords().empty() && engine::net::HttpClient::Current().InFlight() == 0;
  }

  support::TempDir _dataDir;
  std::optional<support::ScopedEnv> _dataEnv;
  std::optional<support::ScopedEnv> _urlEnv;
  std::optional<support::ScopedManagerType> _wallet;
  std::optional<testsupport::DevServerFixture> peer;
  devserver::DevServerOptions peerOptions;
  game::Managers* root = nullptr;
  game::ServerManager* server = nullptr;
  game::SaveDataManager* store = nullptr;
  game::CurrencyManager* wallet = nullptr;
  game::PlayerDataManager* profile = nullptr;
};

}  // namespace test_profile
