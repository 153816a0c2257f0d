// The battle half of SceneManager: entering a battle, the battle screen, the end of a battle
// (failure streaks, stage analytics, the result screen and its fallback to the lobby), the music
// waits and the first-result records of the stage events.

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/modes/ark/ui/ArkGameResultUI.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/scenes/SceneManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/LoadingUI.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// Both ends are inclusive: 2000 and 2999 pass, 3000 does not. HandleGameOver and
// HandleStageCompleted use this test for the clear-guide streak, which elite stages neither extend
// nor reset.
bool IsNormalStage(int32_t id) { return id >= 2000 && id <= 2999; }
// The wider range belongs to the clear-package streak, which normal and elite failures share:
// losing 2003 and then 3004 counts as two.
bool IsNormalOrEliteStage(int32_t id) { return id >= 2000 && id <= 3999; }
bool IsEliteStage(int32_t id) { return id >= 3001 && id <= 3999; }
// LogStageEvent attaches the unit selection to the clear and fail events of these five stages,
// 2001 to 2005.
bool CarriesUnitInfo(int32_t id) { return id >= 2001 && id <= 2005; }

std::string SceneMessageOf(std::exception_ptr error) { return RLog::MessageOf(error); }

}  // namespace

// ---- entry ----

engine::Task<> SceneManager::LoadGameSceneAsync(GameModeType mode, int32_t stageId) {
  return LoadGameplaySceneAsync(mode, stageId, GAME_SCENE);
}

// Fixes the mode together with the scene, so the GuildRaid checks in InitializeBattleSceneAsync,
// HandleGameOver and the music choice hold for a raid battle.
engine::Task<> SceneManager::LoadGuildRaidSceneAsync(int32_t stageId) {
  return LoadGameplaySceneAsync(GameModeType::GuildRaid, stageId, GUILD_BOSS_SCENE);
}

// Records the choice, tears down a battle that is still running, covers the change with the
// loading screen and then loads the scene. targetScene is taken by value so that the coroutine
// frame owns the text across its suspensions.
engine::Task<> SceneManager::LoadGameplaySceneAsync(GameModeType mode, int32_t stageId, std::string targetScene) {
  // The pin is a local of the coroutine frame, so it is held across each co_await below until the
  // coroutine finishes. The other coroutines here take theirs first for the same reason.
  auto pin = PinForCoroutine();
  // Stored before the first suspension: InitializeBattleSceneAsync, ShowGameUIAsync and
  // HandleGameOver read the stage and mode from these fields, not from parameters.
  SelectedStageID = stageId;
  CurrentGameMode = mode;
  // At most one return request is recorded, and the stage id outranks the mode.
  // CheckAndOpenLastPlayedStageUIAsync consumes it on the next lobby arrival to reopen the
  // matching screen. A stage that matches none of the tests leaves all three fields as they were.
  if (IsDungeonStage(stageId)) {
    LastPlayedDungeonStageID = stageId;
  } else if (ArkManager::IsArkStageID(stageId)) {
    LastPlayedArkStageID = stageId;
  } else if (mode == GameModeType::GuildRaid) {
    LastPlayedGuildRaidStageID = stageId;
  }

  if (IsInGameplayScene(CurrentSceneName)) {
    // A retry or the next stage from the result screen: the running battle goes first.
    GameSpeedConstants::RestoreTimeScale();
    // The screen and popups go before the stage and the pooled objects they may be showing, and
    // the gameplay managers go last, since the steps before still look some of them up.
    co_await HideGameUIAsync();
    co_await CleanupAllPopupsBeforeTransition();
    ExitArkModeIfActive();
    ForceStopStageManager();
    CleanupPooledObjects();
    if (Managers* root = Managers::Instance()) root->ForceCleanupGameplayManagers();
    // Waits in real time, so the length of the pause does not depend on the game speed.
    co_await engine::Delay(LEAVE_SCENE_WAIT_MS, engine::DelayType::Realtime);
  }
  // The loading screen opens before the lobby is hidden, so the lobby disappears behind it. It
  // outlasts this method: HideLoadingUIAtBattleStart closes it, or InitializeBattleSceneAsync does
  // for a guild raid.
  if (_enableLoadingUI) {
    co_await ShowLoadingUIAsync(LocalizationManager::GetLocalizedText("loading_in_progress"));
    UpdateLoadingUIProgress(0.0f, LocalizationManager::GetLocalizedText("loading_scene_start"));
  }
  // Skipped on a retry, where the current scene is a gameplay scene and no lobby is up.
  if (CurrentSceneName == LOBBY_SCENE) co_await HideLobbyUIAsync();
  co_await LoadSceneAsync(std::move(targetScene), true);
}

