/*
 * Runs the result screen from creation to exit. OnCreate wires the buttons and builds one service
 * per game mode over a single shared context. Opened then freezes time, takes the result out of
 * the parameters and passes it to ShowGameResult, which picks the service and starts the
 * asynchronous flow. That flow applies the rewards first, then fills the texts, reward tiles and
 * damage rows, fits the layout to them, starts the animation and saves last. Continue and next
 * stage leave through ExecuteCleanupAndTransition, which hides the screen, clears the gameplay
 * managers and then navigates, in that order. Closed gives the time scale back.
 */
#include "game/battle/hud/GameResultUI.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/heroes/MarineProjectileController.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ui/ChipInventoryItem.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/ui/EquipmentInventoryItem.h"
#include "game/meta/chips/ui/ChipDescriptionPopup.h"
#include "game/meta/equipment/ui/EquipmentResultDetailPopup.h"
#include "game/meta/membership/MembershipUIHelper.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/LayoutHelpers.h"
#include "game/ui/widgets/WidgetTemplates.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"
#include "game/ui/widgets/units/MinionStatsDisplayComponent.h"
#include "game/ui/widgets/units/UnitStatsDisplayComponent.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

// Hero kits (ArchonKit 3 to MarineKit 11); the later kits of Ninja, Thor and AirMan are none.
bool IsUnitKitType(ECurrencyType type) {
  // The test rests on the enum's numeric order, with both ends included: 3 and 11 pass, 2 and 12
  // do not. Renumbering or inserting currencies inside the range changes which rewards the unlock
  // filter in UpdateItemList looks at.
  const auto code = static_cast<int32_t>(type);
  return code >= 3 && code <= 11;
}

// The random boxes RandomChip0_1 (31) to RandomTranscend (43), which the list shows as what they
// opened into.
bool IsRandomItemType(ECurrencyType type) {
  // Both ends count, so 31 and 43 are boxes while 30 and 44 are not. A type that passes gets no
  // tile from UpdateItemList, whatever its amount.
  const auto code = static_cast<int32_t>(type);
  return code >= 31 && code <= 43;
}

// Meant to be called once IsUnitKitType has said yes. Eight kits are named and MarineKit, the
// ninth of the range, takes the default, so a type that is no kit at all would also come back as
// Marine. A kit added to the range needs its own case here, or its unlock check would ask about
// the Marine.
EUnitType GetUnitTypeFromKit(ECurrencyType type) {
  switch (type) {
    case ECurrencyType::ArchonKit: return EUnitType::Archon;
    case ECurrencyType::CarrierKit: return EUnitType::Carrier;
    case ECurrencyType::DragoonKit: return EUnitType::Dragoon;
    case ECurrencyType::DrFrostKit: return EUnitType::DrFrost;
    case ECurrencyType::MarauderKit: return EUnitType::Marauder;
    case ECurrencyType::TemplerKit: return EUnitType::Templer;
    case ECurrencyType::TurretKit: return EUnitType::Turret;
    case ECurrencyType::VesselKit: return EUnitType::Vessel;
    default: return EUnitType::Marine;
  }
}

// Walks from the last child to the first, so the indices still to be visited stay valid even if a
// child leaves the parent during the loop. A null parent is a no-op.
void DestroyChildren(engine::Transform* parent) {
  if (!parent) return;
  for (int32_t i = parent->childCount() - 1; i >= 0; --i)
    engine::Object::Destroy(parent->GetChild(i)->gameObject());
}

// For services reached through the accessor rather than as root managers. The pointer starts as
// null, so a lookup that finds nothing and leaves it alone returns null, which the callers test
// for.
template <class T>
T* StatisticsLookup() {
  T* service = nullptr;
  ServiceAccessor::TryGet<T>(service);
  return service;
}

}  // namespace

// ---- creation ----

void GameResultUI::OnCreate() {
  // The order matters: the game mode must be known before SetupButtons, which hides the doubling
  // button in lucky mode, and the services come last because their context copies the references
  // the screen already holds.
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  _contentUnlockManager = FindRootManager<ContentUnlockManager>();
  SceneManager* scenes = FindRootManager<SceneManager>();
  // The mode is read once here and kept, so SelectModeService goes by the mode the screen was
  // created in. Without a scene manager the screen behaves as the standard one.
  _gameModeType = scenes ? scenes->CurrentGameMode : GameModeType::Standard;
  SetupButtons();
  LoadCurrencyData();
  InitializeUI();
  InitializeModeServices();
}

// Repeats the teardown of Closed, as the object may be destroyed without being closed first. A
// second run does nothing: the sequence is already null and the tile lists are empty.
void GameResultUI::OnDestroy() {
  if (_showSequence) _showSequence->Kill();
  _showSequence.reset();
  CleanupItemDisplayComponents();
  engine::Tweens::Kill(this);
  // The services' waits (the race tower's countdown) end with them.
  _raceTowerService.reset();
}

