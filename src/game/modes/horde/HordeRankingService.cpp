/*
 * Loads the horde reward tables and answers which rewards, icon and minimum clear point belong to
 * a tier and grade, or to a plain rank. InitializeAsync copies the rows out of the resource
 * folders and hands them to the two setters, which index the one table and sort the other. Lookups
 * find a row first, and the reward queries then turn its three currency pairs into a map. Before
 * the tables are filled, the queries give null, 0 or an empty map.
 */
#include "game/modes/horde/HordeRankingService.h"

#include <algorithm>
#include "engine/util/Saturate.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

template <class SO>
std::vector<std::shared_ptr<const SO>> LoadHordeRows(ResourceManager& resources, const char* folder) {
  return resources.LoadAllResourcesInFolder<SO>(folder);
}

}  // namespace

int32_t HordeRankingService::GradeOfCutline(int32_t rankingCutline) {
  switch (rankingCutline) {
    case 1: return 1;
    case 6: return 2;
    case 21: return 3;
    case 51: return 4;
    default: return 0;
  }
}

engine::Task<> HordeRankingService::InitializeAsync() {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) {
    // Without the resource manager both tables stay empty: every reward query answers none.
    RLog::LogError("[HordeRankingService] ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  std::vector<HordeTierRewardData> tiers;
  for (const auto& row : LoadHordeRows<HordeTierRewardDataSO>(*resources, HordeTierRewardDataSO::FOLDER))
    if (row) tiers.push_back(*row);
  SetTierRows(tiers);
  std::vector<HordeRankRewardData> ranks;
  for (const auto& row : LoadHordeRows<HordeRankRewardDataSO>(*resources, HordeRankRewardDataSO::FOLDER))
    if (row) ranks.push_back(*row);
  SetRankRows(std::move(ranks));
}

// Rebuilds the index from nothing. try_emplace leaves an existing key alone, so the order of the
// rows decides between duplicates.
void HordeRankingService::SetTierRows(const std::vector<HordeTierRewardData>& rows) {
  _rankRewardDataMap.clear();
  for (const HordeTierRewardData& row : rows) {
    const int32_t grade = GradeOfCutline(row.rankingCutline);
    if (grade == 0) continue;
    _rankRewardDataMap.try_emplace({row.HordeRank, grade}, std::make_shared<HordeTierRewardData>(row));
  }
}

// GetRankRewardData takes the first cutline that reaches the rank, which is the nearest one only
// in a sorted list. The stable sort keeps rows of equal cutline in their given order, so the first
// of them answers.
void HordeRankingService::SetRankRows(std::vector<HordeRankRewardData> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const HordeRankRewardData& a, const HordeRankRewardData& b) {
    return a.rankingCutline < b.rankingCutline;
  });
  _rankRewardDataList.clear();
  for (HordeRankRewardData& row : rows) _rankRewardDataList.push_back(std::make_shared<HordeRankRewardData>(std::move(row)));
}

HordeRankingService::RewardMap HordeRankingService::BuildRewardDictionary(ECurrencyType type1, int32_t count1,
                                                                          ECurrencyType type2, int32_t count2,
                                                                          ECurrencyType type3, int32_t count3) {
  RewardMap rewards;
  for (auto [type, count] : {std::pair{type1, count1}, {type2, count2}, {type3, count3}}) {
    // Tested before rewards[type], because that access would create an entry for a pair that adds
    // nothing.
    if (static_cast<int32_t>(type) < 0 || count <= 0) continue;
    // Two pairs of the same currency add up in one entry, 100 and 50 giving 150, and the sum stops
    // at the type's limit instead of wrapping.
    engine::AddSaturated(rewards[type], count);
  }
  return rewards;
}

std::shared_ptr<const HordeTierRewardData> HordeRankingService::GetRankRewardData(ETierType tier, int32_t grade) const {
  const auto it = _rankRewardDataMap.find({tier, grade});
  return it == _rankRewardDataMap.end() ? nullptr : it->second;
}

HordeRankingService::RewardMap HordeRankingService::GetRankRewards(ETierType tier, int32_t grade) const {
  const auto row = GetRankRewardData(tier, grade);
  if (!row) return {};
  return BuildRewardDictionary(row->currency1Type, row->rank1Count, row->currency2Type, row->rank2Count,
                               row->currency3Type, row->rank3Count);
}

// The icon is read from the tier's grade 1 row; without that row the answer is 0, even if other
// grades exist.
int32_t HordeRankingService::GetRewardIconId(ETierType tier) const {
  const auto row = GetRankRewardData(tier, 1);
  return row ? row->rewardIconId : 0;
}

int32_t HordeRankingService::GetMinClearPoint(ETierType tier, int32_t grade) const {
  const auto row = GetRankRewardData(tier, grade);
  return row ? row->minClearPoint : 0;
}

// With cutlines 1, 10 and 50, rank 7 takes the row of 10 and rank 80 the last row. A rank of 0 or
// less has no row.
std::shared_ptr<const HordeRankRewardData> HordeRankingService::GetRankRewardData(int32_t rank) const {
  if (rank <= 0 || _rankRewardDataList.empty()) return nullptr;
  for (const auto& row : _rankRewardDataList)
    if (row->rankingCutline >= rank) return row;
  return _rankRewardDataList.back();
}

HordeRankingService::RewardMap HordeRankingService::GetRankRewards(int32_t rank) const {
  const auto row = GetRankRewardData(rank);
  if (!row) return {};
  return BuildRewardDictionary(row->currency1Type, row->rank1Count, row->currency2Type, row->rank2Count,
                               row->currency3Type, row->rank3Count);
}

}  // namespace game
