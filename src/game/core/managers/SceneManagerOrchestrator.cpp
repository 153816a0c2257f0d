/*
 * Turns scene loads into a chain of set-up tasks, each of which waits for the one before it and
 * carries its own cancellation token. A load event or a direct call enters through StartSetUp,
 * runs the optional cleanup, then branches on the scene's name into battle, lobby or title. A
 * battle passes through manager creation first and the game start second. Both find managers by
 * row name in the shared registry, and the token is checked again after awaits, because a newer
 * load may have taken over meanwhile.
 */
#include "game/core/managers/SceneManagerOrchestrator.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <typeindex>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/cards/ui/CardSelectionLuckyUI.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/cards/ui/LevelUI.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/Managers.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkManager.h"
#include "game/scenes/GameModeConfigurators.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

constexpr const char* LOG_PREFIX = "[SceneManagerOrchestrator] ";

// The match is exact and case-sensitive; a scene named otherwise gets no gameplay managers.
bool IsBattleScene(std::string_view name) { return name == "GameScene" || name == "GuildBossScene"; }

}  // namespace

// The registry, broker and factory are kept as plain pointers and the definitions as a view, so
// all four must outlive this object.
SceneManagerOrchestrator::SceneManagerOrchestrator(IManagerRegistry* registry,
                                                   pellum::IMessageBrokerService* messageBroker,
                                                   const ManagerFactory* factory, engine::Transform* managersRoot,
                                                   std::span<const ManagerFactory::ManagerDefinition> definitions)
    : _registry(registry), _messageBroker(messageBroker), _factory(factory), _definitions(definitions) {
  if (registry == nullptr) throw std::invalid_argument("registry");
  if (messageBroker == nullptr) throw std::invalid_argument("messageBroker");
  if (factory == nullptr) throw std::invalid_argument("factory");
  if (managersRoot == nullptr) throw std::invalid_argument("managersRoot");
  // The root object's placement: the battle's managers are made under it.
  _managersRoot.Reset(managersRoot);
  // Gives the first set-up a finished task to await, so StartSetUp needs no special case for it.
  _setUp = engine::CompletedTask();
}

// Unsubscribing comes first: after it no load event can start another set-up behind the one being
// stopped.
SceneManagerOrchestrator::~SceneManagerOrchestrator() {
  UnsubscribeFromSceneEvents();
  StopSetUp();
}

// Only requests the stop: the step under way runs on until its next token check. Does nothing when
// no set-up was ever started, and may be repeated.
void SceneManagerOrchestrator::StopSetUp() {
  if (_setUpStop) _setUpStop->Cancel();
}

template <class T>
T* SceneManagerOrchestrator::Find(std::string_view managerType) const {
  // The row's class wins, and the lookup by type T is the fallback when the row gives no T.
  if (T* found = FindRowManager<T>(*_registry, managerType)) return found;
  return _registry->Get<T>();
}

// First row with exactly this name, or null. The pointer leads into the definitions table and is
// valid as long as that table is.
const ManagerFactory::ManagerDefinition* SceneManagerOrchestrator::FindRow(std::string_view managerType) const {
  for (const auto& row : _definitions) {
    if (row.ManagerType == managerType) return &row;
  }
  return nullptr;
}

// ---- wiring ----

void SceneManagerOrchestrator::SubscribeToSceneEvents() {
  SceneManager* sceneManager = Find<SceneManager>("SceneManager");
  if (sceneManager == nullptr) return;
  // Drops an earlier subscription so that a second call leaves one handler, not two that would
  // each start a set-up per load. Without a scene manager the function has already returned, and
  // the earlier subscription stands.
  UnsubscribeFromSceneEvents();
  _sceneLoadHandle = sceneManager->OnSceneLoadCompleted.Add(
      [this](const std::string& sceneName) { HandleSceneLoadCompleted(sceneName); });
  _subscribedSceneManager = sceneManager->weak_from_this();
}

void SceneManagerOrchestrator::UnsubscribeFromSceneEvents() {
  // The scene manager is held weakly, so when it has gone first there is nothing to remove and
  // only the fields are reset.
  if (auto held = _subscribedSceneManager.lock()) {
    if (auto* sceneManager = dynamic_cast<SceneManager*>(held.get())) sceneManager->OnSceneLoadCompleted.Remove(_sceneLoadHandle);
  }
  _subscribedSceneManager.reset();
  _sceneLoadHandle = 0;
}

