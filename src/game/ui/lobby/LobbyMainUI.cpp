/*
 * Runs the lobby's main screen: it shows one selected stage, steps through stages and tracks,
 * opens other screens from its buttons and starts a game. Start binds buttons and broker events,
 * then launches coroutines for the first stage display, the start guide and a short block of the
 * start button. The selection belongs to LobbyStageModule; this screen keeps a copy, so a change
 * goes to the module first, then through RefreshLocalStageData, then UpdateStageSelection. Buttons
 * in the right column call LayoutRightButtons when their visibility may have changed. OnDestroy
 * removes the callbacks, since the broker and the static tab event can outlive the screen.
 */
#include "game/meta/membership/MembershipUIHelper.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/lobby/LobbyMainUI.h"

#include "game/core/automation/TapHold.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/battle/stage/StageManager.h"
#include "game/data/stage/WaveDataData.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/lobby/dungeon/DungeonSelectUI.h"

#include "game/meta/passes/ui/AllBattlePassUI.h"
#include "game/progress/quests/ui/DailyQuestUI.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/roadmap/ui/ContentsContinueTimelineUI.h"
#include "game/progress/roadmap/ui/ContentsContinueUI.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/core/ManagerLookup.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/GuildMessages.h"
#include "game/core/util/RLog.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/services/analytics/FirebaseRemoteConfigManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/social/rankings/RankingInfoPopup.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyPopupModule.h"
#include "game/ui/lobby/LobbyStageModule.h"
#include "game/ui/lobby/stage_info/StageInfoPopupUI.h"
#include "game/progress/quests/NewbieTrainingManager.h"
#include "game/progress/quests/ui/NewbieTrainingUI.h"
#include "game/ui/lobby/treasure_boxes/StageTreasureBoxSystemComponent.h"
#include "game/ui/lobby/treasure_boxes/StageTypeTapComponent.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxPreviewPopup.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"
#include "game/ui/lobby/LobbyRewardModule.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr engine::Color WHITE = engine::Color::White();
constexpr engine::Color GREY{0.5f, 0.5f, 0.5f, 1.0f};

// A null sprite leaves the image's present sprite alone, which lets the start button be tinted
// without changing its picture. The colour goes to an Image on the button's own object; without
// one, only the interactable state changes.
void SetLook(engine::Button* button, bool interactable, engine::Color color,
             const std::shared_ptr<const engine::Sprite>& sprite) {
  if (button == nullptr) return;
  button->SetInteractable(interactable);
  if (auto* image = button->GetComponent<engine::Image>()) {
    if (sprite != nullptr) image->SetSprite(sprite);
    image->SetColor(color);
  }
}

}  // namespace

void LobbyMainUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::UI;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
}

engine::Task<> LobbyMainUI::OpenedAsync(UIParams param) {
  // Taken before the await, because afterwards this may point to a destroyed screen; the weak
  // reference is what can still be tested.
  engine::Ref<LobbyMainUI> self(this);
  co_await UIBase::OpenedAsync(std::move(param));
  // The screen may have gone with its scene while its opening ran.
  if (self) LayoutRightButtons();
}

// The Lobby tab pressed again while the screen is open: the column stands folded again.
void LobbyMainUI::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  LayoutRightButtons();
}

// InitializeUI comes first because it fills the manager pointers that the event handlers and the
// stage set-up read. The coroutines are started and not awaited, so Start returns while they are
// still waiting.
void LobbyMainUI::Start() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) {
    if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->SetBottomTab(EBottomTabType::Lobby);
  }
  InitializeUI();
  SubscribeToEvents();
  InitializeStageDataAsync().Forget();
  // The panel reads the relic-gacha button as the set-up left it.
  UpdateGuideQuestUI();
  StartGameStartGuideCheckAsync().Forget();
  StartGameStartButtonBlockAsync().Forget();
}

// The broker and the static tab event hold callbacks keyed by this object; left in place, they
// would call into a destroyed screen. Clearing the guide flag also ends the loop in
// StartGameStartGuideCheckAsync at its next test.
void LobbyMainUI::OnDestroy() {
  UnsubscribeFromEvents();
  StageTypeTapComponent::OnStageTypeChanged().RemoveAll(this);
  if (engine::Button* button = _arkLobbyButton.Get()) button->onClick.RemoveAll(this);
  RemoveFeatureButtonListeners();
  ReleaseRightButtons();
  _isCheckingGameStartGuide = false;
}

