// RelicManager: the attack bonuses the battle reads (the race and unit bonuses cached until the
// next change) and the relic skills of the equipped Mythic relics.

#include "game/meta/relics/RelicManager.h"

#include <algorithm>
#include <climits>

namespace game {

// Turns the relic records and tables into the bonuses the battle reads, and picks the skill rows
// an equipped relic gives. The flat total is summed on each call in 64 bits and clamped to the
// int32 range. The race and unit sums are kept per key until InvalidateCache runs, so a change to
// a record, slot or table they read must call it.
int32_t RelicManager::GetTotalRelicAtkBonus() const {
  int64_t total = 0;
  for (const auto& [id, entry] : _playerRelics) {
    if (!entry->isOwned) continue;
    if (const RelicRankupDataData* row = GetRankupData(entry->currentGrade, entry->currentRank)) total += row->atk;
  }
  return static_cast<int32_t>(std::clamp<int64_t>(total, INT32_MIN, INT32_MAX));
}

float RelicManager::GetTypeDamageBonus(EUnitRaceType raceType) {
  if (const auto it = _typeBonusCache.find(raceType); it != _typeBonusCache.end()) return it->second;
  float sum = 0.0f;
  for (const auto& [id, entry] : _playerRelics) {
    if (!entry->isOwned) continue;
    const RelicData* relic = GetRelicData(id);
    // Counts owned relics whether equipped or not: two Epic relics of the race with typeATK 10 and
    // 15 give 25.
    if (relic == nullptr || relic->grade == ERelicGrade::Rare || relic->raceType != raceType) continue;
    if (const RelicUpgradeDataData* row = GetUpgradeData(entry->enhanceLevel)) sum += static_cast<float>(row->typeATK);
  }
  // A sum of 0 is stored too, so a race without relics is not walked again.
  _typeBonusCache[raceType] = sum;
  return sum;
}

float RelicManager::GetUnitDamageBonus(EUnitType unitType) {
  if (const auto it = _unitBonusCache.find(unitType); it != _unitBonusCache.end()) return it->second;
  float sum = 0.0f;
  for (const auto& entry : _equippedSlots) {
    if (!entry) continue;
    const RelicData* relic = GetRelicData(entry->relicId);
    if (relic != nullptr && relic->unitType == unitType) sum += relic->GetUnitDamageBonus(entry->currentRank);
  }
  _unitBonusCache[unitType] = sum;
  return sum;
}

void RelicManager::InvalidateCache() {
  _typeBonusCache.clear();
  _unitBonusCache.clear();
}

std::shared_ptr<RelicSaveData> RelicManager::CanUseRelicSkill(ERelicSkillType relicSkillType) const {
  if (relicSkillType == ERelicSkillType::None) return nullptr;
  for (const auto& entry : _equippedSlots) {
    if (!entry) continue;
    const RelicData* relic = GetRelicData(entry->relicId);
    if (relic != nullptr && relic->grade == ERelicGrade::Mythic && relic->skillType == relicSkillType) return entry;
  }
  return nullptr;
}

const RelicSkillDataData* RelicManager::GetRelicSkillData(ERelicSkillType skillType, int32_t currentRank) const {
  const auto it = _skillDataByType.find(skillType);
  if (it == _skillDataByType.end()) return nullptr;
  const RelicSkillDataData* found = nullptr;
  for (const auto& row : it->second) {
    // Relies on the rank order made by SetSkillData. With rows at ranks 1, 3 and 5, rank 4 finds
    // the row of rank 3, and rank 0 finds none.
    if (row.rank > currentRank) break;
    found = &row;
  }
  return found;
}

std::vector<RelicSkillDataData> RelicManager::GetRelicSkillDataList(ERelicSkillType skillType, int32_t currentRank) const {
  std::vector<RelicSkillDataData> rows;
  const auto it = _skillDataByType.find(skillType);
  if (it == _skillDataByType.end()) return rows;
  for (const auto& row : it->second) {
    if (row.rank > currentRank) break;
    rows.push_back(row);
  }
  return rows;
}

}  // namespace game
