#pragma once
// The enemy lists of the stage information pages (the pause screen's and the lobby's): the boss
// first and then the elites, each once, and the common enemies of the waves in the order they are
// first met, without the boss and the elites. A wave that fails to load is logged with the
// caller's format ({0} wave id, {1} message) and skipped; without a format its failure ends the
// collection and reaches the caller. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"

namespace game {

class StageManager;

struct StageEnemyLists {
  // The boss (when above 0) first, then each elite not listed yet.
  static std::vector<int32_t> BossThenElites(int32_t bossID, const std::vector<int32_t>& eliteIDs);
  // Appends each id of `ids` that is neither excluded nor in `into` already.
  static void AddDistinctEnemyIDs(std::vector<int32_t>& into, const std::vector<int32_t>& ids,
                                  const std::vector<int32_t>& excluded);
  // The waves' enemies, loaded one wave after the other through the stage manager.
  static engine::Task<> CollectWaveEnemyIDsAsync(engine::Ref<StageManager> stageRef, std::vector<int32_t> waveIDs,
                                                 std::vector<int32_t> excluded, const char* failureFormat,
                                                 std::vector<int32_t>& distinct, engine::CancellationToken token);
};

}  // namespace game
