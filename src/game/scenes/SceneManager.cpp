/*
 * Moves the game between scenes one load at a time and keeps CurrentSceneName in step with the
 * engine. LoadSceneAsync does the work; the title, lobby and game loaders prepare state and pass
 * it a name. IsLoading refuses a second load and also silences the engine-notice handlers, so a
 * load is not announced twice. A set-up error travels as the _recoverToLobby flag from
 * InitializeSceneAsync to the end of LoadSceneAsync, which then goes through ReturnToLobbyAsync.
 * InitializeAsync must run before battle messages or outside loads are noticed.
 */
#include "game/scenes/SceneManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/Managers.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/ui/core/LoadingUI.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(SceneManager);

namespace {

std::string MessageOf(std::exception_ptr error) { return RLog::MessageOf(error); }

}  // namespace

bool SceneManager::IsInGameplayScene(const std::string& sceneName) {
  return sceneName == GAME_SCENE || sceneName == GUILD_BOSS_SCENE;
}

// An engine value of 0.45 gives 0.5 and 0.9 gives 1; the clamp keeps the last stretch from 0.9 to
// 1 from overshooting the bar.
float SceneManager::LoadProgress(float engineProgress) { return std::clamp(engineProgress / 0.9f, 0.0f, 1.0f); }

bool SceneManager::IsDungeonStage(int32_t stageId) {
  // Both ranges include their ends: 5999 and 7000 are dungeon stages, 6000 and 6999 are not. The
  // lucky stages, 5001 to 5999, lie inside the first range.
  return (stageId >= 4000 && stageId <= 5999) || (stageId >= 7000 && stageId <= 7999);
}

SceneManager::~SceneManager() { StopFollowingScenes(); }

engine::Task<> SceneManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  if (!IsInitialized()) {
    // Drops subscriptions left by an earlier attempt that did not finish, so that a retry does not
    // handle each scene notice twice.
    StopFollowingScenes();
    engine::SceneLoader& loader = engine::SceneLoader::Get();
    _followedLoader = &loader;
    _loadedSubscription = loader.OnSceneLoaded([this](engine::Scene& scene) { HandleEngineSceneLoaded(scene); });
    _unloadedSubscription = loader.OnSceneUnloaded([this](engine::Scene& scene) { HandleEngineSceneUnloaded(scene); });
  }
  co_await BaseService::InitializeAsync();
  // Adopts the scene already on screen, so the first LoadSceneAsync knows which scene it is
  // leaving.
  CurrentSceneName = engine::SceneLoader::Get().GetActiveScene().name();
  co_await LoadFirstEventRecordsAsync();
  // Comes after the first-result records are loaded, so a battle message is not handled before
  // they are in.
  SubscribeToLobbyEvents();
}

void SceneManager::Cleanup() {
  StopFollowingScenes();
  UnsubscribeFromLobbyEvents();
  BaseService::Cleanup();
}

void SceneManager::SubscribeToLobbyEvents() {
  pellum::IMessageBrokerService& broker = MessageBroker();
  broker.Subscribe<GameOverEventData>(this, &SceneManager::HandleGameOver);
  broker.Subscribe<StageCompletedMessage>(this, &SceneManager::HandleStageCompleted);
  broker.Subscribe<WaveStartedMessage>(this, &SceneManager::HandleFirstWaveStarted);
  broker.Subscribe<StageStartedMessage>(this, &SceneManager::HandleStageStarted);
}

void SceneManager::UnsubscribeFromLobbyEvents() {
  // Resolved softly because clean-up may run when the broker is no longer registered; there is
  // then nothing to unsubscribe from.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<GameOverEventData>(this);
    broker->Unsubscribe<StageCompletedMessage>(this);
    broker->Unsubscribe<WaveStartedMessage>(this);
    broker->Unsubscribe<StageStartedMessage>(this);
  }
}

