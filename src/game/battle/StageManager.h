#pragma once
// The stage flow's manager (a scene component that lives for the whole process): the stage, wave,
// Ark-stage, in-battle level reward and relief tables it caches (the synced copy first, the
// shipped one otherwise), the enemy coefficients of the stage being played, the extra rewards of
// the levels reached and the relief of the player's frontier stage. Play services reach it
// through IStageServiceContext.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "game/battle/IStageServiceContext.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/StageExtraRewardDataSO.h"
#include "game/data/StageTablesSO.h"
#include "game/meta/ECurrencyType.h"

namespace game {

class BalanceDataManager;

class StageManager : public BaseManager, public IStageServiceContext {
 public:
  enum class ExtraRewardCalculationMode : int32_t { SumValues = 0, DisplayAsChances = 1, PayoutRandomized = 2 };
  using RewardMap = std::map<ECurrencyType, int32_t>;

  static constexpr int32_t ROWS_PER_FRAME = 1000;

  // Loads the stage, wave and relief tables (the balance-table store captured first).
  engine::Task<> InitializeAsync() override;
  // Empties the caches and their flags and sets the relief multiplier back to 1.
  void Cleanup() override;

  // --- data lookups ---
  engine::Task<std::shared_ptr<StageDataSO>> LoadStageDataAsync(int32_t stageID) override;
  engine::Task<std::shared_ptr<StageDataSO>> GetStageDataAsync(int32_t stageID);
  engine::Task<std::shared_ptr<WaveDataData>> LoadWaveDataAsync(int32_t waveID) override;
  engine::Task<std::shared_ptr<WaveDataData>> GetWaveDataAsync(int32_t waveID);
  engine::Task<std::shared_ptr<ArkStageDataSO>> GetArkStageDataAsync(int32_t stageID) override;
  std::shared_ptr<StageDataSO> LoadStageData(int32_t stageID);
  bool HasStageData(int32_t stageID) const;
  bool HasArkStageData(int32_t stageID) const;
  std::shared_ptr<ArkStageDataSO> GetArkStageData(int32_t stageID);
  std::map<int32_t, std::shared_ptr<StageDataSO>> GetAllStageData() const;
  std::vector<std::shared_ptr<StageDataSO>> GetAllStageDataAsList() const;
  bool IsStageDataLoaded() const { return _stageDataLoaded; }
  engine::Task<std::vector<std::shared_ptr<StageExtraRewardDataSO>>> LoadStageExtraRewardDataAsync(int32_t stageID);
  void RegisterExternalStageData(std::shared_ptr<StageDataSO> stageData);
  bool IsAutoCardSelect() const { return false; }

  // --- coefficients ---
  float GetStageAttackCoefficient() const override;
  float GetStageHealthCoefficient() const override;
  float GetWaveAttackCoefficient(int32_t waveIndex) const override;
  float GetWaveHealthCoefficient(int32_t waveIndex) const override;

  // --- extra rewards and relief ---
  engine::Task<RewardMap> GetAllExtraRewardsForLevelAsync(int32_t stageID, int32_t currentLevel, bool isStageCleared);
  engine::Task<RewardMap> GetAllExtraRewardsForLevelForDisplayAsync(int32_t stageID, int32_t currentLevel,
                                                                    bool isStageCleared);
  engine::Task<RewardMap> GetAllMaxExtraRewardsAsync(int32_t stageID);
  engine::Task<RewardMap> GetAllMaxExtraRewardsForDisplayAsync(int32_t stageID);
  engine::Task<RewardMap> GetAllExtraRewardsForLevelInternalAsync(int32_t stageID, int32_t currentLevel,
                                                                  bool isStageCleared,
                                                                  ExtraRewardCalculationMode calculationMode);
  static int32_t GetRewardForLevel(const StageExtraRewardDataSO& rewardData, int32_t level);
  void CalculateDynamicBalanceHpMultiplier(int32_t stageID) override;
  static float GetDynamicBalanceHpValue(const DynamicBalancingDataData& balancingData, int32_t tryCount);
  static float GetHighestValidTryValue(const DynamicBalancingDataData& balancingData);
  float CurrentDynamicBalanceHpMultiplier() const { return _currentDynamicBalanceHpMultiplier; }

