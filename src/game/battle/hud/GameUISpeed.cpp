// The battle HUD's speed tables, speed button, start boost and game clock.

#include <cmath>

#include "engine/platform/Prefs.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/membership/MembershipUIHelper.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Sets the game's time scale during a battle and counts the battle's time, up or down. A table
// picked by mode, membership and stage progress holds the speeds that taps on the button cycle
// through. StartStageSpeed selects the table's last speed but runs the boost first, and
// UpdateGameClock adds up the elapsed time and switches to _userSelectedSpeed once _boostDuration
// is reached. In countdown mode the same update runs a second counter down, and its end publishes
// a game-over event. EndStageClock stops the clock and a boost still running.
std::string ClockText(float seconds) {
  const auto minutes = static_cast<int32_t>(std::floor(seconds / 60.0f));
  // Both parts round down, and minutes never roll over into hours: 125.7 seconds gives 2 and 5,
  // 3725 seconds gives 62 and 5.
  const auto wholeSeconds = static_cast<int32_t>(std::floor(std::fmod(seconds, 60.0f)));
  return engine::Format("{0:00}:{1:00}", minutes, wholeSeconds);
}

}  // namespace

const std::vector<float>& GameUI::GetCurrentSpeedValues() const {
  const MembershipManager* membership = FindRootManager<MembershipManager>();
  const bool triple = membership != nullptr && membership->HasTripleSpeedUnlock();
  const bool unlock = membership != nullptr && membership->HasSpeedUnlock();
  // Ark mode ignores whether the stage is cleared: without a membership unlock it uses the plain
  // unlocked table.
  if (_isArkMode) {
    if (triple) return _arkTripleSpeedGameSpeedValues;
    if (unlock) return _arkMembershipGameSpeedValues;
    return _unlockedGameSpeedValues;
  }
  if (triple) return _tripleSpeedGameSpeedValues;
  if (unlock) return _membershipGameSpeedValues;
  return IsCurrentStageCleared() ? _clearedGameSpeedValues : _unlockedGameSpeedValues;
}

bool GameUI::IsCurrentStageCleared() const {
  const StageManager* stages = FindRootManager<StageManager>();
  if (stages == nullptr || !stages->CurrentStageData) return false;
  const PlayerDataManager* player = FindRootManager<PlayerDataManager>();
  return player != nullptr && player->IsStageCleared(stages->CurrentStageData->stageID);
}

void GameUI::SetTimeScale(float scale) { engine::Time::SetTimeScale(scale); }

void GameUI::StoreSpeedIndex() {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(GAME_SPEED_INDEX_KEY, _currentSpeedIndex);
  prefs.Save();
}

void GameUI::InitializeGameSpeed() {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(GAME_SPEED_INDEX_KEY, 0);
  _currentSpeedIndex = prefs.GetInt(GAME_SPEED_INDEX_KEY, 0);
  const std::vector<float>& speeds = GetCurrentSpeedValues();
  if (_currentSpeedIndex < 0 || _currentSpeedIndex >= static_cast<int32_t>(speeds.size())) _currentSpeedIndex = 0;
  // Index 0 is the fallback, so every speed table needs at least one entry.
  SetTimeScale(speeds[static_cast<size_t>(_currentSpeedIndex)]);
  if (engine::Button* button = _gameSpeedButton.Get()) button->onClick.Add([this] { OnGameSpeedButtonClick(); });
  PaintGameSpeedButton();
  if (engine::Text* clock = _gameTimeText.Get()) clock->SetText("00:00");
  _gameElapsedTime = 0.0f;
  _isGameTimeActive = false;
}

void GameUI::OnGameSpeedButtonClick() {
  // Without a StageUnlockManager the button counts as unlocked.
  if (const StageUnlockManager* unlocks = FindRootManager<StageUnlockManager>();
      unlocks != nullptr && !unlocks->IsStageUnlocked(SPEED_UNLOCK_STAGE)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_speedup"), 0.1f, ToastType::Default);
    return;
  }
  const std::vector<float>& speeds = GetCurrentSpeedValues();
  // A single speed leaves nothing to cycle through, so the tap leads to the membership screen
  // instead.
  if (speeds.size() == 1) {
    AudioUtils::PlayButtonClick(1.0f);
    MembershipUIHelper::OpenMembership();
    return;
  }
  const auto count = static_cast<int32_t>(speeds.size());
  // The table can differ from the one the index was set for, so the index is checked again before
  // it advances.
  if (_currentSpeedIndex < 0 || _currentSpeedIndex >= count) _currentSpeedIndex = 0;
  // Wraps at the end: with three speeds, index 2 goes to 0. StartStageSpeed leaves the index on
  // the last entry, so the first tap after it selects the first speed.
  _currentSpeedIndex = (_currentSpeedIndex + 1) % count;
  _isInitialBoostActive = false;
  _userSelectedSpeed = speeds[static_cast<size_t>(_currentSpeedIndex)];
  SetTimeScale(_userSelectedSpeed);
  PaintGameSpeedButton();
  StoreSpeedIndex();
}

void GameUI::PaintGameSpeedButton() {
  // Tested from the fastest down, so 2.0 gives class 2 and 1.25 gives class 0. Class 0 takes the
  // first sprite in the list, and a class with no sprite leaves the picture as it was.
  const size_t speedClass = _userSelectedSpeed >= 2.8f   ? 3
                            : _userSelectedSpeed >= 2.0f ? 2
                            : _userSelectedSpeed >= 1.5f ? 1
                                                         : 0;
  engine::Image* image = _gameSpeedButtonImage.Get();
  if (image != nullptr && speedClass < _gameSpeedSprites.size()) image->SetSprite(_gameSpeedSprites[speedClass]);
}

