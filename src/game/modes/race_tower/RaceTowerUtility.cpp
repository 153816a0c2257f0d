#include "game/modes/race_tower/RaceTowerUtility.h"

#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

std::string RaceTowerUtility::GetStageName(int32_t stageID, EUnitRaceType raceType) {
  const int32_t floor = stageID > 10000 ? stageID - 10000 : stageID;
  const std::string title = LocalizationManager::GetLocalizedText("race_tower_title_" + engine::EnumToString(raceType));
  return title + " " + LocalizationManager::GetLocalizedTextFormat("floor", floor);
}

float RaceTowerUtility::GetHpCoefficient(EUnitRaceType raceType, const RaceTowerStageDataData& stage) {
  switch (raceType) {
    case EUnitRaceType::Human: return stage.humanHpCoefficient;
    case EUnitRaceType::Machine: return stage.machineHpCoefficient;
    case EUnitRaceType::Nature: return stage.natureHpCoefficient;
    case EUnitRaceType::Alien: return stage.alienHpCoefficient;
    case EUnitRaceType::Ancient: return stage.ancientHpCoefficient;
    default: return 1.0f;
  }
}

}  // namespace game
