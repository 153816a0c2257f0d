#pragma once
// The race tower mode, so far only the race the player selected, which the stage events label,
// the automatic card pick the card screens ask of it (whether it is on, and the fast automatic
// progress a run-out countdown enters; its overlay comes with the mode), and the answers the result
// screen asks of the tower (each a plain value here, all "no" until the tower is built): whether a
// race can be challenged or rewarded again today and the floor after a floor (-1: none).
// The pause screen reads the tower's stage service (stage and wave rows) and a floor's clear reward
// row (GetRewardData: none without a row); both are empty until the tower loads its tables.
// The battle's calls (data load, the special card schedule, the clear and its records, the floor's
// reward) are plain members with neutral answers: nothing to load, no schedule, a clear the
// server is not asked about and so refused, no reward.
// The tower itself comes with its mode, which also registers the class in the manager catalogue.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "game/meta/currency/ECurrencyType.h"

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/modes/race_tower/RaceTowerStageService.h"

namespace game {

// The tower's card side that the battle asks: on which level-up the special card is offered.
class RaceTowerCardService {
 public:
  virtual ~RaceTowerCardService() = default;
  virtual void GenerateSpecialCardSchedule(int32_t /*levelUpCount*/) {}
};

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
  std::shared_ptr<RaceTowerCardService> CardService = std::make_shared<RaceTowerCardService>();
  // The highest cleared floor per race.
  std::map<EUnitRaceType, int32_t> MaxClearedStages;
  // Clear reward rows by floor.
  std::map<int32_t, std::shared_ptr<RaceTowerRewardDataData>> RewardRows;

  virtual engine::Task<> EnsureDataLoadedAsync() { co_return; }
  // Whether the server accepted the floor's clear.
  virtual engine::Task<bool> ClearStageAsync(EUnitRaceType /*race*/, int32_t /*stageID*/) { co_return false; }
  virtual void SetMaxClearedStage(EUnitRaceType race, int32_t stageID) {
    int32_t& best = MaxClearedStages[race];
    if (stageID > best) best = stageID;
  }
  virtual engine::Task<> ConsumeChallenge(EUnitRaceType /*race*/) {
    ++RunsUsedToday;
    co_return;
  }
  // The floor's reward granted today, by currency; empty when nothing was granted.
  virtual std::map<ECurrencyType, int32_t> GetStageClearReward(EUnitRaceType /*race*/, int32_t /*stageID*/) {
    return {};
  }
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
