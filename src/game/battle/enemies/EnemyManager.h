#pragma once
// The battle's enemy manager (a scene component made for each battle). It owns every enemy that
// enters the field:
// - the enemy table, loaded once at initialisation from the synced balance table "EnemyData" or
//   else the shipped data assets; a record missing there is looked for as a single asset;
// - the wave spawn the stage play services start once per wave: after the wave's start delay
//   one group per enemy kind runs side by side (each enemy up to 3 tries, 50 ms apart; the
//   group's enemies one interval apart); a wave that registered fewer enemies than its groups
//   asked for logs the shortfall, reports "spawn_missing" and pays one experience point each;
// - single spawns (elites, skill summons), boss spawns (fresh objects with an entrance),
//   pooled instances from one pool per template (capacity 30, at most 500);
// - the registry of alive enemies with its snapshot, counts and sorting orders, the enemy
//   messages, deaths with their experience, splits and death spawns (a group of children counts
//   as one kill when its last member dies) and the merged virus;
// - the skill field registries and the class-wide enemy buffs ticked once a frame.
//
// All waits are on scaled game time. A table load that ended without data counts as failed: the
// waits for it end (the wave spawn gives up, single lookups go to the data assets) instead of
// polling for the rest of the battle.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/stage/WaveDataData.h"

namespace engine {
class GameObject;
}

namespace pellum {
class ITickService;
}

namespace game {

class BalanceDataManager;
class IObjectPoolService;

class EnemyManager : public BaseManager {
 public:
  using EnemyList = std::vector<engine::Ref<BaseEnemyController>>;
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;

  static constexpr float DEFAULT_SPAWN_INTERVAL_SECONDS = 1.0f;
  static constexpr float DEFAULT_SPAWN_X_MIN = -2.66f;
  static constexpr float DEFAULT_SPAWN_X_MAX = 2.66f;
  static constexpr float DEFAULT_SPAWN_Y = 7.5f;
  static constexpr float OFF_SCREEN_SPAWN_Y = 9.5f;
  static constexpr float ROPE_SPAWN_X_OFFSET_MAX = 2.0f;
  static constexpr float ROPE_SPAWN_X_TOTAL_MAX = 4.66f;
  static constexpr int32_t ROPE_WIDE_ENEMY_ID = 16004;
  static constexpr int32_t REGISTER_RETRY_COUNT = 3;
  static constexpr int32_t REGISTER_RETRY_DELAY_MS = 50;
  static constexpr int32_t BALANCE_DATA_CHECK_INTERVAL_MS = 150;
  static constexpr size_t ALIVE_SNAPSHOT_CAPACITY = 64;
  static constexpr int32_t SORTING_ORDER_MIN = -4000;
  static constexpr int32_t SORTING_ORDER_MAX = -3991;
  static constexpr int32_t SORTING_ORDER_CYCLE = 10;
  static constexpr int32_t VIRUS_ENEMY_ID_MIN = 19000;
  static constexpr int32_t VIRUS_ENEMY_ID_MAX = 19999;
  static constexpr int32_t VIRUS_MERGE_EXTRA_EXP = 1;
  static constexpr float MERGED_VIRUS_GROW_SECONDS = 0.5f;
  static constexpr float SPLIT_X_LIMIT = 2.85f;
  static constexpr const char* ENEMY_TEMPLATE_FOLDER = "Prefabs/Enemies";
  static constexpr const char* ELITE_KEY_SUFFIX = "_ELITE";
  static constexpr const char* VIRUS_MERGE_GROUP = "virus_merge";
  static constexpr const char* NO_OVERLAP_MANAGER_NAME = "[NoOverlapManager]";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // --- waves and spawns ---
  engine::Task<> StartWaveSpawnAsync(std::shared_ptr<WaveDataData> waveData, bool ignoreSpawnDelay);
  void StopWaveSpawn();
  bool IsSpawning() const { return _isSpawning; }
  virtual engine::Task<> SpawnSingleEnemyAsync(int32_t enemyID);
  engine::Task<> SpawnSingleEnemyAsync(int32_t enemyID, bool shouldGiveExperience);
  engine::Task<engine::Ref<BaseEnemyController>> SpawnSingleEnemyAtPositionAsync(int32_t enemyID,
                                                                                 engine::Vector2 position,
                                                                                 bool shouldGiveExperience);
  virtual engine::Task<engine::Ref<BaseEnemyController>> SpawnBossAsync(int32_t bossID);
  engine::Task<> SpawnMergedVirusAsync(int32_t mergedID, engine::Vector2 position, float mergedHealth);
  static void GrowMergedVirusIn(BaseEnemyController& enemy);
  int32_t LastWaveExpectedSpawnCount() const { return _lastWaveExpectedSpawnCount; }
  int32_t LastWaveActualSpawnCount() const { return _lastWaveActualSpawnCount; }
  int32_t LastWaveFailedSpawnCount() const { return _lastWaveFailedSpawnCount; }

