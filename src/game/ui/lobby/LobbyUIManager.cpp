/*
 * Runs the lobby's screens and passes control between them, a set of lobby modules and the game's
 * managers. Initialization hooks the frame tick, builds the modules around one shared data module
 * and then subscribes to broker messages; Cleanup undoes the hooks. Showing the lobby fills three
 * screen handles, and once all three are held an active flag opens the way for full refreshes and
 * the stamina timer. Messages about levels, experience, currency and finished stages end in the
 * same refresh methods that showing uses. Starting a game is a chain of checks that ends in
 * spending stamina and loading the battle scene.
 */
#include "game/ui/lobby/LobbyUIManager.h"
#include "game/ui/lobby/treasure_boxes/TreasureBoxListUI.h"

#include <exception>
#include <stdexcept>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/packages/StartUpOfferScreens.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/ProgressSave.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyDataModule.h"
#include "game/ui/lobby/LobbyPopupModule.h"
#include "game/ui/lobby/LobbyRewardModule.h"
#include "game/ui/lobby/LobbyStageModule.h"
#include "game/ui/lobby/LobbyTutorialModule.h"
#include "game/ui/lobby/PlayerInfoHUD.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(LobbyUIManager);

// Constructor and destructor are defined here, where the module headers are included, because
// destroying a std::unique_ptr needs the complete type of what it holds.
LobbyUIManager::LobbyUIManager() = default;
LobbyUIManager::~LobbyUIManager() = default;

// The three getters give null until ShowLobbyUIAsync has stored the screens and again after
// HideLobbyUIAsync, so callers have to test the result.
LobbyMainUI* LobbyUIManager::HeldLobbyMainUI() const { return _lobbyMainUI.Get(); }
BottomTabHUD* LobbyUIManager::HeldBottomTabHUD() const { return _bottomTabHUD.Get(); }
PlayerInfoHUD* LobbyUIManager::HeldPlayerInfoHUD() const { return _playerInfoHUD.Get(); }

// ---- life ----

engine::Task<> LobbyUIManager::InitializeAsync() {
  // The pin is a local of the coroutine, so it is held across every wait until the coroutine ends;
  // the code after the waits still uses this object's members.
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  // The null test keeps a second initialization from subscribing Tick twice. Cleanup sets the
  // pointer back to null, so initializing again after it subscribes afresh. When no tick service
  // resolves, the pointer stays null and the next call tries again.
  if (_tickService == nullptr) {
    _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
    if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &LobbyUIManager::Tick);
  }
  co_await InitializeModulesAsync();
  // Subscribed last, so that the handlers find the modules in place: a level change arriving
  // without a popup module, for example, would pass without its notification.
  SubscribeToManagerEvents();
}

engine::Task<> LobbyUIManager::InitializeModulesAsync() {
  auto pin = PinForCoroutine();
  // The data module is created and awaited first because the other four are given its raw pointer.
  // The null tests keep modules that already exist, so calling this again re-runs their
  // InitializeAsync without invalidating pointers to them.
  if (_dataModule == nullptr) _dataModule = std::make_unique<LobbyDataModule>(this);
  co_await _dataModule->InitializeAsync();
  if (_stageModule == nullptr) _stageModule = std::make_unique<LobbyStageModule>(this, _dataModule.get());
  if (_tutorialModule == nullptr) _tutorialModule = std::make_unique<LobbyTutorialModule>(this, _dataModule.get());
  if (_rewardModule == nullptr) _rewardModule = std::make_unique<LobbyRewardModule>(this, _dataModule.get());
  if (_popupModule == nullptr) _popupModule = std::make_unique<LobbyPopupModule>(this, _dataModule.get());
  co_await _stageModule->InitializeAsync();
  co_await _tutorialModule->InitializeAsync();
  co_await _rewardModule->InitializeAsync();
  co_await _popupModule->InitializeAsync();
}

