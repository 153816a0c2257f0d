#pragma once
// The neighbourhood of an enemy test: the engine fixture, a bound broker and tick service, a
// manager registry with its locator, enemy rows built in place, enemies made ready to fight and
// a recorder of published messages.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Task.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyStealthComponent.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/ServiceLocator.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/services/audio/AudioUtils.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "pellum/services/TickService.h"
#include "support/EngineFixture.h"

namespace game::enemytest {

// A table store with the tables a test gives it (none: the shipped assets are used).
class FakeStore : public BalanceDataManager {
 public:
  std::map<std::string, std::string, std::less<>> tables;
  std::optional<std::string> LoadBalanceData(std::string_view tableName) override {
    auto found = tables.find(tableName);
    if (found == tables.end()) return std::nullopt;
    return found->second;
  }
};

inline std::shared_ptr<EnemyDataSO> Row(int32_t id, EEnemyType type = EEnemyType::Normal, float health = 100.0f) {
  auto row = std::make_shared<EnemyDataSO>();
  row->enemyID = id;
  row->enemyName = "enemy_name_" + std::to_string(id);
  row->enemyType = type;
  row->maxHealth = health;
  row->attackDamage = 10.0f;
  row->attackRange = 0.5f;
  row->attackDelay = 1.0f;
  row->moveSpeed = 1.0f;
  row->attackType = EEnemyAttackType::Melee;
  return row;
}

class EnemyTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<IServiceLocator>(&locator);
    tick = std::make_unique<pellum::TickService>();
    pellum::MainInstaller::Bind<pellum::ITickService>(tick.get());
    EnemyBattleRandom::Use(&random);
    BaseEnemyController::ResetGlobalBuffs();
    AudioUtils::ResetForTests();  // the sounds of a death or an attack go to this test's broker
  }
  void TearDown() override {
    for (auto& undo : _unsubscribes) undo();
    EngineTest::TearDown();
    registry.Clear();
    AudioUtils::ResetForTests();
    EnemyBattleRandom::Use(nullptr);
    pellum::MainInstaller::Clean<IObjectPoolService>();
    BaseEnemyController::ResetGlobalBuffs();
    pellum::MainInstaller::Clean<pellum::ITickService>();
    tick.reset();
    pellum::MainInstaller::Clean<IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  }

  template <class T>
  T* AddManager(const char* name = "Manager") {
    T* manager = engine::GameObject::Create(name)->AddComponent<T>();
    registry.Register(static_cast<IBaseManager*>(manager));
    return manager;
  }
  template <class T>
  std::shared_ptr<T> AddService() {
    auto service = std::make_shared<T>();
    registry.Register(std::static_pointer_cast<IBaseManager>(service));
    return service;
  }

  // An initialised enemy of the row at the position (no pool, no registry).
  template <class T = BaseEnemyController>
  T* Spawn(std::shared_ptr<EnemyDataSO> row, engine::Vector2 at = {}) {
    engine::GameObject* object = engine::GameObject::Create("Enemy_" + std::to_string(row->enemyID));
    object->transform()->SetPosition(at);
    T* enemy = object->AddComponent<T>();
    Await(enemy->InitializeAsync(row->enemyID, row));
    return enemy;
  }

  // An initialised enemy of the row at the position that has gone into stealth (no registry).
  BaseEnemyController* SpawnStealthed(std::shared_ptr<EnemyDataSO> row, engine::Vector2 at = {}) {
    engine::GameObject* object = engine::GameObject::Create("Stealthy");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<BaseEnemyController>();
    auto* stealth = enemy->AddEnemyComponent<EnemyStealthComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row));
    stealth->ForceActivateStealth();
    return enemy;
  }

  template <class T>
  std::vector<T>& Record() {
    auto list = std::make_shared<std::vector<T>>();
    _records.push_back(list);
    broker.Subscribe<T>(list.get(), [list](const T& m) { list->push_back(m); });
    _unsubscribes.push_back([this, raw = list.get()] { broker.Unsubscribe<T>(raw); });
    return *list;
  }

  template <class T>
  T Await(engine::Task<T> task, int32_t frames = 600) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, frames));
    return task.GetResult();
  }
  void Await(engine::Task<> task, int32_t frames = 600) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, frames));
    task.GetResult();
  }

  pellum::MessageBrokerService broker;
  ManagerRegistry registry;
  ServiceLocator locator{&registry};
  std::unique_ptr<pellum::TickService> tick;
  engine::Random random{11};

 private:
  std::vector<std::shared_ptr<void>> _records;
  std::vector<std::function<void()>> _unsubscribes;
};

// The enemy world with the Vordan standing in it (its battle manager on the shipped data) and a
// count of the hits it takes.
class VordanFieldTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    RegisterTableAssetLoaders();
    AddManager<ResourceManager>("ResourceManager");
    bases = AddManager<BaseSystemManager>("BaseSystemManager");
    Await(bases->InitializeAsync());
    ASSERT_NE(bases->CurrentBase(), nullptr);
    broker.Subscribe<BaseDamageEventData>(this, [this](const BaseDamageEventData& m) { hits += m.Damage > 0.0f; });
  }
  void TearDown() override {
    broker.Unsubscribe<BaseDamageEventData>(this);
    EnemyTest::TearDown();
  }

  BaseSystemManager* bases = nullptr;
  int32_t hits = 0;
};

}  // namespace game::enemytest
