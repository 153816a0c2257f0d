/*
 * Builds asset paths for icons, frames and skins from enum values and skin ids, and loads the
 * sprites behind them. The path builders are pure string work and never check that an asset
 * exists. The sprite getters pass their path to LoadSprite, which goes through the resource
 * manager and so shares its cache. Currency icons differ: their path and scale come from the
 * currency's data row. A missing root or manager yields a null sprite rather than an error.
 */
#include "game/core/resources/ResourceUtility.h"

#include "engine/util/Enum.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "engine/ui/Graphic.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

namespace {

// Joins prefix, enumerator name and suffix: the chip icon prefix with Common gives
// "Sprites/UI/Chips/item_chip_Common". The enumerator names are therefore part of the asset paths,
// and renaming one changes which sprite is requested.
template <class E>
std::string WithName(std::string_view prefix, E value, std::string_view suffix = {}) {
  std::string path(prefix);
  path += engine::EnumToString(value);
  path += suffix;
  return path;
}

// The id appears twice, as the subfolder and inside the file name: the Vordan folder, prefix
// "skill_" and id "7" give "Sprites/Skin/Vordan/7/skill_7". The folder must already end in a
// slash, because only the one after the id is added here.
std::string SkinPath(std::string_view folder, std::string_view prefix, std::string_view skinId,
                     std::string_view suffix) {
  std::string path(folder);
  path += skinId;
  path += '/';
  path += prefix;
  path += skinId;
  path += suffix;
  return path;
}

constexpr std::string_view UNIT_SKIN_FOLDER = "Sprites/Skin/Unit/";
constexpr std::string_view VORDAN_SKIN_FOLDER = "Sprites/Skin/Vordan/";
// Shared by the equipment, chip and skin rarity frames, so rarities with the same name in those
// enums resolve to the same sprite.
constexpr std::string_view ITEM_FRAME = "Sprites/UI/ItemFrame/UI_frame_item_";
constexpr std::string_view SKIN_RANK_FRAME = "Sprites/UI/Skin/Hero/UI_skin_hero_frame_rank_bg_";

}  // namespace

std::string ResourceUtility::GetUnitIconPath(EUnitType unitType) {
  return WithName("Sprites/UI/Icons/ComboCardFrame/", unitType);
}

std::string ResourceUtility::GetUnitImagePath(EUnitType unitType) { return WithName("Sprites/Units/", unitType); }

std::string ResourceUtility::GetEquipmentIconPath(EquipmentType slot) {
  return WithName("Sprites/UI/Equipment/item_Gear_", slot);
}

std::string ResourceUtility::GetEquipmentPictoIconPath(EquipmentType slot) {
  return WithName("Sprites/UI/Equipment/picto_", slot);
}

std::string ResourceUtility::GetEnhancementSlotIcon(EquipmentType slot) {
  return WithName("Sprites/UI/Equipment/UI_character_item_picto_", slot);
}

std::string ResourceUtility::GetEnhancementkitIcon(EquipmentType slot) {
  return WithName("Sprites/Currency/EnforceKits/item_enforce_", slot);
}

std::string ResourceUtility::GetEquipmentRarityFramePath(EquipmentRarity rarity) { return WithName(ITEM_FRAME, rarity); }

std::string ResourceUtility::GetChipRarityFramePath(EChipRarityType rarity) { return WithName(ITEM_FRAME, rarity); }

// The boxed variant of the item frame: Epic gives "Sprites/UI/ItemFrame/UI_frame_item_Epic_box".
std::string ResourceUtility::GetChipRarityFramePathForChipTypeFrame(EChipRarityType rarity) {
  return WithName(ITEM_FRAME, rarity, "_box");
}

std::string ResourceUtility::GetChipIconPath(EChipRarityType rarity) {
  return WithName("Sprites/UI/Chips/item_chip_", rarity);
}

// Uses the Common chip's icon as the default; it can still be null when the sprite cannot be
// loaded.
ResourceUtility::SpritePtr ResourceUtility::GetDefaultChipIcon() { return LoadSprite(GetChipIconPath(EChipRarityType::Common)); }

std::string ResourceUtility::GetSkinRarityFramePath(ESkinRarity rarity) { return WithName(ITEM_FRAME, rarity); }

std::string ResourceUtility::GetSkinRarityFramePathForIconList(ESkinRarity rarity) {
  return WithName("Sprites/UI/Skin/Hero/UI_skin_hero_frame_", rarity);
}

std::string ResourceUtility::GetSkinRankFramePath(ESkinRarity rarity) { return WithName(SKIN_RANK_FRAME, rarity); }

