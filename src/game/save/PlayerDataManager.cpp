// PlayerDataManager: life, the level table, experience and level-ups, the player record.

#include "game/save/PlayerDataManager.h"

#include "game/meta/passes/BattlePassManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"

namespace game {

// Brings the player profile up from the save store and turns gained experience into levels.
// Start-up loads the level table before it touches the saves, because the experience requirement
// is looked up there; a loaded save is then applied, and a failed load ends in new-account
// defaults or in an exception. During play AddExp drives the level-up loop, which pays rewards,
// queues pending records for the lobby and publishes messages, then starts a save that nobody
// waits for. Level, experience and the current requirement are shared by these paths, so each
// change of level must be followed by UpdateRequiredExp.
REGISTER_MANAGER(PlayerDataManager);

namespace {

constexpr int32_t MILESTONE_LEVELS[] = {5, 10, 20, 30, 50, 100, 150, 200};

// Exact match, not a threshold: CheckLevelUp asks once per level gained, so a jump from 4 to 6
// still reports 5.
bool IsMilestoneLevel(int32_t level) {
  for (int32_t milestone : MILESTONE_LEVELS)
    if (milestone == level) return true;
  return false;
}

}  // namespace

// Both list pointers start on the manager's own lists, so they can be dereferenced before any
// progress record is applied.
PlayerDataManager::PlayerDataManager()
    : _clearedStages(&_ownClearedStages), _stageClearRecords(&_ownStageClearRecords) {}

// ---- life ----

engine::Task<> PlayerDataManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  auto pin = PinForCoroutine();
  LoadPlayerLevelData();
  UpdateRequiredExp();
  // Throws for an existing account whose saves cannot be loaded; the steps below, including the
  // base initialization, are then not reached.
  co_await LoadPlayerDataFromSaveAsync();
  co_await LoadFromStagePlayTimeSaveDataAsync();
  LoadReadNoticeIds();
  CheckUnreadNoticesAsync().Forget();
  co_await BaseService::InitializeAsync();
}

void PlayerDataManager::Cleanup() {
  // Back to "not loaded", which differs from a loaded but empty table: UpdateRequiredExp now
  // leaves the requirement alone, whereas an empty table would set NO_NEXT_LEVEL_EXP.
  _playerLevelData.reset();
  {
    std::lock_guard lock(_clearedStagesLock);
    _clearedStages->clear();
  }
  _stageClearRecords->clear();
  _claimedTreasureBoxes.clear();
  _pendingLevelUpRewards.clear();
  _pendingUnlockedUnits.clear();
  _stagePlayTimeRecords.clear();
  _stageAttemptCounts.clear();
  _stageFailureCounts.clear();
  _readNoticeIds.clear();
  BaseService::Cleanup();
}

engine::DateTime PlayerDataManager::Now() {
  // An unsynced server clock has no time yet: the device's UTC clock stands in.
  if (auto* time = Find<ServerTimeManager>(); time != nullptr && time->IsServerTimeSynced()) return time->NowUnscaled();
  return engine::DateTime::UtcNow();
}

ServerManager* PlayerDataManager::FindServerManager() {
  return _serverManagerOverride != nullptr ? _serverManagerOverride : Find<ServerManager>();
}

CurrencyManager* PlayerDataManager::GetCurrencyManager() { return Find<CurrencyManager>(); }
SaveDataManager* PlayerDataManager::GetSaveDataManager() { return Find<SaveDataManager>(); }

// ---- the level table ----

void PlayerDataManager::LoadPlayerLevelData() {
  PlayerLevelDataSO::RegisterAssetLoader();
  engine::AssetDatabase& database = _assetDatabase != nullptr ? *_assetDatabase : engine::AssetDatabase::Default();
  std::vector<std::shared_ptr<const PlayerLevelDataSO>> rows;
  // Null rows are dropped here, which lets GetLevelData dereference every row without a check.
  for (auto& row : database.LoadAll<PlayerLevelDataSO>(PlayerLevelDataSO::FOLDER))
    if (row) rows.push_back(std::move(row));
  _playerLevelData = std::move(rows);
}

std::shared_ptr<const PlayerLevelDataSO> PlayerDataManager::GetLevelData(int32_t level) const {
  if (!_playerLevelData) return nullptr;
  for (const auto& row : *_playerLevelData)
    if (row->playerLevel == level) return row;
  return nullptr;
}

// The row of a level holds the cost of reaching it, so at level 4 the requirement comes from row
// 5. Past the last row it becomes NO_NEXT_LEVEL_EXP.
void PlayerDataManager::UpdateRequiredExp() {
  if (!_playerLevelData) return;  // not loaded: the requirement stays
  auto next = GetLevelData(_currentLevel + 1);
  _requiredExpForNextLevel = next ? next->requiredExp : NO_NEXT_LEVEL_EXP;
}

// ---- the load of the saves ----

