#pragma once
// The result screen of every battle but the Ark's (a Popup-layer screen). Opened with one
// GameResultData it stops time, closes an open card pick and the HUD, and plays the victory or
// defeat sound; then, for the result (ShowGameResult):
//  1. grants the stage rewards of the battle's mode and records in the result what it granted
//     (ApplyStageRewardsLocalAsync, awaited; once per result);
//  2. fills the title, stage name and score line through the mode's service, the reward list and
//     the damage table, and plays the reveal (ShowResultAnimation, unscaled time; the continue
//     button is usable at its end);
//  3. starts the reward save (SaveStageRewardsAsync: StageRewardsSavedMessage once, or
//     StageRewardsSaveFailedMessage) and the report to the game server (SendClearDataToServerAsync),
//     neither awaited.
// Continue hides the screen (time restored), cleans up the battle's gameplay managers and runs the
// mode's continue (the lobby for most modes). A screen opened without a result logs the error and
// leaves the same way to the lobby.
//
// The elements are references set by the screen's template; every step skips an element that is
// missing. Main thread only; the asynchronous steps resume on the main loop.

#include <map>
#include <optional>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "game/battle/hud/GameResultData.h"
#include "game/battle/hud/GameResultModeServices.h"
#include "game/battle/hud/IGameResultModeService.h"
#include "game/core/automation/IAwaitsPlayer.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/scenes/GameModeType.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/ServiceHandle.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Random;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class ChipInventoryItem;
class ContentUnlockManager;
class CurrencyManager;
class DamageCalculationManager;
class GameStatisticsManager;
class ItemDisplayComponent;
class SceneManager;
class ServerManager;
class UnitStatsDisplayComponent;

class GameResultUI : public UIBase, public IAwaitsPlayer {
 public:
  static constexpr int32_t MAX_DAILY_DOUBLE_REWARD = 3;
  static constexpr int32_t DOUBLE_REWARD_MULTIPLIER = 2;
  static constexpr const char* VICTORY_SOUND = "VictoryResult";
  static constexpr const char* DEFEAT_SOUND = "DefeatResult";
  // The continue button's object in the screen's template.
  static constexpr const char* CONTINUE_BUTTON = "ContinueButton";
  // The panel's layout: the reward grid's cells, ITEMS_PER_ROW to a row (each wide enough for a
  // grade and a kind, "Epic Armor", or a hero's name on its line), and the damage table's
  // rows. The panel is laid out PANEL_HEIGHT tall for two rows of rewards and five of damage;
  // FitListsToRows then fits both areas (and the panel with them) to the rows they hold.
  static constexpr float PANEL_HEIGHT = 2000.0f;
  static constexpr int32_t ITEMS_PER_ROW = 5;
  static constexpr engine::Vector2 ITEM_CELL_SIZE{172.0f, 190.0f};
  static constexpr float ITEM_SPACING = 10.0f;
  // The widest a reward cell grows when a row holds fewer than ITEMS_PER_ROW.
  static constexpr float MAX_ITEM_CELL_WIDTH = 250.0f;
  static constexpr float STATS_ROW_HEIGHT = 120.0f;
  static constexpr float STATS_ROW_SPACING = 8.0f;
  // The most damage rows the panel grows for (five heroes and the minions beside them); the panel
  // and the membership banner under it (VIP_BANNER_GAP below its foot) then still fit the screen.
  static constexpr int32_t MAX_FITTED_STATS_ROWS = 9;
  static constexpr float VIP_BANNER_GAP = 20.0f;
  // The foot row's buttons: this wide, narrower when more stand in the row than it holds so.
  static constexpr float FOOT_BUTTON_WIDTH = 420.0f;
  static constexpr float FOOT_ROW_WIDTH = 900.0f;
  static constexpr float FOOT_BUTTON_GAP = 24.0f;
  // The size of a foot button's label, on every result screen alike.
  static constexpr float FOOT_BUTTON_FONT_SIZE = 46.0f;
  // The double-reward button's face while it can be used: the sprite's own colours (grey once no
  // use is left today).
  static constexpr engine::Color DOUBLE_REWARD_BUTTON_COLOR = engine::Color::White();
  // The height of the reward grid holding `count` entries (at least one row), and of the damage
  // table holding `rows` rows (at least one).
  static float ItemAreaHeight(int32_t count);
  static float StatsAreaHeight(int32_t rows);

