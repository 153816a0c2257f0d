/*
 * Stops the battle while the pause screen is open and shows two tabs, progress and stage
 * information. Opening stops time, binds the buttons and starts both page loads without waiting
 * for them; the stage page picks its source by game mode, gathers elite and boss ids first and
 * normal ids second, then fills the displays. The loads share one cancellation token, and the
 * elite ids also serve as the exclusion list for the normal ones. Leaving has a fixed order:
 * ResumeGame restores time and the start boost, then CloseUI hides the screen, and a confirmed
 * exit may then force the game over.
 */
#include "game/battle/hud/PauseUI.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/battle/cards/LevelManager.h"
#include "game/battle/enemies/widgets/EnemyDisplayComponent.h"
#include "game/battle/enemies/widgets/EnemyTooltip.h"
#include "game/battle/enemies/widgets/StageEnemyLists.h"
#include "game/battle/hud/GameBattleSettingsUI.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/stage/WaveDataData.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/scenes/SceneManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

void PauseShowObject(const engine::Ref<engine::GameObject>& ref, bool active) {
  if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

// The ids in order, each once, none of `excluded`.
void AddDistinctEnemyIDs(std::vector<int32_t>& into, const std::vector<int32_t>& ids, const std::vector<int32_t>& excluded) {
  StageEnemyLists::AddDistinctEnemyIDs(into, ids, excluded);
}

// Without a scene manager the answer is false for every mode, so the stage page falls through to
// the ordinary stage data.
bool PauseModeIs(GameModeType mode) {
  const SceneManager* scenes = FindRootManager<SceneManager>();
  return scenes != nullptr && scenes->CurrentGameMode == mode;
}

}  // namespace

// ---- entries ----

void PauseUI::ShowPauseUI() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<PauseUI>();
}

void PauseUI::HidePauseUI() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<PauseUI>();
}

// Hiding destroys the screen, so the page state and the loads belong to a single showing.
void PauseUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
}

void PauseUI::OnDestroy() {
  // Loads still running stop at their next step and touch nothing of this screen.
  _loadCancellation.Cancel();
}

EnemyTooltip* PauseUI::Tooltip() const { return _currentTooltip.Get(); }

// Ark is the one mode here read from its own manager; the three below compare the scene manager's
// current mode.
bool PauseUI::IsArkMode() const {
  const ArkManager* ark = FindRootManager<ArkManager>();
  return ark != nullptr && ark->IsArkMode();
}
bool PauseUI::IsPunchKingMode() const { return PauseModeIs(GameModeType::PunchKing); }
bool PauseUI::IsRaceTowerMode() const { return PauseModeIs(GameModeType::RaceTower); }
bool PauseUI::IsGuildRaidMode() const { return PauseModeIs(GameModeType::GuildRaid); }

// ---- opening and closing ----

void PauseUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  InitializePauseUI();
}

// Runs once per instance: a repeated Opened would otherwise create a second tooltip and start both
// loads again. The tooltip is made before the loads because the enemy displays they fill report
// their clicks to it.
void PauseUI::InitializePauseUI() {
  if (_isInitialized) return;
  PauseGame();
  SwitchTab(0);
  SetupTooltipSystem();
  SetupButtonEvents();
  LoadProgressTabAsync(_loadCancellation.Token()).Forget();
  LoadStageInfoTabAsync(_loadCancellation.Token()).Forget();
  _isInitialized = true;
}

// Remembers whether the start boost was running, for ResumeGame to hand back. The pause message
// goes out last, when the time scale is already 0. Without an open HUD the flag keeps its value
// and time is stopped all the same.
void PauseUI::PauseGame() {
  if (UIManager* ui = FindRootManager<UIManager>()) {
    if (auto* hud = dynamic_cast<GameUI*>(ui->IsOpened<GameUI>())) _wasBoostActive = hud->PauseInitialBoost();
  }
  engine::Time::SetTimeScale(0.0f);
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(GamePauseMessage::Instance());
}

void PauseUI::ResumeGame() {
  // The time scale is restored before the boost is resumed: a boost with time left sets its own
  // speed, and the opposite order would overwrite that with the restored one.
  GameSpeedConstants::RestoreTimeScale();
  if (UIManager* ui = FindRootManager<UIManager>()) {
    if (auto* hud = dynamic_cast<GameUI*>(ui->IsOpened<GameUI>())) hud->ResumeInitialBoost(_wasBoostActive);
  }
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(GameResumeMessage::Instance());
}

