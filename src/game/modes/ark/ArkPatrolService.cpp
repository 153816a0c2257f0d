/*
 * Turns elapsed time on a save record into idle rewards and limited-use charges. No timer runs
 * here: a packed time stamp is compared with the clock whenever a method is called, and the stamp
 * moves on only by the periods that were used up. Both reward paths go through RowsFor for the
 * amounts and Pay for the payout, and both work on the record fetched through _getSaveData.
 * InitializePatrolTimer has to run first, since the other methods that read the record yield
 * nothing until isPatrolInitialized is set.
 */
#include "game/modes/ark/ArkPatrolService.h"

#include <algorithm>
#include <cstdint>

#include "engine/util/Saturate.h"
#include "game/modes/ark/ArkTime.h"

namespace game {

namespace {

constexpr int64_t TICKS_PER_HOUR = engine::TimeSpan::TicksPerHour;

// Plain assignment is enough because RowsFor has already added up the rows that share a currency.
ArkCurrencyMap ByCurrency(const RewardMap& rows) {
  ArkCurrencyMap rewards;
  for (const auto& [type, amount] : rows) rewards[type] = amount;
  return rewards;
}

}  // namespace

ArkPatrolService::ArkPatrolService(ArkSaveGetter getSaveData, ArkSaveRequest save, Clock now,
                                   std::function<Payer*()> getPayer, Rows rows)
    : _getSaveData(std::move(getSaveData)),
      _save(std::move(save)),
      _now(std::move(now)),
      _getPayer(std::move(getPayer)),
      _patrolRewardData(std::move(rows)) {}

engine::DateTime ArkPatrolService::Now() const { return _now ? NormalizeToUtc(_now()) : engine::DateTime::UtcNow(); }

void ArkPatrolService::InitializePatrolTimer(const engine::DateTime& seasonStartTime) {
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return;
  const int64_t start = PackArkTime(NormalizeToUtc(seasonStartTime));
  record->lastPatrolCheckTime = start;
  record->lastFastPatrolChargeTime = start;
  record->isPatrolInitialized = true;
  // Cleared before the update below, so charges left on the record don't add to those earned since
  // the season start.
  record->fastPatrolCharges = 0;
  // Must follow isPatrolInitialized, or the update returns at once. A season that began 13 hours
  // ago starts with 2 charges and 1 hour towards the third. It is told not to save because the
  // save below covers everything.
  UpdateFastPatrolChargesInternal(Now(), record, false);
  if (_save) _save();
}

engine::TimeSpan ArkPatrolService::GetAccumulatedTime() const {
  const ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || !record->isPatrolInitialized) return engine::TimeSpan::Zero();
  const std::optional<engine::DateTime> from = UnpackArkTime(record->lastPatrolCheckTime);
  if (!from) return engine::TimeSpan::Zero();
  const int64_t elapsed = (Now() - NormalizeToUtc(*from)).Ticks();
  // The lower bound covers a clock that reads earlier than the stamp; the upper one is the idle
  // cap.
  return engine::TimeSpan(std::clamp<int64_t>(elapsed, 0, MAX_ACCUMULATION_HOURS * TICKS_PER_HOUR));
}

// The bonus grows in steps, as the integer division drops the remainder. With interval 5 and
// increase 10, stages 1 to 5 give 0, stage 6 gives 10 and stage 11 gives 20. An interval below 1
// means no bonus and would otherwise divide by zero.
int32_t ArkPatrolService::GetStageBonus(const PatrolRewardData& row, int32_t clearedStage) {
  if (row.stageIncreaseInterval < 1) return 0;
  return engine::SaturateToInt32((static_cast<int64_t>(clearedStage) - 1) / row.stageIncreaseInterval *
                                 static_cast<int64_t>(row.increaseAmount));
}

