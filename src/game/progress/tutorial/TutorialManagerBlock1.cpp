// TutorialManager: block 1, the first battle (stage 2001 in the standard mode).

#include <exception>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/hud/GameUI.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/StageDataSO.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/tutorial/TutorialTextUI.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/server/services/AuthTokenHelper.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {
// A message without stage data gives 0, which never matches stage 2001, so the handlers ignore it.
int32_t Block1StageIdOf(const StageEventData& message) { return message.StageData ? message.StageData->stageID : 0; }
}  // namespace

void TutorialManager::WipeLocalStore() {
  engine::Prefs& prefs = engine::Prefs::Default();
  // The sign-in's own key stays: without it the next start would sign in as a new guest.
  const bool hadGamerId = prefs.HasKey(AuthTokenHelper::GAMER_ID_KEY);
  // Read before DeleteAll, which would take the value with it. The separate HasKey test keeps a
  // store that had no such key from gaining one.
  const std::string gamerId = prefs.GetString(AuthTokenHelper::GAMER_ID_KEY);
  prefs.DeleteAll();
  if (hadGamerId) prefs.SetString(AuthTokenHelper::GAMER_ID_KEY, gamerId);
  // Saved once the key is back in place, so that this write does not store the preferences without
  // it.
  prefs.Save();
}

// A failed load is caught and logged here, so callers see a normal return and cannot tell from it
// that the stage did not open.
engine::Task<> TutorialManager::LoadTutorialStageAsync() {
  auto pin = PinForCoroutine();
  auto* scenes = FindManagerQuietly<SceneManager>();
  if (scenes == nullptr) {
    RLog::LogError("[TutorialManager] SceneManager를 찾을 수 없어 스테이지 1로 이동 실패");
    co_return;
  }
  scenes->SelectedStageID = TUTORIAL_STAGE_ID;
  std::string failure;
  try {
    engine::Task<> load = scenes->LoadGameSceneAsync(GameModeType::Standard, TUTORIAL_STAGE_ID);
    co_await load;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) RLog::LogError("[TutorialManager] LoadGameSceneAsync 실패: " + failure + "\n" + "StartBlock1Async");
}

// RestartBlock1Async asks this before its scene changes. It is virtual so that tests can allow the
// replay without a real scene manager.
bool TutorialManager::CanChangeScenes() const { return FindManagerQuietly<SceneManager>() != nullptr; }

// Has no catch of its own: a failure travels to RestartBlock1Async, which clears its flag and
// passes it on.
engine::Task<> TutorialManager::LoadRestartStageAsync() {
  auto pin = PinForCoroutine();
  auto* scenes = FindManagerQuietly<SceneManager>();
  if (scenes == nullptr) co_return;
  scenes->SelectedStageID = TUTORIAL_STAGE_ID;
  engine::Task<> load = scenes->LoadGameSceneAsync(GameModeType::Standard, TUTORIAL_STAGE_ID);
  co_await load;
}

engine::Task<> TutorialManager::LoadLobbyForRestartAsync() {
  auto pin = PinForCoroutine();
  auto* scenes = FindManagerQuietly<SceneManager>();
  if (scenes == nullptr) co_return;
  // Already in the lobby (the lost battle's result screen brought the player here): no second load.
  if (engine::SceneLoader::Get().GetActiveScene().name() == SceneManager::LOBBY_SCENE) co_return;
  engine::Task<> load = scenes->LoadLobbySceneAsync();
  co_await load;
}

engine::Task<> TutorialManager::StartBlock1Async() {
  auto pin = PinForCoroutine();
  // The wipe comes before the new progress is set and the battle is loaded, so that it cannot
  // delete anything these store.
  WipeLocalStore();
  SetProgress(1, ETutorialStep::Block1_Start);
  _waitingForRewardsSave = false;
  // Keeps a half-played first battle from being saved. Clearing, losing or leaving the stage, a
  // restart and Cleanup each lift the block again.
  BlockSavingIfPossible();
  engine::Task<> load = LoadTutorialStageAsync();
  co_await load;
}

void TutorialManager::HandleGameStarted(const InGameStartRequestedMessage& message) {
  // The step test lets the opening run only before the texts have been shown; afterwards the step
  // is Block1_InProgress and a further start message is ignored.
  if (!_isActive || _currentBlock != 1 || _currentStep != ETutorialStep::Block1_Start) return;
  if (Block1StageIdOf(message) != TUTORIAL_STAGE_ID) return;
  ShowBlock1InGameTutorialAsync().Forget();
}