void LobbyUIManager::SubscribeToManagerEvents() {
  if (_subscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  // Set only once a broker has been found: a call made without one leaves the flag false, and a
  // later call can still subscribe.
  _subscribed = true;
  broker->Subscribe<PlayerLevelChangedData>(this, &LobbyUIManager::HandlePlayerLevelChanged);
  broker->Subscribe<PlayerExpChangedData>(this, &LobbyUIManager::HandlePlayerExpChanged);
  broker->Subscribe<CurrencyChangedEventData>(this, &LobbyUIManager::HandleCurrencyChanged);
  // Goes through a lambda because the handler takes the stage data rather than the message and
  // returns a task. Forget lets that task run on without the publisher waiting for the save inside
  // it.
  broker->Subscribe<StageCompletedMessage>(
      this, std::function<void(const StageCompletedMessage&)>([this](const StageCompletedMessage& message) {
        HandleStageCompleted(message.StageData).Forget();
      }));
  broker->Subscribe<SaveStartedMessage>(this, &LobbyUIManager::HandleSaveStarted);
  broker->Subscribe<SaveCompletedMessage>(this, &LobbyUIManager::HandleSaveCompleted);
  broker->Subscribe<SaveErrorMessage>(this, &LobbyUIManager::HandleSaveError);
}

void LobbyUIManager::UnsubscribeFromManagerEvents() {
  if (!_subscribed) return;
  // Cleared before the broker is looked up, so a broker that is already gone still leaves this
  // object ready to subscribe again.
  _subscribed = false;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Unsubscribe<PlayerLevelChangedData>(this);
  broker->Unsubscribe<PlayerExpChangedData>(this);
  broker->Unsubscribe<CurrencyChangedEventData>(this);
  broker->Unsubscribe<StageCompletedMessage>(this);
  broker->Unsubscribe<SaveStartedMessage>(this);
  broker->Unsubscribe<SaveCompletedMessage>(this);
  broker->Unsubscribe<SaveErrorMessage>(this);
}

void LobbyUIManager::Cleanup() {
  // The service is resolved again and compared before use: if it has been removed or replaced
  // since, the kept pointer is dropped without being called.
  if (_tickService != nullptr && pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService)
    _tickService->UnsubscribeOnUpdate(this, &LobbyUIManager::Tick);
  _tickService = nullptr;
  UnsubscribeFromManagerEvents();
  // Modules are cleaned up in the reverse of their creation order, the data module last because
  // the others hold its pointer. They are not destroyed here, so a later initialization reuses the
  // same objects.
  for (LobbyModuleBase* module : std::initializer_list<LobbyModuleBase*>{
           _popupModule.get(), _rewardModule.get(), _tutorialModule.get(), _stageModule.get(), _dataModule.get()})
    if (module != nullptr) module->Cleanup();
  // Cleanup is no coroutine and cannot wait, so the hide is started and left to finish by itself;
  // its exceptions are caught and logged inside it.
  if (_isLobbyUIActive) HideLobbyUIAsync().Forget();
  BaseService::Cleanup();
}

// ---- screens ----

namespace {
// What showing or hiding the lobby reports when there is no UI manager to do it with.
constexpr const char* NO_UI_MANAGER = "UIManager를 찾을 수 없습니다";
}  // namespace

// Shows the main screen, then the tabs, and brings their contents up to date. Errors end in the
// log and are not passed on, so a caller that needs to know the outcome has to look at the state
// afterwards.
engine::Task<> LobbyUIManager::ShowLobbyUIAsync() {
  auto pin = PinForCoroutine();
  try {
    UIManager* ui = _dataModule != nullptr ? _dataModule->GetUIManager() : FindManagerQuietly<UIManager>();
    if (ui == nullptr) throw std::runtime_error(NO_UI_MANAGER);
    engine::Ref<LobbyMainUI> mainUI = co_await ui->ShowAsync<LobbyMainUI>();
    _lobbyMainUI = mainUI;
    engine::Ref<BottomTabHUD> tabs = co_await ui->ShowAsync<BottomTabHUD>();
    _bottomTabHUD = tabs;
    // The player information bar is part of the main screen's layout.
    LobbyMainUI* main = _lobbyMainUI.Get();
    _playerInfoHUD.Reset(main != nullptr ? main->GetComponentInChildren<PlayerInfoHUD>(true) : nullptr);
    // All three handles must be held before the lobby counts as active. The flag has to be set
    // before RefreshLobbyData, which returns at once while it is false.
    if (_lobbyMainUI && _playerInfoHUD && _bottomTabHUD) {
      _isLobbyUIActive = true;
      RefreshLobbyData();
      StartStaminaTimer();
      if (_stageModule != nullptr) co_await _stageModule->ApplySavedSelectedStageAsync();
      if (_tutorialModule != nullptr) _tutorialModule->CheckAndStartTutorialWithLevelUpPopupCheck();
      // Not waited for, because it lets several frames pass first and showing the lobby should not
      // take that much longer.
      RefreshRedDotStatesAsync().Forget();
    }
  } catch (...) {
    RLog::LogError("Failed to show lobby UI: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> LobbyUIManager::HideLobbyUIAsync() {
  auto pin = PinForCoroutine();
  try {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui == nullptr) throw std::runtime_error(NO_UI_MANAGER);
    // Each screen is hidden only if held, and its handle is cleared after the hide has finished.
    // The player bar's handle goes with the main screen's because the bar is a child of that
    // screen.
    if (_lobbyMainUI) {
      co_await ui->HideAsync<LobbyMainUI>();
      _lobbyMainUI.Reset(nullptr);
      _playerInfoHUD.Reset(nullptr);
    }
    if (_bottomTabHUD) {
      co_await ui->HideAsync<BottomTabHUD>();
      _bottomTabHUD.Reset(nullptr);
    }
    co_await ui->HideAllSubUI();
    _isLobbyUIActive = false;
    StopStaminaTimer();
  } catch (...) {
    RLog::LogError("Failed to hide lobby UI: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---- stamina timer ----

void LobbyUIManager::Tick(float deltaTime) {
  // The clock runs on whether or not the stamina timer is active; the timer only compares against
  // it.
  _elapsedTime += deltaTime;
  UpdateTimers();
}

void LobbyUIManager::UpdateTimers() {
  // With an interval of 1.0 and the last update at 12.0, a tick at 12.9 returns and one at 13.2
  // refreshes. The next refresh is then due from 14.2, not 14.0, since the time of the actual
  // update is stored; one long frame therefore causes a single refresh, not several.
  if (!_isStaminaTimerActive || _elapsedTime - _lastStaminaUpdateTime < _staminaUpdateInterval) return;
  UpdatePlayerInfo();
  _lastStaminaUpdateTime = _elapsedTime;
}

void LobbyUIManager::StartStaminaTimer() {
  _isStaminaTimerActive = true;
  // Starting from the current clock makes the first timed refresh come a full interval later;
  // ShowLobbyUIAsync has just refreshed the bar itself.
  _lastStaminaUpdateTime = _elapsedTime;
}

// ---- game start ----

std::optional<GameModeType> LobbyUIManager::GameModeForStage(int32_t stageID) {
  // Both ranges include their ends: 2999 is Standard and 3000 is Elite. An ID outside them, such
  // as 1999 or 4000, gives no mode, and RequestGameStart then refuses the start.
  if (stageID >= 2000 && stageID <= 2999) return GameModeType::Standard;
  if (stageID >= 3000 && stageID <= 3999) return GameModeType::Elite;
  return std::nullopt;
}

// Returns true only when the stamina has been spent and the scene load started. Each refusal
// returns false with no stamina spent; a locked stage also shows a toast and a lack of stamina a
// popup.
bool LobbyUIManager::RequestGameStart(int32_t stageID) {
  if (_dataModule == nullptr) return false;
  PlayerDataManager* player = _dataModule->GetPlayerDataManager();
  if (player == nullptr || _dataModule->GetStageUnlockManager() == nullptr) return false;
  TutorialManager* tutorial = _dataModule->GetTutorialManager();
  // While a tutorial is active and not completed, the stage lock is not tested; the stamina cost
  // still applies. Without a tutorial manager there is no exemption.
  const bool tutorialExempt = tutorial != nullptr && tutorial->IsTutorialActive() && !tutorial->IsCompleted();
  if (!tutorialExempt && !_dataModule->ValidateStageUnlock(stageID)) {
    ToastManager::ShowToast(STAGE_LOCKED_TOAST);
    return false;
  }
  // Every test that can still refuse the start runs before the stamina is spent.
  SceneManager* scenes = FindManagerQuietly<SceneManager>();
  const std::optional<GameModeType> mode = GameModeForStage(stageID);
  if (scenes == nullptr || !mode) return false;
  if (!player->ConsumeStamina(_dataModule->GetGameStaminaCost())) {
    if (_popupModule != nullptr) _popupModule->ShowInsufficientStaminaPopup();
    return false;
  }
  AudioUtils::RequestPlaySFXUnscaled("IngameStart", 1.0f, 1.0f);
  // Counted when the stage is started, not when it is won, and after the stamina is spent so that
  // a refused start adds nothing. The range repeats the Elite one in GameModeForStage, so the two
  // have to change together.
  if (stageID >= 3000 && stageID <= 3999) {
    if (DailyQuestManager* quests = _dataModule->GetDailyQuestManager())
      quests->UpdateQuestProgress(EDailyQuestCondition::ChallengeEliteStage, 1);
  }
  // Recorded before the load begins, so that code run by the load can already read the chosen
  // stage.
  scenes->SelectedStageID = stageID;
  // When this hook is set, it replaces the scene manager's own load. The scene manager is required
  // even then, since the selected stage is stored on it.
  if (StartGameSceneLoad) {
    StartGameSceneLoad(*mode, stageID);
  } else {
    scenes->LoadGameSceneAsync(*mode, stageID).Forget();
  }
  return true;
}

bool LobbyUIManager::ValidateGameStart(int32_t stageID) {
  if (_popupModule == nullptr) return false;
  // Stamina comes first, and the short circuit means that a refusal there skips the stage check
  // along with whatever that check would show.
  return _popupModule->ValidateAndHandleStaminaForGameStart() && _popupModule->ValidateAndHandleStageUnlock(stageID);
}

engine::Task<> LobbyUIManager::RequestDeletePlayerDataAsync() {
  auto pin = PinForCoroutine();
  if (_dataModule == nullptr) co_return;
  SaveDataManager* store = _dataModule->GetSaveDataManager();
  if (store == nullptr) co_return;
  // The saved data is reset before the managers are. If that fails, the managers keep their
  // present state and only the log tells of it.
  const bool reset = co_await store->ResetToDefaultAsync();
  if (!reset) {
    RLog::LogError("게임 데이터 초기화에 실패했습니다.");
    co_return;
  }
  co_await _dataModule->ResetAllManagersToDefaultAsync();
  RefreshLobbyData();
}

engine::Task<> LobbyUIManager::SaveProgressDataAsync() { return SaveProgressRecordAsync("LobbyUIManager"); }

// ---- refreshes ----

void LobbyUIManager::RefreshLobbyData() {
  // Handlers can call this at any time, also while no lobby is shown, so it does nothing unless
  // the lobby is active and there is player data to read.
  if (!_isLobbyUIActive || _dataModule == nullptr || _dataModule->GetPlayerDataManager() == nullptr) return;
  UpdatePlayerInfo();
  UpdateCurrencyDisplay();
  UpdateStaminaDisplay();
  UpdateUnlockedContent();
  UpdateReddot();
  if (LobbyMainUI* main = _lobbyMainUI.Get()) main->UpdateGuideQuestUI();
}

// Does not test the active flag, unlike RefreshLobbyData: the timer and the currency and
// experience handlers call it directly, and with no bar held it simply draws nothing.
void LobbyUIManager::UpdatePlayerInfo() {
  PlayerDataManager* player = _dataModule != nullptr ? _dataModule->GetPlayerDataManager() : nullptr;
  if (player == nullptr) return;
  if (PlayerInfoHUD* bar = _playerInfoHUD.Get()) {
    bar->UpdatePlayerInfo(player->CurrentLevel(), player->CurrentExp(), player->RequiredExpForNextLevel(), player->Gold(),
                          player->Gem(), player->Stamina(), player->MaxStamina());
  }
}

void LobbyUIManager::UpdateUnlockedContent() {
  StageUnlockManager* unlocks = _dataModule != nullptr ? _dataModule->GetStageUnlockManager() : nullptr;
  LobbyMainUI* main = _lobbyMainUI.Get();
  if (unlocks == nullptr || main == nullptr) return;
  // Read once and handed to both the stage module and the screen, so that they work from the same
  // list.
  const std::vector<int32_t> unlocked = unlocks->GetUnlockedStages();
  if (_stageModule != nullptr) _stageModule->UpdateUnlockedStages(unlocked);
  main->UpdateUnlockedStages(unlocked);
}

void LobbyUIManager::UpdateReddot() {
  MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  // Only the presence of a reward is announced; when nothing can be claimed, no message is sent.
  if (membership == nullptr || !membership->HasClaimableDailyReward()) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
    broker->PublishSafe(MembershipRewardAvailableMessage::Instance());
}

engine::Task<> LobbyUIManager::ShowLevelUpNotificationAsync(int32_t oldLevel, int32_t newLevel) {
  auto pin = PinForCoroutine();
  if (_popupModule != nullptr) co_await _popupModule->ShowLevelUpNotificationAsync(oldLevel, newLevel);
}

engine::Task<> LobbyUIManager::RefreshRedDotStatesAsync() {
  auto pin = PinForCoroutine();
  try {
    // The red dot manager is looked up after these frames have passed, not before, so no pointer
    // to it is kept across a wait.
    for (int32_t i = 0; i < RED_DOT_REFRESH_FRAMES; ++i) co_await engine::NextFrame();
    if (RedDotManager* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckInitialStates();
  } catch (...) {
    RLog::LogError("레드닷 상태 업데이트 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---- start-up popups ----

bool LobbyUIManager::CheckAndShowFirstPurchaseBenefitPopup() {
  // Queues at most one popup per call, the first purchase offer ahead of the newbie packages, and
  // returns whether it did. If the first is already claimed or still cooling down, the second gets
  // its turn.
  UIManager* ui = FindManagerQuietly<UIManager>();
  FreeRewardManager* freeRewards = FindManagerQuietly<FreeRewardManager>();
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  // The tutorial manager only has to exist here; its progress is not looked at. The play count
  // keeps both offers from players who have hardly begun.
  if (ui == nullptr || freeRewards == nullptr || FindManagerQuietly<TutorialManager>() == nullptr || player == nullptr ||
      player->TotalGamePlayCount() < MIN_PLAYS_FOR_START_UP_POPUP)
    return false;
  if (!freeRewards->IsRewardClaimed(EFreeRewardId::FirstPurchaseBenefit) &&
      CanShowForcedPopup(FirstPurchasePopupLastShownKey)) {
    ui->ShowQueued<SingleFirstPurchaseBenefitPopup>();
    // Each popup has its own key, so showing one does not start the other's cooldown.
    MarkForcedPopupShown(FirstPurchasePopupLastShownKey);
    return true;
  }
  NewbiePackageManager* newbie = FindManagerQuietly<NewbiePackageManager>();
  if (newbie != nullptr && !newbie->IsAllPackagesPurchased() && CanShowForcedPopup(NewbiePackagePopupLastShownKey)) {
    ui->ShowQueued<NewbiePackageUI>();
    MarkForcedPopupShown(NewbiePackagePopupLastShownKey);
    return true;
  }
  return false;
}

// Decides whether the cooldown stored under the key has run out. A missing or unreadable record
// counts as never shown and allows the popup.
bool LobbyUIManager::CanShowForcedPopup(const std::string& preferenceKey) {
  const std::string stored = engine::Prefs::Default().GetString(preferenceKey);
  if (stored.empty()) return true;
  int64_t shownTick = 0;
  try {
    size_t used = 0;
    shownTick = std::stoll(stored, &used);
    // std::stoll stops at the first character that does not fit: "123abc" yields 123 with used at
    // 3 while the size is 6, so the record is rejected. Text with no leading number, or a number
    // out of range, throws and ends in the catch below with the same answer.
    if (used != stored.size()) return true;
  } catch (...) {
    return true;
  }
  const std::optional<int64_t> now = SyncedServerNowTick();
  // Without a synced server clock the age of the record cannot be worked out, and the popup is
  // allowed.
  if (!now) return true;
  // The casts come before the division to keep the fraction: 90 minutes count as 1.5 hours, not 1.
  // An age exactly equal to the cooldown is enough.
  const double hours = static_cast<double>(*now - shownTick) / static_cast<double>(TICKS_PER_HOUR);
  return hours >= ForcedPopupCooldownHours;
}

void LobbyUIManager::MarkForcedPopupShown(const std::string& preferenceKey) {
  const std::optional<int64_t> now = SyncedServerNowTick();
  // With no synced server time nothing is written, so an earlier record stays as it was.
  if (!now) return;
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetString(preferenceKey, std::to_string(*now));
  prefs.Save();
}

std::optional<int64_t> LobbyUIManager::SyncedServerNowTick() {
  ServerTimeManager* time = GetSyncedServerTimeManager();
  return time != nullptr ? std::optional<int64_t>(time->NowUnscaledTick()) : std::nullopt;
}

ServerTimeManager* LobbyUIManager::GetSyncedServerTimeManager() {
  ServerTimeManager* time = FindManagerQuietly<ServerTimeManager>();
  // A manager that is present but not yet synced is reported as null too, so callers need a single
  // test for both cases.
  return time != nullptr && time->IsServerTimeSynced() ? time : nullptr;
}

// ---- broker handlers ----

void LobbyUIManager::HandlePlayerLevelChanged(const PlayerLevelChangedData& data) {
  // The notification is started without being waited for, so the lobby's values are refreshed
  // without waiting for it to finish.
  ShowLevelUpNotificationAsync(data.OldLevel, data.NewLevel).Forget();
  RefreshLobbyData();
}

void LobbyUIManager::HandlePlayerExpChanged(const PlayerExpChangedData&) { UpdatePlayerInfo(); }

void LobbyUIManager::HandleCurrencyChanged(const CurrencyChangedEventData& data) {
  // These are the currencies the player bar displays; a change in another one needs no redraw
  // here.
  if (data.CurrencyType == ECurrencyType::Gold || data.CurrencyType == ECurrencyType::Gem ||
      data.CurrencyType == ECurrencyType::Stamina)
    UpdatePlayerInfo();
}

engine::Task<> LobbyUIManager::HandleStageCompleted(std::shared_ptr<StageDataSO> stageData) {
  auto pin = PinForCoroutine();
  if (stageData == nullptr || _dataModule == nullptr || _stageModule == nullptr) co_return;
  // The following stage is simply the next ID, so finishing 2005 proposes 2006. Whether it may be
  // selected is left to ValidateStageUnlock below.
  const int32_t nextStageID = stageData->stageID + 1;
  _stageModule->RefreshUnlockedStages();
  PlayerDataManager* player = _dataModule->GetPlayerDataManager();
  if (player != nullptr && _dataModule->ValidateStageUnlock(nextStageID)) {
    // The choice is set on the player and on the stage module before the save is started, and the
    // save is awaited before the screen is touched.
    player->SetLastSelectedStageID(nextStageID);
    _stageModule->SetSelectedStage(nextStageID);
    co_await SaveProgressDataAsync();
  }
  if (_lobbyMainUI) {
    // Not waited for, since it may poll until the main screen is initialized. The handle is tested
    // again afterwards because the screen may have gone while that call ran.
    ChangeToNextStage(nextStageID).Forget();
    if (_lobbyMainUI) RefreshLobbyData();
  }
}

engine::Task<> LobbyUIManager::ChangeToNextStage(int32_t nextStageID) {
  auto pin = PinForCoroutine();
  // The screen is read afresh after every wait: once it is gone (hidden for a battle or
  // destroyed), the wait ends instead of polling for ever.
  for (;;) {
    LobbyMainUI* main = _lobbyMainUI.Get();
    if (main == nullptr) co_return;
    if (main->IsInitialized) break;
    co_await engine::Delay(NEXT_STAGE_POLL_MS, engine::DelayType::Unscaled);
  }
  if (StageUnlockManager* unlocks = _dataModule->GetStageUnlockManager()) {
    if (LobbyMainUI* main = _lobbyMainUI.Get()) main->UpdateUnlockedStages(unlocks->GetUnlockedStages());
  }
  // The screen follows only when the stage module accepts the stage, so it does not move to one
  // that the module refused.
  if (_stageModule != nullptr && _stageModule->SetSelectedStage(nextStageID)) {
    if (LobbyMainUI* main = _lobbyMainUI.Get()) main->SetSelectedStage(nextStageID);
  }
}

// ---- pass-throughs ----

void LobbyUIManager::SwitchStageType(EStageType stageType) {
  if (_stageModule != nullptr) _stageModule->SwitchStageType(stageType);
}
// Like the other pass-throughs, this gives a harmless default when its module does not exist:
// false here, null for stage data and -1 for a stage with rewards.
bool LobbyUIManager::SetSelectedStage(int32_t stageID) {
  return _stageModule != nullptr && _stageModule->SetSelectedStage(stageID);
}
bool LobbyUIManager::MoveToPreviousStage() { return _stageModule != nullptr && _stageModule->MoveToPreviousStage(); }
bool LobbyUIManager::MoveToNextStage() { return _stageModule != nullptr && _stageModule->MoveToNextStage(); }
bool LobbyUIManager::IsStageUnlocked(int32_t stageID) {
  return _dataModule != nullptr && _dataModule->ValidateStageUnlock(stageID);
}
std::pair<bool, bool> LobbyUIManager::GetStageNavigationAvailability() {
  return _stageModule != nullptr ? _stageModule->GetNavigationAvailability() : std::pair<bool, bool>{false, false};
}
std::shared_ptr<StageDataSO> LobbyUIManager::GetCurrentStageData() {
  return _stageModule != nullptr ? _stageModule->GetCurrentStageData() : nullptr;
}
// -1 stands for no stage with rewards waiting, so the button's visibility follows directly from
// the search.
bool LobbyUIManager::ShouldShowRewardShortcutButton() { return GetStageWithAvailableRewards() != -1; }
bool LobbyUIManager::ShouldShowRewardShortcutButtonForAllTypes() { return GetStageWithAvailableRewardsForAllTypes() != -1; }
int32_t LobbyUIManager::GetStageWithAvailableRewards() {
  if (_rewardModule == nullptr || _stageModule == nullptr) return -1;
  // Searches only the stage type currently selected, while the variant for all types calls the
  // overload without a type and needs no stage module.
  return _rewardModule->GetStageWithAvailableRewards(_stageModule->CurrentStageType());
}
int32_t LobbyUIManager::GetStageWithAvailableRewardsForAllTypes() {
  return _rewardModule != nullptr ? _rewardModule->GetStageWithAvailableRewards() : -1;
}
bool LobbyUIManager::ValidatePatrolFeatureUnlock() {
  return _popupModule != nullptr && _popupModule->ValidatePatrolFeatureUnlock();
}

void LobbyUIManager::ShowStageInfoPopup(int32_t stageID) {
  if (_popupModule != nullptr) _popupModule->ShowStageInfoPopup(stageID);
}
void LobbyUIManager::InitializeTreasureBoxSystem(StageTreasureBoxSystemComponent* system) {
  if (_rewardModule != nullptr) _rewardModule->InitializeTreasureBoxSystem(system);
}
void LobbyUIManager::UpdateStageTreasureBoxInfo(int32_t stageID, StageTreasureBoxSystemComponent* system) {
  if (_rewardModule != nullptr) _rewardModule->UpdateStageTreasureBoxInfo(stageID, system);
}
void LobbyUIManager::HandleTreasureBoxClicked(const TreasureBoxClickEventData& data) {
  if (_rewardModule != nullptr) _rewardModule->HandleTreasureBoxClicked(data);
}
void LobbyUIManager::CloseTreasureBoxPreviewPopup() {
  if (_rewardModule != nullptr) _rewardModule->CloseTreasureBoxPreviewPopup();
}
void LobbyUIManager::SetTreasureBoxPreviewPopup(TreasureBoxPreviewPopup* popup) {
  if (_rewardModule != nullptr) _rewardModule->SetTreasureBoxPreviewPopup(popup);
}

engine::Task<> LobbyUIManager::ShowTreasureBoxListUIAsync(EStageType stageType, int32_t /*selectedStageID*/) {
  auto pin = PinForCoroutine();
  UIManager* ui = _dataModule != nullptr ? _dataModule->GetUIManager() : FindManagerQuietly<UIManager>();
  if (ui == nullptr) co_return;
  UIParams params{stageType};
  co_await ui->ShowAsync<TreasureBoxListUI>(std::move(params));
}

engine::Task<> LobbyUIManager::ShowTreasureBoxListUIForCurrentStageTypeAsync() {
  auto pin = PinForCoroutine();
  // Normal is the fallback while there is no stage module to ask.
  const EStageType type = _stageModule != nullptr ? _stageModule->CurrentStageType() : EStageType::Normal;
  co_await ShowTreasureBoxListUIAsync(type, -1);
}

}  // namespace game