// Takes a chip rarity but uses the same prefix as GetSkinRankFramePath, so equal rarity names give
// the same frame.
std::string ResourceUtility::GetSkinRankFramePathForUnitSkin(EChipRarityType rarity) {
  return WithName(SKIN_RANK_FRAME, rarity);
}

// The full image and the icon sit in the same skin folder and differ only by "_full": id "7" gives
// "Sprites/Skin/Unit/7/7_full" here and "Sprites/Skin/Unit/7/7" for the icon.
std::string ResourceUtility::GetUnitSkinIdlePath(std::string_view skinId) {
  return SkinPath(UNIT_SKIN_FOLDER, "", skinId, "_full");
}

std::string ResourceUtility::GetUnitSkinIconPath(std::string_view skinId) {
  return SkinPath(UNIT_SKIN_FOLDER, "", skinId, "");
}

std::string ResourceUtility::GetVordanSkinIdlePath(std::string_view skinId) {
  return SkinPath(VORDAN_SKIN_FOLDER, "", skinId, "_full");
}

std::string ResourceUtility::GetVordanSkinIconPath(std::string_view skinId) {
  return SkinPath(VORDAN_SKIN_FOLDER, "", skinId, "");
}

std::string ResourceUtility::GetVordanSkinSkillIconPath(std::string_view skinId) {
  return SkinPath(VORDAN_SKIN_FOLDER, "skill_", skinId, "");
}

std::string ResourceUtility::GetSelectionBoxIconPath(ESelectionBoxType boxType) {
  switch (boxType) {
    case ESelectionBoxType::WeaponSkin: return "Sprites/UI/Equipment/icon_picto_weapon";
    case ESelectionBoxType::UnitSkin: return "Sprites/UI/Equipment/icon_picto_unit";
    case ESelectionBoxType::VordanSKin: return "Sprites/UI/Equipment/icon_picto_vordan";
    case ESelectionBoxType::Currency: return "Sprites/Currency/Gold_Icon";
    // A box type without its own case still gets a usable path, the marine picture.
    default: return "Sprites/UI/Equipment/icon_picto_marine";
  }
}

std::string ResourceUtility::GetWastelandWaterIconPath() { return "Sprites/Currency/Event/icon_water"; }

// The frame of the chip rarity with the same name; Uncommon and anything else use Uncommon.
std::string ResourceUtility::GetMinionBGImagePath(EMinionRarity rarity) {
  // The rarities are matched by name rather than cast, so the two enums need not share numeric
  // values. Epic, for example, ends as "Sprites/UI/ItemFrame/UI_frame_item_Epic".
  EChipRarityType chipRarity = EChipRarityType::Uncommon;
  switch (rarity) {
    case EMinionRarity::Rare: chipRarity = EChipRarityType::Rare; break;
    case EMinionRarity::Epic: chipRarity = EChipRarityType::Epic; break;
    case EMinionRarity::Legendary: chipRarity = EChipRarityType::Legendary; break;
    case EMinionRarity::Mythic: chipRarity = EChipRarityType::Mythic; break;
    default: break;
  }
  return GetChipRarityFramePath(chipRarity);
}

// Note the blank between "dungeon" and "million": that is the sprite's name.
std::string ResourceUtility::GetTierSpritePath(ETierType tier) {
  // Bronze doubles as the fallback for a tier without a case. The words are spelled out in
  // lowercase because the file names are, which rules out appending the enumerator name as
  // WithName does: GrandMaster gives "grandmaster".
  const char* word = "bronze";
  switch (tier) {
    case ETierType::Silver: word = "silver"; break;
    case ETierType::Gold: word = "gold"; break;
    case ETierType::Emerald: word = "emerald"; break;
    case ETierType::Diamond: word = "diamond"; break;
    case ETierType::Master: word = "master"; break;
    case ETierType::GrandMaster: word = "grandmaster"; break;
    case ETierType::Challenger: word = "challenger"; break;
    default: break;
  }
  return std::string("Sprites/HordeTier/icon_dungeon million_") + word;
}

// Channels run from 0 to 1 and alpha is 1 in every case; a rarity not listed comes out white.
engine::Color ResourceUtility::GetRarityColor(EquipmentRarity rarity) {
  switch (rarity) {
    case EquipmentRarity::Common: return {0.8f, 0.8f, 0.8f, 1.0f};
    case EquipmentRarity::Uncommon: return {0.2f, 0.8f, 0.2f, 1.0f};
    case EquipmentRarity::Rare: return {0.2f, 0.2f, 0.8f, 1.0f};
    case EquipmentRarity::Epic: return {0.8f, 0.2f, 0.8f, 1.0f};
    case EquipmentRarity::Legendary: return {1.0f, 1.0f, 0.2f, 1.0f};
    default: return {1.0f, 1.0f, 1.0f, 1.0f};
  }
}

