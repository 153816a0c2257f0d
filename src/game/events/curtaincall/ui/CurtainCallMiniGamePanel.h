#pragma once
// The curtain-call mini game: rock-paper-scissors against the machine, paid in event tickets.
// The player picks a multiplier (x1, x2, x5, x10), pays max(1, multiplier) tickets through the
// mini-game service and plays rounds: a win adds to the streak, a draw repeats the round, the
// first loss or the tenth win ends the game. The end hands the game to the reward presentation
// (the service resolves and grants; the wheels, the board and the popup only show it), then the
// screen returns to Waiting with the streak at 0.
//
// The flow and the save/restore live in CurtainCallMiniGamePanel.cpp, the reward hand-over in
// CurtainCallMiniGameRewards.cpp, the lights (neon columns, glowing dots, start transition, result
// sequences, hand-button visuals) in CurtainCallMiniGameLights.cpp.
//
// Saving: every mode change, streak display change and disabling writes the streak, the best
// streak and the multiplier (and, on mode changes and disabling, the in-progress flag) to the
// event record. A game whose tickets were paid stays marked in progress also while its start
// transition still plays, and once the reward has been granted the record's streak is 0, so a
// restart neither loses a paid game nor carries an ended game's streak into the next one.
// Everything waits on game time except the board states (unscaled); main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/events/curtaincall/CurtainCallMiniGameService.h"
#include "game/events/hub/EventPanelBase.h"
#include "game/events/kit/EResultFeedbackType.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class CurtainCallManager;
class CurtainCallRoulettePanel;
class RedDotComponent;
struct CurrencyChangedEventData;

enum class CurtainCallRpsChoice : int32_t { Rock = 0, Paper = 1, Scissors = 2 };
enum class CurtainCallRpsResult : int32_t { Draw = 0, Win = 1, Lose = 2 };

// A button's tint colours, as cached for the draw visual.
struct CurtainCallButtonColors {
  engine::Color normal, highlighted, pressed, selected, disabled;
};

class CurtainCallMiniGamePanel : public engine::Component {
 public:
  static constexpr float ResultDelaySeconds = 0.4f;
  static constexpr float AiShuffleIntervalSeconds = 0.1f;
  static constexpr float OnGameShuffleIntervalSeconds = 0.05f;
  static constexpr int32_t BaseStartCost = 1;
  static constexpr int32_t MaxWinStreak = 10;
  static constexpr const char* PLAY_NODE_ID = "Lobby.Event.CurtainCall.Play";
  static const engine::Color NeonOffColor;
  static const engine::Color NeonOnColor;
  static const engine::Color NeonFailColor;

  engine::Event<CurtainCallGameMode> OnModeChanged;

  // ---- towards the host ----
  void Initialize(CurtainCallManager* manager);
  CurtainCallGameMode CurrentMode() const { return _mode; }
  bool IsNavigationBlocked() const { return _mode != CurtainCallGameMode::Waiting; }
  void ResetState(bool save);
  void LoadStateFromSave();
  void RefreshFromSave() { LoadStateFromSave(); }

  // Read-outs for tests and the host.
  int32_t WinStreak() const { return _winStreak; }
  int32_t MaxWinStreakSeen() const { return _maxWinStreak; }
  int32_t Multiplier() const { return _multiplier; }
  int32_t MultiplierIndex() const { return _multiplierIndex; }
  bool IsStartTransitionActive() const { return _isStartTransitionActive; }
  bool IsRpsInputLocked() const { return _rpsInputLocked; }
  int32_t GetStartCost() const;
  static CurtainCallRpsResult ResolveRpsResult(CurtainCallRpsChoice player, CurtainCallRpsChoice opponent);
  // The draws of the opponent's hand (the shared source when none is set).
  void UseRandom(engine::Random* random) { _random = random; }

