#pragma once
// Sprite paths built from item kinds, rarities, skins and tiers, and the sprite loads through
// ResourceManager's cache. "{0}" in a path is the enumeration's member name (the decimal number
// for a value that names no member); ids are inserted unchanged — a path that would leave the
// asset root is refused by the asset layer and loads nothing.

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

#include "engine/ui/Color.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/ESelectionBoxType.h"
#include "game/meta/skins/ESkinRarity.h"
#include "game/meta/equipment/EquipmentRarity.h"
#include "game/meta/equipment/EquipmentType.h"
#include "game/modes/horde/ETierType.h"

namespace engine {
class Image;
}

namespace game {

struct CurrencyDataSO;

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

  using SpritePtr = std::shared_ptr<const engine::Sprite>;

  // The sprite at the path through ResourceManager; nothing without the root object or the
  // resource manager. Every sprite loader below goes through it.
  static SpritePtr LoadSprite(std::string_view path);
  // The chip picture a chip widget falls back on (the common chip's).
  static SpritePtr GetDefaultChipIcon();
  static SpritePtr GetUnitImage(EUnitType unitType);
  static SpritePtr GetUnitSkinIdle(std::string_view skinId);
  static SpritePtr GetUnitSkinIcon(std::string_view skinId);
  static SpritePtr GetVordanSkinIdle(std::string_view skinId);
  static SpritePtr GetVordanSkinIcon(std::string_view skinId);
  static SpritePtr GetVordanSkinSkillIcon(std::string_view skinId);
  static SpritePtr GetSelectionBoxIcon(ESelectionBoxType boxType);
  static SpritePtr GetWastelandWaterIcon();
  static SpritePtr GetMinionBGImage(EMinionRarity rarity);
  static SpritePtr GetTierSprite(ETierType tier);

  // The sprite at the currency's `iconPath`; nothing without the root object, the currency
  // manager or the currency's row.
  static SpritePtr GetCurrencyIcon(ECurrencyType currencyType);
  // Scales the image by the row's `iconScale` (1 when the row is missing or the scale is 0 or less).
  static void ApplyCurrencyIconScale(engine::Image* image, const CurrencyDataSO* currencyData);
  static void ApplyCurrencyIconScale(engine::Image* image, ECurrencyType currencyType);
};

}  // namespace game
