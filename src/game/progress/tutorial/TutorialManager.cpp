// TutorialManager: the progress model, the lifecycle and the message triggers.

#include "game/progress/tutorial/TutorialManager.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Approximately.h"
#include "game/battle/hud/GameUI.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/progress/tutorial/TutorialNavigationUI.h"
#include "game/progress/tutorial/TutorialTextUI.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(TutorialManager);

namespace {

// An empty optional means that no one has decided yet, which a plain bool could not tell apart
// from a decided false. The function-local static is built on first use, so static initializers in
// other files can call this too.
std::optional<bool>& TutorialSkipSwitch() {
  static std::optional<bool> skip;
  return skip;
}


// Indexed by block number minus one: block 1 is 199, block 4 is 400. Block 5 has no entry, so
// readers must check the range first.
constexpr int32_t kTutorialCompletedStepTable[4] = {199, 299, 399, 400};

}  // namespace

// The names are looked up by position, so their order has to follow the enum's values from 0 to
// 25. Value 15 gives "GameStartButton"; a value outside the table, such as 26, comes back as its
// number in text form.
std::string TutorialTargetName(ETutorialTarget target) {
  static constexpr const char* kNames[] = {
      "None",          "FirstCardSelection",        "TreasureBoxListButton",  "FirstClearTreasureBox",
      "TreasureBoxListCloseButton", "HeroUpgradeTabButton", "FirstChipInInventory", "ChipEquipButton",
      "EquipmentTab",  "FirstEquipmentInInventory", "EquipmentEquipButton",   "HeroUpgradeUIButton",
      "FirstHeroUpgradeButton",     "HeroUpgradeBackButton", "LobbyTabButton",     "GameStartButton",
      "UnitUpgradeTabButton",       "TurretUnitSlot",        "TurretUpgradeButton", "UnitUpgradeCloseButton",
      "PatrolButton",  "PatrolReceiveButton",       "DungeonButton",          "LuckyDungeonButton",
      "EnhancementTabButton",       "WorkshopRefinementButton"};
  const auto value = static_cast<int32_t>(target);
  // This bound is the last index of the table and has to move with it when a target is added.
  if (value < 0 || value > 25) return std::to_string(value);
  return kNames[value];
}

TutorialManager::TutorialManager()
    : _cts(std::make_shared<engine::CancellationTokenSource>()), _progressData(std::make_shared<TutorialSaveDataType>()) {
  // The switch is applied here as well, so that a manager asked before InitializeAsync or a record
  // load already reports an inactive tutorial.
  if (IsSkipRequested()) {
    _enableTutorial = false;
    _isActive = false;
  }
}

// The broker's subscriptions are made with this object's address, so they have to go before it
// does. After a Cleanup the call finds nothing subscribed and returns at once.
TutorialManager::~TutorialManager() { UnsubscribeMessages(); }

// The first call without an earlier SetSkipRequested reads the environment and keeps the answer,
// so later changes to the variable have no effect. Just the exact text "1" turns skipping on; an
// unset variable, "0" or "true" leaves it off.
bool TutorialManager::IsSkipRequested() {
  std::optional<bool>& skip = TutorialSkipSwitch();
  if (!skip) {
    const char* env = std::getenv("VORDAN_SKIP_TUTORIAL");
    // The null test has to come first, because a string_view cannot be built from a null pointer.
    skip = env != nullptr && std::string_view(env) == "1";
  }
  return *skip;
}

// Replaces a cached answer too. A live manager keeps its own _enableTutorial until InitializeAsync
// runs again, while LoadFromSaveData asks the switch each time.
void TutorialManager::SetSkipRequested(bool skip) { TutorialSkipSwitch() = skip; }

// ------------------------------------------------------------------ lifecycle

engine::Task<> TutorialManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  // Asked again because the switch may have been set after construction.
  _enableTutorial = !IsSkipRequested();
  // Cleanup cancels and drops the source, so a manager that is initialized again needs a fresh
  // one.
  _cts = std::make_shared<engine::CancellationTokenSource>();
  engine::Task<> load = LoadTutorialDataAsync();
  co_await load;
  // Subscribing waits for the load to finish, so that no broker message can start a block before
  // then.
  SubscribeMessages();
  engine::Task<> warm = PreWarmNavigationUIAsync();
  co_await warm;
}