// Frees what the pages built before the base class closes. Time is not restored here; the resume
// and exit handlers call ResumeGame before they close the screen.
void PauseUI::Closed(const UIParams& param) {
  CleanupRewardItems();
  CleanupUnitStatsDisplays();
  CleanupNormalEnemyDisplays();
  CleanupUI();
  UIBase::Closed(param);
}

void PauseUI::CleanupUI() {
  if (EnemyTooltip* tooltip = _currentTooltip.Get()) tooltip->HideTooltip();
}

// The tooltip is hidden at once rather than through HideTooltip, ahead of the screen itself. With
// no UI manager to hide the screen, its object is just switched off, so the player is not left
// behind it.
void PauseUI::CloseUI() {
  if (EnemyTooltip* tooltip = _currentTooltip.Get(); tooltip != nullptr && tooltip->IsVisible())
    tooltip->HideTooltipImmediate();
  if (UIManager* ui = FindRootManager<UIManager>()) {
    ui->Hide<PauseUI>();
  } else {
    gameObject()->SetActive(false);
  }
}

// Each button's listeners are cleared before the handler is added, so binding again leaves one
// handler per button and a tap never acts twice. Unassigned buttons are skipped. The close button
// shares the resume handler, so closing also restarts time.
void PauseUI::SetupButtonEvents() {
  auto bind = [](const engine::Ref<engine::Button>& ref, std::function<void()> handler) {
    if (engine::Button* button = ref.Get()) {
      button->onClick.Clear();
      button->onClick.Add(std::move(handler));
    }
  };
  bind(_progressTab, [this] { SwitchTab(0); });
  bind(_stageInfoTab, [this] { SwitchTab(1); });
  bind(_previousEnemyButton, [this] { ShowPreviousEliteBossEnemy(); });
  bind(_nextEnemyButton, [this] { ShowNextEliteBossEnemy(); });
  bind(_resumeGameButton, [this] { OnResumeGameClicked(); });
  bind(_exitGameButton, [this] { OnExitGameClicked(); });
  bind(_closeButton, [this] { OnResumeGameClicked(); });
  bind(_battleSettingsButton, [this] { OnBattleSettingsClicked(); });
}

// Both pages are switched whatever the indicators are, but a tab's text colour changes only when
// its indicator is assigned. The click sound also plays on opening, since InitializePauseUI
// selects tab 0 through here.
void PauseUI::SwitchTab(int32_t tabIndex) {
  AudioUtils::PlayButtonClick(1.0f);
  _currentTab = tabIndex;
  const engine::Color white = engine::Color::White();
  if (_progressTabIndicator.Get() != nullptr) {
    PauseShowObject(_progressTabIndicator, tabIndex == 0);
    if (engine::Text* text = _progressTabText.Get()) text->SetColor(tabIndex == 0 ? white : _tabDimmedColor);
  }
  if (_stageInfoTabIndicator.Get() != nullptr) {
    PauseShowObject(_stageInfoTabIndicator, tabIndex == 1);
    if (engine::Text* text = _stageTabText.Get()) text->SetColor(tabIndex == 1 ? white : _tabDimmedColor);
  }
  PauseShowObject(_progressContent, tabIndex == 0);
  PauseShowObject(_stageInfoContent, tabIndex == 1);
}

// ---- buttons ----

void PauseUI::OnResumeGameClicked() {
  ResumeGame();
  CloseUI();
}

// Hides the close button while the battle settings are open and brings it back afterwards.
// Checking each frame means the settings screen need not report how it was closed.
void PauseUI::LateUpdate() {
  engine::Button* close = _closeButton.Get();
  if (close == nullptr) return;
  UIManager* ui = FindRootManager<UIManager>();
  const bool settingsOpen = ui != nullptr && ui->IsOpened<GameBattleSettingsUI>() != nullptr;
  // The button is touched only when its state is wrong: shown with the settings open (true ==
  // true) it is hidden, hidden with them closed (false == false) it is shown, and in the other two
  // cases nothing is set.
  if (close->gameObject()->activeSelf() == settingsOpen) close->gameObject()->SetActive(!settingsOpen);
}

void PauseUI::OnBattleSettingsClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  GameBattleSettingsUI::ShowBattleSettingsUI();
}

