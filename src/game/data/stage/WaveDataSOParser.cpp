/*
 * Converts wave rows into the records the stage flow plays, repairing mismatched enemy lists
 * before a record is handed out. Each repair is logged and reported with the wave id, and the
 * source row is left unchanged.
 */
#include "game/data/stage/WaveDataSOParser.h"

#include <string>

#include "engine/util/Format.h"
#include "game/core/util/RLog.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/TableParsing.h"

namespace game {

void WaveDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<WaveDataSO, WaveDataJson>(); }

std::shared_ptr<WaveDataData> WaveDataSOParser::FromJson(const WaveDataJson& row) {
  auto wave = std::make_shared<WaveDataData>();
  wave->waveID = row.waveID;
  wave->enemyIDs = row.enemyIDs;
  wave->enemyCounts = row.enemyCounts;
  wave->spawnIntervals = row.spawnIntervals;
  wave->spawnDelays = row.spawnDelays;
  wave->waveHpCoefficients = row.waveHpCoefficients;
  wave->waveAtkCoefficients = row.waveAtkCoefficients;
  // Runs last because it compares the copied lists with each other; spawning reads all three by
  // the same index.
  ValidateAndFixWaveData(*wave);
  return wave;
}

std::vector<std::shared_ptr<WaveDataData>> WaveDataSOParser::FromJsonList(const std::vector<WaveDataJson>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

// The ids decide the length. With ids {7, 8}, counts {10, 4, 2} and intervals {0.5}, the counts
// are cut to {10, 4} and the intervals padded to {0.5, 1.0}.
bool WaveDataSOParser::ValidateAndFixWaveData(WaveDataData& wave) {
  const TableParsing::EnemyListRepair repair = TableParsing::RepairEnemyLists(
      wave.enemyIDs, wave.enemyCounts, wave.spawnIntervals, "enemyCounts", "spawnIntervals");
  if (!repair.Changed()) return false;

  RLog::LogError(engine::Format("[WaveDataSOParser] 웨이브 데이터 리스트 크기 불일치 감지 및 수정 완료 - WaveID: {0}, {1}",
                                wave.waveID, repair.details));
  // The list kind is left empty because a wave has a single set of enemy lists, unlike an Ark
  // stage.
  TableParsing::ReportEnemyListRepair("wave_data_mismatch", "wave_id", wave.waveID, {}, repair);
  return true;
}

}  // namespace game