// Each handler is removed before it is added, so running this again leaves one subscription per
// button and a tap still fires once. Buttons the layout lacks are skipped.
void GameResultUI::SetupButtons() {
  auto bind = [this](const engine::Ref<engine::Button>& ref, void (GameResultUI::*handler)()) {
    if (engine::Button* button = ref.Get()) {
      button->onClick.Remove(this, handler);
      button->onClick.Add(this, handler);
    }
  };
  bind(_continueButton, &GameResultUI::OnContinueButtonClicked);
  bind(_doubleRewardButton, &GameResultUI::OnDoubleRewardButtonClicked);
  bind(_retryButton, &GameResultUI::OnRetryButtonClicked);
  bind(_raceTowerNextStageButton, &GameResultUI::OnRaceTowerNextStageButtonClicked);
  if (_gameModeType == GameModeType::Lucky)
    if (engine::Button* button = _doubleRewardButton.Get()) button->gameObject()->SetActive(false);
}

void GameResultUI::LoadCurrencyData() { _currencyManagerRef = FindRootManager<CurrencyManager>(); }

// Puts the screen in its state before the animation: panel and both banners off, backdrop fully
// transparent. It also clears the two doubling flags, so a fresh screen starts with its doubling
// unused.
void GameResultUI::InitializeUI() {
  if (engine::GameObject* panel = _resultPanel.Get()) panel->SetActive(false);
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(0.0f);
  if (engine::GameObject* success = _successOverlay.Get()) success->SetActive(false);
  if (engine::GameObject* failure = _failureOverlay.Get()) failure->SetActive(false);
  if (engine::Text* line = _congratulationsText.Get())
    line->SetText(LocalizationManager::GetLocalizedText("congratulations"));
  _hasUsedDoubleReward = false;
  _isProcessingDoubleReward = false;
}

// Gathers what the mode services may touch, so they work through this context instead of the
// screen's private fields. The widgets are copied as references at this moment; one assigned to
// the screen later would not reach the services without another call.
void GameResultUI::CreateModeContext() {
  GameResultModeContext& c = _modeContext;
  c.ResultTitleText = _resultTitleText;
  c.StageNameText = _stageNameText;
  c.BaseHealthText = _baseHealthText;
  c.ContinueButton = _continueButton;
  c.DoubleRewardButton = _doubleRewardButton;
  c.RetryButton = _retryButton;
  c.RetryButtonText = _retryButtonText;
  c.VIPBanner = _vipBanner;
  c.SuccessOverlay = _successOverlay;
  c.FailureOverlay = _failureOverlay;
  c.CongratulationsText = _congratulationsText;
  c.NewDailyBestBadge = _newDailyBestBadge;
  c.NewWeeklyBestBadge = _newWeeklyBestBadge;
  c.NextStageButton = _raceTowerNextStageButton;
  // The manager is looked up now but held through a Ref, so closing after it is gone does nothing
  // instead of using a dead pointer.
  engine::Ref<UIManager> uiAtCreation(FindRootManager<UIManager>());
  c.CloseResultUI = [uiAtCreation] {
    if (UIManager* ui = uiAtCreation.Get()) ui->Hide<GameResultUI>();
  };
  // The callbacks capture a Ref and not a bare this, because a service's wait, such as the race
  // tower countdown, can call back after the screen's object is destroyed. Get then returns null
  // and the call is dropped.
  engine::Ref<GameResultUI> self(this);
  c.CreateItemDisplayComponent = [self](ECurrencyType type, int32_t amount) {
    if (GameResultUI* screen = self.Get()) screen->CreateItemDisplayComponent(type, amount);
  };
  // Automatic exits come in through the same handlers as a tap, so the hiding and the manager
  // cleanup in ExecuteCleanupAndTransition run for them too.
  c.ContinueThroughScreen = [self] {
    if (GameResultUI* screen = self.Get()) screen->OnContinueButtonClicked();
  };
  c.NextStageThroughScreen = [self] {
    if (GameResultUI* screen = self.Get()) screen->OnRaceTowerNextStageButtonClicked();
  };
  // The managers are looked up on each call rather than stored, so a service sees the one that
  // exists at that moment, or null. This matters on the way out, when the gameplay managers have
  // been cleaned up before the service navigates.
  c.GetUIManager = [] { return FindRootManager<UIManager>(); };
  c.GetSceneManager = [] { return FindRootManager<SceneManager>(); };
  c.GetPunchKingManager = [] { return FindRootManager<PunchKingDungeonManager>(); };
  c.GetGameStatisticsManager = [] { return StatisticsLookup<GameStatisticsManager>(); };
  c.GetHordeDungeonManager = [] { return FindRootManager<HordeDungeonManager>(); };
  c.GetRaceTowerManager = [] { return FindRootManager<RaceTowerManager>(); };
}

// All six services are built whatever the mode, and each gets the address of the same context.
// ShowGameResult can therefore set the result in one place later on, without initialising them
// again.
void GameResultUI::InitializeModeServices() {
  CreateModeContext();
  _standardService = std::make_shared<StandardGameResultService>();
  _luckyService = std::make_shared<LuckyGameResultService>();
  _hordeService = std::make_shared<HordeGameResultService>();
  _punchKingService = std::make_shared<PunchKingGameResultService>();
  _raceTowerService = std::make_shared<RaceTowerGameResultService>();
  _guildRaidService = std::make_shared<GuildRaidGameResultService>();
  for (StandardGameResultService* service :
       std::initializer_list<StandardGameResultService*>{_standardService.get(), _luckyService.get(), _hordeService.get(),
                                                         _punchKingService.get(), _raceTowerService.get(),
                                                         _guildRaidService.get()})
    service->Initialize(&_modeContext);
}

