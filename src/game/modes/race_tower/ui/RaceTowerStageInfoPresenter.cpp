/*
 * Answers the stage popup's questions from one floor's record, going back to the stage service for
 * waves and to the manager for the race and reward row on each call. A lookup that finds nothing
 * yields an empty result.
 */
#include "game/modes/race_tower/ui/RaceTowerStageInfoPresenter.h"

#include <algorithm>

#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerStageService.h"
#include "game/modes/race_tower/RaceTowerUtility.h"

namespace game {

std::string RaceTowerStageInfoPresenter::GetStageName() {
  // Without a manager the race falls back to Human, so the floor still gets a name.
  const EUnitRaceType race = _manager != nullptr ? _manager->SelectedRaceType : EUnitRaceType::Human;
  return _stageData ? RaceTowerUtility::GetStageName(*_stageData, race) : std::string();
}

const std::vector<int32_t>& RaceTowerStageInfoPresenter::GetEliteEnemyIDs() {
  // The result is a reference, so the empty case needs a member that outlives the call.
  return _stageData ? _stageData->eliteEnemyIDs : _noElites;
}

engine::Task<std::vector<int32_t>> RaceTowerStageInfoPresenter::GetNormalEnemyIDsAsync() {
  std::vector<int32_t> ids;
  if (!_stageData || !_stageService) co_return ids;
  const std::vector<int32_t>& elites = _stageData->eliteEnemyIDs;
  for (int32_t waveID : _stageData->waveIDs) {
    const auto wave = _stageService->GetWaveData(waveID);
    if (!wave) continue;
    for (int32_t enemy : wave->enemyIDs) {
      if (std::find(elites.begin(), elites.end(), enemy) != elites.end()) continue;
      if (std::find(ids.begin(), ids.end(), enemy) != ids.end()) continue;
      ids.push_back(enemy);
    }
  }
  // Cut only after filtering: with elite 1, waves {1, 2} and {2, 3, 4, 5} collect 2, 3, 4, 5 and
  // return 2, 3, 4.
  if (ids.size() > 3) ids.resize(3);
  co_return ids;
}

RewardMap RaceTowerStageInfoPresenter::GetRewards() {
  RewardMap rewards;
  if (!_stageData || _manager == nullptr) return rewards;
  const auto row = _manager->GetRewardData(_stageData->stageID);
  if (!row) return rewards;
  if (row->rewardAmount1 > 0 && static_cast<int32_t>(row->rewardType1) != -1) rewards[row->rewardType1] = row->rewardAmount1;
  if (row->rewardAmount2 > 0 && static_cast<int32_t>(row->rewardType2) != -1) rewards[row->rewardType2] = row->rewardAmount2;
  return rewards;
}

}  // namespace game
