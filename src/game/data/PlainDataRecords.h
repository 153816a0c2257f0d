#pragma once
// Small records several features share: the daily-quest progress and its save form with the
// lifetime counters of quest conditions, the minion save records, one player level-up waiting for
// its popup, the inputs and results of a damage calculation, and a chip synthesis request. Fields
// of the stored records are part of the save format. Date-times are stored packed
// (DateTime::ToBinary); "now" is the safe server time unless a caller passes its own.

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

struct CumulativeCountEntry {
  int32_t conditionType = 0;  // an EDailyQuestCondition code
  int32_t totalCount = 0;
  VORDAN_JSON_FIELDS(CumulativeCountEntry, conditionType, totalCount)
};

// Lifetime counters of quest conditions. `counts` is the stored form; the lookup is built from it
// on first use (the later of two entries of one condition is the one found) and never stored.
struct CumulativeTrackingData {
  std::vector<CumulativeCountEntry> counts;
  VORDAN_JSON_FIELDS(CumulativeTrackingData, counts)

  int32_t GetCount(int32_t conditionType);                 // 0 without an entry (none is added)
  void AddCount(int32_t conditionType, int32_t amount);  // any sign; creates the entry when missing
  void Reset();
  void InvalidateCache() { _lookupBuilt = false; }

 private:
  void EnsureLookup();
  std::unordered_map<int32_t, size_t> _lookup;  // condition -> index in counts
  bool _lookupBuilt = false;
};

struct DailyQuestProgress {
  int32_t questID = 0;
  int32_t currentProgress = 0;
  int32_t targetValue = 1;
  bool isCompleted = false;
  bool isRewardClaimed = false;
  int64_t startTime = 0;       // packed date-time; 0: not set
  int64_t completionTime = 0;  // packed date-time; 0: not set
  VORDAN_JSON_FIELDS(DailyQuestProgress, questID, currentProgress, targetValue, isCompleted, isRewardClaimed,
                     startTime, completionTime)

  void InitializeStartTime();
  void InitializeStartTime(engine::DateTime now);
  void UpdateProgress(int32_t amount);
  void UpdateProgress(int32_t amount, engine::DateTime now);
  bool CanClaimReward() const { return isCompleted && !isRewardClaimed; }
  void ClaimReward();
  void Reset();
  void Reset(engine::DateTime now);
};

struct DailyQuestSaveData {
  std::vector<DailyQuestProgress> questProgress;
  int64_t lastResetDate = 0;  // packed date (midnight) of the last daily reset; 0 when new
  bool hasDailyLogin = false;
  VORDAN_JSON_FIELDS(DailyQuestSaveData, questProgress, lastResetDate, hasDailyLogin)

  void InitializeWithServerTime();
  void InitializeWithServerTime(engine::DateTime now);
  DailyQuestProgress* GetQuestProgress(int32_t questID);
  void SetQuestProgress(const DailyQuestProgress& progress);
  void ResetAllProgress();
  void ResetAllProgress(engine::DateTime now);
};

struct MinionSaveData {
  int32_t minionId = 0;
  bool isUnlocked = false;
  int32_t level = 1;
  int32_t currentRank = 0;
  EMinionRarity currentRarity = EMinionRarity::Uncommon;
  bool isEquipped = false;
  int32_t equipSlot = -1;  // -1: no slot
  VORDAN_JSON_FIELDS(MinionSaveData, minionId, isUnlocked, level, currentRank, currentRarity, isEquipped, equipSlot)
};

struct MinionSystemSaveData {
  std::vector<MinionSaveData> minions;
  int64_t lastDailyResetTime = 0;
  int32_t dailyPurchasedCount = 0;
  bool isUnlockLevelReached = false;
  VORDAN_JSON_FIELDS(MinionSystemSaveData, minions, lastDailyResetTime, dailyPurchasedCount, isUnlockLevelReached)

  MinionSaveData* GetMinionData(int32_t minionId);
  MinionSaveData& GetOrCreateMinionData(int32_t minionId);
  std::vector<MinionSaveData> GetEquippedMinions() const;  // equipped and unlocked, in list order
  MinionSaveData* GetMinionAtSlot(int32_t slot);            // equipped at the slot (unlock not tested)
};

struct LevelUpRecord {
  int32_t fromLevel = 0;
  int32_t toLevel = 0;
  int32_t rewardGold = 0;
  int32_t rewardGem = 0;
  engine::DateTime levelUpTime = engine::DateTime::UtcNow();

  // Gold and Gem with their rewards, each only when above 0.
  std::map<ECurrencyType, int32_t> GetRewardsAsDictionary() const;
};

// DamageCalculationData and DamageResult: game/battle/damage/DamageCalculation.h (one definition each).

// MinionDamageResult: game/battle/damage/DamageCalculationManager.h (one definition).

// One chip synthesis of a group of chips of one rarity and slot: 5 source chips per result.
struct SynthesizeDtos {
  static constexpr int32_t CHIPS_PER_RESULT = 5;
  EChipRarityType Rarity = EChipRarityType::Common;
  EquipmentType SlotType = EquipmentType::Shield;
  int32_t SynthCount = 0;
  std::vector<Chip> SourceChips;

  // The request for a group: total quantity / 5 results (remainder dropped), consuming 5 chips a
  // result taken from the group in order; nothing below 5.
  static std::optional<SynthesizeDtos> ForGroup(EChipRarityType rarity, EquipmentType slotType,
                                                const std::vector<Chip>& group);
};

}  // namespace game
