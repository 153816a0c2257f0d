/*
 * Loads the stage, wave, Ark, extra-reward and dynamic-balancing tables into caches keyed by id
 * and answers lookups, coefficients and rewards from them. Table text comes from the synced store
 * first and from shipped data when the store has none. InitializeAsync loads stages, waves and
 * balancing side by side; the Ark and reward tables wait for their first lookup. Each loader sets
 * its own loaded flag, and the asynchronous lookups start a load while that flag is unset. The
 * current stage and wave feed the coefficients, and the dispatch methods publish stage and wave
 * messages.
 */
#include "game/battle/StageManager.h"

#include <exception>
#include <string>

#include "engine/time/Clock.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Json.h"
#include "game/battle/StageUnlockManager.h"
#include "game/data/ArkStageDataSOParser.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/StageDataSOParser.h"
#include "game/data/StageExtraRewardDataSOParser.h"
#include "game/data/TableSource.h"
#include "game/data/WaveDataSOParser.h"
#include "game/core/util/RLog.h"
#include "game/scenes/SceneManager.h"

namespace game {

namespace {

constexpr const char* NO_STORE = "[StageManager] BalanceDataManager가 초기화되지 않았습니다.";

std::string ParseFailedText(const char* table) {
  return std::string("[StageManager] ") + table + " JSON 파싱 실패 또는 데이터가 비어있습니다.";
}

// The synced table's text, or nothing when the store has none (or there is no store).
std::optional<std::string> SyncedText(BalanceDataManager* store, const char* table) {
  // Without a store the answer is simply empty. LoadDynamicBalancingTableAsync relies on this, as
  // it makes no store check of its own.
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

}  // namespace

engine::Task<> StageManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  // A store set beforehand is kept. Otherwise it is looked up before the loads start, because the
  // stage and wave loads give up without one.
  if (_balanceDataManager == nullptr) _balanceDataManager = GetManager<BalanceDataManager>();
  // Each of the three loads catches and logs standard exceptions itself, so one broken table does
  // not keep the others or the manager from finishing.
  co_await engine::WhenAll(LoadStageTableAsync(), LoadWaveTableAsync(), LoadDynamicBalancingTableAsync());
  co_await BaseManager::InitializeAsync();
}

// Each cache is emptied together with its loaded flag: with a flag left set, lookups would find
// nothing and never load again.
void StageManager::Cleanup() {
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
    // The source is remembered because the shipped copy is merged in below only after a synced
    // table; a shipped table has nothing to add to itself.
    const bool synced = text.has_value();
    if (!synced) {
      text = ShippedText(Database(), "StageData");
      if (!text) {
        RLog::LogError("[StageManager] Resources에서도 StageData JSON을 찾을 수 없습니다.");
        co_return;
      }
    }
    auto rows = engine::json::TryReadDatas<StageDataJsonData>(*text);
    if (!rows) {
      RLog::LogError(ParseFailedText("StageData"));
      co_return;
    }
    // The old cache is dropped only once the new text has parsed, so a failed parse keeps the
    // earlier records.
    _stageDataCache.clear();
    int32_t count = 0;
    for (const auto& row : *rows) {
      if (auto record = StageDataSOParser::FromJson(row)) _stageDataCache[record->stageID] = record;
      // Gives the frame back after every ROWS_PER_FRAME rows, so a long table is spread over
      // several frames. On a first load the flag is still unset during these waits, which keeps
      // LoadStageData and HasStageData from reading a half-filled cache.
      if (++count % ROWS_PER_FRAME == 0) co_await engine::NextFrame();
    }
    // The synced table wins; the shipped copy only fills in the stages it lacks.
    if (synced) {
      if (std::optional<std::string> shipped = ShippedText(Database(), "StageData")) {
        for (const auto& row : engine::json::ReadDatas<StageDataJsonData>(*shipped)) {
          // With 2001 in the synced table and 2001 and 2002 in the shipped one, only 2002 is added
          // here.
          if (_stageDataCache.contains(row.stageID)) continue;
          if (auto record = StageDataSOParser::FromJson(row)) _stageDataCache[record->stageID] = record;
        }
      }
    }
    _stageDataLoaded = true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[StageManager] 스테이지 데이터 로드 중 오류: ") + e.what());
  }
}

