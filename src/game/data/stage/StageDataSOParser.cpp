/*
 * Builds runtime stages from stage table rows, turning raw reward numbers and unit names into enum
 * values. The list entry point runs each row through the single-row conversion, which in turn uses
 * the name conversion for both recommendation lists.
 */
#include "game/data/stage/StageDataSOParser.h"

#include "game/data/TableParsing.h"

namespace game {

// No list lengths are adjusted here: elite ids and their spawn waves keep the lengths of the row.
// The description is not assigned, so it keeps its default.
std::shared_ptr<StageDataSO> StageDataSOParser::FromJson(const StageDataJsonData& row) {
  auto stage = std::make_shared<StageDataSO>();
  stage->stageID = row.stageID;
  stage->stageName = row.stageName;
  stage->stageHpCoefficient = row.stageHpCoefficient;
  stage->stageAtkCoefficient = row.stageAtkCoefficient;
  stage->waveIDs = row.waveIDs;
  stage->eliteEnemyIDs = row.eliteEnemyIDs;
  stage->eliteSpawnWaves = row.eliteSpawnWaves;
  stage->bossID = row.bossID;
  stage->bossSpawnWave = row.bossSpawnWave;
  stage->clearEquipReward = static_cast<ECurrencyType>(row.clearEquipReward);
  stage->equipDropAmount = row.equipDropAmount;
  stage->clearChipReward = static_cast<ECurrencyType>(row.clearChipReward);
  stage->chipDorpAmount = row.chipDorpAmount;
  stage->minExpGain = row.minExpGain;
  stage->minGoldGain = row.minGoldGain;
  stage->minKitGain = row.minKitGain;
  stage->minVordanUncommonGain = row.minVordanUncommonGain;
  stage->recommands = ConvertUnitTypes(row.recommands);
  stage->randomRecommands = ConvertUnitTypes(row.randomRecommands);
  return stage;
}

std::vector<std::shared_ptr<StageDataSO>> StageDataSOParser::FromJsonList(const std::vector<StageDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

// Dropped names leave no placeholder, so the result can be shorter than the input and its
// positions need not match. Of three names with an unknown one in the middle, the third ends up at
// index 1.
std::vector<EUnitType> StageDataSOParser::ConvertUnitTypes(const std::vector<std::string>& names) {
  return TableParsing::NamesDroppingUnknown<EUnitType>(names, true);
}

}  // namespace game
