// PlayerDataManager: the application of the loaded save records to their owners at start-up.
// Sixteen rows run one after another in a fixed order, each in its own guard; a row whose record
// or receiver is missing hands over nothing (a few hand their receiver its defaults instead).

#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/shops/DailyShopManager.h"
#include "game/meta/stamina/StaminaManager.h"
#include "game/meta/upgrades/HeroUpgradeManager.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/modes/patrol/PatrolManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/progress/quests/GuideQuestManager.h"
#include "game/progress/roadmap/ContentsContinueManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/StageUnlockCalls.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"

namespace game {

namespace {

bool IsDungeonStage(int32_t stageID) { return stageID >= 4000 && stageID <= 5999; }

// A stored 64-bit date, or `fallback` for 0 or a value that is no date.
engine::DateTime StoredDateOr(int64_t stored, engine::DateTime fallback) {
  if (stored == 0) return fallback;
  std::optional<engine::DateTime> date = engine::DateTime::TryFromBinary(stored);
  return date ? *date : fallback;
}

void LogRowFailure(const char* row, const std::exception_ptr& failure) {
  RLog::LogError("[PlayerDataManager] ApplyLoadedDataAsync 오류 발생!");
  RLog::LogError("[PlayerDataManager] 오류 메시지: " + RLog::MessageOf(failure));
  RLog::LogError(std::string("[PlayerDataManager] 스택 트레이스:\n") + "ApplyLoadedDataAsync/" + row);
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    try {
      std::rethrow_if_nested(error);
    } catch (...) {
      RLog::LogError("[PlayerDataManager] 내부 예외: " + RLog::MessageOf(std::current_exception()));
      RLog::LogError(std::string("[PlayerDataManager] 내부 스택 트레이스:\n") + "ApplyLoadedDataAsync/" + row);
    }
  } catch (...) {
  }
}

// The stamina purchase record, only for a stamina service that has not finished its own start-up;
// without a stored record that service starts from its defaults. A service that has finished its
// start-up read the record itself then, so it holds it already and the row counts as applied.
engine::Task<bool> ApplyStaminaPurchaseRecordAsync(SaveDataManager* saveDataManager) {
  StaminaManager* stamina = FindManagerQuietly<StaminaManager>();
  if (stamina == nullptr) co_return false;
  if (stamina->IsInitialized()) co_return true;
  engine::Task<std::shared_ptr<StaminaPurchaseSaveDataType>> read =
      saveDataManager->LoadDataAsync<StaminaPurchaseSaveDataType>(ESaveDataType::StaminaPurchase);
  std::shared_ptr<StaminaPurchaseSaveDataType> record = co_await read;
  stamina = FindManagerQuietly<StaminaManager>();
  if (stamina == nullptr || stamina->IsInitialized()) co_return stamina != nullptr;
  if (record)
    stamina->LoadFromSaveData(record.get());
  else
    stamina->ResetToDefaultValues();
  co_return true;
}

// The quest and roadmap records (the managers pin themselves while they adopt them).
// The daily quests take their day and counters; without a stored record, an empty day of today.
engine::Task<bool> ApplyDailyQuestRecordAsync(SaveDataManager* saveDataManager) {
  engine::Task<std::shared_ptr<DailyQuestSaveDataType>> read =
      saveDataManager->LoadDataAsync<DailyQuestSaveDataType>(ESaveDataType::DailyQuest);
  std::shared_ptr<DailyQuestSaveDataType> record = co_await read;
  DailyQuestManager* manager = FindManagerQuietly<DailyQuestManager>();
  if (manager == nullptr) co_return false;
  engine::Task<> apply = record ? manager->LoadFromSaveData(record->dailyQuestProgress, record->dailyQuestLastResetDate,
                                                            record->dailyQuestHasDailyLogin)
                                : manager->LoadFromSaveData({}, 0, false);
  co_await apply;
  manager = FindManagerQuietly<DailyQuestManager>();
  if (manager == nullptr) co_return false;
  manager->LoadCumulativeData(record ? &record->cumulativeTrackingData : nullptr);
  co_return true;
}

// The guide quests take their chain state; without a stored record, the chain from its start.
engine::Task<bool> ApplyGuideQuestRecordAsync(SaveDataManager* saveDataManager) {
  engine::Task<std::shared_ptr<GuideQuestSaveDataType>> read =
      saveDataManager->LoadDataAsync<GuideQuestSaveDataType>(ESaveDataType::GuideQuest);
  std::shared_ptr<GuideQuestSaveDataType> record = co_await read;
  GuideQuestManager* manager = FindManagerQuietly<GuideQuestManager>();
  if (manager == nullptr) co_return false;
  if (record)
    manager->LoadFromSaveData(&record->guideQuestCompletedQuestIDs, &record->guideQuestRewardClaimedQuestIDs,
                              record->guideQuestCurrentProgress, record->totalChipEquipCount,
                              record->totalEquipmentEnhanceCount);
  else
    manager->LoadFromSaveData(nullptr, nullptr, 0, 0, 0);
  co_return true;
}

// The roadmap takes its claimed set, an empty one without a stored record.
engine::Task<bool> ApplyContentsContinueRecordAsync(SaveDataManager* saveDataManager) {
  engine::Task<std::shared_ptr<ContentsContinueSaveDataType>> read =
      saveDataManager->LoadDataAsync<ContentsContinueSaveDataType>(ESaveDataType::ContentsContinue);
  std::shared_ptr<ContentsContinueSaveDataType> record = co_await read;
  ContentsContinueManager* manager = FindManagerQuietly<ContentsContinueManager>();
  if (manager == nullptr) co_return false;
  const std::vector<int32_t> none;
  manager->LoadFromSaveData(record ? &record->claimedContentIndices : &none);
  co_return true;
}

// The patrol takes its record; without a stored one it starts as a new player's.
engine::Task<bool> ApplyPatrolRecordAsync(SaveDataManager* saveDataManager) {
  engine::Task<std::shared_ptr<PatrolSaveDataType>> read =
      saveDataManager->LoadDataAsync<PatrolSaveDataType>(ESaveDataType::Patrol);
  std::shared_ptr<PatrolSaveDataType> record = co_await read;
  PatrolManager* manager = FindManagerQuietly<PatrolManager>();
  if (manager == nullptr) co_return false;
  if (record)
    manager->LoadFromSaveData(record.get());
  else
    manager->InitializeForFirstTime();
  co_return true;
}

// The zergling event takes its board; without a stored one it starts a fresh board.
engine::Task<bool> ApplyEventZerglingRecordAsync(SaveDataManager* saveDataManager) {
  engine::Task<std::shared_ptr<EventZerglingSaveData>> read =
      saveDataManager->LoadDataAsync<EventZerglingSaveData>(ESaveDataType::EventZergling);
  std::shared_ptr<EventZerglingSaveData> record = co_await read;
  EventZerglingManager* manager = FindManagerQuietly<EventZerglingManager>();
  if (manager == nullptr) co_return false;
  if (record) {
    engine::Task<> apply = manager->LoadFromZerglingSaveDataAsync(record);
    co_await apply;
  } else {
    manager->ResetZerglingData();
  }
  co_return true;
}

}  // namespace