void SceneManager::StopFollowingScenes() {
  // The null pointer marks that nothing is followed, so the destructor can call this again after
  // Cleanup without effect. The destructor is also why standard exceptions from the loader are
  // swallowed below: one escaping there would end the process.
  if (_followedLoader == nullptr) return;
  // The loader goes with its runtime; only a loader that is still the current one is told.
  try {
    if (&engine::SceneLoader::Get() == _followedLoader) {
      _followedLoader->Unsubscribe(_loadedSubscription);
      _followedLoader->Unsubscribe(_unloadedSubscription);
    }
  } catch (const std::exception&) {
  }
  _followedLoader = nullptr;
}

// The engine's own notices, for loads that did not come through LoadSceneAsync (which announces
// its loads itself).
void SceneManager::HandleEngineSceneUnloaded(engine::Scene& scene) {
  if (IsLoading || scene.name() == engine::SceneLoader::kDontDestroyOnLoadSceneName) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    SceneUnloadMessage message;
    message.SceneName = scene.name();
    broker->PublishSafe(message);
  }
}

void SceneManager::HandleEngineSceneLoaded(engine::Scene& scene) {
  if (IsLoading || scene.name() == engine::SceneLoader::kDontDestroyOnLoadSceneName) return;
  CurrentSceneName = scene.name();
  // The copy keeps the event and the broker message on the same name even if a handler changes
  // CurrentSceneName, for instance by starting another load.
  const std::string name = CurrentSceneName;
  OnSceneLoadCompleted.InvokeIsolated(
      [](std::exception_ptr error) {
        RLog::LogError("[SceneManager] OnSceneLoadCompleted 처리 중 오류: " + RLog::MessageOf(error));
      },
      name);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    SceneLoadMessage message;
    message.SceneName = name;
    broker->PublishSafe(message);
  }
}

