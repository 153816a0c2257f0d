/*
 * Runs a rock-paper-scissors game paid for with tickets, from the start button and multiplier
 * through the rounds to the saved streak. A start pays through the service while the light
 * transition plays, then SetMode switches the screen, starts that mode's loops and saves. Each
 * pick runs PlayRoundAsync, which locks input until the round allows another pick. SetMode does
 * little more than record the mode while _isStartTransitionActive is set, so a start must clear
 * that flag first. _isRestoringState holds back saves while a load or a reset without saving fills
 * the fields.
 */
#include "game/events/curtaincall/ui/CurtainCallMiniGamePanel.h"
#include "game/events/curtaincall/ui/CurtainCallRoulettePanel.h"
#include "game/events/curtaincall/ui/CurtainCallUiHelpers.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

using ccui::Ms;
using ccui::SetActive;
using ccui::SetText;

namespace {

void RefreshCurtainCallPlayBadge() {
  if (RedDotManager* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckCurtainCallEntryAvailability();
}

}  // namespace

// ---------------------------------------------------------------- initialisation

CurtainCallRoulettePanel* CurtainCallMiniGamePanel::ActiveRoulettePanel() const { return _activeRoulettePanel.Get(); }

// The manager is stored first because saves and starts go through it. ResetState(false) shows the
// waiting screen without writing the zeroed streak over the stored game.
void CurtainCallMiniGamePanel::Initialize(CurtainCallManager* manager) {
  _curtainCallManager = manager;
  BindButtons();
  CacheRpsButtonColors();
  SetupPlayRedDot();
  ResetState(false);
  SetupRoulettePanel();
  ResetBoardAnimatorToIdle();
}

void CurtainCallMiniGamePanel::BindButtons() {
  auto bind = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (!button) return;
    // Cleared first so that a second Initialize does not make one click run its handler twice.
    // Listeners added elsewhere go too.
    button->onClick.Clear();
    button->onClick.Add(this, handler);
  };
  bind(_gameStartButton, [this] { OnGameStartButtonClicked(); });
  bind(_rockButton, [this] { OnRpsSelected(CurtainCallRpsChoice::Rock); });
  bind(_paperButton, [this] { OnRpsSelected(CurtainCallRpsChoice::Paper); });
  bind(_scissorsButton, [this] { OnRpsSelected(CurtainCallRpsChoice::Scissors); });
  bind(_multiplierToggleButton, [this] { OnMultiplierToggleClicked(); });
}

void CurtainCallMiniGamePanel::SetupPlayRedDot() {
  if (!_gameStartButton) return;
  if (!_playRedDot) {
    RedDotComponent* badge = RedDotComponent::OwnOrFitted(*_gameStartButton->gameObject());
    _playRedDot = badge;
  }
  _playRedDot->SetNodeID(PLAY_NODE_ID);
}

void CurtainCallMiniGamePanel::OnEnable() {
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr)
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &CurtainCallMiniGamePanel::HandleCurrencyChanged);
  CacheRpsButtonColors();
  RefreshTicketInfo();
}

void CurtainCallMiniGamePanel::OnDisable() {
  StopStartTransition();
  StopNeonIdleSequence();
  StopDotSequence();
  if (_activeRoulettePanel) UnbindRouletteEvents(_activeRoulettePanel.Get());
  _activeRoulettePanel = nullptr;
  // Unsubscribes only if the installer still resolves the same broker; the stored pointer may
  // otherwise refer to one that has been replaced or is gone.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker)
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  _messageBroker = nullptr;
  // A game whose tickets were paid counts as running also while its start transition still plays.
  SaveMiniGameState(_mode == CurtainCallGameMode::OnGame || _paidGameStarting, true);
}

void CurtainCallMiniGamePanel::OnDestroy() {
  StopAiShuffle();
  StopNeonIdleSequence();
  StopDotSequence();
  StopStartTransition();
}

// ---------------------------------------------------------------- tickets and multiplier