// Prepares a battle scene: removes a leftover input blocker, counts the attempt, starts the music
// and opens the battle screen, except in a guild raid.
engine::Task<> SceneManager::InitializeBattleSceneAsync() {
  auto pin = PinForCoroutine();
  // The lobby's ShowAndHideBlockerAsync hides its blocker after a delay, so one may still be open
  // when a battle begins. Left there, it would cover the battle.
  if (UIManager* ui = GetManager<UIManager>(); ui != nullptr && ui->IsOpened<TutorialBlockerUI>() != nullptr)
    ui->Hide<TutorialBlockerUI>();
  // An id of 0 or less means that no stage is selected, and no attempt is counted.
  if (SelectedStageID > 0) StartStageAttemptCount(SelectedStageID);
  // Not awaited: the music task polls until the audio manager is ready, and awaiting it would hold
  // back the battle screen for as long.
  WaitForAudioManagerAndPlayBGMAsync().Forget();
  if (CurrentGameMode == GameModeType::GuildRaid) {
    // The guild raid's opening shows the battle screen itself.
    HideLoadingUI();
    co_return;
  }
  co_await ShowGameUIAsync();
}

engine::Task<> SceneManager::HideLobbyUIAsync() {
  auto pin = PinForCoroutine();
  if (LobbyUIManager* lobby = GetManager<LobbyUIManager>()) co_await lobby->HideLobbyUIAsync();
}

// ---- battle screen ----

