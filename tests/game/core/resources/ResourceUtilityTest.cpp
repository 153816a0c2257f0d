/*
 * Checks the paths and colours that ResourceUtility works out from enum values and skin ids,
 * through static calls that need no engine or fixture. Results are compared only as strings and
 * colours and no asset is loaded, so a pass does not show that a file exists under a path. What
 * happens to unknown values differs between the functions: some put the number into the path,
 * others return the result of a default member, and the colour lookup gives white.
 */
#include "game/core/resources/ResourceUtility.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using RU = ResourceUtility;

// The paths are a fixed prefix joined with the member's name, so renaming an enum member changes
// the file that is looked for. A value without a name appears as its number: unit type 42 ends in
// `/42`. Skin ids are inserted twice, once as folder and once as file name: `marine_a` gives
// `marine_a/marine_a`, with `_full` added for the idle picture.
TEST(ResourceUtilityTest, PathsUseMemberNamesOrNumbers) {
  // The paths are computed while the table is built. One side is a std::string, so the comparison
  // below goes by content and not by pointer.
  const struct {
    std::string path;
    const char* expected;
  } cases[] = {
      {RU::GetUnitIconPath(EUnitType::DrFrost), "Sprites/UI/Icons/ComboCardFrame/DrFrost"},
      {RU::GetUnitImagePath(EUnitType::AirMan), "Sprites/Units/AirMan"},
      {RU::GetUnitIconPath(static_cast<EUnitType>(42)), "Sprites/UI/Icons/ComboCardFrame/42"},
      {RU::GetEquipmentIconPath(EquipmentType::EnergyCore), "Sprites/UI/Equipment/item_Gear_EnergyCore"},
      {RU::GetEquipmentPictoIconPath(EquipmentType::Boots), "Sprites/UI/Equipment/picto_Boots"},
      {RU::GetEnhancementSlotIcon(EquipmentType::Shield), "Sprites/UI/Equipment/UI_character_item_picto_Shield"},
      {RU::GetEnhancementkitIcon(EquipmentType::Weapon), "Sprites/Currency/EnforceKits/item_enforce_Weapon"},
      {RU::GetEquipmentRarityFramePath(EquipmentRarity::Epic), "Sprites/UI/ItemFrame/UI_frame_item_Epic"},
      {RU::GetChipRarityFramePath(EChipRarityType::Transcend), "Sprites/UI/ItemFrame/UI_frame_item_Transcend"},
      {RU::GetChipRarityFramePathForChipTypeFrame(EChipRarityType::Rare),
       "Sprites/UI/ItemFrame/UI_frame_item_Rare_box"},
      {RU::GetChipIconPath(EChipRarityType::Mythic), "Sprites/UI/Chips/item_chip_Mythic"},
      {RU::GetSkinRarityFramePath(ESkinRarity::Mythic), "Sprites/UI/ItemFrame/UI_frame_item_Mythic"},
      {RU::GetSkinRarityFramePathForIconList(ESkinRarity::Legendary),
       "Sprites/UI/Skin/Hero/UI_skin_hero_frame_Legendary"},
      {RU::GetSkinRankFramePath(ESkinRarity::Transcend), "Sprites/UI/Skin/Hero/UI_skin_hero_frame_rank_bg_Transcend"},
      {RU::GetSkinRankFramePathForUnitSkin(EChipRarityType::Epic),
       "Sprites/UI/Skin/Hero/UI_skin_hero_frame_rank_bg_Epic"},
      {RU::GetUnitSkinIdlePath("marine_a"), "Sprites/Skin/Unit/marine_a/marine_a_full"},
      {RU::GetUnitSkinIconPath("marine_a"), "Sprites/Skin/Unit/marine_a/marine_a"},
      {RU::GetVordanSkinIdlePath("v1"), "Sprites/Skin/Vordan/v1/v1_full"},
      {RU::GetVordanSkinIconPath("v1"), "Sprites/Skin/Vordan/v1/v1"},
      {RU::GetVordanSkinSkillIconPath("v1"), "Sprites/Skin/Vordan/v1/skill_v1"},
      {RU::GetWastelandWaterIconPath(), "Sprites/Currency/Event/icon_water"},
  };
  // No extra text is needed on failure: the two printed paths already tell which row it was.
  for (const auto& c : cases) EXPECT_EQ(c.path, c.expected);
}

