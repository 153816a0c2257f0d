#pragma once
// The lobby's home screen (base layer, destroyed when hidden, so every lobby visit builds it
// afresh): the stage selector (previous and next stage, the selected stage's name and best
// record), the game start button, the start guide, and the player information bar of its layout.
// It keeps a display copy of the lobby controller's stage selection and sends every change
// through the controller.
//
// The start road: a press plays "GameStart" and, unless the screen's first 0.8 s are not over, a
// start is under way, the first tutorial block waits on this screen, the stage is locked (toast
// 14) or the stamina is short (the stamina purchase popup), checks the network and the server
// session, waits (at most 5 s) while saving is blocked in tutorial blocks 2 and 3, closes the
// sub-screens and popups, and asks the controller to start. A start that is refused or fails
// leaves the button usable again; a started one holds it until the battle reports its start or
// its game over. Every manager and layout reference is optional. Main thread only.

#include <cstdint>
#include <array>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/progress/quests/EGuideQuestCondition.h"
#include "game/progress/tutorial/ETutorialStep.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Animator;
class ParticleSystem;
class RectTransform;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class EventScheduleManager;
class LobbyRightButtonsConfigSO;
class EquipmentPackageManager;
struct EquipmentPackageData;
class GemPackageManager;
struct GemPackageSO;
class LimitedPackageManager;
class LobbyUIManager;
class PlayerDataManager;
class TimeManager;
class PlayerInfoHUD;
class RedDotComponent;
class TutorialManager;
struct ContentUnlockEventData;
struct ContentsContinueClaimChangedEventData;
struct PlayerLevelChangedData;
struct GameOverEventData;
struct InGameStartRequestedMessage;
struct TutorialUIActivationEvent;
struct TreasureBoxClickEventData;
struct TreasureBoxStateChangedEventData;
struct NewbieTrainingUIClosedMessage;
struct NewbieTrainingMilestoneEventData;
struct FreeRewardEventData;
struct GuideQuestProgressEventData;
struct GuildJoinedMessage;
struct GuildLeftMessage;
struct GuildMainRedDotChangedMessage;
struct GuildPersonnelOfficeClosedMessage;
class MinionRentalFlag;
class StageTreasureBoxSystemComponent;
class StageTypeTapComponent;
class TreasureBoxPreviewPopup;
struct StageDataSO;

class LobbyMainUI : public UIBase {
 public:
  static constexpr int32_t START_BLOCK_MS = 800;  // unscaled
  static constexpr int32_t PATROL_LOCKED_TOAST_ID = 3;
  static constexpr float START_GUIDE_DELAY_SECONDS = 3.0f;
  static constexpr int32_t START_GUIDE_CLEAR_STAGE = 2005;
  static constexpr int32_t SAVE_BLOCK_POLL_MS = 100;  // unscaled
  static constexpr int32_t SAVE_BLOCK_MAX_POLLS = 50;
  static constexpr float SESSION_CHECK_DELAY_SECONDS = 3.0f;
  static constexpr float SESSION_CHECK_TIMEOUT_SECONDS = 10.0f;
  static constexpr float START_FAILED_TOAST_SECONDS = 2.0f;
  static constexpr int32_t STAGE_SYNC_FRAMES = 3;

