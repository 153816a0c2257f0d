/*
 * Defines the stored and runtime shapes of a reward row that spreads its level amounts over twenty
 * numbered fields. Text is read into the wrapper, whose rows are then converted one by one into
 * data assets. The two row types keep the same field names and differ in the currency, a plain
 * number in one and an enum in the other. Adding a level means extending both structs, the JSON
 * field list, the parser's copy and the lookup array in StageTableRules::GetLevelReward.
 */
#pragma once
// The in-battle level reward table ("StageExtraRewardData"): the text row
// `StageExtraRewardJsonData` and the runtime record `StageExtraRewardDataSO` (made by
// StageExtraRewardDataSOParser). Several rows per stage; `levelNReward` is granted when the
// in-battle level reaches N + 1.

#include <cstdint>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct StageExtraRewardJsonData {
  int32_t index = 0;
  int32_t stageID = 0;
  // Kept as a plain number so that the row mirrors the text; the parser casts it to ECurrencyType.
  int32_t currencyType = 0;
  bool isRandomReward = false;
  int32_t level1Reward = 0;
  int32_t level2Reward = 0;
  int32_t level3Reward = 0;
  int32_t level4Reward = 0;
  int32_t level5Reward = 0;
  int32_t level6Reward = 0;
  int32_t level7Reward = 0;
  int32_t level8Reward = 0;
  int32_t level9Reward = 0;
  int32_t level10Reward = 0;
  int32_t level11Reward = 0;
  int32_t level12Reward = 0;
  int32_t level13Reward = 0;
  int32_t level14Reward = 0;
  int32_t level15Reward = 0;
  int32_t level16Reward = 0;
  int32_t level17Reward = 0;
  int32_t level18Reward = 0;
  int32_t level19Reward = 0;
  int32_t level20Reward = 0;
  // A new column must be named here as well as declared above, because this list is what ties the
  // members to the JSON.
  VORDAN_JSON_FIELDS(StageExtraRewardJsonData, index, stageID, currencyType, isRandomReward, level1Reward, level2Reward, level3Reward, level4Reward, level5Reward, level6Reward, level7Reward, level8Reward, level9Reward, level10Reward, level11Reward, level12Reward, level13Reward, level14Reward, level15Reward, level16Reward, level17Reward, level18Reward, level19Reward, level20Reward)
};

struct StageExtraRewardDataListWrapper {
  std::vector<StageExtraRewardJsonData> datas;
  VORDAN_JSON_FIELDS(StageExtraRewardDataListWrapper, datas)
};

struct StageExtraRewardDataSO : engine::DataAsset {
  int32_t index = 0;
  int32_t stageID = 0;
  // Gold is only the value of a record that has not been filled; the parser overwrites it, even
  // with a number that names no currency.
  ECurrencyType currencyType = ECurrencyType::Gold;
  bool isRandomReward = false;
  // The number in the name is one less than the level that pays it: this field is read for level
  // 2, and level20Reward for level 21.
  int32_t level1Reward = 0;
  int32_t level2Reward = 0;
  int32_t level3Reward = 0;
  int32_t level4Reward = 0;
  int32_t level5Reward = 0;
  int32_t level6Reward = 0;
  int32_t level7Reward = 0;
  int32_t level8Reward = 0;
  int32_t level9Reward = 0;
  int32_t level10Reward = 0;
  int32_t level11Reward = 0;
  int32_t level12Reward = 0;
  int32_t level13Reward = 0;
  int32_t level14Reward = 0;
  int32_t level15Reward = 0;
  int32_t level16Reward = 0;
  int32_t level17Reward = 0;
  int32_t level18Reward = 0;
  int32_t level19Reward = 0;
  int32_t level20Reward = 0;
};

}  // namespace game