  // --- the play services' context ---
  void AddWaveDataToCache(int32_t waveID, std::shared_ptr<WaveDataData> waveData) override;
  void DispatchStageStartedEvent(std::shared_ptr<StageDataSO> stageData) override;
  void DispatchStageCompletedEvent(std::shared_ptr<StageDataSO> stageData) override;
  void DispatchStageStoppedEvent() override;
  void DispatchWaveStartedEvent(std::shared_ptr<WaveDataData> waveData, int32_t waveIndex) override;
  void DispatchWaveCompletedEvent() override;
  void LogStageEvent(int32_t stageID, const std::string& eventType, bool isVoluntaryExit) override;
  void RecordStageClear(int32_t stageID, float baseHealthPercentage, bool isPerfectClear) override;
  GameModeType GetCurrentGameMode() override;
  bool IsSandboxModeActive() const override { return false; }
  void SetCurrentArkStageData(std::shared_ptr<ArkStageDataSO> arkData) override { _currentArkStageData = std::move(arkData); }
  std::shared_ptr<ArkStageDataSO> GetCurrentArkStageData() const override { return _currentArkStageData; }
  void SyncCurrentStageData(std::shared_ptr<StageDataSO> stageData) override { CurrentStageData = std::move(stageData); }
  void SyncCurrentWaveData(std::shared_ptr<WaveDataData> waveData, int32_t waveIndex) override;

  std::shared_ptr<ArkStageDataSO> CurrentArkStageData() const { return _currentArkStageData; }

  // Where the tables come from; unset means the registered store and the default asset database.
  void SetTableSources(BalanceDataManager* store, engine::AssetDatabase* database) {
    _balanceDataManager = store;
    _database = database;
  }
  // The draws of randomised payouts (the shared source unless set).
  void SetRandom(engine::Random* random) { _random = random; }

  std::shared_ptr<StageDataSO> CurrentStageData;
  int32_t CurrentWaveIndex = 0;
  std::shared_ptr<WaveDataData> CurrentWaveData;

 protected:
  // The highest unlocked normal stage (2001 when none is), or nothing without the unlock manager.
  virtual std::optional<int32_t> FindHighestUnlockedNormalStageID();
  // The player's failures of the stage, or nothing without the player data. The player record
  // keeps no failure count yet, so by default there is none and the relief stays at 1.
  virtual std::optional<int32_t> FindStageFailureCount(int32_t stageID);

  engine::Task<> LoadStageTableAsync();
  engine::Task<> LoadWaveTableAsync();
  engine::Task<> LoadArkStageTableAsync();
  engine::Task<> LoadStageExtraRewardTableAsync();
  engine::Task<> LoadDynamicBalancingTableAsync();

  engine::AssetDatabase& Database() { return _database ? *_database : engine::AssetDatabase::Default(); }

  std::map<int32_t, std::shared_ptr<StageDataSO>> _stageDataCache;
  bool _stageDataLoaded = false;
  std::map<int32_t, std::shared_ptr<WaveDataData>> _waveDataCache;
  bool _waveDataLoaded = false;
  std::map<int32_t, std::shared_ptr<ArkStageDataSO>> _arkStageDataCache;
  bool _arkStageDataLoaded = false;
  std::map<int32_t, std::vector<std::shared_ptr<StageExtraRewardDataSO>>> _stageExtraRewardCache;
  bool _stageExtraRewardDataLoaded = false;
  std::map<int32_t, DynamicBalancingDataData> _dynamicBalancingDataCache;
  bool _dynamicBalancingDataLoaded = false;
  float _currentDynamicBalanceHpMultiplier = 1.0f;
  BalanceDataManager* _balanceDataManager = nullptr;
  engine::AssetDatabase* _database = nullptr;
  engine::Random* _random = nullptr;
  std::shared_ptr<ArkStageDataSO> _currentArkStageData;
  StageStartedMessage _stageStartedMessage;
  StageCompletedMessage _stageCompletedMessage;
  WaveStartedMessage _waveStartedMessage;
};

}  // namespace game