  // ---- layout ----
  // stays empty: no animation of the lobby answers the track flag; the track's look is the
  // arrows' sprites and the track tabs, which the screen sets itself.
  engine::Ref<engine::Animator> _animator;  // stays empty (see above)
  std::string _animatorParameterName = "IsNormal";
  engine::Ref<engine::GameObject> _gameStartGuideObject;
  engine::Ref<engine::Button> _previousStageButton;
  engine::Ref<engine::Button> _nextStageButton;
  engine::Ref<engine::Text> _stageNameText;
  engine::Ref<engine::Text> _stageNameShadowText;
  engine::Ref<engine::Text> _bestDefenseRecordText;
  engine::Ref<engine::Text> _normalStageText;
  engine::Ref<engine::Text> _eliteStageText;
  engine::Ref<engine::ParticleSystem> _stageChangeParticle1;
  engine::Ref<engine::ParticleSystem> _stageChangeParticle2;
  engine::Ref<engine::GameObject> _clearListUnitsContainer;
  // The stage's monster icons (boss, elites, then the waves' enemies; the last repeated to three) and,
  // for a stage the player keeps failing, up to four recommended heroes in the container above.
  engine::Ref<engine::Image> _lobbyMonsterIcon1;
  engine::Ref<engine::Image> _lobbyMonsterIcon2;
  engine::Ref<engine::Image> _lobbyMonsterIcon3;
  std::array<engine::Ref<engine::Image>, 4> _recommendUnitImages;
  // Open the stage information popup on the selected stage (the clear-list buttons on its clear
  // list); the treasure-box list opens the list of the current track's boxes.
  engine::Ref<engine::Button> _stageInfoButton;
  engine::Ref<engine::Button> _clearListArrowButton;
  engine::Ref<engine::Button> _clearListUnitBoxButton;
  engine::Ref<engine::Button> _treasureBoxListButton;
  // The normal and elite tabs, and the selected stage's treasure-box strip.
  engine::Ref<StageTypeTapComponent> _stageTypeTapComponent;
  engine::Ref<StageTreasureBoxSystemComponent> stageTreasureBoxSystem;
  engine::Ref<TreasureBoxPreviewPopup> _treasureBoxPreviewPopup;
  engine::Ref<engine::Button> _gameStartButton;
  // Always shown, drawn grey with the lock mark until their content opens: patrol (PatrolUI, toast 3
  // while locked) and the dungeon selection (DungeonSelectUI, "unlock_level_format" while locked).
  engine::Ref<engine::Button> _patrolButton;
  engine::Ref<engine::Image> _patrolButtonImage;
  engine::Ref<engine::GameObject> _patrolButtonIcon;
  engine::Ref<engine::GameObject> _patrolButtonIconNoAnimation;
  engine::Ref<engine::Image> _patrolButtonLockIcon;
  engine::Ref<engine::Text> _patrolButtonText;
  engine::Ref<engine::Button> _dungeonButton;
  engine::Ref<engine::Image> _dungeonButtonImage;
  engine::Ref<engine::Image> _dungeonButtonIconImage;
  engine::Ref<engine::Image> _dungeonButtonLockIcon;
  engine::Ref<engine::Text> _dungeonButtonText;
  engine::Ref<engine::GameObject> _dungeonButtonVFX;
  engine::Ref<engine::Button> _membershipButton;
  // The newbie training screen; shown while `Feature_NewbieTraining` is open and a reward is left.
  engine::Ref<engine::Button> _newbieTrainingButton;
  // Opens the battle pass hub; shown once `Feature_BattlePass` is open.
  engine::Ref<engine::Button> _battlePassButton;
  engine::Ref<engine::GameObject> _rightButtonsRoot;
  // ---- right column (its direct children are the buttons; the toggle below it folds them) ----
  static constexpr float RIGHT_BUTTONS_TOGGLE_SECONDS = 0.25f;
  static constexpr const char* RIGHT_BUTTONS_CONFIG_PATH = "ScriptableObjects/LobbyRightButtonsConfig";
  engine::Ref<engine::Button> _rightButtonToggle;
  engine::Ref<engine::RectTransform> _rightButtonsRect;
  engine::Ref<engine::GameObject> _rightButtonToggleRedDot;
  std::vector<engine::Ref<engine::Button>> _toggleControlledButtons;
  std::shared_ptr<const LobbyRightButtonsConfigSO> _rightButtonsConfigSO;
  engine::Ref<engine::Button> _eventButton;
  // Shown once `Feature_RankingBoard` is unlocked: the stage ranking board, or the
  // "ranking_aggregating" toast while the remote switch says the rankings are being tallied.
  engine::Ref<engine::Button> _rankingBoardButton;
  engine::Ref<engine::Button> _dailyQuestButton;
  engine::Ref<engine::Button> _contentsContinueButton;
  // The Ark lobby: shown while `Dungeon_Ark` is unlocked and the Ark schedule holds (an unclaimed
  // Ark reward, or Friday to Sunday on the server's clock); its badge is "Lobby.Ark.Entry".
  engine::Ref<engine::Button> _arkLobbyButton;
  engine::Ref<RedDotComponent> _arkLobbyButtonRedDot;
  engine::Ref<engine::Text> _gameStartText;
  // The training screen's badge ("Lobby.NewbieTraining"; taken from the button or added when unset).
  engine::Ref<RedDotComponent> _newbieTrainingRedDot;
  // The start-up offers (newbie packages, first-purchase benefit): hidden below three plays, then
  // shown until the offer is used up; shown without their manager or the profile.
  engine::Ref<engine::Button> _newbieButton;
  engine::Ref<engine::Button> _firstPurchaseButton;
  // The daily shop screen, always shown; its badge is the daily shop's free items ("Lobby.Shop.Daily").
  engine::Ref<engine::Button> _dailyShopButton;
  engine::Ref<RedDotComponent> _dailyShopRedDot;
  // The special-price shop while `Feature_SpecialPriceShop` is open and the shop runs.
  engine::Ref<engine::Button> _specialPriceShopButton;
  engine::Ref<RedDotComponent> _specialPriceShopRedDot;
  // The infinity-craft event while it runs, re-evaluated every second through the time manager.
  engine::Ref<engine::Button> _infinityCraftButton;
  engine::Ref<TimeManager> _infinityCraftTimeManager;
  engine::Ref<RedDotComponent> _infinityCraftRedDot;
  // The relic gacha once `Feature_Relic` is open and the remote switch allows it; hides the guide
  // quest panel while shown.
  engine::Ref<engine::Button> _relicGachaButton;
  engine::Ref<engine::GameObject> _guideQuestPanel;
  engine::Ref<engine::Text> _guideQuestTitleText;
  engine::Ref<engine::Text> _guideQuestProgressText;
  engine::Ref<engine::Button> _guideQuestClaimButton;
  // The offer icons, each evaluated once a second (unscaled) and on its manager's change event;
  // hidden without their manager.
  engine::Ref<engine::GameObject> _equipmentPackageIconRoot;
  engine::Ref<engine::Button> _equipmentPackageButton;
  engine::Ref<EquipmentPackageManager> _equipmentPackageManager;
  engine::Ref<engine::GameObject> _limitedPackageIconRoot;
  engine::Ref<engine::Button> _limitedPackageButton;
  engine::Ref<LimitedPackageManager> _limitedPackageManager;
  engine::Ref<engine::GameObject> _gemPackageIconRoot;
  engine::Ref<engine::Button> _gemPackageButton;
  engine::Ref<GemPackageManager> _gemPackageManager;
  // The guild minion rental: the flag of the picked lender and the rental office's button, both
  // shown only while the guild content is open and the guild's badge data says the player has a
  // guild (never without the guild manager).
  engine::Ref<MinionRentalFlag> _minionRentalFlag;
  engine::Ref<engine::Button> _minionRentalButton;
  // Developer aids: only debug builds put them in the layout or bind them (the delete asks nothing).
  engine::Ref<engine::Button> _deleteDataButton;
  engine::Ref<engine::Button> _testAddKitButton;
  engine::Ref<engine::Button> _testEquipButton;
  engine::Ref<engine::Button> _testBattlePassButton;
  engine::Ref<engine::Button> _testBattlePassButton2;
#ifdef NDEBUG
  static constexpr bool DEVELOPER_AIDS = false;
#else
  static constexpr bool DEVELOPER_AIDS = true;
#endif
  std::shared_ptr<const engine::Sprite> _nomalStageNaviButtonSprite;
  std::shared_ptr<const engine::Sprite> _nomalStageNaviButtonSpriteForPrev;
  std::shared_ptr<const engine::Sprite> _eliteStageNaviButtonSprite;
  std::shared_ptr<const engine::Sprite> _eliteStageNaviButtonSpriteForPrev;

