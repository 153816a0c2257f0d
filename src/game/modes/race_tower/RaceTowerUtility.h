#pragma once
// The race tower's fixed race data and its label helpers: the five towers in their order, the
// heroes of each race, the card-selection countdown of auto mode, floor numbers and stage ids
// (floor n is stage 10000 + n), the tower titles, the count and day texts and the buff icon.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/modes/RaceTowerTableRecords.h"

namespace game {

namespace race_tower_units {
inline constexpr EUnitType HUMAN[] = {EUnitType::Marine, EUnitType::Marauder, EUnitType::Ninja};
inline constexpr EUnitType MACHINE[] = {EUnitType::Turret, EUnitType::Vessel};
inline constexpr EUnitType NATURE[] = {EUnitType::AirMan, EUnitType::DrFrost};
inline constexpr EUnitType ALIEN[] = {EUnitType::Dragoon, EUnitType::Carrier};
inline constexpr EUnitType ANCIENT[] = {EUnitType::Thor, EUnitType::Archon, EUnitType::Templer};
}  // namespace race_tower_units

struct RaceTowerUtility {
  static constexpr float AutoSelectDurationSeconds = 5.0f;
  // The heroes of each tower's race, in their order.
  static constexpr std::array<std::pair<EUnitRaceType, std::span<const EUnitType>>, 5> AllUnitsByRace = {{
      {EUnitRaceType::Human, race_tower_units::HUMAN},
      {EUnitRaceType::Machine, race_tower_units::MACHINE},
      {EUnitRaceType::Nature, race_tower_units::NATURE},
      {EUnitRaceType::Alien, race_tower_units::ALIEN},
      {EUnitRaceType::Ancient, race_tower_units::ANCIENT},
  }};
  static constexpr std::array<EUnitRaceType, 5> AllRaceTypes = {EUnitRaceType::Human, EUnitRaceType::Machine,
                                                                EUnitRaceType::Nature, EUnitRaceType::Alien,
                                                                EUnitRaceType::Ancient};
  static constexpr const char* BUFF_ICON_FOLDER = "Sprites/Icon/RaceTowerBuff/";

  // The race's heroes in their order; empty for a race outside Human..Ancient.
  static std::span<const EUnitType> GetUnitsForRace(EUnitRaceType raceType);
  // The floor's enemy health coefficient for the race (1 for a race outside Human..Ancient).
  static float GetHpCoefficient(EUnitRaceType raceType, const RaceTowerStageDataData& stage);
  static float GetHpCoefficient(EUnitRaceType raceType, const RaceTowerStageDataData* stage) {
    return stage != nullptr ? GetHpCoefficient(raceType, *stage) : 1.0f;
  }
  // id − 10000 above 10000, else the id; number + 10000 below 10000, else the number.
  static constexpr int32_t GetStageNumber(int32_t stageID) { return stageID > 10000 ? stageID - 10000 : stageID; }
  static constexpr int32_t GetStageID(int32_t stageNumber) { return stageNumber < 10000 ? stageNumber + 10000 : stageNumber; }
  // The localised "racetower_<race>_achieve" title; "-" for a race outside Human..Ancient.
  static std::string GetTowerTitle(EUnitRaceType raceType);
  // The tower title, a blank and the localised "floor" format with the floor number.
  static std::string GetStageName(int32_t stageID, EUnitRaceType raceType);
  static std::string GetStageName(const RaceTowerStageDataData& stage, EUnitRaceType raceType) {
    return GetStageName(stage.stageID, raceType);
  }
  // "{label}: {remaining}/{maximum}".
  static std::string FormatRewardCount(int32_t remaining, int32_t maximum);
  static std::string FormatChallengeCount(int32_t remaining, int32_t maximum);
  static std::string GetBuffIconPath(EUnitRaceType raceType);
  static ResourceUtility::SpritePtr GetBuffIcon(EUnitRaceType raceType);
  // The localised text whose key is the weekday's English name (0 Sunday … 6 Saturday).
  static std::string GetLocalizedDay(int32_t dayOfWeek);
};

}  // namespace game
