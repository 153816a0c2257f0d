#pragma once
// The stage flow's manager (a scene component that lives for the whole process): the stage, wave,
// Ark-stage, in-battle level reward and relief tables it caches (the synced copy first, the
// shipped one otherwise), the enemy coefficients of the stage being played, the extra rewards of
// the levels reached and the relief of the player's frontier stage. Play services reach it
// through IStageServiceContext.
//
// It owns one play service per mode and starts each stage through the one of the stage's mode
// (on InGameStartRequestedMessage); the running service gets the battle's level-ups and deaths,
// and its state (active, stage, wave, completed) is mirrored here after each of them, which is
// where the rest of the game reads it. A start while an earlier one still runs cancels that one
// and waits up to 180 frames for it to unwind. A game over (outside the punch-king mode), the
// "GameScene" unload and the cleanup cancel the stage's work; the cleanup publishes one
// StageStoppedMessage when a stage was active. A stage can also be run by the manager itself,
// without a play service (StartStageWithStageDataAsync, StartStageAsync), with the same steps.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "game/battle/stage/ArkStagePlayService.h"
#include "game/battle/stage/GuildRaidStagePlayService.h"
#include "game/battle/stage/IStageServiceContext.h"
#include "game/battle/stage/PunchKingStagePlayService.h"
#include "game/battle/stage/RaceTowerStagePlayService.h"
#include "game/battle/stage/StandardStagePlayService.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/stage/StageExtraRewardDataSO.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class BalanceDataManager;
class EnemyManager;

class StageManager : public BaseManager, public IStageServiceContext {
 public:
  enum class ExtraRewardCalculationMode : int32_t { SumValues = 0, DisplayAsChances = 1, PayoutRandomized = 2 };
  using RewardMap = std::map<ECurrencyType, int32_t>;

  static constexpr int32_t ROWS_PER_FRAME = 1000;
  static constexpr int32_t START_GUARD_FRAMES = 180;

  // Loads the stage, wave and relief tables (the balance-table store captured first), creates the
  // five play services and subscribes to the battle's messages.
  engine::Task<> InitializeAsync() override;
  // Cancels the stage's work, unsubscribes, stops an active stage, cleans up the services, empties
  // the caches and their flags and sets the relief multiplier back to 1.
  void Cleanup() override;

  // --- stage start, mode dispatch and game over ---
  std::shared_ptr<IStagePlayService> CurrentService() const { return _currentService; }
  // The service of the scene's mode (guild raid, race tower, punch king), else of the stage id
  // (Ark stages), else the standard one.
  std::shared_ptr<IStagePlayService> GetServiceForStage(int32_t stageID);
  // The guarded start of a stage through its service; completes when the service's wave loop has
  // ended. A null stage does nothing.
  engine::Task<> StartStageWithServiceAsync(std::shared_ptr<StageDataSO> stageData);
  engine::Task<> StartArkStageAsync(std::shared_ptr<ArkStageDataSO> arkData);
  // With a service, its clear test (then the state mirrored); without one, this manager's own.
  bool TryProcessClearCondition();
  // The stage is no longer active; publishes a new StageStoppedMessage.
  void StopStage();
  void SyncStateFromService();
  // Cancels the stage's work when it is not cancelled yet (an error is logged, not passed on).
  void CancelAllAsyncOperations();
  bool IsStartingStage() const { return _isStartingStage; }
  bool IsStageCompleted() const { return _isStageCompleted; }

  // --- the run without a play service ---
  // Resets the clear tracking and runs the stage; completes when the wave loop has ended.
  engine::Task<> StartStageWithStageDataAsync(std::shared_ptr<StageDataSO> stageData);
  // The stage of the id, without the resets and the relief; nothing when the stage is unknown.
  engine::Task<> StartStageAsync(int32_t stageID);
  bool HasReachedLevel20() const { return _hasReachedLevel20; }
  const std::set<int32_t>& KilledEliteIDs() const { return _killedEliteIDs; }
  bool IsBossKilled() const { return _isBossKilled; }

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