int32_t CurtainCallMiniGamePanel::GetStartCost() const { return std::max(BaseStartCost, _multiplier); }

// Without a currency manager the count is 0, so no multiplier is affordable.
int32_t CurtainCallMiniGamePanel::OwnedTickets() const {
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  return currency != nullptr ? currency->GetCurrency(ECurrencyType::CurtainCallCurrency) : 0;
}

bool CurtainCallMiniGamePanel::CanAffordMultiplier(int32_t multiplier) const {
  return OwnedTickets() >= std::max(1, multiplier);
}

void CurtainCallMiniGamePanel::RefreshTicketInfo() {
  SetText(_ownedTicketText, std::to_string(OwnedTickets()));
  SetText(_startCostText, std::to_string(GetStartCost()));
  // SetMultiplierIndex calls back into this method. The flag breaks that circle while
  // EnsureMultiplierAffordable is lowering the multiplier.
  if (!_isAdjustingMultiplier) EnsureMultiplierAffordable();
}

void CurtainCallMiniGamePanel::EnsureMultiplierAffordable() {
  if (_isStartingGame || _mode != CurtainCallGameMode::Waiting || _restoringInProgressGame) return;
  // With multiplier 5 and 3 tickets the panel drops to the first step, not to the highest
  // affordable one. A multiplier of 1 is left alone.
  if (_multiplier < 2 || CanAffordMultiplier(_multiplier)) return;
  _isAdjustingMultiplier = true;
  SetMultiplierIndex(0, false);
  _isAdjustingMultiplier = false;
}

void CurtainCallMiniGamePanel::SetMultiplierIndex(int32_t index, bool save) {
  // _multiplierSteps must not be empty: the clamp would get an upper bound of -1 and the lookup
  // below would have nothing to read.
  _multiplierIndex = std::clamp(index, 0, static_cast<int32_t>(_multiplierSteps.size()) - 1);
  _multiplier = _multiplierSteps[static_cast<size_t>(_multiplierIndex)];
  UpdateMultiplierText();
  RefreshTicketInfo();
  if (save) SaveMiniGameState(std::nullopt, false);
}

void CurtainCallMiniGamePanel::UpdateMultiplierText() {
  SetText(_multiplierText, "x" + std::to_string(_multiplier));
  UpdateRouletteDisplay();
}

void CurtainCallMiniGamePanel::OnMultiplierToggleClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_mode != CurtainCallGameMode::Waiting) return;
  const int32_t next = (_multiplierIndex + 1) % static_cast<int32_t>(_multiplierSteps.size());
  // Steps forward and wraps after the last entry. If the next step costs more than the player
  // owns, it goes back to the first. Nothing is saved here; the next save includes the index.
  SetMultiplierIndex(CanAffordMultiplier(_multiplierSteps[static_cast<size_t>(next)]) ? next : 0, false);
}

void CurtainCallMiniGamePanel::HandleCurrencyChanged(const CurrencyChangedEventData& message) {
  if (message.CurrencyType != ECurrencyType::CurtainCallCurrency) return;
  RefreshTicketInfo();
  RefreshCurtainCallPlayBadge();
}

void CurtainCallMiniGamePanel::ShowToastKey(const char* key) {
  ToastManager::ShowToast(ToastData(LocalizationManager::GetLocalizedText(key), 1.0f, ToastType::Default));
}

// ---------------------------------------------------------------- starting a game

void CurtainCallMiniGamePanel::OnGameStartButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_mode != CurtainCallGameMode::Waiting || _isStartingGame) return;
  if (CanAffordMultiplier(_multiplier)) {
    _startFlow = StartGameFlowAsync();
    _startFlow.Forget();
    return;
  }
  SetMultiplierIndex(0, false);
  ShowToastKey("attempts_insufficient");
}

