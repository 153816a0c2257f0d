#pragma once
// The upgrade managers' neighbourhood: the wallet fixture with a resource manager over a
// temporary assets folder, the content unlocks (the first four heroes open) and the upgrade
// messages recorded. A test writes the rows it needs, then starts the managers.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/util/Json.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/meta/upgrades/UpgradeDataHelper.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/meta/currency/WalletFixture.h"
#include "support/TempDir.h"

namespace test_meta {

using Json = engine::json::Json;

class UpgradeTest : public WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    database.emplace(assets.Path());
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    resources->UseAssetDatabase(&*database);
    locator.Put<game::ResourceManager>(resources);
    unlocks = &Give<game::ContentUnlockManager>();
    game::UpgradeDataHelper::ResetMappingForTests(&*database);
    game::VordanUpgradeManager::UseTableDatabaseForTests(&*database);
    broker.Subscribe<game::UnitUpgradeCompletedEventData>(
        this, std::function<void(const game::UnitUpgradeCompletedEventData&)>(
                  [this](const game::UnitUpgradeCompletedEventData& m) { unitMessages.push_back(m); }));
  }
  void TearDown() override {
    game::UpgradeDataHelper::ResetMappingForTests();
    game::VordanUpgradeManager::UseTableDatabaseForTests(nullptr);
    WalletTest::TearDown();
  }
  void Write(const std::string& relativePath, const Json& value) { assets.Write(relativePath, value.dump()); }
  // Initialises the manager on the manual clock; true once it reports itself initialised.
  template <class T>
  bool Start(T& manager) {
    engine::Task<> init = manager.InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); }, 30);
    return init.IsSucceeded() && manager.IsInitialized();
  }
  template <class T>
  T Await(engine::Task<T> task) {
    RunUntil([&] { return task.IsCompleted(); }, 30);
    return task.GetResult();
  }

  support::TempDir assets;
  std::optional<engine::AssetDatabase> database;
  game::ResourceManager* resources = nullptr;
  game::ContentUnlockManager* unlocks = nullptr;
  std::vector<game::UnitUpgradeCompletedEventData> unitMessages;
};

}  // namespace test_meta
