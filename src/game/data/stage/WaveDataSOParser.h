#pragma once
// Wave rows to runtime waves. A row whose `enemyCounts` or `spawnIntervals` does not have one entry
// per enemy id is repaired, never rejected: counts are padded with 1 or cut, intervals padded with
// 1.0 or cut; the repair is logged and reported to analytics as "wave_data_mismatch".

#include <memory>
#include <vector>

#include "game/data/stage/WaveDataData.h"

namespace game {

class WaveDataSOParser {
 public:
  static std::shared_ptr<WaveDataData> FromJson(const WaveDataJson& row);
  static std::vector<std::shared_ptr<WaveDataData>> FromJsonList(const std::vector<WaveDataJson>& rows);

  // Repairs the list lengths of `wave` (see above); true when something was changed.
  static bool ValidateAndFixWaveData(WaveDataData& wave);
};

}  // namespace game