engine::Task<> CurtainCallMiniGamePanel::StartGameFlowAsync() {
  CurtainCallMiniGameService* service =
      _curtainCallManager != nullptr ? _curtainCallManager->MiniGameService() : nullptr;
  // Without a manager or service there is nothing to pay through, so the game opens directly, with
  // no transition.
  if (service == nullptr) {
    SetMode(CurtainCallGameMode::OnGame);
    SetStartControlsInteractable(true);
    co_return;
  }
  // Locks the multiplier as well as the start button, so the cost read below stays the one the
  // player saw.
  SetStartControlsInteractable(false);
  BeginStartTransition();
  _isStartingGame = true;
  // The task is kept so that payment can be awaited first; the transition is waited for only once
  // the tickets are paid.
  engine::Task<> transition = StartTransitionSequence();
  // Declared outside the try so the catch can tell a failure before payment, which returns to
  // Waiting, from one after it, which opens the game.
  bool paid = false;
  try {
    paid = co_await service->StartGameAsync(GetStartCost());
    if (!paid) {
      _isStartingGame = false;
      StopStartTransition();
      EndStartTransition(false);
      SetStartControlsInteractable(true);
      co_return;
    }
    // Set as soon as payment succeeds, so OnDisable saves a running game although _mode is still
    // Waiting.
    _paidGameStarting = true;
    AudioUtils::RequestPlaySFX("InsertCoin", 1.0f, 1.0f);
    co_await WaitStartTransitionAsync(transition);
    _isStartingGame = false;
    EndStartTransition(true);
    _paidGameStarting = false;
    SetMode(CurtainCallGameMode::OnGame);
    SetStartControlsInteractable(true);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[CurtainCallMiniGamePanel] 게임 시작 중 오류: ") + e.what());
    RecoverFromFailedFlow("start", paid);
  }
}

// A start or a round that threw: the screen goes back to a state the player can act from.
void CurtainCallMiniGamePanel::RecoverFromFailedFlow(const char* /*where*/, bool paid) {
  _isStartingGame = false;
  _paidGameStarting = false;
  _isStartTransitionActive = false;
  StopStartTransition();
  _rpsInputLocked = false;
  // The reward was already granted, so the paid game is over. Its streak is cleared and the panel
  // returns to Waiting, even when the caller passed paid as true.
  if (_rewardResolved) {
    _rewardResolved = false;
    _winStreak = 0;
    UpdateWinStreakTexts();
    paid = false;
  }
  SetMode(paid ? CurtainCallGameMode::OnGame : CurtainCallGameMode::Waiting);
  SetRpsButtonsInteractable(paid);
  SetStartControlsInteractable(true);
}

void CurtainCallMiniGamePanel::SetStartControlsInteractable(bool interactable) {
  if (_gameStartButton) _gameStartButton->SetInteractable(interactable);
  if (_multiplierToggleButton) _multiplierToggleButton->SetInteractable(interactable);
}

void CurtainCallMiniGamePanel::SetRpsButtonsInteractable(bool interactable) {
  for (const auto* button : {&_rockButton, &_paperButton, &_scissorsButton})
    if (*button) (*button)->SetInteractable(interactable);
}

// ---------------------------------------------------------------- modes