engine::Task<> PlayerDataManager::ApplyLoadedDataAsync() {
  auto pin = PinForCoroutine();
  _appliedLoadRows.clear();
  _loadRowFailed = false;
  SaveDataManager* saveDataManager = GetSaveDataManager();
  if (saveDataManager == nullptr) {
    RLog::LogError("[PlayerDataManager] ApplyLoadedDataAsync - SaveDataManager가 null입니다");
    co_return;
  }
  int32_t checks = 0;
  while (Find<ServerTimeManager>() == nullptr || GetCurrencyManager() == nullptr) {
    co_await engine::Delay(SAVE_MANAGER_POLL_MS, engine::DelayType::Unscaled);
    ++checks;
  }
  engine::Task<> sync = Find<ServerTimeManager>()->WaitForSyncAsync();
  co_await sync;

  // The rows in their order, each in its own guard: a failing row is logged and answered by
  // InitializePlayerData, and the rows after it still apply, since a manager left at its defaults
  // would later save over the real record.
  co_await RunLoadRow("Player", ApplyPlayerRecordAsync());
  co_await RunLoadRow("Currency", ApplyCurrencyRecordAsync(saveDataManager));
  co_await RunLoadRow("Progress", ApplyProgressRecordAsync(saveDataManager));
  co_await RunLoadRow("Units", ApplyUnitsRecordAsync(saveDataManager));
  co_await RunLoadRow("Hero", ApplyHeroRecordAsync(saveDataManager));
  co_await RunLoadRow("Equipment", ApplyEquipmentRecordAsync(saveDataManager));
  co_await RunLoadRow("Rewards", ApplyRewardsRecordAsync(saveDataManager));
  co_await RunLoadRow("Tutorial", ApplyTutorialRecordAsync(saveDataManager));
  co_await RunLoadRow("DailyQuest", ApplyDailyQuestRecordAsync(saveDataManager));
  co_await RunLoadRow("GuideQuest", ApplyGuideQuestRecordAsync(saveDataManager));
  co_await RunLoadRow("ContentsContinue", ApplyContentsContinueRecordAsync(saveDataManager));
  co_await RunLoadRow("DailyShop", ApplyDailyShopRecordAsync(saveDataManager));
  co_await RunLoadRow("Patrol", ApplyPatrolRecordAsync(saveDataManager));
  co_await RunLoadRow("StaminaPurchase", ApplyStaminaPurchaseRecordAsync(saveDataManager));
  co_await RunLoadRow("EnemyBook", ApplyEnemyBookRecordAsync(saveDataManager));
  co_await RunLoadRow("EventZergling", ApplyEventZerglingRecordAsync(saveDataManager));

  DispatchExpChangedEvent();
  for (ECurrencyType type : {ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina})
    DispatchCurrencyChangedEvent(type, 0);
  co_await engine::NextFrame();
}