engine::Task<> SceneManager::ShowGameUIAsync() {
  // Opens GameUI with the stage's data as its one parameter when there is data to load. Errors end
  // in the log, so the caller carries on without the screen.
  auto pin = PinForCoroutine();
  try {
    if (GetManager<UIManager>() != nullptr) {
      std::shared_ptr<StageDataSO> stage;
      StageManager* stages = GetManager<StageManager>();
      // Ark stages, the race tower and ids below 1 load nothing here; GameUI then opens with an
      // empty parameter list, as it does when the load returns no data.
      if (SelectedStageID >= 1 && !ArkManager::IsArkStageID(SelectedStageID) &&
          CurrentGameMode != GameModeType::RaceTower && stages != nullptr) {
        stage = co_await stages->LoadStageDataAsync(SelectedStageID);
      }
      // Looked up again because the load suspends, and a manager found before it may be gone
      // afterwards.
      if (UIManager* ui = GetManager<UIManager>()) {
        UIParams params;
        if (stage) params.emplace_back(stage);
        ui->Show<GameUI>(params);
      }
    }
    co_await engine::NextFrame();
  } catch (...) {
    RLog::LogError("ShowGameUIAsync 오류: " + SceneMessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::HideGameUIAsync() {
  auto pin = PinForCoroutine();
  // The frame is awaited even when no battle screen was open, so a caller resumes at least one
  // frame later in either case unless an error cuts the wait short.
  try {
    if (UIManager* ui = GetManager<UIManager>(); ui != nullptr && ui->IsOpened<GameUI>() != nullptr) ui->Hide<GameUI>();
    co_await engine::NextFrame();
  } catch (...) {
    RLog::LogError("HideGameUIAsync 오류: " + SceneMessageOf(std::current_exception()));
  }
}

// Whichever comes first, the stage start or a wave start, closes the loading screen; the later
// message finds it closed and changes nothing.
void SceneManager::HandleStageStarted(const StageStartedMessage&) { HideLoadingUIAtBattleStart(); }

// Every wave start qualifies; once the screen is closed nothing happens.
void SceneManager::HandleFirstWaveStarted(const WaveStartedMessage&) { HideLoadingUIAtBattleStart(); }

void SceneManager::HideLoadingUIAtBattleStart() {
  // Outside a gameplay scene the loading screen belongs to another scene change, so a late battle
  // message must not close it.
  if (!IsInGameplayScene(CurrentSceneName) || !_enableLoadingUI) return;
  if (UIManager* ui = GetManager<UIManager>(); ui != nullptr && ui->IsOpened<LoadingUI>() != nullptr) HideLoadingUI();
}

// ---- clean-up steps ----

void SceneManager::ExitArkModeIfActive() {
  // This step and those below catch their own errors, so one that throws does not keep the
  // remaining clean-up or the scene change from running.
  try {
    if (ArkManager* ark = GetManager<ArkManager>(); ark != nullptr && ark->IsArkMode()) ark->ExitArkMode();
  } catch (...) {
    RLog::LogError("[SceneManager] 아크 모드 종료 중 오류: " + SceneMessageOf(std::current_exception()));
  }
}

void SceneManager::ForceStopStageManager() {
  try {
    StopActiveStage();
  } catch (...) {
    RLog::LogError("[SceneManager] StageManager 강제 중지 중 오류: " + SceneMessageOf(std::current_exception()));
  }
}

void SceneManager::CleanupPooledObjects() {
  try {
    IObjectPoolService* pools = nullptr;
    // Both the return value and the pointer are checked, so a lookup that succeeds with a null
    // service is skipped too.
    if (ServiceAccessor::TryGet<IObjectPoolService>(pools) && pools != nullptr) pools->ForceStopAllPooledObjects();
  } catch (...) {
    RLog::LogError("CleanupPooledObjects 오류: " + SceneMessageOf(std::current_exception()));
  }
}

void SceneManager::ForceCloseCardSelectionUI() {
  try {
    if (UIManager* ui = GetManager<UIManager>(); ui != nullptr && ui->IsOpened<CardSelectionUI>() != nullptr)
      ui->Hide<CardSelectionUI>();
  } catch (...) {
    RLog::LogError("카드 선택 UI 강제 닫기 중 오류: " + SceneMessageOf(std::current_exception()));
  }
}

void SceneManager::ForceCloseLobbyMainUI() {
  try {
    if (UIManager* ui = GetManager<UIManager>(); ui != nullptr && ui->IsOpened<LobbyMainUI>() != nullptr)
      ui->Hide<LobbyMainUI>();
  } catch (...) {
    RLog::LogError("[SceneManager] LobbyMainUI 강제 닫기 중 오류: " + SceneMessageOf(std::current_exception()));
  }
}

// ---- end of a battle ----

void SceneManager::HandleGameOver(const GameOverEventData& data) {
  // Those modes show their own result.
  if (CurrentGameMode == GameModeType::PunchKing || CurrentGameMode == GameModeType::GuildRaid) return;
  // Fetched outside the try block, as the wave check further down needs it after the bookkeeping.
  StageManager* stages = GetManager<StageManager>();
  int32_t stageId = -1;
  // Turns true once the whole bookkeeping has run. If that throws, the clear-guide streak below is
  // left alone, while the clean-up and the result screen still follow.
  bool bookkept = false;
  try {
    // Picks the running stage's id if it is valid, then the selected one, then whatever the record
    // holds. With a record id of 0 and 2003 selected the result is 2003; with neither a record nor
    // a selection it stays -1, which LogStageEvent ignores.
    const std::shared_ptr<StageDataSO> record = stages != nullptr ? stages->CurrentStageData : nullptr;
    if (record && record->stageID >= 1) {
      stageId = record->stageID;
    } else if (SelectedStageID >= 1) {
      stageId = SelectedStageID;
    } else if (record) {
      stageId = record->stageID;
    }
    PlayerDataManager* player = GetManager<PlayerDataManager>();
    // Without a profile the level reads as 0, so a voluntary exit is then treated like one from a
    // young account.
    const int32_t level = player != nullptr ? player->CurrentLevel() : 0;
    // A voluntary exit of a young account does not count as a defeat.
    if (!(data.IsVoluntaryExit && level <= 9)) {
      // Runs across stages and ends when a stage is completed. The lobby's package offers read
      // both the count and the flag on the next arrival.
      if (IsNormalOrEliteStage(stageId)) {
        ++_consecutiveFailCount;
        _eligibleClearPkgPopup = true;
      }
      // Set on each counted defeat, so a defeat on another kind of stage clears it again. An exit
      // that does not count leaves the previous value in place.
      _lastStageFailedForEquipmentPackage = IsLuckyStage(stageId);
      if (player != nullptr && stageId >= 1) StartStageFailureCount(stageId);
    }
    // Logged for uncounted exits too; the event carries the voluntary exit as its own parameter.
    LogStageEvent(stageId, "fail", data.IsVoluntaryExit);
    bookkept = true;
  } catch (...) {
  }
  if (bookkept) {
    // Early means that the wave index plus one is below 10: index 8 gives 9 and is early, index 9
    // gives 10 and is not. A missing stage manager counts as early. The index is read before
    // ForceStopStageManager ends the stage.
    const bool earlyExit = stages == nullptr || stages->CurrentWaveIndex + 1 < 10;
    // Eligibility must be earned again by each defeat: after two losses on 2003 a loss on elite
    // stage 3001 withdraws it, yet the count of 2 stays, so one more loss on 2003 gives 3 and
    // restores it.
    _eligibleClearGuidePopup = false;
    if (IsNormalStage(stageId)) {
      // The streak belongs to one stage: losing 2003 twice reaches 2, whereas losing 2003 and then
      // 2004 starts again at 1.
      if (stageId != _lastFailedNormalStage) {
        _lastFailedNormalStage = stageId;
        _normalStageConsecutiveFailCount = 0;
      }
      // An early voluntary exit does not add to the streak, though it has already moved the streak
      // to this stage and withdrawn the eligibility above.
      if (!(data.IsVoluntaryExit && earlyExit)) {
        ++_normalStageConsecutiveFailCount;
        if (_normalStageConsecutiveFailCount >= 2) _eligibleClearGuidePopup = true;
      }
    }
  }
  // Comes after the bookkeeping, which reads the current stage data and wave index from the
  // running stage.
  ForceStopStageManager();
  CleanupPooledObjects();
  // Started without waiting, since a message handler returns at once; ShowGameResultUIAsync deals
  // with its own failures.
  ShowGameResultUIAsync(false).Forget();
}

// Ends the failure streaks, records the clear and leads to the result screen. A message without
// stage data changes nothing.
void SceneManager::HandleStageCompleted(const StageCompletedMessage& message) {
  if (!message.StageData) return;
  const int32_t stageId = message.StageData->stageID;
  if (stageId >= 1) {
    _consecutiveFailCount = 0;
    _eligibleClearPkgPopup = false;
  }
  _lastStageFailedForEquipmentPackage = false;
  // Errors in the profile, analytics or ark bookkeeping are swallowed, so that the player still
  // reaches the result screen.
  try {
    if (GetManager<PlayerDataManager>() != nullptr) StartStageFailureReset(stageId);
    LogStageEvent(stageId, "clear", false);
    if (ArkManager* ark = GetManager<ArkManager>(); ark != nullptr && ArkManager::IsArkStageID(stageId))
      ark->RecordStageClear(stageId);
  } catch (...) {
  }
  CleanupPooledObjects();
  // The race tower's stage service shows its own result.
  if (CurrentGameMode != GameModeType::RaceTower) ShowGameResultUIWithDelayAsync(true).Forget();
  // A cleared normal stage ends the clear-guide streak; a clear elsewhere leaves it standing. The
  // 0 matches no normal stage, so the next normal defeat begins a new streak.
  if (IsNormalStage(stageId)) {
    _eligibleClearGuidePopup = false;
    _lastFailedNormalStage = 0;
    _normalStageConsecutiveFailCount = 0;
  }
}

// Saves the battle's outcome, builds the result data and opens the ark or the ordinary result
// screen. A missing manager, a screen that does not open or an exception leads to the lobby, so
// the player is not left in a finished battle.
engine::Task<> SceneManager::ShowGameResultUIAsync(bool isCleared) {
  auto pin = PinForCoroutine();
  // C++ does not allow co_await inside a catch handler, so the exception is carried out of it and
  // handled after the block.
  std::exception_ptr failure;
  try {
    // Checked after a win; a jackpot then readies the review popup that the lobby opens later.
    if (isCleared) CheckJackpot();
    GameStatisticsManager* statistics = nullptr;
    ServiceAccessor::TryGet<GameStatisticsManager>(statistics);
    if (statistics == nullptr) {
      co_await ReturnToLobbyAsync(isCleared, isCleared);
      co_return;
    }
    co_await ProcessGameResultAsync(isCleared);
    // Fetched a second time because saving the enemy book suspends. If the statistics have gone by
    // now, the throw leads to the lobby return below.
    ServiceAccessor::TryGet<GameStatisticsManager>(statistics);
    if (statistics == nullptr) throw std::runtime_error("GameStatisticsManager가 사라졌습니다");
    GameResultData result = statistics->CreateGameResultData(isCleared);
    UIManager* ui = GetManager<UIManager>();
    if (ui == nullptr) {
      co_await ReturnToLobbyAsync(isCleared, isCleared);
      co_return;
    }
    UIParams params;
    params.emplace_back(std::move(result));
    engine::Ref<UIBase> screen;
    // Decided by the ark manager's active mode, not by the stage id.
    if (ArkManager* ark = GetManager<ArkManager>(); ark != nullptr && ark->IsArkMode()) {
      screen = co_await ui->ShowAsync(typeid(ArkGameResultUI), std::move(params));
    } else {
      screen = co_await ui->ShowAsync(typeid(GameResultUI), std::move(params));
    }
    if (screen.Get() == nullptr) co_await ReturnToLobbyAsync(isCleared, isCleared);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await ReturnToLobbyAsync(isCleared, isCleared);
    RLog::LogError("ShowGameResultUIAsync 오류: " + SceneMessageOf(failure));
  }
}

// Awaits ShowGameResultUIAsync directly and adds no pause. It catches what still escapes from
// there, such as a throw from the lobby return in that method's failure branch, and tries the
// lobby once more.
engine::Task<> SceneManager::ShowGameResultUIWithDelayAsync(bool isCleared) {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    co_await ShowGameResultUIAsync(isCleared);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    co_await ReturnToLobbyAsync(isCleared, isCleared);
    RLog::LogError("ShowGameResultUIWithDelayAsync 오류: " + SceneMessageOf(failure));
  }
}

engine::Task<> SceneManager::ProcessGameResultAsync(bool) {
  // The battle's discoveries and kills reach the enemy book's record here; no reward is granted.
  auto pin = PinForCoroutine();
  CleanupPooledObjects();
  std::exception_ptr bookFailure;
  try {
    SaveDataManager* store = GetManager<SaveDataManager>();
    EnemyBookManager* book = GetManager<EnemyBookManager>();
    if (store != nullptr && book != nullptr) {
      // The bool from the save is not examined; an exception is logged below and does not stop the
      // result screen.
      engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::EnemyBook, book->GetSaveData());
      co_await save;
    }
  } catch (...) {
    bookFailure = std::current_exception();
  }
  if (bookFailure) RLog::LogError("[SceneManager] 적 도감 데이터 저장 오류: " + SceneMessageOf(bookFailure));
}

void SceneManager::CheckJackpot() {
  if (Managers::Instance() == nullptr) return;
  // Just readies the popup. CheckInduceReviewPopup opens it in the lobby once ReadyToOpen reports
  // true.
  if (auto* review = FindManagerQuietly<StoreReviewManager>(); review != nullptr && review->IsJackpot())
    review->ReadyToOpenPopup();
}

// ---- stage analytics ----

bool SceneManager::IsRepeatPlay(int32_t stageID) {
  // Stages 4000 to 5999 do not take part in the comparison with the highest unlocked stage.
  if (stageID >= 4000 && stageID <= 5999) return false;
  try {
    if (Managers::Instance() == nullptr) return false;
    StageUnlockManager* unlocks = GetManager<StageUnlockManager>();
    if (unlocks == nullptr) return false;
    // Strictly below: with 2007 as the highest unlocked normal stage, 2006 is a repeat and 2007 is
    // not. Ids outside the elite range are compared with the normal progress.
    return stageID < unlocks->GetHighestUnlockedStageID(IsEliteStage(stageID) ? EStageType::Elite : EStageType::Normal);
  } catch (...) {
    RLog::LogError("[SceneManager] " + SceneMessageOf(std::current_exception()));
    return false;
  }
}

void SceneManager::AddUnitInfoToEventParams(AnalyticsEventParams& eventParams) {
  try {
    CardManager* cards = Managers::Instance() != nullptr ? GetManager<CardManager>() : nullptr;
    GameStatisticsManager* statistics = nullptr;
    ServiceAccessor::TryGet<GameStatisticsManager>(statistics);
    if (cards == nullptr || statistics == nullptr) return;
    // No damage statistics at all means no parameter, while statistics without the Marauder report
    // a count of 0. A selected Marauder without damage entry therefore also counts as 0.
    const auto damage = statistics->UnitDamageStatsMap();
    if (damage.empty()) return;
    const int32_t count = damage.contains(EUnitType::Marauder) ? cards->GetUnitSelectionCount(EUnitType::Marauder) : 0;
    eventParams.WithAirbridgeValue(count).WithParameter("marauder_selection_count", count);
  } catch (...) {
    RLog::LogError("[SceneManager] " + SceneMessageOf(std::current_exception()));
  }
}

// Sends one "stage" event per call and, for a stage's first clear or fail, a separate
// "stage_first_" event before it. Errors are logged and kept from the battle flow.
void SceneManager::LogStageEvent(int32_t stageID, const std::string& action, bool isVoluntaryExit) {
  try {
    if (stageID < 1) return;
    int32_t level = 0;
    // A "try" goes out with last_level 0. Other actions need the level manager; without it the
    // method leaves before the first-result record is touched, so the first result can still be
    // reported later.
    if (action != "try") {
      LevelManager* levels = Managers::Instance() != nullptr ? GetManager<LevelManager>() : nullptr;
      if (levels == nullptr) return;
      level = levels->CurrentLevel;
    }
    const bool raceTower = CurrentGameMode == GameModeType::RaceTower;
    std::string raceLabel;
    if (raceTower) {
      RaceTowerManager* tower = GetManager<RaceTowerManager>();
      raceLabel = engine::EnumToString(tower != nullptr ? tower->SelectedRaceType : EUnitRaceType::None);
    }
    // Stage 2003 gets the label "2003"; in the race tower the race's name and an underscore come
    // before the number.
    const std::string stageLabel = raceTower ? raceLabel + "_" + std::to_string(stageID) : std::to_string(stageID);

    std::string eventAction = action;
    // Clear and fail share one record per stage: if 2003 is first lost, that event is
    // "failIsFirst", and a later clear is a plain "clear".
    if ((action == "clear" || action == "fail") && !_stagesWithFirstEvent.contains(stageID)) {
      eventAction = action + "IsFirst";
      // Entered in memory before the save starts, so a second result in the same session does not
      // count as first while the save is pending or after it fails.
      _stagesWithFirstEvent.insert(stageID);
      SaveFirstEventRecordAsync(stageID).Forget();
      std::string capitalised = action;
      // Turns "clear" into "Clear" for the action "StageFirstClear". The cast to unsigned char is
      // needed because toupper is undefined for negative char values.
      capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
      AnalyticsEventParams first("stage_first_" + action);
      first.WithAirbridgeAction("StageFirst" + capitalised)
          .WithAirbridgeLabel(stageLabel)
          .WithParameter("stage_id", stageID)
          .WithParameter("action", action);
      if (raceTower) first.WithParameter("race_type", raceLabel).WithCustomAttribute("race_type", raceLabel);
      AnalyticsEventLogger::LogEvent(first);
    }

    AnalyticsEventParams event("stage");
    event.WithAirbridgeAction(eventAction)
        .WithAirbridgeLabel(stageLabel)
        .WithParameter("action", eventAction)
        .WithParameter("stage_id", stageID)
        .WithParameter("last_level", level);
    if (raceTower) event.WithParameter("race_type", raceLabel).WithCustomAttribute("race_type", raceLabel);
    // Sent when true and omitted otherwise, so a missing parameter covers first plays and a failed
    // lookup alike.
    if (IsRepeatPlay(stageID)) event.WithParameter("is_repeat_play", true).WithCustomAttribute("is_repeat_play", true);
    if (isVoluntaryExit) {
      event.WithParameter("exit_type", std::string("voluntary_exit"))
          .WithCustomAttribute("exit_type", std::string("voluntary_exit"));
    }
    // Tests the plain action, not eventAction, so a first result such as "clearIsFirst" carries
    // the unit info as well.
    if ((action == "clear" || action == "fail") && CarriesUnitInfo(stageID)) AddUnitInfoToEventParams(event);
    AnalyticsEventLogger::LogEvent(event);
  } catch (...) {
    RLog::LogError("[SceneManager] 스테이지 이벤트 로그 발송 중 오류: " + SceneMessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::LoadFirstEventRecordsAsync() {
  auto pin = PinForCoroutine();
  try {
    if (SaveDataManager* saves = GetManager<SaveDataManager>()) {
      std::shared_ptr<ProgressSaveDataType> record =
          co_await saves->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
      // Replaces the whole set in memory. Without a saved record the set keeps what it has.
      if (record) _stagesWithFirstEvent = std::set<int32_t>(record->firstEventRecordedStages.begin(),
                                                            record->firstEventRecordedStages.end());
    }
  } catch (...) {
    RLog::LogError("[SceneManager] 첫 이벤트 기록 로드 실패: " + SceneMessageOf(std::current_exception()));
  }
}

engine::Task<> SceneManager::SaveFirstEventRecordAsync(int32_t stageID) {
  auto pin = PinForCoroutine();
  try {
    SaveDataManager* saves = GetManager<SaveDataManager>();
    if (saves == nullptr) co_return;
    std::shared_ptr<ProgressSaveDataType> record =
        co_await saves->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    // A missing record is not created here, and a stage already listed is not added a second time.
    if (!record || std::find(record->firstEventRecordedStages.begin(), record->firstEventRecordedStages.end(),
                             stageID) != record->firstEventRecordedStages.end())
      co_return;
    record->firstEventRecordedStages.push_back(stageID);
    // Done after the load and right before the save, so clears that reached the profile during the
    // wait are included.
    RefreshClearData(*record);
    if (SaveDataManager* still = GetManager<SaveDataManager>()) co_await still->SaveDataAsync(ESaveDataType::Progress, record);
  } catch (...) {
    RLog::LogError("[SceneManager] 첫 이벤트 기록 저장 실패: " + SceneMessageOf(std::current_exception()));
  }
}

// ---- the player profile's stage counts ----
// Started without awaiting: the profile saves its counts on its own.

void SceneManager::StartStageAttemptCount(int32_t stageID) {
  if (PlayerDataManager* player = GetManager<PlayerDataManager>()) {
    engine::Task<> count = player->IncrementStageAttemptCount(stageID);
    count.Forget();
  }
}

void SceneManager::StartStageFailureCount(int32_t stageID) {
  if (PlayerDataManager* player = GetManager<PlayerDataManager>()) {
    engine::Task<> count = player->IncrementStageFailureCount(stageID);
    count.Forget();
  }
}

void SceneManager::StartStageFailureReset(int32_t stageID) {
  if (PlayerDataManager* player = GetManager<PlayerDataManager>()) {
    engine::Task<> reset = player->ResetStageFailureCount(stageID);
    reset.Forget();
  }
}

// The saved record takes the profile's clear data, so the save never writes back older clears.
void SceneManager::RefreshClearData(ProgressSaveDataType& record) {
  // Without a profile the record keeps the clear data it was loaded with.
  if (PlayerDataManager* player = GetManager<PlayerDataManager>()) {
    record.clearedStages = player->ClearedStages();
    record.stageClearRecords = player->StageClearRecords();
  }
}

// Stops the stage while it is active (StopStage publishes StageStoppedMessage).
void SceneManager::StopActiveStage() {
  StageManager* stage = GetManager<StageManager>();
  // An inactive stage is left alone, so a repeated clean-up does not stop it twice.
  if (stage != nullptr && stage->IsStageActive) stage->StopStage();
}

// ---- music ----

engine::Task<> SceneManager::WaitForAudioManagerAndPlayBGMAsync() {
  // The mode is read at the time of the call; a change of mode while the task waits for the audio
  // manager does not alter the track.
  if (CurrentGameMode == GameModeType::GuildRaid) return WaitForAudioManagerAndPlayBGMInternalAsync("guild_raid_bgm", "길드 레이드");
  return WaitForAudioManagerAndPlayBGMInternalAsync("game_bgm", "게임");
}

engine::Task<> SceneManager::WaitForAudioManagerAndPlayLobbyBGMAsync() {
  return WaitForAudioManagerAndPlayBGMInternalAsync("lobby_bgm", "로비");
}

engine::Task<> SceneManager::WaitForAudioManagerAndPlayTitleBGMAsync() {
  return WaitForAudioManagerAndPlayBGMInternalAsync("title_bgm", "타이틀");
}

// The texts are taken by value because the callers pass literals, whose temporary strings would be
// gone after the first suspension. The wait has no time limit: it polls until the audio manager is
// ready, which is why the callers shown here do not await it.
engine::Task<> SceneManager::WaitForAudioManagerAndPlayBGMInternalAsync(std::string bgmFileName, std::string sceneType) {
  auto pin = PinForCoroutine();
  try {
    while (!AudioUtils::IsAudioManagerReady()) co_await engine::Delay(AUDIO_READY_POLL_MS, engine::DelayType::Realtime);
    co_await AudioUtils::PlayBGM(bgmFileName, true, 1.0f);
  } catch (...) {
    RLog::LogError("[SceneManager] AudioManager " + sceneType + " BGM 재생 중 오류: " +
                   SceneMessageOf(std::current_exception()));
  }
}

}  // namespace game