engine::Task<> PlayerDataManager::LoadPlayerDataFromSaveAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* saveDataManager = GetSaveDataManager();
  int32_t waits = 0;
  // Polls without an upper limit; start-up goes no further until the save store exists. The delay
  // is unscaled, so a paused game clock does not stall it.
  while (saveDataManager == nullptr) {
    co_await engine::Delay(SAVE_MANAGER_POLL_MS, engine::DelayType::Unscaled);
    ++waits;
    saveDataManager = GetSaveDataManager();
  }
  if (saveDataManager->IsDataLoaded()) {
    co_await ApplyLoadedDataAsync();
    co_return;
  }
  ServerManager* server = FindServerManager();
  // Without a server manager the account counts as existing, the cautious choice: a failed load
  // then throws and no defaults are applied.
  const bool isNewAccount = server != nullptr && server->IsNewAccount();
  const std::string gamerId = server != nullptr ? server->CurrentGamerId() : std::string();

  std::exception_ptr failure;
  try {
    engine::Task<bool> load = saveDataManager->LoadAllDataAsync();
    const bool loaded = co_await load;
    if (loaded) {
      co_await ApplyLoadedDataAsync();
      co_return;
    }
    if (isNewAccount) {
      InitializePlayerData();
      co_return;
    }
    std::runtime_error refused("[CurrencyResetGuard] LoadAllDataAsync 실패 - gamerId=" + gamerId);
    RLog::LogException(refused);
    // Caught by the handler just below, which keeps it for the shared log and rethrow, so a
    // refused load takes the same path as one that threw.
    throw refused;
  } catch (...) {
    failure = std::current_exception();
  }
  RLog::LogError("PlayerDataManager LoadPlayerDataFromSaveAsync Error: " + RLog::MessageOf(failure));
  // Only a new account may go on to the defaults; for any other the failure reaches the caller of
  // InitializeAsync.
  if (!isNewAccount) std::rethrow_exception(failure);
  InitializePlayerData();
}

void PlayerDataManager::InitializePlayerData(const char* callerFunction, const char* callerFile, int32_t callerLine) {
  ServerManager* server = FindServerManager();
  // An unknown account is refused like an existing one, so a missing server manager can never lead
  // to a wallet reset.
  if (server == nullptr || !server->IsNewAccount()) {
    RLog::LogError(
        "[PlayerDataManager] 기존 유저 InitializePlayerData 호출 감지 - 재화/플레이어 데이터 리셋 차단, gamerId=" +
        (server != nullptr ? server->CurrentGamerId() : std::string()) + "\nStackTrace: " + callerFunction + " (" + callerFile + ":" +
        std::to_string(callerLine) + ")");
    return;
  }
  _currentLevel = 1;
  _currentExp = 0;
  if (auto* currency = GetCurrencyManager()) currency->ResetToDefault();
  SetClearedStagesList(nullptr);
  _claimedTreasureBoxes.clear();
  _cumulativeLoginDays = 0;
  _lastLoginDate = engine::DateTime::MinValue();
  _pendingLevelUpRewards.clear();
  _pendingUnlockedUnits.clear();
  // Must follow the level reset and precede the experience message, which carries the requirement
  // computed here.
  UpdateRequiredExp();
  DispatchExpChangedEvent();
  for (ECurrencyType type : {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina})
    DispatchCurrencyChangedEvent(type, 0);
}

void PlayerDataManager::ResetToDefaultValues() {
  _currentLevel = 1;
  _currentExp = 0;
  // Both pointers leave the shared progress record before _progressHolder is released below; the
  // holder keeps those lists alive, so the reverse order could leave them dangling.
  SetClearedStagesList(nullptr);
  _stageClearRecords = &_ownStageClearRecords;
  _ownStageClearRecords.clear();
  _progressHolder.reset();
  _claimedTreasureBoxes.clear();
  _pendingLevelUpRewards.clear();
  _pendingUnlockedUnits.clear();
  _stagePlayTimeRecords.clear();
  _cumulativeLoginDays = 0;
  _lastLoginDate = engine::DateTime::MinValue();
  _lastSelectedStageID = 1;
  _lastSelectedNormalStageID = 2001;
  _lastSelectedEliteStageID = 3001;
  UpdateRequiredExp();
}

// A given list is borrowed, not copied: its owner must outlive the use, which is the job of
// _progressHolder. Null empties the manager's own list and switches back to it. The mutex is not
// recursive, so never call this with _clearedStagesLock held.
void PlayerDataManager::SetClearedStagesList(std::vector<std::string>* list) {
  std::lock_guard lock(_clearedStagesLock);
  if (list == nullptr) {
    _ownClearedStages.clear();
    _clearedStages = &_ownClearedStages;
  } else {
    _clearedStages = list;
  }
}

