/*
 * Turns a race, a floor id or a weekday into the values and localised texts that the race tower
 * shows. The lookups are stateless: a switch or a fixed table picks a field, a text key or an
 * asset path, and input outside the known races or days mostly gets a neutral result instead of an
 * error.
 */
#include "game/modes/race_tower/RaceTowerUtility.h"

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

namespace {

// Indexed by the weekday number, so the order must stay Sunday first. The entries are localisation
// keys, not display text.
constexpr const char* RT_DAY_KEYS[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// With a label text of "Rewards", 2 remaining and a maximum of 3, this gives "Rewards: 2/3".
std::string RaceTowerLabelCount(const char* key, int32_t remaining, int32_t maximum) {
  return engine::Format("{0}: {1}/{2}", LocalizationManager::GetLocalizedText(key), remaining, maximum);
}

}  // namespace

// The returned span points into the constexpr hero arrays, so it stays valid for the whole run and
// owns nothing.
std::span<const EUnitType> RaceTowerUtility::GetUnitsForRace(EUnitRaceType raceType) {
  for (const auto& [race, units] : AllUnitsByRace)
    if (race == raceType) return units;
  return {};
}

float RaceTowerUtility::GetHpCoefficient(EUnitRaceType raceType, const RaceTowerStageDataData& stage) {
  switch (raceType) {
    case EUnitRaceType::Human: return stage.humanHpCoefficient;
    case EUnitRaceType::Machine: return stage.machineHpCoefficient;
    case EUnitRaceType::Nature: return stage.natureHpCoefficient;
    case EUnitRaceType::Alien: return stage.alienHpCoefficient;
    case EUnitRaceType::Ancient: return stage.ancientHpCoefficient;
    // 1 leaves a health value unchanged when multiplied, so an unknown race gets no scaling.
    default: return 1.0f;
  }
}

std::string RaceTowerUtility::GetTowerTitle(EUnitRaceType raceType) {
  switch (raceType) {
    case EUnitRaceType::Human: return LocalizationManager::GetLocalizedText("racetower_human_achieve");
    case EUnitRaceType::Machine: return LocalizationManager::GetLocalizedText("racetower_machine_achieve");
    case EUnitRaceType::Nature: return LocalizationManager::GetLocalizedText("racetower_nature_achieve");
    case EUnitRaceType::Alien: return LocalizationManager::GetLocalizedText("racetower_alien_achieve");
    case EUnitRaceType::Ancient: return LocalizationManager::GetLocalizedText("racetower_ancient_achieve");
    default: return "-";
  }
}

std::string RaceTowerUtility::GetStageName(int32_t stageID, EUnitRaceType raceType) {
  // The id is reduced to its floor number before formatting: stage 10012 puts 12 into the "floor"
  // text.
  return GetTowerTitle(raceType) + " " + LocalizationManager::GetLocalizedTextFormat("floor", GetStageNumber(stageID));
}

std::string RaceTowerUtility::FormatRewardCount(int32_t remaining, int32_t maximum) {
  return RaceTowerLabelCount("racetower_reward_count", remaining, maximum);
}

std::string RaceTowerUtility::FormatChallengeCount(int32_t remaining, int32_t maximum) {
  return RaceTowerLabelCount("racetower_challenge_count", remaining, maximum);
}

std::string RaceTowerUtility::GetBuffIconPath(EUnitRaceType raceType) {
  // The enumerator's name is the sprite's file name, so Human gives
  // "Sprites/Icon/RaceTowerBuff/Human". Renaming an enumerator means renaming its sprite too.
  return std::string(BUFF_ICON_FOLDER) + engine::EnumToString(raceType);
}

ResourceUtility::SpritePtr RaceTowerUtility::GetBuffIcon(EUnitRaceType raceType) {
  return ResourceUtility::LoadSprite(GetBuffIconPath(raceType));
}

std::string RaceTowerUtility::GetLocalizedDay(int32_t dayOfWeek) {
  // Guards the array index below: 3 reads the key "Wednesday", while -1 or 7 returns an empty
  // text.
  if (dayOfWeek < 0 || dayOfWeek > 6) return {};
  return LocalizationManager::GetLocalizedText(RT_DAY_KEYS[dayOfWeek]);
}

}  // namespace game