void TutorialManager::Cleanup() {
  if (_cts) {
    // Cancelled before it is released: another holder of the shared source still sees the
    // cancellation.
    _cts->Cancel();
    _cts.reset();
  }
  // Block 1 keeps saving blocked during its battle. Shutting down in the middle of it must not
  // leave the save manager blocked.
  UnblockSavingIfPossible();
  UnsubscribeMessages();
  if (TutorialTextUI* text = _textUI.Get()) text->HideText();
  _textUI.Reset();
  if (TutorialNavigationUI* navigation = _navigationUI.Get()) navigation->HideNavigation();
  _navigationUI.Reset();
  if (_blockerUI) HideTutorialBlocker();
  _blockerUI.Reset();
  BaseService::Cleanup();
}

void TutorialManager::SubscribeMessages() {
  // Keeps a second call from registering each handler twice. Without a broker the flag stays
  // false, so a later call can still subscribe.
  if (_subscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Subscribe<SceneLoadMessage>(this, &TutorialManager::HandleSceneLoaded);
  broker->Subscribe<LobbyInitializationCompletedMessage>(this, &TutorialManager::HandleLobbyInitializationCompleted);
  broker->Subscribe<InGameStartRequestedMessage>(this, &TutorialManager::HandleGameStarted);
  broker->Subscribe<StageCompletedMessage>(this, &TutorialManager::HandleStageCompleted);
  broker->Subscribe<GameOverEventData>(this, &TutorialManager::HandleGameOver);
  broker->Subscribe<TutorialNavigationCompleteEvent>(this, &TutorialManager::HandleNavigationCompleted);
  broker->Subscribe<StageRewardsSavedMessage>(this, &TutorialManager::HandleStageRewardsSaved);
  _subscribed = true;
}

void TutorialManager::UnsubscribeMessages() {
  if (!_subscribed) return;
  // Cleared before the broker is looked up, so that the manager counts as unsubscribed even when
  // the broker is already gone.
  _subscribed = false;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Unsubscribe<SceneLoadMessage>(this);
  broker->Unsubscribe<LobbyInitializationCompletedMessage>(this);
  broker->Unsubscribe<InGameStartRequestedMessage>(this);
  broker->Unsubscribe<StageCompletedMessage>(this);
  broker->Unsubscribe<GameOverEventData>(this);
  broker->Unsubscribe<TutorialNavigationCompleteEvent>(this);
  broker->Unsubscribe<StageRewardsSavedMessage>(this);
}

// ------------------------------------------------------------------ progress model

void TutorialManager::LoadFromSaveData(std::shared_ptr<TutorialSaveDataType> saveData) {
  // A null record leaves the present progress untouched.
  if (!saveData) return;
  const bool skip = IsSkipRequested();
  // A run that skips the tutorial: a new account's record becomes one past the tutorial (and is
  // stored so); a record part-way through is left as it is and only this run goes without it.
  const bool freshRecord = saveData->currentStep == 0 && saveData->currentBlock == 0 &&
                           saveData->completedBlocks.empty() && !saveData->isCompleted;
  // freshRecord was worked out above, because this call changes the very fields it tests. The
  // working block and step below are then read from the finished record, 5 and 999.
  if (skip && freshRecord) MarkRecordFinished(*saveData);
  _progressData = std::move(saveData);
  TutorialSaveDataType& record = *_progressData;
  _currentBlock = record.currentBlock;
  _currentStep = record.CurrentStepEnum();
  // With the skip switch on, a part-way record stays unfinished but the manager is inactive, so
  // the lobby and battle handlers do nothing.
  _isActive = !record.isCompleted && !skip;
  if (skip && freshRecord) {
    _armedRows.clear();
    SaveTutorialProgressAsync();
    return;
  }
  _epicRefinementTutorialShown = record.epicRefinementTutorialShown;
  // Armed targets belong to the progress that was loaded before and must not let a tap advance the
  // new one.
  _armedRows.clear();
  // The rebuild is for records that have a step but neither a block nor completed blocks. Anything
  // else already says where it stands.
  if (record.currentBlock != 0 || !record.completedBlocks.empty() || record.currentStep == 0) return;

  const int32_t step = record.currentStep;
  int32_t block = 0;
  std::vector<int32_t> completed;
  // The exact steps 400 and 999 are tested before the ranges, since the test for 300 and above
  // would otherwise take them for block 3. Step 250 gives block 2 with block 1 completed; a step
  // from 1 to 99 gives block 0 with nothing completed.
  if (step == 400) {
    block = 4;
    completed = {1, 2, 3};
  } else if (step == COMPLETED_STEP) {
    block = 4;
    completed = {1, 2, 3, 4};
  } else if (step >= 300) {
    block = 3;
    completed = {1, 2};
  } else if (step >= 200) {
    block = 2;
    completed = {1};
  } else if (step >= 100) {
    block = 1;
  }
  // Goes into the record itself, as _progressData already points to it.
  for (int32_t number : completed) AddCompletedBlock(number);
  _currentBlock = block;
  record.currentBlock = block;
  SaveTutorialProgressAsync();
}

bool TutorialManager::IsBlockCompleted(int32_t blockNumber) const {
  const std::vector<int32_t>& blocks = _progressData->completedBlocks;
  return std::find(blocks.begin(), blocks.end(), blockNumber) != blocks.end();
}

// Both halves are needed: SetTutorialCompleted(true) alone does not move the step, so this stays
// false until the step is 999 as well.
bool TutorialManager::IsCompleted() const {
  return _progressData->isCompleted && static_cast<int32_t>(_currentStep) == COMPLETED_STEP;
}

std::vector<int32_t> TutorialManager::GetCompletedStepsForSave() const {
  std::vector<int32_t> steps;
  for (int32_t block : _progressData->completedBlocks) {
    // Numbers without a table entry are dropped: completed blocks 1, 2 and 5 give 199 and 299.
    if (block >= 1 && block <= 4) steps.push_back(kTutorialCompletedStepTable[block - 1]);
  }
  return steps;
}

// Builds a separate record object, so that the live one stays the manager's working progress. Step
// and block come from the manager, the completed blocks and the guide flag from the live record.
std::shared_ptr<TutorialSaveDataType> TutorialManager::BuildGatheredSaveData() const {
  auto record = std::make_shared<TutorialSaveDataType>();
  record->currentStep = GetCurrentStepForSave();
  record->isCompleted = IsCompleted();
  record->completedSteps = GetCompletedStepsForSave();
  record->currentStageForTutorial = GetCurrentStageForTutorial();
  // Kept, so that the record comes back as it was (the step form alone rebuilds step 500 into
  // block 3 and forgets the shown refinement guide).
  record->currentBlock = _currentBlock;
  record->completedBlocks = _progressData->completedBlocks;
  record->epicRefinementTutorialShown = _progressData->epicRefinementTutorialShown;
  record->block2TempData = _progressData->block2TempData;
  record->block3TempData = _progressData->block3TempData;
  return record;
}

void TutorialManager::MarkRecordFinished(TutorialSaveDataType& record) {
  record.isCompleted = true;
  record.currentStep = COMPLETED_STEP;
  record.currentBlock = 5;
  for (int32_t block = 1; block <= 5; ++block) {
    // Adds just the missing blocks, without duplicates and without reordering: a list holding 2
    // becomes 2, 1, 3, 4, 5.
    if (std::find(record.completedBlocks.begin(), record.completedBlocks.end(), block) == record.completedBlocks.end())
      record.completedBlocks.push_back(block);
  }
  record.completedSteps = {199, 299, 399, 400};
}

// Changes memory only; storing the progress takes a separate save call.
void TutorialManager::SetCurrentBlock(int32_t block) {
  _currentBlock = block;
  _progressData->currentBlock = block;
}

void TutorialManager::SetCurrentStep(ETutorialStep step) {
  _currentStep = step;
  _progressData->SetCurrentStepEnum(step);
}

// Leaves the step and the stored data alone and raises no event. CompleteTutorial is the full
// ending.
void TutorialManager::SetTutorialCompleted(bool completed) {
  _progressData->isCompleted = completed;
  _isActive = !completed;
}

void TutorialManager::MarkBlockCompleted(int32_t block) { AddCompletedBlock(block); }

void TutorialManager::SetProgress(int32_t block, ETutorialStep step) {
  SetCurrentBlock(block);
  SetCurrentStep(step);
}

// Adding a block that is already listed does nothing, so a completion that runs twice leaves one
// entry.
void TutorialManager::AddCompletedBlock(int32_t block) {
  std::vector<int32_t>& blocks = _progressData->completedBlocks;
  if (std::find(blocks.begin(), blocks.end(), block) == blocks.end()) blocks.push_back(block);
}

// The manager's working values win over whatever the record holds.
void TutorialManager::CopyProgressIntoRecord() {
  _progressData->SetCurrentStepEnum(_currentStep);
  _progressData->currentBlock = _currentBlock;
}

void TutorialManager::LogTutorialEvent(const std::string& eventName) const {
  AnalyticsEventParams params(eventName);
  params.WithAirbridgeAction("tutorial").WithServerEnabled();
  AnalyticsEventLogger::LogEvent(params);
}

// Does nothing when no save manager is found.
void TutorialManager::BlockSavingIfPossible() {
  if (auto* save = FindManagerQuietly<SaveDataManager>()) save->BlockSaving();
}

void TutorialManager::UnblockSavingIfPossible() {
  // Asks first whether saving is blocked, so the various ways out of block 1 can all call this
  // without tracking which of them came first.
  if (auto* save = FindManagerQuietly<SaveDataManager>(); save != nullptr && save->IsSavingBlocked()) save->UnblockSaving();
}

// ------------------------------------------------------------------ title and lobby starts

engine::Task<bool> TutorialManager::StartTutorialAsync() {
  auto pin = PinForCoroutine();
  // False tells the title flow that no scene change was started here.
  if (!_enableTutorial || _progressData->isCompleted) co_return false;
  _isActive = true;
  if (_currentBlock == 1 && !IsBlockCompleted(1)) {
    // A first battle begun and not finished: it starts again from the title rather than leaving
    // the player on the faded title screen.
    engine::Log::Info("[TutorialManager] 블록 1 재개 - 스테이지 2001 다시 시작");
    // The step goes back to the start because HandleGameStarted shows the opening texts at
    // Block1_Start only. A step left at Block1_InProgress would begin the battle without them.
    // Unlike StartBlock1Async, this path does not wipe the local store.
    SetProgress(1, ETutorialStep::Block1_Start);
    _hasShownFirstCardTutorial = false;
    _waitingForRewardsSave = false;
    BlockSavingIfPossible();
    engine::Task<> load = LoadTutorialStageAsync();
    co_await load;
    co_return true;
  }
  // Blocks 2 and 3 go on from the lobby's arrival message, so there is nothing to start from the
  // title. Block 1 gets this far only when it is already completed.
  if (_currentBlock == 1 || _currentBlock == 2 || _currentBlock == 3) co_return false;
  SetProgress(1, ETutorialStep::Block1_Start);
  engine::Task<> block1 = StartBlock1Async();
  co_await block1;
  co_return true;
}

void TutorialManager::HandleSceneLoaded(const SceneLoadMessage&) {}

void TutorialManager::HandleLobbyInitializationCompleted(const LobbyInitializationCompletedMessage&) {
  if (!_isActive) return;
  StartTutorialAfterLobbyInitAsync().Forget();
}

// The first uncompleted block decides what happens, and each of the three ends the call. The
// patrol and dungeon guides are therefore reached only with blocks 1 to 3 completed.
engine::Task<> TutorialManager::StartTutorialAfterLobbyInitAsync() {
  auto pin = PinForCoroutine();
  co_await engine::Delay(500, engine::DelayType::Unscaled);
  engine::Task<> popups = WaitForAllPopupsClosedAsync();
  co_await popups;
  // Tested again because the tutorial may have ended while this was waiting for the popups.
  if (!_isActive) co_return;
  auto* player = FindManagerQuietly<PlayerDataManager>();
  // A missing player manager counts as level 1, which holds back block 3 and the dungeon guide.
  const int32_t level = player != nullptr ? player->CurrentLevel() : 1;
  if (!IsBlockCompleted(1)) {
    // A first battle lost or left: the block starts again from here.
    if (_currentBlock == 1 && _enableTutorial && !_block1Restarting && !_waitingForRewardsSave && !_isCompletingBlock) {
      // The replay may load the lobby itself, and that arrival leads back here; _block1Restarting
      // keeps it from starting a second replay. The other two flags mean that the battle was won
      // and its completion is still under way.
      engine::Task<> restart = RestartBlock1Async();
      co_await restart;
    }
    co_return;
  }
  if (!IsBlockCompleted(2)) {
    // In progress means that the block was interrupted and needs the restart path; the start step
    // means that it has not been opened yet.
    if (_currentBlock == 2 && _currentStep == ETutorialStep::Block2_InProgress) {
      engine::Task<> restart = RestartBlock2Async();
      co_await restart;
    } else if (_currentBlock == 2 && _currentStep == ETutorialStep::Block2_Start) {
      engine::Task<> start = StartBlock2Async();
      co_await start;
    }
    co_return;
  }
  if (!IsBlockCompleted(3)) {
    // At level 2 a due block 3 does nothing on this arrival; the level is read again at the next
    // one.
    if (level >= 3 && _currentBlock == 3 && _currentStep == ETutorialStep::Block3_InProgress) {
      engine::Task<> restart = RestartBlock3Async();
      co_await restart;
    } else if (level >= 3 && _currentBlock == 3 && _currentStep == ETutorialStep::Block3_Start) {
      engine::Task<> start = StartBlock3Async();
      co_await start;
    }
    co_return;
  }
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (_currentStep == ETutorialStep::DungeonGuide && unlocks != nullptr &&
      unlocks->IsContentUnlocked(EContentType::Feature_Dungeon) && level >= 15) {
    engine::Task<> dungeon = StartDungeonTutorialAsync();
    co_await dungeon;
  } else if (_currentStep == ETutorialStep::PatrolGuide && unlocks != nullptr &&
             unlocks->IsContentUnlocked(EContentType::Feature_Patrol)) {
    EnsurePatrolRewardsForTutorial();
    engine::Task<> patrol = StartPatrolTutorialAsync();
    co_await patrol;
  }
}

// Saving is unblocked before the progress is saved, and the event comes last, so that listeners
// already see the finished state.
void TutorialManager::CompleteTutorial() {
  UnblockSavingIfPossible();
  _progressData->isCompleted = true;
  SetCurrentStep(ETutorialStep::Completed);
  _isActive = false;
  SaveTutorialProgressAsync();
  OnTutorialCompleted.Invoke();
}

// ------------------------------------------------------------------ time scale

void TutorialManager::RestoreTimeScale() {
  try {
    auto* ui = FindManagerQuietly<UIManager>();
    auto* hud = ui != nullptr ? dynamic_cast<GameUI*>(ui->IsOpened<GameUI>()) : nullptr;
    if (hud == nullptr) {
      engine::Time::SetTimeScale(_previousTimeScale);
      return;
    }
    hud->ResumeInitialBoost(_wasInitialBoostActive);
    if (engine::Time::timeScale() == 0.0f) GameSpeedConstants::RestoreTimeScale();
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[TutorialManager] 타임스케일 복원 실패: ") + error.what());
    GameSpeedConstants::RestoreTimeScale();
  }
}

// Acts only while time is still stopped, so a speed that has been set since is not overwritten.
void TutorialManager::EnsureTimeScaleRestored() {
  if (engine::Approximately(engine::Time::timeScale(), 0.0f)) RestoreTimeScale();
}

// ------------------------------------------------------------------ navigation routing

void TutorialManager::HandleNavigationCompleted(const TutorialNavigationCompleteEvent& message) {
  const ETutorialTarget target = message.Target;
  // These two targets belong to the epic refinement guide, which does not depend on the numbered
  // blocks, so they are routed before the test for an active tutorial.
  if (target == ETutorialTarget::EnhancementTabButton || target == ETutorialTarget::WorkshopRefinementButton) {
    // The 0 stands for no block; TakeNavigationRow looks at the target alone.
    if (TakeNavigationRow(0, target)) ProcessEpicRefinementNavigationAsync(target).Forget();
    return;
  }
  if (!_isActive) return;
  // In other blocks the event is ignored and its target stays armed.
  if (_currentBlock == 3) {
    if (TakeNavigationRow(3, target)) ProcessBlock3NavigationAsync(target).Forget();
  } else if (_currentBlock == 2) {
    if (TakeNavigationRow(2, target)) ProcessBlock2NavigationAsync(target).Forget();
  }
}

// Arming a target twice before its tap still allows one run, since the set holds it once.
void TutorialManager::ArmNavigationRow(ETutorialTarget target) { _armedRows.insert(target); }

// Test and removal are one step: the first event erases the target and gets true, a second finds
// nothing and gets false until ArmNavigationRow is called again.
bool TutorialManager::TakeNavigationRow(int32_t, ETutorialTarget target) {
  // A target the tutorial pointed at runs its row once, however many completion events its tap
  // brings (the screen's own and the overlay's).
  return _armedRows.erase(target) > 0;
}

}  // namespace game
