#pragma once
// The race tower's floors and waves by id. All towers climb the same floors, in ascending id
// order. InitializeAsync reads "RaceTowerStageData" and "RaceTowerWaveData" from the balance
// tables, else from "JsonFiles/RaceTowerStageData" / "JsonFiles/RaceTowerWaveData"; the first
// text that parses wins, and when both fail the error is logged and the cache kept.
// RequestEnterStageAsync selects the race on the tower's manager and loads the battle scene in
// race-tower mode with the floor; it checks and consumes nothing. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/data/modes/RaceTowerTableRecords.h"

namespace game {

class RaceTowerStageService {
 public:
  static constexpr const char* STAGE_TABLE = "RaceTowerStageData";
  static constexpr const char* WAVE_TABLE = "RaceTowerWaveData";

  engine::Task<> InitializeAsync();
  engine::Task<> LoadStageDataAsync();
  engine::Task<> LoadWaveDataAsync();
  // False for an empty text, one that is no list wrapper or has no "datas"; else the cache is
  // replaced by the rows (a later row of an id replaces the earlier).
  bool TryParseStageJson(std::string_view text, std::string_view sourceLabel);
  bool TryParseWaveJson(std::string_view text, std::string_view sourceLabel);

  void SetTables(const std::vector<RaceTowerStageDataData>& stages, const std::vector<RaceTowerWaveDataData>& waves) {
    _stageDataCache = RaceTowerTableParsers::KeyStages(stages);
    _waveDataCache = RaceTowerTableParsers::KeyWaves(waves);
  }
  std::shared_ptr<RaceTowerStageDataData> GetStageData(int32_t stageID) const { return Find(_stageDataCache, stageID); }
  std::shared_ptr<RaceTowerWaveDataData> GetWaveData(int32_t waveID) const { return Find(_waveDataCache, waveID); }
  // The smallest floor id; -1 without floors.
  int32_t GetFirstStageID() const;
  // The floor id after `stageID`; -1 when it is not a floor or the last one.
  int32_t GetNextStageID(int32_t stageID) const;
  // The highest floor id; -1 without floors.
  int32_t GetLastStageID() const;
  // The entry into a floor: selects the race and loads the battle scene in race-tower mode.
  engine::Task<> RequestEnterStageAsync(int32_t stageID, EUnitRaceType race);
  void Cleanup() {
    _stageDataCache.clear();
    _waveDataCache.clear();
  }

 private:
  template <class Row>
  static std::shared_ptr<Row> Find(const std::map<int32_t, std::shared_ptr<Row>>& rows, int32_t id) {
    const auto it = rows.find(id);
    return it != rows.end() ? it->second : nullptr;
  }

  std::map<int32_t, std::shared_ptr<RaceTowerStageDataData>> _stageDataCache;
  std::map<int32_t, std::shared_ptr<RaceTowerWaveDataData>> _waveDataCache;
};

}  // namespace game