engine::Task<> SceneManager::LoadSceneAsync(std::string sceneName, bool skipLoadingUI) {
  auto pin = PinForCoroutine();
  // Nothing suspends between this test and setting the flag below, so two loads cannot both pass
  // it on the same thread. A dropped load raises no failure event.
  if (IsLoading) co_return;
  if (sceneName.empty()) {
    RLog::LogError("씬 이름이 비어있습니다.");
    OnSceneLoadFailed.Invoke(sceneName, "씬 이름이 비어있음");
    co_return;
  }
  IsLoading = true;
  try {
    OnSceneLoadStarted.Invoke(sceneName);
  } catch (...) {
    // A faulty listener must not leave every later load refused.
    RLog::LogError("[SceneManager] OnSceneLoadStarted 처리 중 오류: " + MessageOf(std::current_exception()));
  }

  // A coroutine cannot co_await inside a catch block, and the flag and loading screen still need
  // attention, so an error thrown by a failure handler is kept here until the end.
  std::exception_ptr failedHandlerError;
  try {
    // The first load with no known scene and a reload of the current scene both skip the leaving
    // steps: no unload message, no popup clean-up and no 100 ms wait.
    if (!CurrentSceneName.empty() && CurrentSceneName != sceneName) {
      if (CurrentSceneName != TITLE_SCENE) {
        co_await CleanupAllPopupsBeforeTransition();
        co_await CleanupSceneSpecificUI(CurrentSceneName);
      }
      SceneUnloadMessage unload;
      unload.SceneName = CurrentSceneName;
      MessageBroker().PublishSafe(unload);
      co_await engine::Delay(LEAVE_SCENE_WAIT_MS, engine::DelayType::Realtime);
    }
    // Skipping covers only the opening and the first status; the later progress updates still
    // reach a loading screen that the caller has already opened.
    if (!skipLoadingUI) {
      if (_enableLoadingUI) co_await ShowLoadingUIAsync(LocalizationManager::GetLocalizedText("loading_in_progress"));
      UpdateLoadingUIProgress(0.0f, LocalizationManager::GetLocalizedText("loading_scene_start"));
    }
    auto operation = engine::SceneLoader::Get().LoadSceneAsync(sceneName);
    if (operation == nullptr) throw std::runtime_error("씬 로딩 실패: " + sceneName + "을 찾을 수 없습니다");
    while (!operation->isDone()) {
      UpdateLoadingUIProgress(LoadProgress(operation->progress()), LocalizationManager::GetLocalizedText("loading_in_progress"));
      co_await engine::NextFrame();
    }
    // Set before the scene's set-up so that a failed battle set-up still counts as being in
    // battle, and LoadLobbySceneAsync then tears the battle down during recovery.
    CurrentSceneName = sceneName;
    UpdateLoadingUIProgress(1.0f, LocalizationManager::GetLocalizedText("loading_complete"));
    co_await InitializeSceneAsync(sceneName);
    // InitializeSceneAsync swallows its errors and leaves only the flag; throwing here turns that
    // into OnSceneLoadFailed and skips the completion notices.
    if (_recoverToLobby) throw std::runtime_error("씬 초기화 실패: " + sceneName);
    OnSceneLoadCompleted.Invoke(sceneName);
    SceneLoadMessage loaded;
    loaded.SceneName = sceneName;
    MessageBroker().PublishSafe(loaded);
  } catch (...) {
    const std::string reason = MessageOf(std::current_exception());
    try {
      OnSceneLoadFailed.Invoke(sceneName, reason);
    } catch (...) {
      failedHandlerError = std::current_exception();
    }
  }

  IsLoading = false;
  // Read after the scene's set-up, so a special-stage request already reset there no longer
  // counts. One still pending, such as a dungeon stage of 4001, keeps the loading screen up, and
  // battle scenes keep it until the stage or a wave starts.
  const bool specialStage = LastPlayedDungeonStageID != 0 || LastPlayedArkStageID != 0 ||
                            LastPlayedRaceTowerRaceType != EUnitRaceType::None;
  if (_enableLoadingUI && !specialStage && !IsInGameplayScene(sceneName)) {
    co_await engine::Delay(HIDE_LOADING_WAIT_MS, engine::DelayType::Realtime);
    HideLoadingUI();
  }
  // Not awaited, because the chain waits for the player to close popups and would hold up whoever
  // awaits this load.
  if (sceneName == LOBBY_SCENE) ShowLobbyPopupsAsync().Forget();
  if (_recoverToLobby) {
    // The failed set-up's way back: only now that this load no longer holds IsLoading.
    _recoverToLobby = false;
    // The flag is cleared first because the lobby load started here tests it after its own set-up;
    // left true, it would make that load fail as well.
    co_await ReturnToLobbyAsync(false, false);
  }
  // Only an error from a failure handler reaches the caller here; the load's own error was
  // reported through OnSceneLoadFailed.
  if (failedHandlerError) std::rethrow_exception(failedHandlerError);
}

