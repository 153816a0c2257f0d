#pragma once
// The lobby controller (a plain-object manager for the whole process). It owns the five lobby
// modules (data, stage, tutorial, reward, popup), holds the main screen and the bottom tab bar
// while the lobby is shown, refreshes the player information bar, and turns a start request into
// the load of the battle scene.
//
// The scene flow awaits ShowLobbyUIAsync on each lobby arrival and HideLobbyUIAsync before a
// battle; neither fails (errors are logged). Showing activates the lobby (refresh, the 1 s
// stamina refresh, the saved stage selection) once the main screen, its player information bar
// and the tab bar are all there; the bar is taken from the main screen (without it the activation
// would never run). The modules, the selection and the broker subscriptions outlive hiding, so a
// stage cleared during a battle moves the selection on (and saves the progress record) while no
// screen is held.
//
// RequestGameStart runs every test that can refuse a start (managers, unlock, scene manager, a
// game mode for the id) before it spends stamina, and reports whether it started the load.
// Everything runs on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/AppMessages.h"
#include "game/scenes/GameModeType.h"

namespace pellum {
class ITickService;
}

namespace game {

class BottomTabHUD;
class LobbyDataModule;
class LobbyMainUI;
class LobbyPopupModule;
class LobbyRewardModule;
class LobbyStageModule;
class LobbyTutorialModule;
class PlayerInfoHUD;
class ServerTimeManager;
class StageTreasureBoxSystemComponent;
class TreasureBoxPreviewPopup;
struct TreasureBoxClickEventData;
struct CurrencyChangedEventData;
struct PlayerExpChangedData;
struct PlayerLevelChangedData;
struct StageCompletedMessage;
struct StageDataSO;
enum class EStageType : int32_t;

class LobbyUIManager : public BaseService {
 public:
  static constexpr const char* FirstPurchasePopupLastShownKey = "FirstPurchasePopupLastShownTick";
  static constexpr const char* NewbiePackagePopupLastShownKey = "NewbiePackagePopupLastShownTick";
  static constexpr double ForcedPopupCooldownHours = 24.0;
  static constexpr int64_t TICKS_PER_HOUR = 36'000'000'000LL;
  static constexpr int32_t STAGE_LOCKED_TOAST = 14;
  static constexpr int32_t NEXT_STAGE_POLL_MS = 100;  // unscaled
  static constexpr int32_t RED_DOT_REFRESH_FRAMES = 10;
  static constexpr int32_t MIN_PLAYS_FOR_START_UP_POPUP = 3;

  LobbyUIManager();
  ~LobbyUIManager() override;

  // ---- life and screens ----
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;
  virtual engine::Task<> ShowLobbyUIAsync();
  virtual engine::Task<> HideLobbyUIAsync();
  bool IsLobbyUIActive() const { return _isLobbyUIActive; }
  void SetLobbyUIActive(bool active) { _isLobbyUIActive = active; }
  LobbyMainUI* HeldLobbyMainUI() const;
  BottomTabHUD* HeldBottomTabHUD() const;
  PlayerInfoHUD* HeldPlayerInfoHUD() const;

  // ---- the stamina refresh timer ----
  void Tick(float deltaTime);
  void UpdateTimers();
  void StartStaminaTimer();
  void StopStaminaTimer() { _isStaminaTimerActive = false; }
  bool IsStaminaTimerActive() const { return _isStaminaTimerActive; }

  // ---- game start and data ----
  // True when the battle scene's load was started (the stamina is then spent).
  virtual bool RequestGameStart(int32_t stageID);
  bool ValidateGameStart(int32_t stageID);
  engine::Task<> RequestDeletePlayerDataAsync();
  engine::Task<> SaveProgressDataAsync();
  void RefreshLobbyData();
  void UpdatePlayerInfo();
  void UpdateCurrencyDisplay() { UpdatePlayerInfo(); }
  void UpdateStaminaDisplay() { UpdatePlayerInfo(); }
  void UpdateUnlockedContent();
  void UpdateReddot();
  engine::Task<> ShowLevelUpNotificationAsync(int32_t oldLevel, int32_t newLevel);
  engine::Task<> RefreshRedDotStatesAsync();

