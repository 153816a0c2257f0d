/*
 * Hosts the single persistent object that owns the game's service graph, from the first Awake to
 * OnDestroy. Awake builds the registry, broker and orchestrators, creates the managers and binds
 * their interfaces; Start then runs the asynchronous initialisation, the optional UI bootstrap and
 * the move to the title scene. The function-local slots at the top hold the instance and the
 * settings that must be in place before Awake. OnDestroy takes the graph down in a fixed order,
 * because managers may still use the services while they clean up.
 */
#include "game/meta/shops/IAPManager.h"
#include "game/core/managers/Managers.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/ManagerLifecycleOrchestrator.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/SceneManagerOrchestrator.h"
#include "game/core/util/RLog.h"
#include "game/core/managers/ServiceLocator.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/resources/IResourceService.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/ui/core/IUIService.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "pellum/services/TickService.h"

namespace game {

namespace {

// Function-local statics are built on first use, so these slots can be set from other static
// initialisers whatever the order of translation units.
Managers*& InstanceSlot() {
  static Managers* instance = nullptr;
  return instance;
}

Managers::UiServiceBootstrap& UiBootstrapSlot() {
  static Managers::UiServiceBootstrap bootstrap;
  return bootstrap;
}

Managers::UiServiceCleanup& UiCleanupSlot() {
  static Managers::UiServiceCleanup cleanup;
  return cleanup;
}

// An empty span means "use the built-in table". The span does not own its rows, so a custom table
// must outlive every use of it.
std::span<const ManagerFactory::ManagerDefinition>& DefinitionsSlot() {
  static std::span<const ManagerFactory::ManagerDefinition> definitions;
  return definitions;
}

// The first `limit` characters (code points) of a UTF-8 text.
std::string FirstCharacters(std::string_view text, size_t limit) {
  // Counts only bytes that start a code point and cuts just before the start that would exceed the
  // limit, so no character is split. For "한a" with limit 1, the three bytes of "한" count once, and
  // "a" triggers the cut after byte 3.
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // UTF-8 continuation bytes have the top bits 10; every other byte begins a character.
    if ((byte & 0xC0) != 0x80) {
      if (characters == limit) return std::string(text.substr(0, i));
      ++characters;
    }
  }
  return std::string(text);
}

// Binds the manager of the table's row `managerType` under `Interface` when the registry holds
// it and it implements the interface.
template <class Interface>
void BindIfRegistered(const IManagerRegistry& registry, std::string_view managerType) {
  // With no such manager, the interface simply stays unbound.
  if (auto* service = FindRowManager<Interface>(registry, managerType)) pellum::MainInstaller::Bind<Interface>(service);
}

}  // namespace

// Constructor and destructor are defined here, where the includes make the types held by the smart
// pointers complete.
Managers::Managers() = default;
Managers::~Managers() = default;

Managers* Managers::Instance() { return InstanceSlot(); }

// Has to be called before Awake, which hands the table to both orchestrators and to the factory.
// Passing an empty span goes back to the built-in rows.
void Managers::SetManagerDefinitions(std::span<const ManagerFactory::ManagerDefinition> definitions) {
  DefinitionsSlot() = definitions;
}

// The bootstrap is read after the managers are initialised and the cleanup in OnDestroy; either
// may be empty and is then skipped.
void Managers::SetUiServiceBootstrap(UiServiceBootstrap bootstrap, UiServiceCleanup cleanup) {
  UiBootstrapSlot() = std::move(bootstrap);
  UiCleanupSlot() = std::move(cleanup);
}

void Managers::ForceCleanupGameplayManagers() {
  if (_sceneOrchestrator) _sceneOrchestrator->ForceCleanupGameplayManagers();
}

std::span<const ManagerFactory::ManagerDefinition> Managers::GetManagerDefinitions() {
  if (DefinitionsSlot().empty()) return ManagerFactory::MANAGER_DEFINITIONS;
  return DefinitionsSlot();
}

