#pragma once
// A battle test's neighbourhood: the engine fixture plus a bound message broker, a manager
// registry with its service locator (so GetManager finds what the test registers) and a
// recorder of published messages.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/ServiceLocator.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace game::testing {

class BattleTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tests put their own hero classes in place; the process's own come back after each test.
    _heroClasses = UnitSpawnManager::SnapshotHeroClasses();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<IServiceLocator>(&locator);
  }
  void TearDown() override {
    for (auto& undo : _unsubscribes) undo();
    EngineTest::TearDown();
    registry.Clear();
    pellum::MainInstaller::Clean<IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    UnitSpawnManager::RestoreHeroClasses(std::move(_heroClasses));
  }

  // A scene-component manager of class T on its own object, registered under T.
  template <class T>
  T* AddManager(const char* name = "Manager") {
    T* manager = engine::GameObject::Create(name)->AddComponent<T>();
    registry.Register(static_cast<IBaseManager*>(manager));
    return manager;
  }
  // A plain-object manager owned by the registry.
  template <class T>
  std::shared_ptr<T> AddService() {
    auto service = std::make_shared<T>();
    registry.Register(std::static_pointer_cast<IBaseManager>(service));
    return service;
  }

  // Copies every published T into the returned list (valid for the test's life).
  template <class T>
  std::vector<T>& Record() {
    auto list = std::make_shared<std::vector<T>>();
    _records.push_back(list);
    broker.Subscribe<T>(list.get(), [list](const T& m) { list->push_back(m); });
    _unsubscribes.push_back([this, raw = list.get()] { broker.Unsubscribe<T>(raw); });
    return *list;
  }

  template <class T>
  T Await(engine::Task<T> task, int32_t frames = 120) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, frames));
    return task.GetResult();
  }
  void Await(engine::Task<> task, int32_t frames = 120) {
    EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, frames));
    task.GetResult();
  }

  pellum::MessageBrokerService broker;
  ManagerRegistry registry;
  ServiceLocator locator{&registry};

 private:
  std::vector<std::shared_ptr<void>> _records;
  std::vector<std::function<void()>> _unsubscribes;
  UnitSpawnManager::HeroClassTable _heroClasses;
};

}  // namespace game::testing