  // ---- layout ----
  engine::Ref<engine::GameObject> _resultPanel;
  engine::Ref<engine::CanvasGroup> _backgroundCanvasGroup;
  engine::Ref<engine::Text> _resultTitleText;
  engine::Ref<engine::Text> _stageNameText;
  engine::Ref<engine::Text> _baseHealthText;
  engine::Ref<engine::CanvasGroup> _resultPanelCanvasGroup;
  engine::Ref<engine::GameObject> _successOverlay;
  engine::Ref<engine::GameObject> _failureOverlay;
  engine::Ref<engine::Text> _congratulationsText;
  engine::Ref<engine::RectTransform> _itemScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemDisplayPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _equipmentItemPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _chipItemPrefab;
  engine::Ref<engine::RectTransform> _unitStatsScrollContent;
  std::shared_ptr<const engine::GameObjectTemplate> _unitStatsPrefab;
  std::shared_ptr<const engine::GameObjectTemplate> _minionStatsPrefab;
  engine::Ref<engine::Button> _continueButton;
  engine::Ref<engine::Button> _doubleRewardButton;
  engine::Ref<engine::Button> _retryButton;
  engine::Ref<engine::Button> _raceTowerNextStageButton;
  engine::Ref<engine::Text> _doubleRewardButtonText;
  engine::Ref<engine::Text> _retryButtonText;
  engine::Ref<engine::GameObject> _vipBanner;
  engine::Ref<engine::Button> _vipBannerButton;
  engine::Ref<engine::GameObject> _newDailyBestBadge;
  engine::Ref<engine::GameObject> _newWeeklyBestBadge;
  float _animationDuration = 0.25f;

  // ---- hooks and the flow ----
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void ShowGameResult(GameResultData resultData);

  // ---- buttons ----
  void OnContinueButtonClicked();
  void OnRaceTowerNextStageButtonClicked();
  void OnRetryButtonClicked();
  // The double reward (GameResultUIDoubleReward in GameResultUIRewards.cpp): once per result and
  // at most three times a day, a rewarded ad ("reward_2x") grants the recorded rewards again. The
  // claim is recorded (the flag and the day's count) before anything is granted, so a failure
  // during the grants can never open the button for a second doubling. Without an ad manager the
  // press does nothing.
  void OnDoubleRewardButtonClicked();
  void UpdateDoubleRewardButton();
  engine::Task<> ProcessDoubleRewardAfterAdAsync();
  // The recorded currencies once more (random boxes 31-43 are doubled as their pieces instead).
  void ApplyDoubleReward();
  // A copy of every generated piece of equipment and chip; their cells show 2.
  void ApplyDoubleRewardForEquipmentAndChips();
  void ShowDoubleRewardOverlayOnItems();
  void UpdateItemDisplayAmounts(bool animate, const std::optional<std::map<ECurrencyType, int32_t>>& previousAmounts);
  bool HasUsedDoubleReward() const { return _hasUsedDoubleReward; }
  bool IsProcessingDoubleReward() const { return _isProcessingDoubleReward; }
  // The doubled reward's look on the equipment and chip tiles: the mark and twice the count,
  // drawn only (the granted items keep their quantities).
  void ShowDoubledRewardQuantities();
  const std::vector<engine::Ref<engine::GameObject>>& EquipmentRewardEntries() const { return _rewardEquipmentInventoryItems; }
  const std::vector<engine::Ref<engine::GameObject>>& ChipRewardEntries() const { return _rewardChipInventoryItems; }
  void OpenMembershipUI();

  // ---- rewards (GameResultUIRewards.cpp) ----
  engine::Task<bool> ApplyStageRewardsLocalAsync();
  engine::Task<> SaveStageRewardsAsync();
  // True when the progress record was handed to the save store or there was nothing to hand over.
  engine::Task<bool> SaveProgressDataWithUnlockAsync();
  void DispatchStageRewardsSavedOnce();
  void AddAcquiredItemAmount(ECurrencyType currencyType, int32_t amount);
  static int32_t ApplyGuildExpBonus(int32_t amount);

  // ---- the server report (GameResultUIServer.cpp) ----
  engine::Task<> SendClearDataToServerAsync();

  // ---- the panel's layout ----
  // Fits the reward grid and the damage table to the entries and rows they hold now.
  void FitListsToRows();
  // Sets the shown buttons of the foot row (double reward, retry, next floor, continue) side by
  // side, centred, none over another.
  void ArrangeFootButtons();

  // ---- the reveal (GameResultUIReveal.cpp) ----
  void ShowResultAnimation();
  float CalculateItemAnimationDuration() const;
  float CalculateUnitStatsAnimationDuration() const;

  // ---- the player's turn (autoplay) ----
  // Waits from the end of the reveal (continue taking taps) until the screen is left.
  bool IsAwaitingPlayer() const override;
  // The continue button.
  std::vector<engine::GameObject*> PlayerChoices() const override;

