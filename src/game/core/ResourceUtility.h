#pragma once
// Sprite paths built from item kinds, rarities, skins and tiers, and the sprite loads through
// ResourceManager's cache. "{0}" in a path is the enumeration's member name (the decimal number
// for a value that names no member); ids are inserted unchanged — a path that would leave the
// asset root is refused by the asset layer and loads nothing.

#include <string>
#include <string_view>

#include "engine/ui/Color.h"
#include "game/battle/EMinionRarity.h"
#include "game/battle/EUnitType.h"
#include "game/meta/EChipRarityType.h"
#include "game/meta/ECurrencyType.h"
#include "game/meta/ESelectionBoxType.h"
#include "game/meta/ESkinRarity.h"
#include "game/meta/EquipmentRarity.h"
#include "game/meta/EquipmentType.h"
#include "game/modes/ETierType.h"

namespace game {

class ResourceUtility {
 public:
  static std::string GetUnitIconPath(EUnitType unitType);
  static std::string GetEquipmentIconPath(EquipmentType slot);
  static std::string GetEquipmentPictoIconPath(EquipmentType slot);
  static std::string GetEnhancementSlotIcon(EquipmentType slot);
  static std::string GetEnhancementkitIcon(EquipmentType slot);
  static std::string GetEquipmentRarityFramePath(EquipmentRarity rarity);
  static std::string GetChipRarityFramePath(EChipRarityType rarity);
  static std::string GetChipRarityFramePathForChipTypeFrame(EChipRarityType rarity);
  static std::string GetChipIconPath(EChipRarityType rarity);
  static std::string GetSkinRarityFramePath(ESkinRarity rarity);
  static std::string GetSkinRarityFramePathForIconList(ESkinRarity rarity);
  static std::string GetSkinRankFramePath(ESkinRarity rarity);
  static std::string GetSkinRankFramePathForUnitSkin(EChipRarityType rarity);
  static std::string GetSelectionBoxIconPath(ESelectionBoxType boxType);
  static std::string GetWastelandWaterIconPath();

  // The paths behind the sprite loaders of the same name without "Path".
  static std::string GetUnitImagePath(EUnitType unitType);
  static std::string GetUnitSkinIdlePath(std::string_view skinId);
  static std::string GetUnitSkinIconPath(std::string_view skinId);
  static std::string GetVordanSkinIdlePath(std::string_view skinId);
  static std::string GetVordanSkinIconPath(std::string_view skinId);
  static std::string GetVordanSkinSkillIconPath(std::string_view skinId);
  static std::string GetMinionBGImagePath(EMinionRarity rarity);
  static std::string GetTierSpritePath(ETierType tier);

  static engine::Color GetRarityColor(EquipmentRarity rarity);
};

}  // namespace game
