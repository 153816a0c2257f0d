// The punch-king dungeon's two reward tables: the damage bands of a run or a sweep and the rank
// bands of the weekly ranking, read once from their shipped texts, and their lookups.

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Saturate.h"
#include "game/core/util/RLog.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"

namespace game {

namespace {

bool PunchKingPays(ECurrencyType type, int32_t amount) { return static_cast<int32_t>(type) != -1 && amount > 0; }

}  // namespace

// Both texts are read straight from the assets (not through the cache).
void PunchKingDungeonManager::LoadRewardData() {
  try {
    if (auto rows = PunchKingTableFiles::LoadReward(engine::AssetDatabase::Default())) SetRewardRows(std::move(*rows));
  } catch (...) {
    RLog::LogError("[PunchKingDungeonManager] 보상 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void PunchKingDungeonManager::LoadRankingData() {
  try {
    if (auto rows = PunchKingTableFiles::LoadRanking(engine::AssetDatabase::Default())) SetRankingRows(std::move(*rows));
  } catch (...) {
    RLog::LogError("[PunchKingDungeonManager] 랭킹 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void PunchKingDungeonManager::SetRewardRows(std::vector<PunchKingRewardData> rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const PunchKingRewardData& a, const PunchKingRewardData& b) { return a.minDamage < b.minDamage; });
  _rewardDataList = std::move(rows);
}

void PunchKingDungeonManager::SetRankingRows(std::vector<PunchKingRankingData> rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const PunchKingRankingData& a, const PunchKingRankingData& b) {
    return a.rankingCutline < b.rankingCutline;
  });
  _rankingDataList = std::move(rows);
}

// The first band holding the damage; a damage below every band gets the last row.
std::optional<PunchKingRewardData> PunchKingDungeonManager::GetRewardForDamage(int64_t damage) const {
  for (const PunchKingRewardData& row : _rewardDataList)
    if (row.IsInRange(damage)) return row;
  // Below every band: the band with the highest start stands for the table.
  if (!_rewardDataList.empty()) return _rewardDataList.back();
  return std::nullopt;
}

PunchKingDungeonManager::RewardMap PunchKingDungeonManager::GetRewardsForDamageAsDictionary(int64_t damage) const {
  RewardMap rewards;
  for (const PunchKingRewardData& row : _rewardDataList)
    if (row.IsInRange(damage) && PunchKingPays(row.rewardType, row.rewardAmount))
      engine::AddSaturated(rewards[row.rewardType], row.rewardAmount);
  return rewards;
}

// The row of the largest cutline at or below the rank; a rank below every cutline gets the last row.
std::optional<PunchKingRankingData> PunchKingDungeonManager::GetRankingReward(int32_t rank) const {
  if (!_rankingDataList || _rankingDataList->empty()) return std::nullopt;
  for (auto row = _rankingDataList->rbegin(); row != _rankingDataList->rend(); ++row)
    if (row->rankingCutline <= rank) return *row;
  // A rank below every cutline (0 or less: no rank) gets the last band, the largest cutline.
  return _rankingDataList->back();
}

PunchKingDungeonManager::RewardMap PunchKingDungeonManager::GetRankingRewardAsDictionary(int32_t rank) const {
  RewardMap rewards;
  const std::optional<PunchKingRankingData> row = GetRankingReward(rank);
  if (!row) return rewards;
  if (PunchKingPays(row->currency1Type, row->rank1Count)) rewards[row->currency1Type] = row->rank1Count;
  if (PunchKingPays(row->currency2Type, row->rank2Count)) engine::AddSaturated(rewards[row->currency2Type], row->rank2Count);
  if (PunchKingPays(row->currency3Type, row->rank3Count)) engine::AddSaturated(rewards[row->currency3Type], row->rank3Count);
  return rewards;
}

}  // namespace game
