/*
 * Prepares a test that drives the equipment or chip manager and then checks what was published.
 * SetUp installs the resource manager and the subscriptions before either manager exists, so
 * messages sent while one starts are counted too. A test calls StartEquipment or StartChips, acts
 * on the returned reference and reads the counters. Both managers are handed the same random
 * source, so the order in which they draw from it affects the rolls.
 */
#pragma once
// The gear managers' neighbourhood: the wallet fixture with a resource manager over the shipped
// assets, an equipment manager and a chip manager (a scene component) started on the manual clock,
// and the broker messages they publish counted by kind.

#include <functional>
#include <optional>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/currency/WalletFixture.h"

namespace test_meta {

class GearTest : public WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    database.emplace(VORDAN_ASSETS_DIR);
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    // The manager gets a bare pointer into the optional, so the database must be filled first and
    // stay in place while the manager uses it.
    resources->UseAssetDatabase(&*database);
    locator.Put<game::ResourceManager>(resources);
    Count<game::EquipmentEnhanceEventData>(enhanceChecks);
    Count<game::ChipEquippedMessage>(chipEquippedMessages);
    Count<game::ChipObtainedEpicOrHigherMessage>(epicMessages);
    broker.Subscribe<game::EquipmentEnhancementCompletedData>(
        this, std::function<void(const game::EquipmentEnhancementCompletedData&)>(
                  [this](const game::EquipmentEnhancementCompletedData& m) { levelsGained.push_back(m.LevelsIncreased); }));
    wallet->MarkServerDataApplied();
  }

  void TearDown() override {
    WalletTest::TearDown();
  }

  template <class M>
  void Count(int32_t& counter) {
    // The handler holds a reference to the counter, so pass a field of the fixture: a local would
    // dangle after its function returned.
    broker.Subscribe<M>(this, std::function<void(const M&)>([&counter](const M&) { ++counter; }));
  }
  template <class T>
  bool Start(T& manager) {
    engine::Task<> init = manager.InitializeAsync();
    RunUntil([&] { return init.IsCompleted(); }, 60);
    return init.IsSucceeded() && manager.IsInitialized();
  }
  template <class T>
  T Await(engine::Task<T> task) {
    RunUntil([&] { return task.IsCompleted(); }, 60);
    return task.GetResult();
  }
  game::EquipmentManager& StartEquipment() {
    auto& equipment = Give<game::EquipmentManager>();
    equipment.UseRandom(&random);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed start is recorded
    // and the test still runs on.
    EXPECT_TRUE(Start(equipment));
    return equipment;
  }
  game::ChipManager& StartChips() {
    chips = engine::GameObject::Create("ChipManager")->AddComponent<game::ChipManager>();
    chips->UseRandom(&random);
    locator.Put<game::ChipManager>(chips);
    EXPECT_TRUE(Start(*chips));
    return *chips;
  }

  std::optional<engine::AssetDatabase> database;
  game::ResourceManager* resources = nullptr;
  // Null until StartChips has run.
  game::ChipManager* chips = nullptr;
  int32_t enhanceChecks = 0;
  int32_t chipEquippedMessages = 0;
  int32_t epicMessages = 0;
  // One entry per message in order of arrival: increases of 1 and then 3 leave {1, 3}.
  std::vector<int32_t> levelsGained;
};

}  // namespace test_meta