void GameUI::StartStageSpeed() {
  // In countdown mode SetCountdownMode has already zeroed the elapsed time.
  if (!_isCountdownMode) _gameElapsedTime = 0.0f;
  _isGameTimeActive = true;
  const std::vector<float>& speeds = GetCurrentSpeedValues();
  if (_currentSpeedIndex >= static_cast<int32_t>(speeds.size())) {
    _currentSpeedIndex = 0;
    SetTimeScale(speeds.front());
    PaintGameSpeedButton();
  }
  // Set afresh at each start, so a longer Nature boost doesn't carry over into the next stage.
  _boostDuration = INITIAL_BOOST_DURATION;
  const SceneManager* scenes = FindRootManager<SceneManager>();
  if (scenes != nullptr && scenes->CurrentGameMode == GameModeType::RaceTower) {
    const RaceTowerManager* tower = FindRootManager<RaceTowerManager>();
    if (tower != nullptr && tower->SelectedRaceType == EUnitRaceType::Nature) _boostDuration = _natureRaceBoostDuration;
  }
  _isInitialBoostActive = true;
  // The speed to use after the boost is chosen now; the button already shows it while the boost
  // runs.
  _currentSpeedIndex = static_cast<int32_t>(speeds.size()) - 1;
  _userSelectedSpeed = speeds.back();
  PaintGameSpeedButton();
  StoreSpeedIndex();
  const TutorialManager* tutorial = FindRootManager<TutorialManager>();
  // Under the tutorial overlay the boost is marked active but the time scale is left alone;
  // ResumeInitialBoost can apply it later.
  if (tutorial == nullptr || !tutorial->IsBlock1TutorialOverlayActive()) SetTimeScale(INITIAL_BOOST_SPEED);
}

void GameUI::ResumeInitialBoost(bool shouldResume) {
  // A boost whose time is used up is not started again. The elapsed time is kept, so a resumed
  // boost gets only the remainder.
  if (!shouldResume || _gameElapsedTime >= _boostDuration) return;
  _isInitialBoostActive = true;
  SetTimeScale(INITIAL_BOOST_SPEED);
}

void GameUI::SetCountdownMode(float countdownSeconds) {
  _countdownTime = countdownSeconds;
  _initialCountdownTime = countdownSeconds;
  _gameElapsedTime = 0.0f;
  _isGameTimeActive = true;
  _isCountdownMode = true;
}

void GameUI::ResetToNormalMode() {
  _isCountdownMode = false;
  _countdownTime = 0.0f;
  _initialCountdownTime = 0.0f;
  _gameElapsedTime = 0.0f;
}

void GameUI::UpdateGameClock() {
  engine::Text* clock = _gameTimeText.Get();
  if (_isGameTimeActive && clock != nullptr) {
    const float delta = engine::Time::deltaTime();
    // Elapsed time grows in countdown mode too, because the boost is measured against it.
    _gameElapsedTime += delta;
    float shown = _gameElapsedTime;
    if (_isCountdownMode) {
      _countdownTime -= delta;
      if (_countdownTime <= 0.0f) {
        _countdownTime = 0.0f;
        // The clock stops before the event goes out, so one countdown ends once. With 0.01 seconds
        // left and a step of 0.016, the counter is clamped from -0.006 to 0.
        _isGameTimeActive = false;
        OnCountdownEnded();
      }
      shown = _countdownTime;
    }
    clock->SetText(ClockText(shown));
  }
  if (_isInitialBoostActive && _gameElapsedTime >= _boostDuration) {
    _isInitialBoostActive = false;
    // A time scale of zero is kept, so the end of the boost doesn't set a stopped game moving.
    if (engine::Time::timeScale() != 0.0f) SetTimeScale(_userSelectedSpeed);
  }
}

void GameUI::OnCountdownEnded() {
  pellum::IMessageBrokerService* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Punch King reports the session's damage with its own event and needs no base; the other modes
  // end through the current base.
  if (_currentGameMode == GameModeType::PunchKing) {
    const PunchKingDungeonManager* punchKing = FindRootManager<PunchKingDungeonManager>();
    if (broker != nullptr)
      broker->PublishSafe(PunchKingGameOverEventData(EPunchKingGameOverReason::TimeOver,
                                                     punchKing != nullptr ? punchKing->CurrentSessionDamage() : 0));
    return;
  }
  const BaseSystemManager* bases = FindRootManager<BaseSystemManager>();
  BaseController* base = bases != nullptr ? bases->CurrentBase() : nullptr;
  if (base == nullptr) {
    RLog::LogError("[GameUI] BaseSystemManager 또는 CurrentBase를 찾을 수 없습니다.");
    return;
  }
  GameOverEventData gameOver;
  gameOver.BaseController.Reset(base);
  gameOver.IsVoluntaryExit = false;
  if (broker != nullptr) broker->PublishSafe(gameOver);
}

void GameUI::EndStageClock() {
  _isGameTimeActive = false;
  if (_isInitialBoostActive) {
    _isInitialBoostActive = false;
    SetTimeScale(_userSelectedSpeed);
  }
  // Only a countdown clears the elapsed time here; otherwise it stays readable until the next
  // StartStageSpeed.
  if (_isCountdownMode) ResetToNormalMode();
}

}  // namespace game
