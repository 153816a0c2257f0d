#pragma once
// A battle's effect services for tests: a message broker, a manager registry behind a service
// locator, the resource manager over a given asset database, the pool service and the effect
// manager, on the engine fixture's manual clock. The local store lives in a temporary folder.

#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/battle/damage/EffectManager.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/ServiceLocator.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace support {

class EffectFixture : public EngineTest {
 protected:
  void SetUp() override {
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    pellum::MainInstaller::Bind<game::IServiceLocator>(&locator);
  }
  void TearDown() override {
    if (engine::IsAlive(effects)) engine::Object::DestroyImmediate(effects->gameObject());
    if (engine::IsAlive(pools)) engine::Object::DestroyImmediate(pools->gameObject());
    if (engine::IsAlive(resources)) engine::Object::DestroyImmediate(resources->gameObject());
    registry.Clear();
    broker.UnsubscribeAll();
    pellum::MainInstaller::Clean<game::IObjectPoolService>();
    pellum::MainInstaller::Clean<game::IServiceLocator>();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    EngineTest::TearDown();
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }

  void CreateServices(engine::AssetDatabase& database) {
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    resources->UseAssetDatabase(&database);
    registry.Register(static_cast<game::IBaseManager*>(resources));
    pools = engine::GameObject::Create("ObjectPoolManager")->AddComponent<game::ObjectPoolManager>();
    registry.Register(static_cast<game::IBaseManager*>(pools));
    pools->InitializeAsync().Forget();
    RunFrame();
  }
  game::EffectManager* CreateEffectManager() {
    effects = engine::GameObject::Create("EffectManager")->AddComponent<game::EffectManager>();
    return effects;
  }
  // Services, manager and initialisation; true once the manager is ready.
  bool StartEffects(engine::AssetDatabase& database) {
    CreateServices(database);
    CreateEffectManager()->InitializeAsync().Forget();
    return RunUntil([this] { return effects->IsEffectManagerReady(); }, 30);
  }
  // Plays and runs frames until the play's task has its result.
  game::EffectInstance* Played(engine::Task<game::EffectInstance*> play) {
    RunUntil([&] { return play.IsCompleted(); }, 10);
    return play.IsSucceeded() ? play.GetResult() : nullptr;
  }
  static bool BackInPool(const game::EffectInstance* instance) {
    return instance != nullptr && !instance->IsPlaying() && !instance->gameObject()->activeSelf() &&
           instance->CachedEffectID() == 0;
  }

  TempDir _dataFolder;
  std::optional<ScopedEnv> _dataEnv;
  pellum::MessageBrokerService broker;
  game::ManagerRegistry registry;
  game::ServiceLocator locator{&registry};
  game::ResourceManager* resources = nullptr;
  game::ObjectPoolManager* pools = nullptr;
  game::EffectManager* effects = nullptr;
};

}  // namespace support
