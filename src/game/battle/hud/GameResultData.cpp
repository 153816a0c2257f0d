/*
 * Builds the result record for guild raid and punch king, filling only the fields these modes
 * supply and leaving the rest at their defaults.
 */
#include "game/battle/hud/GameResultData.h"

#include <utility>

namespace game {

GameResultData GameResultData::FromGuildRaid(int64_t totalDamage, int32_t stageID, std::optional<UnitStatsMap> unitStats,
                                             std::optional<MinionStatsMap> minionStats,
                                             std::optional<MinionStatsMap> rentalMinionStats) {
  GameResultData result;
  result.StageID = stageID;
  result.IsCleared = true;
  result.StageName = "damage_dealt";
  result.GuildRaidTotalDamage = totalDamage;
  // The maps came in by value, so they can be moved into the record without copying their entries.
  result.UnitStats = unitStats ? std::move(*unitStats) : UnitStatsMap{};
  result.MinionStats = minionStats ? std::move(*minionStats) : MinionStatsMap{};
  result.RentalMinionStats = std::move(rentalMinionStats);
  return result;
}

GameResultData GameResultData::FromPunchKingResult(const PunchKingGameResult& pkResult, int32_t stageID) {
  GameResultData result;
  result.StageName = "stage_simul";
  result.IsCleared = true;
  result.StageID = stageID;
  // The run's result is const, so its rewards and maps are copied and the caller's stay intact;
  // the copied maps still point to the same stats records.
  result.AcquiredItems = pkResult.Rewards.value_or(RewardMap{});
  result.PunchKingTotalDamage = pkResult.TotalDamage;
  result.IsPunchKingDailyBest = pkResult.IsNewDailyBest;
  result.IsPunchKingWeeklyBest = pkResult.IsNewWeeklyBest;
  result.IsPunchKingTimeOut = pkResult.IsTimeOut;
  result.UnitStats = pkResult.UnitStats.value_or(UnitStatsMap{});
  result.MinionStats = pkResult.MinionStats.value_or(MinionStatsMap{});
  return result;
}

}  // namespace game