void SceneManagerOrchestrator::InitializeSceneSpecificManagers(const std::string& sceneName) {
  StartSetUp(sceneName, false);
}

void SceneManagerOrchestrator::HandleSceneLoadCompleted(const std::string& sceneName) { StartSetUp(sceneName, true); }

// Loads A, B, C in quick succession: B cancels A and awaits it, C cancels B and awaits it. When A
// ends, B sees its own token cancelled and returns without any cleanup, then C does the work. The
// old source is cancelled before it is replaced, and each set-up keeps its own token, so a later
// cancel never hits the wrong one.
void SceneManagerOrchestrator::StartSetUp(const std::string& sceneName, bool cleanupFirst) {
  if (_setUpStop) _setUpStop->Cancel();
  _setUpStop = std::make_unique<engine::CancellationTokenSource>();
  engine::Task<> previous = _setUp;
  _setUp = RunSceneLoadAsync(std::move(previous), sceneName, cleanupFirst, _setUpStop->Token());
  _setUp.Forget();
}

// The name, task and token are taken by value because the coroutine outlives the call that started
// it; a reference to the event's string could dangle after the first wait.
engine::Task<> SceneManagerOrchestrator::RunSceneLoadAsync(engine::Task<> previous, std::string sceneName,
                                                           bool cleanupFirst, engine::CancellationToken stop) {
  // The previous set-up ends at its next step; its own failure was reported already.
  try {
    co_await previous;
  } catch (...) {
  }
  if (stop.IsCancellationRequested()) co_return;
  if (cleanupFirst) {
    // The screens are closed while the gameplay managers still exist; the managers go last.
    RestoreTimeScale();
    CloseGameplayUI();
    CleanupGameplayManagers();
  }
  co_await InitializeSceneAsync(std::move(sceneName), stop);
}

// ---- the scene cleanup ----

void SceneManagerOrchestrator::RestoreTimeScale() {
  // The scale comes from the player's saved speed index; if reading it fails, normal speed 1.0 is
  // set, so a scene never keeps the previous battle's scale.
  try {
    engine::Time::SetTimeScale(GameSpeedConstants::GetSpeedValue(GameSpeedConstants::GetSavedSpeedIndex()));
  } catch (...) {
    RLog::LogError(std::string(LOG_PREFIX) + "TimeScale 복원 실패: " + RLog::MessageOf(std::current_exception()));
    engine::Time::SetTimeScale(1.0f);
  }
}