  // The started stage's clear record as it stood when the stage started (the clear itself raises
  // the record before the result screen compares with it).
  struct ClearRecordAtStart {
    int32_t stageID = 0;
    bool hasRecord = false;
    float baseHealthPercentage = 0.0f;
  };
  const std::optional<ClearRecordAtStart>& ClearRecordAtStageStart() const { return _clearRecordAtStageStart; }
  void NoteClearRecordAtStageStart(int32_t stageID);

  std::shared_ptr<StageDataSO> CurrentStageData;
  int32_t CurrentWaveIndex = 0;
  std::shared_ptr<WaveDataData> CurrentWaveData;
  // The stage is being played (read by the battle's features).
  bool IsStageActive = false;

 protected:
  void HandleInGameStartRequested(const InGameStartRequestedMessage& message);
  void HandleLevelUp(const LevelUpEventData& message);
  void HandleEnemyDied(const EnemyDiedMessage& message);
  void HandleSceneUnload(const SceneUnloadMessage& message);
  void HandleGameOver(const GameOverEventData& message);
  void HandlePunchKingGameStart(const PunchKingGameStartMessage& message);
  void HandlePunchKingGameOver(const PunchKingGameOverEventData& message);
  void HandleRaceTowerGameStart(const RaceTowerGameStartMessage& message);

  // The dead enemy's record, read from its controller; nothing without one.
  virtual const EnemyDataSO* EnemyDataOf(const EnemyDiedMessage& message);
  // The damage of the running punch-king game; 0 without the punch-king dungeon.
  virtual int64_t CurrentPunchKingDamage();
  EnemyManager* FindEnemyManager();
  // The scene manager's mode, or nothing without a scene manager.
  std::optional<GameModeType> SceneGameMode();
  // A new cancellation source in place of the old one.
  void ReplaceCancellationSource();
  // The current source's token (none before the first source).
  engine::CancellationToken CurrentToken() const;
  void StopEnemyWaveSpawn();

  // The run without a play service.
  engine::Task<> ProcessWavesAsync(engine::CancellationToken token);
  engine::Task<> StartCurrentWaveAsync(engine::CancellationToken token);
  engine::Task<> SpawnEliteAndBossAsync(engine::Ref<EnemyManager> enemyManager, engine::CancellationToken token);
  engine::Task<> SpawnArkElitesAsync(std::shared_ptr<ArkStageDataSO> data, engine::CancellationToken token);
  void OnWaveCompleted();
  void CheckStageClearCondition();
  bool ClearRuleHolds();
  void OnStageCompleted();

  // The highest unlocked normal stage (2001 when none is), or nothing without the unlock manager.
  virtual std::optional<int32_t> FindHighestUnlockedNormalStageID();
  // The player's counted failures of the stage (PlayerDataManager's count, 0 when it has none), or
  // nothing without the player data (the relief then stays at 1).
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
  std::shared_ptr<StandardStagePlayService> _standardService;
  std::shared_ptr<ArkStagePlayService> _arkService;
  std::shared_ptr<PunchKingStagePlayService> _punchKingService;
  std::shared_ptr<RaceTowerStagePlayService> _raceTowerService;
  std::shared_ptr<GuildRaidStagePlayService> _guildRaidService;
  std::shared_ptr<IStagePlayService> _currentService;
  bool _isStartingStage = false;
  int32_t _startGeneration = 0;
  std::unique_ptr<engine::CancellationTokenSource> _cancellationTokenSource;
  bool _subscribed = false;
  bool _hasReachedLevel20 = false;
  std::set<int32_t> _killedEliteIDs;
  bool _isBossKilled = false;
  bool _isStageCompleted = false;
  StageStartedMessage _stageStartedMessage;
  StageCompletedMessage _stageCompletedMessage;
  WaveStartedMessage _waveStartedMessage;
  std::optional<ClearRecordAtStart> _clearRecordAtStageStart;
};

}  // namespace game