void PauseUI::OnExitGameClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  // The popup holds a Ref instead of this, so a confirmation that arrives after the pause screen
  // is gone does nothing. Declining runs an empty handler and leaves the battle paused.
  engine::Ref<PauseUI> self(this);
  ConfirmPopupUI::ShowConfirmPopup(LocalizationManager::GetLocalizedText("battle_exit_confirm"),
                                   LocalizationManager::GetLocalizedText("battle_continue"),
                                   LocalizationManager::GetLocalizedText("battle_exit"), [] {},
                                   [self] {
                                     if (PauseUI* pause = self.Get()) pause->ProcessExitGame();
                                   },
                                   {});
}

// A player who leaves after meeting the clear condition gets the clear, not a defeat. The
// condition is tried first, because its result decides both the analytics event and whether the
// game over is forced.
void PauseUI::ProcessExitGame() {
  StageManager* stage = FindRootManager<StageManager>();
  const SceneManager* scenes = FindRootManager<SceneManager>();
  const LevelManager* level = FindRootManager<LevelManager>();
  const bool cleared = stage != nullptr && stage->TryProcessClearCondition();
  // A failing exit is reported once, by the game-over flow it starts: its stage event carries
  // "exit_type" "voluntary_exit" from the forced game over.
  if (cleared && scenes != nullptr && level != nullptr && scenes->SelectedStageID > 0) {
    AnalyticsEventParams event("stage");
    event.WithAirbridgeAction("clear");
    event.WithAirbridgeLabel(std::to_string(scenes->SelectedStageID));
    event.WithParameter("last_level", level->CurrentLevel);
    event.WithCustomAttribute("exit_type", std::string("voluntary_clear"));
    AnalyticsEventLogger::LogEvent(event);
  }
  // Time runs again and the screen is closed before the game over is forced, so that flow does not
  // begin under a stopped clock. ForceGameOver finds its manager anew and reads no field of this
  // screen.
  ResumeGame();
  CloseUI();
  if (!cleared) ForceGameOver();
}

void PauseUI::ForceGameOver() {
  if (BaseSystemManager* bases = FindRootManager<BaseSystemManager>()) bases->ForceGameOver();
}

// ---- stage information page ----

void PauseUI::SetupTooltipSystem() {
  const auto prefab = engine::Templates::Find(TOOLTIP_PATH);
  if (!prefab) return;
  engine::GameObject* object = engine::Object::Instantiate(*prefab, transform());
  if (object == nullptr) return;
  _currentTooltip.Reset(object->GetComponent<EnemyTooltip>());
  object->SetActive(false);
}

// Only cancellation is swallowed here: it is the normal end of a load whose screen was destroyed.
engine::Task<> PauseUI::LoadStageInfoTabAsync(engine::CancellationToken token) {
  try {
    if (IsPunchKingMode()) {
      co_await LoadPunchKingStageData(token);
    } else {
      co_await LoadCurrentStageData(token);
    }
  } catch (const engine::OperationCanceled&) {
  }
}

// The boss is the only entry on the elite side; an id of 0 or less leaves that list empty and
// brings up the "no elite" overlay. If the normal enemies cannot be gathered, the page still shows
// the boss.
engine::Task<> PauseUI::LoadPunchKingStageData(engine::CancellationToken token) {
  PunchKingDungeonManager* punchKing = FindRootManager<PunchKingDungeonManager>();
  if (punchKing == nullptr) {
    RLog::LogError("[PauseUI] PunchKingDungeonManager를 찾을 수 없습니다");
    co_return;
  }
  const int32_t bossID = punchKing->CurrentBossID();
  _eliteBossEnemyIDs.clear();
  if (bossID > 0) _eliteBossEnemyIDs.push_back(bossID);
  co_await LoadPunchKingNormalEnemiesAsync(punchKing, bossID, token);
  // After the wait the screen may be gone, so cancellation and destruction are both checked before
  // any display is touched.
  token.ThrowIfCancellationRequested();
  if (IsDestroyed()) co_return;
  DisplayEliteBossEnemies();
  DisplayNormalEnemies();
  _stageInfoLoaded = true;
}

