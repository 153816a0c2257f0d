#pragma once
// The battle HUD, a screen on the HUD layer that exists for the battle scene. It shows the
// Vordan's health and shield, the boss bar, one pooled bar per live elite, the stage name, the
// game clock, the Marine's steampack gauge, the Ark counter and the horde buffs, and it carries
// the speed, priority-target, pause and selected-cards buttons. Everything it shows comes from
// the broker's battle records; it subscribes while active and lets go when hidden or destroyed.
//
// It owns the battle's speed (the engine's time scale): the speed table in force (membership
// perks, Ark stage, cleared stage), the start boost (time scale 4 for the first 7 s of game
// time, 14 s in a Nature race-tower run) and the game clock, which counts up, or counts down
// in timed battles and then publishes the game over. Screens that stop time give the speed back
// through its IBattleSpeedHud operations (UserSelectedSpeed / PauseInitialBoost /
// ResumeInitialBoost / StopInitialBoost).
//
// Each game mode adds its counters through one IGameModeUIService; the HUD forwards its own
// lifecycle and stage messages to the active one. Main thread only.

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/util/Event.h"
#include "game/battle/hud/IBattleSpeedHud.h"
#include "game/battle/hud/HealthPhaseColors.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/scenes/GameModeType.h"
#include "game/ui/core/UIBase.h"

namespace game {

struct StageDataSO;
class BaseEnemyController;
class EliteHealthBar;
class EnemyInfoUI;
class HordeBuffIconComponent;
class HordeDungeonManager;
class IGameModeUIService;
class MarineController;

class GameUI : public UIBase, public IBattleSpeedHud {
 public:
  static constexpr const char* PRIORITY_TARGET_PREF_KEY = "PriorityTargetEnabled";
  static constexpr const char* GAME_SPEED_INDEX_KEY = "GameSpeedIndex";
  static constexpr const char* ARK_REMAINING_ENEMY_KEY = "ARK_REMANING_ENEMY_COUNT";
  static constexpr float INITIAL_BOOST_DURATION = 7.0f;
  static constexpr float INITIAL_BOOST_SPEED = 4.0f;
  static constexpr int32_t PRIORITY_ON_TOAST = 20;
  static constexpr int32_t PRIORITY_OFF_TOAST = 21;
  static constexpr int32_t SPEED_UNLOCK_STAGE = 2002;

  // ---- layout (references into the screen's template) ----
  engine::Ref<engine::GameObject> _steampackPanel;
  engine::Ref<engine::Slider> _steampackSlider;
  engine::Ref<engine::Image> _steampackFillImage;
  engine::Ref<engine::GameObject> _bossHealthPanel;
  engine::Ref<engine::Text> _bossNameText;
  engine::Ref<engine::Slider> _bossHealthSlider;
  engine::Ref<engine::Image> _bossHealthBackgroundImage;
  engine::Ref<engine::Image> _bossHealthFillImage;
  engine::Ref<engine::Text> _bossHealthPhaseText;
  engine::Ref<engine::GameObject> _baseHealthPanel;
  engine::Ref<engine::Slider> _baseHealthSlider;
  engine::Ref<engine::Image> _baseHealthFillImage;
  engine::Ref<engine::Text> _baseHealthText;
  engine::Ref<engine::Transform> _baseDamageTextParent;
  engine::Ref<engine::GameObject> _baseImmunityEffect;
  engine::Ref<engine::GameObject> _shieldPanel;
  engine::Ref<engine::Slider> _shieldSlider;
  engine::Ref<engine::Image> _shieldFillImage;
  engine::Ref<engine::Text> _shieldText;
  engine::Ref<engine::Text> _stageNameText;
  engine::Ref<engine::Button> _gameSpeedButton;
  engine::Ref<engine::Image> _gameSpeedButtonImage;
  std::vector<std::shared_ptr<const engine::Sprite>> _gameSpeedSprites;  // by speed class 0 to 3
  engine::Ref<engine::Text> _gameTimeText;
  engine::Ref<engine::Button> _priorityTargetButton;
  engine::Ref<engine::Image> _priorityTargetButtonImage;
  std::shared_ptr<const engine::GameObjectTemplate> _eliteHealthBarPrefab;
  engine::Ref<engine::Transform> _eliteHealthBarContainer;
  engine::Ref<engine::Button> _pauseButton;
  engine::Ref<engine::Button> _selectedCardsInfoButton;
  engine::Ref<EnemyInfoUI> _enemyInfoUI;
  engine::Ref<engine::GameObject> _arkRemainingEnemyPanel;
  engine::Ref<engine::Text> _arkRemainingEnemyText;
  engine::Ref<engine::GameObject> _punchKingPointPanel;
  engine::Ref<engine::Text> _punchKingPointText;
  engine::Ref<engine::GameObject> _hordeBuffPanel;
  std::vector<engine::Ref<HordeBuffIconComponent>> _hordeBuffIcons;

