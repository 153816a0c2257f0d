#pragma once
// The Ark patrol, the idle reward of the season: from the season start, the hourly Normal rows
// pay for whole hours (at most 8) since lastPatrolCheckTime, at a rate that grows with the
// highest cleared stage; nothing while no stage is cleared. Besides it, up to 4 fast-patrol
// charges, one back every 6 hours while below 4, each paying the Fast rows at once. Times are
// the packed date-times of the record on the unscaled server clock (the device's UTC clock
// without one). Rewards are paid through the manager's key substitution and direct add.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/meta/currency/RewardMap.h"
#include "game/modes/ark/ArkCurrencyService.h"
#include "game/modes/ark/ArkServiceLinks.h"

namespace game {

class ArkPatrolService {
 public:
  static constexpr int32_t MAX_ACCUMULATION_HOURS = 8;
  static constexpr int32_t REWARD_INTERVAL_HOURS = 1;
  static constexpr int32_t MAX_FAST_PATROL_CHARGES = 4;
  static constexpr int32_t FAST_PATROL_CHARGE_HOURS = 6;

  // What the service asks of the manager to pay: the key substitution (map, exchanged?) and the
  // direct add; empty when there is no manager.
  struct Payer {
    std::function<std::pair<ArkCurrencyMap, bool>(const ArkCurrencyMap&)> substituteGachaKeyRewards;
    std::function<void(const ArkCurrencyMap&)> addCurrenciesDirect;
  };
  using Clock = std::function<engine::DateTime()>;
  using Rows = std::vector<std::shared_ptr<ArkPatrolDataSO>>;

  ArkPatrolService(ArkSaveGetter getSaveData, ArkSaveRequest save, Clock now, std::function<Payer*()> getPayer,
                   Rows rows);

  void InitializePatrolTimer(const engine::DateTime& seasonStartTime);
  engine::TimeSpan GetAccumulatedTime() const;
  static int32_t GetStageBonus(const PatrolRewardData& row, int32_t clearedStage);
  ArkCurrencyMap CalculateAccumulatedRewards() const;
  // One hour's rewards in the order of the table's rows (a currency at its first row).
  RewardMap CalculateHourlyRewards() const;
  std::pair<ArkCurrencyMap, bool> ClaimAccumulatedRewards();
  void UpdateFastPatrolCharges();
  bool UpdateFastPatrolChargesInternal(const engine::DateTime& currentTime, ArkSaveDataType* record, bool saveOnChange);
  int32_t GetRemainingFastPatrolCharges();
  engine::TimeSpan GetTimeUntilNextCharge() const;
  ArkCurrencyMap CalculateFastPatrolRewards(int32_t clearedStage) const;
  // (success, the paid map, whether keys were exchanged); the ad flag changes nothing here.
  engine::Task<std::tuple<bool, ArkCurrencyMap, bool>> ExecuteFastPatrol(bool useAd);

 private:
  RewardMap RowsFor(EPatrolType type, int32_t clearedStage, int32_t hours) const;
  std::pair<ArkCurrencyMap, bool> Pay(const ArkCurrencyMap& rewards);
  engine::DateTime Now() const;

  ArkSaveGetter _getSaveData;
  ArkSaveRequest _save;
  Clock _now;
  std::function<Payer*()> _getPayer;
  Rows _patrolRewardData;
};

}  // namespace game
