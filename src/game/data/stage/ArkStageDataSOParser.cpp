/*
 * Turns Ark stage rows into shared runtime records and brings their enemy lists to matching
 * lengths on the way. Each row is copied into a new record, the record's normal and elite lists
 * are checked against their id lists, and the record is then returned, so callers receive it
 * already repaired. The source rows stay as they were, and no state is kept between calls.
 */
#include "game/data/stage/ArkStageDataSOParser.h"

#include <string>

#include "engine/util/Format.h"
#include "game/core/util/RLog.h"
#include "game/data/TableParsing.h"

namespace game {

std::shared_ptr<ArkStageDataSO> ArkStageDataSOParser::FromJson(const ArkStageDataJson& row) {
  auto stage = std::make_shared<ArkStageDataSO>();
  stage->stageID = row.stageID;
  stage->stageHpCoefficient = row.stageHpCoefficient;
  stage->stageAtkCoefficient = row.stageAtkCoefficient;
  stage->enemyIDs = row.enemyIDs;
  stage->enemyCounts = row.enemyCounts;
  stage->spawnIntervals = row.spawnIntervals;
  stage->eliteEnemyIDs = row.eliteEnemyIDs;
  stage->eliteEnemyCounts = row.eliteEnemyCounts;
  stage->eliteSpawnIntervals = row.eliteSpawnIntervals;
  stage->countDown = row.countDown;
  stage->rewardType1 = static_cast<ECurrencyType>(row.rewardType1);
  stage->rewardAmount1 = row.rewardAmount1;
  stage->rewardType2 = static_cast<ECurrencyType>(row.rewardType2);
  stage->rewardAmount2 = row.rewardAmount2;
  // This has to follow the list copies above, since it works on the record's own lists. The result
  // is dropped because a repaired stage is returned just like an unchanged one.
  ValidateAndFixArkStageData(*stage);
  return stage;
}

std::vector<std::shared_ptr<ArkStageDataSO>> ArkStageDataSOParser::FromJsonList(
    const std::vector<ArkStageDataJson>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

// Both results are stored before they are combined. Calling the two checks directly around ||
// would skip the elite lists whenever the normal lists had needed a repair.
bool ArkStageDataSOParser::ValidateAndFixArkStageData(ArkStageDataSO& stage) {
  const bool normal = ValidateEnemyLists(stage.stageID, "normal", stage.enemyIDs, stage.enemyCounts, stage.spawnIntervals);
  const bool elite = ValidateEnemyLists(stage.stageID, "elite", stage.eliteEnemyIDs, stage.eliteEnemyCounts,
                                        stage.eliteSpawnIntervals);
  return normal || elite;
}

// The id list is const and sets the length; only counts and intervals change. With ids {101, 102,
// 103}, counts {5} and intervals {0.5}, the lists become {5, 1, 1} and {0.5, 1.0, 1.0}.
bool ArkStageDataSOParser::ValidateEnemyLists(int32_t stageID, std::string_view listType,
                                              const std::vector<int32_t>& enemyIDs, std::vector<int32_t>& enemyCounts,
                                              std::vector<float>& spawnIntervals) {
  // An owning string is needed to append the suffixes below, giving list names such as
  // normalEnemyCounts or eliteSpawnIntervals.
  const std::string type(listType);
  const TableParsing::EnemyListRepair repair =
      TableParsing::RepairEnemyLists(enemyIDs, enemyCounts, spawnIntervals, type + "EnemyCounts", type + "SpawnIntervals");
  if (!repair.Changed()) return false;

  RLog::LogError(engine::Format(
      "[ArkStageDataSOParser] Ark 스테이지 데이터 리스트 크기 불일치 감지 및 수정 완료 - StageID: {0}, {1}", stageID,
      repair.details));
  TableParsing::ReportEnemyListRepair("ark_stage_data_mismatch", "stage_id", stageID, type, repair);
  return true;
}

}  // namespace game