// The three manager pointers are taken before anything else because later steps read them: the
// treasure-box strip needs _lobbyUIManager, and the Ark and roadmap buttons need
// _playerDataManager. Each button reference may be empty, and its binding is then skipped.
void LobbyMainUI::InitializeUI() {
  _lobbyUIManager = FindManagerQuietly<LobbyUIManager>();
  _tutorialManager = FindManagerQuietly<TutorialManager>();
  _playerDataManager = FindManagerQuietly<PlayerDataManager>();
  if (engine::Button* button = _previousStageButton.Get()) button->onClick.Add(this, [this] { OnPreviousStageClicked(); });
  if (engine::Button* button = _nextStageButton.Get()) button->onClick.Add(this, [this] { OnNextStageClicked(); });
  if (engine::Button* button = _stageInfoButton.Get()) button->onClick.Add(this, [this] { OnStageInfoClicked(); });
  // The arrow and the unit box are two ways to the same clear list, so they share one handler.
  for (const auto* ref : {&_clearListArrowButton, &_clearListUnitBoxButton})
    if (engine::Button* button = ref->Get()) button->onClick.Add(this, [this] { OnClearListClicked(); });
  if (engine::Button* button = _gameStartButton.Get()) button->onClick.Add(this, [this] { OnGameStartClicked(); });
  // The feature buttons and their set-ups, in this order (later steps read what earlier ones left).
  BindFeatureButtons();
  InitializeEquipmentPackageIcon();
  SetupSpecialPriceShop();
  SetupInfinityCraft();
  InitializeLimitedPackageIcon();
  InitializeGemPackageIcon();
  SetupDeveloperAids();
  if (engine::Button* button = _arkLobbyButton.Get()) button->onClick.Add(this, [this] { OnArkLobbyButtonClicked(); });
  BindArkLobbyRedDot();
  if (engine::Button* button = _dungeonButton.Get()) button->onClick.Add(this, [this] { OnDungeonButtonClicked(); });
  if (StageTreasureBoxSystemComponent* strip = stageTreasureBoxSystem.Get()) {
    if (_lobbyUIManager != nullptr) _lobbyUIManager->InitializeTreasureBoxSystem(strip);
  }
  // An error in the preview popup is logged and set-up goes on. Without this catch, the locks, the
  // visibility checks and the tab subscription below would be skipped as well.
  try {
    if (TreasureBoxPreviewPopup* preview = _treasureBoxPreviewPopup.Get()) {
      preview->gameObject()->SetActive(false);
      if (_lobbyUIManager != nullptr) _lobbyUIManager->SetTreasureBoxPreviewPopup(preview);
    }
  } catch (...) {
    RLog::LogError("보상상자 미리보기 팝업 초기화 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  UpdatePatrolAndDungeonLocks();
  RefreshArkLobbyButton();
  UpdateBattlePassButton();
  RefreshRankingBoardButton();
  // The event is static, not owned by this screen's tabs, so the entry is keyed by this and has to
  // be removed in OnDestroy.
  StageTypeTapComponent::OnStageTypeChanged().Add(this, &LobbyMainUI::OnStageTypeChangedFromTap);
  UpdateAnimatorParameter();
  UpdateLocalizationText();
  RefreshFirstPurchaseButton();
  RefreshNewbieButton();
  BindNewbieTrainingRedDot();
  RefreshNewbieTrainingButton();
  RefreshContentsContinueButtonVisible();
  RefreshRelicGachaButton();
  SetupMinionRental();
  InitializeRightButtons();
  // Some refreshes above already laid the column out, but this pass comes after
  // InitializeRightButtons and after the visibility checks, so it measures the final set of shown
  // buttons.
  LayoutRightButtons();
}

// Shown only when both managers exist, the content is unlocked and some reward is still unclaimed;
// any missing manager hides it. The column is laid out on each call, even if the visibility did
// not change.
void LobbyMainUI::RefreshNewbieTrainingButton() {
  engine::Button* button = _newbieTrainingButton.Get();
  if (button == nullptr) return;
  const auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  const auto* training = FindManagerQuietly<NewbieTrainingManager>();
  button->gameObject()->SetActive(unlocks != nullptr && training != nullptr &&
                                  unlocks->IsContentUnlocked(EContentType::Feature_NewbieTraining) &&
                                  !training->IsAllRewardsClaimed());
  LayoutRightButtons();
}

// Only paints the locked look. The buttons stay pressable, so a press on a locked one can explain
// the lock with a toast. Without the unlock manager the present look is left as it is.
void LobbyMainUI::UpdatePatrolAndDungeonLocks() {
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return;
  static constexpr engine::Color LOCKED{0.5f, 0.5f, 0.5f, 1.0f};
  auto look = [unlocks](bool open, std::initializer_list<engine::Graphic*> tinted, engine::Image* lock) {
    for (engine::Graphic* graphic : tinted)
      if (graphic != nullptr) graphic->SetColor(open ? engine::Color::White() : LOCKED);
    if (lock != nullptr) {
      lock->SetSprite(unlocks->LockSprite());
      lock->gameObject()->SetActive(!open);
    }
  };
  const bool patrol = unlocks->IsContentUnlocked(EContentType::Feature_Patrol);
  look(patrol, {_patrolButtonImage.Get(), _patrolButtonText.Get()}, _patrolButtonLockIcon.Get());
  // The animated icon and the still one take turns: unlocked shows the moving one, locked the
  // still one. The still icon is switched only when the animated one is set, so the two are not
  // left both hidden by a missing reference.
  if (engine::GameObject* animated = _patrolButtonIcon.Get()) {
    animated->SetActive(patrol);
    if (engine::GameObject* still = _patrolButtonIconNoAnimation.Get()) still->SetActive(!patrol);
  }
  const bool dungeon = unlocks->IsContentUnlocked(EContentType::Feature_Dungeon);
  look(dungeon, {_dungeonButtonImage.Get(), _dungeonButtonIconImage.Get(), _dungeonButtonText.Get()},
       _dungeonButtonLockIcon.Get());
  if (engine::GameObject* glow = _dungeonButtonVFX.Get()) glow->SetActive(dungeon);
}

// Only a definite lock stops the press: when the unlock manager is missing the screen opens all
// the same. OnDungeonButtonClicked follows the same rule.
void LobbyMainUI::OnPatrolButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks != nullptr && !unlocks->IsContentUnlocked(EContentType::Feature_Patrol)) {
    ToastManager::ShowToast(PATROL_LOCKED_TOAST_ID);
    return;
  }
  // Opened by screen name through the registry, so this code needs no patrol screen type, unlike
  // the dungeon screen, which is shown by its class.
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, ScreenNames::PATROL_UI);
}

void LobbyMainUI::OnDungeonButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks != nullptr && !unlocks->IsContentUnlocked(EContentType::Feature_Dungeon)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(
                                "unlock_level_format", unlocks->GetRequiredLevelForContent(EContentType::Feature_Dungeon)),
                            0.2f, ToastType::Default);
    return;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<DungeonSelectUI>();
}

// Each message type subscribed here has a matching line in UnsubscribeFromEvents, and a new one
// needs both; otherwise the broker would keep a callback to a destroyed screen. Without a broker
// the screen still works but hears no messages. The pointer is kept so that the same broker can be
// recognised at the end.
void LobbyMainUI::SubscribeToEvents() {
  _broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_broker == nullptr) return;
  _broker->Subscribe<PlayerLevelChangedData>(this, &LobbyMainUI::HandlePlayerLevelChanged);
  _broker->Subscribe<TreasureBoxClickEventData>(this, &LobbyMainUI::HandleTreasureBoxClicked);
  _broker->Subscribe<TreasureBoxStateChangedEventData>(this, &LobbyMainUI::HandleTreasureBoxStateChanged);
  _broker->Subscribe<GuideQuestProgressEventData>(this, &LobbyMainUI::OnGuideQuestProgress);
  _broker->Subscribe<TutorialUIActivationEvent>(this, &LobbyMainUI::HandleTutorialUIActivation);
  _broker->Subscribe<InGameStartRequestedMessage>(this, &LobbyMainUI::HandleInGameStartRequested);
  _broker->Subscribe<GameOverEventData>(this, &LobbyMainUI::HandleGameOverForLobby);
  _broker->Subscribe<FreeRewardEventData>(this, &LobbyMainUI::OnFreeRewardEvent);
  _broker->Subscribe<ContentUnlockEventData>(this, &LobbyMainUI::HandleContentUnlocked);
  _broker->Subscribe<NewbieTrainingUIClosedMessage>(this, &LobbyMainUI::HandleNewbieTrainingUIClosed);
  _broker->Subscribe<NewbieTrainingMilestoneEventData>(this, &LobbyMainUI::HandleNewbieTrainingMilestoneClaimed);
  _broker->Subscribe<ContentsContinueClaimChangedEventData>(this, &LobbyMainUI::HandleContentsContinueClaimChanged);
  _broker->Subscribe<GuildJoinedMessage>(this, &LobbyMainUI::HandleGuildJoinedForRental);
  _broker->Subscribe<GuildLeftMessage>(this, &LobbyMainUI::HandleGuildLeftForRental);
  _broker->Subscribe<GuildPersonnelOfficeClosedMessage>(this, &LobbyMainUI::HandlePersonnelOfficeClosed);
  _broker->Subscribe<GuildMainRedDotChangedMessage>(this, &LobbyMainUI::HandleGuildMainRedDotChangedForRental);
}

