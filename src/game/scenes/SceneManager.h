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
// The battle half: LoadGameSceneAsync / LoadGuildRaidSceneAsync record the stage and mode (and
// the special stage the lobby reopens), tear down a battle still running, open the loading screen
// and load the battle scene; a defeat or voluntary exit (GameOverEventData) and a cleared stage
// (StageCompletedMessage) update the failure streaks, send the stage analytics events, stop the
// stage and open the result screen, falling back to the lobby by itself (after 2 s) when it
// cannot open. The stage's start or any wave start closes the loading screen of a battle load.
//
// Scene loads made past it (straight through the engine's loader) are followed too: a scene being
// left publishes SceneUnloadMessage; a loaded scene becomes CurrentSceneName, raises
// OnSceneLoadCompleted (a handler's error is logged) and publishes SceneLoadMessage.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>
#include <set>
#include <string>

#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/PlainDataRecords.h"
#include "game/meta/currency/RewardMap.h"
#include "game/scenes/GameModeType.h"
#include "game/ui/core/UIType.h"
#include "engine/util/DateTime.h"

namespace game {

class AnalyticsEventParams;
class LevelUpAndUnlockPopupUI;
class PlayerDataManager;
struct ProgressSaveDataType;
struct GameOverEventData;
struct StageCompletedMessage;
struct StageStartedMessage;
struct WaveStartedMessage;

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
  static constexpr int32_t AUDIO_READY_POLL_MS = 100;
  static constexpr int32_t RETURN_TO_LOBBY_WAIT_MS = 2000;
  static constexpr int32_t LOBBY_BLOCKER_MS = 500;
  static constexpr int32_t REOPEN_HIDE_LOADING_MS = 300;
  static constexpr const char* CLEAR_GUIDE_LAST_SHOWN_KEY = "ClearGuidePopup_LastShownDate";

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
  static bool IsLuckyStage(int32_t stageID) { return stageID >= 5001 && stageID <= 5999; }

  ~SceneManager() override;
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  // The battle's end and start messages: game over, stage completed, wave started, stage started.
  void SubscribeToLobbyEvents();
  void UnsubscribeFromLobbyEvents();

  engine::Task<> LoadSceneAsync(std::string sceneName, bool skipLoadingUI = false);
  virtual engine::Task<> LoadTitleSceneAsync();
  virtual engine::Task<> LoadLobbySceneAsync();
  engine::Task<> LoadGameSceneAsync();
  engine::Task<> LoadGameSceneAsync(GameModeType mode, int32_t stageId);
  virtual engine::Task<> LoadGuildRaidSceneAsync(int32_t stageId);
  engine::Task<> LoadGameplaySceneAsync(GameModeType mode, int32_t stageId, std::string targetScene);

  // The battle's clean-up steps; each does nothing without its manager and logs its errors.
  void ExitArkModeIfActive();
  void ForceStopStageManager();
  void CleanupPooledObjects();
  void ForceCloseCardSelectionUI();
  void ForceCloseLobbyMainUI();
  engine::Task<> HideLobbyUIAsync();

  void HandleStageStarted(const StageStartedMessage& message);
  void HandleFirstWaveStarted(const WaveStartedMessage& message);
  void HandleGameOver(const GameOverEventData& data);
  void HandleStageCompleted(const StageCompletedMessage& message);

  // The stage analytics: one "stage" event per try, clear or fail, and once per stage id a
  // first-result event before it.
  void LogStageEvent(int32_t stageID, const std::string& action, bool isVoluntaryExit);
  bool IsRepeatPlay(int32_t stageID);
  void AddUnitInfoToEventParams(AnalyticsEventParams& eventParams);

  // The equipment package offer, shown when the player is eligible; a lost lucky run asks for it
  // as after a failure, once. Opened at once over the screen that asks (the lucky dungeon lobby);
  // the arrival's offer pass queues it behind the popups in front instead.
  engine::Task<> ShowEquipmentPackagePopupAsync(bool isAfterFailure);
  // Whether the last counted defeat was a lucky stage's, read without consuming it.
  bool HasPendingEquipmentPackageForLuckyLobby() const { return _lastStageFailedForEquipmentPackage; }

