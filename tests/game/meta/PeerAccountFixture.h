#pragma once
// The loopback peer's account with a service locator of the test's own: the root's resource and
// UI managers and the server manager are put in it, and the test puts the managers of a client
// runtime it starts. LogIn starts the server manager again with its automatic login (as the
// device's guest), as a fresh start of the game would. Make puts a manager of the client runtime
// in the locator; StopRuntime (also at the end of the test) cleans them up, last first.

#include <functional>
#include <memory>
#include <vector>

#include "game/core/resources/ResourceManager.h"
#include "game/save/SaveDataManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/server/PipelineFixture.h"

namespace test_meta {

class PeerAccountTest : public test_server::PipelineTest {
 protected:
  void SetUp() override {
    PipelineTest::SetUp();
    _rootLocator = pellum::MainInstaller::TryResolve<game::IServiceLocator>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    locator.Put<game::ResourceManager>(game::FindRootManager<game::ResourceManager>());
    locator.Put<game::UIManager>(&ui());
    locator.Put<game::ServerManager>(server);
  }
  void TearDown() override {
    StopRuntime();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    if (_rootLocator) pellum::MainInstaller::Bind<game::IServiceLocator>(_rootLocator);
    PipelineTest::TearDown();
  }
  void LogIn() {
    server->Cleanup();
    game::ServerManager::SetAutoLoginEnabledForTests(true);
    engine::Task<> init = server->InitializeAsync();
    ASSERT_TRUE(Pump([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(server->IsLoggedIn());
  }

  template <class T>
  std::shared_ptr<T> Make() {
    auto manager = std::make_shared<T>();
    locator.Put<T>(manager.get());
    _started.push_back([manager] { manager->Cleanup(); });
    return manager;
  }
  template <class T>
  void Init(T& manager) {
    engine::Task<> init = manager.InitializeAsync();
    ASSERT_TRUE(PumpWithWorker([&] { return init.IsCompleted(); }));
    ASSERT_TRUE(init.IsSucceeded());
  }
  void StopRuntime() {
    for (auto it = _started.rbegin(); it != _started.rend(); ++it) (*it)();
    _started.clear();
  }
  // The store's queue sent and no transfer in flight.
  bool QueueSent(game::SaveDataManager& store) {
    return Pump([&] { return store.QueuedRecords().empty() && engine::net::HttpClient::Current().InFlight() == 0; });
  }
  template <class T>
  std::shared_ptr<T> Stored(game::SaveDataManager& store, game::ESaveDataType type) {
    engine::Task<std::shared_ptr<T>> read = store.LoadDataAsync<T>(type);
    EXPECT_TRUE(PumpWithWorker([&] { return read.IsCompleted(); }));
    return read.GetResult();
  }

  TestLocator locator;

 private:
  game::IServiceLocator* _rootLocator = nullptr;
  std::vector<std::function<void()>> _started;
};

}  // namespace test_meta