// The tutorial takes the cached record itself, so that its progress writes are the record's.
engine::Task<bool> PlayerDataManager::ApplyTutorialRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<TutorialSaveDataType>> read =
      saveDataManager->LoadDataAsync<TutorialSaveDataType>(ESaveDataType::Tutorial);
  std::shared_ptr<TutorialSaveDataType> record = co_await read;
  if (!record) co_return false;
  TutorialManager* tutorial = Find<TutorialManager>();
  if (tutorial == nullptr) co_return false;
  tutorial->LoadFromSaveData(record);
  co_return true;
}

engine::Task<> PlayerDataManager::RunLoadRow(const char* row, engine::Task<bool> apply) {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  bool applied = false;
  try {
    applied = co_await apply;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    LogRowFailure(row, failure);
    // As after any failed load: a new account starts over from its defaults, an existing one
    // keeps what it holds and only logs the refused reset. Once per load, so a later failure
    // takes back none of the rows applied after the first.
    if (!std::exchange(_loadRowFailed, true)) InitializePlayerData();
  } else if (applied)
    _appliedLoadRows.emplace_back(row);
}

engine::Task<bool> PlayerDataManager::ApplyPlayerRecordAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* saveDataManager = GetSaveDataManager();
  if (saveDataManager == nullptr) co_return false;
  engine::Task<std::shared_ptr<PlayerSaveDataType>> read =
      saveDataManager->LoadDataAsync<PlayerSaveDataType>(ESaveDataType::Player);
  std::shared_ptr<PlayerSaveDataType> player = co_await read;
  if (!player) co_return false;
  _currentLevel = player->level;
  _currentExp = player->exp;
  _cumulativeLoginDays = player->cumulativeLoginDays;
  _lastLoginDate = StoredDateOr(player->lastLoginDate, engine::DateTime::MinValue());
  _totalGamePlayCount = player->totalGamePlayCount;
  auto next = GetLevelData(_currentLevel + 1);
  _requiredExpForNextLevel = next ? next->requiredExp : NO_NEXT_LEVEL_EXP;
  co_return true;
}

