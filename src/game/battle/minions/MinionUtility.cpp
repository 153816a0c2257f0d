/*
 * Turns a minion's rarity, race or skill into what the screens show: colour codes, localised text
 * and sprites. The text functions first map the enum to a key or colour code and pass it on to the
 * localisation and text helpers. The sprite functions mostly build a resource path and send it
 * through Load. The class keeps no state here.
 */
#include "game/battle/minions/MinionUtility.h"

#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/data/meta/MinionTableRecords.h"

namespace game {

namespace {

// Only the const is cast away. The result shares ownership with the loaded sprite and is no copy,
// so changing it changes the sprite for its other holders.
MinionUtility::SpritePtr Load(std::string_view path) {
  return std::const_pointer_cast<engine::Sprite>(ResourceUtility::LoadSprite(path));
}

}  // namespace

const char* MinionUtility::ColorCodeOf(EMinionRarity rarity) {
  switch (rarity) {
    case EMinionRarity::Rare: return rareColorTextCode;
    case EMinionRarity::Epic: return epicColorTextCode;
    case EMinionRarity::Legendary: return legendaryColorTextCode;
    case EMinionRarity::Mythic: return mythicColorTextCode;
    // Uncommon and values outside the enum share this colour.
    default: return uncommonColorTextCode;
  }
}

const char* MinionUtility::RarityKeyOf(EMinionRarity rarity) {
  switch (rarity) {
    case EMinionRarity::Uncommon: return "equipment_rarity_uncommon";
    case EMinionRarity::Rare: return "equipment_rarity_rare";
    case EMinionRarity::Epic: return "equipment_rarity_epic";
    case EMinionRarity::Legendary: return "grade_5";
    case EMinionRarity::Mythic: return "grade_6";
  }
  // Reached only by a value outside the five rarities; Uncommon has its own key above.
  return "grade_2";
}

// The key numbers do not follow the order of the cases, so they cannot be derived from the enum
// value. A race not listed gets "type_5".
const char* MinionUtility::RaceKeyOf(EUnitRaceType race) {
  switch (race) {
    case EUnitRaceType::Machine: return "type_1";
    case EUnitRaceType::Nature: return "type_4";
    case EUnitRaceType::Alien: return "type_2";
    case EUnitRaceType::Ancient: return "type_3";
    default: return "type_5";
  }
}

std::string MinionUtility::GetColoredStringByRarity(std::string_view text, EMinionRarity rarity) {
  return TextUtility::ColorText(text, ColorCodeOf(rarity));
}

std::string MinionUtility::GetLocalizedRarity(EMinionRarity rarity) {
  return LocalizationManager::GetLocalizedText(RarityKeyOf(rarity));
}

std::string MinionUtility::GetLocalizedWithColoredByRarity(EMinionRarity rarity) {
  // Localised first and coloured afterwards, because the lookup needs the bare key without colour
  // markup.
  return GetColoredStringByRarity(GetLocalizedRarity(rarity), rarity);
}

std::string MinionUtility::GetRaceType(EUnitRaceType race) { return LocalizationManager::GetLocalizedText(RaceKeyOf(race)); }

std::string MinionUtility::LevelFramePathOf(EMinionRarity rarity) {
  // The space in "level frame" belongs to the path, and so do the uneven suffixes: Uncommon loads
  // "high" and Mythic loads "Unique" with a capital.
  const std::string base = "Sprites/UI/Minion/MinionLevelFrame/UI_minion_level frame_";
  switch (rarity) {
    case EMinionRarity::Uncommon: return base + "high";
    case EMinionRarity::Rare: return base + "rare";
    case EMinionRarity::Epic: return base + "epic";
    case EMinionRarity::Legendary: return base + "legendary";
    case EMinionRarity::Mythic: return base + "Unique";
  }
  return base + "common";
}

MinionUtility::SpritePtr MinionUtility::GetMinionLevelFrameSprtie(EMinionRarity rarity) {
  return Load(LevelFramePathOf(rarity));
}

MinionUtility::SpritePtr MinionUtility::GetMinionSkillFrameByRarity(EMinionRarity rarity) {
  // The suffix is the enum's own text, so renaming a rarity changes which path is loaded.
  return Load("Sprites/UI/ItemFrame/UI_frame_item_" + engine::EnumToString(rarity));
}

// The race is not used; one frame serves them all.
MinionUtility::SpritePtr MinionUtility::GetFrameByRaceType(EUnitRaceType) {
  return Load("Sprites/UI/Minion/MinionRaceFrame/UI_minion_tribe frame");
}

MinionUtility::SpritePtr MinionUtility::GetRaritySprite(EMinionRarity rarity) {
  return std::const_pointer_cast<engine::Sprite>(ResourceUtility::GetMinionBGImage(rarity));
}

MinionUtility::SpritePtr MinionUtility::GetMinionSkillIcon(const MinionSkillDataSO* skill) {
  // No skill or an empty icon path gives null without trying a load, so callers must accept a null
  // sprite.
  if (skill == nullptr || skill->iconPath.empty()) return nullptr;
  return Load(skill->iconPath);
}

}  // namespace game
