#pragma once
// The tutorial: leads a new account through five numbered blocks (the first battle, lobby
// navigation, unit upgrade, the patrol guide and the dungeon guide) and one extra guide (epic
// equipment refinement), and keeps the progress in the "tutorial" save record.
//
// Progress: the manager holds the record the save cache holds (writes into it are seen by the
// save store); the working block and step are written to the manager and to the record together.
// A record stored without block information (the collect-all form of older saves) is rebuilt
// from its step when it is loaded.
//
// Triggers: the title flow calls StartTutorialAsync instead of loading the lobby while block 1 is
// due; the lobby's arrival message starts blocks 2 and 3 and the two guides; the battle's
// start, clear, stop and reward-save messages drive block 1; the navigation overlay's completion
// message advances blocks 2 and 3 and the epic guide. Everything runs on the main loop; handlers
// run inside the publisher's call and only start operations (which catch and log their own
// failures as each says).
//
// The process-wide skip switch (--skip-tutorial) turns the tutorial off: it starts nothing and a
// new account's record is marked finished.

#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/meta/equipment/EquipmentType.h"
#include "game/progress/tutorial/ETutorialStep.h"
#include "game/progress/tutorial/ETutorialTarget.h"
#include "game/save/SaveRecords.h"

namespace game {

class TutorialTextUI;
class TutorialNavigationUI;
class TutorialBlockerUI;
struct SceneLoadMessage;
struct LobbyInitializationCompletedMessage;
struct InGameStartRequestedMessage;
struct StageCompletedMessage;
struct GameOverEventData;
struct StageRewardsSavedMessage;
struct TutorialNavigationCompleteEvent;

// How one of the two lobby blocks (2 and 3) opens: the block, the steps it is in while running and
// after a restart, the text shown before the first target (0: none), the first target and the
// event logged once it is touched (null: none).
struct LobbyTutorialBlock {
  int32_t block;
  ETutorialStep inProgressStep;
  ETutorialStep startStep;
  int32_t openingTextID;
  ETutorialTarget firstTarget;
  const char* firstTapEvent;
};

class TutorialManager : public BaseService {
 public:
  static constexpr int32_t COMPLETED_STEP = 999;
  static constexpr int32_t TUTORIAL_STAGE_ID = 2001;
  static constexpr int32_t BLOCK2_NEXT_STAGE_ID = 2002;
  static constexpr int32_t BLOCK_COMPLETION_ATTEMPTS = 3;
  static constexpr int32_t PATROL_TUTORIAL_SECONDS = 4200;
  static constexpr LobbyTutorialBlock BLOCK2_FLOW{2, ETutorialStep::Block2_InProgress, ETutorialStep::Block2_Start, 4,
                                                  ETutorialTarget::TreasureBoxListButton, nullptr};
  static constexpr LobbyTutorialBlock BLOCK3_FLOW{3, ETutorialStep::Block3_InProgress, ETutorialStep::Block3_Start, 0,
                                                  ETutorialTarget::UnitUpgradeTabButton, "tutorial_58"};
  static constexpr const char* TUTORIAL_DATA_FOLDER = TutorialDataSO::FOLDER;
  // The background save loop's pause between two passes, so that a refusal that comes back at
  // once never spins the main loop.
  static constexpr int32_t BACKGROUND_SAVE_PASS_MS = 1000;

  TutorialManager();
  ~TutorialManager() override;

  // The command line's --skip-tutorial (VORDAN_SKIP_TUTORIAL=1): read once from the environment
  // unless set here first.
  static bool IsSkipRequested();
  static void SetSkipRequested(bool skip);

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- progress model ----
  // Takes the record (the save cache's object) as the progress; rebuilds block information from
  // the step when the record has none, and then saves it quietly.
  void LoadFromSaveData(std::shared_ptr<TutorialSaveDataType> saveData);
  void LoadFromSaveData(const TutorialSaveDataType& saveData) {
    LoadFromSaveData(std::make_shared<TutorialSaveDataType>(saveData));
  }
  bool IsTutorialActive() const { return _isActive; }
  bool IsBlockCompleted(int32_t blockNumber) const;
  // The record is finished and the step is 999.
  bool IsCompleted() const;
  bool IsBlock1InProgress() const { return _currentBlock == 1 && !IsBlockCompleted(1); }
  bool IsBlock1TutorialOverlayActive() const { return _isBlock1TutorialOverlayActive; }
  int32_t GetCurrentBlock() const { return _currentBlock; }
  int32_t CurrentBlock() const { return _currentBlock; }
  ETutorialStep GetCurrentStep() const { return _currentStep; }
  ETutorialStep CurrentStep() const { return _currentStep; }
  int32_t GetCurrentStepForSave() const { return static_cast<int32_t>(_currentStep); }
  // 199, 299, 399, 400 for the completed blocks 1 to 4, in the list's order.
  std::vector<int32_t> GetCompletedStepsForSave() const;
  int32_t GetCurrentStageForTutorial() const { return _progressData->currentStageForTutorial; }
  EquipmentType GetLastEquippedEpicEquipmentType() const { return _lastEquippedEpicEquipmentType; }
  const TutorialSaveDataType& ProgressData() const { return *_progressData; }
  // The record the collect-all save stores: the step form plus the block information and the
  // guide flags, so that a full save never sends the player back into an earlier block.
  std::shared_ptr<TutorialSaveDataType> BuildGatheredSaveData() const;
  // A finished record: step 999, blocks 1 to 5 completed.
  static void MarkRecordFinished(TutorialSaveDataType& record);

