// TutorialManager: the lobby blocks (2: treasure box, chip, equipment, hero upgrade, game start;
// 3: unit upgrade and game start), the patrol and dungeon guides and the epic refinement guide.
// Every wait runs on unscaled time.

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"

namespace game {

namespace {

// Leads the player through the lobby by pointing at one target at a time. A shared flow opens
// blocks 2 and 3 and shows the first target. After that, a Process method receives the target just
// completed, waits for the screen and calls ShowNavigationAsync, which arms the next step. Saving
// is held back when a block starts and released in its last steps. A std::exception in a step or
// flow restarts the whole block, while the epic guide logs it and hides the blocker. When the
// completion save fails, block 2 rolls its progress back and block 3 keeps it.
engine::Task<> TutorialWaitMs(int32_t milliseconds) { co_await engine::Delay(milliseconds, engine::DelayType::Unscaled); }

// Only a notice: no retry is attached to the popup, so a caller that wants one has to start it, as
// CompleteBlock3WithRetryAsync does.
void ShowTutorialNetworkPopup() {
  if (FindManagerQuietly<UIManager>() == nullptr) return;
  ConfirmPopupUI::ShowConfirmPopup(LocalizationManager::GetLocalizedText("network_timeout_message"),
                                   LocalizationManager::GetLocalizedText("confirm"), {}, [] {});
}

// An exception_ptr cannot be read directly, so it is rethrown to reach what(). The pointer must
// not be null, because std::rethrow_exception is undefined on null; SaveBlockCompletionAsync calls
// this right after a catch has filled it.
std::string TutorialErrorText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown";
  }
}

// Block 2's steps that only wait, point at the next target and log: the target just touched, the
// wait, the next target and the event.
struct PlainNavigationStep {
  // The lookup key. A target may appear here only once, since std::find_if stops at the first
  // match and a second row would never run.
  ETutorialTarget completed;
  int32_t waitMs;
  ETutorialTarget next;
  // Logged after the next target has been shown, so a step that throws on the way leaves no event.
  const char* eventName;
};

// The rows chain through next. Finishing HeroUpgradeTabButton waits 500 ms, points at
// FirstChipInInventory and logs tutorial_28; that target has its own case in
// ProcessBlock2NavigationAsync, which leads back into the table at ChipEquipButton. The last row
// hands over to the LobbyTabButton case. A step that needs more than a fixed delay belongs in that
// switch.
constexpr PlainNavigationStep kBlock2PlainSteps[] = {
    {ETutorialTarget::HeroUpgradeTabButton, 500, ETutorialTarget::FirstChipInInventory, "tutorial_28"},
    {ETutorialTarget::ChipEquipButton, 300, ETutorialTarget::EquipmentTab, "tutorial_30"},
    {ETutorialTarget::EquipmentTab, 300, ETutorialTarget::FirstEquipmentInInventory, "tutorial_31"},
    {ETutorialTarget::FirstEquipmentInInventory, 300, ETutorialTarget::EquipmentEquipButton, "tutorial_32"},
    {ETutorialTarget::EquipmentEquipButton, 300, ETutorialTarget::HeroUpgradeUIButton, "tutorial_33"},
    {ETutorialTarget::HeroUpgradeUIButton, 500, ETutorialTarget::FirstHeroUpgradeButton, "tutorial_34"},
    {ETutorialTarget::FirstHeroUpgradeButton, 300, ETutorialTarget::HeroUpgradeBackButton, "tutorial_35"},
    {ETutorialTarget::HeroUpgradeBackButton, 300, ETutorialTarget::LobbyTabButton, "tutorial_36"},
};

}  // namespace

// ------------------------------------------------------------------ block 2

engine::Task<> TutorialManager::StartBlock2Async() { return StartLobbyBlockAsync(BLOCK2_FLOW); }

// Plays the opening only: the check of the previous block, the progress change and the hold on
// saving are in StartLobbyBlockAsync and are skipped here.
engine::Task<> TutorialManager::ShowBlock2FlowAsync() { return ShowLobbyBlockFlowAsync(BLOCK2_FLOW); }