  // ---- state ----
  bool IsInitialized = false;
  // Lays the right-hand column out again (shown buttons top-down) when the event button's state
  // differs from the one last laid out.
  void TryRefreshRightButtonsLayout(bool isEventButtonShown);
  // The right column collapsed at once and laid out again (toggle shown past the threshold).
  void RefreshRightButtonsLayout();
  void OnDropdownToggleClicked();
  void HandleRedDotStateChangedForToggle(const std::string& nodeID, bool active);
  void UpdateToggleRedDot();
  // Binds the toggle (its only listener) and the red-dot handler (exactly once).
  void BindDropdownToggle();
  bool IsDropdownExpanded() const { return _isDropdownExpanded; }
  int32_t ControlledCount() const;
  std::vector<engine::RectTransform*> ActiveChildren() const;
  std::vector<engine::RectTransform*> BuildCollapsedDisplay(const std::vector<engine::RectTransform*>& active) const;
  float CalcContentHeight(const std::vector<engine::RectTransform*>& list, int32_t count) const;
  float CalcToggleTargetPosY(engine::RectTransform* target) const;
  void UpdateBattlePassButton();
  void RefreshNewbieTrainingButton();
  void RefreshRankingBoardButton();
  void RefreshArkLobbyButton();
  // The Ark button's badge: the field's, else the button's own, else a new one ("Lobby.Ark.Entry"
  // when unset), joined to the red-dot tree.
  void BindArkLobbyRedDot();
  bool IsArkButtonVisibleBySchedule() const;
  void OnArkLobbyButtonClicked();
  void OnRankingBoardButtonClicked();
  void OnDailyQuestClicked();
  // The roadmap button shows until every entry is claimed and the player is at the hide level.
  void RefreshContentsContinueButtonVisible();
  void OnContentsContinueClicked();
  // ---- the other feature buttons ----
  static constexpr int32_t OFFER_MIN_PLAYS = 3;
  static constexpr const char* GUIDE_QUEST_PROGRESS_FORMAT = "<color={0}>{1}</color>/<color={2}>{3}</color>";
  static constexpr const char* GUIDE_QUEST_SHORT_COLOR = "#FF4444";
  static constexpr const char* GUIDE_QUEST_DONE_COLOR = "#519181";
  static bool ShouldShowOfferButton(bool hasManager, const PlayerDataManager* profile, bool usedUp);
  void RefreshNewbieButton();
  void RefreshFirstPurchaseButton();
  void RefreshSpecialPriceShopButton();
  void OnSpecialPriceShopClicked();
  void RefreshInfinityCraftButton();
  void OnInfinityCraftTimeTicked(int32_t secondsLeftInDay);
  void OnInfinityCraftClicked();
  void RefreshRelicGachaButton();
  void OnRelicGachaClicked();
  // Presses the elite tab as a player would (the clear guide's elite box).
  void InvokeEliteStageButton();
  void UpdateGuideQuestUI();
  // The panel's progress line: 1 of 1 (or 0 of 1) for the stage-clear conditions.
  static std::string FormatGuideQuestProgress(EGuideQuestCondition condition, int32_t progress, int32_t required);
  void OnGuideQuestClaimClicked();
  void OnEventButtonClicked();
  void OnSettingsClicked();
  void UpdateArkLobbyButtonVisibility() { RefreshArkLobbyButton(); }
  static constexpr int32_t PACKAGE_ICON_POLL_MS = 1000;
  static constexpr float PACKAGE_NOT_FOUND_SECONDS = 1.5f;
  void UpdateEquipmentPackageIcon();
  void UpdateLimitedPackageIcon();
  void UpdateGemPackageIcon();
  void OnGemPackageChanged(const GemPackageSO* package);
  void OnEquipmentPackageChanged(const EquipmentPackageData* package);
  void OnLimitedPackageStateChanged();
  void OnEquipmentPackageIconClicked();
  void OnLimitedPackageIconClicked();
  void OnGemPackageIconClicked();
  bool IsPackageIconLoopRunning(size_t icon) const { return icon < _packageIconCts.size() && _packageIconCts[icon] != nullptr; }
  void RefreshMinionRentalFlag();
  void OnMinionRentalButtonClicked();
  // Loads the guild's badge data when it is missing, then draws the flag and, for a guild member,
  // warms the guild cache (not awaited). Runs once per screen, started at set-up.
  engine::Task<> PreloadGuildCacheAndRefreshRentalFlagAsync();
  engine::Task<> PrewarmGuildSubCachesAsync();
  static constexpr int32_t RECOMMEND_MIN_STAGE = 10;
  static constexpr int32_t RECOMMEND_MAX_STAGE = 80;
  static constexpr int32_t RECOMMEND_AFTER_FAILURES = 2;
  bool ShouldShowRecommend(const StageDataSO& stage) const;
  void UpdateRecommendUnitIcons(const StageDataSO& stage);
  // The rows under the monsters (the best record, the recommended heroes, the clear list's door)
  // stand centred together, `STAGE_ROWS_GAP` apart, whichever of them the stage shows.
  void RestackStageRows();
  static constexpr float STAGE_ROWS_GAP = 40.0f;
  // Only the latest refresh sets the icons: a slower earlier load finds a newer generation and drops
  // what it found.
  engine::Task<> UpdateLobbyMonsterIconsAsync(std::shared_ptr<StageDataSO> stage);
  engine::Task<std::vector<int32_t>> GetNormalEnemyIDsAsync(std::shared_ptr<StageDataSO> stage,
                                                            std::vector<int32_t> excluded);
  void OnPatrolButtonClicked();
  void OnDungeonButtonClicked();
  // The locked or open look of the patrol and dungeon buttons (nothing without the unlock manager).
  void UpdatePatrolAndDungeonLocks();
  EStageType CurrentStageType() const { return _currentStageType; }
  int32_t SelectedStageID() const { return _selectedStageID; }
  const std::vector<int32_t>& AvailableStageIDs() const { return _availableStageIDs; }
  const std::vector<int32_t>& UnlockedStages() const { return _unlockedStages; }
  bool IsGameStarting() const { return _isGameStarting; }
  bool IsGameStartButtonBlocked() const { return _isGameStartButtonBlocked; }

