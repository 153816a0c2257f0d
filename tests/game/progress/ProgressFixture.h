#pragma once
// The progress managers on the manual clock with a broker and a service locator of their own: a
// test puts the neighbours it needs (plain managers made here, a resource manager over a
// temporary asset folder) and reads the messages they published. The local store lives in a
// temporary data folder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/WalletFixture.h"  // test_meta::TestLocator
#include "game/services/audio/AudioUtils.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace test_progress {

class ProgressTest : public support::EngineTest {
 protected:
  void SetUp() override {
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    EngineTest::SetUp();
    // The sound helper keeps the broker it first finds: this test's, not one an earlier test left.
    game::AudioUtils::ResetForTests();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
  }
  void TearDown() override {
    for (auto& cleanup : _cleanups) cleanup();
    _cleanups.clear();
    owned.clear();
    if (engine::IsAlive(resources)) engine::Object::DestroyImmediate(resources->gameObject());
    broker.UnsubscribeAll();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    game::AudioUtils::ResetForTests();  // it may hold this test's broker, gone with the test
    EngineTest::TearDown();
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }

  // A plain manager of type T made here and put under its class.
  template <class T>
  T& Give() {
    auto manager = std::make_shared<T>();
    T& ref = *manager;
    owned.push_back(manager);
    locator.Put<T>(manager.get());
    return ref;
  }
  // Initialises a manager and runs frames until that is done; cleaned up at the end of the test.
  template <class T>
  void Start(T& manager) {
    engine::Task<> init = manager.InitializeAsync();
    ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
    ASSERT_TRUE(init.IsSucceeded());
    _cleanups.push_back([&manager] { manager.Cleanup(); });
  }
  // A resource manager over the test's own asset folder.
  game::ResourceManager& Resources() {
    if (!engine::IsAlive(resources)) {
      _database = std::make_unique<engine::AssetDatabase>(assets.Path());
      resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
      resources->UseAssetDatabase(_database.get());
      locator.Put<game::ResourceManager>(resources);
    }
    return *resources;
  }
  // Every message of type T published from now on.
  template <class T>
  std::vector<T>& Collect() {
    auto list = std::make_shared<std::vector<T>>();
    _collected.push_back(list);
    broker.Subscribe<T>(list.get(), std::function<void(const T&)>([list](const T& m) { list->push_back(m); }));
    return *list;
  }
  template <class T>
  T Await(engine::Task<T>& task) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 30));
    return task.GetResult();
  }

  pellum::MessageBrokerService broker;
  test_meta::TestLocator locator;
  support::TempDir assets;
  game::ResourceManager* resources = nullptr;
  std::vector<std::shared_ptr<void>> owned;

 private:
  support::TempDir _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
  std::unique_ptr<engine::AssetDatabase> _database;
  std::vector<std::function<void()>> _cleanups;
  std::vector<std::shared_ptr<void>> _collected;
};

}  // namespace test_progress
