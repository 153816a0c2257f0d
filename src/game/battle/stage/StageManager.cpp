/*
 * Loads the stage, wave, Ark, extra-reward and balancing tables into caches, answers lookups on
 * them, and turns battle messages into calls on the play service of the current mode. A start
 * request picks the service that runs the stage, and SyncStateFromService copies that service's
 * state back into the manager's own fields. Without a current service the manager runs the waves
 * itself through ProcessWavesAsync and keeps its own level, kill and clear flags. Running work is
 * stopped through one cancellation source, which is replaced at each service start.
 */
#include "game/battle/stage/StageManager.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/time/Clock.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StagePlaySteps.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/modes/ark/ArkManager.h"
#include "game/data/stage/ArkStageDataSOParser.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/stage/StageDataSOParser.h"
#include "game/data/stage/StageExtraRewardDataSOParser.h"
#include "game/data/TableSource.h"
#include "game/data/stage/WaveDataSOParser.h"
#include "game/core/util/RLog.h"
#include "game/save/PlayerDataManager.h"
#include "game/battle/stage/TreasureBoxManager.h"
#include "game/scenes/SceneManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/battle/hud/EliteStartNotificationUI.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/stage/StandardStagePlayService.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

constexpr const char* NO_STORE = "[StageManager] BalanceDataManager가 초기화되지 않았습니다.";

std::string ParseFailedText(const char* table) {
  return std::string("[StageManager] ") + table + " JSON 파싱 실패 또는 데이터가 비어있습니다.";
}

// The synced table's text, or nothing when the store has none (or there is no store).
std::optional<std::string> SyncedText(BalanceDataManager* store, const char* table) {
  // An empty text counts as a missing one, so the callers fall back to the shipped data instead of
  // parsing nothing.
  if (store == nullptr) return std::nullopt;
  std::optional<std::string> text = store->LoadBalanceData(table);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// The shipped "JsonFiles/<table>" text, or nothing when it is missing or empty.
std::optional<std::string> ShippedText(engine::AssetDatabase& database, const char* table) {
  std::optional<TableSource::Text> shipped = TableSource::LoadText(nullptr, table, database);
  if (!shipped || shipped->text.empty()) return std::nullopt;
  return std::move(shipped->text);
}

// The rows of a table text: nothing when it holds no "datas" list or the list is empty. Text the
// reader cannot read throws with the reader's reason, so the load reports it as a failed load.
template <class Row>
std::optional<std::vector<Row>> ReadTableRows(const std::string& text) {
  engine::json::JsonError error;
  auto rows = engine::json::TryReadDatas<Row>(text, &error);
  if (!rows && !error.message.empty()) throw std::runtime_error(error.ToString());
  if (rows && rows->empty()) return std::nullopt;
  return rows;
}

}  // namespace

REGISTER_MANAGER(StageManager);

engine::Task<> StageManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  if (_balanceDataManager == nullptr) _balanceDataManager = GetManager<BalanceDataManager>();
  if (!_cancellationTokenSource) _cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
  // The loads run side by side and log a std::exception instead of passing it on, so an unreadable
  // table does not stop the start. The Ark and extra-reward tables are not among them; they load
  // at their first lookup.
  co_await engine::WhenAll(LoadStageTableAsync(), LoadWaveTableAsync(), LoadDynamicBalancingTableAsync());
  // Another caller may have finished the initialization while this one waited for the tables.
  // Going on would create the services and subscribe the handlers a second time.
  if (IsInitialized()) co_return;

  _standardService = std::make_shared<StandardStagePlayService>();
  _arkService = std::make_shared<ArkStagePlayService>();
  _punchKingService = std::make_shared<PunchKingStagePlayService>();
  _raceTowerService = std::make_shared<RaceTowerStagePlayService>();
  _guildRaidService = std::make_shared<GuildRaidStagePlayService>();
  for (BaseStagePlayService* service : std::initializer_list<BaseStagePlayService*>{
           _standardService.get(), _arkService.get(), _punchKingService.get(), _raceTowerService.get(),
           _guildRaidService.get()}) {
    // The services get this manager as their context before the handlers are subscribed, so the
    // first message already finds them ready.
    service->Initialize(this);
  }

  auto& broker = MessageBroker();
  broker.Subscribe<InGameStartRequestedMessage>(this, &StageManager::HandleInGameStartRequested);
  broker.Subscribe<LevelUpEventData>(this, &StageManager::HandleLevelUp);
  broker.Subscribe<EnemyDiedMessage>(this, &StageManager::HandleEnemyDied);
  broker.Subscribe<SceneUnloadMessage>(this, &StageManager::HandleSceneUnload);
  broker.Subscribe<GameOverEventData>(this, &StageManager::HandleGameOver);
  broker.Subscribe<PunchKingGameStartMessage>(this, &StageManager::HandlePunchKingGameStart);
  broker.Subscribe<PunchKingGameOverEventData>(this, &StageManager::HandlePunchKingGameOver);
  broker.Subscribe<RaceTowerGameStartMessage>(this, &StageManager::HandleRaceTowerGameStart);
  _subscribed = true;
  co_await BaseManager::InitializeAsync();
}

// Running work is cancelled first, then the handlers go, then a stage still active is stopped, and
// only then are the services and caches dropped. The stop message thus goes out while the services
// still exist.
void StageManager::Cleanup() {
  CancelAllAsyncOperations();
  if (_subscribed) {
    _subscribed = false;
    // TryResolve is used because the broker may already be gone when the manager is taken down;
    // there is nothing to unsubscribe from then.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<InGameStartRequestedMessage>(this);
      broker->Unsubscribe<LevelUpEventData>(this);
      broker->Unsubscribe<EnemyDiedMessage>(this);
      broker->Unsubscribe<SceneUnloadMessage>(this);
      broker->Unsubscribe<GameOverEventData>(this);
      broker->Unsubscribe<PunchKingGameStartMessage>(this);
      broker->Unsubscribe<PunchKingGameOverEventData>(this);
      broker->Unsubscribe<RaceTowerGameStartMessage>(this);
    }
  }
  if (IsStageActive) StopStage();
  // The current service is one of the five below, so its Cleanup runs twice here. A play service's
  // Cleanup has to bear a second call.
  if (_currentService) _currentService->Cleanup();
  _currentService.reset();
  if (_standardService) _standardService->Cleanup();
  _standardService.reset();
  if (_arkService) _arkService->Cleanup();
  _arkService.reset();
  if (_punchKingService) _punchKingService->Cleanup();
  _punchKingService.reset();
  if (_raceTowerService) _raceTowerService->Cleanup();
  _raceTowerService.reset();
  if (_guildRaidService) _guildRaidService->Cleanup();
  _guildRaidService.reset();
  _stageDataCache.clear();
  _stageDataLoaded = false;
  _waveDataCache.clear();
  _waveDataLoaded = false;
  _arkStageDataCache.clear();
  _arkStageDataLoaded = false;
  _stageExtraRewardCache.clear();
  _stageExtraRewardDataLoaded = false;
  _dynamicBalancingDataCache.clear();
  _dynamicBalancingDataLoaded = false;
  _currentDynamicBalanceHpMultiplier = 1.0f;
  CancelAllAsyncOperations();
  if (_cancellationTokenSource) _cancellationTokenSource->Dispose();
  _cancellationTokenSource.reset();
  BaseManager::Cleanup();
}