void SceneManagerOrchestrator::CloseGameplayUI() {
  UIManager* ui = Find<UIManager>("UIManager");
  if (ui == nullptr) return;
  // A failure is logged and kept here, so that the manager cleanup after it still runs; screens
  // later in the list are then left as they are.
  try {
    for (UIManager::ScreenType type : {UIManager::ScreenType(typeid(CardSelectionUI)),
                                       UIManager::ScreenType(typeid(CardSelectionLuckyUI)),
                                       UIManager::ScreenType(typeid(LevelUI))}) {
      if (ui->IsOpened(type) != nullptr) ui->Hide(type);
    }
  } catch (...) {
    RLog::LogError(std::string(LOG_PREFIX) + "게임플레이 UI 정리 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// Types that are not registered are passed over, so a repeated run finds nothing to do for
// managers already removed. The try block sits inside the loop: one manager's failure does not
// keep the following ones from being cleaned up.
void SceneManagerOrchestrator::CleanupGameplayManagers() {
  for (std::string_view type : CLEANUP_ORDER) {
    IBaseManager* manager = FindRowManager(*_registry, type);
    if (manager == nullptr) continue;
    try {
      // The registry key is the object's actual class, read while the object surely exists.
      const std::type_index key = typeid(*manager);
      // A plain-object manager is owned by the registry: held here until it is disposed.
      std::shared_ptr<BaseService> held;
      if (auto* service = dynamic_cast<BaseService*>(manager)) held = service->weak_from_this().lock();
      auto* component = dynamic_cast<engine::Component*>(manager);
      auto* disposable = component == nullptr ? dynamic_cast<IDisposable*>(manager) : nullptr;
      manager->Cleanup();
      // Without a shared owner to hold, the object might not survive Unregister, so it is disposed
      // before that; clearing the pointer prevents a second Dispose below.
      if (disposable != nullptr && !held) {
        disposable->Dispose();
        disposable = nullptr;
      }
      _registry->Unregister(key);
      if (component != nullptr) {
        // Cleanup may already have destroyed the component or its game object, hence both checks.
        if (engine::IsAlive(component) && engine::IsAlive(component->gameObject())) {
          engine::Object::Destroy(component->gameObject());
        }
      } else if (disposable != nullptr) {
        disposable->Dispose();
      }
    } catch (...) {
      RLog::LogError(std::string(LOG_PREFIX) + "게임플레이 매니저 정리 실패: " + std::string(type) + " - " +
                     RLog::MessageOf(std::current_exception()));
    }
  }
}

void SceneManagerOrchestrator::ForceCleanupGameplayManagers() { CleanupGameplayManagers(); }

// ---- the scene's set-up ----

engine::Task<> SceneManagerOrchestrator::InitializeSceneAsync(std::string sceneName, engine::CancellationToken stop) {
  if (IsBattleScene(sceneName)) {
    SceneManager* sceneManager = Find<SceneManager>("SceneManager");
    ArkManager* ark = Find<ArkManager>("ArkManager");
    // Ark mode must be entered before the game start, which reads IsArkMode to choose its route.
    if (sceneManager != nullptr && ark != nullptr && ArkManager::IsArkStageID(sceneManager->SelectedStageID)) {
      ark->EnterArkMode();
    }
    if (auto* cooldowns = Find<CooldownAccelerationManager>("CooldownAccelerationManager")) {
      cooldowns->ResetRuntimeStateForBattle();
    }
    co_await InitializeGameplayManagersAsync(stop);
    // The manager step returns normally when stopped too, so the token decides whether the battle
    // may start.
    if (stop.IsCancellationRequested()) co_return;
    co_await StartGameAsync(stop);
  } else if (sceneName == "LobbyScene") {
    co_await InitializeLobbyAsync(stop);
  } else if (sceneName == "TitleScene") {
    co_await engine::NextFrame();
  }
}

engine::Task<> SceneManagerOrchestrator::InitializeRewardedAdManagerAsync() {
  // Battle and lobby both come here; the IsInitialized check keeps the second visit from
  // initialising it again.
  IBaseManager* ads = FindRowManager(*_registry, REWARDED_AD_MANAGER);
  if (ads != nullptr && !ads->IsInitialized()) co_await ads->InitializeAsync();
}

std::unique_ptr<IGameModeConfigurator> SceneManagerOrchestrator::ChooseConfigurator(const SceneManager* sceneManager) {
  const GameModeType mode = sceneManager != nullptr ? sceneManager->CurrentGameMode : GameModeType::Standard;
  switch (mode) {
    case GameModeType::Endless: return std::make_unique<EndlessModeConfigurator>();
    case GameModeType::GuildRaid: return std::make_unique<GuildRaidModeConfigurator>();
    // Modes without a case, RaceTower among them, get the standard configurator; StartGameAsync
    // tells RaceTower apart later.
    default: return std::make_unique<StandardModeConfigurator>();
  }
}

engine::Task<> SceneManagerOrchestrator::InitializeGameplayManagersAsync(engine::CancellationToken stop) {
  // Needed for the direct call, which skips the scene cleanup; after a load event the managers are
  // normally gone already.
  CleanupGameplayManagers();
  co_await InitializeRewardedAdManagerAsync();
  if (stop.IsCancellationRequested()) co_return;

  std::unique_ptr<IGameModeConfigurator> configurator = ChooseConfigurator(Find<SceneManager>("SceneManager"));
  for (std::string_view type : configurator->GetGameplayManagersInOrder()) {
    const ManagerFactory::ManagerDefinition* row = FindRow(type);
    if (row == nullptr) continue;
    // A row whose class is not registered is passed over, as a type without a row is.
    if (ManagerCatalog::Find(row->ManagerType) == nullptr) continue;
    if (!_managersRoot) co_return;  // the root object is gone
    // A failure here ends the battle's set-up: the managers after it are not made and the
    // battle does not start; the error goes to the report of unobserved task failures.
    _factory->CreateAndRegister(*row, _managersRoot.Get(), *_registry);
    _registry->SortByPriority();
    IBaseManager* manager = FindRowManager(*_registry, type);
    // A manager that is already initialised, such as one kept from an earlier scene, is not
    // initialised twice.
    if (manager == nullptr || manager->IsInitialized()) continue;
    // The exception is stored, not passed on at once, so the token is checked first: a manager
    // that throws after a newer load began ends the set-up silently, while without a newer load
    // the same error is rethrown.
    std::exception_ptr failure;
    try {
      co_await manager->InitializeAsync();
    } catch (...) {
      failure = std::current_exception();
    }
    if (stop.IsCancellationRequested()) co_return;  // a newer load took over: its failure is no news
    if (failure) std::rethrow_exception(failure);
  }
  co_await configurator->OnBeforeGameStartAsync(Managers::Instance());
}

engine::Task<> SceneManagerOrchestrator::InitializeLobbyAsync(engine::CancellationToken stop) {
  co_await InitializeRewardedAdManagerAsync();
  if (stop.IsCancellationRequested()) co_return;
  if (auto* unlocks = Find<StageUnlockManager>("StageUnlockManager")) {
    const std::vector<int32_t> unlocked = unlocks->GetUnlockedStages();
    // Unlocks only when missing: a list of 2001 and 2002 changes nothing, an empty list leads to
    // UnlockStage(2001).
    if (std::find(unlocked.begin(), unlocked.end(), FIRST_STAGE_ID) == unlocked.end()) {
      unlocks->UnlockStage(FIRST_STAGE_ID);
    }
  }
}

// Takes one of three routes: ark mode starts its own game and publishes nothing here, RaceTower
// publishes the start message without stage data, and other modes load the data first. A missing
// manager or a stage ID below 1, such as 0, is logged and ends the start.
engine::Task<> SceneManagerOrchestrator::StartGameAsync(engine::CancellationToken stop) {
  SceneManager* sceneManager = Find<SceneManager>("SceneManager");
  if (sceneManager == nullptr) {
    RLog::LogError(std::string(LOG_PREFIX) + "SceneManager가 없어서 게임을 시작할 수 없습니다");
    co_return;
  }
  const int32_t stageID = sceneManager->SelectedStageID;
  if (stageID < 1) {
    RLog::LogError(std::string(LOG_PREFIX) + "잘못된 스테이지 ID: " + std::to_string(stageID));
    co_return;
  }
  StageManager* stageManager = Find<StageManager>("StageManager");
  if (stageManager == nullptr) {
    RLog::LogError(std::string(LOG_PREFIX) + "StageManager가 없어서 스테이지 데이터를 로드할 수 없습니다");
    co_return;
  }
  ArkManager* ark = Find<ArkManager>("ArkManager");
  if (ark != nullptr && ark->IsArkMode()) {
    // Outside the try block below, so a failure here ends the set-up task instead of being logged
    // as a stage load error.
    co_await ark->StartArkGame(stageID);
    co_return;
  }
  if (sceneManager->CurrentGameMode == GameModeType::RaceTower) {
    InGameStartRequestedMessage message;
    message.UpdateTimestamp();
    _messageBroker->PublishSafe(message);
    co_return;
  }
  try {
    std::shared_ptr<StageDataSO> stageData = co_await stageManager->LoadStageDataAsync(stageID);
    // Loading can outlast the scene; without this check a stale battle would send its start
    // message into the newer scene.
    if (stop.IsCancellationRequested()) co_return;
    if (!stageData) {
      RLog::LogError(std::string(LOG_PREFIX) + "스테이지 데이터 로드 실패: " + std::to_string(stageID));
      co_return;
    }
    InGameStartRequestedMessage message;
    message.StageData = std::move(stageData);
    message.UpdateTimestamp();
    _messageBroker->PublishSafe(message);
  } catch (...) {
    RLog::LogError(std::string(LOG_PREFIX) + "게임 시작 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
}

}  // namespace game
