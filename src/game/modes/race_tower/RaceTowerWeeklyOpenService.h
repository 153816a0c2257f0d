#pragma once
// On which weekdays each race's tower is open (table "RaceTowerWeeklyOepnData", Sunday 0 …
// Saturday 6; a row lists the races by name, exact case, or number). A race is open on a day only
// when the first row of that day lists it; a day without a row, or an empty table, closes every
// tower. Initialize reads the balance table, else "JsonFiles/RaceTowerWeeklyOepnData"; when both
// fail it logs the error and keeps the list it had. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/data/modes/RaceTowerTableRecords.h"

namespace game {

class RaceTowerWeeklyOpenService {
 public:
  static constexpr const char* TABLE_NAME = "RaceTowerWeeklyOepnData";
  static constexpr const char* LOCAL_JSON_PATH = "JsonFiles/RaceTowerWeeklyOepnData";

  void Initialize();
  // False for an empty text, an unreadable wrapper or one without "datas"; the list is kept then.
  bool TryParseJson(std::string_view text, std::string_view sourceLabel);
  std::vector<EUnitRaceType> GetOpenRacesForDay(int32_t dayOfWeek) const;
  bool IsRaceOpenToday(EUnitRaceType race, int32_t dayOfWeek) const;
  std::vector<int32_t> GetOpenDaysForRace(EUnitRaceType race) const;
  std::vector<int32_t> GetOpenDaysForRaceWithoutWeekend(EUnitRaceType race) const;
  const std::vector<RaceTowerWeeklyOepnDataData>& Rows() const { return _dataList; }

 private:
  std::vector<RaceTowerWeeklyOepnDataData> _dataList;
};

}  // namespace game
