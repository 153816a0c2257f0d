#pragma once
// The game's scene manager (a plain-object service for the whole process): every scene change
// goes through LoadSceneAsync, which clears the screens of the scene being left, announces the
// change on the broker, drives the loading screen, asks the engine for the scene, runs the new
// scene's set-up and announces completion (the scene orchestrator then sets up the scene's
// managers). It also holds the battle context the lobby, the battle and the result flows share.
//
// Failures: a load while another runs is dropped; an empty or unknown name, and any error of the
// load or of a completion handler, raise OnSceneLoadFailed and the caller's await completes. A
// failed scene set-up falls back to the lobby once the failed load has ended.
//
// Scene loads made past it (straight through the engine's loader) are followed too: a scene being
// left publishes SceneUnloadMessage; a loaded scene becomes CurrentSceneName, raises
// OnSceneLoadCompleted (a handler's error is logged) and publishes SceneLoadMessage.

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/battle/EUnitRaceType.h"
#include "game/core/managers/BaseManager.h"
#include "game/scenes/GameModeType.h"

namespace game {

class SceneManager : public BaseService {
 public:
  static constexpr const char* TITLE_SCENE = "TitleScene";
  static constexpr const char* LOBBY_SCENE = "LobbyScene";
  static constexpr const char* GAME_SCENE = "GameScene";
  static constexpr const char* GUILD_BOSS_SCENE = "GuildBossScene";
  static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
  static constexpr int32_t LEAVE_SCENE_WAIT_MS = 100;
  static constexpr int32_t HIDE_LOADING_WAIT_MS = 200;
  static constexpr int32_t ALERT_CACHE_MINUTES = 10;

  std::string CurrentSceneName;
  bool IsLoading = false;
  int32_t SelectedStageID = 2001;
  GameModeType CurrentGameMode = GameModeType::Standard;
  bool IsShowingLevelUpPopup = false;
  bool IsFirstLoadedLobby = true;
  int32_t LastPlayedDungeonStageID = 0;
  int32_t LastPlayedArkStageID = 0;
  EUnitRaceType LastPlayedRaceTowerRaceType = EUnitRaceType::None;
  int32_t LastPlayedGuildRaidStageID = 0;

  engine::Event<const std::string&> OnSceneLoadStarted;
  engine::Event<const std::string&> OnSceneLoadCompleted;
  engine::Event<const std::string&, const std::string&> OnSceneLoadFailed;

  // Runs first in every per-scene set-up (an error it raises fails the set-up); for tests.
  std::function<void(const std::string&)> BeforeSceneSetUp;

  static bool IsInGameplayScene(const std::string& sceneName);
  // The loading screen's share of an engine load: the engine reports 0.9 once the scene is
  // loaded and waits for activation, so 0.9 already means done.
  static float LoadProgress(float engineProgress);
  static bool IsDungeonStage(int32_t stageId);

  ~SceneManager() override;
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  engine::Task<> LoadSceneAsync(std::string sceneName, bool skipLoadingUI = false);
  virtual engine::Task<> LoadTitleSceneAsync();
  virtual engine::Task<> LoadLobbySceneAsync();
  engine::Task<> LoadGameSceneAsync();

  engine::Task<> ShowLoadingUIAsync(std::string message);
  void UpdateLoadingUIProgress(float progress, const std::string& status);
  void HideLoadingUI();
  engine::Task<> CleanupAllPopupsBeforeTransition();
  engine::Task<> CleanupSceneSpecificUI(const std::string& sceneName);

  bool HasCheckedAlertOnLogin() const { return _hasCheckedAlertOnLogin; }

 protected:
  engine::Task<> InitializeSceneAsync(std::string sceneName);
  engine::Task<> InitializeLobbySceneAsync();
  engine::Task<> ShowGameUIAsync();
  engine::Task<> HideGameUIAsync();
  engine::Task<> ReturnToLobbyAsync(bool isCleared, bool giveRewards);

 private:
  bool _enableLoadingUI = true;
  bool _hasCheckedAlertOnLogin = false;
  std::set<int32_t> _stagesWithFirstEvent;
  // Set by a scene set-up that failed; the lobby recovery runs once the failed load has ended.
  bool _recoverToLobby = false;

  void HandleEngineSceneLoaded(engine::Scene& scene);
  void HandleEngineSceneUnloaded(engine::Scene& scene);
  void StopFollowingScenes();
  engine::SceneLoader* _followedLoader = nullptr;
  engine::SceneLoader::SubscriptionId _loadedSubscription = 0;
  engine::SceneLoader::SubscriptionId _unloadedSubscription = 0;
};

}  // namespace game
