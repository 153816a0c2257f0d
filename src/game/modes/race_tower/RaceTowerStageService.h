#pragma once
// The race tower's stage and wave rows by id, as the tower's screens and the battle read them
// (GetStageData / GetWaveData: the row, or none). Filled from the tower's tables when the mode
// loads them; until then it holds no row. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/data/modes/RaceTowerTableRecords.h"

namespace game {

class RaceTowerStageService {
 public:
  void SetTables(const std::vector<RaceTowerStageDataData>& stages, const std::vector<RaceTowerWaveDataData>& waves) {
    _stages = RaceTowerTableParsers::KeyStages(stages);
    _waves = RaceTowerTableParsers::KeyWaves(waves);
  }
  std::shared_ptr<RaceTowerStageDataData> GetStageData(int32_t stageID) const { return Find(_stages, stageID); }
  std::shared_ptr<RaceTowerWaveDataData> GetWaveData(int32_t waveID) const { return Find(_waves, waveID); }

 private:
  template <class Row>
  static std::shared_ptr<Row> Find(const std::map<int32_t, std::shared_ptr<Row>>& rows, int32_t id) {
    const auto it = rows.find(id);
    return it != rows.end() ? it->second : nullptr;
  }

  std::map<int32_t, std::shared_ptr<RaceTowerStageDataData>> _stages;
  std::map<int32_t, std::shared_ptr<RaceTowerWaveDataData>> _waves;
};

}  // namespace game