  // ---- start-up popups ----
  virtual bool ShowInitialPopups() { return CheckAndShowFirstPurchaseBenefitPopup(); }
  bool CheckAndShowFirstPurchaseBenefitPopup();
  bool CanShowForcedPopup(const std::string& preferenceKey);
  void MarkForcedPopupShown(const std::string& preferenceKey);
  ServerTimeManager* GetSyncedServerTimeManager();
  // The synced server clock's unscaled ticks, or none while it is not synced.
  virtual std::optional<int64_t> SyncedServerNowTick();

  // ---- broker handlers ----
  void HandlePlayerLevelChanged(const PlayerLevelChangedData& data);
  void HandlePlayerExpChanged(const PlayerExpChangedData& data);
  void HandleCurrencyChanged(const CurrencyChangedEventData& data);
  engine::Task<> HandleStageCompleted(std::shared_ptr<StageDataSO> stageData);
  engine::Task<> ChangeToNextStage(int32_t nextStageID);
  // The save store's notices: the lobby shows nothing for them.
  void HandleSaveStarted(const SaveStartedMessage&) {}
  void HandleSaveCompleted(const SaveCompletedMessage&) {}
  void HandleSaveError(const SaveErrorMessage&) {}

  // ---- modules ----
  LobbyDataModule* GetDataModule() const { return _dataModule.get(); }
  LobbyStageModule* GetStageModule() const { return _stageModule.get(); }
  LobbyTutorialModule* GetTutorialModule() const { return _tutorialModule.get(); }
  LobbyRewardModule* GetRewardModule() const { return _rewardModule.get(); }
  LobbyPopupModule* GetPopupModule() const { return _popupModule.get(); }

  // ---- pass-throughs ----
  void SwitchStageType(EStageType stageType);
  bool SetSelectedStage(int32_t stageID);
  bool MoveToPreviousStage();
  bool MoveToNextStage();
  bool IsStageUnlocked(int32_t stageID);
  std::pair<bool, bool> GetStageNavigationAvailability();
  std::shared_ptr<StageDataSO> GetCurrentStageData();
  bool ShouldShowRewardShortcutButton();
  bool ShouldShowRewardShortcutButtonForAllTypes();
  int32_t GetStageWithAvailableRewards();
  int32_t GetStageWithAvailableRewardsForAllTypes();
  bool ValidatePatrolFeatureUnlock();
  void ShowStageInfoPopup(int32_t stageID);
  void InitializeTreasureBoxSystem(StageTreasureBoxSystemComponent* system);
  void UpdateStageTreasureBoxInfo(int32_t stageID, StageTreasureBoxSystemComponent* system);
  void HandleTreasureBoxClicked(const TreasureBoxClickEventData& data);
  void CloseTreasureBoxPreviewPopup();
  void SetTreasureBoxPreviewPopup(TreasureBoxPreviewPopup* popup);
  // Opens the treasure-box list for the track (the selected stage is not passed on).
  engine::Task<> ShowTreasureBoxListUIAsync(EStageType stageType, int32_t selectedStageID);
  engine::Task<> ShowTreasureBoxListUIForCurrentStageTypeAsync();

  // The mode of a stage id: Standard for 2000–2999, Elite for 3000–3999, none otherwise.
  static std::optional<GameModeType> GameModeForStage(int32_t stageID);
  // Starts the scene manager's battle load (tests replace it).
  std::function<void(GameModeType, int32_t)> StartGameSceneLoad;

 protected:
  engine::Task<> InitializeModulesAsync();
  void SubscribeToManagerEvents();
  void UnsubscribeFromManagerEvents();

 private:
  pellum::ITickService* _tickService = nullptr;
  float _elapsedTime = 0.0f;
  bool _isLobbyUIActive = false;
  std::unique_ptr<LobbyDataModule> _dataModule;
  std::unique_ptr<LobbyStageModule> _stageModule;
  std::unique_ptr<LobbyTutorialModule> _tutorialModule;
  std::unique_ptr<LobbyRewardModule> _rewardModule;
  std::unique_ptr<LobbyPopupModule> _popupModule;
  engine::Ref<LobbyMainUI> _lobbyMainUI;
  engine::Ref<PlayerInfoHUD> _playerInfoHUD;
  engine::Ref<BottomTabHUD> _bottomTabHUD;
  bool _isStaminaTimerActive = false;
  float _staminaUpdateInterval = 1.0f;
  float _lastStaminaUpdateTime = 0.0f;
  bool _subscribed = false;
  // The lobby's request record, made with the manager; nothing fills, reads or sends it.
  [[maybe_unused]] LobbyUIRequestData _lobbyUIRequestData;
};

}  // namespace game
