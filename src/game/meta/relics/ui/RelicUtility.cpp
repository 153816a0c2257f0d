/*
 * Turns a relic's grade, race and unit type into colours, sprites and localisation keys, and
 * composes the effect text shown for it. The lookups are switches with a default, so an unlisted
 * value still gets a usable answer. The sprite getters build a path and hand it to
 * ResourceUtility. The effect text is the one longer path: it reads rank and level rows from the
 * RelicManager passed in, picks keys through the lookups here and joins the lines. Nothing is
 * cached, so each call reflects the record as it stands.
 */
#include "game/meta/relics/ui/RelicUtility.h"

#include <vector>

#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/relics/RelicManager.h"

namespace game {

// Written as byte values over 255: 60, 190 and 241 are 3C, BE and F1 in hex.
const engine::Color RelicUtility::_rareNameColor{60.0f / 255.0f, 190.0f / 255.0f, 241.0f / 255.0f, 1.0f};
const engine::Color RelicUtility::_epicNameColor{0.6f, 0.2f, 0.8f, 1.0f};
const engine::Color RelicUtility::_legendaryNameColor{1.0f, 0.8f, 0.0f, 1.0f};
const engine::Color RelicUtility::_mythicNameColor{1.0f, 0.2f, 0.2f, 1.0f};

engine::Color RelicUtility::GetColorByRelicGrade(ERelicGrade grade) {
  switch (grade) {
    case ERelicGrade::Rare: return _rareNameColor;
    case ERelicGrade::Legendary: return _legendaryNameColor;
    case ERelicGrade::Mythic: return _mythicNameColor;
    // Epic has no case of its own; it shares this branch with unlisted values, so a new grade
    // looks like Epic until it gets a case.
    default: return _epicNameColor;
  }
}

std::string RelicUtility::GetColorHexByRelicGrade(ERelicGrade grade) {
  // Keeps the first six characters, so an alpha part after them is dropped. A shorter string would
  // pass through unchanged, as substr from 0 does not throw.
  return GetColorByRelicGrade(grade).ToHex().substr(0, 6);
}

ResourceUtility::SpritePtr RelicUtility::GetRelicIcon(const RelicData* relic) {
  // The null test must come first, because the second test reads through the pointer.
  if (relic == nullptr || relic->iconPath.empty()) return nullptr;
  return ResourceUtility::LoadSprite(relic->iconPath);
}

std::string RelicUtility::GetRelicGradeBackgroundPath(ERelicGrade grade) {
  switch (grade) {
    case ERelicGrade::Rare: return "Sprites/UI/Relic/UI_legacy_lobby_frame_rare";
    case ERelicGrade::Legendary: return "Sprites/UI/Relic/UI_legacy_lobby_frame_legendary";
    // The Mythic file name ends in "Unique", so these paths cannot be derived from the grade's
    // name.
    case ERelicGrade::Mythic: return "Sprites/UI/Relic/UI_legacy_lobby_frame_Unique";
    default: return "Sprites/UI/Relic/UI_legacy_lobby_frame_epic";
  }
}

ResourceUtility::SpritePtr RelicUtility::GetRelicGradeBackground(ERelicGrade grade) {
  return ResourceUtility::LoadSprite(GetRelicGradeBackgroundPath(grade));
}

ResourceUtility::SpritePtr RelicUtility::GetRelicItemBG(ERelicGrade grade) {
  // Rare has no branch here and takes the Epic chip frame, although the colour and background
  // switches give it its own entry.
  const EChipRarityType rarity = grade == ERelicGrade::Mythic      ? EChipRarityType::Mythic
                                 : grade == ERelicGrade::Legendary ? EChipRarityType::Legendary
                                                                   : EChipRarityType::Epic;
  return ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(rarity));
}

