#pragma once
// What every relic screen shares: grade colours, frames and sprites, the race and unit text keys,
// and a relic's effect text (the skill lines of a Mythic relic with a skill; otherwise its attack,
// race attack and, from Legendary, unit damage lines).

#include <memory>
#include <string>

#include "engine/ui/Color.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"

namespace game {

class RelicManager;

class RelicUtility {
 public:
  static const engine::Color _rareNameColor;
  static const engine::Color _epicNameColor;
  static const engine::Color _legendaryNameColor;
  static const engine::Color _mythicNameColor;

  // Epic's colour for any value that is not Rare, Legendary or Mythic.
  static engine::Color GetColorByRelicGrade(ERelicGrade grade);
  // The colour as "RRGGBB" (for rich-text colour tags).
  static std::string GetColorHexByRelicGrade(ERelicGrade grade);
  // None for a missing definition or an empty icon path.
  static ResourceUtility::SpritePtr GetRelicIcon(const RelicData* relic);
  static std::string GetRelicGradeBackgroundPath(ERelicGrade grade);
  static ResourceUtility::SpritePtr GetRelicGradeBackground(ERelicGrade grade);
  // The chip frame of the grade: Mythic, Legendary, else Epic.
  static ResourceUtility::SpritePtr GetRelicItemBG(ERelicGrade grade);
  static std::string GetRaceAtkKey(EUnitRaceType race);
  static std::string GetUnitDamageKey(EUnitType unitType);
  // The unit-damage text of the unit with every "{value}" replaced by `value`.
  static std::string UnitDamageText(EUnitType unitType, const std::string& value);
  // The localised skill line of a skill row ("" without a description key).
  static std::string SkillLine(const RelicSkillDataData& row);
  // The relic's effect text; "" when any argument is missing.
  static std::string GetRelicDesc(const RelicData* relic, const RelicSaveData* record, const RelicManager* manager);
};

}  // namespace game
