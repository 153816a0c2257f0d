#pragma once
// The root object of the process: a scene component whose first instance lives until the
// process ends (later copies remove themselves). On creation it configures the frame loop,
// hooks the engine's low-memory and log notifications, builds the service graph (registry,
// locator, installer bindings, tick service, broker), creates every manager of the definition
// table and binds the service interfaces. On start it initialises the managers in priority
// groups and makes sure the game runs from the title scene. It forwards pause and focus changes
// as broker messages and analytics events, reports engine exceptions to analytics, and tears
// everything down in a fixed order when it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/IManagerLocator.h"
#include "game/core/managers/ManagerFactory.h"

namespace pellum {
class IMessageBrokerService;
class MessageBrokerService;
class TickService;
}  // namespace pellum

namespace game {

class ManagerRegistry;
class ServiceLocator;
class ManagerFactory;
class ManagerLifecycleOrchestrator;
class SceneManagerOrchestrator;

class Managers final : public engine::Component, public IManagerLocator {
 public:
  static constexpr int32_t TARGET_FRAME_RATE = 60;
  static constexpr int32_t IAP_MANAGER_PRIORITY = 326;  // after the owners of the products it grants
  static constexpr int32_t TWEEN_CAPACITY = 2500;
  static constexpr int32_t SEQUENCE_CAPACITY = 300;
  static constexpr int32_t TITLE_SCENE_DELAY_MS = 1000;
  static constexpr size_t ERROR_MESSAGE_LIMIT = 256;  // characters of an exception's text sent on
  static constexpr const char* TITLE_SCENE = "TitleScene";
  static constexpr const char* SELECTED_LOCALE_KEY = "SelectedLocale";

  Managers();
  ~Managers() override;

  // The live root object; nothing before creation and after destruction.
  static Managers* Instance();

  // The definition table the next root object creates its managers from (default: the game's
  // MANAGER_DEFINITIONS); an empty span restores the default. For tests and tools.
  static void SetManagerDefinitions(std::span<const ManagerFactory::ManagerDefinition> definitions);
  static std::span<const ManagerFactory::ManagerDefinition> GetManagerDefinitions();

  // The registered T, or a new scene-component T under the root object; auto-initialised
  // (started, not awaited) when asked and newly created.
  template <class T>
  T* CreateManager(int32_t priority, bool autoInitialize);

  // Passes on to the scene orchestrator (scene transitions and the result screen call it).
  void ForceCleanupGameplayManagers();
  SceneManagerOrchestrator* SceneOrchestrator() const { return _sceneOrchestrator.get(); }

  // The UI service bootstrap that start-up awaits after the managers are initialised, and its
  // cleanup, which destruction runs after the managers' cleanup (default: nothing to set up). A
  // failure is logged; the scene orchestration is wired all the same.
  using UiServiceBootstrap = std::function<engine::Task<>()>;
  using UiServiceCleanup = std::function<void()>;
  static void SetUiServiceBootstrap(UiServiceBootstrap bootstrap, UiServiceCleanup cleanup = {});

  // Why start-up (or an earlier step) ended; for diagnostics and tests.
  engine::Task<> StartTask() const { return _startTask; }
  // Whether every auto-initialised manager has been initialised (ManagersInitializedMessage went
  // out); for listeners that may come after the message.
  bool IsInitializationCompleted() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnDestroy() override;

  const IServiceLocator* Locator() const override;
  const IManagerRegistry* Registry() const override;

 private:
  engine::Task<> StartAsync();
  engine::Task<> EnsureTitleSceneAsync();
  static void ApplyFrameLoopSettings();
  void RestoreSavedLanguage();
  void BuildServiceGraph();
  void BindServiceInterfaces();
  void UnbindServiceInterfaces();
  // Any thread may log: the handler touches no state of the root object.
  static void OnLogMessageReceived(engine::LogLevel level, std::string_view message);
  ManagerFactory& Factory() const;
  IManagerRegistry& RegistryRef() const;

  bool _isDuplicate = false;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  float _sessionStartTime = 0.0f;
  std::unique_ptr<ManagerRegistry> _registry;
  std::unique_ptr<ServiceLocator> _serviceLocator;
  std::unique_ptr<ManagerFactory> _factory;
  std::unique_ptr<ManagerLifecycleOrchestrator> _lifecycle;
  std::unique_ptr<SceneManagerOrchestrator> _sceneOrchestrator;
  // Owned here; the installer's bindings to them are non-owning.
  std::unique_ptr<pellum::TickService> _tickService;
  std::unique_ptr<pellum::MessageBrokerService> _messageBrokerService;
  uint64_t _lowMemoryListener = 0;
  engine::Log::ListenerId _logListener = 0;
  engine::Task<> _startTask;
};

}  // namespace game

namespace game {

template <class T>
T* Managers::CreateManager(int32_t priority, bool autoInitialize) {
  IManagerRegistry& registry = RegistryRef();
  const bool existed = registry.Get<T>() != nullptr;
  T* manager = Factory().CreateRuntime<T>(transform(), registry, priority, autoInitialize);
  if (!existed && manager != nullptr && autoInitialize) manager->InitializeAsync().Forget();
  return manager;
}

}  // namespace game
