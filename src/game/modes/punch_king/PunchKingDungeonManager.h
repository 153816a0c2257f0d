#pragma once
// The punch-king dungeon, so far only what the battle HUD and the result screen ask of a run (not
// in the manager table yet): the damage of the running session, the saved daily and weekly bests,
// the run's time limit (360 s until the balance value is read), the runs left today, spending one,
// and today's stage. The dungeon itself comes with its mode.

#include <cstdint>
#include <map>
#include <vector>

#include "game/core/managers/BaseManager.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class PunchKingDungeonManager : public BaseService {
 public:
  static constexpr int32_t DEFAULT_TIME_LIMIT_SECONDS = 360;

  int64_t CurrentSessionDamage = 0;
  int64_t TodayBestDamage = 0;
  int64_t WeeklyBestDamage = 0;
  int32_t TimeLimitSeconds = DEFAULT_TIME_LIMIT_SECONDS;
  int32_t CurrentChallenges = 0;
  int32_t TodayStageID = 0;
  int32_t CurrentBossID = 0;
  std::vector<PunchKingRewardData> RewardTiers;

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