std::string RelicUtility::GetRaceAtkKey(EUnitRaceType race) {
  switch (race) {
    case EUnitRaceType::Machine: return "attack_machine";
    case EUnitRaceType::Nature: return "attack_nature";
    case EUnitRaceType::Alien: return "attack_alien";
    case EUnitRaceType::Ancient: return "attack_ancient";
    // Human is the fallback, so an unlisted race also reads as human attack.
    default: return "attack_human";
  }
}

std::string RelicUtility::GetUnitDamageKey(EUnitType unitType) {
  switch (unitType) {
    case EUnitType::Archon: return "chipeffect_66";
    case EUnitType::DrFrost: return "chipeffect_73";
    case EUnitType::Marauder: return "chipeffect_62";
    case EUnitType::Templer: return "chipeffect_87";
    case EUnitType::Dragoon: return "chipeffect_57";
    case EUnitType::Vessel: return "chipeffect_77";
    case EUnitType::Carrier: return "chipeffect_90";
    case EUnitType::Ninja: return "chipeffect_53";
    case EUnitType::Thor: return "chipeffect_71";
    case EUnitType::AirMan: return "chipeffect_82";
    // The key numbers follow no order that could be computed, so a new unit type needs its own
    // case or it shows this fallback text.
    default: return "chipeffect_39";
  }
}

std::string RelicUtility::UnitDamageText(EUnitType unitType, const std::string& value) {
  // The text holds a named placeholder, so it is read as it is rather than through the formatter.
  const std::string text = LocalizationManager::GetLocalizedText(GetUnitDamageKey(unitType));
  return engine::str::ReplaceAll(text, "{value}", value);
}

std::string RelicUtility::SkillLine(const RelicSkillDataData& row) {
  // The empty result lets GetRelicDesc skip the row instead of adding a blank line.
  if (row.skllDesc.empty()) return "";
  return LocalizationManager::GetLocalizedTextFormat(row.skllDesc, row.arg1, row.arg2, row.arg3, row.arg4, row.arg5,
                                                      row.arg6, row.arg7);
}

std::string RelicUtility::GetRelicDesc(const RelicData* relic, const RelicSaveData* record, const RelicManager* manager) {
  if (relic == nullptr || record == nullptr || manager == nullptr) return "";
  std::string text;
  // A Mythic relic with a skill returns from this branch, so the attack lines below are not added
  // for it. A Mythic relic whose skill type is None falls through and is described by its stats.
  if (relic->grade == ERelicGrade::Mythic && relic->skillType != ERelicSkillType::None) {
    for (const RelicSkillDataData& row : manager->GetRelicSkillDataList(relic->skillType, record->currentRank)) {
      const std::string line = SkillLine(row);
      // Each line brings its own newline; TrimEnd then removes the one after the last line.
      if (!line.empty()) text += line + "\n";
    }
    return engine::str::TrimEnd(text);
  }
  // The row is chosen by the definition's grade and the record's rank. A missing row or an attack
  // of 0 adds no line; an attack of 30 adds the "ui_attack" text followed by " +30".
  if (const RelicRankupDataData* rank = manager->GetRankupData(relic->grade, record->currentRank); rank && rank->atk > 0)
    text += engine::Format("{0} +{1}", LocalizationManager::GetLocalizedText("ui_attack"), rank->atk) + "\n";
  // This row depends on the enhance level alone, while the race only selects the label.
  if (const RelicUpgradeDataData* level = manager->GetUpgradeData(record->enhanceLevel); level && level->typeATK > 0)
    text += engine::Format("{0} +{1}", LocalizationManager::GetLocalizedText(GetRaceAtkKey(relic->raceType)), level->typeATK) +
            "\n";
  if (relic->grade == ERelicGrade::Legendary || relic->grade == ERelicGrade::Mythic) {
    const float bonus = relic->GetUnitDamageBonus(record->currentRank);
    // One decimal is kept, so a bonus of 12 is inserted as "12.0". No newline is needed because
    // this is the last line.
    if (bonus > 0.0f) text += UnitDamageText(relic->unitType, engine::Format("{0:F1}", bonus));
  }
  return engine::str::TrimEnd(text);
}

}  // namespace game