void CurtainCallMiniGamePanel::SetMode(CurtainCallGameMode mode) {
  _mode = mode;
  // During the start transition only the field changes: no loops, no save and no event. Whoever
  // ends the transition must clear the flag before calling SetMode.
  if (_isStartTransitionActive) return;
  StopNeonIdleSequence();
  StopDotSequence();
  InitializeNeonState();
  InitializeGlowingDotsState();
  HideRpsResultFeedback();
  HideResultFeedback();
  SetActive(_waitingModeRoot, mode == CurtainCallGameMode::Waiting);
  SetActive(_onGameModeRoot, mode == CurtainCallGameMode::OnGame);
  SetActive(_playSetRoot, mode != CurtainCallGameMode::Reward);
  UpdateMultiplierText();
  UpdateWinStreakTexts();
  switch (mode) {
    case CurtainCallGameMode::OnGame:
      // Set before the shuffle starts, because RunAiShuffleAsync reads the interval at each step.
      _currentAiShuffleInterval = OnGameShuffleIntervalSeconds;
      StartAiShuffle();
      StopNeonIdleSequence();
      StartDotOnGameSequence();
      SetRpsButtonsInteractable(true);
      break;
    case CurtainCallGameMode::Waiting:
      _currentAiShuffleInterval = AiShuffleIntervalSeconds;
      StartAiShuffle();
      StartNeonIdleSequence();
      StartDotWaitSequence();
      SetRpsButtonsInteractable(false);
      break;
    // Reward comes here: the shuffle and both light loops stay off and no opponent hand is shown.
    default:
      StopAiShuffle();
      StopNeonIdleSequence();
      StopDotSequence();
      SetAiDisplay(std::nullopt);
      SetRpsButtonsInteractable(false);
      break;
  }
  // UpdateWinStreakTexts has already saved, but without touching the in-progress flag. This save
  // sets it: true for OnGame, false for Waiting and Reward.
  SaveMiniGameState(mode == CurtainCallGameMode::OnGame, false);
  OnModeChanged.Invoke(_mode);
  RefreshCurtainCallPlayBadge();
}

// ---------------------------------------------------------------- rounds

CurtainCallRpsResult CurtainCallMiniGamePanel::ResolveRpsResult(CurtainCallRpsChoice player, CurtainCallRpsChoice opponent) {
  if (player == opponent) return CurtainCallRpsResult::Draw;
  // Lists the three winning pairs; with draws already returned, whatever remains is a loss.
  const bool win = (player == CurtainCallRpsChoice::Rock && opponent == CurtainCallRpsChoice::Scissors) ||
                   (player == CurtainCallRpsChoice::Paper && opponent == CurtainCallRpsChoice::Rock) ||
                   (player == CurtainCallRpsChoice::Scissors && opponent == CurtainCallRpsChoice::Paper);
  return win ? CurtainCallRpsResult::Win : CurtainCallRpsResult::Lose;
}

void CurtainCallMiniGamePanel::OnRpsSelected(CurtainCallRpsChoice choice) {
  if (_mode != CurtainCallGameMode::OnGame || _rpsInputLocked) return;
  _round = PlayRoundAsync(choice);
  _round.Forget();
}

