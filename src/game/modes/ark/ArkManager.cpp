/*
 * Holds the Ark save record, builds the services that work on it and connects them to the rest of
 * the game. Start-up loads the record, repairs and migrates it, then builds the services. They
 * reach the record through a getter and ask for saves through a callback, so the manager stays its
 * owner. While the mode is on, a tick passes the battle's elapsed time to the module service at a
 * fixed interval. Starting a stage turns the mode on first and turns it off again if the stage has
 * no data.
 */
#include "game/modes/ark/ArkManager.h"

#include "game/ui/widgets/popups/MaintenanceNoticePopup.h"

#include <algorithm>
#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/Prefs.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ui/ArkLobbyUI.h"
#include "game/modes/ark/ArkModulePackageService.h"
#include "game/modes/ark/ArkPatrolService.h"
#include "game/modes/ark/ArkShopService.h"
#include "game/modes/ark/ArkScheduleService.h"
#include "game/modes/ark/ArkSeasonService.h"
#include "game/modes/ark/ArkStageService.h"
#include "game/modes/ark/ArkStatService.h"
#include "game/modes/ark/ArkTime.h"
#include "game/modes/ark/ArkUnitSlotService.h"
#include "game/save/SaveDataManager.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(ArkManager);

// Adds nothing to the base: InitializeServices fills in its callables so that patrol rewards are
// paid through this manager.
struct ArkManager::PatrolPayer : ArkPatrolService::Payer {};

ArkManager::ArkManager() = default;

ArkManager::~ArkManager() {
  // Covers a manager destroyed without Cleanup; after Cleanup this is a second call on the same
  // service.
  if (_moduleService) _moduleService->UnsubscribeFromEvents();
}

// ---------------------------------------------------------------- start-up

engine::Task<> ArkManager::InitializeAsync() {
  // The pin sits in the coroutine frame and so is held across the co_awaits below, after which
  // members are still used.
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  co_await BaseService::InitializeAsync();
  if (pellum::ITickService* ticks = pellum::MainInstaller::TryResolve<pellum::ITickService>()) {
    // Ticks may arrive while the load below is suspended, which is why Tick checks the mode flag
    // and the module service itself.
    ticks->SubscribeOnUpdate(this, &ArkManager::Tick, 0.0f, false, false);
    _isSubscribedToTick = true;
  }
  // The steps from here on depend on their order: the migrations write straight into the loaded
  // record, and the services built after them start from the migrated values.
  engine::Task<> load = LoadDataAsync();
  co_await load;
  MigrateMisplacedArkCurrencies();
  MigrateGachaRefreshCount();
  InitializeServices();
  CheckSeasonReset();
  SubscribeToEvents();
  CheckNewCardRedDots();
  CheckNewModuleRedDots();
  LoadGameplayConfig();
}

void ArkManager::Cleanup() {
  // The flag is cleared even when the tick service is already gone, so a repeated Cleanup does not
  // unsubscribe twice.
  if (_isSubscribedToTick) {
    if (pellum::ITickService* ticks = pellum::MainInstaller::TryResolve<pellum::ITickService>())
      ticks->UnsubscribeOnUpdate(this, &ArkManager::Tick);
    _isSubscribedToTick = false;
  }
  // The last save goes even while saving is blocked.
  if (_saveData != nullptr) {
    // Calls the store directly because Save() returns early while saving is blocked. Forget means
    // that Cleanup does not wait for the write.
    if (SaveDataManager* store = SaveManager()) store->SaveDataAsync(ESaveDataType::Ark, _saveData).Forget();
  }
  if (_moduleService) _moduleService->UnsubscribeFromEvents();
  UnsubscribeFromEvents();
  BaseService::Cleanup();
}

SaveDataManager* ArkManager::SaveManager() { return FindManagerQuietly<SaveDataManager>(); }

engine::Task<> ArkManager::LoadDataAsync() {
  SaveDataManager* store = SaveManager();
  // Without a save manager the record lives in memory only, and Save() later finds no store and
  // does nothing.
  if (store == nullptr) {
    _saveData = std::make_shared<ArkSaveDataType>();
    _saveData->unlockedUnitSlots = {0};
    co_return;
  }
  std::shared_ptr<ArkSaveDataType> loaded = co_await store->LoadDataAsync<ArkSaveDataType>(ESaveDataType::Ark);
  // A load that yields nothing gives a fresh record, so _saveData is not null once the load has
  // finished.
  _saveData = loaded ? loaded : std::make_shared<ArkSaveDataType>();
  CheckAndSetupDefaultData();
}