// Stops time, shows texts 1 and 2, then lets the battle run. The overlay flag is cleared and time
// is checked at the end on both the normal and the failure path.
engine::Task<> TutorialManager::ShowBlock1InGameTutorialAsync() {
  auto pin = PinForCoroutine();
  _isBlock1TutorialOverlayActive = true;
  std::string failure;
  try {
    auto* ui = FindManagerQuietly<UIManager>();
    if (auto* hud = ui != nullptr ? dynamic_cast<GameUI*>(ui->IsOpened<GameUI>()) : nullptr) {
      const bool wasBoosting = hud->PauseInitialBoost();
      _wasInitialBoostActive = wasBoosting;
      if (!wasBoosting) _wasInitialBoostActive = true;
    }
    // Noted before time is stopped. In the other order it would record 0, and a restore without
    // the HUD would leave the battle frozen.
    _previousTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    if (!_textUI) {
      engine::Task<> create = CreateTextUIAsync();
      co_await create;
    }
    engine::Task<> texts = ShowSequentialTutorialTextsAsync({1, 2});
    co_await texts;
    RestoreTimeScale();
    // Reached only when both texts went through. This step is what lets
    // ShowFirstCardSelectionTutorialAsync show its text.
    SetCurrentStep(ETutorialStep::Block1_InProgress);
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    RLog::LogError("[TutorialManager] 블록 1 게임 내 튜토리얼 실패: " + failure);
    RestoreTimeScale();
  }
  _isBlock1TutorialOverlayActive = false;
  EnsureTimeScaleRestored();
}

engine::Task<> TutorialManager::ShowFirstCardSelectionTutorialAsync() {
  auto pin = PinForCoroutine();
  if (_hasShownFirstCardTutorial || _currentStep != ETutorialStep::Block1_InProgress) co_return;
  // Set before the wait, so that a second call while the text is still open returns at once.
  // Starting block 1 again from the title or the lobby clears it.
  _hasShownFirstCardTutorial = true;
  std::string failure;
  try {
    engine::Task<> text = ShowTutorialTextAsync(3);
    co_await text;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) RLog::LogError("[TutorialManager] 첫 카드 선택 튜토리얼 실패: " + failure);
}

void TutorialManager::HandleStageCompleted(const StageCompletedMessage& message) {
  if (!_isActive || _currentBlock != 1 || Block1StageIdOf(message) != TUTORIAL_STAGE_ID) return;
  // Has to come before the result screen's reward save, whose notice then completes the block.
  UnblockSavingIfPossible();
  // HandleStageRewardsSaved acts only while this is set, so reward saves of other stages do not
  // complete block 1.
  _waitingForRewardsSave = true;
  WaitForRewardsSaveAsync().Forget();
}

engine::Task<> TutorialManager::WaitForRewardsSaveAsync() {
  // The completion itself follows the result screen's rewards-saved notice; nothing to wait for here.
  co_return;
}

void TutorialManager::HandleGameOver(const GameOverEventData&) {
  // When the stage was already cleared and its rewards are being saved, saving is open and this
  // message changes nothing.
  if (!_isActive || _currentBlock != 1 || IsBlockCompleted(1) || _waitingForRewardsSave) return;
  // The lost battle's own saves (its attempt) go through; the lobby restarts the block.
  UnblockSavingIfPossible();
}

void TutorialManager::HandleStageRewardsSaved(const StageRewardsSavedMessage&) {
  if (!_waitingForRewardsSave) return;
  // Cleared before the completion starts, so that a repeated notice cannot start it twice.
  _waitingForRewardsSave = false;
  CompleteBlock1Async().Forget();
}

// Progress moves to block 2 in memory first and is then saved, so the stored record already holds
// the next block. If the save fails, the exception goes on to the caller and OnBlockCompleted is
// not raised.
engine::Task<> TutorialManager::CompleteBlock1Async() {
  auto pin = PinForCoroutine();
  if (_isCompletingBlock) co_return;
  _isCompletingBlock = true;
  std::exception_ptr failure;
  try {
    AddCompletedBlock(1);
    SetProgress(2, ETutorialStep::Block2_Start);
    UnblockSavingIfPossible();
    engine::Task<> save = SaveTutorialDataOnlyAsync();
    co_await save;
  } catch (...) {
    failure = std::current_exception();
  }
  // The failure is held back until the flag is cleared; otherwise one failed save would block
  // later completions and replays of the block.
  _isCompletingBlock = false;
  if (failure) std::rethrow_exception(failure);
  OnBlockCompleted.Invoke(1);
}

engine::Task<> TutorialManager::RestartBlock1Async() {
  auto pin = PinForCoroutine();
  // Stays set through both scene loads, so that a lobby arrival caused by the replay does not
  // begin another.
  _block1Restarting = true;
  std::exception_ptr failure;
  try {
    UnblockSavingIfPossible();
    SetProgress(1, ETutorialStep::Block1_Start);
    // The replayed battle shows the first-card text again.
    _hasShownFirstCardTutorial = false;
    _waitingForRewardsSave = false;
    // Without a scene manager the replay ends here; a failed load ends it with that failure.
    if (CanChangeScenes()) {
      engine::Task<> lobby = LoadLobbyForRestartAsync();
      co_await lobby;
      // One second of unscaled time between lobby and stage, which passes even if the game's time
      // scale is zero.
      co_await engine::Delay(1000, engine::DelayType::Unscaled);
      engine::Task<> stage = LoadRestartStageAsync();
      co_await stage;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Cleared before a failure is rethrown, so that the next lobby arrival can try the replay again.
  _block1Restarting = false;
  if (failure) std::rethrow_exception(failure);
}

}  // namespace game