// The list is emptied first, so each early return leaves no normal enemies instead of old ones.
// The boss is excluded because it already has its own display.
engine::Task<> PauseUI::LoadPunchKingNormalEnemiesAsync(const PunchKingDungeonManager* punchKingManager,
                                                        int32_t bossID, engine::CancellationToken token) {
  _normalEnemyIDs.clear();
  if (punchKingManager == nullptr) co_return;
  // Read before the first wait: the manager is not touched afterwards.
  const int32_t stageID = punchKingManager->GetTodayStageID();
  StageManager* stage = FindRootManager<StageManager>();
  if (stage == nullptr) co_return;
  // The stage manager is held by Ref across the wait, since it may be destroyed while the stage
  // data loads.
  engine::Ref<StageManager> stageRef(stage);
  engine::Task<std::shared_ptr<StageDataSO>> stageLoad = stage->LoadStageDataAsync(stageID);
  const std::shared_ptr<StageDataSO> stageData = co_await stageLoad;
  token.ThrowIfCancellationRequested();
  if (!stageData || stageData->waveIDs.empty()) co_return;
  const std::vector<int32_t> waveIDs = stageData->waveIDs;
  const std::vector<int32_t> excluded{bossID};
  std::vector<int32_t> distinct;
  co_await CollectWaveEnemyIDs(stageRef, waveIDs, excluded, "[PauseUI] 웨이브 데이터 로드 실패: {0}, 오류: {1}", distinct,
                               token);
  if (distinct.size() > static_cast<size_t>(MAX_NORMAL_ENEMIES)) distinct.resize(MAX_NORMAL_ENEMIES);
  _normalEnemyIDs = std::move(distinct);
}

// The wave ids and exclusions are taken by value, so the wait does not depend on the caller's
// lists. The result is written through a reference, so the caller must await this call and keep
// the list alive until it ends.
engine::Task<> PauseUI::CollectWaveEnemyIDs(engine::Ref<StageManager> stageRef, std::vector<int32_t> waveIDs,
                                            std::vector<int32_t> excluded, const char* failureFormat,
                                            std::vector<int32_t>& distinct, engine::CancellationToken token) {
  co_await StageEnemyLists::CollectWaveEnemyIDsAsync(std::move(stageRef), std::move(waveIDs), std::move(excluded),
                                                     failureFormat, distinct, token);
}

// Needs no waiting, as the stage service returns stage and wave data directly. It returns false,
// with the page unfilled, when a manager, the service or the stage is missing.
bool PauseUI::LoadRaceTowerStageData() {
  const auto* raceTower = FindManagerQuietly<RaceTowerManager>();
  const auto* scenes = FindManagerQuietly<SceneManager>();
  if (raceTower == nullptr || scenes == nullptr || !raceTower->StageService) return false;
  const RaceTowerStageService& service = *raceTower->StageService;
  const int32_t stageID = scenes->SelectedStageID;
  const std::shared_ptr<RaceTowerStageDataData> stageData = service.GetStageData(stageID);
  if (!stageData) {
    RLog::LogError(engine::Format("[PauseUI] 종족던전 스테이지 데이터를 찾을 수 없습니다. stageID: {0}", stageID));
    return false;
  }
  // Set before the waves are read, because it is their exclusion list. With elite 5 and waves {3,
  // 5} and {3, 4}, the normal enemies become 3, 4. A wave without data is skipped.
  _eliteBossEnemyIDs = stageData->eliteEnemyIDs;
  _normalEnemyIDs.clear();
  std::vector<int32_t> distinct;
  for (int32_t waveID : stageData->waveIDs) {
    const std::shared_ptr<RaceTowerWaveDataData> wave = service.GetWaveData(waveID);
    if (wave) AddDistinctEnemyIDs(distinct, wave->enemyIDs, _eliteBossEnemyIDs);
  }
  // Beyond MAX_NORMAL_ENEMIES the later ids are dropped, so enemies of the earlier waves are kept.
  if (distinct.size() > static_cast<size_t>(MAX_NORMAL_ENEMIES)) distinct.resize(MAX_NORMAL_ENEMIES);
  _normalEnemyIDs = std::move(distinct);
  DisplayEliteBossEnemies();
  DisplayNormalEnemies();
  _stageInfoLoaded = true;
  return true;
}