// Factory and RegistryRef dereference members that BuildServiceGraph fills, so they need a
// completed Awake. Locator and Registry return null before that.
ManagerFactory& Managers::Factory() const { return *_factory; }
IManagerRegistry& Managers::RegistryRef() const { return *_registry; }
const IServiceLocator* Managers::Locator() const { return _serviceLocator.get(); }
const IManagerRegistry* Managers::Registry() const { return _registry.get(); }

// Applied again on resume and on regained focus, not just in Awake.
void Managers::ApplyFrameLoopSettings() {
  engine::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
  engine::Application::SetVSyncCount(0);
  engine::Application::SetSleepTimeout(engine::Application::kNeverSleep);
}

void Managers::Awake() {
  // The first instance wins. A second one marks itself before asking for its own destruction, so
  // that Start, the pause and focus callbacks and OnDestroy leave the shared state alone.
  if (InstanceSlot() != nullptr && InstanceSlot() != this) {
    _isDuplicate = true;
    engine::Object::Destroy(gameObject());
    return;
  }
  InstanceSlot() = this;
  engine::Object::DontDestroyOnLoad(gameObject());

  ApplyFrameLoopSettings();
  _lowMemoryListener = engine::Application::AddLowMemoryListener([] {});
  _logListener = engine::Log::AddListener(&Managers::OnLogMessageReceived);
  _sessionStartTime = engine::Time::realtimeSinceStartup();
  // Runs before any manager is created, so their creation already sees the saved language.
  RestoreSavedLanguage();
  engine::TweenManager::Default().SetCapacity(TWEEN_CAPACITY, SEQUENCE_CAPACITY);
  // The next steps need the registry and the factory that this call creates.
  BuildServiceGraph();
  _factory->CreateAll(transform(), *_registry, GetManagerDefinitions());
  // The purchase manager stands beside the table's rows, after the owners it routes products to.
  if (DefinitionsSlot().empty()) _factory->CreateRuntime<IAPManager>(transform(), *_registry, IAP_MANAGER_PRIORITY, true);
  // Comes after creation, because an interface is bound only if its manager is already in the
  // registry.
  BindServiceInterfaces();
}