RewardMap ArkPatrolService::RowsFor(EPatrolType type, int32_t clearedStage, int32_t hours) const {
  RewardMap rewards;
  for (const auto& row : _patrolRewardData) {
    if (!row || row->patrolType != type) continue;
    const int64_t amount = static_cast<int64_t>(hours) * (static_cast<int64_t>(row->baseAmount) + GetStageBonus(*row, clearedStage));
    // Skipped rows create no entry, so an empty map tells the callers there is nothing to pay.
    if (amount < 1) continue;
    // Summed in 64 bits, then capped, so several rows of one currency can't wrap around.
    const int64_t sum = rewards[row->currencyType] + amount;
    rewards[row->currencyType] = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
  }
  return rewards;
}

ArkCurrencyMap ArkPatrolService::CalculateAccumulatedRewards() const {
  const ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || !record->isPatrolInitialized || record->maxClearedStage <= 0) return {};
  // Only whole hours pay: 2 h 59 min counts as 2.
  const int32_t hours = static_cast<int32_t>(GetAccumulatedTime().Ticks() / TICKS_PER_HOUR);
  if (hours <= 0) return {};
  return ByCurrency(RowsFor(EPatrolType::Normal, record->maxClearedStage, hours));
}

RewardMap ArkPatrolService::CalculateHourlyRewards() const {
  const ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || !record->isPatrolInitialized || record->maxClearedStage <= 0) return {};
  return RowsFor(EPatrolType::Normal, record->maxClearedStage, 1);
}

std::pair<ArkCurrencyMap, bool> ArkPatrolService::Pay(const ArkCurrencyMap& rewards) {
  Payer* payer = _getPayer ? _getPayer() : nullptr;
  if (payer == nullptr || !payer->substituteGachaKeyRewards || !payer->addCurrenciesDirect) return {rewards, false};
  // Substitution comes first, so the map returned to the caller is the one actually added.
  std::pair<ArkCurrencyMap, bool> paid = payer->substituteGachaKeyRewards(rewards);
  payer->addCurrenciesDirect(paid.first);
  return paid;
}

std::pair<ArkCurrencyMap, bool> ArkPatrolService::ClaimAccumulatedRewards() {
  ArkCurrencyMap rewards = CalculateAccumulatedRewards();
  // Leaves before the stamp is touched, so a claim in the first hour loses no progress.
  if (rewards.empty()) return {{}, false};
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return {rewards, false};
  std::pair<ArkCurrencyMap, bool> paid = Pay(rewards);
  const engine::DateTime now = Now();
  const std::optional<engine::DateTime> from = UnpackArkTime(record->lastPatrolCheckTime);
  const int64_t elapsed = from ? (now - NormalizeToUtc(*from)).Ticks() : MAX_ACCUMULATION_HOURS * TICKS_PER_HOUR;
  // At the cap the count restarts from now and the excess is dropped: after 10 h 30 min, 8 hours
  // are paid and nothing carries over.
  if (elapsed >= MAX_ACCUMULATION_HOURS * TICKS_PER_HOUR || !from) {
    record->lastPatrolCheckTime = PackArkTime(now);
  } else {
    // Below the cap the unfinished hour is kept: after 3 h 40 min, 3 hours are paid and 40 minutes
    // still count.
    const int64_t wholeHours = elapsed / TICKS_PER_HOUR;
    record->lastPatrolCheckTime = PackArkTime(NormalizeToUtc(*from) + engine::TimeSpan(wholeHours * TICKS_PER_HOUR));
  }
  if (_save) _save();
  return paid;
}

void ArkPatrolService::UpdateFastPatrolCharges() { UpdateFastPatrolChargesInternal(Now(), nullptr, true); }