  // Direct state setters, for the neighbours' and tests' set-up.
  void SetCurrentBlock(int32_t block);
  void SetCurrentStep(ETutorialStep step);
  void SetTutorialCompleted(bool completed);
  void MarkBlockCompleted(int32_t block);
  void SetBlock1TutorialOverlayActive(bool active) { _isBlock1TutorialOverlayActive = active; }

  // Raised by nobody (the battle HUD subscribes).
  engine::Event<ETutorialStep> OnTutorialStepChanged;
  engine::Event<> OnTutorialCompleted;
  engine::Event<int32_t> OnBlockCompleted;

  // ---- lifecycle and triggers ----
  // The title flow's start: true when a scene change followed (block 1 started or resumed).
  engine::Task<bool> StartTutorialAsync();
  engine::Task<> StartTutorialAfterLobbyInitAsync();
  void CompleteTutorial();
  void RestoreTimeScale();
  void EnsureTimeScaleRestored();

  // ---- block 1 ----
  engine::Task<> StartBlock1Async();
  engine::Task<> ShowBlock1InGameTutorialAsync();
  virtual engine::Task<> ShowFirstCardSelectionTutorialAsync();
  engine::Task<> WaitForRewardsSaveAsync();
  engine::Task<> CompleteBlock1Async();
  engine::Task<> RestartBlock1Async();

  // ---- saving ----
  void SaveTutorialProgressAsync();
  engine::Task<> SaveTutorialDataOnlyAsync();
  engine::Task<> SaveAllGameDataAsync(int32_t completedBlockNumber);
  engine::Task<> SaveAllGameDataWithInfiniteRetryAsync(int32_t completedBlockNumber);
  bool IsBlock3CompletionSavePending() const { return _pendingBlock3CompletionSave; }

  // ---- presentation ----
  engine::Task<> LoadTutorialDataAsync();
  engine::Task<> PreWarmNavigationUIAsync();
  engine::Task<> CreateTextUIAsync();
  engine::Task<> CreateNavigationUIAsync();
  engine::Task<> ShowTutorialTextAsync(int32_t tutorialID);
  engine::Task<> ShowSequentialTutorialTextsAsync(std::vector<int32_t> tutorialIDs);
  engine::Task<> ShowNavigationAsync(ETutorialTarget target);
  engine::Task<> WaitForNavigationCompleteAsync();
  engine::Task<> ResetToLobbyStateAsync();
  engine::Task<> ShowTutorialBlockerAsync();
  void HideTutorialBlocker();
  bool HasTutorialText(int32_t tutorialID) const { return _tutorialData.contains(tutorialID); }
  TutorialTextUI* TextUI() const;
  TutorialNavigationUI* NavigationUI() const;

  // ---- blocks 2 and 3 ----
  engine::Task<> StartBlock2Async();
  engine::Task<> ShowBlock2FlowAsync();
  engine::Task<> ProcessBlock2NavigationAsync(ETutorialTarget completedTarget);
  engine::Task<> CompleteBlock2WithRetryAsync();
  engine::Task<> RestartBlock2Async();
  engine::Task<> StartBlock3Async();
  engine::Task<> ShowBlock3FlowAsync();
  engine::Task<> ProcessBlock3NavigationAsync(ETutorialTarget completedTarget);
  engine::Task<bool> CompleteBlock3WithRetryAsync();
  engine::Task<> RestartBlock3Async();
  // What the two blocks share: the start (once the block before is completed), the opening up to
  // the first tap, the restart (saving unblocked, popups closed, half a second, the start again),
  // and the completion save (SaveAllGameDataAsync up to BLOCK_COMPLETION_ATTEMPTS times, 1 s, 2 s
  // ... apart, each failure logged; null once one went through, else the last failure).
  engine::Task<> StartLobbyBlockAsync(const LobbyTutorialBlock& flow);
  engine::Task<> ShowLobbyBlockFlowAsync(const LobbyTutorialBlock& flow);
  engine::Task<> RestartLobbyBlockAsync(const LobbyTutorialBlock& flow);
  // A failure of a step (`failure` not empty) is logged with the stage's name and restarts the block.
  engine::Task<> RestartAfterFailureAsync(const LobbyTutorialBlock& flow, const char* stage, std::string failure);
  engine::Task<std::exception_ptr> SaveBlockCompletionAsync(int32_t block);