// ---------------------------------------------------------------------------------------------
// Table loads

engine::Task<> StageManager::LoadStageTableAsync() {
  try {
    if (_balanceDataManager == nullptr) {
      RLog::LogError(NO_STORE);
      co_return;
    }
    std::optional<std::string> text = SyncedText(_balanceDataManager, "StageData");
    const bool synced = text.has_value();
    if (!synced) {
      text = ShippedText(Database(), "StageData");
      if (!text) {
        RLog::LogError("[StageManager] Resources에서도 StageData JSON을 찾을 수 없습니다.");
        co_return;
      }
    }
    // The text is parsed before the cache is cleared, so a table that is empty or cannot be read
    // leaves the earlier records in place.
    auto rows = ReadTableRows<StageDataJsonData>(*text);
    if (!rows) {
      RLog::LogError(ParseFailedText("StageData"));
      co_return;
    }
    _stageDataCache.clear();
    int32_t count = 0;
    for (const auto& row : *rows) {
      // A row the parser turns down is left out, and a repeated stage id keeps the last row.
      if (auto record = StageDataSOParser::FromJson(row)) _stageDataCache[record->stageID] = record;
      // A long table is spread over several frames: after each ROWS_PER_FRAME rows the load waits
      // for the next frame. The cache is only partly filled during those waits.
      if (++count % ROWS_PER_FRAME == 0) co_await engine::NextFrame();
    }
    // The synced table wins; the shipped copy only fills in the stages it lacks. A shipped copy
    // that cannot be read adds nothing rather than failing the synced table's load.
    if (synced) {
      if (std::optional<std::string> shipped = ShippedText(Database(), "StageData"))
        StageTableRules::MergeBuiltInStages(_stageDataCache, engine::json::ReadDatas<StageDataJsonData>(*shipped));
    }
    // Set only after the last row, so HasStageData and the immediate lookups answer "no" while the
    // cache is still filling. A failed load leaves it false, and the next GetStageDataAsync tries
    // again.
    _stageDataLoaded = true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[StageManager] 스테이지 데이터 로드 중 오류: ") + e.what());
  }
}

engine::Task<> StageManager::LoadWaveTableAsync() {
  try {
    if (_balanceDataManager == nullptr) {
      RLog::LogError(NO_STORE);
      co_return;
    }
    // Unlike the stage table, the two sources are never merged here: the shipped waves are read
    // only when there is no synced text at all.
    std::optional<std::string> text = SyncedText(_balanceDataManager, "WaveData");
    if (!text) {
      text = ShippedText(Database(), "WaveData");
      if (!text) {
        RLog::LogError("[StageManager] Resources에서도 WaveData JSON을 찾을 수 없습니다.");
        co_return;
      }
    }
    auto rows = ReadTableRows<WaveDataJson>(*text);
    if (!rows) {
      RLog::LogError(ParseFailedText("WaveData"));
      co_return;
    }
    _waveDataCache.clear();
    int32_t count = 0;
    for (const auto& row : *rows) {
      if (auto record = WaveDataSOParser::FromJson(row)) _waveDataCache[record->waveID] = record;
      if (++count % ROWS_PER_FRAME == 0) co_await engine::NextFrame();
    }
    _waveDataLoaded = true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[StageManager] 웨이브 데이터 로드 중 오류: ") + e.what());
  }
}

engine::Task<> StageManager::LoadArkStageTableAsync() {
  try {
    if (_balanceDataManager == nullptr) {
      RLog::LogError(NO_STORE);
      co_return;
    }
    std::optional<std::string> text = SyncedText(_balanceDataManager, "ArkStageData");
    if (!text) {
      RegisterTableAssetLoaders();
      auto assets = Database().LoadAll<ArkStageDataSO>(ArkStageDataSO::FOLDER);
      // Set before the empty test, so a folder without assets is searched once and not again at
      // each lookup. The cache is left untouched in that case.
      _arkStageDataLoaded = true;
      if (assets.empty()) co_return;
      _arkStageDataCache.clear();
      for (auto& asset : assets) {
        if (asset) _arkStageDataCache[asset->stageID] = asset;
      }
      co_return;
    }
    auto rows = ReadTableRows<ArkStageDataJson>(*text);
    if (!rows) {
      RLog::LogError(ParseFailedText("ArkStageData"));
      co_return;
    }
    _arkStageDataCache.clear();
    int32_t count = 0;
    for (const auto& row : *rows) {
      if (auto record = ArkStageDataSOParser::FromJson(row)) _arkStageDataCache[record->stageID] = record;
      if (++count % ROWS_PER_FRAME == 0) co_await engine::NextFrame();
    }
    _arkStageDataLoaded = true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[StageManager] Ark 스테이지 데이터 로드 중 오류: ") + e.what());
  }
}

engine::Task<> StageManager::LoadStageExtraRewardTableAsync() {
  try {
    if (_balanceDataManager == nullptr) {
      RLog::LogError(NO_STORE);
      co_return;
    }
    std::optional<std::string> text = SyncedText(_balanceDataManager, "StageExtraRewardData");
    if (!text) {
      RegisterTableAssetLoaders();
      auto assets = Database().LoadAll<StageExtraRewardDataSO>("ScriptableObjects/StageExtraRewardData");
      // Here an empty folder is an error and leaves the loaded flag false, so the next request
      // searches again. The Ark table treats the same case as loaded.
      if (assets.empty()) {
        RLog::LogError("[StageManager] Resources에서도 StageExtraRewardData를 찾을 수 없습니다.");
        co_return;
      }
      _stageExtraRewardCache.clear();
      for (auto& asset : assets) {
        // A stage may have several rows, so they are collected in a list instead of replacing each
        // other as in the other tables.
        if (asset) _stageExtraRewardCache[asset->stageID].push_back(asset);
      }
      _stageExtraRewardDataLoaded = true;
      co_return;
    }
    auto rows = ReadTableRows<StageExtraRewardJsonData>(*text);
    if (!rows) {
      RLog::LogError(ParseFailedText("StageExtraRewardData"));
      co_return;
    }
    _stageExtraRewardCache.clear();
    int32_t count = 0;
    for (const auto& row : *rows) {
      if (auto record = StageExtraRewardDataSOParser::FromJson(row)) _stageExtraRewardCache[record->stageID].push_back(record);
      if (++count % ROWS_PER_FRAME == 0) co_await engine::NextFrame();
    }
    _stageExtraRewardDataLoaded = true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[StageManager] StageExtraRewardData 로드 중 오류: ") + e.what());
  }
}

