#pragma once
// The punch-king dungeon, so far only what the battle HUD and the result screen ask of a run (not
// in the manager table yet): the damage of the running session, the saved daily and weekly bests,
// the run's time limit (360 s until the balance value is read), the runs left today, spending one,
// today's stage, the training boss's enrage time (60 s unless its row names one) and the damage
// it reports. The dungeon itself (the enrage timer, the damage message, the server calls) comes
// with its mode.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/hud/GameResultData.h"

#include "game/core/managers/BaseManager.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class PunchKingDungeonManager : public BaseService {
 public:
  static constexpr int32_t DEFAULT_TIME_LIMIT_SECONDS = 360;
  static constexpr float DEFAULT_ENRAGE_TIME_SECONDS = 60.0f;
  static constexpr int32_t DEFAULT_CARD_SELECTION_COUNT = 5;

  int64_t CurrentSessionDamage = 0;
  int64_t TodayBestDamage = 0;
  int64_t WeeklyBestDamage = 0;
  int32_t TimeLimitSeconds = DEFAULT_TIME_LIMIT_SECONDS;
  int32_t CurrentChallenges = 0;
  int32_t TodayStageID = 0;
  int32_t CurrentBossID = 0;
  std::vector<PunchKingRewardData> RewardTiers;
  float EnrageTimeSeconds = DEFAULT_ENRAGE_TIME_SECONDS;
  // The opening card rounds of a run (a balance value of the mode).
  int32_t CardSelectionCount = DEFAULT_CARD_SELECTION_COUNT;

  // A run of the stage begins: its damage starts from 0.
  virtual void StartGame(int32_t stageID) {
    TodayStageID = stageID;
    CurrentSessionDamage = 0;
  }
  // The run's end and its result. The result comes from the dungeon's server call, which comes
  // with the mode: until then there is none.
  virtual engine::Task<std::optional<PunchKingGameResult>> EndGameAsync(bool /*isTimeOut*/, bool /*isVordanDestroyed*/) {
    co_return std::nullopt;
  }

  virtual void SetEnrageTime(float seconds) { EnrageTimeSeconds = seconds; }
  // A rise of the training boss's damage, in whole units, added to the running session.
  virtual void AddDamage(int64_t damage) { CurrentSessionDamage += damage; }

  // Spends one run; false when none is left.
  bool TryUseChallenge() {
    if (CurrentChallenges < 1) return false;
    --CurrentChallenges;
    return true;
  }
  int32_t GetTodayStageID() const { return TodayStageID; }
  std::map<ECurrencyType, int32_t> GetRewardsForDamageAsDictionary(int64_t damage) const {
    std::map<ECurrencyType, int32_t> rewards;
    for (const PunchKingRewardData& tier : RewardTiers)
      if (tier.IsInRange(damage) && tier.rewardAmount > 0) rewards[tier.rewardType] += tier.rewardAmount;
    return rewards;
  }
};

}  // namespace game
