#pragma once
// The race tower mode, so far only the race the player selected, which the stage events label,
// the automatic card pick the card screens ask of it (whether it is on, and the fast automatic
// progress a run-out countdown enters; its overlay comes with the mode), and the answers the result
// screen asks of the tower (each a plain value here, all "no" until the tower is built): whether a
// race can be challenged or rewarded again today and the floor after a floor (-1: none).
// The pause screen reads the tower's stage service (stage and wave rows) and a floor's clear reward
// row (GetRewardData: none without a row); both are empty until the tower loads its tables.
// The tower itself comes with its mode, which also registers the class in the manager catalogue.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/modes/race_tower/RaceTowerStageService.h"

namespace game {

class RaceTowerManager : public BaseService {
 public:
  // Runs a day and rewards a day.
  static constexpr int32_t DAILY_LIMIT = 10;

  EUnitRaceType SelectedRaceType = EUnitRaceType::None;
  // The player's automatic mode for the selected race, in a race-tower battle.
  bool IsAutoSelectEnabled = false;
  bool IsFastAutoProgress = false;
  int32_t RunsUsedToday = DAILY_LIMIT;
  int32_t RewardsTakenToday = DAILY_LIMIT;
  bool NoRewardWarnDismissedToday = false;
  // The next floor of a floor (-1 for the last one or one outside the tower) and the entry into a
  // floor; both unset until the tower's stage table exists.
  std::function<int32_t(int32_t)> NextStageOf;
  std::function<engine::Task<>(int32_t, EUnitRaceType)> EnterStage;
  std::shared_ptr<RaceTowerStageService> StageService = std::make_shared<RaceTowerStageService>();
  // Clear reward rows by floor.
  std::map<int32_t, std::shared_ptr<RaceTowerRewardDataData>> RewardRows;

  virtual void EnterFastAutoProgress() { IsFastAutoProgress = true; }
  virtual void ExitFastAutoProgress() { IsFastAutoProgress = false; }
  bool CanChallenge(EUnitRaceType) const { return RunsUsedToday < DAILY_LIMIT; }
  bool CanClaimReward(EUnitRaceType) const { return RewardsTakenToday < DAILY_LIMIT; }
  bool IsNoRewardWarnDismissedToday(EUnitRaceType) const { return NoRewardWarnDismissedToday; }
  int32_t GetNextStageID(int32_t stageID) const { return NextStageOf ? NextStageOf(stageID) : -1; }
  std::shared_ptr<RaceTowerRewardDataData> GetRewardData(int32_t stageID) const {
    const auto it = RewardRows.find(stageID);
    return it != RewardRows.end() ? it->second : nullptr;
  }
  engine::Task<> RequestEnterStageAsync(int32_t stageID, EUnitRaceType race) {
    if (EnterStage) co_await EnterStage(stageID, race);
  }
};

}  // namespace game
