#pragma once
// The frame every battle bench stands on: the message broker, the manager registry with its
// service locator and the tick service, bound for the game's code while the world lives, and an
// engine on a 1/60 s manual clock. Scene<T> makes a manager on its own object, Plain<T> a plain
// one, both registered; RunUntil steps frames until a task ends (at most maxFrames).
// The services and their bindings are declared before the engine, so they outlive it: its
// teardown still runs the managers' OnDisable and the objects' OnDestroy with every service
// found.

#include <memory>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/ServiceLocator.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "pellum/services/TickService.h"

namespace bench {

struct BattleBenchWorld {
  static constexpr float kFrame = 1.0f / 60.0f;

  // Binds the broker and the locator while it lives, and the tick service once it is made.
  struct Bindings {
    Bindings(pellum::MessageBrokerService& broker, game::ServiceLocator& locator) {
      pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
      pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
    }
    ~Bindings() {
      pellum::MainInstaller::Clean<pellum::ITickService>();
      pellum::MainInstaller::Clean<game::IServiceLocator>();
      pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    }
    Bindings(const Bindings&) = delete;
    Bindings& operator=(const Bindings&) = delete;
  };

  pellum::MessageBrokerService broker;
  // Made once the engine runs (its frame driver lives in the runtime), kept past the engine and
  // the managers the registry owns.
  std::unique_ptr<pellum::TickService> tick;
  game::ManagerRegistry registry;
  game::ServiceLocator locator{&registry};
  Bindings bindings{broker, locator};
  engine::Engine engine{std::make_unique<engine::ManualClock>(kFrame)};

  BattleBenchWorld() {
    tick = std::make_unique<pellum::TickService>();
    pellum::MainInstaller::Bind<pellum::ITickService>(tick.get());
  }
  BattleBenchWorld(const BattleBenchWorld&) = delete;
  BattleBenchWorld& operator=(const BattleBenchWorld&) = delete;

  template <class T>
  T* Scene(const char* name) {
    T* manager = engine::GameObject::Create(name)->AddComponent<T>();
    registry.Register(static_cast<game::IBaseManager*>(manager));
    return manager;
  }
  template <class T>
  std::shared_ptr<T> Plain() {
    auto manager = std::make_shared<T>();
    registry.Register(std::static_pointer_cast<game::IBaseManager>(manager));
    return manager;
  }
  bool RunUntil(const engine::Task<>& task, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) engine.RunFrame();
    return task.IsCompleted();
  }
};

}  // namespace bench