engine::Task<> PlayerDataManager::SavePlayerDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* saveDataManager = GetSaveDataManager();
  if (saveDataManager == nullptr || saveDataManager->IsSavingBlocked()) co_return;
  // The values are copied into a fresh record before the first suspension, so experience gained
  // while the save runs does not alter what this save was given.
  auto record = std::make_shared<PlayerSaveDataType>();
  record->level = _currentLevel;
  record->exp = _currentExp;
  record->cumulativeLoginDays = _cumulativeLoginDays;
  record->lastLoginDate = _lastLoginDate.ToBinary();
  record->totalGamePlayCount = _totalGamePlayCount;
  try {
    co_await saveDataManager->SaveDataAsync(ESaveDataType::Player, record);
  } catch (...) {
    RLog::LogError("[PlayerDataManager] 플레이어 데이터 저장 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---- experience and level-ups ----

void PlayerDataManager::AddExp(int32_t amount) {
  if (amount <= 0) return;
  _currentExp += amount;
  // Levels are settled before the message and the save, so both carry the remaining experience
  // rather than the raw sum.
  CheckLevelUp();
  DispatchExpChangedEvent();
  SavePlayerDataAsync().Forget();
}

// Spends experience one level at a time. With 20 experience at level 1 and costs of 7, 10 and 12
// for levels 2, 3 and 4: 20 - 7 = 13 gives level 2, 13 - 10 = 3 gives level 3, and 3 < 12 stops
// the loop.
void PlayerDataManager::CheckLevelUp() {
  if (_currentExp < _requiredExpForNextLevel) return;
  while (true) {
    // At the top of the table the loop ends here and the surplus experience is kept, not spent.
    if (!CanLevelUp()) return;
    const int32_t from = _currentLevel;
    _currentLevel = from + 1;
    // Still the cost of the level just reached; UpdateRequiredExp must run after this subtraction,
    // or the next level's cost would be charged.
    _currentExp -= _requiredExpForNextLevel;
    ApplyLevelUpReward(_currentLevel);
    AddLevelUpRecord(from, _currentLevel);
    CheckUnlockedUnits(_currentLevel);
    UpdateRequiredExp();
    if (IsMilestoneLevel(_currentLevel)) {
      const std::string level = std::to_string(_currentLevel);
      AnalyticsEventParams event("player_level_" + level);
      event.WithAirbridgeAction("LevelMilestone").WithAirbridgeLabel(level).WithParameter("level", _currentLevel);
      AnalyticsEventLogger::LogEvent(event);
    }
    // Sent once per level, after experience and requirement are updated, so a receiver reading the
    // manager sees values that fit the new level.
    DispatchLevelChangedEvent(from, _currentLevel);
    if (BattlePassManager* battlePasses = FindManagerQuietly<BattlePassManager>()) battlePasses->AddBattlePassXP(LEVEL_BATTLE_PASS_ID, 1);
    if (_currentExp < _requiredExpForNextLevel) return;
  }
}

void PlayerDataManager::ApplyLevelUpReward(int32_t level) {
  auto row = GetLevelData(level);
  if (!row) return;
  CurrencyManager* currency = GetCurrencyManager();
  if (currency == nullptr) return;
  currency->ModifyCurrency(ECurrencyType::Gold, row->rewardGold, false, true, "ModifyGold");
  currency->ModifyCurrency(ECurrencyType::Gem, row->rewardGem, false, true, "ModifyGem");
}

// Only a record for display; the currency itself is paid by ApplyLevelUpReward.
void PlayerDataManager::AddLevelUpRecord(int32_t fromLevel, int32_t toLevel) {
  auto row = GetLevelData(toLevel);
  if (!row) return;
  _pendingLevelUpRewards.push_back(LevelUpRecord{fromLevel, toLevel, row->rewardGold, row->rewardGem});
}

void PlayerDataManager::CheckUnlockedUnits(int32_t newLevel) {
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return;
  for (EUnitType unit : engine::EnumValues<EUnitType>()) {
    const int32_t required = unlocks->GetRequiredLevelForContent(ContentUnlockManager::GetContentTypeFromUnit(unit));
    // A required level below 1 means no unlock by level is announced for the unit.
    if (required < 1 || required > newLevel || IsUnitAlreadyUnlocked(unit)) continue;
    // A unit needing level 5 is queued at 5 and would match again at 6 while still locked; this
    // search keeps it listed once.
    if (std::find(_pendingUnlockedUnits.begin(), _pendingUnlockedUnits.end(), unit) == _pendingUnlockedUnits.end())
      _pendingUnlockedUnits.push_back(unit);
  }
}

bool PlayerDataManager::IsUnitAlreadyUnlocked(EUnitType unitType) const {
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  return unlocks != nullptr && unlocks->IsUnitUnlocked(unitType);
}

void PlayerDataManager::DispatchExpChangedEvent() {
  _playerExpChangedData.CurrentExp = _currentExp;
  _playerExpChangedData.RequiredExp = _requiredExpForNextLevel;
  Publish(_playerExpChangedData);
}

void PlayerDataManager::DispatchLevelChangedEvent(int32_t oldLevel, int32_t newLevel) {
  _playerLevelChangedData.OldLevel = oldLevel;
  _playerLevelChangedData.NewLevel = newLevel;
  Publish(_playerLevelChangedData);
}

int32_t PlayerDataManager::PurchaseIAPCount() const {
  const IAPManager* iap = FindManagerQuietly<IAPManager>();
  return iap != nullptr ? iap->GetTotalPurchaseCount() : 0;
}

}  // namespace game