void LobbyMainUI::UnsubscribeFromEvents() {
  // At shutdown the broker may be unbound first: only the one still bound is told.
  if (_broker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _broker) {
    _broker->Unsubscribe<PlayerLevelChangedData>(this);
    _broker->Unsubscribe<TreasureBoxClickEventData>(this);
    _broker->Unsubscribe<TreasureBoxStateChangedEventData>(this);
    _broker->Unsubscribe<GuideQuestProgressEventData>(this);
    _broker->Unsubscribe<TutorialUIActivationEvent>(this);
    _broker->Unsubscribe<InGameStartRequestedMessage>(this);
    _broker->Unsubscribe<GameOverEventData>(this);
    _broker->Unsubscribe<FreeRewardEventData>(this);
    _broker->Unsubscribe<ContentUnlockEventData>(this);
    _broker->Unsubscribe<NewbieTrainingUIClosedMessage>(this);
    _broker->Unsubscribe<NewbieTrainingMilestoneEventData>(this);
    _broker->Unsubscribe<ContentsContinueClaimChangedEventData>(this);
    _broker->Unsubscribe<GuildJoinedMessage>(this);
    _broker->Unsubscribe<GuildLeftMessage>(this);
    _broker->Unsubscribe<GuildPersonnelOfficeClosedMessage>(this);
    _broker->Unsubscribe<GuildMainRedDotChangedMessage>(this);
  }
  // Cleared on both paths, so a second call finds nothing to unsubscribe.
  _broker = nullptr;
}

// Waits STAGE_SYNC_FRAMES frames before the first read of the stage module, then checks for
// destruction, since the screen can close during the wait. The first read, the tabs, the animator
// and the panel follow in that order because each later step uses the copied track or stage.
engine::Task<> LobbyMainUI::InitializeStageDataAsync() {
  for (int32_t i = 0; i < STAGE_SYNC_FRAMES; ++i) co_await engine::NextFrame();
  if (IsDestroyed()) co_return;
  try {
    RefreshLocalStageData();
    // RefreshLocalStageData selects a tab only when the track changed, so the first selection has
    // to be made here for the case where the track equals the field's starting value.
    if (StageTypeTapComponent* tabs = _stageTypeTapComponent.Get()) tabs->SelectTab(_currentStageType);
    UpdateAnimatorParameter();
    if (!_availableStageIDs.empty()) UpdateStageSelection();
    // Set last, because the start-guide coroutine waits for it and should begin only after the
    // stage has been drawn.
    IsInitialized = true;
  } catch (...) {
    // IsInitialized stays false: this instance never shows the start guide.
  }
}

// ---- stage panel ----

void LobbyMainUI::UpdateLocalizationText() {
  if (engine::Text* text = _gameStartText.Get()) text->SetText(LocalizationManager::GetLocalizedText("game_start"));
  if (engine::Text* text = _normalStageText.Get())
    text->SetText(LocalizationManager::GetLocalizedText("patrol_normal_title"));
  if (engine::Text* text = _eliteStageText.Get()) text->SetText(LocalizationManager::GetLocalizedText("patrol_elite_title"));
  // Kept for BestRecordText, which builds the play-time line with it and looks the label up itself
  // while this is still empty.
  _highTime = LocalizationManager::GetLocalizedText("LocalizationTables", "ui_high_time");
  if (engine::Text* text = _patrolButtonText.Get()) text->SetText(LocalizationManager::GetLocalizedText("patrol_button"));
  if (engine::Text* text = _dungeonButtonText.Get()) text->SetText(LocalizationManager::GetLocalizedText("dungeon_button"));
  // The first text of each labelled button.
  const std::pair<engine::Button*, const char*> labels[] = {
      {_membershipButton.Get(), "membership_button"},     {_battlePassButton.Get(), "battle_pass_button"},
      {_rankingBoardButton.Get(), "ranking_board_button"}, {_dailyQuestButton.Get(), "daily_quest_button"},
      {_contentsContinueButton.Get(), "ContentsContinuePopupTitle"}, {_clearListUnitBoxButton.Get(), "clear_list_tab"}};
  for (const auto& [button, key] : labels)
    if (button != nullptr)
      if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->SetText(LocalizationManager::GetLocalizedText(key));
}

void LobbyMainUI::UpdateBattlePassButton() {
  engine::Button* button = _battlePassButton.Get();
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (button != nullptr) button->gameObject()->SetActive(unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_BattlePass));
}

// Copies the selection out of the stage module. With no module, or with a selected stage that can
// never be chosen, it returns before touching the stage fields, so the last good copy stays whole.
// Index and list are copied together because _currentStageIndex is a position in
// _availableStageIDs; one without the other could point outside the list.
void LobbyMainUI::RefreshLocalStageData() {
  UpdateBattlePassButton();
  LobbyStageModule* stages = _lobbyUIManager != nullptr ? _lobbyUIManager->GetStageModule() : nullptr;
  if (stages == nullptr || LobbyStageModule::IsNeverSelectable(stages->SelectedStageID())) return;
  _selectedStageID = stages->SelectedStageID();
  _currentStageIndex = stages->CurrentStageIndex();
  _availableStageIDs = stages->AvailableStageIDs();
  _unlockedStages = stages->UnlockedStages();
  // Remembered before it is overwritten, as the comparison below needs the old track.
  const EStageType previousType = _currentStageType;
  _currentStageType = stages->CurrentStageType();
  // A selection on the other track (a clear, the treasure-box list, a quest's shortcut) moves the
  // tabs with it.
  if (_currentStageType != previousType)
    if (StageTypeTapComponent* tabs = _stageTypeTapComponent.Get()) tabs->SelectTab(_currentStageType);
}

// Redraws from the copied fields and does not read the selection anew, so RefreshLocalStageData
// has to run first after a change. The hero holder is hidden at the start because
// UpdateCurrentStageInfo can return early and would then leave the last stage's heroes on view.
// Restacking comes last, on both paths, because it depends on which rows ended up shown.
void LobbyMainUI::UpdateStageSelection() {
  if (engine::GameObject* holder = _clearListUnitsContainer.Get()) holder->SetActive(false);
  if (_availableStageIDs.empty()) {
    RestackStageRows();
    return;
  }
  UpdateCurrentStageInfo();
  UpdateStageNavigationButtons();
  UpdateStageTreasureBoxInfo();
  RestackStageRows();
}

// The row container is found as the parent of the clear-list button. Moving that button in the
// hierarchy therefore changes what gets stacked; if the parent is not a RectTransform, nothing is.
void LobbyMainUI::RestackStageRows() {
  engine::Button* door = _clearListUnitBoxButton.Get();
  auto* rows = door != nullptr ? dynamic_cast<engine::RectTransform*>(door->transform()->parent()) : nullptr;
  if (rows != nullptr) StackShownRows(*rows, STAGE_ROWS_GAP);
}

void LobbyMainUI::UpdateStageTreasureBoxInfo() {
  StageTreasureBoxSystemComponent* strip = stageTreasureBoxSystem.Get();
  if (strip == nullptr || _lobbyUIManager == nullptr) return;
  _lobbyUIManager->UpdateStageTreasureBoxInfo(_selectedStageID, strip);
}

