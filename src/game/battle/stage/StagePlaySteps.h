#pragma once
// The steps every stage run shares, whether a play service or the stage manager itself runs it:
// the clear rule, the facts a death adds to it, the elites and the boss of a wave, and the wait
// for the spawner to go idle. Waits are on scaled game time; a cancellation of the token ends
// them with OperationCanceled.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/stage/ArkStageDataSO.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/stage/WaveDataData.h"

namespace game {

class EnemyManager;

class StagePlaySteps {
 public:
  static constexpr int32_t WAVE_PAUSE_MS = 300;
  static constexpr int32_t SPAWN_POLL_MS = 100;
  static constexpr int32_t CLEAR_LEVEL = 20;

  static int32_t WaveCount(const StageDataSO* stage) {
    return stage != nullptr ? static_cast<int32_t>(stage->waveIDs.size()) : 0;
  }
  // Every listed elite has died (true for none listed).
  static bool AllElitesKilled(const StageDataSO& stage, const std::set<int32_t>& killedEliteIDs);
  // No boss or the boss died, nothing alive, no spawn running, every wave counted, and the elite
  // test (AllElitesKilled, or a mode's own) passed.
  static bool ClearRuleHolds(const StageDataSO& stage, int32_t waveIndex, bool isBossKilled, bool allElitesKilled,
                             const EnemyManager& enemyManager);
  // Adds a death to the facts (a boss, an elite by its split parent when it has one); false for
  // a punching bag, whose death tests nothing.
  static bool NoteEnemyDeath(const EnemyDataSO& enemyData, int32_t enemyID, bool& isBossKilled,
                             std::set<int32_t>& killedEliteIDs);

  // The stage's elites listed for this 1-based wave, one after another; a failed spawn is logged
  // and the next follows. A cancellation is passed on; any other failure of the loop itself is
  // passed on too, logged first as `loopErrorLog` + its message when that is given.
  static engine::Task<> SpawnElitesForWaveAsync(engine::Ref<EnemyManager> enemyManager,
                                                std::vector<int32_t> eliteEnemyIDs,
                                                std::vector<int32_t> eliteSpawnWaves, int32_t waveNumber,
                                                engine::CancellationToken token, std::string loopErrorLog = {});
  // The stage's boss when it enters in this wave; a failure is logged, a cancellation swallowed.
  static engine::Task<> SpawnBossForWaveAsync(engine::Ref<EnemyManager> enemyManager, int32_t bossID,
                                              int32_t bossSpawnWave, int32_t waveNumber,
                                              engine::CancellationToken token);
  // The Ark stage's timed elites, beside the wave loop: group i (count i, 1 where the counts are
  // shorter) enters at offset i seconds of game time after the call (5 s where the offsets are
  // shorter), its members back to back; an offset already passed enters at once. The schedule
  // ends when `isActive` answers false before a spawn, quietly on the cancellation, and on any
  // other failure with the log `logPrefix` + "Ark Elite Spawn Error: " + the error (never passed on).
  static engine::Task<> SpawnArkElitesAsync(engine::Ref<EnemyManager> enemyManager,
                                            std::shared_ptr<ArkStageDataSO> data, std::function<bool()> isActive,
                                            std::string logPrefix, engine::CancellationToken token);
  // The spawner's run of the wave; a cancellation of the token stops the spawner, so the run ends
  // at once instead of placing the rest of the wave into a stage that was left.
  static engine::Task<> SpawnWaveAsync(engine::Ref<EnemyManager> enemyManager, std::shared_ptr<WaveDataData> wave,
                                       engine::CancellationToken token);
  // Polls every 100 ms of game time while the spawner is busy (no limit).
  static engine::Task<> WaitForSpawnCompletionAsync(engine::Ref<EnemyManager> enemyManager,
                                                    engine::CancellationToken token);
};

}  // namespace game
