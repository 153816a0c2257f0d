/*
 * Answers which stages are unlocked from an ordered set; the first stage joins a copy at each
 * read, not the set itself.
 */
#include "game/battle/StageUnlockManager.h"

namespace game {

std::vector<int32_t> StageUnlockManager::GetUnlockedStages() const {
  std::set<int32_t> stages = _unlockedStages;
  stages.insert(FIRST_STAGE_ID);
  return {stages.begin(), stages.end()};
}

void StageUnlockManager::UnlockStage(int32_t stageID) {
  if (stageID >= 4000 && stageID <= 5999) return;
  _unlockedStages.insert(stageID);
}

}  // namespace game
