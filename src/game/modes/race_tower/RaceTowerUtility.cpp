#include "game/modes/race_tower/RaceTowerUtility.h"

#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

std::string RaceTowerUtility::GetStageName(int32_t stageID, EUnitRaceType raceType) {
  const int32_t floor = stageID > 10000 ? stageID - 10000 : stageID;
  const std::string title = LocalizationManager::GetLocalizedText("race_tower_title_" + engine::EnumToString(raceType));
  return title + " " + LocalizationManager::GetLocalizedTextFormat("floor", floor);
}

}  // namespace game
