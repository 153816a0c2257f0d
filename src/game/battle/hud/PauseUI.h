#pragma once
// The battle's pause screen (popup layer; every opening makes a fresh instance, closing destroys
// it). Opening pauses the battle once per instance: the HUD's start boost is noted, the time
// scale becomes 0 and GamePauseMessage goes out; the progress tab is shown, the enemy tooltip
// and the buttons are set up and the stage information page starts loading. Resume and close
// give the speed back (GameSpeedConstants::RestoreTimeScale, then the HUD's boost) and publish
// GameResumeMessage. Leaving asks first ("battle_exit_confirm"): "battle_continue" only closes
// the question, "battle_exit" clears the stage when its clear rule is met and otherwise forces
// the game over; both resume and close the screen.
//
// The stage information page lists the stage's elites and boss (one slot, or one slot with a
// toggle per entry and arrows) and up to three distinct normal enemies in the order first met;
// tapping a slot shows the enemy tooltip above it. Its load runs on after opening; once the
// screen is destroyed the load is cancelled and touches nothing. Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

struct ArkStageDataSO;
struct StageDataSO;
class EnemyDisplayComponent;
class EnemyTooltip;

class PauseUI : public UIBase {
 public:
  static constexpr const char* TOOLTIP_PATH = "UI/EnemyTooltip";
  static constexpr int32_t MAX_NORMAL_ENEMIES = 3;

  // ---- shell layout ----
  engine::Ref<engine::Button> _progressTab;
  engine::Ref<engine::Button> _stageInfoTab;
  engine::Ref<engine::GameObject> _progressTabIndicator;
  engine::Ref<engine::GameObject> _stageInfoTabIndicator;
  engine::Ref<engine::GameObject> _progressContent;
  engine::Ref<engine::GameObject> _stageInfoContent;
  engine::Ref<engine::Text> _progressTabText;
  engine::Ref<engine::Text> _stageTabText;
  engine::Color _tabDimmedColor{0.6f, 0.6f, 0.6f, 1.0f};
  engine::Ref<engine::Button> _resumeGameButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _exitGameButton;
  engine::Ref<engine::Button> _battleSettingsButton;
  engine::Ref<engine::Button> _previousEnemyButton;
  engine::Ref<engine::Button> _nextEnemyButton;

  // ---- stage information page layout ----
  engine::Ref<engine::GameObject> _noEliteBossOverlay;
  engine::Ref<engine::GameObject> _singleEnemyLayout;
  engine::Ref<EnemyDisplayComponent> _singleEnemyDisplay;
  engine::Ref<engine::GameObject> _multiEnemyLayout;
  engine::Ref<EnemyDisplayComponent> _multiEnemyDisplay;
  engine::Ref<engine::Transform> _normalEnemiesContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _enemySlotPrefab;
  engine::Vector3 _tooltipOffset{0.0f, 0.0f, 0.0f};  // added to a slot's position

  static void ShowPauseUI();
  static void HidePauseUI();

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;

  void SwitchTab(int32_t tabIndex);
  void OnResumeGameClicked();
  void OnExitGameClicked();
  void OnBattleSettingsClicked();
  void ProcessExitGame();
  void ShowPreviousEliteBossEnemy();
  void ShowNextEliteBossEnemy();
  void OnEnemyClicked(int32_t enemyID, engine::Vector3 worldPosition);

  // ---- mode queries ----
  bool IsArkMode() const;
  bool IsPunchKingMode() const;
  bool IsRaceTowerMode() const;
  bool IsGuildRaidMode() const;

  // ---- state, read by tests ----
  bool WasBoostActive() const { return _wasBoostActive; }
  int32_t CurrentTab() const { return _currentTab; }
  const std::vector<int32_t>& EliteBossEnemyIDs() const { return _eliteBossEnemyIDs; }
  const std::vector<int32_t>& NormalEnemyIDs() const { return _normalEnemyIDs; }
  const std::vector<engine::Ref<EnemyDisplayComponent>>& NormalEnemyDisplays() const { return _normalEnemyDisplays; }
  int32_t CurrentEliteBossIndex() const { return _currentEliteBossIndex; }
  EnemyTooltip* Tooltip() const;
  bool IsStageInfoLoaded() const { return _stageInfoLoaded; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void InitializePauseUI();
  void PauseGame();
  void ResumeGame();
  void CloseUI();
  void ForceGameOver();
  void SetupButtonEvents();
  void SetupTooltipSystem();
  void CleanupUI();

  engine::Task<> LoadStageInfoTabAsync(engine::CancellationToken token);
  engine::Task<> LoadCurrentStageData(engine::CancellationToken token);
  engine::Task<> ProcessEnemyData(engine::CancellationToken token);
  engine::Task<> ProcessNormalEnemyData(engine::CancellationToken token);
  void DisplayEliteBossEnemies();
  void UpdateMultiEnemyDisplay();
  void DisplayNormalEnemies();
  void SetupEnemyDisplay(EnemyDisplayComponent* display, int32_t enemyID);
  engine::Task<> SetupEnemyDisplayAsync(engine::Ref<EnemyDisplayComponent> display, int32_t enemyID);
  void CleanupNormalEnemyDisplays();

  bool _isInitialized = false;
  bool _wasBoostActive = false;
  int32_t _currentTab = 0;
  std::shared_ptr<StageDataSO> _currentStageData;
  std::shared_ptr<ArkStageDataSO> _currentArkStageData;
  std::vector<int32_t> _eliteBossEnemyIDs;
  std::vector<int32_t> _normalEnemyIDs;
  int32_t _currentEliteBossIndex = 0;
  std::vector<engine::Ref<EnemyDisplayComponent>> _normalEnemyDisplays;
  engine::Ref<EnemyTooltip> _currentTooltip;
  engine::CancellationTokenSource _loadCancellation;
  bool _stageInfoLoaded = false;
};

}  // namespace game