  // The failure streaks that the lobby's offer and guide popups read (kept for the process).
  struct FailureStreaks {
    int32_t consecutiveFailCount = 0;
    bool eligibleClearPkgPopup = false;
    bool lastStageFailedForEquipmentPackage = false;
    int32_t lastFailedNormalStage = 0;
    int32_t normalStageConsecutiveFailCount = 0;
    bool eligibleClearGuidePopup = false;
    bool operator==(const FailureStreaks&) const = default;
  };
  FailureStreaks Streaks() const {
    return {_consecutiveFailCount,  _eligibleClearPkgPopup,          _lastStageFailedForEquipmentPackage,
            _lastFailedNormalStage, _normalStageConsecutiveFailCount, _eligibleClearGuidePopup};
  }
  // Tests: the streaks as a run of battles would have left them.
  void SetFailureStreaksForTests(const FailureStreaks& streaks) {
    _consecutiveFailCount = streaks.consecutiveFailCount;
    _eligibleClearPkgPopup = streaks.eligibleClearPkgPopup;
    _lastStageFailedForEquipmentPackage = streaks.lastStageFailedForEquipmentPackage;
    _lastFailedNormalStage = streaks.lastFailedNormalStage;
    _normalStageConsecutiveFailCount = streaks.normalStageConsecutiveFailCount;
    _eligibleClearGuidePopup = streaks.eligibleClearGuidePopup;
  }
  const std::set<int32_t>& StagesWithFirstEvent() const { return _stagesWithFirstEvent; }

  // Music: waits (100 ms of real time a poll, without limit) until the audio manager is ready,
  // then plays; an error is logged.
  engine::Task<> WaitForAudioManagerAndPlayBGMAsync();
  engine::Task<> WaitForAudioManagerAndPlayLobbyBGMAsync();
  engine::Task<> WaitForAudioManagerAndPlayTitleBGMAsync();
  engine::Task<> WaitForAudioManagerAndPlayBGMInternalAsync(std::string bgmFileName, std::string sceneType);

  // The first-result records of the stage events, kept in the progress save record.
  engine::Task<> LoadFirstEventRecordsAsync();
  engine::Task<> SaveFirstEventRecordAsync(int32_t stageID);

  engine::Task<> ShowLoadingUIAsync(std::string message);
  void UpdateLoadingUIProgress(float progress, const std::string& status);
  void HideLoadingUI();
  engine::Task<> CleanupAllPopupsBeforeTransition();
  engine::Task<> CleanupSceneSpecificUI(const std::string& sceneName);

  bool HasCheckedAlertOnLogin() const { return _hasCheckedAlertOnLogin; }

  // ---- the lobby's arrival popups ----
  // The chain started when a lobby load ends: the newbie-package wait, the store review, the
  // pending level-ups and unit unlocks (awaited until their popup closes), the start-up offer, the
  // offer popups, the event showcases (not after a dungeon, race tower or guild raid) and the
  // alerts. Failures end the chain and are logged.
  engine::Task<> ShowLobbyPopupsAsync();
  // Queues the showcase of every running event not yet showcased this season; marks nothing (the
  // popup marks its event when it closes).
  void ShowEventShowcaseIfNeeded();
  // Waits (at most 1.5 s) until the lobby event checker has made its first evaluation.
  engine::Task<> WaitForFirstEventCheckAsync();
  // The lobby's per-scene set-up, awaited inside the scene load.
  engine::Task<> InitializeLobbySceneAsync();
  // The lobby set-up's reopen of the mode screen the battle came from (each request consumed by
  // its branch; the loading screen stays 300 ms of real time over a reopened screen), and the
  // patrol screen queued when rewards wait and the patrol is open.
  engine::Task<> CheckAndOpenLastPlayedStageUIAsync();
  void CheckAndShowPatrolUIIfFull();
  // The offer pass: nothing before a lobby tutorial block or when a mode screen is due; the
  // special-price unlock; on the process's first lobby without a start-up offer nothing more;
  // then the limited, equipment and clear packages (at most one clear package), a held-back
  // limited package and the clear guide.
  engine::Task<> ShowBMPopupsAfterLevelUpAsync(bool willOpenDungeonUI);
  // A lobby tutorial block is about to start (block 2, block 3 from level 3, the patrol guide).
  bool WillTutorialStartInLobby();