// The common route for every sprite getter here. Null can mean no root object, no resource manager
// or no asset at the path, and callers cannot tell which. A found sprite is cached under the exact
// path, while a failed load is not remembered and is tried again on the next call.
ResourceUtility::SpritePtr ResourceUtility::LoadSprite(std::string_view path) {
  Managers* root = Managers::Instance();
  if (!root) return nullptr;
  auto* resources = root->GetManager<ResourceManager>();
  if (!resources) return nullptr;
  return resources->LoadResource<engine::Sprite>(path);
}

// Like the getters that follow, it pairs a path builder with LoadSprite, so changing the builder
// changes both the published path and the loaded sprite.
ResourceUtility::SpritePtr ResourceUtility::GetUnitImage(EUnitType unitType) {
  return LoadSprite(GetUnitImagePath(unitType));
}

ResourceUtility::SpritePtr ResourceUtility::GetUnitSkinIdle(std::string_view skinId) {
  return LoadSprite(GetUnitSkinIdlePath(skinId));
}

ResourceUtility::SpritePtr ResourceUtility::GetUnitSkinIcon(std::string_view skinId) {
  return LoadSprite(GetUnitSkinIconPath(skinId));
}

ResourceUtility::SpritePtr ResourceUtility::GetVordanSkinIdle(std::string_view skinId) {
  return LoadSprite(GetVordanSkinIdlePath(skinId));
}

ResourceUtility::SpritePtr ResourceUtility::GetVordanSkinIcon(std::string_view skinId) {
  return LoadSprite(GetVordanSkinIconPath(skinId));
}

ResourceUtility::SpritePtr ResourceUtility::GetVordanSkinSkillIcon(std::string_view skinId) {
  return LoadSprite(GetVordanSkinSkillIconPath(skinId));
}

ResourceUtility::SpritePtr ResourceUtility::GetSelectionBoxIcon(ESelectionBoxType boxType) {
  return LoadSprite(GetSelectionBoxIconPath(boxType));
}

ResourceUtility::SpritePtr ResourceUtility::GetWastelandWaterIcon() { return LoadSprite(GetWastelandWaterIconPath()); }

ResourceUtility::SpritePtr ResourceUtility::GetMinionBGImage(EMinionRarity rarity) {
  return LoadSprite(GetMinionBGImagePath(rarity));
}

ResourceUtility::SpritePtr ResourceUtility::GetTierSprite(ETierType tier) { return LoadSprite(GetTierSpritePath(tier)); }

namespace {

// The wallet the game's lookup gives; none without the root object.
CurrencyManager* FindCurrencyManager() {
  // Tested first, so the manager lookup is not attempted without a root object.
  if (Managers::Instance() == nullptr) return nullptr;
  return FindManagerQuietly<CurrencyManager>();
}

}  // namespace

// The icon a currency's row names; nothing without the root, the currency manager, the row or an
// icon path in it (callers keep their own fallback).
ResourceUtility::SpritePtr ResourceUtility::GetCurrencyIcon(ECurrencyType currencyType) {
  CurrencyManager* currencies = FindCurrencyManager();
  // The row is held in a local while its icon path is read and the sprite is loaded.
  auto row = currencies ? currencies->GetCurrencyData(currencyType) : nullptr;
  if (!row || row->iconPath.empty()) return nullptr;
  return LoadSprite(row->iconPath);
}

void ResourceUtility::ApplyCurrencyIconScale(engine::Image* image, const CurrencyDataSO* currencyData) {
  if (!image) return;
  // Only a positive scale from the row is used; a missing row, zero or a negative value falls back
  // to 1. A row with 1.5 gives a local scale of 1.5 on both axes, one with 0 gives 1.
  const float scale = currencyData && currencyData->iconScale > 0.0f ? currencyData->iconScale : 1.0f;
  // Sets the scale instead of multiplying it, so applying it repeatedly does not compound, and an
  // image reused for another currency loses the earlier scale.
  image->transform()->SetLocalScale({scale, scale});
}

void ResourceUtility::ApplyCurrencyIconScale(engine::Image* image, ECurrencyType currencyType) {
  CurrencyManager* currencies = FindCurrencyManager();
  auto row = currencies ? currencies->GetCurrencyData(currencyType) : nullptr;
  // The raw pointer is valid for this call because the local row outlives it. Without a currency
  // manager or a row it is null, and the image goes back to scale 1.
  ApplyCurrencyIconScale(image, row.get());
}

}  // namespace game
