/*
 * Copies level reward rows field by field into new runtime records, with the currency number cast
 * to its enum. The list form applies the same conversion to the rows it is given.
 */
#include "game/data/stage/StageExtraRewardDataSOParser.h"

#include "game/data/TableParsing.h"

namespace game {

// The record shares nothing with the row, so the row may be discarded afterwards. Each amount is
// copied by name, so a level field missed here would stay at 0 in the record without any error.
std::shared_ptr<StageExtraRewardDataSO> StageExtraRewardDataSOParser::FromJson(const StageExtraRewardJsonData& row) {
  auto record = std::make_shared<StageExtraRewardDataSO>();
  record->index = row.index;
  record->stageID = row.stageID;
  // The cast does no lookup: a number outside the listed currencies is carried into the record,
  // and code that switches on the type has to allow for it.
  record->currencyType = static_cast<ECurrencyType>(row.currencyType);
  record->isRandomReward = row.isRandomReward;
  record->level1Reward = row.level1Reward;
  record->level2Reward = row.level2Reward;
  record->level3Reward = row.level3Reward;
  record->level4Reward = row.level4Reward;
  record->level5Reward = row.level5Reward;
  record->level6Reward = row.level6Reward;
  record->level7Reward = row.level7Reward;
  record->level8Reward = row.level8Reward;
  record->level9Reward = row.level9Reward;
  record->level10Reward = row.level10Reward;
  record->level11Reward = row.level11Reward;
  record->level12Reward = row.level12Reward;
  record->level13Reward = row.level13Reward;
  record->level14Reward = row.level14Reward;
  record->level15Reward = row.level15Reward;
  record->level16Reward = row.level16Reward;
  record->level17Reward = row.level17Reward;
  record->level18Reward = row.level18Reward;
  record->level19Reward = row.level19Reward;
  record->level20Reward = row.level20Reward;
  return record;
}

// Rows are converted independently, and nothing here merges or rejects several rows with the same
// stageID, which the table relies on to give a stage more than one reward.
std::vector<std::shared_ptr<StageExtraRewardDataSO>> StageExtraRewardDataSOParser::FromJsonList(
    const std::vector<StageExtraRewardJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

}  // namespace game