// Swaps the record (null gives a fresh one) and rebuilds the services, which destroys the former
// ones; do not keep pointers to them across this call. The migrations and the season check do not
// run here.
void ArkManager::UseSaveData(std::shared_ptr<ArkSaveDataType> record) {
  _saveData = record ? std::move(record) : std::make_shared<ArkSaveDataType>();
  CheckAndSetupDefaultData();
  InitializeServices();
}

// Brings a record up to the minimum the mode expects. Running it again on the same record changes
// nothing, and it saves only after a change.
void ArkManager::CheckAndSetupDefaultData() {
  if (_saveData == nullptr) return;
  ArkSaveDataType& record = *_saveData;
  bool changed = false;
  // A record of the older card format: one card of each id.
  if (!record.ownedCardIds.empty() && record.ownedCards.empty()) {
    // Repeated ids collapse: ownedCardIds {5, 5, 7} becomes {5, 1} and {7, 1}. The old list stays,
    // and the filled ownedCards keeps the conversion from running again.
    for (int32_t id : record.ownedCardIds) {
      const bool present = std::any_of(record.ownedCards.begin(), record.ownedCards.end(),
                                       [&](const ArkCardOwnedEntry& entry) { return entry.cardId == id; });
      if (!present) record.ownedCards.push_back({id, 1});
    }
    changed = true;
  }
  if (std::find(record.unlockedUnitSlots.begin(), record.unlockedUnitSlots.end(), 2) == record.unlockedUnitSlots.end()) {
    record.unlockedUnitSlots.push_back(2);
    changed = true;
  }
  // Only a missing entry is added. An existing entry for slot 2 is kept whatever unit it holds,
  // even NO_UNIT.
  const bool hasSlot2 = std::any_of(record.equippedUnits.begin(), record.equippedUnits.end(),
                                    [](const ArkUnitSlotData& slot) { return slot.slotIndex == 2; });
  if (!hasSlot2) {
    record.equippedUnits.push_back({2, MARINE});
    changed = true;
  }
  // Guarantees a rank of at least 1: a missing unit gets {unitType, 1, 0}, while an entry at 0 or
  // below is raised to 1 with its other fields kept.
  auto ensureRank = [&](int32_t unitType) {
    auto it = std::find_if(record.unitRanks.begin(), record.unitRanks.end(),
                           [&](const ArkUnitRankData& entry) { return entry.unitType == unitType; });
    if (it == record.unitRanks.end()) {
      record.unitRanks.push_back({unitType, 1, 0});
      changed = true;
    } else if (it->rank <= 0) {
      it->rank = 1;
      changed = true;
    }
  };
  // MARINE gets a rank even when slot 2 holds another unit.
  ensureRank(MARINE);
  const std::vector<ArkUnitSlotData> equipped = record.equippedUnits;
  for (const ArkUnitSlotData& slot : equipped)
    if (slot.unitType != NO_UNIT) ensureRank(slot.unitType);
  // If this save is dropped because saving is blocked, the repair still holds in memory.
  if (changed) Save();
}

void ArkManager::MigrateMisplacedArkCurrencies() {
  if (_saveData == nullptr || _saveData->hasMigratedMisplacedCurrencies) return;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // Returns with the flag unset, so a start without a wallet leaves the migration to be tried
  // again later.
  if (wallet == nullptr) return;
  // The call also clears the amounts in the wallet, so until the loop has added them they exist
  // only in this map. Nothing may return or suspend in between.
  const CurrencyManager::CurrencyMap found = wallet->GetAndClearMisplacedArkCurrencies();
  _saveData->hasMigratedMisplacedCurrencies = true;
  // Amounts are added to what the record already has: 300 in the field and 50 found make 350. A
  // type for which FieldOf gives no field is skipped.
  for (const auto& [type, amount] : found)
    if (int32_t* field = ArkCurrencyService::FieldOf(*_saveData, type)) *field += amount;
  Save();
}