// Works like the stage load, except that a synced table stands alone: waves it lacks are not
// filled in from the shipped copy.
engine::Task<> StageManager::LoadWaveTableAsync() {
  try {
    if (_balanceDataManager == nullptr) {
      RLog::LogError(NO_STORE);
      co_return;
    }
    std::optional<std::string> text = SyncedText(_balanceDataManager, "WaveData");
    if (!text) {
      text = ShippedText(Database(), "WaveData");
      if (!text) {
        RLog::LogError("[StageManager] Resources에서도 WaveData JSON을 찾을 수 없습니다.");
        co_return;
      }
    }
    auto rows = engine::json::TryReadDatas<WaveDataJson>(*text);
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

// Ark stages come from the synced table or, without one, from data assets rather than shipped
// JSON. Both ways set the same flag, so later lookups use the cache.
engine::Task<> StageManager::LoadArkStageTableAsync() {
  try {
    if (_balanceDataManager == nullptr) {
      RLog::LogError(NO_STORE);
      co_return;
    }
    std::optional<std::string> text = SyncedText(_balanceDataManager, "ArkStageData");
    if (!text) {
      RegisterTableAssetLoaders();
      auto assets = Database().LoadAll<ArkStageDataSO>("ScriptableObjects/ArkStageData");
      // The flag is set before the empty check, so later lookups do not repeat a search that found
      // no assets.
      _arkStageDataLoaded = true;
      if (assets.empty()) co_return;
      _arkStageDataCache.clear();
      for (auto& asset : assets) {
        if (asset) _arkStageDataCache[asset->stageID] = asset;
      }
      co_return;
    }
    auto rows = engine::json::TryReadDatas<ArkStageDataJson>(*text);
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

// One stage can own several reward rows, so the cache holds a list per stageID and rows are
// appended. That makes the clear before filling necessary: without it a second load would double
// the rows.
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
      // Unlike in the Ark load, finding no assets leaves the flag unset, so the next request tries
      // again.
      if (assets.empty()) {
        RLog::LogError("[StageManager] Resources에서도 StageExtraRewardData를 찾을 수 없습니다.");
        co_return;
      }
      _stageExtraRewardCache.clear();
      for (auto& asset : assets) {
        if (asset) _stageExtraRewardCache[asset->stageID].push_back(asset);
      }
      _stageExtraRewardDataLoaded = true;
      co_return;
    }
    auto rows = engine::json::TryReadDatas<StageExtraRewardJsonData>(*text);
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
      if (auto rows = engine::json::TryReadDatas<DynamicBalancingDataData>(*text)) {
        _dynamicBalancingDataCache.clear();
        int32_t count = 0;
        for (const auto& row : *rows) {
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
  // Same lookup as GetStageDataAsync plus an error log on a miss; the result is null either way.
  auto found = co_await GetStageDataAsync(stageID);
  if (!found) RLog::LogError("[StageManager] 스테이지 데이터를 찾을 수 없습니다: stageID=" + std::to_string(stageID));
  co_return found;
}

engine::Task<std::shared_ptr<StageDataSO>> StageManager::GetStageDataAsync(int32_t stageID) {
  // A load that failed left the flag unset, so the next call tries the whole load again.
  if (!_stageDataLoaded) co_await LoadStageTableAsync();
  auto found = _stageDataCache.find(stageID);
  co_return found != _stageDataCache.end() ? found->second : nullptr;
}

engine::Task<std::shared_ptr<WaveDataData>> StageManager::LoadWaveDataAsync(int32_t waveID) {
  auto found = co_await GetWaveDataAsync(waveID);
  if (!found) {
    // The log lists the ids actually cached, which shows whether the table is empty or just lacks
    // this wave.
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

// Synchronous, so it never starts a load. Null before the table is loaded comes without a log,
// null for an unknown id with one.
std::shared_ptr<StageDataSO> StageManager::LoadStageData(int32_t stageID) {
  if (!_stageDataLoaded) return nullptr;
  auto found = _stageDataCache.find(stageID);
  if (found != _stageDataCache.end()) return found->second;
  RLog::LogError("[StageManager] 스테이지 데이터를 찾을 수 없습니다: stageID=" + std::to_string(stageID));
  return nullptr;
}

// False until the table load has finished, even when RegisterExternalStageData has already put the
// stage into the cache.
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
    auto assets = Database().LoadAll<ArkStageDataSO>("ScriptableObjects/ArkStageData");
    // With no assets the flag stays unset, so a later asynchronous lookup can still bring in the
    // synced table.
    if (assets.empty()) return nullptr;
    _arkStageDataCache.clear();
    for (auto& asset : assets) {
      if (asset) _arkStageDataCache[asset->stageID] = asset;
    }
    _arkStageDataLoaded = true;
  }
  auto found = _arkStageDataCache.find(stageID);
  return found != _arkStageDataCache.end() ? found->second : nullptr;
}

// Returns a copy of the map, so the caller may add or remove entries, but the records themselves
// are shared with the cache.
std::map<int32_t, std::shared_ptr<StageDataSO>> StageManager::GetAllStageData() const {
  if (!_stageDataLoaded) return {};
  return _stageDataCache;
}

std::vector<std::shared_ptr<StageDataSO>> StageManager::GetAllStageDataAsList() const {
  std::vector<std::shared_ptr<StageDataSO>> list;
  if (!_stageDataLoaded) return list;
  // The cache is a map ordered by stage id, so the list comes out in rising order.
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

// The entry replaces one with the same id. The loaded flag is not set here, and a table load that
// runs afterwards clears the cache, registered stages included.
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
  // The relief multiplier scales health only, not attack: a stage coefficient of 2 with a relief
  // of 0.9 gives 1.8. Without a current stage it applies to 1.
  return (CurrentStageData ? CurrentStageData->stageHpCoefficient : 1.0f) * _currentDynamicBalanceHpMultiplier;
}

// The index is not used: the answer belongs to CurrentWaveData, so SyncCurrentWaveData has to run
// first for a new wave.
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

// Counts a random row as one chance per level instead of an amount, so nothing is rolled and
// repeated calls agree.
engine::Task<StageManager::RewardMap> StageManager::GetAllExtraRewardsForLevelForDisplayAsync(int32_t stageID,
                                                                                             int32_t currentLevel,
                                                                                             bool isStageCleared) {
  co_return co_await GetAllExtraRewardsForLevelInternalAsync(stageID, currentLevel, isStageCleared,
                                                             ExtraRewardCalculationMode::DisplayAsChances);
}

// Level 21 covers every reward column, and SumValues adds the full amounts of a random row without
// rolling.
engine::Task<StageManager::RewardMap> StageManager::GetAllMaxExtraRewardsAsync(int32_t stageID) {
  co_return co_await GetAllExtraRewardsForLevelInternalAsync(stageID, 21, true, ExtraRewardCalculationMode::SumValues);
}

engine::Task<StageManager::RewardMap> StageManager::GetAllMaxExtraRewardsForDisplayAsync(int32_t stageID) {
  co_return co_await GetAllExtraRewardsForLevelInternalAsync(stageID, 21, true,
                                                             ExtraRewardCalculationMode::DisplayAsChances);
}

engine::Task<StageManager::RewardMap> StageManager::GetAllExtraRewardsForLevelInternalAsync(
    int32_t stageID, int32_t currentLevel, bool isStageCleared, ExtraRewardCalculationMode calculationMode) {
  RewardMap result;
  // The first reward belongs to level 2, so a lower level has earned nothing and the table is not
  // even loaded.
  if (currentLevel < 2) co_return result;
  auto rows = co_await LoadStageExtraRewardDataAsync(stageID);
  // Clearing the stage at level 20 counts as level 21, which opens the last column; without the
  // clear, level 20 stops one column earlier.
  const int32_t effectiveLevel = (currentLevel == 20 && isStageCleared) ? 21 : currentLevel;
  const int32_t lastLevel = effectiveLevel > 21 ? 21 : effectiveLevel;
  engine::Random& random = _random ? *_random : engine::Random::Shared();
  for (const auto& row : rows) {
    if (!row) continue;
    int32_t total = 0;
    for (int32_t level = 2; level <= lastLevel; ++level) {
      const int32_t amount = GetRewardForLevel(*row, level);
      // Zero and negative amounts are skipped before the mode is looked at, so an empty level adds
      // no chance either.
      if (amount <= 0) continue;
      // A fixed row adds its amounts in every mode; only random rows depend on calculationMode.
      // With amounts 3 and 5, a random row shows 2 chances and sums to 8.
      if (!row->isRandomReward) {
        total += amount;
      } else if (calculationMode == ExtraRewardCalculationMode::DisplayAsChances) {
        total += 1;
      } else if (calculationMode == ExtraRewardCalculationMode::PayoutRandomized) {
        total += random.Range(1, amount + 1);
      } else {
        total += amount;
      }
    }
    if (total > 0) result[row->currencyType] = total;  // a later row of the currency replaces it
  }
  co_return result;
}

// The column names run one behind the levels: level 2 reads index 0, level1Reward, and level 21
// reads index 19, level20Reward. The range check keeps the index inside the array.
int32_t StageManager::GetRewardForLevel(const StageExtraRewardDataSO& r, int32_t level) {
  const int32_t columns[20] = {r.level1Reward,  r.level2Reward,  r.level3Reward,  r.level4Reward,  r.level5Reward,
                               r.level6Reward,  r.level7Reward,  r.level8Reward,  r.level9Reward,  r.level10Reward,
                               r.level11Reward, r.level12Reward, r.level13Reward, r.level14Reward, r.level15Reward,
                               r.level16Reward, r.level17Reward, r.level18Reward, r.level19Reward, r.level20Reward};
  if (level < 2 || level > 21) return 0;
  return columns[level - 2];
}

// Starts from 1 and changes it only when every check passes: an id from 2001 to 2999 that is the
// highest unlocked normal stage, a balancing row and a known failure count. An early return thus
// leaves no relief from an earlier stage behind.
void StageManager::CalculateDynamicBalanceHpMultiplier(int32_t stageID) {
  _currentDynamicBalanceHpMultiplier = 1.0f;
  if (stageID < 2001 || stageID > 2999) return;
  std::optional<int32_t> frontier = FindHighestUnlockedNormalStageID();
  if (!frontier || *frontier != stageID) return;
  auto row = _dynamicBalancingDataCache.find(stageID);
  if (row == _dynamicBalancingDataCache.end()) return;
  std::optional<int32_t> failures = FindStageFailureCount(stageID);
  if (!failures) return;
  // Failures are turned into the number of the current try: 2 failures mean the third try, so 3 is
  // passed.
  _currentDynamicBalanceHpMultiplier = GetDynamicBalanceHpValue(row->second, *failures + 1);
}

float StageManager::GetDynamicBalanceHpValue(const DynamicBalancingDataData& balancingData, int32_t tryCount) {
  return balancingData.GetHealthFactor(tryCount);
}

float StageManager::GetHighestValidTryValue(const DynamicBalancingDataData& balancingData) {
  // Searches from the tenth try down, so the last positive entry wins: 0.9, 0.8 and then zeros
  // give 0.8. A row without a positive value gives 1.
  for (int32_t n = 10; n >= 1; --n) {
    if (const float value = balancingData.TryValue(n); value > 0.0f) return value;
  }
  return 1.0f;
}

std::optional<int32_t> StageManager::FindHighestUnlockedNormalStageID() {
  auto* unlock = GetManager<StageUnlockManager>();
  if (unlock == nullptr) return std::nullopt;
  // Starts at FIRST_STAGE_ID, so a player without an unlocked normal stage still gets a frontier;
  // ids outside 2001 to 2999 are passed over.
  int32_t highest = StageUnlockManager::FIRST_STAGE_ID;
  for (int32_t id : unlock->GetUnlockedStages()) {
    if (id >= 2001 && id <= 2999 && id > highest) highest = id;
  }
  return highest;
}

// An empty answer makes CalculateDynamicBalanceHpMultiplier return early with the multiplier at 1.
std::optional<int32_t> StageManager::FindStageFailureCount(int32_t /*stageID*/) { return std::nullopt; }

// ---------------------------------------------------------------------------------------------
// The play services' context

void StageManager::AddWaveDataToCache(int32_t waveID, std::shared_ptr<WaveDataData> waveData) {
  _waveDataCache[waveID] = std::move(waveData);
}

void StageManager::DispatchStageStartedEvent(std::shared_ptr<StageDataSO> stageData) {
  // The message is a member reused by every start, so each field has to be set before the publish,
  // or the previous stage's value would go out.
  _stageStartedMessage.StageData = std::move(stageData);
  _stageStartedMessage.Timestamp = engine::Time::time();
  MessageBroker().PublishSafe(_stageStartedMessage);
}

void StageManager::DispatchStageCompletedEvent(std::shared_ptr<StageDataSO> stageData) {
  _stageCompletedMessage.StageData = std::move(stageData);
  _stageCompletedMessage.Timestamp = engine::Time::time();
  MessageBroker().PublishSafe(_stageCompletedMessage);
}

void StageManager::DispatchStageStoppedEvent() { MessageBroker().PublishSafe(StageStoppedMessage{}); }

void StageManager::DispatchWaveStartedEvent(std::shared_ptr<WaveDataData> waveData, int32_t waveIndex) {
  _waveStartedMessage.WaveData = std::move(waveData);
  _waveStartedMessage.WaveIndex = waveIndex;
  _waveStartedMessage.Timestamp = engine::Time::time();
  MessageBroker().PublishSafe(_waveStartedMessage);
}

void StageManager::DispatchWaveCompletedEvent() { MessageBroker().PublishSafe(WaveCompletedMessage{}); }

// The scene manager and the player record keep no stage event log or clear record yet; these
// forward once they do.
void StageManager::LogStageEvent(int32_t /*stageID*/, const std::string& /*eventType*/, bool /*isVoluntaryExit*/) {}

void StageManager::RecordStageClear(int32_t /*stageID*/, float /*baseHealthPercentage*/, bool /*isPerfectClear*/) {}

// Falls back to Standard when no SceneManager is found, so callers need no null check.
GameModeType StageManager::GetCurrentGameMode() {
  SceneManager* scenes = GetManager<SceneManager>();
  return scenes ? scenes->CurrentGameMode : GameModeType::Standard;
}

// Data and index change together. The wave coefficients read the new CurrentWaveData from here on,
// and a null wave brings them back to 1.
void StageManager::SyncCurrentWaveData(std::shared_ptr<WaveDataData> waveData, int32_t waveIndex) {
  CurrentWaveData = std::move(waveData);
  CurrentWaveIndex = waveIndex;
}

}  // namespace game
