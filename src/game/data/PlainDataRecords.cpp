/*
 * Holds the behaviour of plain save and request records: cumulative counters, daily quests,
 * minions, level-up rewards and chip synthesis. Methods that need the time come in pairs, one
 * reading the server time and one taking it from the caller. The Get methods that return pointers
 * point into the record's own vector, so adding an element may invalidate them.
 */
#include "game/data/PlainDataRecords.h"

#include <algorithm>

#include "game/server/time/ServerTimeManager.h"

namespace game {

// Maps each condition type to its position in counts, not to an address, so the map survives the
// vector's growth. With duplicate types the last entry wins. Once built, it is kept in step by
// AddCount and Reset.
void CumulativeTrackingData::EnsureLookup() {
  if (_lookupBuilt) return;
  _lookup.clear();
  for (size_t i = 0; i < counts.size(); ++i) _lookup[counts[i].conditionType] = i;
  _lookupBuilt = true;
}

int32_t CumulativeTrackingData::GetCount(int32_t conditionType) {
  EnsureLookup();
  auto it = _lookup.find(conditionType);
  return it == _lookup.end() ? 0 : counts[it->second].totalCount;
}

void CumulativeTrackingData::AddCount(int32_t conditionType, int32_t amount) {
  EnsureLookup();
  auto it = _lookup.find(conditionType);
  if (it == _lookup.end()) {
    // A new type starts at 0 and gets its amount below, on the same path as an existing one.
    counts.push_back(CumulativeCountEntry{conditionType, 0});
    it = _lookup.emplace(conditionType, counts.size() - 1).first;
  }
  counts[it->second].totalCount += amount;
}

void CumulativeTrackingData::Reset() {
  counts.clear();
  _lookup.clear();
  _lookupBuilt = false;
}

void DailyQuestProgress::InitializeStartTime() { InitializeStartTime(ServerTimeManager::GetSafeServerTime()); }

void DailyQuestProgress::InitializeStartTime(engine::DateTime now) {
  // 0 means not started yet; a start time already set is kept.
  if (startTime == 0) startTime = now.ToBinary();
}

// Progress is not capped at the target: 3 plus 4 against a target of 5 stores 7 and completes the
// quest. The completion time is set on that first crossing, and later amounts leave it alone.
void DailyQuestProgress::UpdateProgress(int32_t amount) {
  currentProgress += amount;
  if (currentProgress >= targetValue && !isCompleted) {
    isCompleted = true;
    completionTime = ServerTimeManager::GetSafeServerTime().ToBinary();
  }
}

void DailyQuestProgress::UpdateProgress(int32_t amount, engine::DateTime now) {
  currentProgress += amount;
  if (currentProgress >= targetValue && !isCompleted) {
    isCompleted = true;
    completionTime = now.ToBinary();
  }
}

void DailyQuestProgress::ClaimReward() {
  if (CanClaimReward()) isRewardClaimed = true;
}

void DailyQuestProgress::Reset() { Reset(ServerTimeManager::GetSafeServerTime()); }

// The quest's id and target stay, so the same quest can be run again from now.
void DailyQuestProgress::Reset(engine::DateTime now) {
  isCompleted = false;
  isRewardClaimed = false;
  currentProgress = 0;
  startTime = now.ToBinary();
  completionTime = 0;
}

void DailyQuestSaveData::InitializeWithServerTime() { InitializeWithServerTime(ServerTimeManager::GetSafeServerTime()); }

void DailyQuestSaveData::InitializeWithServerTime(engine::DateTime now) {
  // Only the day is stored: 14:20 becomes 00:00 of that day, while the quests' start times keep
  // the full time.
  if (lastResetDate == 0) lastResetDate = now.Date().ToBinary();
  for (DailyQuestProgress& quest : questProgress) quest.InitializeStartTime(now);
}

DailyQuestProgress* DailyQuestSaveData::GetQuestProgress(int32_t questID) {
  for (DailyQuestProgress& quest : questProgress) {
    if (quest.questID == questID) return &quest;
  }
  return nullptr;
}

// Replaces the whole record of the same quest id, or appends it, so this method adds no second
// entry for an id.
void DailyQuestSaveData::SetQuestProgress(const DailyQuestProgress& progress) {
  if (DailyQuestProgress* existing = GetQuestProgress(progress.questID)) {
    *existing = progress;
  } else {
    questProgress.push_back(progress);
  }
}

void DailyQuestSaveData::ResetAllProgress() { ResetAllProgress(ServerTimeManager::GetSafeServerTime()); }

void DailyQuestSaveData::ResetAllProgress(engine::DateTime now) {
  for (DailyQuestProgress& quest : questProgress) quest.Reset(now);
  hasDailyLogin = false;
  lastResetDate = now.Date().ToBinary();
}

MinionSaveData* MinionSystemSaveData::GetMinionData(int32_t minionId) {
  for (MinionSaveData& minion : minions) {
    if (minion.minionId == minionId) return &minion;
  }
  return nullptr;
}

// The reference is valid until the minion list next grows.
MinionSaveData& MinionSystemSaveData::GetOrCreateMinionData(int32_t minionId) {
  if (MinionSaveData* existing = GetMinionData(minionId)) return *existing;
  MinionSaveData created;
  created.minionId = minionId;
  minions.push_back(created);
  return minions.back();
}

std::vector<MinionSaveData> MinionSystemSaveData::GetEquippedMinions() const {
  std::vector<MinionSaveData> equipped;
  for (const MinionSaveData& minion : minions) {
    if (minion.isEquipped && minion.isUnlocked) equipped.push_back(minion);
  }
  return equipped;
}

MinionSaveData* MinionSystemSaveData::GetMinionAtSlot(int32_t slot) {
  for (MinionSaveData& minion : minions) {
    if (minion.isEquipped && minion.equipSlot == slot) return &minion;
  }
  return nullptr;
}

// A reward of 0 or less gets no key, so every amount in the map is positive.
std::map<ECurrencyType, int32_t> LevelUpRecord::GetRewardsAsDictionary() const {
  std::map<ECurrencyType, int32_t> rewards;
  if (rewardGold > 0) rewards[ECurrencyType::Gold] = rewardGold;
  if (rewardGem > 0) rewards[ECurrencyType::Gem] = rewardGem;
  return rewards;
}

// Builds one request from as many chips as make whole results, taken in group order. If
// CHIPS_PER_RESULT were 3, stacks of 2, 0, 4 and 1 would total 7: 2 results needing 6 chips, met
// by 2 and 4, with the last stack untouched. Rarity and slot type are copied as given, not
// compared with the chips.
std::optional<SynthesizeDtos> SynthesizeDtos::ForGroup(EChipRarityType rarity, EquipmentType slotType,
                                                       const std::vector<Chip>& group) {
  int64_t total = 0;
  // Summed in 64 bits so that several large stacks cannot overflow; a negative quantity counts as
  // 0.
  for (const Chip& chip : group) total += std::max(chip.quantity, 0);
  const int64_t results = total / CHIPS_PER_RESULT;
  if (results < 1) return std::nullopt;
  SynthesizeDtos request;
  request.Rarity = rarity;
  request.SlotType = slotType;
  request.SynthCount = static_cast<int32_t>(results);
  int64_t needed = results * CHIPS_PER_RESULT;
  for (const Chip& chip : group) {
    if (needed == 0) break;
    const int64_t take = std::min<int64_t>(std::max(chip.quantity, 0), needed);
    if (take == 0) continue;
    // The copy carries just the amount taken, and the caller's group stays unchanged.
    Chip copy = chip;
    copy.quantity = static_cast<int32_t>(take);
    request.SourceChips.push_back(copy);
    needed -= take;
  }
  return request;
}

}  // namespace game