  // ---- screen elements (each may be missing) ----
  engine::Ref<engine::Button> _gameStartButton;
  engine::Ref<RedDotComponent> _playRedDot;
  engine::Ref<engine::Button> _multiplierToggleButton;
  engine::Ref<engine::Text> _multiplierText;
  engine::Ref<engine::Text> _ownedTicketText;
  engine::Ref<engine::Text> _startCostText;
  engine::Ref<engine::Text> _winStreakText;
  engine::Ref<engine::Text> _maxWinStreakText;
  std::vector<std::shared_ptr<const engine::Sprite>> _numberSprites;
  engine::Ref<engine::Image> _winStreakTensImage;
  engine::Ref<engine::Image> _winStreakUnitsImage;
  engine::Ref<engine::GameObject> _waitingModeRoot;
  engine::Ref<engine::GameObject> _onGameModeRoot;
  engine::Ref<engine::GameObject> _playSetRoot;
  engine::Ref<engine::Button> _rockButton;
  engine::Ref<engine::Button> _paperButton;
  engine::Ref<engine::Button> _scissorsButton;
  engine::Ref<engine::GameObject> _aiRockObject;
  engine::Ref<engine::GameObject> _aiPaperObject;
  engine::Ref<engine::GameObject> _aiScissorsObject;

  // Lights.
  std::vector<engine::Ref<engine::Image>> _leftNeonImages;
  std::vector<engine::Ref<engine::Image>> _rightNeonImages;
  std::vector<engine::Ref<engine::GameObject>> _glowingDots;
  engine::Ref<engine::GameObject> _winResultObject;
  engine::Ref<engine::GameObject> _loseResultObject;
  engine::Ref<engine::GameObject> _rockButtonEffect;
  engine::Ref<engine::GameObject> _paperButtonEffect;
  engine::Ref<engine::GameObject> _scissorsButtonEffect;
  float _neonEnterStepDelay = 0.05f;
  float _neonWinOnDuration = 0.01f;
  float _neonWinOffDuration = 0.01f;
  int32_t _neonWinBlinkCount = 2;
  float _startTransitionPreDelay = 0.2f;
  float _startTransitionFillDuration = 0.2f;
  float _startTransitionHoldDuration = 0.4f;
  float _startTransitionBlinkDuration = 0.2f;
  float _startTransitionDurationScale = 0.5f;
  float _drawBeforeBlinkDelay = 0.2f;
  float _drawBlinkDuration = 0.2f;
  int32_t _drawBlinkCount = 2;
  float _drawAfterBlinkDelay = 0.2f;
  float _winResultDuration = 1.0f;
  float _winBlinkOnDuration = 0.02f;
  float _winBlinkOffDuration = 0.02f;
  int32_t _winBlinkCount = 2;
  float _winPostDelay = 0.5f;
  float _loseFailTransitionDelay = 0.1f;
  float _loseResultDuration = 1.0f;
  float _neonShutdownStepDelay = 0.03f;
  float _glowingDotWaitDelay = 0.05f;
  float _glowingDotOnGameDelay = 0.02f;
  float _neonDurationScale = 2.0f;
  float _glowingDotDurationScale = 2.0f;
  float _glowingDotAngleOffset = 0.0f;
  bool _reverseNeonForRoulette = true;

  // Reward hand-over.
  engine::Ref<CurtainCallRoulettePanel> _roulettePanel;
  engine::Ref<CurtainCallRoulettePanel> _bonusRoulettePanel;
  engine::Ref<CurtainCallRoulettePanel> _rouletteRoulettePanel;
  engine::Ref<engine::Animator> _boardAnimator;
  std::string _boardIdleStateName = "CurtainCallEventUI_Idle";
  std::string _bonusBoardStateName = "CurtainCallEventUI_Bonus";
  std::string _rouletteBoardStateName = "CurtainCallEventUI_Special";
  float _bonusBoardTransitionDuration = 0.5f;
  float _rouletteBoardTransitionDuration = 0.5f;
  float _rouletteDurationScale = 2.0f;
  bool _hideBaseRouletteOnBonus = true;
  bool _hideBaseRouletteOnRoulette = true;
  engine::Ref<engine::GameObject> _goodFeedbackObject;
  engine::Ref<engine::GameObject> _normalFeedbackObject;
  engine::Ref<engine::GameObject> _badFeedbackObject;
  float _rewardFeedbackDelay = 1.0f;