  // ---- patrol, dungeon and epic refinement guides ----
  virtual engine::Task<> StartPatrolTutorialAsync();
  void CompletePatrolTutorial();
  void EnsurePatrolRewardsForTutorial();
  engine::Task<> StartDungeonTutorialAsync();
  void CompleteDungeonTutorial();
  // The two-tap lobby guides (patrol, dungeon): the step, the blocker over the lobby, the first
  // target, a pause, the second target; each tap awaited.
  engine::Task<> ShowTwoTapGuideAsync(ETutorialStep step, ETutorialTarget first, ETutorialTarget second);
  // The first Epic (or better) equip: remembers the slot type and starts the guide once per load
  // of the record. True when this call started it.
  bool TriggerEpicEquipmentRefinementTutorial(EquipmentType equipmentType);
  engine::Task<> ShowEpicEquipmentRefinementTutorialAsync();
  engine::Task<> ProcessEpicRefinementNavigationAsync(ETutorialTarget completedTarget);
  void CompleteEpicRefinementTutorial();
  bool IsEpicRefinementTutorialShown() const { return _epicRefinementTutorialShown; }
  EquipmentType EpicRefinementTutorialType() const { return _lastEquippedEpicEquipmentType; }

  // ---- screen waits (unscaled time) ----
  engine::Task<> WaitForRewardPopupClosedAsync();
  engine::Task<> WaitForAllPopupsClosedAsync();
  engine::Task<> WaitForUnitUpgradeUIOpenAsync();
  engine::Task<> WaitForUnitUpgradeDetailPopupOpenAsync();
  engine::Task<> WaitForChipDetailPopupOpenAsync();
  engine::Task<> WaitForCardUnlockPopupClosedAsync();

  // ---- message handlers ----
  void HandleSceneLoaded(const SceneLoadMessage& message);
  void HandleLobbyInitializationCompleted(const LobbyInitializationCompletedMessage& message);
  void HandleGameStarted(const InGameStartRequestedMessage& message);
  void HandleStageCompleted(const StageCompletedMessage& message);
  // The first battle lost or left: saving goes on, and the next lobby arrival restarts block 1.
  void HandleGameOver(const GameOverEventData& message);
  void HandleNavigationCompleted(const TutorialNavigationCompleteEvent& message);
  void HandleStageRewardsSaved(const StageRewardsSavedMessage& message);

  // The switch StartTutorialAsync tests (off with --skip-tutorial).
  bool IsTutorialEnabled() const { return _enableTutorial; }

 protected:
  // The scene changes of block 1 (tests replace them). The start's stage load logs its failure;
  // the replay's lets it end the replay.
  virtual engine::Task<> LoadTutorialStageAsync();
  virtual engine::Task<> LoadLobbyForRestartAsync();
  virtual engine::Task<> LoadRestartStageAsync();
  virtual bool CanChangeScenes() const;
  // Deletes the device's stored keys, all but the sign-in's own.
  virtual void WipeLocalStore();
  // Step and block into the manager and the record.
  void SetProgress(int32_t block, ETutorialStep step);
  void AddCompletedBlock(int32_t block);
  void CopyProgressIntoRecord();
  void LogTutorialEvent(const std::string& eventName) const;
  void BlockSavingIfPossible();
  void UnblockSavingIfPossible();
  void SubscribeMessages();
  void UnsubscribeMessages();
  // Runs a block's row once per target and completion: a second event for a target whose row
  // already ran since the last point at it is dropped.
  bool TakeNavigationRow(int32_t block, ETutorialTarget target);
  void ArmNavigationRow(ETutorialTarget target);

  bool _enableTutorial = true;
  std::shared_ptr<engine::CancellationTokenSource> _cts;
  std::map<int32_t, TutorialData> _tutorialData;
  std::shared_ptr<TutorialSaveDataType> _progressData;
  int32_t _currentBlock = 0;
  ETutorialStep _currentStep = ETutorialStep::None;
  bool _isActive = true;
  bool _epicRefinementTutorialShown = false;
  bool _isBlock1TutorialOverlayActive = false;
  EquipmentType _lastEquippedEpicEquipmentType = EquipmentType::Helmet;
  float _previousTimeScale = 1.0f;
  bool _wasInitialBoostActive = false;
  bool _hasShownFirstCardTutorial = false;
  bool _waitingForRewardsSave = false;
  bool _isCompletingBlock = false;
  bool _pendingBlock3CompletionSave = false;
  bool _isWaitingForInput = false;
  bool _block1Restarting = false;
  bool _subscribed = false;
  // The target each block's navigation last pointed at and whose row has not run yet.
  std::set<ETutorialTarget> _armedRows;
  engine::Ref<TutorialTextUI> _textUI;
  engine::Ref<TutorialNavigationUI> _navigationUI;
  engine::Ref<TutorialBlockerUI> _blockerUI;
};

}  // namespace game