// Tried once: whatever the outcome, the flag is set so a failed load is not repeated.
engine::Task<> StageManager::LoadDynamicBalancingTableAsync() {
  if (_dynamicBalancingDataLoaded) co_return;
  try {
    std::optional<std::string> text = SyncedText(_balanceDataManager, "DynamicBalancingData");
    if (!text) text = ShippedText(Database(), "DynamicBalancingData");
    if (text) {
      if (auto rows = ReadTableRows<DynamicBalancingDataData>(*text)) {
        _dynamicBalancingDataCache.clear();
        int32_t count = 0;
        for (const auto& row : *rows) {
          // Rows with stage id 0 are dropped, and a repeated id keeps the last row.
          if (row.stageID != 0) _dynamicBalancingDataCache[row.stageID] = row;
          if (++count % ROWS_PER_FRAME == 0) co_await engine::NextFrame();
        }
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[StageManager] 다이나믹 밸런싱 데이터 로드 중 오류: ") + e.what());
  }
  _dynamicBalancingDataLoaded = true;
}

// ---------------------------------------------------------------------------------------------
// Lookups

engine::Task<std::shared_ptr<StageDataSO>> StageManager::LoadStageDataAsync(int32_t stageID) {
  // Same lookup as GetStageDataAsync, but a missing stage is logged. Use the other one where a
  // missing stage is a normal answer.
  auto found = co_await GetStageDataAsync(stageID);
  if (!found) RLog::LogError("[StageManager] 스테이지 데이터를 찾을 수 없습니다: stageID=" + std::to_string(stageID));
  co_return found;
}

engine::Task<std::shared_ptr<StageDataSO>> StageManager::GetStageDataAsync(int32_t stageID) {
  if (!_stageDataLoaded) co_await LoadStageTableAsync();
  auto found = _stageDataCache.find(stageID);
  co_return found != _stageDataCache.end() ? found->second : nullptr;
}

engine::Task<std::shared_ptr<WaveDataData>> StageManager::LoadWaveDataAsync(int32_t waveID) {
  auto found = co_await GetWaveDataAsync(waveID);
  // The message lists the ids that are cached, which tells an empty or wrong table apart from a
  // single missing wave.
  if (!found) {
    std::string keys;
    for (const auto& [id, wave] : _waveDataCache) {
      if (!keys.empty()) keys += ",";
      keys += std::to_string(id);
    }
    RLog::LogError("[StageManager] 웨이브 데이터를 찾을 수 없습니다: waveID=" + std::to_string(waveID) +
                   ", 캐시 키 목록: " + keys);
  }
  co_return found;
}

engine::Task<std::shared_ptr<WaveDataData>> StageManager::GetWaveDataAsync(int32_t waveID) {
  if (!_waveDataLoaded) co_await LoadWaveTableAsync();
  auto found = _waveDataCache.find(waveID);
  co_return found != _waveDataCache.end() ? found->second : nullptr;
}

engine::Task<std::shared_ptr<ArkStageDataSO>> StageManager::GetArkStageDataAsync(int32_t stageID) {
  if (!_arkStageDataLoaded) co_await LoadArkStageTableAsync();
  auto found = _arkStageDataCache.find(stageID);
  co_return found != _arkStageDataCache.end() ? found->second : nullptr;
}

// Never starts a load. Before the table is in, it returns null without a message; afterwards a
// null comes with an error in the log, so only the second case means that the stage does not
// exist.
std::shared_ptr<StageDataSO> StageManager::LoadStageData(int32_t stageID) {
  if (!_stageDataLoaded) return nullptr;
  auto found = _stageDataCache.find(stageID);
  if (found != _stageDataCache.end()) return found->second;
  RLog::LogError("[StageManager] 스테이지 데이터를 찾을 수 없습니다: stageID=" + std::to_string(stageID));
  return nullptr;
}

bool StageManager::HasStageData(int32_t stageID) const {
  return _stageDataLoaded && _stageDataCache.contains(stageID);
}

bool StageManager::HasArkStageData(int32_t stageID) const {
  return _arkStageDataLoaded && _arkStageDataCache.contains(stageID);
}

// Immediate: fills the cache from the shipped assets alone when no Ark load has happened yet.
std::shared_ptr<ArkStageDataSO> StageManager::GetArkStageData(int32_t stageID) {
  if (!_arkStageDataLoaded) {
    RegisterTableAssetLoaders();
    auto assets = Database().LoadAll<ArkStageDataSO>(ArkStageDataSO::FOLDER);
    if (assets.empty()) return nullptr;
    _arkStageDataCache.clear();
    for (auto& asset : assets) {
      if (asset) _arkStageDataCache[asset->stageID] = asset;
    }
    // From here on GetArkStageDataAsync also answers from these assets and no longer reads the
    // synced table. Where the synced values matter, the asynchronous lookup has to come first.
    _arkStageDataLoaded = true;
  }
  auto found = _arkStageDataCache.find(stageID);
  return found != _arkStageDataCache.end() ? found->second : nullptr;
}

// The map is a copy, so a caller may add or remove entries freely. The records are shared with the
// cache, and a change to one is seen by everyone.
std::map<int32_t, std::shared_ptr<StageDataSO>> StageManager::GetAllStageData() const {
  if (!_stageDataLoaded) return {};
  return _stageDataCache;
}

std::vector<std::shared_ptr<StageDataSO>> StageManager::GetAllStageDataAsList() const {
  std::vector<std::shared_ptr<StageDataSO>> list;
  if (!_stageDataLoaded) return list;
  for (const auto& [id, stage] : _stageDataCache) list.push_back(stage);
  return list;
}

engine::Task<std::vector<std::shared_ptr<StageExtraRewardDataSO>>> StageManager::LoadStageExtraRewardDataAsync(
    int32_t stageID) {
  if (!_stageExtraRewardDataLoaded) co_await LoadStageExtraRewardTableAsync();
  auto found = _stageExtraRewardCache.find(stageID);
  if (found == _stageExtraRewardCache.end()) co_return std::vector<std::shared_ptr<StageExtraRewardDataSO>>{};
  co_return found->second;
}

// Adds the record or replaces the one with the same id. It does not set the loaded flag, and a
// table load clears the cache, so register after the stage table is in.
void StageManager::RegisterExternalStageData(std::shared_ptr<StageDataSO> stageData) {
  if (!stageData) return;
  _stageDataCache[stageData->stageID] = std::move(stageData);
}

// ---------------------------------------------------------------------------------------------
// Coefficients

float StageManager::GetStageAttackCoefficient() const {
  return CurrentStageData ? CurrentStageData->stageAtkCoefficient : 1.0f;
}

float StageManager::GetStageHealthCoefficient() const {
  // The relief multiplier works on top of the stage's own value: a coefficient of 2.0 with a
  // relief of 0.9 gives 1.8. Without a stage the first factor is 1.
  return (CurrentStageData ? CurrentStageData->stageHpCoefficient : 1.0f) * _currentDynamicBalanceHpMultiplier;
}

// The index is not used: the answer is for the current wave whichever index is passed, and 1
// before the first wave.
float StageManager::GetWaveAttackCoefficient(int32_t /*waveIndex*/) const {
  return CurrentWaveData ? CurrentWaveData->waveAtkCoefficients : 1.0f;
}

float StageManager::GetWaveHealthCoefficient(int32_t /*waveIndex*/) const {
  return CurrentWaveData ? CurrentWaveData->waveHpCoefficients : 1.0f;
}

// ---------------------------------------------------------------------------------------------
// Extra rewards and relief

engine::Task<StageManager::RewardMap> StageManager::GetAllExtraRewardsForLevelAsync(int32_t stageID,
                                                                                   int32_t currentLevel,
                                                                                   bool isStageCleared) {
  co_return co_await GetAllExtraRewardsForLevelInternalAsync(stageID, currentLevel, isStageCleared,
                                                             ExtraRewardCalculationMode::PayoutRandomized);
}

engine::Task<StageManager::RewardMap> StageManager::GetAllExtraRewardsForLevelForDisplayAsync(int32_t stageID,
                                                                                             int32_t currentLevel,
                                                                                             bool isStageCleared) {
  co_return co_await GetAllExtraRewardsForLevelInternalAsync(stageID, currentLevel, isStageCleared,
                                                             ExtraRewardCalculationMode::DisplayAsChances);
}

engine::Task<StageManager::RewardMap> StageManager::GetAllMaxExtraRewardsAsync(int32_t stageID) {
  // Level 21 with the clear flag takes in each rewarded level, and SumValues counts a random
  // reward at its upper limit, so this is the most a stage can pay.
  co_return co_await GetAllExtraRewardsForLevelInternalAsync(stageID, 21, true, ExtraRewardCalculationMode::SumValues);
}

engine::Task<StageManager::RewardMap> StageManager::GetAllMaxExtraRewardsForDisplayAsync(int32_t stageID) {
  co_return co_await GetAllExtraRewardsForLevelInternalAsync(stageID, 21, true,
                                                             ExtraRewardCalculationMode::DisplayAsChances);
}

// Adds up each row's rewards from level 2 to the reached level. Take a row that gives 5 at levels
// 2, 3 and 4, with level 4 reached. A fixed row yields 15. A random row yields 3 to 15 as a
// payout, 3 when shown as chances (one per level), and 15 in SumValues mode.
engine::Task<StageManager::RewardMap> StageManager::GetAllExtraRewardsForLevelInternalAsync(
    int32_t stageID, int32_t currentLevel, bool isStageCleared, ExtraRewardCalculationMode calculationMode) {
  RewardMap result;
  // Rewards start at level 2, so a lower level returns before the table is even loaded.
  if (currentLevel < 2) co_return result;
  auto rows = co_await LoadStageExtraRewardDataAsync(stageID);
  // Level 21 stands for the clear itself: level 20 sums the levels 2 to 20, and with the stage
  // cleared 2 to 21. A clear at a lower level adds nothing.
  const int32_t effectiveLevel = (currentLevel == 20 && isStageCleared) ? 21 : currentLevel;
  // Higher levels are cut to 21, the last one that is read. A level of 21 or more counts that last
  // reward even without the clear flag.
  const int32_t lastLevel = effectiveLevel > 21 ? 21 : effectiveLevel;
  engine::Random& random = _random ? *_random : engine::Random::Shared();
  for (const auto& row : rows) {
    if (!row) continue;
    int32_t total = 0;
    for (int32_t level = 2; level <= lastLevel; ++level) {
      const int32_t amount = GetRewardForLevel(*row, level);
      if (amount <= 0) continue;
      if (!row->isRandomReward) {
        engine::AddSaturated(total, amount);
      } else if (calculationMode == ExtraRewardCalculationMode::DisplayAsChances) {
        engine::AddSaturated(total, 1);
      } else if (calculationMode == ExtraRewardCalculationMode::PayoutRandomized) {
        // The upper end of Range is exclusive, so amount + 1 makes the full amount reachable.
        engine::AddSaturated(total, random.Range(1, amount + 1));
      } else {
        engine::AddSaturated(total, amount);
      }
    }
    if (total > 0) result[row->currencyType] = total;  // a later row of the currency replaces it
  }
  co_return result;
}

int32_t StageManager::GetRewardForLevel(const StageExtraRewardDataSO& rewardData, int32_t level) {
  return StageTableRules::GetLevelReward(rewardData, level);
}

void StageManager::CalculateDynamicBalanceHpMultiplier(int32_t stageID) {
  // Reset first, so that each early return below leaves the stage at normal health and no relief
  // carries over from the stage before.
  _currentDynamicBalanceHpMultiplier = 1.0f;
  const std::optional<int32_t> frontier = FindHighestUnlockedNormalStageID();
  if (!DynamicBalancingDataData::AppliesTo(stageID, frontier.has_value() && *frontier == stageID)) return;
  auto row = _dynamicBalancingDataCache.find(stageID);
  if (row == _dynamicBalancingDataCache.end()) return;
  std::optional<int32_t> failures = FindStageFailureCount(stageID);
  if (!failures) return;
  // The table is read by the number of the coming try: after two failures this is the third, so 3
  // is passed.
  _currentDynamicBalanceHpMultiplier = GetDynamicBalanceHpValue(row->second, *failures + 1);
}

float StageManager::GetDynamicBalanceHpValue(const DynamicBalancingDataData& balancingData, int32_t tryCount) {
  return balancingData.GetHealthFactor(tryCount);
}

float StageManager::GetHighestValidTryValue(const DynamicBalancingDataData& balancingData) {
  return balancingData.HighestPositiveTryValue();
}

std::optional<int32_t> StageManager::FindHighestUnlockedNormalStageID() {
  // Without the unlock manager there is no frontier, and the caller then treats the stage as not
  // being the highest unlocked one.
  auto* unlock = GetManager<StageUnlockManager>();
  if (unlock == nullptr) return std::nullopt;
  return unlock->GetHighestUnlockedStageID(EStageType::Normal);
}

// Nothing without the player's record (no relief then).
std::optional<int32_t> StageManager::FindStageFailureCount(int32_t stageID) {
  auto* profile = GetManager<PlayerDataManager>();
  if (profile == nullptr) return std::nullopt;
  return profile->GetStageFailureCount(stageID);
}

// ---------------------------------------------------------------------------------------------
// The play services' context

void StageManager::AddWaveDataToCache(int32_t waveID, std::shared_ptr<WaveDataData> waveData) {
  _waveDataCache[waveID] = std::move(waveData);
}

// Keeps the player's record as it was before this run. The clear is written before the completed
// message goes out, so a later reader could no longer tell the old record from the new one.
// Without a profile or a record, only the stage id is filled in.
void StageManager::NoteClearRecordAtStageStart(int32_t stageID) {
  ClearRecordAtStart snapshot;
  snapshot.stageID = stageID;
  if (auto* profile = GetManager<PlayerDataManager>()) {
    if (std::optional<StageClearRecord> record = profile->GetStageClearRecord(stageID)) {
      snapshot.hasRecord = true;
      snapshot.baseHealthPercentage = record->baseHealthPercentage;
    }
  }
  _clearRecordAtStageStart = snapshot;
}

void StageManager::DispatchStageStartedEvent(std::shared_ptr<StageDataSO> stageData) {
  // The record is noted before the message is published, so handlers of the start already find it.
  // It also has to come before the move below, which empties stageData.
  if (stageData) NoteClearRecordAtStageStart(stageData->stageID);
  _stageStartedMessage.StageData = std::move(stageData);
  _stageStartedMessage.UpdateTimestamp();
  MessageBroker().PublishSafe(_stageStartedMessage);
}

void StageManager::DispatchStageCompletedEvent(std::shared_ptr<StageDataSO> stageData) {
  _stageCompletedMessage.StageData = std::move(stageData);
  _stageCompletedMessage.UpdateTimestamp();
  MessageBroker().PublishSafe(_stageCompletedMessage);
}

void StageManager::DispatchStageStoppedEvent() { MessageBroker().PublishSafe(StageStoppedMessage{}); }

void StageManager::DispatchWaveStartedEvent(std::shared_ptr<WaveDataData> waveData, int32_t waveIndex) {
  _waveStartedMessage.WaveData = std::move(waveData);
  _waveStartedMessage.WaveIndex = waveIndex;
  _waveStartedMessage.UpdateTimestamp();
  MessageBroker().PublishSafe(_waveStartedMessage);
}

void StageManager::DispatchWaveCompletedEvent() { MessageBroker().PublishSafe(WaveCompletedMessage{}); }

// The stage events go to the scene manager's analytics.
void StageManager::LogStageEvent(int32_t stageID, const std::string& eventType, bool isVoluntaryExit) {
  if (SceneManager* scenes = GetManager<SceneManager>()) scenes->LogStageEvent(stageID, eventType, isVoluntaryExit);
}

// The clear is recorded before StageCompletedMessage goes out, so the treasure boxes must see it
// here: the box manager records it itself and announces the boxes it opened. Its second look, from
// the statistics manager's handler of that message, finds nothing new.
void StageManager::RecordStageClear(int32_t stageID, float baseHealthPercentage, bool isPerfectClear) {
  // The box manager is not handed the perfect-clear flag, so it takes over only when the flag
  // agrees with the percentage (perfect at 100 or more). With 80 and a true flag, the record is
  // written directly with the caller's values instead.
  if (auto* boxes = GetManager<TreasureBoxManager>(); boxes != nullptr && isPerfectClear == (baseHealthPercentage >= 100.0f)) {
    boxes->UpdateTreasureBoxStatesByGameResult(stageID, baseHealthPercentage, true);
    return;
  }
  if (auto* profile = GetManager<PlayerDataManager>()) profile->AddStageClearRecord(stageID, baseHealthPercentage, isPerfectClear);
}

GameModeType StageManager::GetCurrentGameMode() {
  // Answers Standard when there is no scene manager. SceneGameMode below returns nothing in that
  // case, so the dispatch can tell "no mode known" from the standard mode.
  SceneManager* scenes = GetManager<SceneManager>();
  return scenes ? scenes->CurrentGameMode : GameModeType::Standard;
}

// Updates just the two wave fields, which the wave coefficients are read from, without copying the
// rest of a service's state.
void StageManager::SyncCurrentWaveData(std::shared_ptr<WaveDataData> waveData, int32_t waveIndex) {
  CurrentWaveData = std::move(waveData);
  CurrentWaveIndex = waveIndex;
}

// ---------------------------------------------------------------------------------------------
// Stage start, mode dispatch and game over

namespace {
constexpr const char* SM = "[StageManager] ";
}  // namespace

std::optional<GameModeType> StageManager::SceneGameMode() {
  SceneManager* scenes = GetManager<SceneManager>();
  if (scenes == nullptr) return std::nullopt;
  return scenes->CurrentGameMode;
}

EnemyManager* StageManager::FindEnemyManager() { return GetManager<EnemyManager>(); }

void StageManager::StopEnemyWaveSpawn() {
  if (EnemyManager* enemies = FindEnemyManager()) enemies->StopWaveSpawn();
}

const EnemyDataSO* StageManager::EnemyDataOf(const EnemyDiedMessage& message) {
  // The enemy may be gone by the time the message is handled. Null then makes HandleEnemyDied
  // ignore the death.
  BaseEnemyController* enemy = message.EnemyController.Get();
  return enemy != nullptr ? enemy->EnemyData().get() : nullptr;
}

// The punch-king dungeon keeps the damage of its running game; without it the damage is 0.
int64_t StageManager::CurrentPunchKingDamage() {
  const PunchKingDungeonManager* dungeon = FindManagerQuietly<PunchKingDungeonManager>();
  return dungeon != nullptr ? dungeon->CurrentSessionDamage() : 0;
}

// A cancelled source stays cancelled, so a new start needs a new one. This method does not request
// a cancel; a caller that wants running work to stop has to do that first.
void StageManager::ReplaceCancellationSource() {
  if (_cancellationTokenSource) _cancellationTokenSource->Dispose();
  _cancellationTokenSource = std::make_unique<engine::CancellationTokenSource>();
}

void StageManager::CancelAllAsyncOperations() {
  // With no source, or one already cancelled, there is nothing to do, which lets Cleanup call this
  // twice.
  if (!_cancellationTokenSource || _cancellationTokenSource->IsCancellationRequested()) return;
  try {
    _cancellationTokenSource->Cancel();
  } catch (...) {
    // An error raised while cancelling is logged and goes no further, so the callers still finish
    // their own steps, such as stopping the spawns or clearing the caches.
    RLog::LogError(std::string(SM) + "비동기 작업 취소 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

std::shared_ptr<IStagePlayService> StageManager::GetServiceForStage(int32_t stageID) {
  // The mode decides before the stage id. Only when the mode is none of these three, or is not
  // known, does the id choose between the Ark and the standard service.
  if (std::optional<GameModeType> mode = SceneGameMode()) {
    if (*mode == GameModeType::GuildRaid) return _guildRaidService;
    if (*mode == GameModeType::RaceTower) return _raceTowerService;
    if (*mode == GameModeType::PunchKing) return _punchKingService;
  }
  if (ArkManager::IsArkStageID(stageID)) return _arkService;
  return _standardService;
}

void StageManager::HandleInGameStartRequested(const InGameStartRequestedMessage& message) {
  const std::optional<GameModeType> mode = SceneGameMode();
  if (mode == GameModeType::RaceTower) {
    // The service becomes current before its flow starts, so messages that arrive during the
    // preparation already reach it. The race-tower flow ends with RaceTowerGameStartMessage, which
    // comes back to HandleRaceTowerGameStart.
    _currentService = _raceTowerService;
    if (_raceTowerService) _raceTowerService->StartRaceTowerGameFlowAsync().Forget();
    return;
  }
  if (mode == GameModeType::PunchKing) {
    _currentService = _punchKingService;
    if (_punchKingService) _punchKingService->StartPunchKingGameFlowAsync().Forget();
    return;
  }
  // The handler cannot wait, so the start runs on by itself. A request without stage data does
  // nothing in these modes.
  if (message.StageData) StartStageWithServiceAsync(message.StageData).Forget();
}

// Runs a stage through its service, one start at a time. The starting flag stays set until the
// service's StartStageAsync returns, so a request that comes before then cancels that run, stops
// its spawns and waits for it to end before it goes on.
engine::Task<> StageManager::StartStageWithServiceAsync(std::shared_ptr<StageDataSO> stageData) {
  if (!stageData) co_return;
  if (_isStartingStage) {
    try {
      if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    } catch (...) {
    }
    StopEnemyWaveSpawn();
    // The wait is limited to START_GUARD_FRAMES frames, so a run that does not react to the cancel
    // cannot block the new stage for ever. After that the flag is cleared by force.
    for (int32_t frame = 0; frame < START_GUARD_FRAMES && _isStartingStage; ++frame) co_await engine::NextFrame();
    if (_isStartingStage) {
      RLog::LogError(engine::Format("[StageManager] 이전 시작 작업이 {0}프레임 안에 종료되지 않음 - 강제 진행 (stageID: {1})",
                                    START_GUARD_FRAMES, stageData->stageID));
      _isStartingStage = false;
    }
  }
  _isStartingStage = true;
  // A start that was forced past ends later without clearing the flag of the start after it.
  const int32_t start = ++_startGeneration;
  try {
    ReplaceCancellationSource();
    // The token is kept in a local, since a newer start replaces the source. The check after the
    // await must ask about this start, not about the newer one.
    const engine::CancellationToken token = _cancellationTokenSource->Token();
    _currentService = GetServiceForStage(stageData->stageID);
    // The local pointer keeps the service alive across the await even if _currentService is
    // changed or reset meanwhile.
    std::shared_ptr<IStagePlayService> service = _currentService;
    if (service) {
      // The same service object plays stage after stage, so the last run's state has to go before
      // the new one begins.
      service->ResetState();
      // Set ahead of the start, so whoever reads the manager while the service is starting sees
      // the new stage and not the last one.
      CurrentStageData = stageData;
      IsStageActive = true;
      co_await service->StartStageAsync(stageData, token);
      // A stage ended by a game over, an unload or a newer start keeps the state that end set.
      if (!token.IsCancellationRequested()) SyncStateFromService();
    }
  } catch (...) {
    if (_startGeneration == start) _isStartingStage = false;
    throw;
  }
  // If start 2 has forced its way past start 1, the generation is 2 when start 1 ends, so 1 == 2
  // fails and start 2 keeps its flag. The catch block above follows the same rule.
  if (_startGeneration == start) _isStartingStage = false;
}

engine::Task<> StageManager::StartArkStageAsync(std::shared_ptr<ArkStageDataSO> arkData) {
  if (!arkData) {
    RLog::LogError("[StageManager] StartArkStageAsync - arkData가 null입니다!");
    co_return;
  }
  ReplaceCancellationSource();
  const engine::CancellationToken token = _cancellationTokenSource->Token();
  _currentService = _arkService;
  // Also kept for the run without a service, which takes its countdown and its elite schedule from
  // this record.
  _currentArkStageData = arkData;
  IsStageActive = true;
  if (std::shared_ptr<ArkStagePlayService> ark = _arkService) co_await ark->StartArkStageAsync(arkData, token);
  SyncStateFromService();
}

void StageManager::HandleRaceTowerGameStart(const RaceTowerGameStartMessage& /*message*/) {
  // The mode is tested again because the message alone does not prove that the tower is the scene
  // being played.
  if (SceneGameMode() != GameModeType::RaceTower || !_raceTowerService) return;
  ReplaceCancellationSource();
  IsStageActive = true;
  _raceTowerService->OnRaceTowerGameStart(_cancellationTokenSource->Token());
}

void StageManager::HandlePunchKingGameStart(const PunchKingGameStartMessage& /*message*/) {
  if (SceneGameMode() != GameModeType::PunchKing || !_punchKingService) return;
  ReplaceCancellationSource();
  _punchKingService->OnPunchKingGameStart(_cancellationTokenSource->Token());
}

void StageManager::HandleLevelUp(const LevelUpEventData& message) {
  // With a service the level is its business, and the manager only copies the outcome. The lines
  // below serve the run without one.
  if (_currentService) {
    _currentService->HandleLevelUp(message.NewLevel);
    SyncStateFromService();
    return;
  }
  if (!CurrentStageData || message.NewLevel < StagePlaySteps::CLEAR_LEVEL) return;
  // Stays set for the rest of the run: if the rule does not hold yet, each later wave end tests it
  // again in OnWaveCompleted.
  _hasReachedLevel20 = true;
  CheckStageClearCondition();
}

void StageManager::HandleEnemyDied(const EnemyDiedMessage& message) {
  const EnemyDataSO* enemyData = EnemyDataOf(message);
  if (enemyData == nullptr) return;
  if (_currentService) {
    _currentService->HandleEnemyDied(enemyData, message.EnemyID);
    SyncStateFromService();
    return;
  }
  if (!CurrentStageData) return;
  // Notes the death in the boss flag or the set of killed elites, and tests the clear only when
  // the step asks for it.
  if (StagePlaySteps::NoteEnemyDeath(*enemyData, message.EnemyID, _isBossKilled, _killedEliteIDs)) {
    CheckStageClearCondition();
  }
}

void StageManager::HandleGameOver(const GameOverEventData& /*message*/) {
  const std::optional<GameModeType> mode = SceneGameMode();
  if (mode == GameModeType::PunchKing) {
    // In the punch-king mode a game over is an ordinary end of the run, handed on with the damage
    // dealt so far. It returns before the cancel and the spawn stop below.
    HandlePunchKingGameOver(
        PunchKingGameOverEventData(EPunchKingGameOverReason::VordanDestroyed, CurrentPunchKingDamage()));
    return;
  }
  // The cancel comes before the flag changes, so a service start that is still waiting sees its
  // token cancelled and does not copy an active state back over it.
  CancelAllAsyncOperations();
  IsStageActive = false;
  StopEnemyWaveSpawn();
  if (mode == GameModeType::GuildRaid && _guildRaidService) _guildRaidService->OnGuildRaidGameOver();
}

void StageManager::HandlePunchKingGameOver(const PunchKingGameOverEventData& message) {
  if (_punchKingService) _punchKingService->OnPunchKingGameOver(message);
  SyncStateFromService();
}

void StageManager::HandleSceneUnload(const SceneUnloadMessage& message) {
  // Other scenes may unload without touching the battle. Unlike StopStage, this end publishes no
  // stop message.
  if (message.SceneName != SceneManager::GAME_SCENE) return;
  CancelAllAsyncOperations();
  IsStageActive = false;
  StopEnemyWaveSpawn();
}

bool StageManager::TryProcessClearCondition() {
  if (_currentService) {
    const bool cleared = _currentService->TryProcessClearCondition();
    SyncStateFromService();
    return cleared;
  }
  // A stage that is already completed answers true without completing again, so asking repeatedly
  // cannot record the clear twice.
  if (_isStageCompleted) return true;
  if (!IsStageActive || !CurrentStageData || FindEnemyManager() == nullptr) return false;
  if (!ClearRuleHolds()) return false;
  OnStageCompleted();
  return true;
}

// Cancels nothing: a wave loop of the manager's own ends when it next looks at IsStageActive.
void StageManager::StopStage() {
  IsStageActive = false;
  MessageBroker().PublishSafe(StageStoppedMessage{});
}

// The copy goes one way, from the service to the manager. While a service is current, a value
// written straight into these fields lasts only until the next sync.
void StageManager::SyncStateFromService() {
  if (!_currentService) return;
  IsStageActive = _currentService->IsActive();
  CurrentStageData = _currentService->CurrentStageData();
  CurrentWaveIndex = _currentService->CurrentWaveIndex();
  CurrentWaveData = _currentService->CurrentWaveData();
  _isStageCompleted = _currentService->IsStageCompleted();
}

// ---------------------------------------------------------------------------------------------
// The run without a play service

engine::CancellationToken StageManager::CurrentToken() const {
  return _cancellationTokenSource ? _cancellationTokenSource->Token() : engine::CancellationToken();
}

engine::Task<> StageManager::StartStageWithStageDataAsync(std::shared_ptr<StageDataSO> stageData) {
  if (!stageData) co_return;
  CurrentStageData = stageData;
  CurrentWaveIndex = 0;
  IsStageActive = true;
  _hasReachedLevel20 = false;
  _killedEliteIDs.clear();
  _isBossKilled = false;
  _isStageCompleted = false;
  // Worked out before the first wave, as GetStageHealthCoefficient multiplies by it for the whole
  // stage.
  CalculateDynamicBalanceHpMultiplier(stageData->stageID);
  // The start message carries the time the stage began, before any banner wait.
  _stageStartedMessage.StageData = stageData;
  _stageStartedMessage.UpdateTimestamp();
  const engine::Ref<StageManager> self(this);
  if (StandardStagePlayService::IsEliteStageID(stageData->stageID)) {
    UIManager* ui = FindManagerQuietly<UIManager>();
    if (ui != nullptr) BattleTemplates::RegisterAll();
    if (EliteStartNotificationUI* notice = ui != nullptr ? ui->Show<EliteStartNotificationUI>() : nullptr) {
      // Runs on scaled time, so a paused game also holds the elite banner.
      co_await engine::Delay(notice->GetHideTime(), engine::DelayType::Scaled);
      // The manager may be destroyed during the banner, and no member may be touched then.
      if (!self) co_return;
    }
  }
  if (ArkManager::IsArkStageID(stageData->stageID) && _currentArkStageData && _currentArkStageData->countDown > 0.0f) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) {
      if (auto* hud = dynamic_cast<GameUI*>(ui->IsOpened<GameUI>())) hud->SetCountdownMode(_currentArkStageData->countDown);
    }
  }
  NoteClearRecordAtStageStart(stageData->stageID);
  // Published directly and not through DispatchStageStartedEvent, which would overwrite the start
  // time taken before the banner.
  MessageBroker().PublishSafe(_stageStartedMessage);
  LogStageEvent(stageData->stageID, "try", false);
  const engine::CancellationToken token = CurrentToken();
  ArkManager* ark = GetManager<ArkManager>();
  if (ark != nullptr && ark->IsArkMode() && _currentArkStageData) {
    BaseSystemManager* bases = FindManagerQuietly<BaseSystemManager>();
    if (BaseController* vordan = bases != nullptr ? bases->CurrentBase() : nullptr) {
      const float shield = ark->GetStartBattleShieldAmount(vordan->MaxHealth());
      if (shield > 0.0f) vordan->SetShield(shield);
    }
    // The Ark elites run beside the waves and not inside them, and the start ends only when both
    // are done.
    co_await engine::WhenAll(ProcessWavesAsync(token), SpawnArkElitesAsync(_currentArkStageData, token));
  } else {
    co_await ProcessWavesAsync(token);
  }
}

engine::Task<> StageManager::StartStageAsync(int32_t stageID) {
  CurrentStageData = co_await LoadStageDataAsync(stageID);
  if (!CurrentStageData) co_return;
  CurrentWaveIndex = 0;
  IsStageActive = true;
  NoteClearRecordAtStageStart(stageID);
  MessageBroker().PublishSafe(StageStartedMessage{});
  LogStageEvent(stageID, "try", false);
  co_await ProcessWavesAsync(CurrentToken());
}

// Plays the waves in turn: start one, wait for its spawns, count it, pause, go on. Cancelling is a
// normal end and returns quietly, while any other error is logged and passed to the caller.
engine::Task<> StageManager::ProcessWavesAsync(engine::CancellationToken token) {
  const int32_t waveCount = StagePlaySteps::WaveCount(CurrentStageData.get());
  try {
    while (IsStageActive && CurrentWaveIndex < waveCount) {
      token.ThrowIfCancellationRequested();
      co_await StartCurrentWaveAsync(token);
      // StartCurrentWaveAsync returns normally when it is cancelled, so this check is what keeps a
      // cancelled wave from being counted as completed.
      token.ThrowIfCancellationRequested();
      // The stage may have been cleared or stopped while the wave was starting.
      if (!IsStageActive) break;
      if (EnemyManager* enemies = FindEnemyManager()) {
        co_await StagePlaySteps::WaitForSpawnCompletionAsync(engine::Ref<EnemyManager>(enemies), token);
      }
      OnWaveCompleted();
      co_await engine::Delay(StagePlaySteps::WAVE_PAUSE_MS, engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (...) {
    RLog::LogError(std::string(SM) + "웨이브 진행 중 오류: " + RLog::MessageOf(std::current_exception()));
    throw;
  }
}

engine::Task<> StageManager::StartCurrentWaveAsync(engine::CancellationToken token) {
  try {
    token.ThrowIfCancellationRequested();
    // Guards the index into waveIDs on the next line.
    if (!CurrentStageData || CurrentWaveIndex >= StagePlaySteps::WaveCount(CurrentStageData.get())) co_return;
    CurrentWaveData = co_await LoadWaveDataAsync(CurrentStageData->waveIDs[static_cast<size_t>(CurrentWaveIndex)]);
    // A missing wave record ends this step only. The loop in ProcessWavesAsync still counts the
    // wave and moves on to the next one.
    if (!CurrentWaveData) co_return;
    token.ThrowIfCancellationRequested();
    DispatchWaveStartedEvent(CurrentWaveData, CurrentWaveIndex);
    // Held as a Ref because the enemy manager can be destroyed during the awaits below.
    engine::Ref<EnemyManager> enemies(FindEnemyManager());
    if (!enemies) {
      RLog::LogError("[StageManager] EnemyManager가 null입니다!");
      co_return;
    }
    co_await StagePlaySteps::SpawnWaveAsync(enemies, CurrentWaveData, token);
    token.ThrowIfCancellationRequested();
    co_await SpawnEliteAndBossAsync(enemies, token);
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (...) {
    RLog::LogError(std::string(SM) + "웨이브 시작 중 오류: " + RLog::MessageOf(std::current_exception()));
    throw;
  }
}

engine::Task<> StageManager::SpawnEliteAndBossAsync(engine::Ref<EnemyManager> enemyManager,
                                                    engine::CancellationToken token) {
  // The tables count waves from 1 and the index from 0, so index 0 is compared with spawn wave 1.
  const int32_t waveNumber = CurrentWaveIndex + 1;
  // The local keeps this stage's record alive over the awaits, even if CurrentStageData changes
  // meanwhile.
  std::shared_ptr<StageDataSO> stage = CurrentStageData;
  if (!stage) co_return;
  try {
    token.ThrowIfCancellationRequested();
    co_await StagePlaySteps::SpawnElitesForWaveAsync(enemyManager, stage->eliteEnemyIDs, stage->eliteSpawnWaves,
                                                     waveNumber, token, std::string(SM) + "정예 스폰 중 오류: ");
    token.ThrowIfCancellationRequested();
    co_await StagePlaySteps::SpawnBossForWaveAsync(enemyManager, stage->bossID, stage->bossSpawnWave, waveNumber,
                                                   token);
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (...) {
    RLog::LogError(std::string(SM) + "정예/보스 스폰 중 오류: " + RLog::MessageOf(std::current_exception()));
    throw;
  }
}

engine::Task<> StageManager::SpawnArkElitesAsync(std::shared_ptr<ArkStageDataSO> data,
                                                 engine::CancellationToken token) {
  co_await StagePlaySteps::SpawnArkElitesAsync(engine::Ref<EnemyManager>(FindEnemyManager()), std::move(data),
                                               [this] { return IsStageActive; }, SM, token);
}

void StageManager::OnWaveCompleted() {
  // Counted before the message and the test, since both work with the number of finished waves.
  // With ten waves, the last one raises the index from 9 to 10, and 10 >= 10 triggers the test
  // below even before level 20.
  ++CurrentWaveIndex;
  DispatchWaveCompletedEvent();
  // As the play services do: the wave end that counts the last wave tests the rule too.
  if (_hasReachedLevel20 || CurrentWaveIndex >= StagePlaySteps::WaveCount(CurrentStageData.get())) {
    CheckStageClearCondition();
  }
}

bool StageManager::ClearRuleHolds() {
  EnemyManager* enemies = FindEnemyManager();
  return enemies != nullptr && CurrentStageData &&
         StagePlaySteps::ClearRuleHolds(*CurrentStageData, CurrentWaveIndex, _isBossKilled,
                                        StagePlaySteps::AllElitesKilled(*CurrentStageData, _killedEliteIDs),
                                        *enemies);
}

void StageManager::CheckStageClearCondition() {
  // OnStageCompleted turns IsStageActive off, so a later kill or wave end stops here and cannot
  // complete the stage again.
  if (!IsStageActive || !CurrentStageData) return;
  if (ClearRuleHolds()) OnStageCompleted();
}

void StageManager::OnStageCompleted() {
  if (!CurrentStageData) return;
  GameStatisticsManager* statistics = GetManager<GameStatisticsManager>();
  // Without the statistics manager the base counts as unharmed, and the clear is recorded as
  // perfect.
  const float percentage = statistics != nullptr ? statistics->BaseHealthPercentage() : 100.0f;
  RecordStageClear(CurrentStageData->stageID, percentage, percentage >= 100.0f);
  // Both flags change before the message goes out, so a handler that asks TryProcessClearCondition
  // gets true and does not start a second completion.
  IsStageActive = false;
  _isStageCompleted = true;
  DispatchStageCompletedEvent(CurrentStageData);
}

}  // namespace game
