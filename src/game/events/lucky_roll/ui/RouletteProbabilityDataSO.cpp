/*
 * Copies the service's slot rows into wheel entries spread evenly round the circle, and looks
 * entries up by position, which is how the board model finds a slot's angle.
 */
#include "game/events/lucky_roll/ui/RouletteProbabilityDataSO.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

const RouletteProbability* RouletteProbabilityDataSO::GetProbability(int32_t index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  return &rouletteProbabilities[static_cast<size_t>(index)];
}

void RouletteProbabilityDataSO::PopulateFromLuckyRollData(const std::vector<LuckySlot>& rows) {
  if (rows.empty()) {
    engine::Log::Warning("[RouletteProbabilityDataSO] 데이터가 없습니다.");
    return;
  }
  std::vector<LuckySlot> ordered = rows;
  // Sorting a copy leaves the caller's rows in their own order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const LuckySlot& a, const LuckySlot& b) { return a.slotIndex < b.slotIndex; });
  rouletteProbabilities.clear();
  const float step = 360.0f / static_cast<float>(ordered.size());
  for (size_t i = 0; i < ordered.size(); ++i) {
    const LuckySlot& row = ordered[i];
    RouletteProbability entry;
    entry.Index = row.slotIndex;
    entry.Weight = static_cast<float>(row.weight);
    // The angle follows the position after sorting, not slotIndex: 8 rows give a step of 45, so
    // the third entry gets 90 even when its slotIndex is 7.
    entry.Angle = step * static_cast<float>(i);
    entry.Amount = row.rewardAmount;
    entry.RewardType = row.rewardType;
    entry.IsSkinBox = row.isSkinBox;
    entry.RewardBoxId = row.rewardBoxId;
    entry.SkinBoxName = row.skinBoxName;
    rouletteProbabilities.push_back(std::move(entry));
  }
  engine::Log::Info("[RouletteProbabilityDataSO] " + std::to_string(ordered.size()) + "개 슬롯 데이터 로드 완료");
}

// Missing data and an index outside the entries give 0, which is also the first entry's angle.
float RouletteBoardModel::GetAngleByIndex(int32_t index) const {
  const RouletteProbability* entry = _data ? _data->GetProbability(index) : nullptr;
  return entry != nullptr ? entry->Angle : 0.0f;
}

}  // namespace game
