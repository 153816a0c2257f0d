/*
 * Runs a wave as concurrent group coroutines tied together by a version number.
 * StartWaveSpawnAsync takes a new version, sums the expected count and hands the version to each
 * group; a group goes on only while that number is still current and _isSpawning is set. Every
 * attempt in a group ends up in either the actual or the failed counter.
 */
#include "game/battle/EnemyManager.h"

#include <string>
#include <vector>

#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"

namespace game {

REGISTER_MANAGER(EnemyManager);

engine::Task<> EnemyManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  _isSpawning = false;
  _spawnCancelled = false;
  co_await BaseManager::InitializeAsync();
}

void EnemyManager::Cleanup() {
  StopWaveSpawn();
  BaseManager::Cleanup();
}

void EnemyManager::StopWaveSpawn() {
  _isSpawning = false;
  _spawnCancelled = true;
  ++_spawnVersion;
}

engine::Task<> EnemyManager::StartWaveSpawnAsync(std::shared_ptr<WaveDataData> waveData, bool ignoreSpawnDelay) {
  if (_isSpawning) StopWaveSpawn();
  // The number is taken before the first wait, so after an await a comparison with _spawnVersion
  // tells whether this wave was stopped or replaced.
  const int32_t version = ++_spawnVersion;
  _lastWaveExpectedSpawnCount = 0;
  _lastWaveActualSpawnCount = 0;
  _lastWaveFailedSpawnCount = 0;
  _spawnCancelled = false;
  _isSpawning = true;
  if (!waveData || waveData->enemyIDs.empty()) {
    RLog::LogError("[EnemyManager] 웨이브 데이터가 비어있거나 유효하지 않습니다. WaveID: " +
                   (waveData ? std::to_string(waveData->waveID) : std::string()));
    _isSpawning = false;
    co_return;
  }
  if (waveData->spawnDelays > 0.0f && !ignoreSpawnDelay) {
    co_await engine::Delay(static_cast<int32_t>(waveData->spawnDelays * 1000.0f));
  }
  const std::vector<int32_t>& ids = waveData->enemyIDs;
  int32_t expected = 0;
  // An id without a matching entry in enemyCounts counts as one enemy: two ids with counts {3}
  // give 3 + 1 = 4.
  for (size_t i = 0; i < ids.size(); ++i) expected += i < waveData->enemyCounts.size() ? waveData->enemyCounts[i] : 1;
  _lastWaveExpectedSpawnCount = expected;

  std::vector<engine::Task<>> groups;
  // A stop during the start delay has already changed the version, so no group is started then.
  for (size_t i = 0; i < ids.size() && _isSpawning && _spawnVersion == version; ++i) {
    const int32_t count = i < waveData->enemyCounts.size() ? waveData->enemyCounts[i] : 1;
    const float interval =
        i < waveData->spawnIntervals.size() ? waveData->spawnIntervals[i] : DEFAULT_SPAWN_INTERVAL_SECONDS;
    groups.push_back(SpawnEnemyGroupAsync(ids[i], count, interval, version));
  }
  co_await engine::WhenAll(groups);
  // A later wave spawn owns the flags now.
  if (_spawnVersion == version) _isSpawning = false;
}

engine::Task<> EnemyManager::SpawnEnemyGroupAsync(int32_t enemyID, int32_t enemyCount, float spawnInterval,
                                                  int32_t spawnVersion) {
  for (int32_t i = 0; i < enemyCount && _isSpawning && _spawnVersion == spawnVersion; ++i) {
    bool placed = false;
    // A spawn that throws a standard exception counts as failed, and the group carries on with its
    // next enemy.
    try {
      placed = co_await SpawnSingleEnemyWithResultAsync(enemyID);
    } catch (const std::exception& e) {
      RLog::LogError("[EnemyManager] 적 스폰 예외 발생: " + std::to_string(enemyID) + " - " + e.what());
    }
    if (placed) ++_lastWaveActualSpawnCount;
    else ++_lastWaveFailedSpawnCount;
    // No wait follows the last enemy: three enemies need two waits.
    if (i < enemyCount - 1 && spawnInterval > 0.0f) {
      co_await engine::Delay(static_cast<int32_t>(spawnInterval * 1000.0f));
    }
  }
}

engine::Task<bool> EnemyManager::SpawnSingleEnemyWithResultAsync(int32_t /*enemyID*/) { co_return false; }

engine::Task<> EnemyManager::SpawnSingleEnemyAsync(int32_t enemyID) {
  co_await SpawnSingleEnemyWithResultAsync(enemyID);
}

engine::Task<engine::Ref<BaseEnemyController>> EnemyManager::SpawnBossAsync(int32_t bossID) {
  co_await SpawnSingleEnemyWithResultAsync(bossID);
  co_return engine::Ref<BaseEnemyController>();
}

}  // namespace game