// A saved code that matches no available locale changes nothing. Standard exceptions are logged,
// so a bad setting does not interrupt Awake.
void Managers::RestoreSavedLanguage() {
  try {
    const std::string saved = engine::Prefs::Default().GetString(SELECTED_LOCALE_KEY, "");
    if (saved.empty()) return;
    auto& service = engine::LocalizationService::Default();
    if (!service.Initialize()) return;  // no locale list: the locale stays as it is
    for (const auto& locale : service.AvailableLocales()) {
      if (locale.code == saved) {
        service.SetSelectedLocale(locale);
        return;
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[Managers] 언어 설정 로드 실패: ") + e.what());
  }
}

// The order follows the pointers: the registry comes before the locator, and the registry, broker
// and factory come before the orchestrators that receive them. The members keep ownership; the
// installer gets raw pointers, which OnDestroy has to withdraw.
void Managers::BuildServiceGraph() {
  _registry = std::make_unique<ManagerRegistry>();
  _serviceLocator = std::make_unique<ServiceLocator>(_registry.get());
  pellum::MainInstaller::Bind<IManagerRegistry>(_registry.get());
  pellum::MainInstaller::Bind<IServiceLocator>(_serviceLocator.get());
  pellum::MainInstaller::Bind<IManagerLocator>(this);
  _tickService = std::make_unique<pellum::TickService>();
  pellum::MainInstaller::Bind<pellum::ITickService>(_tickService.get());
  _messageBrokerService = std::make_unique<pellum::MessageBrokerService>();
  pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(_messageBrokerService.get());
  _messageBroker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();

  _factory = std::make_unique<ManagerFactory>();
  _lifecycle = std::make_unique<ManagerLifecycleOrchestrator>(_registry.get(), _messageBroker,
                                                              GetManagerDefinitions());
  _sceneOrchestrator = std::make_unique<SceneManagerOrchestrator>(_registry.get(), _messageBroker, _factory.get(),
                                                                  transform(), GetManagerDefinitions());
}

void Managers::BindServiceInterfaces() {
  BindIfRegistered<ICurrencyService>(*_registry, "CurrencyManager");
  BindIfRegistered<IUIService>(*_registry, "UIManager");
  BindIfRegistered<ISaveDataService>(*_registry, "SaveDataManager");
  BindIfRegistered<IServerService>(*_registry, "ServerManager");
  BindIfRegistered<IResourceService>(*_registry, "ResourceManager");
}

// Mirrors BindServiceInterfaces: an interface added there needs its Clean here, or the installer
// would keep a pointer to a manager that is gone.
void Managers::UnbindServiceInterfaces() {
  pellum::MainInstaller::Clean<ICurrencyService>();
  pellum::MainInstaller::Clean<IUIService>();
  pellum::MainInstaller::Clean<ISaveDataService>();
  pellum::MainInstaller::Clean<IServerService>();
  pellum::MainInstaller::Clean<IResourceService>();
}

void Managers::Start() {
  if (_isDuplicate) return;
  // The task is kept in a member and forgotten, since Start itself cannot wait for it.
  _startTask = StartAsync();
  _startTask.Forget();
}

engine::Task<> Managers::StartAsync() {
  SceneManagerOrchestrator* scenes = _sceneOrchestrator.get();
  // Control comes back here after a quit or a maintenance stop as well as after completion;
  // IsInitializationCompleted tells them apart. A start-up cancelled by CleanupAll throws instead
  // and ends this coroutine.
  co_await _lifecycle->InitializeAllAsync(
      [scenes](const std::string& sceneName) { scenes->InitializeSceneSpecificManagers(sceneName); });
  // Tested after each wait, because the object may have been destroyed meanwhile and its members
  // must not be used then.
  if (IsDestroyed()) co_return;
  // Later battles need the scene orchestration even when the UI service could not be set up.
  if (UiServiceBootstrap bootstrap = UiBootstrapSlot()) {
    try {
      co_await bootstrap();
    } catch (...) {
      RLog::LogError("[Managers] UI 서비스 초기화 실패: " + RLog::MessageOf(std::current_exception()));
    }
    if (IsDestroyed()) co_return;
  }
  // Subscribed only now; the scene active during start-up is served by the callback passed to
  // InitializeAllAsync.
  _sceneOrchestrator->SubscribeToSceneEvents();
  co_await EnsureTitleSceneAsync();
}

// False before Awake and on a duplicate, where _lifecycle is null.
bool Managers::IsInitializationCompleted() const { return _lifecycle && _lifecycle->IsInitializationCompleted(); }

// Does nothing when the title scene is already active or no SceneManager is registered. The delay
// is tied to this object's destruction.
engine::Task<> Managers::EnsureTitleSceneAsync() {
  if (engine::SceneLoader::Get().GetActiveScene().name() == TITLE_SCENE) co_return;
  SceneManager* sceneManager = GetManager<SceneManager>();
  if (sceneManager == nullptr) co_return;
  co_await engine::Delay(TITLE_SCENE_DELAY_MS, engine::DelayType::Unscaled, destroyCancellationToken());
  if (IsDestroyed()) co_return;
  co_await sceneManager->LoadTitleSceneAsync();
}

void Managers::OnApplicationPause(bool paused) {
  if (_isDuplicate) return;
  const float now = engine::Time::realtimeSinceStartup();
  if (paused) {
    AnalyticsEventParams event("session_end");
    // The cast drops the fraction: a session begun at 12.0 s and paused at 75.5 s reports 63.
    event.WithAirbridgeAction("SessionEnd")
        .WithParameter("session_duration_sec", static_cast<int32_t>(now - _sessionStartTime));
    AnalyticsEventLogger::LogEvent(event);
  } else {
    ApplyFrameLoopSettings();
    // Restarts the clock on resume, so time in the background counts towards no session.
    _sessionStartTime = now;
    AnalyticsEventParams event("session_start");
    event.WithAirbridgeAction("SessionStart");
    AnalyticsEventLogger::LogEvent(event);
  }
  // Null before Awake has built the graph and again after OnDestroy.
  if (_messageBroker != nullptr) {
    ApplicationPauseChangedMessage message;
    message.IsPaused = paused;
    _messageBroker->PublishSafe(message);
  }
}

void Managers::OnApplicationFocus(bool hasFocus) {
  if (_isDuplicate) return;
  // Focus changes restore the frame settings but leave the session clock and the session events to
  // OnApplicationPause.
  if (hasFocus) ApplyFrameLoopSettings();
  if (_messageBroker != nullptr) {
    ApplicationFocusChangedMessage message;
    message.HasFocus = hasFocus;
    _messageBroker->PublishSafe(message);
  }
}

void Managers::OnLogMessageReceived(engine::LogLevel level, std::string_view message) {
  // Only exceptions are reported; ordinary error lines stop here.
  if (level != engine::LogLevel::Exception) return;
  // Without a running engine there is no main thread to hand the event to, so the report is
  // dropped.
  engine::Engine* runtime = engine::Engine::Current();
  if (runtime == nullptr) return;
  AnalyticsEventParams event("error_critical");
  event.WithAirbridgeAction("Error")
      .WithAirbridgeLabel("Exception")
      .WithParameter("error_type", std::string("Exception"))
      .WithParameter("message", FirstCharacters(message, ERROR_MESSAGE_LIMIT))
      .FirebaseOnly();
  if (runtime->IsMainThread()) {
    AnalyticsEventLogger::LogEvent(event);
  } else {
    // Off the main thread the event is moved into the queued task, which needs its own copy
    // because this frame ends before the task runs.
    runtime->MainThreadQueue()->Post([event = std::move(event)] { AnalyticsEventLogger::LogEvent(event); });
  }
}

void Managers::OnDestroy() {
  // A duplicate leaves without touching the graph, which belongs to the first instance.
  if (_isDuplicate || InstanceSlot() != this) return;
  // Scene handling stops first, so that no scene event sets up managers while they are being
  // cleaned.
  if (_sceneOrchestrator) {
    _sceneOrchestrator->UnsubscribeFromSceneEvents();
    _sceneOrchestrator->StopSetUp();
  }
  // Runs while the interfaces, the broker and the registry are still in place, so managers can
  // reach them during their own cleanup.
  if (_lifecycle) _lifecycle->CleanupAll();
  if (UiServiceCleanup cleanup = UiCleanupSlot()) cleanup();
  UnbindServiceInterfaces();
  pellum::MainInstaller::Clean<IServiceLocator>();
  pellum::MainInstaller::Clean<IManagerLocator>();
  // The tick service is disposed as well as unbound, and only if it is still bound.
  if (pellum::MainInstaller::TryResolve<pellum::ITickService>() != nullptr) {
    pellum::MainInstaller::CleanDispose<pellum::ITickService>();
  }
  if (pellum::IMessageBrokerService* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->UnsubscribeAll();
  }
  pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  // Makes later pause and focus callbacks skip publishing.
  _messageBroker = nullptr;
  // Releases the managers the registry owns, after every manager has been cleaned up and before
  // the registry's own binding goes.
  if (_registry) _registry->Clear();
  pellum::MainInstaller::Clean<IManagerRegistry>();
  engine::Application::RemoveListener(_lowMemoryListener);
  engine::Log::RemoveListener(_logListener);
  // Cleared last, so Instance() still answers during the teardown and a later Managers object can
  // take the place.
  InstanceSlot() = nullptr;
}

}  // namespace game
