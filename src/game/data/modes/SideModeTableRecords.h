#pragma once
// The tables of the punch king (damage bands and ranking rewards, shipped text only), the horde
// (buffs, stage and tier rewards, the older ranking rewards, the horde pass levels), the idle
// patrol (hourly rewards and the quick patrol's chip and equipment counts) and the two records of
// the guild raid screens.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/ui/Color.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/horde/ETierType.h"
#include "game/modes/horde/HordeBuffEffectType.h"

namespace game {

// ---- punch king ("JsonFiles/PunchKingRankingData", "JsonFiles/PunchKingRewardData")

struct PunchKingRankingData {
  int32_t rankingCutline = 0;
  ECurrencyType currency1Type = static_cast<ECurrencyType>(-1);
  int32_t rank1Count = 0;
  ECurrencyType currency2Type = static_cast<ECurrencyType>(-1);
  int32_t rank2Count = 0;
  ECurrencyType currency3Type = static_cast<ECurrencyType>(-1);
  int32_t rank3Count = 0;
  VORDAN_JSON_FIELDS(PunchKingRankingData, rankingCutline, currency1Type, rank1Count, currency2Type, rank2Count,
                     currency3Type, rank3Count)
};

struct PunchKingRankingDataWrapper {
  std::vector<PunchKingRankingData> datas;
  VORDAN_JSON_FIELDS(PunchKingRankingDataWrapper, datas)
};

struct PunchKingRewardData {
  int32_t id = 0;
  int64_t minDamage = 0;
  int64_t maxDamage = -1;  // below 0: no upper bound
  ECurrencyType rewardType = static_cast<ECurrencyType>(-1);
  int32_t rewardAmount = 0;
  VORDAN_JSON_FIELDS(PunchKingRewardData, id, minDamage, maxDamage, rewardType, rewardAmount)