// Zeroes both refresh counts once per record. Without the flag, every start would zero them again.
void ArkManager::MigrateGachaRefreshCount() {
  if (_saveData == nullptr || _saveData->hasMigratedGachaRefreshCount) return;
  _saveData->normalGachaRefreshCount = 0;
  _saveData->specialGachaRefreshCount = 0;
  _saveData->hasMigratedGachaRefreshCount = true;
  Save();
}

// Builds or rebuilds the whole set. Several services keep a raw pointer to the data service, so it
// comes before them, and replacing it alone would leave them dangling.
void ArkManager::InitializeServices() {
  // The former module service must drop its event subscriptions before it is replaced below.
  if (_moduleService) _moduleService->UnsubscribeFromEvents();
  // Reads _saveData at each call instead of keeping the pointer, so a replaced record is seen at
  // once. The lambdas capture this, so the services must not outlive the manager.
  ArkSaveGetter record = [this] { return _saveData.get(); };
  ArkSaveRequest save = [this] { Save(); };
  engine::AssetDatabase& db = _assetDatabase != nullptr ? *_assetDatabase : engine::AssetDatabase::Default();
  _dataService = std::make_unique<ArkDataService>([database = &db] { return database; });
  _scheduleService = std::make_unique<ArkScheduleService>(
      ArkScheduleService::ServerClock([] { return FindManagerQuietly<ServerTimeManager>(); }));
  _currencyService = std::make_unique<ArkCurrencyService>(record, save);
  // The stage service also gets the critical save, which follows the normal one with
  // SaveImmediateAsync.
  _stageService = std::make_unique<ArkStageService>(record, save, [this] { SaveCriticalAsync().Forget(); });
  _statService = std::make_unique<ArkStatService>(record, save, _dataService.get());
  _unitSlotService = std::make_unique<ArkUnitSlotService>(
      record, save, _dataService.get(), [this](ECurrencyType type, int32_t amount) { return SpendCurrency(type, amount); });
  _seasonService = std::make_unique<ArkSeasonService>(record, save, [] { return FindManagerQuietly<ServerManager>(); });
  // The patrol service gets a callback to this object instead of the object itself, so it has to
  // stay in place as long as that service can pay out.
  _patrolPayer = std::make_unique<PatrolPayer>();
  _patrolPayer->substituteGachaKeyRewards = [this](const ArkCurrencyMap& rewards) { return SubstituteGachaKeyRewards(rewards); };
  _patrolPayer->addCurrenciesDirect = [this](const ArkCurrencyMap& rewards) { AddCurrenciesDirect(rewards); };
  ArkPatrolDataSO::RegisterAssetLoader();
  _patrolService = std::make_unique<ArkPatrolService>(
      record, save, [this] { return ServerNowUnscaled(); }, [this]() -> ArkPatrolService::Payer* { return _patrolPayer.get(); },
      ArkDataTables::LoadPatrol(db));
  ArkModuleService::Links links;
  links.getSaveData = record;
  links.save = save;
  links.dataService = _dataService.get();
  links.getOwnedCardCount = [this] { return GetOwnedCardCount(); };
  // Stat and module services call each other through these lambdas: this one reads the base
  // attack, and the calculators set below read the module bonuses. A base attack that itself
  // included the module bonus could therefore recurse. 100 stands in while there is no stat
  // service.
  links.getArkBaseAttackPower = [this] { return _statService ? _statService->GetArkBaseAttackPower() : 100.0f; };
  links.getAllSpawnedUnits = [] {
    UnitSpawnManager* spawner = FindManagerQuietly<UnitSpawnManager>();
    return spawner != nullptr ? spawner->GetAllSpawnedUnits() : std::vector<UnitController*>{};
  };
  links.getIsArkMode = [this] { return _isArkMode; };
  _moduleService = std::make_unique<ArkModuleService>(std::move(links));
  _moduleService->SubscribeToEvents();
  // These calculators use _moduleService without a null check, so they may be set only once it
  // exists.
  _statService->SetModuleAttackBonusCalculator([this] { return _moduleService->CalculateModuleAttackBonus(); });
  _statService->SetModuleHealthBonusCalculator([this] { return _moduleService->CalculateModuleHealthBonus(); });
  _statService->SetStatUpgradeGoldCostCapCalculator([this] { return _moduleService->GetStatUpgradeGoldCostCap(); });
  InitializeShopServices();
  // Comes after the data and currency services because the gacha service's links hold raw pointers
  // to both.
  InitializeGachaService();
}

