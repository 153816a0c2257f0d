#pragma once
// Gives the battle's managers (the "Gameplay" rows of the manager table) their life of one
// battle. At each completed scene load: the time scale is restored, the battle screens still
// open are closed and the gameplay managers of the previous battle are cleaned up and removed
// (thirteen types, in CLEANUP_ORDER; StageManager lives for the whole process and stays). Then,
// for a battle scene, the configurator of the game mode names the managers, which are created
// and initialised strictly one after the other, its preparation runs and
// InGameStartRequestedMessage goes out with the stage's data; for the lobby, the rewarded-ad
// manager is initialised and the first stage unlocked.
//
// A set-up is started and not awaited. The set-up of a newer scene load stops the previous one
// at its next step and waits for it to have stopped before its own cleanup, so the cleanup
// never meets a manager still initialising. A manager that fails to be created or initialised
// ends the set-up: the managers after it are not made, the battle does not start, and the error
// goes to the report of unobserved task failures.
// Destroying the orchestrator stops a running set-up at its next step.

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/managers/ManagerFactory.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

class BaseService;
class IGameModeConfigurator;
class SceneManager;

class SceneManagerOrchestrator {
 public:
  static constexpr std::array<std::string_view, 13> CLEANUP_ORDER = {
      "PerformanceManager", "GameStatisticsManager", "UnitSpawnManager",      "DamageTextManager",
      "EffectManager",      "CameraShakeManager",    "LevelManager",          "EnemyManager",
      "EnemyEncounterManager", "UnitRangeDisplayManager", "DetectionManager", "BaseSystemManager",
      "ObjectPoolManager"};
  static constexpr const char* REWARDED_AD_MANAGER = "AppLovinManager";
  static constexpr int32_t FIRST_STAGE_ID = 2001;

  // Every argument must be present: an empty one fails with std::invalid_argument naming
  // "registry", "messageBroker", "factory" or "managersRoot". Rows are found in `definitions`.
  SceneManagerOrchestrator(IManagerRegistry* registry, pellum::IMessageBrokerService* messageBroker,
                           const ManagerFactory* factory, engine::Transform* managersRoot,
                           std::span<const ManagerFactory::ManagerDefinition> definitions =
                               ManagerFactory::MANAGER_DEFINITIONS);
  ~SceneManagerOrchestrator();
  SceneManagerOrchestrator(const SceneManagerOrchestrator&) = delete;
  SceneManagerOrchestrator& operator=(const SceneManagerOrchestrator&) = delete;

  // Starts the scene's set-up without the scene cleanup (the first call, after start-up).
  void InitializeSceneSpecificManagers(const std::string& sceneName);
  void SubscribeToSceneEvents();
  void UnsubscribeFromSceneEvents();
  // The scene cleanup, then the scene's set-up; started, not awaited.
  void HandleSceneLoadCompleted(const std::string& sceneName);
  // The gameplay-manager cleanup alone.
  void ForceCleanupGameplayManagers();
  // Stops a running set-up at its next step (the root object's teardown).
  void StopSetUp();

  // A new configurator for the scene manager's game mode (standard without a scene manager).
  static std::unique_ptr<IGameModeConfigurator> ChooseConfigurator(const SceneManager* sceneManager);

  // The set-up started last (completed when none ran); for diagnostics and tests.
  engine::Task<> CurrentSetUp() const { return _setUp; }

 private:
  engine::Task<> RunSceneLoadAsync(engine::Task<> previous, std::string sceneName, bool cleanupFirst,
                                   engine::CancellationToken stop);
  engine::Task<> InitializeSceneAsync(std::string sceneName, engine::CancellationToken stop);
  engine::Task<> InitializeGameplayManagersAsync(engine::CancellationToken stop);
  engine::Task<> InitializeLobbyAsync(engine::CancellationToken stop);
  engine::Task<> StartGameAsync(engine::CancellationToken stop);
  engine::Task<> InitializeRewardedAdManagerAsync();
  void StartSetUp(const std::string& sceneName, bool cleanupFirst);

  void RestoreTimeScale();
  void CloseGameplayUI();
  void CleanupGameplayManagers();
  const ManagerFactory::ManagerDefinition* FindRow(std::string_view managerType) const;
  // The manager of the row's class (as a T), else the registered T.
  template <class T>
  T* Find(std::string_view managerType) const;

  IManagerRegistry* _registry;
  pellum::IMessageBrokerService* _messageBroker;
  const ManagerFactory* _factory;
  engine::Ref<engine::Transform> _managersRoot;
  std::span<const ManagerFactory::ManagerDefinition> _definitions;

  std::unique_ptr<engine::CancellationTokenSource> _setUpStop;
  engine::Task<> _setUp;
  std::weak_ptr<BaseService> _subscribedSceneManager;
  engine::EventHandle _sceneLoadHandle = 0;
};

}  // namespace game