  bool IsInRange(int64_t damage) const { return damage >= minDamage && (maxDamage < 0 || damage <= maxDamage); }
};

struct PunchKingRewardDataWrapper {
  std::vector<PunchKingRewardData> datas;
  VORDAN_JSON_FIELDS(PunchKingRewardDataWrapper, datas)
};

// Unread asset forms of the two punch-king tables.
struct PunchKingRankingDataSO final : engine::DataAsset, PunchKingRankingData {};
struct PunchKingRewardDataSO final : engine::DataAsset, PunchKingRewardData {};

class PunchKingTableFiles {
 public:
  static constexpr const char* RANKING_PATH = "JsonFiles/PunchKingRankingData";
  static constexpr const char* REWARD_PATH = "JsonFiles/PunchKingRewardData";
  // The rows of the shipped texts, as the punch-king dungeon service reads them: a missing file is
  // logged with its path and gives nothing; a text that does not read throws std::runtime_error
  // (the service logs its load as failed).
  static std::optional<std::vector<PunchKingRankingData>> LoadRanking(engine::AssetDatabase& db);
  static std::optional<std::vector<PunchKingRewardData>> LoadReward(engine::AssetDatabase& db);
};

// ---- horde

struct HordeBuffData {
  int32_t buffId = 0;
  std::string buffName;
  std::string buffDescription;
  HordeBuffEffectType effectType = HordeBuffEffectType::HeroBasicDamage;
  int32_t weight = 0;
  int32_t normalValue = 0;
  int32_t epicValue = 0;
  int32_t specialValue = 0;
  // The value at level 1, 2 or 3: level 2 falls back to level 1, level 3 to level 2; any other
  // level reads level 1.
  int32_t GetValueByLevel(int32_t level) const {
    const int32_t level2 = epicValue > 0 ? epicValue : normalValue;
    if (level == 2) return level2;
    if (level == 3) return specialValue > 0 ? specialValue : level2;
    return normalValue;
  }
  VORDAN_JSON_FIELDS(HordeBuffData, buffId, buffName, buffDescription, effectType, weight, normalValue, epicValue,
                     specialValue)
};

struct HordeBuffDataList {
  static constexpr const char* PATH = "JsonFiles/HordeBuffData";
  std::vector<HordeBuffData> datas;
  VORDAN_JSON_FIELDS(HordeBuffDataList, datas)
};

// Unread asset form, the effect kept as its number.
struct HordeBuffDataSO final : engine::DataAsset {
  int32_t buffId = 0;
  std::string buffName;
  std::string buffDescription;
  int32_t effectType = 0;
  int32_t weight = 0;
  int32_t normalValue = 0;
  int32_t epicValue = 0;
  int32_t specialValue = 0;
};

// Rewards of a horde stage at waves 2, 4 ... 18, then the clear reward.
struct HordeRewardData {
  int32_t stageID = 0;
  ECurrencyType rewardType2 = ECurrencyType::None;
  int32_t rewardAmount2 = 0;
  ECurrencyType rewardType4 = ECurrencyType::None;
  int32_t rewardAmount4 = 0;
  ECurrencyType rewardType6 = ECurrencyType::None;
  int32_t rewardAmount6 = 0;
  ECurrencyType rewardType8 = ECurrencyType::None;
  int32_t rewardAmount8 = 0;
  ECurrencyType rewardType10 = ECurrencyType::None;
  int32_t rewardAmount10 = 0;
  ECurrencyType rewardType12 = ECurrencyType::None;
  int32_t rewardAmount12 = 0;
  ECurrencyType rewardType14 = ECurrencyType::None;
  int32_t rewardAmount14 = 0;
  ECurrencyType rewardType16 = ECurrencyType::None;
  int32_t rewardAmount16 = 0;
  ECurrencyType rewardType18 = ECurrencyType::None;
  int32_t rewardAmount18 = 0;
  ECurrencyType clearRewardType = ECurrencyType::None;
  int32_t clearRewardAmount = 0;
  VORDAN_JSON_FIELDS(HordeRewardData, stageID, rewardType2, rewardAmount2, rewardType4, rewardAmount4, rewardType6,
                     rewardAmount6, rewardType8, rewardAmount8, rewardType10, rewardAmount10, rewardType12,
                     rewardAmount12, rewardType14, rewardAmount14, rewardType16, rewardAmount16, rewardType18,
                     rewardAmount18, clearRewardType, clearRewardAmount)
};
struct HordeRewardDataSO final : engine::DataAsset, HordeRewardData {
  static constexpr const char* FOLDER = "ScriptableObjects/HordeRewardData";
  static void RegisterAssetLoader();
};

struct HordeTierRewardData {
  int32_t id = 0;
  ETierType HordeRank = ETierType::None;
  int32_t rankingCutline = 0;
  ECurrencyType currency1Type = ECurrencyType::None;
  int32_t rank1Count = 0;
  ECurrencyType currency2Type = ECurrencyType::None;
  int32_t rank2Count = 0;
  ECurrencyType currency3Type = ECurrencyType::None;
  int32_t rank3Count = 0;
  int32_t rewardIconId = 0;
  int32_t minClearPoint = 0;
  VORDAN_JSON_FIELDS(HordeTierRewardData, id, HordeRank, rankingCutline, currency1Type, rank1Count, currency2Type,
                     rank2Count, currency3Type, rank3Count, rewardIconId, minClearPoint)
};
struct HordeTierRewardDataSO final : engine::DataAsset, HordeTierRewardData {
  static constexpr const char* FOLDER = "ScriptableObjects/HordeTierRewardData";
  static void RegisterAssetLoader();
};

struct HordeRankRewardData {
  int32_t rankingCutline = 0;
  ECurrencyType currency1Type = ECurrencyType::None;
  int32_t rank1Count = 0;
  ECurrencyType currency2Type = ECurrencyType::None;
  int32_t rank2Count = 0;
  ECurrencyType currency3Type = ECurrencyType::None;
  int32_t rank3Count = 0;
  VORDAN_JSON_FIELDS(HordeRankRewardData, rankingCutline, currency1Type, rank1Count, currency2Type, rank2Count,
                     currency3Type, rank3Count)
};
struct HordeRankRewardDataSO final : engine::DataAsset, HordeRankRewardData {
  static constexpr const char* FOLDER = "ScriptableObjects/HordeRankRewardData";
  static void RegisterAssetLoader();
};

struct HordeBattlePassSO final : engine::DataAsset, BattlePassLevelData {
  static constexpr const char* FOLDER = "ScriptableObjects/HordeBattlePass";
  static constexpr const char* TEXT_PATH = "JsonFiles/HordeBattlePass";
  static void RegisterAssetLoader();
};

// ---- patrol

struct PatrolRewardDataSO final : engine::DataAsset, PatrolRewardData {
  static constexpr const char* FOLDER = "ScriptableObjects/PatrolRewardData";
  static void RegisterAssetLoader();