void LobbyMainUI::HandleTreasureBoxStateChanged(const TreasureBoxStateChangedEventData& data) {
  if (StageTreasureBoxSystemComponent* strip = stageTreasureBoxSystem.Get())
    strip->UpdateTreasureBoxState(data.StageID, data.BoxType, data.NewState);
}

// The click sounds for any type, but only Normal and Elite switch the track. The animator is
// refreshed in each case, so it follows _currentStageType even when the switch did nothing.
void LobbyMainUI::OnStageTypeChangedFromTap(EStageType stageType) {
  AudioUtils::PlayButtonClick();
  if (stageType == EStageType::Normal || stageType == EStageType::Elite) SwitchStageType(stageType);
  UpdateAnimatorParameter();
}

bool LobbyMainUI::IsStageUnlocked(int32_t stageID) const {
  return std::find(_unlockedStages.begin(), _unlockedStages.end(), stageID) != _unlockedStages.end();
}

// A clear record wins over a play-time record, and the first match in each list decides. A perfect
// clear gives its own text, another clear gives the base health. A stage with neither record, or
// no player data at all, gives an empty string, which blanks the line.
std::string LobbyMainUI::BestRecordText(int32_t stageID) {
  if (_playerDataManager == nullptr) return {};
  for (const StageClearRecord& record : _playerDataManager->StageClearRecords()) {
    if (record.stageID != stageID) continue;
    if (record.isPerfectClear) return LocalizationManager::GetLocalizedText("perfect_clear_t");
    return LocalizationManager::GetLocalizedTextFormat("ui_high_hp", engine::SaturateFloatToInt32(record.baseHealthPercentage));
  }
  for (const StagePlayTimeRecordSaveData& record : _playerDataManager->StagePlayTimeRecords()) {
    // Written as a negated comparison so that a NaN time is skipped along with zero and negative
    // ones. The search then goes on, so a later record of the same stage can still be used.
    if (record.stageID != stageID || !(record.playTime > 0.0f)) continue;
    const std::string label = _highTime.empty() ? LocalizationManager::GetLocalizedText("ui_high_time") : _highTime;
    // Both parts are rounded down: 125.7 seconds gives 2 minutes (125.7 / 60 = 2.095) and 5
    // seconds (remainder 5.7), shown as 02:05 after the label. Minutes are not turned into hours,
    // so 3700 seconds reads 61:40.
    const int32_t minutes = engine::SaturateFloatToInt32(std::floor(record.playTime / 60.0f));
    const int32_t seconds = engine::SaturateFloatToInt32(std::floor(std::fmod(record.playTime, 60.0f)));
    return engine::Format("{0} {1:00}:{2:00}", label, minutes, seconds);
  }
  return {};
}

// Both name texts and the stage record are needed; if one is missing, nothing here changes,
// including the start button's state. A stage absent from _unlockedStages can still be viewed, but
// its start button is grey and not interactable.
void LobbyMainUI::UpdateCurrentStageInfo() {
  LobbyStageModule* stages = _lobbyUIManager != nullptr ? _lobbyUIManager->GetStageModule() : nullptr;
  std::shared_ptr<StageDataSO> record = stages != nullptr ? stages->GetCurrentStageData() : nullptr;
  if (!_stageNameText || !_stageNameShadowText || record == nullptr) return;
  const std::string name = LocalizationManager::GetLocalizedText("LocalizationTables", record->stageName);
  _stageNameText->SetText(name);
  _stageNameShadowText->SetText(name);
  if (engine::Text* text = _bestDefenseRecordText.Get()) text->SetText(BestRecordText(record->stageID));
  const bool unlocked = IsStageUnlocked(_selectedStageID);
  SetLook(_gameStartButton.Get(), unlocked, unlocked ? WHITE : GREY, nullptr);
  if (engine::Text* text = _gameStartText.Get()) text->SetColor(unlocked ? WHITE : GREY);
  UpdateRecommendUnitIcons(*record);
  // Not awaited: names and buttons appear at once and the icons follow when they are loaded. The
  // shared pointer passed along keeps the stage record alive until then.
  UpdateLobbyMonsterIconsAsync(record).Forget();
}

// ---- stage icons ----

bool LobbyMainUI::ShouldShowRecommend(const StageDataSO& stage) const {
  // The last three digits are the stage's number within its track, so 2015 and 3015 both give 15,
  // and one range of numbers serves both tracks.
  const int32_t number = stage.stageID % 1000;
  if (number < RECOMMEND_MIN_STAGE || number > RECOMMEND_MAX_STAGE) return false;
  if (_currentStageType != EStageType::Normal && _currentStageType != EStageType::Elite) return false;
  auto* profile = FindManagerQuietly<PlayerDataManager>();
  // The count has to exceed the limit; a count equal to RECOMMEND_AFTER_FAILURES does not show the
  // heroes yet. Without player data nothing is recommended.
  return profile != nullptr && profile->GetStageFailureCount(stage.stageID) > RECOMMEND_AFTER_FAILURES;
}

// The list is copied, then cut to the number of image slots, so the stage record itself is not
// changed. A stage that fails the check and a stage with an empty list end the same way, with the
// whole holder hidden.
void LobbyMainUI::UpdateRecommendUnitIcons(const StageDataSO& stage) {
  engine::GameObject* holder = _clearListUnitsContainer.Get();
  std::vector<EUnitType> heroes;
  if (ShouldShowRecommend(stage)) {
    heroes = stage.recommands;
    if (heroes.size() > _recommendUnitImages.size()) heroes.resize(_recommendUnitImages.size());
  }
  if (heroes.empty()) {
    if (holder != nullptr) holder->SetActive(false);
    return;
  }
  if (holder != nullptr) holder->SetActive(true);
  for (size_t i = 0; i < _recommendUnitImages.size(); ++i) {
    engine::Image* slot = _recommendUnitImages[i].Get();
    if (slot == nullptr) continue;
    // With three slots and two heroes, the first two get sprites and the third is switched off. A
    // switched-off slot keeps its old sprite, which is why its active state has to be set on each
    // pass.
    if (i < heroes.size()) slot->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetUnitIconPath(heroes[i])));
    slot->gameObject()->SetActive(i < heroes.size());
  }
}

// Collects enemy ids in wave order, each once, leaving out the excluded ones: with 9 excluded,
// waves {1, 9, 2} and {2, 3} give {1, 2, 3}. Both parameters are taken by value because the
// coroutine can outlive the caller's variables across its awaits.
engine::Task<std::vector<int32_t>> LobbyMainUI::GetNormalEnemyIDsAsync(std::shared_ptr<StageDataSO> stage,
                                                                       std::vector<int32_t> excluded) {
  std::vector<int32_t> found;
  StageManager* stages = FindManagerQuietly<StageManager>();
  if (stages == nullptr || stage == nullptr || stage->waveIDs.empty()) co_return found;
  // The loop suspends between waves, so it walks a copy; a change to the record's own list
  // meanwhile cannot invalidate the iteration.
  const std::vector<int32_t> waves = stage->waveIDs;
  for (int32_t waveID : waves) {
    std::shared_ptr<WaveDataData> wave;
    try {
      wave = co_await stages->GetWaveDataAsync(waveID);
    } catch (const std::exception& e) {
      RLog::LogError(engine::Format("웨이브 데이터 로드 실패: {0}, 오류: {1}", waveID, std::string(e.what())));
      // One wave that fails to load costs only its own enemies; the others still add theirs.
      continue;
    }
    if (!wave) continue;
    for (int32_t id : wave->enemyIDs) {
      const bool skip = std::find(excluded.begin(), excluded.end(), id) != excluded.end() ||
                        std::find(found.begin(), found.end(), id) != found.end();
      if (!skip) found.push_back(id);
    }
    // The manager may have gone during the await, so it is looked up again before the next wave
    // uses it. If it is gone, what was found so far is still returned.
    stages = FindManagerQuietly<StageManager>();
    if (stages == nullptr) break;
  }
  co_return found;
}