// ---- opening ----

void GameResultUI::Opened(const UIParams& param) {
  // The card screen is closed before time is stopped, so the zero scale set here is not undone by
  // that closing. Closed restores the scale. Anything that has to move or sound while the screen
  // is up must run on unscaled time, as the victory and defeat sounds do.
  UIBase::Opened(param);
  ForceCloseCardSelectionUI();
  engine::Time::SetTimeScale(0.0f);
  SetActiveInteractable();
  // The pointer form of any_cast returns null on a type mismatch instead of throwing, so an empty
  // list and a wrong first parameter both end in the branch without a result.
  const GameResultData* result = param.empty() ? nullptr : std::any_cast<GameResultData>(&param[0]);
  if (result) {
    const bool cleared = result->IsCleared;
    ShowGameResult(*result);
    AudioUtils::PlaySFXUnscaled(cleared ? VICTORY_SOUND : DEFEAT_SOUND, 1.0f, 1.0f).Forget();
  } else {
    RLog::LogError("GameResultUI: 결과 데이터가 없습니다");
  }
  ProjectileBatchEffectTracker::ResetAllTracking();
  // A screen without a result has nothing to show and no way out of its own: it leaves for the
  // lobby as continue does, so the battle does not stay frozen behind an empty screen.
  if (!result) LeaveWithoutResult();
}

void GameResultUI::LeaveWithoutResult() {
  // The lambda captures nothing, so it can still run after the hide has destroyed the screen.
  ExecuteCleanupAndTransition([] {
    if (SceneManager* scenes = FindRootManager<SceneManager>()) scenes->LoadLobbySceneAsync().Forget();
  });
}