// A database set on the manager wins over the resource manager, and the default database is the
// last resort.
template <class T>
std::shared_ptr<const T> ArkManager::LoadArkAsset(const std::string& path) {
  if (_assetDatabase != nullptr) return _assetDatabase->Load<T>(path);
  if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) return resources->LoadResource<T>(path);
  return engine::AssetDatabase::Default().Load<T>(path);
}
// The template body is visible only in this file, so a further asset type used from another file
// needs its own instantiation here.
template std::shared_ptr<const ArkGameplayConfigSO> ArkManager::LoadArkAsset<ArkGameplayConfigSO>(const std::string&);
template std::shared_ptr<const ArkStageDataSO> ArkManager::LoadArkAsset<ArkStageDataSO>(const std::string&);

void ArkManager::LoadGameplayConfig() {
  ArkGameplayConfigSO::RegisterAssetLoader();
  // The result may be null; GetSpawnYOffset then answers 0.
  _gameplayConfig = LoadArkAsset<ArkGameplayConfigSO>(GAMEPLAY_CONFIG_PATH);
}

// ---------------------------------------------------------------- saving

void ArkManager::Save() {
  if (_saveData == nullptr) return;
  SaveDataManager* store = SaveManager();
  // A blocked save is dropped, not queued. Since the whole record is written each time, the next
  // save that passes carries the change.
  if (store == nullptr || store->IsSavingBlocked()) return;
  store->SaveDataAsync(ESaveDataType::Ark, _saveData).Forget();
}

engine::Task<> ArkManager::SaveCriticalAsync() {
  auto pin = PinForCoroutine();
  if (_saveData == nullptr) co_return;
  SaveDataManager* store = SaveManager();
  if (store == nullptr || store->IsSavingBlocked()) co_return;
  // Awaited before SaveImmediateAsync, so that the immediate save comes after this record has been
  // handed over.
  engine::Task<bool> queued = store->SaveDataAsync(ESaveDataType::Ark, _saveData);
  co_await queued;
  engine::Task<> sent = store->SaveImmediateAsync();
  co_await sent;
}

// ---------------------------------------------------------------- mode

void ArkManager::EnterArkMode() {
  _isArkMode = true;
  // Starting from zero puts the first module update a full interval after entry.
  _moduleTickTimer = 0.0f;
  GameStatisticsManager* statistics = nullptr;
  if (ServiceAccessor::TryGet<GameStatisticsManager>(statistics) && statistics != nullptr)
    _gameStatisticsManager = statistics->weak_from_this();
  if (_moduleService) _moduleService->ResetRuntimeState();
}

// Also the way out of a failed StartArkGame. The module service stays subscribed to its events and
// can tell through getIsArkMode that the mode is off.
void ArkManager::ExitArkMode() {
  _gameStatisticsManager.reset();
  _isArkMode = false;
  _moduleTickTimer = 0.0f;
  if (_moduleService) _moduleService->ResetRuntimeState();
}

float ArkManager::GetSpawnYOffset() const { return _gameplayConfig ? _gameplayConfig->SpawnYOffset() : 0.0f; }

// Kept in the preferences, not in the Ark record, so replacing the record does not touch it. A
// missing key reads as off.
bool ArkManager::GetSavedAutoMode() { return engine::Prefs::Default().GetInt(AUTO_MODE_PLAYER_PREFS_KEY, 0) == 1; }

void ArkManager::SetSavedAutoMode(bool enabled) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(AUTO_MODE_PLAYER_PREFS_KEY, enabled ? 1 : 0);
  prefs.Save();
}

void ArkManager::Tick(float deltaTime) {
  if (!_isArkMode) return;
  _moduleTickTimer += deltaTime;
  if (_moduleTickTimer < ModuleTickInterval) return;
  // Subtracting keeps the remainder, so the average rate holds. With an interval of 1, for
  // example, a timer at 1.2 goes on from 0.2; after a long frame at 3.5 it drops to 2.5, and the
  // following frames catch up with one update each.
  _moduleTickTimer -= ModuleTickInterval;
  std::shared_ptr<BaseService> statistics = _gameStatisticsManager.lock();
  if (!statistics) {
    GameStatisticsManager* found = nullptr;
    // The interval is already used up here, so a failed lookup is tried again only when the next
    // one is due.
    if (!ServiceAccessor::TryGet<GameStatisticsManager>(found) || found == nullptr) return;
    _gameStatisticsManager = found->weak_from_this();
    if (_moduleService) _moduleService->UpdateTimeBasedModules(found->GetGameElapsedTime());
    return;
  }
  if (_moduleService)
    _moduleService->UpdateTimeBasedModules(static_cast<GameStatisticsManager*>(statistics.get())->GetGameElapsedTime());
}