// Unlike the paths built from names, these lookups never put a number into the result. A value
// they do not know gets an existing member's picture.
TEST(ResourceUtilityTest, SelectionBoxAndTierPathsFallBackToTheirDefaults) {
  EXPECT_EQ(RU::GetSelectionBoxIconPath(ESelectionBoxType::HeroSkin), "Sprites/UI/Equipment/icon_picto_marine");
  EXPECT_EQ(RU::GetSelectionBoxIconPath(ESelectionBoxType::WeaponSkin), "Sprites/UI/Equipment/icon_picto_weapon");
  EXPECT_EQ(RU::GetSelectionBoxIconPath(ESelectionBoxType::UnitSkin), "Sprites/UI/Equipment/icon_picto_unit");
  EXPECT_EQ(RU::GetSelectionBoxIconPath(ESelectionBoxType::VordanSKin), "Sprites/UI/Equipment/icon_picto_vordan");
  EXPECT_EQ(RU::GetSelectionBoxIconPath(ESelectionBoxType::Currency), "Sprites/Currency/Gold_Icon");
  // The value 9 gets the same picture as HeroSkin.
  EXPECT_EQ(RU::GetSelectionBoxIconPath(static_cast<ESelectionBoxType>(9)), "Sprites/UI/Equipment/icon_picto_marine");

  // Expected three times: for Bronze itself, for None, which has no picture of its own, and for 8,
  // which has no tier. The space is part of the path and must match exactly.
  const std::string bronze = "Sprites/HordeTier/icon_dungeon million_bronze";
  EXPECT_EQ(RU::GetTierSpritePath(ETierType::Bronze), bronze);
  EXPECT_EQ(RU::GetTierSpritePath(ETierType::None), bronze);
  EXPECT_EQ(RU::GetTierSpritePath(static_cast<ETierType>(8)), bronze);
  EXPECT_EQ(RU::GetTierSpritePath(ETierType::GrandMaster), "Sprites/HordeTier/icon_dungeon million_grandmaster");

  EXPECT_EQ(RU::GetMinionBGImagePath(EMinionRarity::Uncommon), "Sprites/UI/ItemFrame/UI_frame_item_Uncommon");
  EXPECT_EQ(RU::GetMinionBGImagePath(EMinionRarity::Mythic), "Sprites/UI/ItemFrame/UI_frame_item_Mythic");
  // A negative value falls back to Uncommon as well, so the lookup has to cope with values below
  // the first member and not only above the last.
  EXPECT_EQ(RU::GetMinionBGImagePath(static_cast<EMinionRarity>(-1)), "Sprites/UI/ItemFrame/UI_frame_item_Uncommon");
}

TEST(ResourceUtilityTest, RarityColours) {
  using engine::Color;
  EXPECT_EQ(RU::GetRarityColor(EquipmentRarity::Common), Color(0.8f, 0.8f, 0.8f, 1.0f));
  EXPECT_EQ(RU::GetRarityColor(EquipmentRarity::Uncommon), Color(0.2f, 0.8f, 0.2f, 1.0f));
  EXPECT_EQ(RU::GetRarityColor(EquipmentRarity::Rare), Color(0.2f, 0.2f, 0.8f, 1.0f));
  EXPECT_EQ(RU::GetRarityColor(EquipmentRarity::Epic), Color(0.8f, 0.2f, 0.8f, 1.0f));
  EXPECT_EQ(RU::GetRarityColor(EquipmentRarity::Legendary), Color(1.0f, 1.0f, 0.2f, 1.0f));
  // White differs from every colour listed above, including Common's grey of 0.8, so an unknown
  // rarity can be told from a known one on screen.
  EXPECT_EQ(RU::GetRarityColor(static_cast<EquipmentRarity>(5)), Color::White());
}

}  // namespace
}  // namespace game