// Fills three icons, by priority: the boss, then the elites, then the normal enemies of the waves.
// Boss and elites are passed on as the excluded ids, so a normal wave does not bring them in a
// second time.
engine::Task<> LobbyMainUI::UpdateLobbyMonsterIconsAsync(std::shared_ptr<StageDataSO> stage) {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (stage == nullptr || resources == nullptr) co_return;
  // Each refresh takes a new number and compares it after the awaits. If refresh 5 is still
  // loading when the player steps on and refresh 6 begins, 5 finds the counter at 6 and leaves the
  // icons alone, however late it finishes.
  const uint64_t generation = ++_monsterIconGeneration;
  engine::Ref<LobbyMainUI> self(this);
  std::vector<int32_t> candidates;
  if (stage->bossID > 0) candidates.push_back(stage->bossID);
  for (int32_t id : stage->eliteEnemyIDs) candidates.push_back(id);
  std::vector<int32_t> normal = co_await GetNormalEnemyIDsAsync(stage, candidates);
  candidates.insert(candidates.end(), normal.begin(), normal.end());
  std::vector<std::shared_ptr<const engine::Sprite>> sprites;
  for (int32_t id : candidates) {
    // Counts loaded sprites, not candidates tried: an enemy whose sprite is missing or fails to
    // load is passed over and the next candidate takes its place. Loading stops as soon as three
    // are there.
    if (sprites.size() >= 3) break;
    resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) break;
    try {
      std::shared_ptr<const engine::Sprite> sprite =
          co_await resources->LoadResourceAsync<engine::Sprite>("Sprites/LobbyEnemy/" + std::to_string(id));
      if (sprite) sprites.push_back(std::move(sprite));
    } catch (...) {
    }
  }
  // A newer refresh (another stage) owns the icons now, or the screen is gone.
  if (self.Get() == nullptr || generation != _monsterIconGeneration) co_return;
  while (!sprites.empty() && sprites.size() < 3) sprites.push_back(sprites.back());
  // By now the list is either empty or at least three long, because the last sprite was repeated:
  // {a, b} became {a, b, b}. That keeps sprites[i] within range below; with no sprite at all, the
  // icons are hidden.
  const std::array<engine::Image*, 3> icons{_lobbyMonsterIcon1.Get(), _lobbyMonsterIcon2.Get(), _lobbyMonsterIcon3.Get()};
  for (size_t i = 0; i < icons.size(); ++i) {
    if (icons[i] == nullptr) continue;
    if (sprites.empty()) {
      icons[i]->gameObject()->SetActive(false);
      continue;
    }
    icons[i]->SetSprite(sprites[i]);
    icons[i]->gameObject()->SetActive(true);
  }
}

// The previous button is only greyed at the first stage, while the next button can also vanish.
// Both take their arrow picture from the current track, so this has to run after a track change
// too.
void LobbyMainUI::UpdateStageNavigationButtons() {
  const bool elite = _currentStageType == EStageType::Elite;
  SetLook(_previousStageButton.Get(), _currentStageIndex > 0, _currentStageIndex >= 1 ? WHITE : GREY,
          elite ? _eliteStageNaviButtonSpriteForPrev : _nomalStageNaviButtonSpriteForPrev);
  engine::Button* next = _nextStageButton.Get();
  if (next == nullptr) return;
  const auto& sprite = elite ? _eliteStageNaviButtonSprite : _nomalStageNaviButtonSprite;
  // The size is cast to a signed type before 1 is taken off. For an empty list that gives -1 and
  // the test fails for index 0; unsigned arithmetic would wrap to a huge number and let the read
  // below run past the end.
  if (_currentStageIndex < static_cast<int32_t>(_availableStageIDs.size()) - 1) {
    const int32_t candidate = _availableStageIDs[static_cast<size_t>(_currentStageIndex) + 1];
    StageUnlockManager* unlocks = FindManagerQuietly<StageUnlockManager>();
    const int32_t highest = unlocks != nullptr ? unlocks->GetHighestUnlockedStageID(_currentStageType) : 0;
    // A locked stage may be looked at only when it directly follows the highest unlocked one. With
    // 2004 as the highest, 2005 keeps the button visible and 2006 hides it. Without the unlock
    // manager the highest counts as 0, so in practice only stages in _unlockedStages can be
    // stepped to.
    const bool hidden = !IsStageUnlocked(candidate) && candidate != highest + 1;
    next->gameObject()->SetActive(!hidden);
    if (!hidden) SetLook(next, true, WHITE, sprite);
  } else {
    // At the last stage the button is shown but grey. It has to be activated here because an
    // earlier pass may have hidden it.
    next->gameObject()->SetActive(true);
    SetLook(next, false, GREY, sprite);
  }
}

void LobbyMainUI::UpdateAnimatorParameter() {
  if (engine::Animator* animator = _animator.Get(); animator != nullptr && !_animatorParameterName.empty())
    animator->SetBool(_animatorParameterName, _currentStageType == EStageType::Normal);
}

void LobbyMainUI::RestartStageChangeParticles() {
  for (engine::ParticleSystem* particles : {_stageChangeParticle1.Get(), _stageChangeParticle2.Get()}) {
    if (particles == nullptr) continue;
    // Particles of the last step are cleared before playing again, so quick presses restart the
    // effect and do not pile up leftovers.
    particles->Stop(true, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    particles->Play();
  }
}

void LobbyMainUI::OnStageInfoClicked() {
  AudioUtils::PlayButtonClick();
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<StageInfoPopupUI>({_selectedStageID});
}

// Opens the same popup for the same stage as OnStageInfoClicked, then turns it to the clear list.
// The switch needs the popup that Show returned, so it is skipped when none came back.
void LobbyMainUI::OnClearListClicked() {
  AudioUtils::PlayButtonClick();
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<StageInfoPopupUI>({_selectedStageID})) popup->SwitchToClearList();
}

void LobbyMainUI::OnTreasureBoxListClicked() {
  AudioUtils::PlayButtonClick();
  // During tutorial block 2 this press is also a tutorial step, so its completion is published
  // before the list opens. The list opens in either case; the tutorial does not replace the normal
  // action.
  if (_tutorialManager != nullptr && _tutorialManager->IsTutorialActive() && _tutorialManager->CurrentBlock() == 2) {
    engine::Button* button = _treasureBoxListButton.Get();
    PublishIfBrokerBound(TutorialNavigationCompleteEvent(
        ETutorialTarget::TreasureBoxListButton,
        engine::Ref<engine::GameObject>(button != nullptr ? button->gameObject() : nullptr), "사용자 클릭", true, "성공"));
  }
  if (_lobbyUIManager != nullptr) _lobbyUIManager->ShowTreasureBoxListUIAsync(_currentStageType, _selectedStageID).Forget();
}