// Handles a single completed target per call, trying the table first and the switch second. A
// target found in neither is ignored, so events of other blocks do no harm here.
engine::Task<> TutorialManager::ProcessBlock2NavigationAsync(ETutorialTarget completedTarget) {
  // A local of a coroutine lives in its frame, so the pin holds across every suspension until the
  // coroutine ends.
  auto pin = PinForCoroutine();
  using T = ETutorialTarget;
  // C++ does not allow co_await inside a catch handler, so the handler only stores the text and
  // the restart is awaited after the try. An empty string stands for no failure.
  std::string failure;
  try {
    const auto plain = std::find_if(std::begin(kBlock2PlainSteps), std::end(kBlock2PlainSteps),
                                    [&](const PlainNavigationStep& step) { return step.completed == completedTarget; });
    if (plain != std::end(kBlock2PlainSteps)) {
      co_await TutorialWaitMs(plain->waitMs);
      co_await ShowNavigationAsync(plain->next);
      LogTutorialEvent(plain->eventName);
      co_return;
    }
    switch (completedTarget) {
      case T::TreasureBoxListButton:
        co_await TutorialWaitMs(500);
        co_await ShowNavigationAsync(T::FirstClearTreasureBox);
        LogTutorialEvent("tutorial_24");
        // The blocker stays down while the player opens the box and closes the list; the
        // TreasureBoxListCloseButton case brings it back.
        HideTutorialBlocker();
        break;
      case T::FirstClearTreasureBox:
        co_await WaitForRewardPopupClosedAsync();
        LogTutorialEvent("tutorial_25");
        co_await ShowNavigationAsync(T::TreasureBoxListCloseButton);
        break;
      case T::TreasureBoxListCloseButton: {
        if (auto* ui = FindManagerQuietly<UIManager>()) {
          int32_t elapsedMs = 0;
          // Polls at most 100 times (10000 / 100) and then goes on even if the list is still open.
          // The manager is looked up again before each use of ui, so the loop ends instead of
          // calling through the pointer of a manager that has gone.
          while (FindManagerQuietly<UIManager>() != nullptr && ui->IsOpened<TreasureBoxListUI>() != nullptr &&
                 elapsedMs < 10000) {
            co_await TutorialWaitMs(100);
            elapsedMs += 100;
          }
        }
        co_await TutorialWaitMs(500);
        LogTutorialEvent("tutorial_26");
        // Not awaited, so pointing at the hero tab does not wait for the blocker to open.
        ShowTutorialBlockerAsync().Forget();
        co_await ShowNavigationAsync(T::HeroUpgradeTabButton);
        LogTutorialEvent("tutorial_27");
        break;
      }
      case T::FirstChipInInventory:
        // How long the popup takes to open is not fixed, so this step waits for the popup itself
        // instead of using a table row.
        co_await WaitForChipDetailPopupOpenAsync();
        co_await ShowNavigationAsync(T::ChipEquipButton);
        LogTutorialEvent("tutorial_29");
        break;
      case T::LobbyTabButton:
        // Pending level-up rewards hold this wait too, so text 5 comes after them.
        co_await WaitForAllPopupsClosedAsync();
        co_await ShowTutorialTextAsync(5);
        LogTutorialEvent("tutorial_37");
        co_await ShowNavigationAsync(T::GameStartButton);
        LogTutorialEvent("tutorial_38");
        // Ends the hold set in StartLobbyBlockAsync, since the GameStartButton step saves the
        // completed block.
        UnblockSavingIfPossible();
        break;
      case T::GameStartButton:
        // Throws if no attempt could save; the catch below then leads to a restart of block 2.
        co_await CompleteBlock2WithRetryAsync();
        break;
      default:
        break;
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  engine::Task<> restart = RestartAfterFailureAsync(BLOCK2_FLOW, "네비게이션 처리", failure);
  co_await restart;
}

// Moves progress on to block 3 before saving, so the saved data already holds the new state. If
// all attempts fail, the old state is put back and the failure is thrown to
// ProcessBlock2NavigationAsync.
engine::Task<> TutorialManager::CompleteBlock2WithRetryAsync() {
  auto pin = PinForCoroutine();
  // Keeps a second GameStartButton event from completing the block again while the save is
  // awaited. The early return looks like success to the caller, so it causes no restart.
  if (_isCompletingBlock) co_return;
  _isCompletingBlock = true;
  // The snapshot must be taken before AddCompletedBlock and SetProgress. The completed list is a
  // full copy, so a rollback restores it exactly, even if block 2 was already in it.
  const int32_t previousBlock = _currentBlock;
  const ETutorialStep previousStep = _currentStep;
  const std::vector<int32_t> previousCompleted = _progressData->completedBlocks;
  const int32_t previousStage = _progressData->currentStageForTutorial;
  std::exception_ptr lastFailure;
  bool saved = false;
  try {
    HideTutorialBlocker();
    AddCompletedBlock(2);
    SetProgress(3, ETutorialStep::Block3_Start);
    _progressData->currentStageForTutorial = BLOCK2_NEXT_STAGE_ID;
    engine::Task<std::exception_ptr> save = SaveBlockCompletionAsync(2);
    lastFailure = co_await save;
    saved = lastFailure == nullptr;
    if (!saved) {
      RLog::LogError("[TutorialManager] 블록 2 완료 데이터 저장 최종 실패 - 상태 롤백");
      // Block and step are held both in the manager and in _progressData; restoring just one side
      // would leave the two disagreeing.
      _currentBlock = previousBlock;
      _currentStep = previousStep;
      _progressData->completedBlocks = previousCompleted;
      _progressData->currentBlock = previousBlock;
      _progressData->SetCurrentStepEnum(previousStep);
      _progressData->currentStageForTutorial = previousStage;
      ShowTutorialNetworkPopup();
    }
  } catch (...) {
    // Kept for later so that the flag below is cleared before the exception leaves. A flag left
    // set would make later completions of blocks 2 and 3 return at once.
    lastFailure = std::current_exception();
    saved = false;
  }
  _isCompletingBlock = false;
  if (!saved) {
    if (lastFailure) std::rethrow_exception(lastFailure);
    throw std::runtime_error("Block 2 completion not saved");
  }
  // Reached only after a successful save and with the flag cleared, so a listener may start the
  // next block without meeting the guard.
  OnBlockCompleted.Invoke(2);
}

engine::Task<> TutorialManager::RestartBlock2Async() { return RestartLobbyBlockAsync(BLOCK2_FLOW); }

// ------------------------------------------------------------------ block 3

engine::Task<> TutorialManager::StartBlock3Async() { return StartLobbyBlockAsync(BLOCK3_FLOW); }

engine::Task<> TutorialManager::ShowBlock3FlowAsync() { return ShowLobbyBlockFlowAsync(BLOCK3_FLOW); }

engine::Task<> TutorialManager::ProcessBlock3NavigationAsync(ETutorialTarget completedTarget) {
  auto pin = PinForCoroutine();
  using T = ETutorialTarget;
  std::string failure;
  try {
    switch (completedTarget) {
      case T::UnitUpgradeTabButton:
        co_await WaitForUnitUpgradeUIOpenAsync();
        co_await ShowNavigationAsync(T::TurretUnitSlot);
        LogTutorialEvent("tutorial_59");
        break;
      case T::TurretUnitSlot:
        co_await WaitForUnitUpgradeDetailPopupOpenAsync();
        co_await ShowNavigationAsync(T::TurretUpgradeButton);
        LogTutorialEvent("tutorial_60");
        break;
      case T::TurretUpgradeButton:
        // The card unlock popup needs time to appear: WaitForCardUnlockPopupClosedAsync returns at
        // once if it is not open yet.
        co_await TutorialWaitMs(300);
        co_await WaitForCardUnlockPopupClosedAsync();
        co_await ShowNavigationAsync(T::UnitUpgradeCloseButton);
        break;
      case T::UnitUpgradeCloseButton:
        co_await TutorialWaitMs(300);
        co_await ShowNavigationAsync(T::LobbyTabButton);
        break;
      case T::LobbyTabButton:
        // LobbyTabButton and GameStartButton are targets of block 2 as well, so both cases act
        // only while block 3 is the current one.
        if (_currentBlock != 3) break;
        co_await WaitForAllPopupsClosedAsync();
        co_await TutorialWaitMs(300);
        co_await ShowNavigationAsync(T::GameStartButton);
        break;
      case T::GameStartButton: {
        if (_currentBlock != 3) break;
        UnblockSavingIfPossible();
        engine::Task<bool> complete = CompleteBlock3WithRetryAsync();
        // The result is not used. After a failed save the progress still stands and a retry runs
        // in the background, so the event is logged and the blocker hidden either way.
        co_await complete;
        LogTutorialEvent("tutorial_62");
        HideTutorialBlocker();
        break;
      }
      default:
        break;
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  engine::Task<> restart = RestartAfterFailureAsync(BLOCK3_FLOW, "네비게이션 처리", failure);
  co_await restart;
}

// Returns true only if the save went through; false means a failed save or a completion already
// running. OnBlockCompleted is not raised here on false, though the progress stays at block 4.
engine::Task<bool> TutorialManager::CompleteBlock3WithRetryAsync() {
  auto pin = PinForCoroutine();
  if (_isCompletingBlock) co_return false;
  _isCompletingBlock = true;
  AddCompletedBlock(3);
  SetProgress(4, ETutorialStep::PatrolGuide);
  // Cleared before the save, so the check after it can tell whether something set it during the
  // wait. In that case no second popup or retry loop is started.
  _pendingBlock3CompletionSave = false;
  engine::Task<std::exception_ptr> save = SaveBlockCompletionAsync(3);
  const bool saved = (co_await save) == nullptr;
  if (!saved) {
    RLog::LogError("[TutorialManager] 블록 3 완료 데이터 저장 최종 실패 - 진행 상태는 유지하고 네트워크 복구 후 재저장 시도");
    if (!_pendingBlock3CompletionSave) {
      _pendingBlock3CompletionSave = true;
      ShowTutorialNetworkPopup();
      // Forgotten on purpose: awaiting an unlimited retry would keep this method, and the step
      // that called it, from finishing.
      SaveAllGameDataWithInfiniteRetryAsync(3).Forget();
    }
  }
  _isCompletingBlock = false;
  if (!saved) co_return false;
  OnBlockCompleted.Invoke(3);
  co_return true;
}

engine::Task<> TutorialManager::RestartBlock3Async() { return RestartLobbyBlockAsync(BLOCK3_FLOW); }

// ------------------------------------------------------------------ what blocks 2 and 3 share

engine::Task<> TutorialManager::StartLobbyBlockAsync(const LobbyTutorialBlock& flow) {
  auto pin = PinForCoroutine();
  // Blocks run in order: block 3 starts only with block 2 completed. Otherwise nothing changes and
  // nothing is logged.
  if (!IsBlockCompleted(flow.block - 1)) co_return;
  SetProgress(flow.block, flow.inProgressStep);
  BlockSavingIfPossible();
  engine::Task<> shown = ShowLobbyBlockFlowAsync(flow);
  co_await shown;
}

engine::Task<> TutorialManager::ShowLobbyBlockFlowAsync(const LobbyTutorialBlock& flow) {
  auto pin = PinForCoroutine();
  std::string failure;
  try {
    engine::Task<> reset = ResetToLobbyStateAsync();
    co_await reset;
    engine::Task<> blocker = ShowTutorialBlockerAsync();
    co_await blocker;
    // An openingTextID of 0 means that the block opens without a text.
    if (flow.openingTextID != 0) {
      engine::Task<> text = ShowTutorialTextAsync(flow.openingTextID);
      co_await text;
    }
    engine::Task<> point = ShowNavigationAsync(flow.firstTarget);
    co_await point;
    // Returns after the first tap and hides the blocker; the targets after it are handled by the
    // block's Process method.
    engine::Task<> wait = WaitForNavigationCompleteAsync();
    co_await wait;
    if (flow.firstTapEvent != nullptr) LogTutorialEvent(flow.firstTapEvent);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  engine::Task<> restart = RestartAfterFailureAsync(flow, "플로우", failure);
  co_await restart;
}

engine::Task<> TutorialManager::RestartAfterFailureAsync(const LobbyTutorialBlock& flow, const char* stage,
                                                         std::string failure) {
  auto pin = PinForCoroutine();
  // Callers await this after every run, failed or not, so the empty text of a good run has to end
  // here.
  if (failure.empty()) co_return;
  // The failure text is appended outside Format, so braces in an exception message are not read as
  // placeholders.
  RLog::LogError(engine::Format("[TutorialManager] 블록 {0} {1} 실패: ", flow.block, stage) + failure);
  engine::Task<> restart = RestartLobbyBlockAsync(flow);
  co_await restart;
}

engine::Task<> TutorialManager::RestartLobbyBlockAsync(const LobbyTutorialBlock& flow) {
  auto pin = PinForCoroutine();
  // Undoes the hold of the failed run; StartLobbyBlockAsync sets a new one. If the new run fails
  // as well, its flow comes back here, so restarts repeat without a count limit, at least 500 ms
  // apart.
  UnblockSavingIfPossible();
  SetCurrentStep(flow.startStep);
  if (auto* ui = FindManagerQuietly<UIManager>()) {
    engine::Task<> popups = ui->HideAllPopups(typeid(LobbyMainUI));
    co_await popups;
  }
  co_await TutorialWaitMs(500);
  engine::Task<> start = StartLobbyBlockAsync(flow);
  co_await start;
}

// Returns null on success and the last exception otherwise, leaving the caller to choose between
// rollback and retry. BLOCK_COMPLETION_ATTEMPTS must be at least 1: with no attempt made, the null
// returned would read as saved.
engine::Task<std::exception_ptr> TutorialManager::SaveBlockCompletionAsync(int32_t block) {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  for (int32_t attempt = 1; attempt <= BLOCK_COMPLETION_ATTEMPTS; ++attempt) {
    try {
      engine::Task<> save = SaveAllGameDataAsync(block);
      co_await save;
      co_return nullptr;
    } catch (...) {
      failure = std::current_exception();
    }
    RLog::LogError(engine::Format("[TutorialManager] 블록 {0} 완료 데이터 저장 실패 (시도 {1}/{2}): {3}", block, attempt,
                                  BLOCK_COMPLETION_ATTEMPTS, TutorialErrorText(failure)));
    // The pause grows with the attempt, 1000 ms after the first and 2000 ms after the second, and
    // is left out after the last because nothing follows it.
    if (attempt < BLOCK_COMPLETION_ATTEMPTS) co_await TutorialWaitMs(attempt * 1000);
  }
  co_return failure;
}

// ------------------------------------------------------------------ patrol and dungeon guides

engine::Task<> TutorialManager::StartPatrolTutorialAsync() {
  auto pin = PinForCoroutine();
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // A missing ContentUnlockManager counts as a locked patrol.
  if (!IsBlockCompleted(3) || unlocks == nullptr || !unlocks->IsContentUnlocked(EContentType::Feature_Patrol)) co_return;
  co_await ShowTwoTapGuideAsync(ETutorialStep::PatrolGuide, ETutorialTarget::PatrolButton,
                                ETutorialTarget::PatrolReceiveButton);
  // An exception in the guide skips this line, so the patrol guide is not marked as completed.
  CompletePatrolTutorial();
}

engine::Task<> TutorialManager::ShowTwoTapGuideAsync(ETutorialStep step, ETutorialTarget first, ETutorialTarget second) {
  auto pin = PinForCoroutine();
  SetCurrentStep(step);
  co_await ResetToLobbyStateAsync();
  co_await ShowTutorialBlockerAsync();
  co_await ShowNavigationAsync(first);
  co_await WaitForNavigationCompleteAsync();
  // Gives the screen behind the first target time to open. The first wait has already hidden the
  // blocker, so the second target is shown without it.
  co_await TutorialWaitMs(500);
  co_await ShowNavigationAsync(second);
  co_await WaitForNavigationCompleteAsync();
}

void TutorialManager::CompletePatrolTutorial() {
  HideTutorialBlocker();
  // The patrol guide counts as block 4 and the dungeon guide as block 5; both changes come before
  // the save so that it includes them.
  AddCompletedBlock(4);
  SetProgress(5, ETutorialStep::DungeonGuide);
  SaveTutorialProgressAsync();
}

void TutorialManager::EnsurePatrolRewardsForTutorial() {
  // The guide points at a claim: with nothing waiting, the patrol gets one hour and ten minutes.
  PatrolManager* patrol = FindManagerQuietly<PatrolManager>();
  if (patrol == nullptr) return;
  try {
    const RewardMap waiting = patrol->CalculateAccumulatedRewards();
    // none_of is true for an empty map and for one with only zero amounts. Amounts of 0 and 5
    // count as a waiting reward, so no time is added.
    if (std::none_of(waiting.begin(), waiting.end(), [](const auto& entry) { return entry.second > 0; }))
      patrol->AddPatrolTimeForTutorial(PATROL_TUTORIAL_SECONDS);
  } catch (...) {
    // The exception ends here: the caller goes on without the extra patrol time.
    RLog::LogError("[TutorialManager] 순찰 보상 생성 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> TutorialManager::StartDungeonTutorialAsync() {
  auto pin = PinForCoroutine();
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // Block 4 is not checked, so this guide does not depend on the patrol guide having been
  // finished.
  if (!IsBlockCompleted(3) || unlocks == nullptr || !unlocks->IsContentUnlocked(EContentType::Feature_Dungeon)) co_return;
  co_await ShowTwoTapGuideAsync(ETutorialStep::DungeonGuide, ETutorialTarget::DungeonButton,
                                ETutorialTarget::LuckyDungeonButton);
  CompleteDungeonTutorial();
}

void TutorialManager::CompleteDungeonTutorial() {
  HideTutorialBlocker();
  // Entered before CompleteTutorial, so block 5 is already listed when the tutorial is closed.
  AddCompletedBlock(5);
  CompleteTutorial();
}

// ------------------------------------------------------------------ epic refinement guide

bool TutorialManager::TriggerEpicEquipmentRefinementTutorial(EquipmentType equipmentType) {
  if (_epicRefinementTutorialShown) return false;
  _lastEquippedEpicEquipmentType = equipmentType;
  // Set before the coroutine starts, so a second trigger gets false even while the guide is still
  // running. It stays set if the guide fails.
  _epicRefinementTutorialShown = true;
  ShowEpicEquipmentRefinementTutorialAsync().Forget();
  return true;
}

engine::Task<> TutorialManager::ShowEpicEquipmentRefinementTutorialAsync() {
  auto pin = PinForCoroutine();
  std::string failure;
  try {
    engine::Task<> blocker = ShowTutorialBlockerAsync();
    co_await blocker;
    engine::Task<> point = ShowNavigationAsync(ETutorialTarget::EnhancementTabButton);
    co_await point;
    engine::Task<> wait = WaitForNavigationCompleteAsync();
    co_await wait;
  } catch (const std::exception& error) {
    // A failure is not retried here, unlike in the lobby blocks: the blocker is hidden below so
    // that it does not stay up without a guide.
    failure = error.what();
  }
  if (failure.empty()) co_return;
  RLog::LogError("[TutorialManager] Epic 장비 정련 튜토리얼 실패: " + failure);
  HideTutorialBlocker();
}

engine::Task<> TutorialManager::ProcessEpicRefinementNavigationAsync(ETutorialTarget completedTarget) {
  auto pin = PinForCoroutine();
  std::string failure;
  try {
    // EnhancementTabButton leads to WorkshopRefinementButton, and that one completes the guide;
    // other targets fall through without effect.
    if (completedTarget == ETutorialTarget::EnhancementTabButton) {
      co_await TutorialWaitMs(500);
      co_await ShowNavigationAsync(ETutorialTarget::WorkshopRefinementButton);
    } else if (completedTarget == ETutorialTarget::WorkshopRefinementButton) {
      co_await TutorialWaitMs(500);
      CompleteEpicRefinementTutorial();
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (failure.empty()) co_return;
  RLog::LogError("[TutorialManager] Epic 정련 튜토리얼 네비게이션 처리 실패: " + failure);
  HideTutorialBlocker();
}

void TutorialManager::CompleteEpicRefinementTutorial() {
  HideTutorialBlocker();
  // The stored flag is written only on completion, whereas the member of similar name is set when
  // the guide is triggered.
  _progressData->epicRefinementTutorialShown = true;
  SaveTutorialProgressAsync();
}

}  // namespace game