engine::Task<> CurtainCallMiniGamePanel::PlayRoundAsync(CurtainCallRpsChoice choice) {
  TriggerButtonEffect(choice);
  _rpsInputLocked = true;
  SetRpsButtonsInteractable(false);
  // The shuffle must end before the drawn hand is shown, or its next step would replace that hand.
  StopAiShuffle();
  // The opponent is drawn without regard to the player's choice, and the result is settled before
  // the delay that precedes its presentation.
  const auto opponent = static_cast<CurtainCallRpsChoice>(RandomSource().Range(0, 3));
  SetAiDisplay(opponent);
  const CurtainCallRpsResult result = ResolveRpsResult(choice, opponent);
  try {
    co_await engine::Delay(Ms(ResultDelaySeconds), engine::DelayType::Scaled);
    switch (result) {
      case CurtainCallRpsResult::Win:
        AudioUtils::RequestPlaySFX("Win", 1.0f, 1.0f);
        _winStreak += 1;
        _maxWinStreak = std::max(_maxWinStreak, _winStreak);
        UpdateWinStreakTexts();
        co_await PlayWinResultSequenceAsync();
        // Below the maximum the same paid game goes on, with the streak kept and input unlocked.
        // At the maximum the lock stays on while HandleMaxWinAsync runs.
        if (_winStreak < MaxWinStreak) {
          StartAiShuffle();
          SetRpsButtonsInteractable(true);
          _rpsInputLocked = false;
        } else {
          co_await HandleMaxWinAsync();
        }
        break;
      case CurtainCallRpsResult::Lose:
        // Input is not unlocked here, so no further pick starts a round while the loss is handled.
        co_await HandleLoseAsync();
        break;
      case CurtainCallRpsResult::Draw:
        AudioUtils::RequestPlaySFX("Draw", 1.0f, 1.0f);
        ApplyDrawButtonVisual(choice);
        co_await PlayDrawSequenceAsync();
        // Restores the disabled tint before the next round, where another hand may be picked.
        ResetDrawButtonVisuals();
        StartAiShuffle();
        SetRpsButtonsInteractable(true);
        _rpsInputLocked = false;
        break;
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[CurtainCallMiniGamePanel] 라운드 처리 중 오류: ") + e.what());
    // A round belongs to a game that has already begun, so it is treated as paid and recovery
    // returns to OnGame, unless the reward was already granted.
    RecoverFromFailedFlow("round", true);
  }
}

// ---------------------------------------------------------------- streak display

void CurtainCallMiniGamePanel::UpdateWinStreakTexts() {
  SetText(_winStreakText, std::to_string(_winStreak));
  SetText(_maxWinStreakText, std::to_string(_maxWinStreak));
  UpdateWinStreakVisual();
  UpdateRouletteDisplay();
  SaveMiniGameState(std::nullopt, false);
}

void CurtainCallMiniGamePanel::UpdateWinStreakVisual() {
  // One sprite per digit is needed; with fewer the images stay as they are.
  if (_numberSprites.size() < 10) return;
  // Two digits are shown, with a leading zero: 7 gives 0 and 7, while 123 gives 2 and 3. A
  // negative streak counts as 0.
  const int32_t s = std::max(0, _winStreak) % 100;
  if (_winStreakTensImage) {
    _winStreakTensImage->SetSprite(_numberSprites[static_cast<size_t>(s / 10)]);
    _winStreakTensImage->gameObject()->SetActive(true);
  }
  if (_winStreakUnitsImage) {
    _winStreakUnitsImage->SetSprite(_numberSprites[static_cast<size_t>(s % 10)]);
    _winStreakUnitsImage->gameObject()->SetActive(true);
  }
}

// ---------------------------------------------------------------- saving and restoring

void CurtainCallMiniGamePanel::SaveMiniGameState(std::optional<bool> inProgress, bool forceImmediate) {
  // While a load or reset is filling the fields, a save would store half-set values.
  if (_isRestoringState || _curtainCallManager == nullptr) return;
  const std::shared_ptr<CurtainCallSaveData> save = _curtainCallManager->GetSaveData();
  if (save == nullptr) return;
  // Once the reward is granted the ended game's streak is spent; the presentation still shows it.
  save->ccMiniGameWinStreak = _rewardResolved ? 0 : _winStreak;
  save->ccMiniGameMaxWinStreak = _maxWinStreak;
  save->ccMiniGameMultiplierIndex = _multiplierIndex;
  // An empty value leaves the stored flag alone, for callers that change only the streak or
  // multiplier.
  if (inProgress) save->ccMiniGameInProgress = *inProgress;
  if (forceImmediate) _curtainCallManager->SaveImmediateAsync().Forget();
  else _curtainCallManager->SaveAsync().Forget();
}

void CurtainCallMiniGamePanel::LoadStateFromSave() {
  if (_curtainCallManager == nullptr) {
    ResetState(false);
    return;
  }
  const std::shared_ptr<CurtainCallSaveData> save = _curtainCallManager->GetSaveData();
  _isRestoringState = true;
  _winStreak = std::max(0, save->ccMiniGameWinStreak);
  // The best streak is never below the current one: a stored best of 3 with a streak of 5 loads as
  // 5.
  _maxWinStreak = std::max(save->ccMiniGameMaxWinStreak, _winStreak);
  // A stored index may lie outside the present list of steps, so it is clamped before the lookup.
  _multiplierIndex = std::clamp(save->ccMiniGameMultiplierIndex, 0, static_cast<int32_t>(_multiplierSteps.size()) - 1);
  _rpsInputLocked = false;
  _rewardResolved = false;
  _multiplier = _multiplierSteps[static_cast<size_t>(_multiplierIndex)];
  StopNeonIdleSequence();
  StopDotSequence();
  SetAiDisplay(std::nullopt);
  InitializeNeonState();
  InitializeGlowingDotsState();
  HideRpsResultFeedback();
  HideResultFeedback();
  ResetBoardAnimatorToIdle();
  // The tickets of a game in progress were paid at its start: its multiplier stays.
  _restoringInProgressGame = save->ccMiniGameInProgress;
  // _mode still holds its value from before the load, so the mode test in
  // EnsureMultiplierAffordable cannot recognise a running game here. _restoringInProgressGame does
  // that instead.
  RefreshTicketInfo();
  SetMode(save->ccMiniGameInProgress ? CurtainCallGameMode::OnGame : CurtainCallGameMode::Waiting);
  _restoringInProgressGame = false;
  _isRestoringState = false;
}

void CurtainCallMiniGamePanel::ResetState(bool save) {
  // The earlier value is put back at the end, so a reset made during a restore does not switch
  // saving on again. Passing true does not lift a block already in force.
  const bool wasRestoring = _isRestoringState;
  if (!save) _isRestoringState = true;
  _multiplierIndex = 0;
  _winStreak = 0;
  _maxWinStreak = 0;
  _rpsInputLocked = false;
  _rewardResolved = false;
  _multiplier = 1;
  StopNeonIdleSequence();
  StopDotSequence();
  SetAiDisplay(std::nullopt);
  InitializeNeonState();
  InitializeGlowingDotsState();
  HideRpsResultFeedback();
  HideResultFeedback();
  RefreshTicketInfo();
  SetMode(CurtainCallGameMode::Waiting);
  _isRestoringState = wasRestoring;
}

// ---------------------------------------------------------------- the opponent's hand

void CurtainCallMiniGamePanel::StartAiShuffle() {
  // Ends the previous shuffle first, so two loops never alternate hands on the same display.
  StopAiShuffle();
  _aiAnimCts.emplace();
  RunAiShuffleAsync(_aiAnimCts->Token()).Forget();
}

void CurtainCallMiniGamePanel::StopAiShuffle() {
  if (!_aiAnimCts) return;
  _aiAnimCts->Cancel();
  _aiAnimCts.reset();
}

engine::Task<> CurtainCallMiniGamePanel::RunAiShuffleAsync(engine::CancellationToken token) {
  int32_t i = 0;
  try {
    while (!token.IsCancellationRequested()) {
      // The cast relies on the three choices being numbered 0 to 2; i % 3 then goes through them
      // in order and repeats.
      SetAiDisplay(static_cast<CurtainCallRpsChoice>(i % 3));
      ++i;
      // The interval is read afresh on each pass, so a changed value takes effect from the next
      // wait.
      co_await engine::Delay(Ms(_currentAiShuffleInterval), engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
    // Stopped mid-step: the hand on display is the caller's to set.
  }
}

void CurtainCallMiniGamePanel::SetAiDisplay(std::optional<CurtainCallRpsChoice> choice) {
  // An empty choice equals none of the three hands, so std::nullopt hides them all.
  SetActive(_aiRockObject, choice == CurtainCallRpsChoice::Rock);
  SetActive(_aiPaperObject, choice == CurtainCallRpsChoice::Paper);
  SetActive(_aiScissorsObject, choice == CurtainCallRpsChoice::Scissors);
}

void CurtainCallMiniGamePanel::HideRpsResultFeedback() {
  SetActive(_winResultObject, false);
  SetActive(_loseResultObject, false);
}

void CurtainCallMiniGamePanel::HideResultFeedback() {
  SetActive(_goodFeedbackObject, false);
  SetActive(_normalFeedbackObject, false);
  SetActive(_badFeedbackObject, false);
}

}  // namespace game
