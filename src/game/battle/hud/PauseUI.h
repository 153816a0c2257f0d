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
// The battle progress page shows what the battle has earned so far (punch king: the rewards of
// the session's damage; race tower: the floor's clear rewards; guild raid: the raid rewards; Ark:
// the Ark stage's two rewards; else the level rewards of the stage: the base gains at level 1, at
// level 2 and up the other extra currencies first and the four base ones last) and the damage
// table (heroes and own minions by damage per second, rented minions last, heroes only in Ark
// mode; the battle time never under 0.1 s). Minion rows need a minion row template; without one
// they are skipped.
//
// The stage information page lists the stage's elites and boss (one slot, or one slot with a
// toggle per entry and arrows) and up to three distinct normal enemies in the order first met;
// tapping a slot shows the enemy tooltip above it. The punch-king challenge lists its boss and
// today's stage, a race-tower floor its own stage and wave rows.
//
// Both pages load after opening; once the screen is destroyed the loads are cancelled and touch
// nothing. Main thread only.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Color.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/currency/ECurrencyType.h"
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
class ItemDisplayComponent;
class PunchKingDungeonManager;
class StageManager;
class UnitStatsDisplayComponent;
struct MinionDamageStats;
struct UnitDamageStats;

class PauseUI : public UIBase {
 public:
  static constexpr const char* TOOLTIP_PATH = "UI/EnemyTooltip";
  static constexpr int32_t MAX_NORMAL_ENEMIES = 3;
  static constexpr float MIN_GAME_TIME = 0.1f;
  // Currency and amount in display order.
  using RewardList = std::vector<std::pair<ECurrencyType, int32_t>>;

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

  // ---- battle progress page layout ----
  engine::Ref<engine::Transform> _rewardScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemEntryPrefab;
  engine::Ref<engine::Transform> _unitStatsScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _unitStatsPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _minionStatsPrefab;

  // ---- stage information page layout ----
  engine::Ref<engine::GameObject> _noEliteBossOverlay;
  engine::Ref<engine::GameObject> _singleEnemyLayout;
  engine::Ref<EnemyDisplayComponent> _singleEnemyDisplay;
  engine::Ref<engine::GameObject> _multiEnemyLayout;
  engine::Ref<EnemyDisplayComponent> _multiEnemyDisplay;
  engine::Ref<engine::Transform> _normalEnemiesContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _enemySlotPrefab;

  static void ShowPauseUI();
  static void HidePauseUI();

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  // While the battle settings stand open over the screen, its X is put away: the settings' own X
  // is the one way out in sight.
  void LateUpdate() override;

  void SwitchTab(int32_t tabIndex);
  void OnResumeGameClicked();
  void OnExitGameClicked();
  void OnBattleSettingsClicked();
  void ProcessExitGame();
  void ShowPreviousEliteBossEnemy();
  void ShowNextEliteBossEnemy();
  void OnEnemyClicked(int32_t enemyID, engine::Vector3 worldPosition);
  // The tooltip's close callback: nothing to do.
  void OnTooltipClosed() {}

  // ---- battle progress page ----
  // One row of the damage table; a minion's key is its id.
  struct DamageTableEntry {
    float dps = 0.0f;
    bool isMinion = false;
    bool isRental = false;
    EUnitType unitType = EUnitType::None;
    int32_t minionId = 0;
    std::shared_ptr<UnitDamageStats> unitStats;
    std::shared_ptr<MinionDamageStats> minionStats;
  };
  using UnitStatsMap = std::map<EUnitType, std::shared_ptr<UnitDamageStats>>;
  using MinionStatsMap = std::map<int32_t, std::shared_ptr<MinionDamageStats>>;
  // Computes every rate over the battle time: heroes and own minions by rate (highest first), then
  // the rented minions by rate; heroes only in Ark mode.
  static std::vector<DamageTableEntry> BuildDamageTable(const UnitStatsMap& units, const MinionStatsMap& minions,
                                                        const MinionStatsMap& rentals, float gameTime, bool arkMode);
  // The battle time the rates use: never under MIN_GAME_TIME.
  static float BattleTimeOf(float elapsed) { return elapsed < MIN_GAME_TIME ? MIN_GAME_TIME : elapsed; }
  engine::Task<RewardList> CalculateCurrentLevelRewards(int32_t currentLevel);
  RewardList CalculateRaceTowerRewards();
  float CalculateCurrentGameTime() const;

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
  bool IsProgressLoaded() const { return _progressLoaded; }
  const std::vector<engine::Ref<ItemDisplayComponent>>& RewardItems() const { return _rewardItems; }
  const std::vector<engine::Ref<UnitStatsDisplayComponent>>& UnitStatsDisplays() const { return _unitStatsDisplays; }
  const std::vector<engine::Ref<engine::GameObject>>& MinionStatsDisplays() const { return _minionStatsDisplays; }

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

  engine::Task<> LoadProgressTabAsync(engine::CancellationToken token);
  engine::Task<> LoadCurrentProgressRewards(engine::CancellationToken token);
  RewardList CalculatePunchKingDamageRewards();
  void CreateRewardItemDisplay(ECurrencyType currencyType, int32_t amount);
  void LoadCurrentUnitStats();
  void CreateUnitStatsDisplay(EUnitType unitType, const std::shared_ptr<UnitDamageStats>& stats);
  void CreateMinionStatsDisplay(int32_t minionId, const std::shared_ptr<MinionDamageStats>& stats, bool isRental);
  void CleanupRewardItems();
  void CleanupUnitStatsDisplays();

  engine::Task<> LoadStageInfoTabAsync(engine::CancellationToken token);
  engine::Task<> LoadPunchKingStageData(engine::CancellationToken token);
  engine::Task<> LoadPunchKingNormalEnemiesAsync(const PunchKingDungeonManager* punchKingManager, int32_t bossID,
                                                 engine::CancellationToken token);
  // Adds the enemy ids of the waves (negative ids skipped), each once and none of `excluded`; a
  // wave that fails to load is logged with `failureFormat` (wave id, message) and skipped.
  engine::Task<> CollectWaveEnemyIDs(engine::Ref<StageManager> stageRef, std::vector<int32_t> waveIDs,
                                     std::vector<int32_t> excluded, const char* failureFormat,
                                     std::vector<int32_t>& distinct, engine::CancellationToken token);
  bool LoadRaceTowerStageData();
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
  bool _progressLoaded = false;
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardItems;
  std::vector<engine::Ref<UnitStatsDisplayComponent>> _unitStatsDisplays;
  // Rows of the minion row template (its widget is set up through the template's own component).
  std::vector<engine::Ref<engine::GameObject>> _minionStatsDisplays;
};

}  // namespace game