bool ArkPatrolService::UpdateFastPatrolChargesInternal(const engine::DateTime& currentTime, ArkSaveDataType* record,
                                                       bool saveOnChange) {
  if (record == nullptr) record = _getSaveData();
  if (record == nullptr) return false;
  // At full charges the stamp stands still; ExecuteFastPatrol restarts it when a charge is spent.
  if (!record->isPatrolInitialized || record->fastPatrolCharges >= MAX_FAST_PATROL_CHARGES) return false;
  const engine::DateTime now = NormalizeToUtc(currentTime);
  const std::optional<engine::DateTime> from = UnpackArkTime(record->lastFastPatrolChargeTime);
  // An unreadable stamp starts a fresh period now and grants nothing.
  if (!from) {
    record->lastFastPatrolChargeTime = PackArkTime(now);
    if (saveOnChange && _save) _save();
    return false;
  }
  const int64_t elapsed = (now - NormalizeToUtc(*from)).Ticks();
  const int64_t period = FAST_PATROL_CHARGE_HOURS * TICKS_PER_HOUR;
  if (elapsed < period) return false;
  const int64_t periods = elapsed / period;
  const int32_t before = record->fastPatrolCharges;
  record->fastPatrolCharges =
      static_cast<int32_t>(std::min<int64_t>(before + periods, MAX_FAST_PATROL_CHARGES));
  // Advances by whole periods, not to now, so the remainder counts on. With 1 charge and 15 hours
  // elapsed, 2 are added and 3 hours remain towards the next.
  record->lastFastPatrolChargeTime = PackArkTime(NormalizeToUtc(*from) + engine::TimeSpan(periods * period));
  if (saveOnChange && _save) _save();
  return record->fastPatrolCharges > before;
}

int32_t ArkPatrolService::GetRemainingFastPatrolCharges() {
  // Brings the charges up to date first, so this getter can change and save the record.
  UpdateFastPatrolCharges();
  const ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || !record->isPatrolInitialized) return 0;
  return record->fastPatrolCharges;
}

engine::TimeSpan ArkPatrolService::GetTimeUntilNextCharge() const {
  const ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || !record->isPatrolInitialized || record->fastPatrolCharges >= MAX_FAST_PATROL_CHARGES)
    return engine::TimeSpan::Zero();
  const std::optional<engine::DateTime> from = UnpackArkTime(record->lastFastPatrolChargeTime);
  if (!from) return engine::TimeSpan::Zero();
  // A stamp 2 hours old gives 4 hours. Charges aren't updated here, so an overdue one shows as
  // zero.
  const engine::TimeSpan left =
      (NormalizeToUtc(*from) + engine::TimeSpan(FAST_PATROL_CHARGE_HOURS * TICKS_PER_HOUR)) - Now();
  return left.Ticks() > 0 ? left : engine::TimeSpan::Zero();
}

ArkCurrencyMap ArkPatrolService::CalculateFastPatrolRewards(int32_t clearedStage) const {
  return ByCurrency(RowsFor(EPatrolType::Fast, clearedStage, 1));
}

engine::Task<std::tuple<bool, ArkCurrencyMap, bool>> ArkPatrolService::ExecuteFastPatrol(bool useAd) {
  (void)useAd;  // the patrol screen shows the ad itself before the call
  using Result = std::tuple<bool, ArkCurrencyMap, bool>;
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || !record->isPatrolInitialized || record->maxClearedStage < 1) co_return Result{false, {}, false};
  // Adds the charges due by now, so one that has just come back can be spent in this call.
  UpdateFastPatrolCharges();
  if (record->fastPatrolCharges < 1) co_return Result{false, {}, false};
  ArkCurrencyMap rewards = CalculateFastPatrolRewards(record->maxClearedStage);
  // Checked before the charge is taken, so an empty payout costs nothing.
  if (rewards.empty()) co_return Result{false, {}, false};
  // Read before the decrement. Leaving the full state starts a new 6-hour period; otherwise the
  // time spent at full would count as recharge at once. Below full, the running period goes on.
  const bool wasFull = record->fastPatrolCharges >= MAX_FAST_PATROL_CHARGES;
  record->fastPatrolCharges -= 1;
  if (wasFull || record->lastFastPatrolChargeTime == 0) record->lastFastPatrolChargeTime = PackArkTime(Now());
  if (_save) _save();
  std::pair<ArkCurrencyMap, bool> paid = Pay(rewards);
  // The charge and payout are already done here; only the result reaches the caller a frame later.
  co_await engine::NextFrame();
  co_return Result{true, std::move(paid.first), paid.second};
}

}  // namespace game