engine::Task<bool> PlayerDataManager::ApplyCurrencyRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<CurrencySaveDataType>> read =
      saveDataManager->LoadDataAsync<CurrencySaveDataType>(ESaveDataType::Currency);
  std::shared_ptr<CurrencySaveDataType> record = co_await read;
  ServerManager* server = FindServerManager();
  const std::string gamerId = server != nullptr ? server->CurrentGamerId() : std::string();
  if (!record) {
    if (server != nullptr && server->IsNewAccount()) co_return false;
    const std::string detected =
        "[CurrencyResetGuard] currencyData=null 1차 감지 - 캐시 무효화 후 강제 재로드 시도, gamerId=" + gamerId;
    RLog::LogError(detected);
    RLog::LogException(std::logic_error(detected));
    SaveDataManager::RecordMap before = saveDataManager->CachedRecords();
    saveDataManager->InvalidateLoadedDataForRetry();
    bool reloaded = false;
    std::exception_ptr reloadFailure;
    try {
      engine::Task<bool> reload = saveDataManager->LoadAllDataAsync();
      reloaded = co_await reload;
    } catch (...) {
      reloadFailure = std::current_exception();
    }
    if (reloadFailure) {
      RLog::LogError("[CurrencyResetGuard] 강제 재로드 예외: " + RLog::MessageOf(reloadFailure));
      RLog::LogException(reloadFailure);
    }
    if (reloaded) {
      engine::Task<std::shared_ptr<CurrencySaveDataType>> again =
          saveDataManager->LoadDataAsync<CurrencySaveDataType>(ESaveDataType::Currency);
      record = co_await again;
    }
    // A reload that failed gives the other records back, so the rows after this one still apply.
    if (!reloaded) saveDataManager->RestoreCachedRecords(std::move(before));
    if (!record) {
      std::logic_error final("[CurrencyResetGuard] 기존 유저 Currency 데이터 로드 최종 실패 - gamerId=" + gamerId);
      RLog::LogException(final);
      throw final;  // this row fails; the wallet stays unapplied, so its saves stay refused
    }
  }

  const UserCurrencyData data = BuildUserCurrencyData(*record);
  ApplyServerCurrencyData(&data);

  server = FindServerManager();
  CurrencyManager* currency = GetCurrencyManager();
  const bool confirmed = (server != nullptr && server->IsNewAccount()) || (currency != nullptr && currency->IsServerDataApplied());
  if (!confirmed) {
    bool applied = false;
    for (int32_t attempt = 0; attempt < SERVER_CONFIRM_ATTEMPTS && !applied; ++attempt) {
      co_await engine::Delay(SERVER_CONFIRM_WAIT_MS, engine::DelayType::Unscaled);
      engine::Task<bool> load = LoadAndApplyServerCurrencyDataAsync();
      const bool loaded = co_await load;
      currency = GetCurrencyManager();
      applied = loaded && currency != nullptr && currency->IsServerDataApplied();
    }
    // The flag is what counts: another path (a currency save's own retry) may have applied the
    // wallet meanwhile, though this fetch failed.
    currency = GetCurrencyManager();
    if (currency == nullptr || !currency->IsServerDataApplied())
      RLog::LogError(
          "[CurrencyResetGuard] ApplyLoadedDataAsync 후 IsServerDataApplied=false 유지 - 이후 저장은 차단됨, gamerId=" +
          gamerId);
  }

  currency = GetCurrencyManager();
  if (currency == nullptr) co_return true;
  const engine::DateTime now = Now();
  currency->LoadStaminaSettings(currency->GetConfiguredMaxStamina(), StoredDateOr(record->lastStaminaUpdate, now));
  currency->LoadDailyDoubleRewardData(record->dailyDoubleRewardCount,
                                      StoredDateOr(record->lastDoubleRewardResetDate, now.Date()));
  ApplyAdditionalCurrenciesFromSaveData(currency, record.get());
  // A stamina manager that started before these records arrived recovers the time away from them,
  // once the wallet holds every stored amount: the extra currencies carry the stamina too, and
  // applying them after the recovery would take its grant back.
  if (StaminaManager* stamina = Find<StaminaManager>())
    stamina->AdoptStoredRecoveryTime(StoredDateOr(record->lastStaminaUpdate, engine::DateTime()));
  co_return true;
}

engine::Task<bool> PlayerDataManager::ApplyProgressRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<ProgressSaveDataType>> read =
      saveDataManager->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
  std::shared_ptr<ProgressSaveDataType> progress = co_await read;
  if (!progress) co_return false;

  if (ContentUnlockManager* unlocks = Find<ContentUnlockManager>()) unlocks->LoadUnlockData(progress->unlockedFeatures);
  StageUnlockManager* stageUnlock = Find<StageUnlockManager>();
  if (stageUnlock != nullptr) {
    int32_t checks = 0;
    while ((stageUnlock = Find<StageUnlockManager>()) != nullptr && !stageUnlock->IsInitialized()) {
      co_await engine::Delay(SAVE_MANAGER_POLL_MS, engine::DelayType::Unscaled);
      ++checks;
    }
    if (stageUnlock != nullptr)
      StageUnlockLoad(*stageUnlock, progress->unlockedNormalStages, progress->unlockedEliteStages);
  }

  // The record's own lists become the ones this manager works on.
  _progressHolder = progress;
  SetClearedStagesList(&progress->clearedStages);
  _stageClearRecords = &progress->stageClearRecords;

  const int32_t normal = progress->lastSelectedNormalStageID;
  const int32_t elite = progress->lastSelectedEliteStageID;
  _lastSelectedNormalStageID = (normal <= 0 || IsDungeonStage(normal)) ? 2001 : normal;
  _lastSelectedEliteStageID = (elite <= 0 || IsDungeonStage(elite)) ? 3001 : elite;
  LoadStageAttemptCounts(&progress->stageAttemptCounts);
  LoadStageFailureCounts(&progress->stageFailureCounts);
  _equippedIconIndex = progress->equippedIconIndex;
  _equippedFrameIndex = progress->equippedFrameIndex;

  // The repairs come last: the progress write a repair starts copies this manager's counts,
  // selections and profile indexes into the record, so they must be the record's by then.
  RepairStageClearRecords();
  RepairStageUnlockFromClearedStagesAsync(progress, stageUnlock).Forget();
  co_return true;
}