  // The stage-dependent part of the hourly amount: increaseAmount per whole stageIncreaseInterval
  // in `currentStage`; 0 below one step or with an interval of 0 or less.
  static int32_t StageIncreaseAmount(const PatrolRewardData& row, int32_t currentStage);
};

struct RewardWeightEntry {
  int32_t count = 0;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(RewardWeightEntry, count, weight)
};

struct FastPatrolRewardData {
  std::optional<std::vector<RewardWeightEntry>> _chipRewardWeights =
      std::vector<RewardWeightEntry>{{0, 5}, {1, 40}, {2, 30}, {3, 20}, {4, 5}};
  std::optional<std::vector<RewardWeightEntry>> _equipmentRewardWeights = std::vector<RewardWeightEntry>{{1, 100}};
  VORDAN_JSON_FIELDS(FastPatrolRewardData, _chipRewardWeights, _equipmentRewardWeights)
};

// The quick patrol's chip and equipment counts (one asset, "ScriptableObjects/FastPatrolRewardData").
class FastPatrolRewardDataSO final : public engine::DataAsset, public FastPatrolRewardData {
 public:
  static constexpr const char* PATH = "ScriptableObjects/FastPatrolRewardData";
  static void RegisterAssetLoader();

  using Weights = std::optional<std::vector<RewardWeightEntry>>;
  const Weights& ChipRewardWeights() const { return _chipRewardWeights; }
  const Weights& EquipmentRewardWeights() const { return _equipmentRewardWeights; }

  int32_t GetRandomChipCount(engine::Random& random) const { return DrawCount(_chipRewardWeights, random); }
  int32_t GetRandomEquipmentCount(engine::Random& random) const { return DrawCount(_equipmentRewardWeights, random); }
  float AverageChipCount() const { return AverageCount(_chipRewardWeights); }
  float AverageEquipmentCount() const { return AverageCount(_equipmentRewardWeights); }

  // The weighted draw: 1 for no entries; the first entry's count when the weights sum below 1;
  // else the entry whose running weight sum first exceeds a uniform draw below the total.
  static int32_t DrawCount(const Weights& weights, engine::Random& random);
  // Sum of count x weight over the weight sum; 0 without entries or a weight sum of 0 or less.
  static float AverageCount(const Weights& weights);
};

// ---- guild raid screens

class GuildBossUIPrefabEntry {
 public:
  int32_t GuildBossId() const { return _guildBossId; }
  const std::string& Prefab() const { return _prefab; }
  const std::string& EntrancePrefab() const { return _entrancePrefab; }

  int32_t _guildBossId = 0;
  std::string _prefab;
  std::string _entrancePrefab;
};

class GuildBossUIPrefabRegistrySO final : public engine::DataAsset {
 public:
  // The first entry of that boss, or null.
  const GuildBossUIPrefabEntry* GetEntry(int32_t guildBossId) const;
  const std::string* GetPrefab(int32_t guildBossId) const;
  const std::string* GetEntrancePrefab(int32_t guildBossId) const;

  std::vector<GuildBossUIPrefabEntry> _entries;
};

class GuildRaidEntranceConfigSO final : public engine::DataAsset {
 public:
  int32_t TotalAttempts() const { return _totalAttempts; }
  int32_t FreeAttempts() const { return _freeAttempts; }
  const engine::Color& CostNormalColor() const { return _costNormalColor; }
  const engine::Color& CostInsufficientColor() const { return _costInsufficientColor; }

  int32_t _totalAttempts = 2;
  int32_t _freeAttempts = 1;
  engine::Color _costNormalColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Color _costInsufficientColor{1.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace game