  // ---- tuning (the layout may override these defaults) ----
  engine::Color _priorityTargetActiveColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _priorityTargetInactiveColor = engine::Color::Grey();
  engine::Color _steampackActiveColor{0.0f, 1.0f, 0.97f, 1.0f};
  engine::Color _steampackInactiveColor{0.1f, 0.58f, 0.61f, 1.0f};
  HealthPhaseColors::Palette _bossHealthColors = HealthPhaseColors::DEFAULT_PALETTE;
  engine::Color _bossHealthFinalBackgroundColor = HealthPhaseColors::DEFAULT_FINAL_BACKGROUND;
  engine::Color _baseHealthHighColor{0.0f, 1.0f, 0.0f, 1.0f};
  engine::Color _baseHealthMediumColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  engine::Color _baseHealthLowColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Color _shieldColor{0.945f, 0.945f, 0.945f, 1.0f};
  engine::Vector2 _uiOffset{0.0f, -80.0f};
  int32_t _poolSize = 5;
  float _natureRaceBoostDuration = 14.0f;

  // ---- speed tables ----
  const std::vector<float> _unlockedGameSpeedValues{1.0f};
  const std::vector<float> _clearedGameSpeedValues{1.5f};
  const std::vector<float> _membershipGameSpeedValues{1.0f, 1.5f, 2.0f};
  const std::vector<float> _arkMembershipGameSpeedValues{1.0f, 2.0f};
  const std::vector<float> _tripleSpeedGameSpeedValues{1.0f, 1.5f, 2.0f, 2.8f};
  const std::vector<float> _arkTripleSpeedGameSpeedValues{1.0f, 2.0f, 2.8f};

  // ---- operations of other screens ----
  bool IsPriorityTargetEnabled() const { return _isPriorityTargetEnabled; }
  void SetStageName(const std::string& text);
  // ---- IBattleSpeedHud ----
  // The speed the battle runs at outside the start boost.
  float UserSelectedSpeed() const override { return _userSelectedSpeed; }
  // Clears the boost flag; the time scale is unchanged.
  void StopInitialBoost() override { _isInitialBoostActive = false; }
  // Whether the boost runs; changes nothing.
  bool PauseInitialBoost() override { return _isInitialBoostActive; }
  // With true and the boost time not yet passed: the boost runs again at time scale 4.
  void ResumeInitialBoost(bool shouldResume) override;
  // The clock counts down from `countdownSeconds`; at 0 the battle is over.
  void SetCountdownMode(float countdownSeconds);
  void ResetToNormalMode();

  // The speed table in force (never cached).
  const std::vector<float>& GetCurrentSpeedValues() const;
  void OnGameSpeedButtonClick();
  void OnPriorityTargetButtonClick();
  void OnPauseButtonClicked();