void LobbyMainUI::InvokeEliteStageButton() {
  if (StageTypeTapComponent* tabs = _stageTypeTapComponent.Get()) tabs->InvokeEliteButton();
}

void LobbyMainUI::OnPreviousStageClicked() { StepStage(false); }
void LobbyMainUI::OnNextStageClicked() { StepStage(true); }

// Serves both arrows. The module moves first, and a refused move ends here with the panel
// unchanged and only the sound played. After a move the old stage's box preview is closed, then
// the copy is renewed and drawn. Exceptions are logged here and do not leave the click handler.
void LobbyMainUI::StepStage(bool next) {
  AudioUtils::PlayButtonClick();
  try {
    if (_lobbyUIManager == nullptr) return;
    if (!(next ? _lobbyUIManager->MoveToNextStage() : _lobbyUIManager->MoveToPreviousStage())) return;
    _lobbyUIManager->CloseTreasureBoxPreviewPopup();
    RefreshLocalStageData();
    UpdateStageSelection();
    RestartStageChangeParticles();
  } catch (...) {
    RLog::LogError((next ? "다음 스테이지 버튼 클릭 중 오류: " : "이전 스테이지 버튼 클릭 중 오류: ") +
                   RLog::MessageOf(std::current_exception()));
  }
}

// A refused id leaves both the copy and the panel as they were. This road does not play the click
// sound or the particles, unlike StepStage.
void LobbyMainUI::SetSelectedStage(int32_t stageID) {
  if (_lobbyUIManager == nullptr || !_lobbyUIManager->SetSelectedStage(stageID)) return;
  RefreshLocalStageData();
  UpdateStageSelection();
  _lobbyUIManager->CloseTreasureBoxPreviewPopup();
}

// Does nothing for the track already shown, so repeated presses on one tab cause no reload.
// Otherwise the module switches first and chooses the stage, and the screen then copies that
// choice; the track shown afterwards is the module's, not simply the requested one.
void LobbyMainUI::SwitchStageType(EStageType stageType) {
  if (stageType == _currentStageType || _lobbyUIManager == nullptr) return;
  _lobbyUIManager->SwitchStageType(stageType);
  RefreshLocalStageData();
  UpdateStageSelection();
  _lobbyUIManager->CloseTreasureBoxPreviewPopup();
  // RefreshLocalStageData moves the tabs only on a changed track. This call covers the case where
  // the module kept the old one: the tabs the player pressed go back to match it.
  if (StageTypeTapComponent* tabs = _stageTypeTapComponent.Get()) tabs->SelectTab(_currentStageType);
  UpdateAnimatorParameter();
  if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckTreasureBoxAvailability();
}

// The new list goes into the local copy and into the module. If only the copy were changed, the
// next RefreshLocalStageData would bring the module's older list back.
void LobbyMainUI::UpdateUnlockedStages(const std::vector<int32_t>& unlockedStages) {
  _unlockedStages = unlockedStages;
  if (_lobbyUIManager != nullptr) {
    if (LobbyStageModule* stages = _lobbyUIManager->GetStageModule()) stages->UpdateUnlockedStages(unlockedStages);
  }
  UpdateStageSelection();
}