  // ---- operations other screens call ----
  void SetSelectedStage(int32_t stageID);
  void SwitchStageType(EStageType stageType);
  void UpdateUnlockedStages(const std::vector<int32_t>& unlockedStages);
  // The element rectangles of the game start, patrol and dungeon buttons (the tutorial points at
  // them), or null when the button is not set.
  engine::RectTransform* GetGameStartButtonTransform() const;
  engine::RectTransform* GetPatrolButtonTransform() const;
  engine::RectTransform* GetDungeonButtonTransform() const;

  // ---- panel ----
  void RefreshLocalStageData();
  void UpdateStageSelection();
  void UpdateCurrentStageInfo();
  void UpdateStageNavigationButtons();
  void UpdateLocalizationText();
  void UpdateAnimatorParameter();
  void OnPreviousStageClicked();
  void OnNextStageClicked();
  void OnStageInfoClicked();
  void OnClearListClicked();
  void OnTreasureBoxListClicked();
  // The best record line of a stage: perfect clear, remaining health, best time, or empty.
  std::string BestRecordText(int32_t stageID);

  // ---- start road ----
  void OnGameStartClicked();
  engine::Task<> OnGameStartClickedAsync();
  // Presses in the first START_BLOCK_MS after the screen starts are ignored; meanwhile the start
  // button reads as not interactable (a group of its own, so the stage lock's state stays apart).
  engine::Task<> StartGameStartButtonBlockAsync();
  void SetGameStartButtonBlocked(bool blocked);
  engine::Task<> StartGameStartGuideCheckAsync();
  bool CheckGameStartGuideConditions();