engine::Task<> SceneManager::InitializeSceneAsync(std::string sceneName) {
  auto pin = PinForCoroutine();
  try {
    // Runs inside the try, so an error from the hook takes the same lobby recovery as a real
    // set-up error. A scene name matching no branch gets only this hook.
    if (BeforeSceneSetUp) BeforeSceneSetUp(sceneName);
    if (sceneName == LOBBY_SCENE) {
      co_await InitializeLobbySceneAsync();
    } else if (IsInGameplayScene(sceneName)) {
      co_await InitializeBattleSceneAsync();
    } else if (sceneName == TITLE_SCENE) {
      // Not awaited: the wait for the audio manager has no time limit and would keep the load from
      // ending.
      WaitForAudioManagerAndPlayTitleBGMAsync().Forget();
      co_await engine::NextFrame();
    } else if (sceneName == MAIN_MENU_SCENE) {
      co_await engine::NextFrame();
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 씬 초기화 중 오류: " + MessageOf(std::current_exception()));
    _recoverToLobby = true;
  }
}

// Waits 2 s before loading the lobby, after the optional rewards. An error in any step is logged
// and ends the return, so awaiting callers do not see it.
engine::Task<> SceneManager::ReturnToLobbyAsync(bool isCleared, bool giveRewards) {
  auto pin = PinForCoroutine();
  try {
    CleanupPooledObjects();
    if (giveRewards) co_await ProcessGameResultAsync(isCleared);
    co_await engine::Delay(RETURN_TO_LOBBY_WAIT_MS, engine::DelayType::Realtime);
    co_await LoadLobbySceneAsync();
  } catch (...) {
    RLog::LogError("ReturnToLobbyAsync 오류: " + MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::LoadTitleSceneAsync() {
  // This is a plain function, not a coroutine, so the reset happens at the call, before the load
  // begins.
  _hasCheckedAlertOnLogin = false;
  return LoadSceneAsync(TITLE_SCENE);
}

engine::Task<> SceneManager::LoadLobbySceneAsync() {
  // Taken before the load changes CurrentSceneName. The steps below work through their managers
  // and do nothing without them, so they come before ForceCleanupGameplayManagers, and the
  // session-ended message goes out once that clean-up has returned.
  const bool fromBattle = IsInGameplayScene(CurrentSceneName);
  if (fromBattle) {
    ExitArkModeIfActive();
    ForceStopStageManager();
    CleanupPooledObjects();
  }
  if (CurrentSceneName == LOBBY_SCENE) ForceCloseLobbyMainUI();
  ForceCloseCardSelectionUI();
  if (fromBattle && Managers::Instance() != nullptr) {
    Managers::Instance()->ForceCleanupGameplayManagers();
    MessageBroker().PublishSafe(GameSessionEndedMessage::Instance());
  }
  return LoadSceneAsync(LOBBY_SCENE);
}

engine::Task<> SceneManager::LoadGameSceneAsync() { return LoadSceneAsync(GAME_SCENE); }

// Errors are logged and not passed on, so a scene still loads when its loading screen cannot open.
engine::Task<> SceneManager::ShowLoadingUIAsync(std::string message) {
  auto pin = PinForCoroutine();
  try {
    if (UIManager* ui = GetManager<UIManager>()) {
      UIParams params;
      params.emplace_back(message);
      engine::Ref<LoadingUI> screen = co_await ui->ShowAsync<LoadingUI>(std::move(params));
      if (LoadingUI* loading = screen.Get()) {
        loading->SetMessage(message);
        loading->SetProgress(0.0f);
      }
      // Holds the load until two frames have ended, giving the screen time to be drawn before the
      // engine starts on the scene.
      co_await engine::EndOfFrame();
      co_await engine::EndOfFrame();
    }
  } catch (...) {
    RLog::LogError("[SceneManager] " + MessageOf(std::current_exception()));
  }
}

void SceneManager::UpdateLoadingUIProgress(float progress, const std::string& status) {
  if (!_enableLoadingUI) return;
  try {
    UIManager* ui = GetManager<UIManager>();
    if (ui == nullptr) return;
    // Updates a screen that is already open and never opens one, so calls made without a loading
    // screen have no effect.
    if (auto* loading = dynamic_cast<LoadingUI*>(ui->IsOpened<LoadingUI>())) loading->SetProgress(progress, status);
  } catch (...) {
    RLog::LogError("[SceneManager] " + MessageOf(std::current_exception()));
  }
}

void SceneManager::HideLoadingUI() {
  try {
    if (UIManager* ui = GetManager<UIManager>()) ui->Hide<LoadingUI>();
  } catch (...) {
    RLog::LogError("[SceneManager] " + MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::CleanupAllPopupsBeforeTransition() {
  auto pin = PinForCoroutine();
  try {
    if (UIManager* ui = GetManager<UIManager>()) {
      // Emptied before the popups are hidden, so none is left waiting to open as the others close.
      ui->ClearPopupQueue();
      co_await ui->HideAllPopups();
    }
  } catch (...) {
    RLog::LogError("[SceneManager] " + MessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::CleanupSceneSpecificUI(const std::string&) { co_return; }

}  // namespace game
