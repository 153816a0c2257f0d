/*
 * Registers the JSON loaders of the horde and patrol assets, loads the punch-king texts, and works
 * out patrol amounts and guild boss lookups. Both punch-king loads share one template that yields
 * rows, yields nothing or throws. DrawCount and AverageCount take the same kind of weight list,
 * one picking a count at random, the other giving its mean. The guild boss prefab getters both go
 * through GetEntry.
 */
#include "game/data/modes/SideModeTableRecords.h"

#include <cstdint>
#include <stdexcept>

#include "engine/util/Saturate.h"
#include "game/core/util/RLog.h"
#include "game/data/DataAssetLoaders.h"

namespace game {

void HordeRewardDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<HordeRewardDataSO, HordeRewardData>(); }
void HordeTierRewardDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<HordeTierRewardDataSO, HordeTierRewardData>();
}
void HordeRankRewardDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<HordeRankRewardDataSO, HordeRankRewardData>();
}
void HordeBattlePassSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<HordeBattlePassSO, BattlePassLevelData>(); }
void PatrolRewardDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<PatrolRewardDataSO, PatrolRewardData>(); }
void FastPatrolRewardDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<FastPatrolRewardDataSO, FastPatrolRewardData>();
}

namespace {

// The wrapper's rows of a shipped punch-king text; `missingLog` names the file when it is absent.
template <class Wrapper>
auto LoadPunchKingRows(engine::AssetDatabase& db, const char* path, const std::string& missingLog)
    -> std::optional<decltype(Wrapper{}.datas)> {
  std::shared_ptr<engine::TextAsset> asset = db.Load<engine::TextAsset>(path);
  if (!asset) {
    RLog::LogError(missingLog + path);
    // Nullopt stands for an absent file only; a text that parses to no rows gives an empty vector,
    // so callers can tell the two apart.
    return std::nullopt;
  }
  engine::json::JsonError error;
  std::optional<Wrapper> wrapper = engine::json::FromJsonText<Wrapper>(asset->textWithoutBom(), &error);
  if (!wrapper) throw std::runtime_error(std::string(path) + ": " + error.ToString());
  return std::move(wrapper->datas);
}

}  // namespace

std::optional<std::vector<PunchKingRankingData>> PunchKingTableFiles::LoadRanking(engine::AssetDatabase& db) {
  return LoadPunchKingRows<PunchKingRankingDataWrapper>(
      db, RANKING_PATH, "[PunchKingDungeonManager] 랭킹 데이터 파일을 찾을 수 없습니다: ");
}

std::optional<std::vector<PunchKingRewardData>> PunchKingTableFiles::LoadReward(engine::AssetDatabase& db) {
  return LoadPunchKingRows<PunchKingRewardDataWrapper>(
      db, REWARD_PATH, "[PunchKingDungeonManager] 보상 데이터 파일을 찾을 수 없습니다: ");
}

// Integer division drops the partial step: with interval 10, increase 5 and stage 27, two whole
// steps give 10.
int32_t PatrolRewardDataSO::StageIncreaseAmount(const PatrolRewardData& row, int32_t currentStage) {
  if (row.stageIncreaseInterval <= 0) return 0;
  const int32_t steps = currentStage / row.stageIncreaseInterval;
  // Widened before multiplying, since the product of two 32-bit figures can overflow; the result
  // is then clamped back to 32 bits.
  return steps < 1 ? 0 : engine::SaturateToInt32(static_cast<int64_t>(row.increaseAmount) * steps);
}

// With weights 5, 40, 30, 20 and 5 the total is 100; a roll of 50 passes the running sums 5 and 45
// and stops at 75, the third entry.
int32_t FastPatrolRewardDataSO::DrawCount(const Weights& weights, engine::Random& random) {
  if (!weights || weights->empty()) return 1;
  int64_t total = 0;
  for (const RewardWeightEntry& entry : *weights) total += entry.weight;
  if (total < 1) return weights->front().count;
  const int32_t cappedTotal = total > INT32_MAX ? INT32_MAX : static_cast<int32_t>(total);
  const int64_t roll = random.Range(0, cappedTotal);
  int64_t running = 0;
  for (const RewardWeightEntry& entry : *weights) {
    running += entry.weight;
    // The comparison must stay strict: at roll 0 a leading entry of weight 0 leaves the sum at 0
    // and is passed over.
    if (running > roll) return entry.count;
  }
  return weights->back().count;
}

// Counts 0 to 4 with weights 5, 40, 30, 20 and 5 give 180 / 100 = 1.8.
float FastPatrolRewardDataSO::AverageCount(const Weights& weights) {
  if (!weights || weights->empty()) return 0.0f;
  // Each product of two 32-bit figures needs up to 62 bits, so a few of them overflow a 64-bit sum:
  // the sums are kept in 128 bits, exact for any list a table can hold.
  __extension__ using Wide = __int128;
  Wide weighted = 0;
  Wide total = 0;
  for (const RewardWeightEntry& entry : *weights) {
    weighted += static_cast<Wide>(entry.count) * entry.weight;
    total += entry.weight;
  }
  return total <= 0 ? 0.0f : static_cast<float>(static_cast<double>(weighted) / static_cast<double>(total));
}

const GuildBossUIPrefabEntry* GuildBossUIPrefabRegistrySO::GetEntry(int32_t guildBossId) const {
  for (const GuildBossUIPrefabEntry& entry : _entries) {
    // The pointer refers into _entries, so changing that vector can leave it dangling.
    if (entry._guildBossId == guildBossId) return &entry;
  }
  return nullptr;
}

const std::string* GuildBossUIPrefabRegistrySO::GetPrefab(int32_t guildBossId) const {
  const GuildBossUIPrefabEntry* entry = GetEntry(guildBossId);
  // Null means the boss has no entry; an entry whose prefab string is empty still gives a non-null
  // pointer.
  return entry ? &entry->_prefab : nullptr;
}

const std::string* GuildBossUIPrefabRegistrySO::GetEntrancePrefab(int32_t guildBossId) const {
  const GuildBossUIPrefabEntry* entry = GetEntry(guildBossId);
  return entry ? &entry->_entrancePrefab : nullptr;
}

}  // namespace game