// A card choice may still be open when the battle ends, and it would compete with the result for
// the player's taps. An exception here is logged and swallowed, so Opened goes on to show the
// result.
void GameResultUI::ForceCloseCardSelectionUI() {
  try {
    UIManager* ui = FindRootManager<UIManager>();
    if (ui && ui->IsOpened<CardSelectionUI>()) ui->Hide<CardSelectionUI>();
  } catch (...) {
    RLog::LogError("카드 선택 UI 강제 닫기 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Despite its name this changes no interactable flag: it hides the battle HUD if that is open.
void GameResultUI::SetActiveInteractable() {
  UIManager* ui = FindRootManager<UIManager>();
  if (ui && ui->IsOpened<GameUI>()) ui->Hide<GameUI>();
}

// Takes its own copy of the result and shares it with the context and the service, so the caller's
// parameters may go away while the coroutine still reads it. The reward flags are cleared first,
// so a result shown later on the same screen is applied and saved afresh.
void GameResultUI::ShowGameResult(GameResultData resultData) {
  _resultData = std::make_shared<GameResultData>(std::move(resultData));
  _hasAppliedStageRewards = false;
  _isSavingStageRewards = false;
  _hasDispatchedStageRewardsSavedEvent = false;
  _stageRewardsPartiallyApplied = false;
  _isCleared = _resultData->IsCleared;
  // Must be decided before ShowGameResultAsync starts applying the rewards, since the comparison
  // needs the record as it stood before this result. A lost stage is no record, whatever base
  // health it reports.
  _isNewRecord = _isCleared && CheckIfNewRecordBeforeUpdate();
  _currentModeService = SelectModeService();
  // The context is filled before SetResultData, so a service that reads the context there finds
  // this result and not the previous one.
  _modeContext.ResultData = _resultData;
  _modeContext.IsNewRecordForStandardMode = _isNewRecord;
  _currentModeService->SetResultData(_resultData);
  _resultFlow = ShowGameResultAsync();
  _resultFlow.Forget();
}

// Returns a second owner of a service built in InitializeModeServices, so its state lasts for the
// screen's lifetime. Modes without a case of their own get the standard service.
std::shared_ptr<IGameResultModeService> GameResultUI::SelectModeService() const {
  switch (_gameModeType) {
    case GameModeType::Horde: return _hordeService;
    case GameModeType::Lucky: return _luckyService;
    case GameModeType::PunchKing: return _punchKingService;
    case GameModeType::RaceTower: return _raceTowerService;
    case GameModeType::GuildRaid: return _guildRaidService;
    default: return _standardService;
  }
}

// A new record needs an older one to beat, so a first clear returns false. The comparison is
// strict: with a record of 60, a result of 75 is new and another 60 is not. Without a result, the
// managers' root or a profile the answer is false.
bool GameResultUI::CheckIfNewRecordBeforeUpdate() const {
  if (!_resultData || Managers::Instance() == nullptr) return false;
  PlayerDataManager* profile = FindRootManager<PlayerDataManager>();
  if (!profile) return false;
  // The stage flow raises the clear record at the moment of the clear, before this screen opens:
  // the record to beat is the one the stage started with.
  if (StageManager* stages = FindRootManager<StageManager>()) {
    // The snapshot counts only if it was taken for this same stage. Otherwise the profile's stored
    // record is compared.
    const auto& atStart = stages->ClearRecordAtStageStart();
    if (atStart && atStart->stageID == _resultData->StageID)
      return atStart->hasRecord && _resultData->BaseHealthPercentage > atStart->baseHealthPercentage;
  }
  std::optional<StageClearRecord> record = profile->GetStageClearRecord(_resultData->StageID);
  return record && _resultData->BaseHealthPercentage > record->baseHealthPercentage;
}

// Runs as a coroutine the screen does not wait for, so it holds a Ref to itself and tests it after
// the await, before touching a member. An exception is kept in failure and handled below the try
// block, where the display is built a second time so the player still gets a screen with a way
// out.
engine::Task<> GameResultUI::ShowGameResultAsync() {
  engine::Ref<GameResultUI> self(this);
  std::exception_ptr failure;
  try {
    engine::Task<bool> apply = ApplyStageRewardsLocalAsync();
    const bool applied = co_await apply;
    if (!self) co_return;
    // The steps depend on each other. The display decides which buttons are active, which
    // ArrangeFootButtons needs; the two lists create the tiles and rows that FitListsToRows
    // counts. The animation starts once everything stands in its final place.
    UpdateResultDisplay();
    UpdateItemList();
    UpdateUnitStatsList();
    FitListsToRows();
    ArrangeFootButtons();
    ShowResultAnimation();
    // The save starts after the animation and is not awaited, so a slow one does not hold up the
    // screen. If nothing was applied there is nothing to save.
    if (applied) {
      _saveRun = SaveStageRewardsAsync();
      _saveRun.Forget();
    }
    GameStatisticsManager* statistics = StatisticsLookup<GameStatisticsManager>();
    // A cleared stage is reported, and a horde stage also when it was lost, provided the
    // statistics manager exists. Race tower results are left out here, cleared or not.
    if (_gameModeType != GameModeType::RaceTower &&
        (_resultData->IsCleared || (statistics && GameStatisticsManager::IsHordeDungeon(_resultData->StageID))))
      SendClearDataToServerAsync().Forget();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure || !self) co_return;
  RLog::LogError("[GameResultUI] ShowGameResultAsync 오류: " + RLog::MessageOf(failure));
  RLog::LogError("[GameResultUI] 스택 트레이스: " + RLog::StackTraceOf(failure));
  try {
    UpdateResultDisplay();
    UpdateItemList();
    UpdateUnitStatsList();
    FitListsToRows();
    ArrangeFootButtons();
    ShowResultAnimation();
  } catch (...) {
    RLog::LogError("[GameResultUI] UI 복구 실패: " + RLog::MessageOf(std::current_exception()));
  }
  // An error in the display must not cost the player the rewards: if they were applied but the
  // saved event has not gone out, the save is started from here.
  if (_hasAppliedStageRewards && !_hasDispatchedStageRewardsSavedEvent) {
    _saveRun = SaveStageRewardsAsync();
    _saveRun.Forget();
  }
}

// ---- display ----

void GameResultUI::UpdateResultDisplay() {
  IGameResultModeService* service = _currentModeService.get();
  if (!service) {
    RLog::LogError("[GameResultUI] 모드 서비스가 초기화되지 않았습니다");
    return;
  }
  // The service supplies the words and this method does the drawing. The score's text and colour
  // are asked for only when the score is shown.
  if (engine::Text* title = _resultTitleText.Get()) title->SetText(service->GetResultTitleText());
  if (engine::Text* name = _stageNameText.Get()) name->SetText(service->GetStageNameText());
  if (engine::Text* score = _baseHealthText.Get()) {
    const bool shown = service->ShouldShowScoreText();
    score->gameObject()->SetActive(shown);
    if (shown) {
      score->SetText(service->GetScoreText());
      score->SetColor(service->GetScoreTextColor());
    }
  }
  if (service->ShouldShowDoubleRewardButton()) {
    UpdateDoubleRewardButton();
  } else if (engine::Button* button = _doubleRewardButton.Get()) {
    button->gameObject()->SetActive(false);
  }
  // Comes last so that a mode can override the texts and buttons set above.
  service->SetupCustomUI();
}


// Every tile and row passes through here and starts at zero scale and zero alpha. It stays
// invisible until something raises both, so an entry left out of the reveal would take up room
// without being seen. A null entry is ignored, which lets callers run this before their own check.
void GameResultUI::PrepareEntry(engine::GameObject* entry) {
  if (!entry) return;
  entry->transform()->SetLocalScale({0.0f, 0.0f});
  auto* group = entry->GetComponent<engine::CanvasGroup>();
  if (!group) group = entry->AddComponent<engine::CanvasGroup>();
  group->SetAlpha(0.0f);
}

// Unsubscribes and forgets the tiles but does not destroy them; UpdateItemList does that
// separately. Tiles already gone are skipped through their Ref. Clearing _rewardDisplayOrder
// matters as well, because FitListsToRows takes the number of rewards from it.
void GameResultUI::CleanupItemDisplayComponents() {
  for (const auto& entry : _rewardItemDisplayComponents)
    if (ItemDisplayComponent* display = entry.Get()) display->OnItemClicked.Remove(this, &GameResultUI::ShowItemDetailPopup);
  for (const auto& entry : _rewardEquipmentInventoryItems)
    if (engine::GameObject* go = entry.Get())
      if (auto* cell = go->GetComponent<EquipmentInventoryItem>()) cell->OnItemClicked.RemoveAll(this);
  for (const auto& entry : _rewardChipInventoryItems)
    if (engine::GameObject* go = entry.Get())
      if (auto* cell = go->GetComponent<ChipInventoryItem>()) cell->OnChipClicked.RemoveAll(this);
  _rewardItemDisplayComponents.clear();
  _rewardEquipmentInventoryItems.clear();
  _rewardChipInventoryItems.clear();
  _rewardDisplayOrder.clear();
}

void GameResultUI::UpdateItemList() {
  engine::RectTransform* content = _itemScrollContent.Get();
  if (!content || !_itemDisplayPrefab || !_resultData) return;
  // Handlers are taken off before the old tiles are destroyed, while the references to them still
  // resolve.
  CleanupItemDisplayComponents();
  DestroyChildren(content);
  ContentUnlockManager* unlocks = _contentUnlockManager.Get();
  for (const auto& [type, amount] : _resultData->AcquiredItems) {
    // Skips empty amounts and boxes, then kits of units the player has not unlocked. Without an
    // unlock manager the kits are shown. Equipment and chips below are not filtered.
    if (amount < 1 || IsRandomItemType(type)) continue;
    if (IsUnitKitType(type) && unlocks && !unlocks->IsUnitUnlocked(GetUnitTypeFromKit(type))) continue;
    CreateItemDisplayComponent(type, amount);
  }
  for (const Equipment& equipment : _resultData->GeneratedEquipments) CreateEquipmentInventoryItem(equipment);
  for (const Chip& chip : _resultData->GeneratedChips) CreateChipInventoryItem(chip);
}

// Also reached by the services through the context. A tile lacking its component returns before
// both lists are extended, so it is not counted when the area is sized.
void GameResultUI::CreateItemDisplayComponent(ECurrencyType type, int32_t amount) {
  engine::RectTransform* content = _itemScrollContent.Get();
  if (!content || !_itemDisplayPrefab) return;
  engine::GameObject* entry = engine::Object::Instantiate(*_itemDisplayPrefab, content);
  PrepareEntry(entry);
  auto* display = entry ? entry->GetComponent<ItemDisplayComponent>() : nullptr;
  if (!display) {
    RLog::LogError("ItemDisplayComponent를 찾을 수 없습니다");
    return;
  }
  // The screen opens the detail popup itself (ShowItemDetailPopup).
  display->_showDetailPopupOnClick = false;
  CurrencyManager* currencies = FindRootManager<CurrencyManager>();
  display->SetupItem(type, amount, currencies ? currencies->GetCurrencyData(type) : nullptr);
  display->OnItemClicked.Add(this, &GameResultUI::ShowItemDetailPopup);
  _rewardItemDisplayComponents.emplace_back(display);
  _rewardDisplayOrder.emplace_back(entry);
}

// The equipment and chip tiles show display copies of the granted items: the doubled reward
// redraws their count with the display-only form, so the owned items are never changed here.
void GameResultUI::CreateEquipmentInventoryItem(const Equipment& equipment) {
  if (!_equipmentItemPrefab) {
    RLog::LogError("[GameResultUI] 장비 항목 템플릿이 없습니다");
    return;
  }
  engine::GameObject* entry = engine::Object::Instantiate(*_equipmentItemPrefab, _itemScrollContent.Get());
  PrepareEntry(entry);
  auto* cell = entry != nullptr ? entry->GetComponent<EquipmentInventoryItem>() : nullptr;
  if (cell == nullptr) {
    RLog::LogError("EquipmentInventoryItem 컴포넌트를 찾을 수 없습니다");
    return;
  }
  // The copy made here is also what the detail popup receives on a tap.
  cell->Initialize(std::make_shared<Equipment>(equipment), false);
  cell->OnItemClicked.Add(this, &GameResultUI::ShowEquipmentDetailPopup);
  _rewardEquipmentInventoryItems.emplace_back(entry);
  _rewardDisplayOrder.emplace_back(entry);
}

void GameResultUI::CreateChipInventoryItem(const Chip& chip) {
  if (!_chipItemPrefab) {
    RLog::LogError("[GameResultUI] 칩 항목 템플릿이 없습니다");
    return;
  }
  engine::GameObject* entry = engine::Object::Instantiate(*_chipItemPrefab, _itemScrollContent.Get());
  PrepareEntry(entry);
  auto* cell = entry != nullptr ? entry->GetComponent<ChipInventoryItem>() : nullptr;
  if (cell == nullptr) {
    RLog::LogError("ChipInventoryItem 컴포넌트를 찾을 수 없습니다");
    return;
  }
  cell->Initialize(std::make_shared<Chip>(chip), true);
  // Beside the item tiles the chip wears their look: its grade and slot named over its count.
  WidgetTemplates::DressChipAsItemTile(*cell);
  cell->OnChipClicked.Add(this, &GameResultUI::ShowChipDetailPopup);
  _rewardChipInventoryItems.emplace_back(entry);
  _rewardDisplayOrder.emplace_back(entry);
}

// Covers equipment and chips; the currency tiles are not touched here. The number comes from the
// stored quantity and not from the one on display, so 3 becomes 6 and a second call still shows 6.
void GameResultUI::ShowDoubledRewardQuantities() {
  for (const auto& entry : _rewardEquipmentInventoryItems)
    if (engine::GameObject* go = entry.Get())
      if (auto* cell = go->GetComponent<EquipmentInventoryItem>(); cell != nullptr && cell->GetEquipment()) {
        cell->SetDoubleRewardDisplay(true);
        cell->UpdateQuantityDisplay(cell->GetEquipment()->quantity * 2);
      }
  for (const auto& entry : _rewardChipInventoryItems)
    if (engine::GameObject* go = entry.Get())
      if (auto* cell = go->GetComponent<ChipInventoryItem>(); cell != nullptr && cell->GetChip()) {
        cell->SetDoubleRewardDisplay(true);
        cell->UpdateQuantityDisplay(cell->GetChip()->quantity * 2);
      }
}

void GameResultUI::ShowItemDetailPopup(ECurrencyType type, int32_t amount) {
  UIManager* ui = FindRootManager<UIManager>();
  if (!ui) {
    RLog::LogError("UIManager를 찾을 수 없습니다");
    return;
  }
  // The popup reads its parameters by position: the type first, then the amount.
  ui->Show<ItemDetailPopupUI>({type, amount});
}

void GameResultUI::ShowEquipmentDetailPopup(std::shared_ptr<Equipment> equipment) {
  UIManager* ui = FindRootManager<UIManager>();
  if (!ui) {
    RLog::LogError("UIManager를 찾을 수 없습니다");
    return;
  }
  if (equipment) ui->Show<EquipmentResultDetailPopup>({std::move(equipment)});
}

void GameResultUI::ShowChipDetailPopup(ChipInventoryItem* cell) {
  UIManager* ui = FindRootManager<UIManager>();
  if (!ui) {
    RLog::LogError("UIManager를 찾을 수 없습니다");
    return;
  }
  if (cell != nullptr && cell->GetChip()) ui->Show<ChipDescriptionPopup>({cell->GetChip()});
}

// Units and minions are ranked together by damage per second, highest first, and rented minions
// follow in a ranking of their own. Units at 120 and 80, a minion at 100 and a rental at 300 are
// listed as 120, 100, 80, 300. The sorts are stable, so equal rows keep the order of their source.
// Entries without stats get no row.
void GameResultUI::UpdateUnitStatsList() {
  engine::RectTransform* table = _unitStatsScrollContent.Get();
  if (!table || !_unitStatsPrefab || !_resultData) return;
  DestroyChildren(table);
  // One row type for both kinds lets them be sorted together. isUnit says which fields count: unit
  // and unitStats for a unit, minion and minionStats otherwise.
  struct Row {
    bool isUnit;
    EUnitType unit;
    int32_t minion;
    float dps;
    std::shared_ptr<UnitDamageStats> unitStats;
    std::shared_ptr<MinionDamageStats> minionStats;
  };
  std::vector<Row> rows;
  for (const auto& [type, stats] : _resultData->UnitStats)
    if (stats) rows.push_back({true, type, 0, stats->DamagePerSecond, stats, nullptr});
  for (const auto& [id, stats] : _resultData->MinionStats)
    if (stats) rows.push_back({false, EUnitType::None, id, stats->DamagePerSecond, nullptr, stats});
  auto byDps = [](const Row& a, const Row& b) { return a.dps > b.dps; };
  std::stable_sort(rows.begin(), rows.end(), byDps);
  for (const Row& row : rows) {
    if (row.isUnit) {
      CreateUnitStatsDisplayComponent(row.unit, row.unitStats);
    } else {
      CreateMinionStatsDisplayComponent(row.minion, row.minionStats, false);
    }
  }
  if (_resultData->RentalMinionStats && !_resultData->RentalMinionStats->empty()) {
    std::vector<Row> rentals;
    for (const auto& [id, stats] : *_resultData->RentalMinionStats)
      if (stats) rentals.push_back({false, EUnitType::None, id, stats->DamagePerSecond, nullptr, stats});
    std::stable_sort(rentals.begin(), rentals.end(), byDps);
    for (const Row& row : rentals) CreateMinionStatsDisplayComponent(row.minion, row.minionStats, true);
  }
}

// Rounds up to whole rows: with n to a row, n items give (2n - 1) / n = 1 row and n + 1 give 2n /
// n = 2. No items still take one row. The last spacing is subtracted because gaps lie only between
// rows. The template uses the same formula for its starting layout.
float GameResultUI::ItemAreaHeight(int32_t count) {
  const int32_t rows = std::max(1, (count + ITEMS_PER_ROW - 1) / ITEMS_PER_ROW);
  return static_cast<float>(rows) * (ITEM_CELL_SIZE.y + ITEM_SPACING) - ITEM_SPACING;
}

// The same sum for the table, at least one row high: three rows take three heights and two
// spacings.
float GameResultUI::StatsAreaHeight(int32_t rows) {
  const int32_t shown = std::max(1, rows);
  return static_cast<float>(shown) * (STATS_ROW_HEIGHT + STATS_ROW_SPACING) - STATS_ROW_SPACING;
}

// Needs both lists filled, and expects UpdateItemList to have rebuilt _rewardDisplayOrder. The
// reward area is fitted before the table, and the membership banner is placed last because it
// reads the panel's final position and height.
void GameResultUI::FitListsToRows() {
  engine::GameObject* panelObject = _resultPanel.Get();
  auto* panel = panelObject != nullptr ? panelObject->GetComponent<engine::RectTransform>() : nullptr;
  if (panel == nullptr) return;
  if (engine::RectTransform* items = _itemScrollContent.Get()) {
    const int32_t count = static_cast<int32_t>(_rewardDisplayOrder.size());
    // The rows share the rewards evenly (six as three and three), so a last reward never stands
    // alone on a row of its own beside an empty band.
    if (auto* grid = items->gameObject()->GetComponent<engine::GridLayoutGroup>()) {
      // With six rewards in two rows the grid gets (6 + 1) / 2 = 3 columns; seven get (7 + 1) / 2
      // = 4, standing as four and three. Spreading them this way keeps the row count, so
      // ItemAreaHeight below still matches. With no rewards the maximum holds the grid at one
      // column and avoids a division by zero further down.
      const int32_t rows = std::max(1, (count + ITEMS_PER_ROW - 1) / ITEMS_PER_ROW);
      grid->constraint = engine::GridConstraint::FixedColumnCount;
      grid->constraintCount = std::max(1, (count + rows - 1) / rows);
      // Fewer columns than the row holds share its width, so a kit's whole name ("Carrier Kit")
      // reads on its tile with room either side rather than cut to its short form.
      const float columns = static_cast<float>(grid->constraintCount);
      // The gaps are taken off before the width is divided: three columns in 940 share 940 less
      // two spacings. The clamp keeps a lone reward from stretching across the whole area.
      const float shared = (items->sizeDelta().x - ITEM_SPACING * (columns - 1.0f)) / columns;
      grid->cellSize = {std::clamp(shared, ITEM_CELL_SIZE.x, MAX_ITEM_CELL_WIDTH), ITEM_CELL_SIZE.y};
    }
    FitPanelAroundArea(*panel, *items, ItemAreaHeight(count));
  }
  if (engine::RectTransform* table = _unitStatsScrollContent.Get()) {
    // Rows of an earlier result still wait for the end of the frame to go; they take no room.
    int32_t rows = 0;
    for (engine::Transform* row : table->children())
      if (!row->gameObject()->IsDestroyed()) ++rows;
    // Beyond MAX_FITTED_STATS_ROWS the panel stops growing, however many rows the table holds.
    FitPanelAroundArea(*panel, *table, StatsAreaHeight(std::min(rows, MAX_FITTED_STATS_ROWS)));
  }
  // The membership banner stands under the panel's foot, however tall the panel grew.
  if (engine::GameObject* banner = _vipBanner.Get())
    if (auto* rect = banner->GetComponent<engine::RectTransform>())
      rect->SetAnchoredPosition({rect->anchoredPosition().x, panel->anchoredPosition().y - panel->sizeDelta().y / 2.0f -
                                                                 VIP_BANNER_GAP - rect->sizeDelta().y / 2.0f});
}

// Has to run after the display step has switched the buttons on or off, because it counts the
// active ones. The order of the list is the order on screen from left to right, with continue at
// the right end.
void GameResultUI::ArrangeFootButtons() {
  std::vector<engine::RectTransform*> shown;
  for (const engine::Ref<engine::Button>* button :
       {&_doubleRewardButton, &_retryButton, &_raceTowerNextStageButton, &_continueButton}) {
    engine::Button* each = button->Get();
    if (each == nullptr || !each->gameObject()->activeSelf()) continue;
    if (auto* rect = each->GetComponent<engine::RectTransform>()) shown.push_back(rect);
  }
  if (shown.empty()) return;
  const float count = static_cast<float>(shown.size());
  // Buttons keep their full width while they fit and shrink evenly once they and their gaps would
  // exceed the row.
  const float width = std::min(FOOT_BUTTON_WIDTH, (FOOT_ROW_WIDTH - FOOT_BUTTON_GAP * (count - 1.0f)) / count);
  // Centres the row about zero. Two buttons 300 wide with a gap of 20 would span 620, so the first
  // middle is -310 + 150 = -160 and the next -160 + 320 = 160.
  float x = -(width * count + FOOT_BUTTON_GAP * (count - 1.0f)) / 2.0f + width / 2.0f;
  for (engine::RectTransform* rect : shown) {
    rect->SetSizeDelta({width, rect->sizeDelta().y});
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    if (auto* label = rect->transform()->Find("Text"))
      if (auto* labelRect = label->GetComponent<engine::RectTransform>())
        labelRect->SetSizeDelta({width - 20.0f, labelRect->sizeDelta().y});
    x += width + FOOT_BUTTON_GAP;
  }
}

void GameResultUI::CreateMinionStatsDisplayComponent(int32_t id, const std::shared_ptr<MinionDamageStats>& stats,
                                                     bool isRental) {
  if (!_minionStatsPrefab) return;
  engine::GameObject* row = engine::Object::Instantiate(*_minionStatsPrefab, _unitStatsScrollContent.Get());
  PrepareEntry(row);
  auto* display = row ? row->GetComponent<MinionStatsDisplayComponent>() : nullptr;
  if (!display) {
    RLog::LogError("MinionStatsDisplayComponent를 찾을 수 없습니다");
    return;
  }
  display->Setup(id, stats, isRental);
}

// ---- buttons and the way out ----

void GameResultUI::OnContinueButtonClicked() {
  // The local pointer keeps the service alive through the cleanup, when the screen that owns it
  // may be destroyed. With no result shown yet the standard service handles the exit.
  std::shared_ptr<IGameResultModeService> service = _currentModeService ? _currentModeService : _standardService;
  // Stopped before the cleanup starts, so the countdown cannot ask for a second exit while this
  // one is under way.
  if (service == _raceTowerService) _raceTowerService->CancelAutoCountdown();
  ExecuteCleanupAndTransition([service] { service->OnContinueButtonClicked(); });
}

void GameResultUI::OnRaceTowerNextStageButtonClicked() {
  // The next floor exists in race tower mode alone; in other modes the call is ignored.
  if (!_raceTowerService || _currentModeService != _raceTowerService) return;
  std::shared_ptr<RaceTowerGameResultService> service = _raceTowerService;
  ExecuteCleanupAndTransition([service] { service->OnNextStageButtonClicked(); });
}

// Unlike the other two exits this one neither hides the screen nor cleans up here: the service
// decides whether a retry happens and what it involves.
void GameResultUI::OnRetryButtonClicked() {
  if (_currentModeService) _currentModeService->OnRetryButtonClickedAsync().Forget();
}

// True once a result is set and the continue button is both visible in the hierarchy and
// interactable, so a panel that is still hidden does not count as waiting.
bool GameResultUI::IsAwaitingPlayer() const {
  engine::Button* button = _continueButton.Get();
  return _resultData && button && button->gameObject()->activeInHierarchy() && button->interactable();
}

std::vector<engine::GameObject*> GameResultUI::PlayerChoices() const {
  std::vector<engine::GameObject*> choices;
  // The button can be dereferenced because IsAwaitingPlayer has just found it present.
  if (IsAwaitingPlayer()) choices.push_back(_continueButton.Get()->gameObject());
  return choices;
}

void GameResultUI::OpenMembershipUI() {
  AudioUtils::PlayButtonClick(1.0f);
  MembershipUIHelper::OpenMembership();
}

// Only reports a missing statistics manager. Neither that nor an exception stops the exit.
void GameResultUI::PerformPreCleanupTasks() {
  try {
    if (!StatisticsLookup<GameStatisticsManager>()) RLog::LogError("GameStatisticsManager를 찾을 수 없습니다");
  } catch (...) {
    RLog::LogError("매니저 정리 전 작업 수행 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

void GameResultUI::ExecuteCleanupAndTransition(const std::function<void()>& onNavigate) {
  // The navigation may outlive this screen's object (hiding may destroy it).
  std::function<void()> navigate = onNavigate;
  PerformPreCleanupTasks();
  // No member is used from here on, as the hide may end this object. The gameplay managers are
  // cleared after the screen has closed and before navigation, so the next scene or floor does not
  // start on the old battle's state.
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide(this);
  if (Managers* root = Managers::Instance()) root->ForceCleanupGameplayManagers();
  if (navigate) navigate();
}

// Stops the sequence before the tiles are let go, so it does not go on animating them. Restoring
// the time scale is the counterpart of the zero set in Opened; without it the game would stay
// frozen after the screen closes.
void GameResultUI::Closed(const UIParams& param) {
  if (_showSequence) _showSequence->Kill();
  _showSequence.reset();
  CleanupItemDisplayComponents();
  GameSpeedConstants::RestoreTimeScale();
  UIBase::Closed(param);
}

}  // namespace game

namespace game {

// Adds one row to the table, hidden until the reveal like the reward tiles. UpdateUnitStatsList
// calls it in ranked order, and the order of creation is the order of the rows.
void GameResultUI::CreateUnitStatsDisplayComponent(EUnitType type, const std::shared_ptr<UnitDamageStats>& stats) {
  if (!_unitStatsPrefab) return;
  engine::GameObject* row = engine::Object::Instantiate(*_unitStatsPrefab, _unitStatsScrollContent.Get());
  PrepareEntry(row);
  auto* display = row ? row->GetComponent<UnitStatsDisplayComponent>() : nullptr;
  if (!display) {
    RLog::LogError("UnitStatsDisplayComponent를 찾을 수 없습니다");
    return;
  }
  CardManager* cards = FindRootManager<CardManager>();
  // Without a card manager the row shows a selection count of 0, so the damage figures still
  // appear.
  display->SetupUnitStats(type, stats, cards ? cards->GetUnitSelectionCount(type) : 0, false);
}

}  // namespace game
