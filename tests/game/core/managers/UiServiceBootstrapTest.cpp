// The UI service bootstrap: the shipped configuration asset binds a service with its root object
// "Ui"; cleanup unbinds and disposes it; a missing asset creates and binds nothing.

#include <gtest/gtest.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/object/GameObject.h"
#include "game/core/managers/UiServiceBootstrap.h"
#include "pellum/services/Installer.h"
#include "pellum/ui_service/UiService.h"
#include "support/EngineFixture.h"

namespace {

class UiServiceBootstrapTest : public support::EngineTest {
 protected:
  void TearDown() override {
    // Runs after a failed test too, and before the engine fixture goes down, so no bound service
    // is carried into the next test. The test that has already cleaned up relies on a second call
    // being harmless.
    game::UiServiceBootstrap::Cleanup();
    // Drops the address set by the missing asset test, which would otherwise still apply to later
    // ones.
    engine::AssetCatalog::ClearAddresses();
    EngineTest::TearDown();
  }
};

TEST_F(UiServiceBootstrapTest, TheShippedAssetBindsTheServiceUntilCleanup) {
  engine::Task<> start = game::UiServiceBootstrap::InitializeAsync();
  // Loading is asynchronous, so the engine is kept running until the task ends. The assert stops
  // the test before the result of a pending task is read.
  ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }, 10));
  ASSERT_TRUE(start.IsSucceeded());
  auto* bound = pellum::MainInstaller::TryResolve<pellum::IUiService>();
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound, game::UiServiceBootstrap::Service());
  // The shipped asset yields no entries by type, yet the service is still created and bound.
  EXPECT_TRUE(game::UiServiceBootstrap::Service()->UiConfigsByType().empty());
  ASSERT_NE(engine::GameObject::Find("Ui"), nullptr);
  game::UiServiceBootstrap::Cleanup();
  EXPECT_EQ(pellum::MainInstaller::TryResolve<pellum::IUiService>(), nullptr);
  EXPECT_EQ(game::UiServiceBootstrap::Service(), nullptr);
  // The binding is gone at once; the root object is looked up after a frame, which gives a
  // deferred destroy time to finish.
  RunFrame();
  EXPECT_EQ(engine::GameObject::Find("Ui"), nullptr);
  game::UiServiceBootstrap::Cleanup();  // a second cleanup does nothing
}

TEST_F(UiServiceBootstrapTest, AMissingAssetCreatesNothing) {
  // Points the known address at a path without an asset; it must be set before InitializeAsync
  // looks the address up.
  engine::AssetCatalog::SetAddress(game::UiServiceBootstrap::UI_CONFIGS_ADDRESS, "Tests/NoUiConfigsHere");
  engine::Task<> start = game::UiServiceBootstrap::InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }, 10));
  EXPECT_EQ(pellum::MainInstaller::TryResolve<pellum::IUiService>(), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Ui"), nullptr);
}

}  // namespace