// Ark is tested before the race tower. The race tower fills its page itself and returns; the other
// two keep their stage data in a field, which ProcessEnemyData reads.
engine::Task<> PauseUI::LoadCurrentStageData(engine::CancellationToken token) {
  StageManager* stage = FindRootManager<StageManager>();
  if (stage == nullptr) {
    RLog::LogError("StageManager를 찾을 수 없습니다");
    co_return;
  }
  if (IsArkMode()) {
    _currentArkStageData = stage->CurrentArkStageData();
    if (!_currentArkStageData) {
      RLog::LogError("현재 아크 스테이지 데이터를 찾을 수 없습니다");
      co_return;
    }
  } else if (IsRaceTowerMode()) {
    LoadRaceTowerStageData();
    co_return;
  } else {
    _currentStageData = stage->CurrentStageData;
    if (!_currentStageData) {
      RLog::LogError("현재 스테이지 데이터를 찾을 수 없습니다");
      co_return;
    }
  }
  co_await ProcessEnemyData(token);
}

// The elite list must be complete before the normal enemies are gathered, since it is what they
// exclude. The boss goes in front: boss 7 with elites 3 and 4 gives 7, 3, 4, so the display starts
// on the boss.
engine::Task<> PauseUI::ProcessEnemyData(engine::CancellationToken token) {
  _eliteBossEnemyIDs.clear();
  if (IsArkMode()) {
    if (_currentArkStageData) _eliteBossEnemyIDs = _currentArkStageData->eliteEnemyIDs;
  } else if (_currentStageData) {
    if (_currentStageData->bossID > 0) _eliteBossEnemyIDs.push_back(_currentStageData->bossID);
    _eliteBossEnemyIDs.insert(_eliteBossEnemyIDs.end(), _currentStageData->eliteEnemyIDs.begin(),
                              _currentStageData->eliteEnemyIDs.end());
  }
  co_await ProcessNormalEnemyData(token);
  token.ThrowIfCancellationRequested();
  if (IsDestroyed()) co_return;
  DisplayEliteBossEnemies();
  DisplayNormalEnemies();
  _stageInfoLoaded = true;
}

// Ark stage data lists its enemies directly and needs no wait; other stages collect them wave by
// wave. The ids gather in a local list and reach the field only when complete and cut to the
// limit.
engine::Task<> PauseUI::ProcessNormalEnemyData(engine::CancellationToken token) {
  _normalEnemyIDs.clear();
  std::vector<int32_t> distinct;
  if (IsArkMode()) {
    if (_currentArkStageData) AddDistinctEnemyIDs(distinct, _currentArkStageData->enemyIDs, _eliteBossEnemyIDs);
  } else {
    StageManager* stage = FindRootManager<StageManager>();
    if (stage == nullptr || !_currentStageData) co_return;
    co_await CollectWaveEnemyIDs(engine::Ref<StageManager>(stage), _currentStageData->waveIDs, _eliteBossEnemyIDs,
                                 "웨이브 데이터 로드 실패: {0}, 오류: {1}", distinct, token);
  }
  if (distinct.size() > static_cast<size_t>(MAX_NORMAL_ENEMIES)) distinct.resize(MAX_NORMAL_ENEMIES);
  _normalEnemyIDs = std::move(distinct);
}

// Exactly one of three views is on: the overlay for 0 ids, the single layout for 1, the layout
// with arrows and toggles for 2 or more.
void PauseUI::DisplayEliteBossEnemies() {
  const size_t count = _eliteBossEnemyIDs.size();
  PauseShowObject(_noEliteBossOverlay, count == 0);
  PauseShowObject(_singleEnemyLayout, count == 1);
  PauseShowObject(_multiEnemyLayout, count >= 2);
  if (count == 1) {
    SetupEnemyDisplay(_singleEnemyDisplay.Get(), _eliteBossEnemyIDs.front());
  } else if (count >= 2) {
    if (EnemyDisplayComponent* multi = _multiEnemyDisplay.Get()) multi->Initialize(static_cast<int32_t>(count));
    UpdateMultiEnemyDisplay();
  }
}

void PauseUI::UpdateMultiEnemyDisplay() {
  EnemyDisplayComponent* multi = _multiEnemyDisplay.Get();
  // An index past the end of the list, as with an empty one, changes nothing.
  if (multi == nullptr || _currentEliteBossIndex >= static_cast<int32_t>(_eliteBossEnemyIDs.size())) return;
  SetupEnemyDisplay(multi, _eliteBossEnemyIDs[static_cast<size_t>(_currentEliteBossIndex)]);
  multi->SetToggleState(_currentEliteBossIndex);
  for (const auto* arrow : {&_previousEnemyButton, &_nextEnemyButton})
    if (engine::Button* button = arrow->Get()) button->gameObject()->SetActive(true);
}

