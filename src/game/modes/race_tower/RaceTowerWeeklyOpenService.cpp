/*
 * Loads the weekly opening table and answers from it in both directions, from a day to its races
 * and from a race to its days. The weekday is always passed in by the caller; no clock is read
 * here. Before a successful load the list is empty, so the queries report nothing open.
 */
#include "game/modes/race_tower/RaceTowerWeeklyOpenService.h"

#include <algorithm>

#include "engine/util/Json.h"
#include "game/core/util/RLog.h"
#include "game/modes/race_tower/RaceTowerTableText.h"

namespace game {

void RaceTowerWeeklyOpenService::Initialize() {
  if (TryParseJson(race_tower_tables::BalanceText(TABLE_NAME), "balance")) return;
  if (TryParseJson(race_tower_tables::ShippedText(LOCAL_JSON_PATH), "local")) return;
  RLog::LogError("[RaceTowerWeeklyOpenService] RaceTowerWeeklyOepnData JSON 로드 실패 (밸런스/로컬 모두 실패)");
}

bool RaceTowerWeeklyOpenService::TryParseJson(std::string_view text, std::string_view sourceLabel) {
  // The table readers return an empty text when they find no source, so this is the normal way on
  // to the fallback.
  if (text.empty()) return false;
  (void)sourceLabel;
  auto rows = engine::json::TryReadDatas<RaceTowerWeeklyOpenRawData>(text);
  if (!rows) return false;
  // Replaces the whole list at once, and only after the wrapper was read.
  _dataList = RaceTowerTableParsers::FromJsonList(*rows);
  return true;
}

std::vector<EUnitRaceType> RaceTowerWeeklyOpenService::GetOpenRacesForDay(int32_t dayOfWeek) const {
  return RaceTowerTableParsers::GetOpenRaces(_dataList, dayOfWeek);
}

bool RaceTowerWeeklyOpenService::IsRaceOpenToday(EUnitRaceType race, int32_t dayOfWeek) const {
  const std::vector<EUnitRaceType> open = GetOpenRacesForDay(dayOfWeek);
  return std::find(open.begin(), open.end(), race) != open.end();
}

// Scans the rows the other way round from the day query. Days come in table order, unsorted, and a
// day appears once for each row that lists the race.
std::vector<int32_t> RaceTowerWeeklyOpenService::GetOpenDaysForRace(EUnitRaceType race) const {
  std::vector<int32_t> days;
  for (const RaceTowerWeeklyOepnDataData& row : _dataList) {
    if (std::find(row.unitRaceTypeList.begin(), row.unitRaceTypeList.end(), race) != row.unitRaceTypeList.end())
      days.push_back(row.Day);
  }
  return days;
}

std::vector<int32_t> RaceTowerWeeklyOpenService::GetOpenDaysForRaceWithoutWeekend(EUnitRaceType race) const {
  std::vector<int32_t> days = GetOpenDaysForRace(race);
  // Drops Sunday (0) and Saturday (6) and keeps the order of the rest: {0, 2, 5, 6} becomes {2,
  // 5}.
  std::erase_if(days, [](int32_t day) { return day == 0 || day == 6; });
  return days;
}

}  // namespace game
