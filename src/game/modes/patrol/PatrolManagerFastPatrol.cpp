// PatrolManager: fast patrols. A batch is drawn first and checked against the wallet; the rewards
// are granted before the stamina is spent, so a batch that pays nothing costs nothing and counts
// for nothing.

#include <algorithm>
#include <string>

#include "game/data/stage/StageDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/patrol/PatrolManager.h"

namespace game {

// Both entry points run one sequence: limit and stamina checks, drawing through
// CalculateFastPatrolRewards, a wallet check, granting, then the stamina charge, counters, event
// and saves. The single patrol draws one batch; the bulk draws many and checks their sum. Daily
// counts with and without ad are separate members shared with the rest of the class, and all
// randomness here comes from Draws(), so the order of draws decides what a given random source
// yields.
std::pair<int32_t, int32_t> PatrolManager::GetRemainingFastPatrolCounts() {
  // The clamp matters when a count has passed its limit: 10 patrols made with unlimited access,
  // then a limit of 3, give -7, reported as 0.
  return {std::max(0, MaxDailyFastPatrols() - TodayFastPatrolCount),
          std::max(0, MaxDailyAdFastPatrols - TodayAdFastPatrolCount)};
}

int32_t PatrolManager::DrawCount(bool chips) {
  // Without the weights asset, chips fall back to an even draw and equipment to a fixed 1, which
  // uses no draw.
  if (!_fastPatrolRewardData) return chips ? Draws().Range(1, 4) : 1;
  return chips ? _fastPatrolRewardData->GetRandomChipCount(Draws())
               : _fastPatrolRewardData->GetRandomEquipmentCount(Draws());
}

std::vector<ECurrencyType> PatrolManager::GetUnlockedUnitKitsForPatrol() {
  if (CurrencyManager* currencyManager = GetManager<CurrencyManager>()) return currencyManager->GetUnlockedUnitKits();
  return {ECurrencyType::TurretKit, ECurrencyType::ArchonKit, ECurrencyType::MarauderKit};
}

RewardMap PatrolManager::SplitRandomKitIntoTwoTypes(int32_t amount) {
  RewardMap split;
  if (amount <= 0) return split;
  const std::vector<ECurrencyType> kits = GetUnlockedUnitKitsForPatrol();
  if (kits.size() == 1) {
    split[kits.front()] = amount;
    return split;
  }
  const auto count = static_cast<int32_t>(kits.size());
  const ECurrencyType first = kits[static_cast<size_t>(Draws().Range(0, count))];
  ECurrencyType second = first;
  while (second == first) second = kits[static_cast<size_t>(Draws().Range(0, count))];
  // The first unit gets the odd kit: 5 splits into 3 and 2, and 1 into 1 and 0. The two shares
  // always add up to the amount.
  AddRewardAmount(&split, first, (amount + 1) / 2);
  AddRewardAmount(&split, second, amount / 2);
  return split;
}

RewardMap PatrolManager::CalculateFastPatrolRewards() {
  RewardMap rewards;
  const int32_t progress = GetTotalClearedPatrolStages();
  EnsurePatrolRewardDataLoaded();
  for (const PatrolRewardData& row : _patrolRewardData) {
    if (row.patrolType != EPatrolType::Fast) continue;
    // Both amounts are taken without the membership bonus, so the patrol reward increase does not
    // reach fast patrols.
    const int32_t amount = GetBaseHourlyRewardAmount(row, false) + GetStageHourlyRewardAmount(row, progress, false);
    if (amount >= 1) rewards[row.currencyType] = amount;
  }
  const int32_t chipCount = DrawCount(true);
  const int32_t stageID = GetMaxClearedNormalStage();
  // With no normal stage cleared the id is -1, and the batch consists of the Fast rows alone.
  if (stageID < FIRST_NORMAL_STAGE_BASE) return rewards;
  const std::shared_ptr<StageDataSO> record = StageRecord(stageID);
  // Equipment depends on the chip count too: a chip draw of 0 leaves out both, and the equipment
  // count is then not drawn.
  if (chipCount >= 1 && record) {
    AddRewardAmount(&rewards, record->clearChipReward, chipCount);
    AddRewardAmount(&rewards, record->clearEquipReward, DrawCount(false));
  }
  if (const int32_t* kits = rewards.Find(ECurrencyType::RandomKit)) {
    const RewardMap split = SplitRandomKitIntoTwoTypes(*kits);
    RewardMap rest;
    for (const auto& [type, amount] : rewards)
      if (type != ECurrencyType::RandomKit) rest[type] = amount;
    MergeRewardDictionary(&rest, &split);
    rewards = std::move(rest);
  }
  return rewards;
}

// Nothing is awaited between the limit check and the counter update. A suspension added there
// would let a second call pass the same check before the first is counted.
engine::Task<FastPatrolResult> PatrolManager::ExecuteFastPatrol(bool useAd) {
  FastPatrolResult result;
  if (IsPatrolLocked()) co_return result;
  if (useAd ? TodayAdFastPatrolCount >= MaxDailyAdFastPatrols : TodayFastPatrolCount >= MaxDailyFastPatrols())
    co_return result;
  CurrencyManager* currencyManager = GetManager<CurrencyManager>();
  if (currencyManager == nullptr || !currencyManager->CanAfford(ECurrencyType::Stamina, FastPatrolStaminaCost, true))
    co_return result;
  const RewardMap batch = CalculateFastPatrolRewards();
  if (batch.empty() || !CanReceiveAll(*currencyManager, batch, "ExecuteFastPatrol")) co_return result;

  // Grants collect in a separate object, so every refusal path returns the untouched, empty
  // result.
  FastPatrolResult paid;
  if (!GrantRewards(*currencyManager, batch, "ExecuteFastPatrol", paid.rewards, paid.chips, paid.equipments))
    co_return result;
  currencyManager->ModifyCurrency(ECurrencyType::Stamina, -FastPatrolStaminaCost, false, false, "ExecuteFastPatrol");
  if (useAd) {
    ++TodayAdFastPatrolCount;
  } else {
    ++TodayFastPatrolCount;
  }
  ++TotalPatrolRewardClaimCount;
  PublishRewardEvent(EPatrolType::Fast, paid.rewards, useAd, 1);
  SavePatrolData();
  SaveGrantedItems(*currencyManager, !paid.chips.empty(), !paid.equipments.empty());
  paid.success = true;
  co_return paid;
}

engine::Task<FastPatrolResult> PatrolManager::ExecuteFastPatrolBulk(int32_t count, bool useAd) {
  FastPatrolResult result;
  // Bulk runs are never paid by ad, and a count of 1 belongs to ExecuteFastPatrol.
  if (useAd || count < 2) co_return result;
  if (!HasUnlimitedQuickPatrol() && GetRemainingFastPatrolCounts().first < count) co_return result;
  CurrencyManager* currencyManager = GetManager<CurrencyManager>();
  // The product is formed in 64 bits and compared with INT32_MAX before it is narrowed:
  // 500,000,000 patrols at 5 stamina would cost 2,500,000,000, which is refused rather than
  // wrapped.
  const int64_t cost = static_cast<int64_t>(FastPatrolStaminaCost) * count;
  if (currencyManager == nullptr || cost > INT32_MAX ||
      !currencyManager->CanAfford(ECurrencyType::Stamina, static_cast<int32_t>(cost), false))
    co_return result;

  // Every batch is drawn before anything is spent: a bulk that would pay nothing is refused whole.
  std::vector<RewardMap> batches;
  // The sum serves only the wallet check, since batches that fit one by one may not fit together.
  // Granting still goes batch by batch.
  RewardMap total;
  for (int32_t i = 0; i < count; ++i) {
    RewardMap batch = CalculateFastPatrolRewards();
    MergeRewardDictionary(&total, &batch);
    if (!batch.empty()) batches.push_back(std::move(batch));
  }
  if (total.empty() || !CanReceiveAll(*currencyManager, total, "ExecuteFastPatrolBulk")) co_return result;

  FastPatrolResult paid;
  // GrantRewards stands left of the || below so that it runs for every batch; with the operands
  // swapped, the first success would skip the rest.
  bool any = false;
  for (const RewardMap& batch : batches)
    any = GrantRewards(*currencyManager, batch, "ExecuteFastPatrolBulk", paid.rewards, paid.chips, paid.equipments) || any;
  if (!any) co_return result;
  currencyManager->ModifyCurrency(ECurrencyType::Stamina, -static_cast<int32_t>(cost), false, false,
                                  "ExecuteFastPatrolBulk");
  TodayFastPatrolCount = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(TodayFastPatrolCount) + count, INT32_MAX));
  // A bulk counts as one claim here but as its full size in the daily count: 10 patrols add 10 to
  // today's count and 1 to this total, and the event carries 10.
  ++TotalPatrolRewardClaimCount;
  PublishRewardEvent(EPatrolType::Fast, paid.rewards, false, count);
  SavePatrolData();
  SaveGrantedItems(*currencyManager, !paid.chips.empty(), !paid.equipments.empty());
  paid.success = true;
  co_return paid;
}

}  // namespace game
