#pragma once
// The battle's enemy manager (a scene component made for each battle): the wave spawn the stage
// play services start once per wave, the single spawns of a wave's elites and the boss spawn,
// and the count of living enemies the clear rule reads.
//
// A wave spawn waits the wave's start delay, then runs one group per enemy kind side by side
// (the group's enemies one spawn interval apart) and completes when every group has ended;
// IsSpawning holds meanwhile. All waits are on scaled game time, so they stand still at time
// scale 0. StopWaveSpawn ends the running wave spawn at its groups' next step; a group of a
// stopped spawn never spawns into a later one.
//
// So far the manager places no enemy on the field: a spawn reports that nothing was placed and
// the alive count stays 0. The spawn steps are virtual so the enemy classes (and test doubles)
// fill them in.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/BaseEnemyController.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/WaveDataData.h"

namespace game {

class EnemyManager : public BaseManager {
 public:
  static constexpr float DEFAULT_SPAWN_INTERVAL_SECONDS = 1.0f;

  engine::Task<> InitializeAsync() override;
  // Stops a running wave spawn.
  void Cleanup() override;

  // Stops a running wave spawn first. An empty or missing wave is logged and ends at once.
  engine::Task<> StartWaveSpawnAsync(std::shared_ptr<WaveDataData> waveData, bool ignoreSpawnDelay);
  // Clears IsSpawning and marks the running wave spawn as stopped.
  void StopWaveSpawn();
  bool IsSpawning() const { return _isSpawning; }
  // Living enemies on the field.
  virtual int32_t AliveEnemyCount() const { return 0; }

  // One enemy of the id at a spawn position, giving experience when killed; does not set
  // IsSpawning. Completes when it has spawned.
  virtual engine::Task<> SpawnSingleEnemyAsync(int32_t enemyID);
  // The boss of the id with its entrance; its controller, or an empty one when none came.
  virtual engine::Task<engine::Ref<BaseEnemyController>> SpawnBossAsync(int32_t bossID);

  // Enemies the running (or last) wave's groups are to spawn, and those that spawned.
  int32_t LastWaveExpectedSpawnCount() const { return _lastWaveExpectedSpawnCount; }
  int32_t LastWaveActualSpawnCount() const { return _lastWaveActualSpawnCount; }

 protected:
  // One enemy of a wave's group; true when it was placed.
  virtual engine::Task<bool> SpawnSingleEnemyWithResultAsync(int32_t enemyID);
  engine::Task<> SpawnEnemyGroupAsync(int32_t enemyID, int32_t enemyCount, float spawnInterval, int32_t spawnVersion);

  bool _isSpawning = false;
  bool _spawnCancelled = false;
  // Grows at every wave start and stop, so a group of an earlier spawn stops spawning.
  int32_t _spawnVersion = 0;
  int32_t _lastWaveExpectedSpawnCount = 0;
  int32_t _lastWaveActualSpawnCount = 0;
  int32_t _lastWaveFailedSpawnCount = 0;
};

}  // namespace game
