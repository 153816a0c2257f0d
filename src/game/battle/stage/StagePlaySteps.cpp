/*
 * Decides when a stage counts as cleared and drives the spawner through a wave's enemies. The
 * class keeps no state: the caller owns the boss flag and the set of dead elites, NoteEnemyDeath
 * updates them, and ClearRuleHolds reads the flag together with an elite verdict such as the one
 * from AllElitesKilled. The spawn steps are coroutines that take their lists, strings and
 * references by value, so these stay alive in the coroutine frame across each suspension. They
 * differ in what reaches the awaiting caller: the elite step passes a cancellation on, the boss
 * and Ark steps end quietly.
 */
#include "game/battle/stage/StagePlaySteps.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/EEnemyType.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {
constexpr const char* NO_ENEMY_MANAGER = "EnemyManager가 없습니다";
}  // namespace

bool StagePlaySteps::AllElitesKilled(const StageDataSO& stage, const std::set<int32_t>& killedEliteIDs) {
  return std::all_of(stage.eliteEnemyIDs.begin(), stage.eliteEnemyIDs.end(),
                     [&](int32_t id) { return killedEliteIDs.contains(id); });
}

bool StagePlaySteps::ClearRuleHolds(const StageDataSO& stage, int32_t waveIndex, bool isBossKilled,
                                    bool allElitesKilled, const EnemyManager& enemyManager) {
  // A bossID below 1 means the stage has no boss. The spawner must be idle as well as the field
  // empty, since nothing may be alive between two spawns of one wave. With three waves, waveIndex
  // 2 fails and 3 passes.
  return (stage.bossID < 1 || isBossKilled) && enemyManager.AliveEnemyCount() == 0 && !enemyManager.IsSpawning() &&
         waveIndex >= WaveCount(&stage) && allElitesKilled;
}

bool StagePlaySteps::NoteEnemyDeath(const EnemyDataSO& enemyData, int32_t enemyID, bool& isBossKilled,
                                    std::set<int32_t>& killedEliteIDs) {
  switch (enemyData.enemyType) {
    case EEnemyType::PunchingBag: return false;
    case EEnemyType::Boss: isBossKilled = true; break;
    // A split piece counts for its parent: enemyID 912 with splitParentID 305 records 305, the id
    // the stage lists. Further pieces insert the same id without effect, and those still alive
    // hold the clear back through AliveEnemyCount.
    case EEnemyType::Elite: killedEliteIDs.insert(enemyData.splitParentID >= 1 ? enemyData.splitParentID : enemyID); break;
    default: break;
  }
  return true;
}

engine::Task<> StagePlaySteps::SpawnElitesForWaveAsync(engine::Ref<EnemyManager> enemyManager,
                                                       std::vector<int32_t> eliteEnemyIDs,
                                                       std::vector<int32_t> eliteSpawnWaves, int32_t waveNumber,
                                                       engine::CancellationToken token,
                                                       std::string loopErrorLog) {
  try {
    // The two lists are paired by index, and the shorter one sets the limit: three ids with two
    // waves consider only the first two ids.
    const size_t count = std::min(eliteEnemyIDs.size(), eliteSpawnWaves.size());
    for (size_t i = 0; i < count; ++i) {
      token.ThrowIfCancellationRequested();
      if (eliteSpawnWaves[i] != waveNumber) continue;
      try {
        // Thrown inside the inner try, so a missing manager is logged once for each elite due in
        // this wave and doesn't end the loop.
        if (!enemyManager) throw std::runtime_error(NO_ENEMY_MANAGER);
        co_await enemyManager->SpawnSingleEnemyAsync(eliteEnemyIDs[i]);
      } catch (const engine::OperationCanceled&) {
        throw;
      } catch (...) {
        RLog::LogError("Failed to spawn elite enemy: " + RLog::MessageOf(std::current_exception()));
      }
    }
  } catch (const engine::OperationCanceled&) {
    throw;
  } catch (...) {
    if (!loopErrorLog.empty()) RLog::LogError(loopErrorLog + RLog::MessageOf(std::current_exception()));
    throw;
  }
}

engine::Task<> StagePlaySteps::SpawnBossForWaveAsync(engine::Ref<EnemyManager> enemyManager, int32_t bossID,
                                                     int32_t bossSpawnWave, int32_t waveNumber,
                                                     engine::CancellationToken token) {
  if (bossID < 1 || bossSpawnWave != waveNumber) co_return;
  try {
    token.ThrowIfCancellationRequested();
    if (!enemyManager) throw std::runtime_error(NO_ENEMY_MANAGER);
    co_await enemyManager->SpawnBossAsync(bossID);
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError("Failed to spawn boss: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> StagePlaySteps::SpawnArkElitesAsync(engine::Ref<EnemyManager> enemyManager,
                                                   std::shared_ptr<ArkStageDataSO> data,
                                                   std::function<bool()> isActive, std::string logPrefix,
                                                   engine::CancellationToken token) {
  if (!enemyManager || !data) co_return;
  const double start = engine::SceneTime::time();
  try {
    for (size_t i = 0; i < data->eliteEnemyIDs.size(); ++i) {
      const int32_t count = i < data->eliteEnemyCounts.size() ? data->eliteEnemyCounts[i] : 1;
      const float offset = i < data->eliteSpawnIntervals.size() ? data->eliteSpawnIntervals[i] : 5.0f;
      // Offsets count from the call, not from the previous group, so time spent spawning doesn't
      // push later groups back. With offsets 3 and 5, if the first group is done at 3.5 s, the
      // second waits 1500 ms.
      const double waitMs = (start + offset - engine::SceneTime::time()) * 1000.0;
      if (waitMs > 0.0) co_await engine::Delay(static_cast<int32_t>(waitMs + 0.5), engine::DelayType::Scaled, token);
      for (int32_t n = 0; n < count; ++n) {
        token.ThrowIfCancellationRequested();
        // Tested again before each spawn because the stage or the manager may have gone during the
        // last await. An empty isActive counts as active.
        if ((isActive && !isActive()) || !enemyManager) co_return;
        co_await enemyManager->SpawnSingleEnemyAsync(data->eliteEnemyIDs[i]);
      }
    }
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError(logPrefix + "Ark Elite Spawn Error: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> StagePlaySteps::SpawnWaveAsync(engine::Ref<EnemyManager> enemyManager,
                                              std::shared_ptr<WaveDataData> wave, engine::CancellationToken token) {
  if (!enemyManager) co_return;
  engine::Task<> spawn = enemyManager->StartWaveSpawnAsync(std::move(wave), false);
  // StartWaveSpawnAsync isn't given the token, so this callback is what carries a cancellation to
  // the spawner.
  engine::CancellationRegistration stopOnCancel = token.Register([enemyManager] {
    if (enemyManager) enemyManager->StopWaveSpawn();
  });
  co_await spawn;
}

engine::Task<> StagePlaySteps::WaitForSpawnCompletionAsync(engine::Ref<EnemyManager> enemyManager,
                                                           engine::CancellationToken token) {
  // The reference is tested on every pass, so a manager that goes away ends the wait; an idle
  // spawner returns without any delay.
  while (enemyManager && enemyManager->IsSpawning()) {
    co_await engine::Delay(SPAWN_POLL_MS, engine::DelayType::Scaled, token);
  }
}

}  // namespace game
