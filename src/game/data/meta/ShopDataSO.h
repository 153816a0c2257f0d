#pragma once
// The rows of every shop that is not an event shop, shipped as data assets (one per row in
// "ScriptableObjects/<table>/"), and the special-price shop's runtime record with its asset form.
// `iconPath` is a sprite path, loaded through the asset database, which refuses a path that could
// leave the assets root.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/EProductType.h"
#include "game/meta/shops/ESelectionBoxType.h"
#include "game/meta/shops/EShopCycleType.h"

namespace game {

#define VORDAN_SHOP_ASSET_(Type, Record, Folder)                 \
  struct Type final : engine::DataAsset, Record {                \
    static constexpr const char* FOLDER = "ScriptableObjects/" Folder; \
    static void RegisterAssetLoader();                           \
  }

struct DailyShopData {
  int32_t itemID = 0;
  std::string itemName;
  std::string itemDescription;
  std::string iconPath;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  std::string costType;  // "Free", "Ad", or the cost currency's ECurrencyType name
  int32_t costAmount = 0;
  int32_t dailyLimit = 0;
  bool isActive = false;
  VORDAN_JSON_FIELDS(DailyShopData, itemID, itemName, itemDescription, iconPath, rewardType, rewardAmount, costType,
                     costAmount, dailyLimit, isActive)
};
VORDAN_SHOP_ASSET_(DailyShopDataSO, DailyShopData, "DailyShopData");

struct DailyShopSettingsData {
  std::string settingID;
  std::string settingDescription;
  int32_t value = 0;
  VORDAN_JSON_FIELDS(DailyShopSettingsData, settingID, settingDescription, value)
};
VORDAN_SHOP_ASSET_(DailyShopSettingsDataSO, DailyShopSettingsData, "DailyShopSettingsData");

struct GemShopData {
  int32_t itemID = 0;
  std::string itemName;
  std::string storeProductID;
  ECurrencyType itemType = ECurrencyType::None;
  int32_t itemAmount = 0;
  VORDAN_JSON_FIELDS(GemShopData, itemID, itemName, storeProductID, itemType, itemAmount)
};
VORDAN_SHOP_ASSET_(GemShopDataSO, GemShopData, "GemShopData");

struct GoldShopData {
  int32_t itemID = 0;
  std::string itemName;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  ECurrencyType costType = ECurrencyType::None;
  std::string iconPath;
  int32_t costAmount = 0;
  int32_t discountRate = 0;
  int32_t dailyLimit = 0;
  bool isActive = false;
  bool isFree = false;
  bool isAd = false;
  VORDAN_JSON_FIELDS(GoldShopData, itemID, itemName, rewardType, rewardAmount, costType, iconPath, costAmount,
                     discountRate, dailyLimit, isActive, isFree, isAd)
};
VORDAN_SHOP_ASSET_(GoldShopDataSO, GoldShopData, "GoldShopData");

struct MaterialShopData {
  int32_t itemID = 0;
  std::string itemName;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  ECurrencyType costType = ECurrencyType::None;
  int32_t costAmount = 0;
  int32_t dailyLimit = 0;
  bool isActive = false;
  VORDAN_JSON_FIELDS(MaterialShopData, itemID, itemName, rewardType, rewardAmount, costType, costAmount, dailyLimit,
                     isActive)
};
VORDAN_SHOP_ASSET_(MaterialShopDataSO, MaterialShopData, "MaterialShopData");

struct TimeLimitedShopData {
  int32_t itemID = 0;
  int32_t order = 0;
  std::string itemName;
  EProductType productType = EProductType::Currency;
  ECurrencyType rewardType = ECurrencyType::None;
  int32_t rewardAmount = 0;
  ECurrencyType costType = ECurrencyType::None;
  EShopCycleType shopCycleType = EShopCycleType::Daily;
  int32_t costAmount = 0;
  int32_t discountRate = 0;
  int32_t dailyLimit = 0;
  bool isActive = false;
  bool isFree = false;
  bool isAd = false;
  int32_t rewardBoxId = 0;  // the selection box sold when productType is SelectionBox
  VORDAN_JSON_FIELDS(TimeLimitedShopData, itemID, order, itemName, productType, rewardType, rewardAmount, costType,
                     shopCycleType, costAmount, discountRate, dailyLimit, isActive, isFree, isAd, rewardBoxId)
};
VORDAN_SHOP_ASSET_(TimeLimitedShopDataSO, TimeLimitedShopData, "TimeLimitedShopData");

struct SelectionBoxData {
  int32_t boxId = 0;
  ESelectionBoxType boxType = ESelectionBoxType::HeroSkin;
  int32_t groupId = 0;     // the group of entries the player chooses from
  std::string boxNameKey;  // text key
  EChipRarityType boxRarity = EChipRarityType::Common;
  VORDAN_JSON_FIELDS(SelectionBoxData, boxId, boxType, groupId, boxNameKey, boxRarity)
};
VORDAN_SHOP_ASSET_(SelectionBoxDataSO, SelectionBoxData, "SelectionBoxData");

struct SelectionBoxGroupData {
  int32_t index = 0;
  int32_t groupId = 0;
  int32_t order = 0;  // a group's entries sort by order, then index
  ECurrencyType currencyType = ECurrencyType::None;
  EChipRarityType currencyRarity = EChipRarityType::Common;
  VORDAN_JSON_FIELDS(SelectionBoxGroupData, index, groupId, order, currencyType, currencyRarity)
};
VORDAN_SHOP_ASSET_(SelectionBoxGroupDataSO, SelectionBoxGroupData, "SelectionBoxGroupData");

// The special-price shop's runtime record (its text form is read by the special-price shop
// manager).
struct SpecialPriceShopDataData {
  int32_t itemID = 0;
  int32_t season = 0;
  int32_t requiredLevel = 0;
  std::string itemName;
  std::vector<ECurrencyType> rewardTypes;
  std::vector<int32_t> rewardAmounts;  // paired with rewardTypes by position
  std::string productID;               // empty for items that are not store purchases
  int32_t dailyLimit = 0;
  int32_t label = 0;
  bool isFree = false;
  int64_t startTimestamp = 0;  // server time, Unix seconds
  int64_t endTimestamp = 0;
  VORDAN_JSON_FIELDS(SpecialPriceShopDataData, itemID, season, requiredLevel, itemName, rewardTypes, rewardAmounts,
                     productID, dailyLimit, label, isFree, startTimestamp, endTimestamp)
};

struct SpecialPriceShopDataSO final : engine::DataAsset, SpecialPriceShopDataData {
  static constexpr const char* FOLDER = "ScriptableObjects/SpecialPriceShopData";
  static void RegisterAssetLoader();
  // The runtime record of this asset, field by field.
  SpecialPriceShopDataData ConvertToData() const { return static_cast<const SpecialPriceShopDataData&>(*this); }
};

#undef VORDAN_SHOP_ASSET_

}  // namespace game