  // ---- state, read by tests and the pause screen ----
  int32_t CurrentSpeedIndex() const { return _currentSpeedIndex; }
  bool IsInitialBoostActive() const { return _isInitialBoostActive; }
  float BoostDuration() const { return _boostDuration; }
  float GameElapsedTime() const { return _gameElapsedTime; }
  bool IsGameTimeActive() const { return _isGameTimeActive; }
  bool IsCountdownMode() const { return _isCountdownMode; }
  float CountdownTime() const { return _countdownTime; }
  float InitialCountdownTime() const { return _initialCountdownTime; }
  GameModeType CurrentGameMode() const { return _currentGameMode; }
  IGameModeUIService* CurrentModeService() const { return _currentModeService; }
  IGameModeUIService* ModeService(GameModeType mode) const;
  bool IsArkMode() const { return _isArkMode; }
  bool IsHordeMode() const { return _isHordeMode; }
  size_t PooledEliteBarCount() const { return _eliteHealthBarPool.size(); }
  EliteHealthBar* EliteBarOf(const BaseEnemyController* elite) const;
  MarineController* TrackedMarine() const;

  void Opened(const UIParams& param) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // ---- creation ----
  void CreateModeServices();
  void InitializeDisplay();
  void InitializeGameSpeed();
  void CreateElitePool();
  EliteHealthBar* MakeEliteBar();

  // ---- lifecycle ----
  void Subscribe();
  void Unsubscribe();
  void ActivateModeService(GameModeType mode);
  void UpdatePauseButtonVisibility();
  void ReleaseAllEliteBars();

  // ---- messages ----
  void OnSteampackUpdate(const SteampackUpdateEventData& data);
  void OnBossHealthUpdate(const BossHealthUpdateEventData& data);
  void OnEliteHealthUpdate(const EliteHealthUpdateEventData& data);
  void OnBaseDamage(const BaseDamageEventData& data);
  void OnBaseHeal(const BaseHealEventData& data);
  void OnBaseImmunityChanged(const BaseImmunityChangedMessage& data);
  void OnShieldDamage(const ShieldDamageEventData& data);
  void OnShieldHeal(const ShieldHealEventData& data);
  void OnStageStarted(const StageStartedMessage& data);
  void OnStageCompleted(const StageCompletedMessage& data);
  void OnStageStopped(const StageStoppedMessage& data);
  void OnEnemyEncounter(const EnemyEncounterEventData& data);
  engine::Task<> ShowEnemyInfoAsync(int32_t enemyID);

  // ---- display ----
  void SetBossPhaseColors(int32_t phase);
  void UpdateBaseHealth(float current, float max);
  void ShowBaseNumber(float amount, bool isDamage);
  void UpdateShield(const engine::Ref<BaseController>& base, float current, float max);
  void UpdateSteampackPosition();
  void UpdateArkCounter();
  void FillHordeIcons();
  void PaintPriorityButton();

  // ---- speed, boost and clock ----
  void SetTimeScale(float scale);
  void PaintGameSpeedButton();
  void StoreSpeedIndex();
  void StartStageSpeed();
  void UpdateGameClock();
  void EndStageClock();
  void OnCountdownEnded();
  bool IsCurrentStageCleared() const;

  // Mode services and the mode they were activated for.
  std::map<GameModeType, std::shared_ptr<IGameModeUIService>> _modeServices;
  std::vector<std::shared_ptr<IGameModeUIService>> _ownedServices;
  IGameModeUIService* _currentModeService = nullptr;
  GameModeType _currentGameMode = GameModeType::Standard;

  engine::Ref<engine::RectTransform> _steampackPanelRect;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<MarineController> _trackedMarine;
  bool _isPriorityTargetEnabled = true;

  std::deque<engine::Ref<EliteHealthBar>> _eliteHealthBarPool;
  std::map<const BaseEnemyController*, engine::Ref<EliteHealthBar>> _activeEliteHealthBars;

  bool _isArkMode = false;
  bool _isHordeMode = false;
  HordeDungeonManager* _hordeDungeonManager = nullptr;  // cached on creation and at a horde stage start

  // Speed, boost and clock.
  int32_t _currentSpeedIndex = 0;
  float _userSelectedSpeed = 1.0f;
  bool _isInitialBoostActive = false;
  float _boostDuration = INITIAL_BOOST_DURATION;
  float _gameElapsedTime = 0.0f;
  bool _isGameTimeActive = false;
  bool _isCountdownMode = false;
  float _countdownTime = 0.0f;
  float _initialCountdownTime = 0.0f;

  bool _isSubscribed = false;
  engine::EventSubscription _tutorialStepSubscription;
};

}  // namespace game