void PauseUI::ShowPreviousEliteBossEnemy() {
  const auto count = static_cast<int32_t>(_eliteBossEnemyIDs.size());
  if (count < 2) return;
  // The count is added before the remainder because -1 % 3 is -1 in C++: from index 0 of 3, (0 - 1
  // + 3) % 3 gives 2, the last enemy.
  _currentEliteBossIndex = (_currentEliteBossIndex - 1 + count) % count;
  UpdateMultiEnemyDisplay();
}

void PauseUI::ShowNextEliteBossEnemy() {
  const auto count = static_cast<int32_t>(_eliteBossEnemyIDs.size());
  if (count < 2) return;
  // Wraps to the start: from index 2 of 3, 3 % 3 gives 0.
  _currentEliteBossIndex = (_currentEliteBossIndex + 1) % count;
  UpdateMultiEnemyDisplay();
}

// Old slots are destroyed first, so filling the page again does not double them. Without a slot
// prefab or container it stays empty.
void PauseUI::DisplayNormalEnemies() {
  CleanupNormalEnemyDisplays();
  engine::Transform* container = _normalEnemiesContainer.Get();
  if (!_enemySlotPrefab || container == nullptr) return;
  for (int32_t id : _normalEnemyIDs) {
    engine::GameObject* slot = engine::Object::Instantiate(*_enemySlotPrefab, container);
    EnemyDisplayComponent* display = slot != nullptr ? slot->GetComponent<EnemyDisplayComponent>() : nullptr;
    if (display == nullptr) continue;
    SetupEnemyDisplay(display, id);
    // Read before this display joins the list, so the first slot has no partition line and each
    // later one does.
    display->SetPartitionLineActive(!_normalEnemyDisplays.empty());
    _normalEnemyDisplays.emplace_back(display);
  }
}

void PauseUI::SetupEnemyDisplay(EnemyDisplayComponent* display, int32_t enemyID) {
  if (display == nullptr) return;
  SetupEnemyDisplayAsync(engine::Ref<EnemyDisplayComponent>(display), enemyID).Forget();
}

// Nobody awaits this task, so a failed setup is logged here and the other enemies still appear.
// After the wait nothing of this screen is used.
engine::Task<> PauseUI::SetupEnemyDisplayAsync(engine::Ref<EnemyDisplayComponent> display, int32_t enemyID) {
  try {
    EnemyDisplayComponent* slot = display.Get();
    if (slot == nullptr) co_return;
    // The display keeps the click handler, so it holds a Ref to the screen and a late click finds
    // either a live screen or nothing.
    engine::Ref<PauseUI> self(this);
    auto onClick = [self](int32_t id, engine::Vector3 at) {
      if (PauseUI* pause = self.Get()) pause->OnEnemyClicked(id, at);
    };
    engine::Task<> setup = slot->SetupAsync(enemyID, onClick);
    co_await setup;
  } catch (const std::exception& e) {
    RLog::LogError(engine::Format("[PauseUI] 적 표시 설정 실패: {0}, {1}", enemyID, e.what()));
  }
}

void PauseUI::OnEnemyClicked(int32_t enemyID, engine::Vector3 worldPosition) {
  EnemyTooltip* tooltip = _currentTooltip.Get();
  if (tooltip == nullptr) return;
  // The tooltip is shared, so the one shown for the previous enemy is taken down at once before it
  // is reused.
  if (tooltip->IsVisible()) tooltip->HideTooltipImmediate();
  engine::Ref<PauseUI> self(this);
  tooltip->ShowTooltip(enemyID, worldPosition, [self] {
    if (PauseUI* pause = self.Get()) pause->OnTooltipClosed();
  });
}

// A display already destroyed elsewhere yields null and is skipped. Clearing the list also makes
// the next fill start again without a partition line.
void PauseUI::CleanupNormalEnemyDisplays() {
  for (const auto& display : _normalEnemyDisplays)
    if (EnemyDisplayComponent* d = display.Get()) engine::Object::DestroyImmediate(d->gameObject());
  _normalEnemyDisplays.clear();
}

}  // namespace game