// The unit levels ("units").
engine::Task<bool> PlayerDataManager::ApplyUnitsRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<UnitsSaveDataType>> read =
      saveDataManager->LoadDataAsync<UnitsSaveDataType>(ESaveDataType::Units);
  std::shared_ptr<UnitsSaveDataType> units = co_await read;
  UnitUpgradeManager* manager = Find<UnitUpgradeManager>();
  if (!units || manager == nullptr) co_return false;
  manager->LoadUnitLevels(*units);
  co_return true;
}

// The Marine's ranks and option counts ("hero").
engine::Task<bool> PlayerDataManager::ApplyHeroRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<HeroSaveDataType>> read =
      saveDataManager->LoadDataAsync<HeroSaveDataType>(ESaveDataType::Hero);
  std::shared_ptr<HeroSaveDataType> hero = co_await read;
  HeroUpgradeManager* manager = Find<HeroUpgradeManager>();
  if (!hero || manager == nullptr) co_return false;
  const auto counts = ConvertSaveDataToHeroUpgradeOptions(&hero->upgradeOptions);
  manager->LoadProgress(hero->currentRankID, &counts);
  co_return true;
}

engine::Task<bool> PlayerDataManager::ApplyRewardsRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<RewardsSaveDataType>> read =
      saveDataManager->LoadDataAsync<RewardsSaveDataType>(ESaveDataType::Rewards);
  std::shared_ptr<RewardsSaveDataType> rewards = co_await read;
  if (!rewards) co_return false;
  LoadClaimedTreasureBoxes(rewards->claimedTreasureBoxes);
  _pendingLevelUpRewards.clear();
  for (const LevelUpRecordSaveData& entry : rewards->pendingLevelUpRewards)
    _pendingLevelUpRewards.push_back(entry.ToLevelUpRecord());
  _pendingUnlockedUnits.clear();
  for (int32_t unit : rewards->pendingUnlockedUnits) _pendingUnlockedUnits.push_back(static_cast<EUnitType>(unit));
  co_return true;
}

// The daily shop takes its record, or a record of defaults when the server holds none.
engine::Task<bool> PlayerDataManager::ApplyDailyShopRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<DailyShopSaveDataType>> read =
      saveDataManager->LoadDataAsync<DailyShopSaveDataType>(ESaveDataType::DailyShop);
  std::shared_ptr<DailyShopSaveDataType> record = co_await read;
  DailyShopManager* manager = Find<DailyShopManager>();
  if (manager == nullptr) co_return false;
  manager->LoadFromSaveData(record ? *record : DailyShopSaveDataType{});
  co_return true;
}

engine::Task<bool> PlayerDataManager::ApplyEnemyBookRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<EnemyBookSaveDataType>> read =
      saveDataManager->LoadDataAsync<EnemyBookSaveDataType>(ESaveDataType::EnemyBook);
  std::shared_ptr<EnemyBookSaveDataType> book = co_await read;
  if (!book) co_return false;
  EnemyBookManager* manager = Find<EnemyBookManager>();
  if (manager == nullptr) co_return false;
  engine::Task<> apply = manager->ApplyLoadedDataAsync(book);
  co_await apply;
  co_return true;
}

// The equipped map, the inventory and the slot levels (the refinement locks start unlocked).
engine::Task<bool> PlayerDataManager::ApplyEquipmentRecordAsync(SaveDataManager* saveDataManager) {
  auto pin = PinForCoroutine();
  engine::Task<std::shared_ptr<EquipmentSaveDataType>> read =
      saveDataManager->LoadDataAsync<EquipmentSaveDataType>(ESaveDataType::Equipment);
  std::shared_ptr<EquipmentSaveDataType> record = co_await read;
  if (!record) co_return false;
  EquipmentManager* manager = Find<EquipmentManager>();
  if (manager == nullptr) co_return false;
  manager->LoadFromSaveRecord(*record);
  co_return true;
}

}  // namespace game