  void HandleTutorialUIActivation(const TutorialUIActivationEvent& event);
  void HandleInGameStartRequested(const InGameStartRequestedMessage& message);
  void HandleGameOverForLobby(const GameOverEventData& data);
  // A touched box: an available one claims every available box of its stage and shows what was
  // granted; any other is previewed (not while the treasure-box list is open: the list previews).
  void HandleTreasureBoxClicked(const TreasureBoxClickEventData& data);
  void HandleTreasureBoxStateChanged(const TreasureBoxStateChangedEventData& data);
  // The strip shows the selected stage's boxes (emptied for a stage without a reward row).
  void UpdateStageTreasureBoxInfo();
  void OnStageTypeChangedFromTap(EStageType stageType);

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;
  engine::Task<> OpenedAsync(UIParams param) override;
  void OnShowWhileOpen(const UIParams& param) override;

 private:
  // The right column's settings asset (loaded when the template set none) and the toggle's binding.
  void InitializeRightButtons();
  void ReleaseRightButtons();
  int32_t Threshold() const;
  bool IsToggleControlled(const engine::RectTransform* child) const;
  void CollapseDropdownInstant();
  void ApplyDisplayedChildren(const std::vector<engine::RectTransform*>& list);
  void SetRightButtonsHeight(float height, bool animate);
  void SetTogglePosY(float y, bool animate);
  bool _isDropdownExpanded = false;
  engine::TweenPtr _rightButtonsHeightTween;
  engine::TweenPtr _toggleAnchorYTween;
  std::optional<bool> _lastEventUIActiveState;
  bool _redDotBound = false;
  uint64_t _monsterIconGeneration = 0;
  void LayoutRightButtons();
  void HandleContentUnlocked(const ContentUnlockEventData& data);
  void HandleNewbieTrainingUIClosed(const NewbieTrainingUIClosedMessage&) { RefreshNewbieTrainingButton(); }
  void HandleContentsContinueClaimChanged(const ContentsContinueClaimChangedEventData&) { RefreshContentsContinueButtonVisible(); }
  void HandlePlayerLevelChanged(const PlayerLevelChangedData&) {
    RefreshContentsContinueButtonVisible();
    UpdatePatrolAndDungeonLocks();
    UpdateBattlePassButton();
    RefreshRankingBoardButton();
    RefreshRelicGachaButton();
  }
  void OnFreeRewardEvent(const FreeRewardEventData&);
  void HandleNewbieTrainingMilestoneClaimed(const NewbieTrainingMilestoneEventData&) { RefreshNewbieTrainingButton(); }
  void OnGuideQuestProgress(const GuideQuestProgressEventData&);
  void HandleGuildJoinedForRental(const GuildJoinedMessage&) { RefreshMinionRentalFlag(); }
  void HandleGuildLeftForRental(const GuildLeftMessage&) { RefreshMinionRentalFlag(); }
  void HandlePersonnelOfficeClosed(const GuildPersonnelOfficeClosedMessage&) { RefreshMinionRentalFlag(); }
  void HandleGuildMainRedDotChangedForRental(const GuildMainRedDotChangedMessage&) { RefreshMinionRentalFlag(); }
  // The set-up steps of the feature buttons, run by InitializeUI in its order.
  void BindFeatureButtons();
  void SetupSpecialPriceShop();
  void SetupInfinityCraft();
  void BindNewbieTrainingRedDot();
  void SetupMinionRental();
  void InitializeEquipmentPackageIcon();
  void InitializeLimitedPackageIcon();
  void InitializeGemPackageIcon();
  void StartPackageIconLoop(size_t icon, void (LobbyMainUI::*evaluate)());
  engine::Task<> RunPackageIconLoopAsync(void (LobbyMainUI::*evaluate)(), engine::CancellationToken token);
  void StopPackageIconLoops();
  void SetupDeveloperAids();
  void RemoveFeatureButtonListeners();
  void OnDeleteDataClicked();
  void OnTestAddKitClicked();
  void InitializeUI();
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  engine::Task<> InitializeStageDataAsync();
  void RestartStageChangeParticles();
  void StepStage(bool next);
  bool IsStageUnlocked(int32_t stageID) const;

  LobbyUIManager* _lobbyUIManager = nullptr;
  TutorialManager* _tutorialManager = nullptr;
  PlayerDataManager* _playerDataManager = nullptr;

  EStageType _currentStageType = EStageType::Normal;
  std::vector<int32_t> _availableStageIDs;
  std::vector<int32_t> _unlockedStages;
  int32_t _currentStageIndex = 0;
  int32_t _selectedStageID = StageUnlockManager::FIRST_STAGE_ID;
  bool _isTutorialActive = false;
  ETutorialStep _currentTutorialStep{};
  bool _isGameStarting = false;
  bool _isGameStartButtonBlocked = false;
  std::string _highTime;
  float _gameStartGuideTimer = 0.0f;
  bool _isCheckingGameStartGuide = false;
  pellum::IMessageBrokerService* _broker = nullptr;
  EventScheduleManager* _eventScheduleManager = nullptr;
  engine::EventHandle _infinityCraftTickHandle{};
  // The equipment, limited and gem package loops' stop signals.
  std::array<std::unique_ptr<engine::CancellationTokenSource>, 3> _packageIconCts;
};

}  // namespace game
