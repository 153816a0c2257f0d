#pragma once
// What the player profile asks of the stage unlocks, in one place: the unlock check, the load of
// the two saved lists and their save form. The stage unlocks' own operations where they have
// them; else the same answers from their unlocked-stage list.

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

template <class Unlocks>
bool StageUnlockIsUnlocked(Unlocks& unlocks, int32_t stageID) {
  if constexpr (requires { unlocks.IsStageUnlocked(stageID); }) {
    return unlocks.IsStageUnlocked(stageID);
  } else {
    if (stageID == 3001) return true;
    const std::vector<int32_t> unlocked = unlocks.GetUnlockedStages();
    return std::find(unlocked.begin(), unlocked.end(), stageID) != unlocked.end();
  }
}

template <class Unlocks>
void StageUnlockLoad(Unlocks& unlocks, const std::vector<int32_t>& normalIDs, const std::vector<int32_t>& eliteIDs) {
  if constexpr (requires { unlocks.LoadStageUnlockData(normalIDs, eliteIDs); }) {
    unlocks.LoadStageUnlockData(normalIDs, eliteIDs);
  } else {
    for (int32_t id : normalIDs) unlocks.UnlockStage(id);
    for (int32_t id : eliteIDs) unlocks.UnlockStage(id);
  }
}

// (normal ids, elite ids), each ascending, without the first stages 2001 and 3001.
template <class Unlocks>
std::pair<std::vector<int32_t>, std::vector<int32_t>> StageUnlockSaveForm(Unlocks& unlocks) {
  if constexpr (requires { unlocks.GetStageUnlockDataForSave_Separated(); }) {
    return unlocks.GetStageUnlockDataForSave_Separated();
  } else {
    std::pair<std::vector<int32_t>, std::vector<int32_t>> lists;
    for (int32_t id : unlocks.GetUnlockedStages()) {
      if (id == 2001 || id == 3001) continue;
      (id >= 3001 && id <= 3999 ? lists.second : lists.first).push_back(id);
    }
    return lists;
  }
}

}  // namespace game