engine::DateTime ArkManager::ServerNowUnscaled() const {
  // Both branches give UTC; without a server clock the device's own time is used.
  if (ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return NormalizeToUtc(clock->NowUnscaled());
  return engine::DateTime::UtcNow();
}

// ---------------------------------------------------------------- lobby and stage

engine::Task<> ArkManager::TryEnterArkLobbyAsync() {
  UIManager* ui = ServiceAccessor::Get<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("[ArkManager] UIManager를 찾을 수 없습니다.");
    co_return;
  }
  const EDungeonScheduleState state = GetArkPlayState();
  // Only these two states keep the player out, with a notice; any other state opens the lobby.
  if (state == EDungeonScheduleState::RankingAggregating || state == EDungeonScheduleState::Maintenance) {
    ShowScheduleNotice(state);
    co_return;
  }
  ui->Show<ArkLobbyUI>();
}

void ArkManager::ShowScheduleNotice(EDungeonScheduleState state) {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<MaintenanceNoticePopup>({state});
}

engine::Task<> ArkManager::StartArkGame(int32_t stageID) {
  auto pin = PinForCoroutine();
  // The mode goes on before the stage data is loaded, so the failure path below has to turn it off
  // again. It does so even if the mode was already on before this call.
  if (!_isArkMode) EnterArkMode();
  StageManager* stages = FindManagerQuietly<StageManager>();
  std::shared_ptr<ArkStageDataSO> data;
  if (stages != nullptr) {
    engine::Task<std::shared_ptr<ArkStageDataSO>> load = stages->GetArkStageDataAsync(stageID);
    data = co_await load;
  }
  if (stages == nullptr || !data) {
    RLog::LogError("[ArkManager] Stage " + std::to_string(stageID) + " 데이터가 존재하지 않아 게임을 시작할 수 없습니다.");
    ExitArkMode();
    co_return;
  }
  engine::Task<> start = stages->StartArkStageAsync(std::move(data));
  co_await start;
}

void ArkManager::RecordStageClear(int32_t stageID) {
  // The clear is recorded before the pass sync, which is given no stage and so has to find the
  // clear already stored.
  if (_stageService) _stageService->RecordStageClear(stageID);
  if (BattlePassManager* passes = FindManagerQuietly<BattlePassManager>()) passes->SyncArkPassWithClears();
}

int32_t ArkManager::GetLastClearStage() const { return _stageService ? _stageService->GetLastClearStage() : 0; }

int32_t ArkManager::GetCurrentArkStageID() const {
  // Without a stage service the answer is the first stage, not 0 as in GetLastClearStage.
  return _stageService ? _stageService->GetCurrentArkStageID() : ARK_STAGE_ID_START;
}

void ArkManager::MarkLobbyEntered() {
  if (_saveData == nullptr) return;
  _saveData->hasEnteredLobbyThisSeason = true;
  Save();
}

// Brings back the red dots for the units still listed as new in the loaded record. It only
// switches dots on; an empty list leaves existing ones as they are.
void ArkManager::CheckNewCardRedDots() {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr || _saveData == nullptr) return;
  for (int32_t unit : _saveData->newCardUnits)
    dots->SetRedDotActive("Lobby.Ark.UnitEdit." + engine::EnumToString(static_cast<EUnitType>(unit)), true);
}

void ArkManager::CheckNewModuleRedDots() {
  RedDotManager* dots = FindManagerQuietly<RedDotManager>();
  if (dots == nullptr || _saveData == nullptr) return;
  // The dot's path ends in the module id, so id 12 gives "Lobby.Ark.Module.12"; the card dots use
  // the unit's enum name instead.
  for (int32_t id : _saveData->newModules) dots->SetRedDotActive("Lobby.Ark.Module." + std::to_string(id), true);
}

}  // namespace game