  engine::Vector2 GetSpawnPosition() const;
  engine::Vector2 GetRopeSpawnPosition() const;
  engine::Vector2 GetRopeSpawnPositionIncludingCenter() const;
  static engine::Vector2 GetOffScreenSpawnPosition() { return {0.0f, OFF_SCREEN_SPAWN_Y}; }
  static engine::Vector2 CalculateSplitPosition(engine::Vector2 position, int32_t index, int32_t totalCount);

  // --- the table ---
  virtual engine::Task<bool> EnsureBalanceDataLoadedAsync();
  engine::Task<std::shared_ptr<const EnemyDataSO>> LoadEnemyDataAsync(int32_t enemyID);
  bool IsBalanceDataLoaded() const { return _balanceDataLoaded; }
  // The table store (the registered BalanceDataManager unless a test sets one; null: none).
  void SetBalanceDataManager(BalanceDataManager* store) { _balanceDataManager = store; _storeSet = true; }

  // --- the registry ---
  void RegisterEnemy(BaseEnemyController* enemy);
  void UnregisterEnemy(BaseEnemyController* enemy);
  void HandleEnemyDeath(BaseEnemyController* enemy);
  // The same list each time, refilled after a change; read it at once, keep no reference.
  const std::vector<BaseEnemyController*>& AliveEnemies();
  virtual int32_t AliveEnemyCount() const;
  bool HasEliteOrBossAlive();
  int32_t GetAttackingEnemyCount();
  bool IsCurrentWaveCompleted() const { return !_isSpawning && AliveEnemyCount() == 0; }
  int32_t CurrentWaveEnemyCount() const { return _currentWaveEnemyCount; }
  int32_t AliveBossCount() const { return _aliveBossCount; }

  // --- skill fields ---
  void RegisterEvasionFieldActive(BaseEnemyController* enemy) { AddField(_activeEvasionFieldEnemies, enemy); }
  void UnregisterEvasionFieldActive(BaseEnemyController* enemy) { RemoveField(_activeEvasionFieldEnemies, enemy); }
  const EnemyList& GetActiveEvasionFieldEnemies() const { return _activeEvasionFieldEnemies; }
  void RegisterStealthFieldActive(BaseEnemyController* enemy) { AddField(_activeStealthFieldEnemies, enemy); }
  void UnregisterStealthFieldActive(BaseEnemyController* enemy) { RemoveField(_activeStealthFieldEnemies, enemy); }
  const EnemyList& GetActiveStealthFieldEnemies() const { return _activeStealthFieldEnemies; }
  void RegisterSpeedFieldActive(BaseEnemyController* enemy) { AddField(_activeSpeedFieldEnemies, enemy); }
  void UnregisterSpeedFieldActive(BaseEnemyController* enemy) { RemoveField(_activeSpeedFieldEnemies, enemy); }
  const EnemyList& GetActiveSpeedFieldEnemies() const { return _activeSpeedFieldEnemies; }
  void RegisterAreaEvasionFieldActive(BaseEnemyController* enemy) { AddField(_activeAreaEvasionFieldEnemies, enemy); }
  void UnregisterAreaEvasionFieldActive(BaseEnemyController* enemy) {
    RemoveField(_activeAreaEvasionFieldEnemies, enemy);
  }
  const EnemyList& GetActiveAreaEvasionFieldEnemies() const { return _activeAreaEvasionFieldEnemies; }

  void Tick(float deltaTime);

  // The enemy templates "Prefabs/Enemies/{id}" of every shipped enemy (idempotent per runtime).
  static void RegisterShippedEnemyTemplates();

 protected:
  void OnEnable() override;
  void OnDisable() override;

  virtual engine::Task<bool> SpawnSingleEnemyWithResultAsync(int32_t enemyID);
  engine::Task<bool> SpawnSingleEnemyWithResultAsync(int32_t enemyID, engine::Vector2 spawnPosition,
                                                     bool shouldGiveExperience);
  engine::Task<> SpawnSingleEnemyAsync(int32_t enemyID, engine::Vector2 spawnPosition, bool shouldGiveExperience);
  engine::Task<> SpawnEnemyGroupAsync(int32_t enemyID, int32_t enemyCount, float spawnInterval, int32_t spawnVersion,
                                      engine::CancellationToken stop);
  engine::Task<bool> RegisterEnemyWithRetryAsync(BaseEnemyController* enemy);
  engine::Task<BaseEnemyController*> GetEnemyFromPoolAsync(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData,
                                                          engine::Vector2 spawnPosition);
  engine::Task<Template> GetOrLoadEnemyPrefab(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData);
  // The shipped template "Prefabs/Enemies/{id}", through the resource manager.
  engine::Task<Template> LoadEnemyPrefabAsync(int32_t enemyID);
  // A template built from the row ("Enemy_{id}_Template"), for an enemy whose shipped template is
  // missing or carries no enemy controller.
  Template CreateEnemyPrefab(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData);
  engine::Task<engine::Ref<BaseEnemyController>> CreateBossWithSpecialSpawn(int32_t bossID,
                                                                           std::shared_ptr<const EnemyDataSO> enemyData);
  engine::Task<BaseEnemyController*> CreateBossDirectly(int32_t bossID, std::shared_ptr<const EnemyDataSO> enemyData,
                                                       engine::Vector2 spawnPosition);
  void CompensateMissingSpawnExperience(int32_t missingCount, int32_t waveID);
  // The battle music for the first boss on the field (not in a guild raid) and back to the stage's
  // music once the last one died; a failure is logged and the music stays as it was.
  static engine::Task<> PlayBossBGMAsync();
  static engine::Task<> PlayGameBGMAsync();
  // The boss warning banner through the UI manager (nothing without one).
  virtual void ShowBossNotification();
  float GetSpawnYAdjustment() const;