engine::RectTransform* LobbyMainUI::GetGameStartButtonTransform() const {
  engine::Button* button = _gameStartButton.Get();
  return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* LobbyMainUI::GetPatrolButtonTransform() const {
  engine::Button* button = _patrolButton.Get();
  return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

engine::RectTransform* LobbyMainUI::GetDungeonButtonTransform() const {
  engine::Button* button = _dungeonButton.Get();
  return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

// ---- start road ----

void LobbyMainUI::OnGameStartClicked() {
  AudioUtils::RequestPlaySFXUnscaled("GameStart", 1.0f, 1.0f);
  OnGameStartClickedAsync().Forget();
}

// Runs the checks in order of cost: local flags, stage and stamina, then the server session, and
// only then the request to start. _isGameStarting guards the whole road against a second press.
// The handled refusals and errors clear it, while an accepted start leaves it set until
// HandleInGameStartRequested or HandleGameOverForLobby does.
engine::Task<> LobbyMainUI::OnGameStartClickedAsync() {
  if (_isGameStartButtonBlocked || _isGameStarting) co_return;
  if (_isTutorialActive && _currentTutorialStep == ETutorialStep::Block1_Start) co_return;
  LobbyPopupModule* popups = _lobbyUIManager != nullptr ? _lobbyUIManager->GetPopupModule() : nullptr;
  // The popup module both decides and deals with the refusal, so nothing more is shown here. When
  // there is no popup module, the stage and stamina checks are skipped.
  if (popups != nullptr && !popups->ValidateAndHandleStageUnlock(_selectedStageID)) co_return;
  if (popups != nullptr && !popups->ValidateAndHandleStaminaForGameStart()) co_return;
  // Set before the first await. The network steps below can take many frames, and a press during
  // them has to be turned away by the test at the top.
  _isGameStarting = true;
  try {
    ServerManager* server = FindManagerQuietly<ServerManager>();
    if (server == nullptr) {
      RLog::LogError("[LobbyMainUI] ServerManager를 찾을 수 없습니다.");
      _isGameStarting = false;
      co_return;
    }
    co_await server->InfinityWaitNetworkConnectFlow();
    using Reply = std::optional<ServerManager::UserReply>;
    // A named local, so the callable lives in the coroutine frame for as long as the awaited call
    // below may need it.
    auto check = [server]() { return server->SessionCheckAsync(); };
    Reply reply = co_await server->ExecuteWithDelayedLoadingAsync<Reply>(
        check, LocalizationManager::GetLocalizedText("server_loading_default"), SESSION_CHECK_DELAY_SECONDS,
        SESSION_CHECK_TIMEOUT_SECONDS);
    if (IsDestroyed()) co_return;
    // No reply at all counts as a failure, the same as a reply with an error; in that case, or
    // when the reply's message is empty, a fixed text is logged. The button becomes usable again
    // for another try.
    if (!reply || reply->hasError) {
      const std::string message = reply && !reply->message.empty() ? reply->message : std::string("세션 체크 실패");
      RLog::LogError("[LobbyMainUI] 세션 체크 실패: " + message);
      _isGameStarting = false;
      co_return;
    }
    TutorialManager* tutorial = FindManagerQuietly<TutorialManager>();
    if (tutorial != nullptr && tutorial->IsTutorialActive() &&
        (tutorial->GetCurrentBlock() == 2 || tutorial->GetCurrentBlock() == 3)) {
      // In tutorial blocks 2 and 3 the start waits while saving is blocked, but not for ever:
      // after SAVE_BLOCK_MAX_POLLS polls, each SAVE_BLOCK_POLL_MS apart, it goes on regardless.
      // The delay is unscaled, so a paused game clock does not stretch it, and the save manager is
      // looked up anew for each poll.
      for (int32_t i = 0; i < SAVE_BLOCK_MAX_POLLS; ++i) {
        SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
        if (store == nullptr || !store->IsSavingBlocked()) break;
        co_await engine::Delay(SAVE_BLOCK_POLL_MS, engine::DelayType::Unscaled);
      }
    }
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      // Each close is awaited, so sub-screens and popups have finished closing before the start is
      // requested. The screen itself may go during these awaits, hence the second IsDestroyed
      // test.
      co_await ui->HideAllSubUI(typeid(LobbyMainUI));
      co_await ui->HideAllPopups(typeid(LobbyMainUI));
    }
    if (IsDestroyed()) co_return;
    LobbyUIManager* lobby = FindManagerQuietly<LobbyUIManager>();
    // A refused start leaves the button usable again.
    if (lobby == nullptr || !lobby->RequestGameStart(_selectedStageID)) _isGameStarting = false;
  } catch (...) {
    RLog::LogError("[LobbyMainUI] 게임 시작 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("game_start_failed"), START_FAILED_TOAST_SECONDS);
    _isGameStarting = false;
  }
}

engine::Task<> LobbyMainUI::StartGameStartButtonBlockAsync() {
  SetGameStartButtonBlocked(true);
  try {
    // The token ends the wait when the screen is destroyed; that cancellation is caught below and
    // nothing is touched, as there is no button left to release. Any other error does release the
    // block, so a failed wait cannot leave the start button dead.
    co_await engine::Delay(START_BLOCK_MS, engine::DelayType::Unscaled, engine::GetCancellationTokenOnDestroy(this));
    SetGameStartButtonBlocked(false);
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError("[LobbyMainUI] 게임 시작 버튼 터치 차단 중 오류: " + RLog::MessageOf(std::current_exception()));
    SetGameStartButtonBlocked(false);
  }
}

// The flag is what OnGameStartClickedAsync tests first, so the block works there and not through
// the button's own interactable state.
void LobbyMainUI::SetGameStartButtonBlocked(bool blocked) {
  _isGameStartButtonBlocked = blocked;
  // The button stays interactable (a press still sounds); a drive waits for the block to pass.
  engine::Button* button = _gameStartButton.Get();
  TapHold::Set(button != nullptr ? button->gameObject() : nullptr, blocked);
}

// Shows a hint once the player has stood idle on the lobby for START_GUIDE_DELAY_SECONDS. It waits
// for the stage set-up, then checks the conditions once a frame until the flag is cleared or the
// screen is destroyed.
engine::Task<> LobbyMainUI::StartGameStartGuideCheckAsync() {
  _isCheckingGameStartGuide = true;
  if (engine::GameObject* guide = _gameStartGuideObject.Get()) guide->SetActive(false);
  try {
    engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
    co_await engine::WaitUntil([this] { return IsInitialized; }, token);
    while (_isCheckingGameStartGuide && !IsDestroyed()) {
      // Caught within the loop, so an error in one frame is logged and the next frame checks
      // again; the outer handler would end the guide for good.
      try {
        engine::GameObject* guide = _gameStartGuideObject.Get();
        if (CheckGameStartGuideConditions()) {
          // The conditions have to hold without a break. If a popup opens for a single frame, the
          // timer falls to zero and the full delay starts over. Unscaled time keeps it counting
          // while the game clock is slowed or stopped.
          _gameStartGuideTimer += engine::Time::unscaledDeltaTime();
          if (_gameStartGuideTimer >= START_GUIDE_DELAY_SECONDS && guide != nullptr && !guide->activeSelf())
            guide->SetActive(true);
        } else {
          _gameStartGuideTimer = 0.0f;
          if (guide != nullptr && guide->activeSelf()) guide->SetActive(false);
        }
      } catch (...) {
        RLog::LogError("게임 시작 가이드 체크 중 오류: " + RLog::MessageOf(std::current_exception()));
      }
      // Stands outside the inner try so that a cancellation reaches the outer catch and ends the
      // coroutine; the inner catch-all would swallow it.
      co_await engine::NextFrame(token);
    }
  } catch (const engine::OperationCanceled&) {
  }
}

// The guide needs an active screen with no popup or sub-screen over it, no running tutorial, and
// START_GUIDE_CLEAR_STAGE not yet cleared. The UI manager has to be there, but a missing tutorial
// or player manager counts as no objection. An exception counts as false, which hides the guide
// and restarts its timer.
bool LobbyMainUI::CheckGameStartGuideConditions() {
  try {
    if (IsDestroyed() || !gameObject()->activeInHierarchy()) return false;
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr || ui->HasPopupOpen() || ui->HasOpenUIAtPosition(eUIPosition::SubUI)) return false;
    if (TutorialManager* tutorial = FindManagerQuietly<TutorialManager>(); tutorial != nullptr && tutorial->IsTutorialActive())
      return false;
    if (PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>())
      return !player->HasStageClearRecord(START_GUIDE_CLEAR_STAGE);
    return true;
  } catch (...) {
    RLog::LogError("게임 시작 가이드 조건 체크 중 오류: " + RLog::MessageOf(std::current_exception()));
    return false;
  }
}

void LobbyMainUI::HandleTutorialUIActivation(const TutorialUIActivationEvent& event) {
  // The event is shared by several screens, so those meant for another are dropped. The values
  // kept here let OnGameStartClickedAsync refuse a start during the Block1_Start step.
  if (event.UIName != "LobbyMainUI") return;
  _isTutorialActive = event.IsActive;
  _currentTutorialStep = event.CurrentStep;
}

// A box that cannot be claimed opens a preview, an available one is claimed. While the box list is
// open, presses on unavailable boxes are ignored, so no preview is put over the list.
void LobbyMainUI::HandleTreasureBoxClicked(const TreasureBoxClickEventData& data) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  const bool available = data.State == ETreasureBoxState::Available;
  if (ui != nullptr && ui->IsOpened<TreasureBoxListUI>() != nullptr && !available) return;
  if (!available) {
    if (_lobbyUIManager != nullptr) {
      if (LobbyRewardModule* rewards = _lobbyUIManager->GetRewardModule()) rewards->ShowRewardPreviewPopup(data);
    }
    return;
  }
  auto* boxes = FindManagerQuietly<TreasureBoxManager>();
  if (ui == nullptr || boxes == nullptr) return;
  TreasureBoxManager::RewardMap granted;
  std::vector<std::shared_ptr<Chip>> chips;
  std::vector<std::shared_ptr<Equipment>> equipments;
  // One press claims all available boxes of the stage, not just the pressed one. The claim happens
  // here, before any popup, so the popup only reports what was already granted. A failed claim or
  // an empty reward map shows nothing.
  if (!boxes->ClaimAllAvailableTreasureBoxReward(data.StageID, granted, chips, equipments) || granted.empty()) return;
  std::vector<Chip> chipCopies;
  // The popup takes its chips and equipment by value, while the claim hands out shared pointers,
  // so the objects are copied. The popup's lists then do not change with the owned items.
  for (const auto& chip : chips) chipCopies.push_back(*chip);
  std::vector<Equipment> equipmentCopies;
  for (const auto& item : equipments) equipmentCopies.push_back(*item);
  if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
    popup->ShowAlreadyClaimedRewards(RewardMap(granted), std::move(chipCopies), std::move(equipmentCopies),
                                     LocalizationManager::GetLocalizedText("LocalizationTables", "reward_obtained"));
  }
}

