#pragma once
// Helpers of the race tower shared by its screens.

#include <cstdint>
#include <string>

#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/data/modes/RaceTowerTableRecords.h"

namespace game {

struct RaceTowerUtility {
  static constexpr float AutoSelectDurationSeconds = 5.0f;
  // The race's tower title ("race_tower_title_<Race>"), a space, and the localised "floor" format
  // with the floor number (the id minus 10000 above 10000, else the id).
  static std::string GetStageName(int32_t stageID, EUnitRaceType raceType);
  // The floor's enemy health coefficient for the race (1 for a race outside Human..Ancient).
  static float GetHpCoefficient(EUnitRaceType raceType, const RaceTowerStageDataData& stage);
};

}  // namespace game