  // ---- the offer pass's clear guide (once a server day, after two defeats of one normal stage) ----
  bool WillShowClearGuidePopup();
  bool HasShownClearGuideToday();
  void MarkClearGuideShownToday();
  engine::Task<> ShowClearGuidePopupIfEligibleAsync();
  engine::Task<> ShowSpecialPriceShopUnlockPopupAsync();
  // The pending level-ups and unit unlocks in one popup, queued behind the popups in front; ends
  // once the popup is filled (the close callbacks clear the pending entries). Asked again while
  // one is on its way or on screen, it does nothing.
  engine::Task<> ShowLevelUpRewardsIfAnyAsync();
  // The popup's pages for the pending entries: level-ups then unit unlocks, level-ups alone (a
  // unit page may follow on the same popup), unit unlocks alone. They return at once; the close
  // callbacks clear the pending entries and IsShowingLevelUpPopup.
  engine::Task<> ShowContinuousPopupAsync(LevelUpAndUnlockPopupUI& popup, PlayerDataManager& playerDataManager);
  engine::Task<> ShowLevelUpPopupAsync(LevelUpAndUnlockPopupUI& popup, PlayerDataManager& playerDataManager,
                                       bool hasUnlockedUnits);
  engine::Task<> ShowUnitUnlockPopupAsync(LevelUpAndUnlockPopupUI& popup, PlayerDataManager& playerDataManager);
  engine::Task<> WaitForLevelUpPopupClosedAsync();
  engine::Task<> WaitForNewbiePackagePopupClosedAsync();
  // Waits (100 ms of real time a poll, without limit) while a panel of the type is open; finishes
  // at once without the UI manager. Its errors fail its task.
  template <typename T>
  engine::Task<> WaitForPopupClosedAsync() {
    return WaitForPopupClosedAsync(UIType(typeid(T)));
  }
  engine::Task<> WaitForPopupClosedAsync(UIType type);
  void ShowInitialPopupsIfFirstLoaded();
  // The merged page of pending level-ups: one record unchanged, several as one record from the
  // first's level to the last's with their rewards summed per currency in list order.
  static std::pair<std::optional<LevelUpRecord>, RewardMap> MergeLevelUps(const std::vector<LevelUpRecord>& records);

 // The battle screen with the stage's record (the guild raid's opening shows it itself).
  engine::Task<> ShowGameUIAsync();

 protected:
  engine::Task<> InitializeSceneAsync(std::string sceneName);
  engine::Task<> InitializeBattleSceneAsync();
  engine::Task<> HideGameUIAsync();
  engine::Task<> ReturnToLobbyAsync(bool isCleared, bool giveRewards);
  engine::Task<> ShowGameResultUIAsync(bool isCleared);
  engine::Task<> ShowGameResultUIWithDelayAsync(bool isCleared);
  engine::Task<> ProcessGameResultAsync(bool isCleared);
  void CheckJackpot();

  engine::Task<> ShowAndHideBlockerAsync(int32_t delayMs);
  void ResetBottomTabToLobby();
  engine::Task<> CheckUnreadMailAsync();
  engine::Task<> CheckInduceReviewPopup();
  engine::Task<> FetchAndShowAlertsAsync();

 private:
  bool _hasShownInitialPopupsOnce = false;
  engine::DateTime _lastAlertFetchTime = engine::DateTime::MinValue();
  bool _enableLoadingUI = true;
  bool _hasCheckedAlertOnLogin = false;
  std::set<int32_t> _stagesWithFirstEvent;
  // Set by a scene set-up that failed; the lobby recovery runs once the failed load has ended.
  bool _recoverToLobby = false;
  int32_t _consecutiveFailCount = 0;
  bool _eligibleClearPkgPopup = false;
  bool _lastStageFailedForEquipmentPackage = false;
  int32_t _lastFailedNormalStage = 0;
  int32_t _normalStageConsecutiveFailCount = 0;
  bool _eligibleClearGuidePopup = false;

  // The player profile's stage counts, started without awaiting.
  void StartStageAttemptCount(int32_t stageID);
  void StartStageFailureCount(int32_t stageID);
  void StartStageFailureReset(int32_t stageID);
  // Puts the profile's cleared stages and clear records in the progress record before it is saved.
  void RefreshClearData(ProgressSaveDataType& record);
  void StopActiveStage();
  void HideLoadingUIAtBattleStart();

  void HandleEngineSceneLoaded(engine::Scene& scene);
  void HandleEngineSceneUnloaded(engine::Scene& scene);
  void StopFollowingScenes();
  engine::SceneLoader* _followedLoader = nullptr;
  engine::SceneLoader::SubscriptionId _loadedSubscription = 0;
  engine::SceneLoader::SubscriptionId _unloadedSubscription = 0;
};

}  // namespace game