  // ---- lights (CurtainCallMiniGameLights.cpp), public for the hand-over and tests ----
  static void SetNeonArrayColor(const std::vector<engine::Ref<engine::Image>>& column, engine::Color color);
  static void SetNeonAtIndex(const std::vector<engine::Ref<engine::Image>>& column, int32_t index, engine::Color color);
  void InitializeNeonState();
  void SetDotArrayActive(bool active);
  void SetDotActive(int32_t index, bool active);
  void SetDotEvenOddActive(bool isEven);
  void InitializeGlowingDotsState();
  static float ScaleDuration(float duration, float scale);
  float ScaleNeonDuration(float duration) const;
  float ScaleDotDuration(float duration) const;
  float ScaleStartTransitionDuration(float duration) const;
  void UpdateNeonByAngle(float angle);
  void HandleRouletteSpinStarted();
  void HandleRouletteSpinAngle(float angle);
  void HandleDotIndexChanged(int32_t index);
  void HandleRouletteSpinCompleted();
  void CacheRpsButtonColors();
  void ApplyDrawButtonVisual(CurtainCallRpsChoice choice);
  void ResetDrawButtonVisuals();
  engine::Task<> PlayDrawSequenceAsync();
  engine::Task<> BlinkNeonForCountAsync(int32_t count, float totalDuration);
  engine::Task<> PlayWinResultSequenceAsync();
  engine::Task<> PlayLoseResultSequenceAsync();
  engine::Task<> RunStartTransitionAsync(engine::CancellationToken token);
  int32_t LastDotIndex() const { return _lastDotIndex; }
  CurtainCallRoulettePanel* ActiveRoulettePanel() const;

