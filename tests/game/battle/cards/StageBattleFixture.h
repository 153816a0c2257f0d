/*
 * Builds a battle in two stages. SetUp resets the process-wide state, points localization at the
 * shipped texts and starts the manager root with its two system managers; StartStage2001 then
 * creates the battle's managers one after another and starts the stage. The manager pointers stay
 * null until StartStage2001 has run. TearDown undoes both stages, and also copes with a test that
 * did not start a stage.
 */
#pragma once
// A battle of the shipped tables for end-to-end card tests: the manager root with the resource
// and UI managers, the battle's templates, and the stage, enemy, effect, slot, level and card
// managers of a real stage started through its play service, with a seeded card draw and the
// English texts of the shipped tables.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetPath.h"
#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Prefs.h"
#include "game/battle/cards/CardEffectProcessorFactory.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/scenes/SceneManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace game::cardtest {

// No synced tables: every loader takes the shipped copy.
class ShippedTablesOnly : public BalanceDataManager {
 public:
  std::optional<std::string> LoadBalanceData(std::string_view) override { return std::nullopt; }
};

class StageBattleFixture : public support::EngineTest {
 protected:
  // Just the managers that the root creates itself; the battle's own are added by StartStage2001
  // through Component and Service.
  static constexpr ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
  };
  void SetUp() override {
    EngineTest::SetUp();
    engine::Prefs::ResetDefault();
    AnalyticsServices::Recorder().Clear();
    // The language is fixed before the localization service is made, so the texts do not depend on
    // the machine's own language.
    engine::DeviceInfo::SetSystemLanguageOverride("en_US.UTF-8");
    LocalizationManager::ResetForTests();
    _texts = std::make_unique<engine::LocalizationService>(std::filesystem::path(VORDAN_ASSETS_DIR) / "Localization");
    LocalizationManager::UseService(_texts.get());
    RegisterTableAssetLoaders();
    RegisterStandIns();
    BattleTemplates::RegisterAll();
    // The rows have to be in place before the Managers component is added, since its start works
    // from them.
    Managers::SetManagerDefinitions(ROWS);
    engine::GameObject::Create("Managers")->AddComponent<Managers>();
    ASSERT_TRUE(RunUntil([] {
      // The task is asked for again on each poll and may not be valid yet, so validity is checked
      // before completion.
      engine::Task<> start = Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
    // Resolved after the start has completed; Component and Service both need it.
    registry = pellum::MainInstaller::Resolve<IManagerRegistry>();
  }
  void TearDown() override {
    if (cards) cards->Cleanup();
    CardEffectProcessorFactory::Cleanup();
    Managers::SetManagerDefinitions({});
    // These two are destroyed at once and ahead of the engine's own teardown. The alive check
    // covers a null pointer, when no stage was started, as well as an object that is already gone.
    for (engine::Component* service : std::initializer_list<engine::Component*>{effects, pools}) {
      if (engine::IsAlive(service)) engine::Object::DestroyImmediate(service->gameObject());
    }
    EngineTest::TearDown();
    AudioUtils::ResetForTests();
    LocalizationManager::ResetForTests();
    // The localization manager holds a plain pointer to the service, so it is detached before
    // _texts frees it.
    LocalizationManager::UseService(nullptr);
    _texts.reset();
    engine::DeviceInfo::ResetForTests();
    engine::Prefs::ResetDefault();
    AnalyticsServices::Recorder().Clear();
  }
  // Templates a test puts in place of the shipped ones (registered before them).
  virtual void RegisterStandIns() {}
  template <class T>
  T* Component(const char* name) {
    T* manager = engine::GameObject::Create(name)->AddComponent<T>();
    registry->Register(static_cast<IBaseManager*>(manager));
    return manager;
  }
  template <class T>
  std::shared_ptr<T> Service() {
    auto service = std::make_shared<T>();
    registry->Register(std::static_pointer_cast<IBaseManager>(service));
    return service;
  }
  // Runs frames until the task is done or the frame limit is reached. On a timeout the assertion
  // records the failure and leaves this helper before GetResult, and the caller goes on from
  // there.
  void Await(engine::Task<> task, int32_t frames = 600) {
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, frames));
    task.GetResult();
  }
  UIManager& ui() { return *FindRootManager<UIManager>(); }

  // Starts stage 2001 in the mode with the Marine and every battle manager.
  void StartStage2001(GameModeType mode) {
    scenes = Service<SceneManager>();
    scenes->SelectedStageID = 2001;
    scenes->CurrentGameMode = mode;
    pools = Component<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
    stage = Component<StageManager>("StageManager");
    stage->SetTableSources(&store, nullptr);
    Await(stage->InitializeAsync());
    enemies = Component<EnemyManager>("EnemyManager");
    enemies->SetBalanceDataManager(&store);
    Await(enemies->InitializeAsync());
    effects = Component<EffectManager>("EffectManager");
    Await(effects->InitializeAsync());
    slots = Component<UnitSpawnManager>("UnitSpawnManager");
    Await(slots->InitializeAsync());
    ASSERT_NE(slots->CenterMarine(), nullptr);
    levels = Service<LevelManager>();
    Await(levels->InitializeAsync());
    cards = Service<CardManager>();
    cards->SetBalanceDataManager(&store);
    cards->SetRandom(&random);
    Await(cards->InitializeAsync());
    engine::Task<std::shared_ptr<StageDataSO>> load = stage->GetStageDataAsync(2001);
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 60));
    std::shared_ptr<StageDataSO> data = load.GetResult();
    ASSERT_NE(data, nullptr);
    // The start task is not awaited; the stage's active flag, waited for below, tells that the
    // battle is running.
    stage->StartStageWithServiceAsync(data).Forget();
    ASSERT_TRUE(RunUntil([&] { return stage->IsStageActive; }, 600));
  }
  // Kills the living enemies of the wave through their own damage entry.
  void KillWave(int32_t waveIndex) {
    // Works on a copy of the list, because a death can change the manager's own list during the
    // loop. Life and wave index are checked again for each enemy: once a kill moves the stage to
    // another wave, the rest are left alone.
    for (BaseEnemyController* enemy : std::vector<BaseEnemyController*>(enemies->AliveEnemies())) {
      if (enemy->IsAlive() && stage->CurrentWaveIndex == waveIndex) {
        enemy->TakeDamage(1.0e9f, EUnitRaceType::Human, enemy->Position());
      }
    }
  }

  support::TempDir dataDir;
  // Declared after dataDir because it takes that directory's path, and so destroyed before it.
  support::ScopedEnv dataEnv{"VORDAN_DATA_DIR", dataDir.Path().c_str()};
  ShippedTablesOnly store;
  IManagerRegistry* registry = nullptr;
  std::shared_ptr<SceneManager> scenes;
  ObjectPoolManager* pools = nullptr;
  StageManager* stage = nullptr;
  EnemyManager* enemies = nullptr;
  EffectManager* effects = nullptr;
  UnitSpawnManager* slots = nullptr;
  std::shared_ptr<LevelManager> levels;
  std::shared_ptr<CardManager> cards;
  // A fixed seed makes the card draws repeat from run to run.
  engine::Random random{2001};

 private:
  std::unique_ptr<engine::LocalizationService> _texts;
};

}  // namespace game::cardtest
