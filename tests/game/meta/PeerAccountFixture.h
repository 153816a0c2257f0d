#pragma once
// The loopback peer's account with a service locator of the test's own: the root's resource and
// UI managers and the server manager are put in it, and the test puts the managers of a client
// runtime it starts. LogIn starts the server manager again with its automatic login (as the
// device's guest), as a fresh start of the game would.

#include "game/core/resources/ResourceManager.h"
#include "game/meta/WalletFixture.h"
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

  TestLocator locator;

 private:
  game::IServiceLocator* _rootLocator = nullptr;
};

}  // namespace test_meta
