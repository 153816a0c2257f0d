/*
 * Builds enemy id lists without repeats, in the order of first appearance; the boss list and the
 * wave list both go through AddDistinctEnemyIDs.
 */
#include "game/battle/enemies/widgets/StageEnemyLists.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/util/Format.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/util/RLog.h"

namespace game {

// A boss of 7 with elites 3, 7, 3 gives 7, 3.
std::vector<int32_t> StageEnemyLists::BossThenElites(int32_t bossID, const std::vector<int32_t>& eliteIDs) {
  std::vector<int32_t> ids;
  if (bossID > 0) ids.push_back(bossID);
  AddDistinctEnemyIDs(ids, eliteIDs, {});
  return ids;
}

void StageEnemyLists::AddDistinctEnemyIDs(std::vector<int32_t>& into, const std::vector<int32_t>& ids,
                                          const std::vector<int32_t>& excluded) {
  for (int32_t id : ids) {
    if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
    if (std::find(into.begin(), into.end(), id) == into.end()) into.push_back(id);
  }
}

// The id lists are copied because the coroutine can outlive the call, but `distinct` is a
// reference and must live until the task ends.
engine::Task<> StageEnemyLists::CollectWaveEnemyIDsAsync(engine::Ref<StageManager> stageRef, std::vector<int32_t> waveIDs,
                                                         std::vector<int32_t> excluded, const char* failureFormat,
                                                         std::vector<int32_t>& distinct, engine::CancellationToken token) {
  for (int32_t waveID : waveIDs) {
    if (waveID < 0) continue;
    // Looked up anew for each wave, since the manager can vanish during a load; the ids gathered
    // so far are then kept.
    StageManager* manager = stageRef.Get();
    if (manager == nullptr) break;
    try {
      engine::Task<std::shared_ptr<WaveDataData>> load = manager->GetWaveDataAsync(waveID);
      std::shared_ptr<WaveDataData> wave = co_await load;
      // Checked before adding, so a wave whose load ends after the cancellation adds nothing.
      token.ThrowIfCancellationRequested();
      if (wave) AddDistinctEnemyIDs(distinct, wave->enemyIDs, excluded);
    } catch (const engine::OperationCanceled&) {
      // Cancellation reaches the caller even when a format is given, and is not logged as a failed
      // wave.
      throw;
    } catch (const std::exception& e) {
      if (failureFormat == nullptr) throw;
      RLog::LogError(engine::Format(failureFormat, waveID, e.what()));
    }
  }
}

}  // namespace game