  // ---- state (tests and the automation read it) ----
  std::shared_ptr<const GameResultData> ResultData() const { return _resultData; }
  bool IsNewRecord() const { return _isNewRecord; }
  bool HasAppliedStageRewards() const { return _hasAppliedStageRewards; }
  bool IsSavingStageRewards() const { return _isSavingStageRewards; }
  bool HasDispatchedStageRewardsSavedEvent() const { return _hasDispatchedStageRewardsSavedEvent; }
  GameModeType CurrentGameModeType() const { return _gameModeType; }
  IGameResultModeService* CurrentModeService() const { return _currentModeService.get(); }
  const GameResultModeContext& ModeContext() const { return _modeContext; }
  const std::vector<engine::Ref<ItemDisplayComponent>>& RewardItemDisplays() const { return _rewardItemDisplayComponents; }
  const engine::SequencePtr& ShowSequence() const { return _showSequence; }
  // The running ShowGameResultAsync of the current result (invalid before the first).
  engine::Task<> ResultFlow() const { return _resultFlow; }
  // The last save run started (invalid before the first).
  engine::Task<> SaveRun() const { return _saveRun; }
  // The source of the clear drops' amounts (the shared one unless set).
  void UseRandom(engine::Random* random) { _random = random; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SetupButtons();
  void LoadCurrencyData();
  void InitializeUI();
  void InitializeModeServices();
  void CreateModeContext();
  std::shared_ptr<IGameResultModeService> SelectModeService() const;
  bool CheckIfNewRecordBeforeUpdate() const;
  engine::Task<> ShowGameResultAsync();
  void ForceCloseCardSelectionUI();
  void SetActiveInteractable();
  void LeaveWithoutResult();

  void UpdateResultDisplay();
  void UpdateItemList();
  void UpdateUnitStatsList();
  void CleanupItemDisplayComponents();
  void CreateItemDisplayComponent(ECurrencyType type, int32_t amount);
  void CreateEquipmentInventoryItem(const Equipment& equipment);
  void CreateChipInventoryItem(const Chip& chip);
  void CreateUnitStatsDisplayComponent(EUnitType type, const std::shared_ptr<UnitDamageStats>& stats);
  void CreateMinionStatsDisplayComponent(int32_t id, const std::shared_ptr<MinionDamageStats>& stats, bool isRental);
  // A new entry or row of the list: scale 0 and the opacity of its fade group 0.
  static void PrepareEntry(engine::GameObject* entry);
  void ShowItemDetailPopup(ECurrencyType type, int32_t amount);
  void ShowEquipmentDetailPopup(std::shared_ptr<Equipment> equipment);
  void ShowChipDetailPopup(ChipInventoryItem* cell);

  void ExecuteCleanupAndTransition(const std::function<void()>& onNavigate);
  void PerformPreCleanupTasks();

  // Rewards: the grants of the stage branch (guarded); the save run's body.
  engine::Task<bool> ApplyStandardStageRewardsAsync();
  engine::Task<> RunSaveAsync();
  void PublishSaveFailed();

  // Server report: the two record builders.
  engine::Task<> SendNormalStageResultAsync(ServerManager* serverManager, DamageCalculationManager* damageManager);
  engine::Task<> SendInfinityStageResultAsync(ServerManager* serverManager, DamageCalculationManager* damageManager,
                                              GameStatisticsManager* statisticsManager);

  // Reveal steps.
  void SetInitialAnimationState();
  void SetButtonsInitialState();
  void ShowResultOverlayWithTextAnimation();
  engine::Task<> ShowItemsSequentiallyAsync();
  engine::Task<> ShowUnitStatsSequentiallyAsync();
  void ShowButtonsAnimation();
  void ShowVIPBanner();

  std::shared_ptr<GameResultData> _resultData;
  bool _isCleared = false;
  bool _isNewRecord = false;
  engine::SequencePtr _showSequence;
  ServiceHandle<CurrencyManager> _currencyManagerRef;
  ServiceHandle<ContentUnlockManager> _contentUnlockManager;
  GameModeType _gameModeType = GameModeType::Standard;
  bool _hasAdRemoval = false;
  bool _hasUsedDoubleReward = false;
  bool _isProcessingDoubleReward = false;
  bool _hasAppliedStageRewards = false;
  bool _isSavingStageRewards = false;
  bool _hasDispatchedStageRewardsSavedEvent = false;
  // Some stage rewards were granted before a grant failed: they are saved, and the save run
  // reports the failure instead of the saved message.
  bool _stageRewardsPartiallyApplied = false;

  std::vector<engine::Ref<ItemDisplayComponent>> _rewardItemDisplayComponents;
  std::vector<engine::Ref<engine::GameObject>> _rewardEquipmentInventoryItems;
  std::vector<engine::Ref<engine::GameObject>> _rewardChipInventoryItems;
  std::vector<engine::Ref<engine::GameObject>> _rewardDisplayOrder;

  GameResultModeContext _modeContext;
  std::shared_ptr<StandardGameResultService> _standardService;
  std::shared_ptr<LuckyGameResultService> _luckyService;
  std::shared_ptr<HordeGameResultService> _hordeService;
  std::shared_ptr<PunchKingGameResultService> _punchKingService;
  std::shared_ptr<RaceTowerGameResultService> _raceTowerService;
  std::shared_ptr<GuildRaidGameResultService> _guildRaidService;
  std::shared_ptr<IGameResultModeService> _currentModeService;

  engine::Task<> _resultFlow;
  engine::Task<> _saveRun;
  engine::Random* _random = nullptr;
};

}  // namespace game