  // ---- game flow, public for the host's buttons and tests ----
  void OnMultiplierToggleClicked();
  void OnGameStartButtonClicked();
  void OnRpsSelected(CurtainCallRpsChoice choice);
  // The two ends of a game and the board's bonus state, awaited by the round (public for tests).
  engine::Task<> HandleMaxWinAsync();
  engine::Task<> HandleLoseAsync();
  engine::Task<> PlayBonusBoardTransitionAsync();
  engine::Task<> WaitForBoardStateAsync(std::string stateName, float fallbackDuration, float durationScale);
  // The running start flow and round (completed when none runs).
  engine::Task<> StartFlowTask() const { return _startFlow; }
  engine::Task<> RoundTask() const { return _round; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Flow (CurtainCallMiniGamePanel.cpp).
  void BindButtons();
  void SetupPlayRedDot();
  void RefreshTicketInfo();
  int32_t OwnedTickets() const;
  bool CanAffordMultiplier(int32_t multiplier) const;
  void SetMultiplierIndex(int32_t index, bool save);
  void EnsureMultiplierAffordable();
  void UpdateMultiplierText();
  void HandleCurrencyChanged(const CurrencyChangedEventData& message);
  engine::Task<> StartGameFlowAsync();
  void SetStartControlsInteractable(bool interactable);
  void SetRpsButtonsInteractable(bool interactable);
  void SetMode(CurtainCallGameMode mode);
  engine::Task<> PlayRoundAsync(CurtainCallRpsChoice choice);
  void RecoverFromFailedFlow(const char* where, bool paid);
  void UpdateWinStreakTexts();
  void UpdateWinStreakVisual();
  void SaveMiniGameState(std::optional<bool> inProgress, bool forceImmediate);
  void StartAiShuffle();
  void StopAiShuffle();
  engine::Task<> RunAiShuffleAsync(engine::CancellationToken token);
  void SetAiDisplay(std::optional<CurtainCallRpsChoice> choice);
  void HideRpsResultFeedback();
  void HideResultFeedback();
  void ShowToastKey(const char* key);
  engine::Random& RandomSource() { return _random != nullptr ? *_random : engine::Random::Shared(); }

  // Lights (CurtainCallMiniGameLights.cpp).
  void LightBothColumns(engine::Color color);
  int32_t TallerColumnLength() const;
  void StartNeonIdleSequence();
  void StopNeonIdleSequence();
  void StartDotWaitSequence();
  void StartDotOnGameSequence();
  void StopDotSequence();
  void StopStartTransition();
  engine::Task<> RunNeonIdleSequenceAsync(engine::CancellationToken token);
  engine::Task<> RunDotWaitSequenceAsync(engine::CancellationToken token);
  engine::Task<> RunDotOnGameSequenceAsync(engine::CancellationToken token);
  void BeginStartTransition();
  engine::Task<> StartTransitionSequence();
  static engine::Task<> WaitStartTransitionAsync(engine::Task<> transition);
  void EndStartTransition(bool success);
  engine::Task<float> BlinkNeonForCountAsync(int32_t blinkCount);
  engine::Task<> TurnOffNeonTopDownAsync();
  void TriggerButtonEffect(CurtainCallRpsChoice choice);
  static engine::Task<> TriggerButtonEffectAsync(engine::Ref<engine::GameObject> effect);

  // Reward hand-over (CurtainCallMiniGameRewards.cpp).
  engine::Task<> HandleGameEndAsync(bool lost);
  engine::Task<> PlayRouletteSequenceAsync(const CurtainCallRewardResult& result, int32_t winStreakSnapshot);
  engine::Task<> PlayRouletteBoardTransitionAsync();
  engine::Task<> PlayBoardStateAsync(const std::string& stateName, float fallbackDuration);
  void ResetBoardAnimatorToIdle();
  engine::Task<> PlayRewardFeedbackSequenceAsync(const CurtainCallRewardResult& result);
  void ApplyResultFeedback(EResultFeedbackType type);
  void ShowPendingPointToast();
  void ShowRewardOutcome(const CurtainCallRewardResult& result);
  void SetupRoulettePanel();
  void SetActiveRoulettePanel(CurtainCallRoulettePanel* panel);
  void BindRouletteEvents(CurtainCallRoulettePanel* panel);
  void UnbindRouletteEvents(CurtainCallRoulettePanel* panel);
  void UpdateRouletteDisplay();
  void EndHandOver();

  CurtainCallManager* _curtainCallManager = nullptr;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  engine::Random* _random = nullptr;
  CurtainCallGameMode _mode = CurtainCallGameMode::Waiting;
  std::array<int32_t, 4> _multiplierSteps{1, 2, 5, 10};
  int32_t _winStreak = 0;
  int32_t _maxWinStreak = 0;
  int32_t _multiplierIndex = 0;
  int32_t _multiplier = 1;
  bool _rpsInputLocked = false;
  bool _isRestoringState = false;
  bool _isAdjustingMultiplier = false;
  bool _isStartingGame = false;
  bool _isStartTransitionActive = false;
  // The tickets of the game that is starting have been paid (until it is in OnGame).
  bool _paidGameStarting = false;
  // The ended game's reward has been granted: the record's streak is 0 from here on.
  bool _rewardResolved = false;
  bool _restoringInProgressGame = false;
  std::optional<engine::CancellationTokenSource> _aiAnimCts;
  float _currentAiShuffleInterval = AiShuffleIntervalSeconds;
  engine::Task<> _startFlow = engine::CompletedTask();
  engine::Task<> _round = engine::CompletedTask();

  // Lights state.
  std::optional<engine::CancellationTokenSource> _neonIdleCts;
  std::optional<engine::CancellationTokenSource> _dotCts;
  std::optional<engine::CancellationTokenSource> _startTransitionCts;
  int32_t _lastDotIndex = -1;
  bool _hasCachedRpsColors = false;
  CurtainCallButtonColors _rockColors, _paperColors, _scissorsColors;

  // Hand-over state.
  engine::Ref<CurtainCallRoulettePanel> _activeRoulettePanel;
  int32_t _pendingPointToast = 0;
};

}  // namespace game