// These two messages release the guard that an accepted start left set, so the button answers
// again if the same screen instance is still there.
void LobbyMainUI::HandleInGameStartRequested(const InGameStartRequestedMessage&) { _isGameStarting = false; }
void LobbyMainUI::HandleGameOverForLobby(const GameOverEventData&) { _isGameStarting = false; }

}  // namespace game

namespace game {

// Rebuilds the column only when the event button's state differs from the last one reported, so
// repeated calls with the same value cost no layout pass.
void LobbyMainUI::TryRefreshRightButtonsLayout(bool isEventButtonShown) {
  if (_lastEventUIActiveState == isEventButtonShown) return;
  _lastEventUIActiveState = isEventButtonShown;
  LayoutRightButtons();
}

void LobbyMainUI::RefreshRankingBoardButton() {
  engine::Button* button = _rankingBoardButton.Get();
  if (button == nullptr) return;
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  const bool shown = unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_RankingBoard);
  // Nothing to do when the visibility already matches, which also spares the layout. This is
  // called on set-up and can be repeated freely.
  if (button->gameObject()->activeSelf() == shown) return;
  button->gameObject()->SetActive(shown);
  LayoutRightButtons();
}

void LobbyMainUI::HandleContentUnlocked(const ContentUnlockEventData& data) {
  // The ranking board follows the level change; the Ark button waits for the next lobby set-up
  // or the Ark result panel's call.
  if (data.ContentType == EContentType::UI_Guild) RefreshMinionRentalFlag();
  // Refreshed for any unlocked content, without looking at its type; the training button reads its
  // own unlock state from the manager, so an unrelated unlock does no harm.
  RefreshNewbieButton();
  RefreshNewbieTrainingButton();
}

// An uncollected reward shows the button on any day; otherwise only Friday to Sunday by the server
// clock. On a Tuesday it is hidden, unless a reward is waiting. Without the time manager only the
// reward can show it.
bool LobbyMainUI::IsArkButtonVisibleBySchedule() const {
  if (_playerDataManager != nullptr && _playerDataManager->HasUnReceivedArkReward()) return true;
  auto* time = FindManagerQuietly<ServerTimeManager>();
  if (time == nullptr) return false;
  const engine::DayOfWeek day = time->NowUnscaled().GetDayOfWeek();
  return day == engine::DayOfWeek::Friday || day == engine::DayOfWeek::Saturday || day == engine::DayOfWeek::Sunday;
}

void LobbyMainUI::RefreshArkLobbyButton() {
  engine::Button* button = _arkLobbyButton.Get();
  if (button == nullptr) return;
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  const bool shown = unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Dungeon_Ark) && IsArkButtonVisibleBySchedule();
  button->gameObject()->SetActive(shown);
  if (!shown) return;
  // The red dot is checked only after the button has been made visible; a hidden button leaves
  // before this.
  if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkLobbyEntryAvailability();
}

// The conditions are tested again because the button's visibility is only as fresh as its last
// refresh: a lobby left open from Sunday into Monday can still show it. In contrast to patrol and
// dungeon, a missing unlock manager refuses entry. Each refusal has its own toast, and the click
// sounds only when all checks pass.
void LobbyMainUI::OnArkLobbyButtonClicked() {
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) {
    ToastManager::ShowToast("방주 진입 정보를 확인할 수 없습니다.", 0.2f, ToastType::Default);
    return;
  }
  if (!unlocks->IsContentUnlocked(EContentType::Dungeon_Ark)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat(
                                "unlock_level_format", unlocks->GetRequiredLevelForContent(EContentType::Dungeon_Ark)),
                            0.2f, ToastType::Default);
    return;
  }
  if (!IsArkButtonVisibleBySchedule()) {
    ToastManager::ShowToast("방주 시즌이 활성화되지 않았습니다.", 0.2f, ToastType::Default);
    return;
  }
  AudioUtils::PlayButtonClick(1.0f);
  if (auto* ark = FindManagerQuietly<ArkManager>()) ark->TryEnterArkLobbyAsync().Forget();
}

void LobbyMainUI::OnRankingBoardButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  auto* remote = FindManagerQuietly<FirebaseRemoteConfigManager>();
  // While rankings are being aggregated the popup stays closed and a toast explains why. Without
  // the remote config manager the state is unknown and the popup opens.
  if (remote != nullptr && remote->IsRankingAggregating()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("ranking_aggregating"), 0.1f, ToastType::Default);
    return;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<RankingInfoPopup>();
}

void LobbyMainUI::OnDailyQuestClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<DailyQuestUI>();
}

void LobbyMainUI::RefreshContentsContinueButtonVisible() {
  engine::Button* button = _contentsContinueButton.Get();
  if (button == nullptr) return;
  auto* roadmap = FindManagerQuietly<ContentsContinueManager>();
  const int32_t level = _playerDataManager != nullptr ? _playerDataManager->CurrentLevel() : 0;
  // Hidden only when all rewards are claimed and the level has reached HideLevel. With a HideLevel
  // of 30, a player who claimed everything still sees it at 29 and loses it at 30, while one with
  // an open reward sees it at 50. Without player data the level counts as 0; without the roadmap
  // manager the button stays.
  const bool shown = roadmap == nullptr || !roadmap->IsAllRewardsClaimed() || level < roadmap->HideLevel();
  if (engine::Text* label = button->GetComponentInChildren<engine::Text>(true))
    label->SetText(LocalizationManager::GetLocalizedText("ContentsContinuePopupTitle"));
  if (button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
  LayoutRightButtons();
}

void LobbyMainUI::OnContentsContinueClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  auto* roadmap = FindManagerQuietly<ContentsContinueManager>();
  // Only the Timeline mode opens the timeline screen; any other mode, or a missing manager, falls
  // back to the ordinary one.
  if (roadmap != nullptr && roadmap->UIMode == EContentsContinueUIMode::Timeline)
    ui->Show<ContentsContinueTimelineUI>();
  else
    ui->Show<ContentsContinueUI>();
}

// The common last step after a button in the right column is shown or hidden. Two passes are
// needed in this order, because the fold reads positions that are out of date until the layout has
// been rebuilt.
void LobbyMainUI::LayoutRightButtons() {
  engine::RectTransform* column = _rightButtonsRect.Get();
  if (column == nullptr) return;
  // The column's layout stacks the shown doors from its top, a gap apart; they are placed now so
  // the fold measures the toggle's place from where they stand.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
  // The column's height and its fold toggle.
  RefreshRightButtonsLayout();
}

}  // namespace game
