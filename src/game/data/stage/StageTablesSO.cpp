/*
 * Registers the JSON loaders of the stage-related assets and implements the rules that read stage
 * tables. The difficulty relief picks a numbered column by attempt and falls back to another
 * column when that one is not positive. The stage rules look up level rewards and build or
 * complete a map of stages by id, converting rows through StageDataSOParser.
 */
#include "game/data/stage/StageTablesSO.h"

#include "game/data/DataAssetLoaders.h"
#include "game/data/stage/StageDataSOParser.h"
#include "game/data/stage/StageExtraRewardDataSOParser.h"
#include "game/data/stage/StageRewardDataSOParser.h"

namespace game {

// Each registration pairs an asset type with the base struct that carries its JSON fields, so the
// two template arguments must stay in step.
void DynamicBalancingDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<DynamicBalancingDataSO, DynamicBalancingDataData>();
}
void StageCategorySO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<StageCategorySO, StageCategoryData>(); }
void PlayerLevelDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<PlayerLevelDataSO, PlayerLevelData>(); }
void ContentsContinueDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ContentsContinueDataSO, ContentsContinueDataData>();
}
void ClearGuideData::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ClearGuideData, ClearGuideDataRecord>(); }

float DynamicBalancingDataData::TryValue(int32_t n) const {
  switch (n) {
    case 1: return tryValue1;
    case 2: return tryValue2;
    case 3: return tryValue3;
    case 4: return tryValue4;
    case 5: return tryValue5;
    case 6: return tryValue6;
    case 7: return tryValue7;
    case 8: return tryValue8;
    case 9: return tryValue9;
    case 10: return tryValue10;
    default: return 0.0f;
  }
}

// With columns 1 to 3 at 1.0, 0.9 and 0.8 and the rest 0, attempt 2 gives 0.9, while attempt 7
// finds 0 and falls back to 0.8. Attempts of 0 or less also use column 10.
float DynamicBalancingDataData::GetHealthFactor(int32_t attempt) const {
  const int32_t slot = (attempt >= 1 && attempt <= 9) ? attempt : 10;  // the tenth column takes every other count
  const float value = TryValue(slot);
  return value > 0.0f ? value : HighestPositiveTryValue();
}

// Highest refers to the column number, not the size of the value: the search stops at the first
// positive value from column 10 downwards. The final 1 leaves health unscaled when a row has no
// usable value.
float DynamicBalancingDataData::HighestPositiveTryValue() const {
  for (int32_t n = 10; n >= 1; --n) {
    if (const float value = TryValue(n); value > 0.0f) return value;
  }
  return 1.0f;
}

bool DynamicBalancingDataData::AppliesTo(int32_t stageID, bool isHighestUnlockedNormalStage) {
  return stageID >= 2001 && stageID <= 2999 && isHighestUnlockedNormalStage;
}

int32_t StageTableRules::GetLevelReward(const StageExtraRewardDataSO& row, int32_t level) {
  // Gathering the numbered fields in an array allows lookup by index; the order here decides which
  // level gets which amount.
  const int32_t rewards[] = {row.level1Reward,  row.level2Reward,  row.level3Reward,  row.level4Reward,
                             row.level5Reward,  row.level6Reward,  row.level7Reward,  row.level8Reward,
                             row.level9Reward,  row.level10Reward, row.level11Reward, row.level12Reward,
                             row.level13Reward, row.level14Reward, row.level15Reward, row.level16Reward,
                             row.level17Reward, row.level18Reward, row.level19Reward, row.level20Reward};
  // This guard keeps the index within 0 to 19: level 2 reads the first entry and level 21 the
  // last. Level 1 has no reward.
  if (level < 2 || level > 21) return 0;
  return rewards[level - 2];
}

int32_t StageTableRules::MergeBuiltInStages(std::map<int32_t, std::shared_ptr<StageDataSO>>& stages,
                                             const std::vector<StageDataJsonData>& builtInRows) {
  int32_t added = 0;
  for (const StageDataJsonData& row : builtInRows) {
    // The check sees rows added earlier in this loop. With stages {1, 2} and built-in ids {2, 3,
    // 3}, only the first row for 3 is added and the result is 1.
    if (stages.contains(row.stageID)) continue;
    stages.emplace(row.stageID, StageDataSOParser::FromJson(row));
    ++added;
  }
  return added;
}

std::map<int32_t, std::shared_ptr<StageDataSO>> StageTableRules::KeyStages(const std::vector<StageDataJsonData>& rows) {
  std::map<int32_t, std::shared_ptr<StageDataSO>> stages;
  // Assigning through the index replaces an earlier record with the same id, whereas
  // MergeBuiltInStages keeps the one already there.
  for (const StageDataJsonData& row : rows) stages[row.stageID] = StageDataSOParser::FromJson(row);
  return stages;
}

}  // namespace game
