#pragma once
// The outcome of one battle as the result screen receives it (GameResultData), its summary of a
// cleared battle (GameRewardData), and the punch-king result it can be made from. Plain records:
// the producer hands the record to the screen and keeps no hold on it; the reward step of the
// screen writes into it what it granted (items, created equipment and chips). The damage records
// are the battle statistics' own (GameStatisticsManager.h) and are shared, not copied.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"
#include "game/meta/currency/RewardMap.h"

namespace game {

struct UnitDamageStats;
struct MinionDamageStats;

using UnitStatsMap = std::map<EUnitType, std::shared_ptr<UnitDamageStats>>;
using MinionStatsMap = std::map<int32_t, std::shared_ptr<MinionDamageStats>>;

struct GameRewardData {
  int32_t Gold = 0;
  int32_t Experience = 0;
  int32_t Gem = 0;
  bool IsPerfect = false;
};

// What a punch-king run's end delivers.
struct PunchKingGameResult {
  int64_t TotalDamage = 0;
  bool IsNewDailyBest = false;
  bool IsNewWeeklyBest = false;
  bool IsTimeOut = false;
  bool IsVordanDestroyed = false;
  std::optional<RewardMap> Rewards;
  std::optional<UnitStatsMap> UnitStats;
  std::optional<MinionStatsMap> MinionStats;
};

struct GameResultData {
  bool IsCleared = false;
  int32_t StageID = 0;
  std::string StageName;  // a localisation key
  int32_t ReachedLevel = 0;
  int32_t CompletedWaves = 0;
  int32_t TotalWaves = 0;
  int32_t EnemiesKilled = 0;
  int32_t ElitesKilled = 0;
  int32_t BossesKilled = 0;
  float BaseHealthPercentage = 0.0f;  // 0 to 100
  // In the order the types were first added; the result screen lists them so.
  RewardMap AcquiredItems;
  UnitStatsMap UnitStats;
  MinionStatsMap MinionStats;
  // May stay absent (read as empty).
  std::optional<MinionStatsMap> RentalMinionStats;
  // Absent for a lost battle.
  std::optional<GameRewardData> Rewards;
  std::vector<Equipment> GeneratedEquipments;
  std::vector<Chip> GeneratedChips;
  int64_t PunchKingTotalDamage = 0;
  bool IsPunchKingDailyBest = false;
  bool IsPunchKingWeeklyBest = false;
  bool IsPunchKingTimeOut = false;
  int64_t GuildRaidTotalDamage = 0;

  // A cleared guild-raid result named "damage_dealt"; absent maps become empty ones, the rented
  // minions' stays as given.
  static GameResultData FromGuildRaid(int64_t totalDamage, int32_t stageID, std::optional<UnitStatsMap> unitStats,
                                      std::optional<MinionStatsMap> minionStats,
                                      std::optional<MinionStatsMap> rentalMinionStats);
  // A cleared punch-king result named "stage_simul" with the run's rewards and records.
  static GameResultData FromPunchKingResult(const PunchKingGameResult& pkResult, int32_t stageID);
};

}  // namespace game