 private:
  engine::Task<> LoadEnemyBalanceDataAsync();
  void HandleNormalEnemyDeath(BaseEnemyController* enemy);
  void EnableAndResetComponents(BaseEnemyController* enemy);
  void ReturnEnemyToPool(BaseEnemyController* enemy);
  void NotifyEnemyKillToHordeDungeon();
  void CleanupAllEnemies();
  void CleanupAllSplitUIDs();
  void HandleStageStarted(const StageStartedMessage& message);
  void PublishEnemyDied(BaseEnemyController* enemy, int32_t enemyID);
  void ProcessKill(BaseEnemyController* enemy, bool isFromSplitGroup, bool treatAsElite, const std::string& missingText);
  bool IsLuckyTarget(BaseEnemyController* enemy) const;
  void TryHandleSplittableEnemyDeath(BaseEnemyController* enemy);
  void TryHandleDeathSpawnSkill(BaseEnemyController* enemy);
  void HandleSplitEnemyDeath(BaseEnemyController* enemy);
  void HandleDeathSpawnEnemyDeath(BaseEnemyController* enemy, const std::string& splitUID, int32_t remainingCount);
  engine::Task<> CreateSplitEnemiesSimple(engine::Ref<BaseEnemyController> parent);
  engine::Task<> CreateDeathSpawnEnemies(engine::Ref<BaseEnemyController> parent);
  engine::Task<BaseEnemyController*> CreateChildEnemyAsync(int32_t childID, engine::Vector2 position,
                                                          std::string groupID, bool deathSpawn);
  static std::string GenerateSplitUID();
  static void AddField(EnemyList& list, BaseEnemyController* enemy);
  static void RemoveField(EnemyList& list, BaseEnemyController* enemy);
  IObjectPoolService* PoolService() const { return _objectPoolService; }

  // Waves.
  bool _isSpawning = false;
  bool _spawnCancelled = false;
  int32_t _spawnVersion = 0;  // grows at every wave start and stop: a group of an earlier spawn stops
  engine::CancellationTokenSource _spawnStop;  // cancelled at every stop: a stopped wave's waits end at once
  int32_t _lastWaveExpectedSpawnCount = 0;
  int32_t _lastWaveActualSpawnCount = 0;
  int32_t _lastWaveFailedSpawnCount = 0;
  IObjectPoolService* _objectPoolService = nullptr;
  std::map<int32_t, Template> _enemyPrefabCache;
  int32_t _defaultPoolCapacity = 30;
  int32_t _defaultPoolMaxSize = 500;
  // The table.
  BalanceDataManager* _balanceDataManager = nullptr;
  bool _storeSet = false;
  std::map<int32_t, std::shared_ptr<const EnemyDataSO>> _enemyDataCache;
  bool _balanceDataLoaded = false;
  bool _balanceDataLoadEnded = false;  // the load has run to its end, with or without data
  // The registry.
  std::map<std::string, bool> _splitUIDTracker;
  std::map<std::string, int32_t> _deathSpawnTracker;
  int32_t _currentWaveEnemyCount = 0;
  int32_t _aliveBossCount = 0;
  int32_t _cachedAttackingEnemyCount = 0;
  int32_t _cachedAttackingEnemyFrame = -1;
  std::vector<BaseEnemyController*> _aliveEnemies;
  // Room for a full field from the start, so the per-frame readers never make it grow early.
  std::vector<BaseEnemyController*> _aliveEnemiesSnapshot = [] {
    std::vector<BaseEnemyController*> snapshot;
    snapshot.reserve(ALIVE_SNAPSHOT_CAPACITY);
    return snapshot;
  }();
  bool _aliveEnemiesSnapshotDirty = true;
  mutable std::recursive_mutex _aliveEnemiesLock;
  EnemySpawnedMessage _enemySpawnedMessage;
  EnemyDiedMessage _enemyDiedMessage;
  int32_t _spawnOrderCounter = SORTING_ORDER_MIN;
  engine::Ref<engine::GameObject> _noOverlapManager;
  // Fields.
  EnemyList _activeEvasionFieldEnemies;
  EnemyList _activeStealthFieldEnemies;
  EnemyList _activeSpeedFieldEnemies;
  EnemyList _activeAreaEvasionFieldEnemies;
  pellum::ITickService* _tickService = nullptr;
  bool _tickSubscribed = false;
  bool _stageStartedSubscribed = false;
};

}  // namespace game
