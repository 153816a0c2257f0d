#pragma once
// The currency tables: the currencies ("CurrencyData": text row `CurrencyDataJsonData`, runtime
// record `CurrencyDataSO`), the currency and stamina settings ("CurrencySettingsData",
// "StaminaSettingData") and the stamina purchase options ("StaminaPurchaseData"); the last three
// have the same fields in text and record (the stamina setting id becomes an EStaminaSettingID).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/meta/currency/EAcquisitionRouteType.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/stamina/EStaminaSettingID.h"

namespace game {

struct CurrencyDataSO {
  ECurrencyType currencyType = ECurrencyType::None;
  std::string iconPath;    // sprite path under the asset root
  float iconScale = 1.0f;  // 0 or less counts as 1 (records read from text hold 0)
  std::string currencyTypeS;  // the currency's code name as text
  std::string memo;           // asset form only
  std::string currencyName;
  EChipRarityType rarity = EChipRarityType::Common;
  std::string description;
  std::vector<std::string> acquisitionPaths;                  // one description per way to obtain it
  std::vector<EAcquisitionRouteType> acquisitionRouteTypes;   // the route of each way, by position
  VORDAN_JSON_FIELDS(CurrencyDataSO, currencyType, iconPath, iconScale, currencyTypeS, memo, currencyName, rarity,
                     description, acquisitionPaths, acquisitionRouteTypes)
};

struct CurrencyDataJsonData {
  int32_t currencyType = 0;
  std::string currencyTypeS;
  std::string currencyName;
  std::string iconPath;
  int32_t rarity = 0;
  std::string description;
  std::vector<std::string> acquisitionPaths;
  std::vector<std::string> acquisitionRouteTypes;  // route names, any letter case
  VORDAN_JSON_FIELDS(CurrencyDataJsonData, currencyType, currencyTypeS, currencyName, iconPath, rarity, description,
                     acquisitionPaths, acquisitionRouteTypes)
};

struct CurrencyDataListWrapper {
  std::vector<CurrencyDataJsonData> datas;
  VORDAN_JSON_FIELDS(CurrencyDataListWrapper, datas)
};

struct CurrencySettingsDataSO {
  std::string settingID;
  std::string settingName;
  int32_t defaultValue = 0;
  std::string description;
  VORDAN_JSON_FIELDS(CurrencySettingsDataSO, settingID, settingName, defaultValue, description)
};

struct CurrencySettingsDataListWrapper {
  std::vector<CurrencySettingsDataSO> datas;
  VORDAN_JSON_FIELDS(CurrencySettingsDataListWrapper, datas)
};

struct StaminaSettingDataJsonData {
  int32_t settingID = 0;
  std::string settingName;
  int32_t value = 0;
  std::string unit;
  std::string description;
  VORDAN_JSON_FIELDS(StaminaSettingDataJsonData, settingID, settingName, value, unit, description)
};

struct StaminaSettingDataListWrapper {
  std::vector<StaminaSettingDataJsonData> datas;
  VORDAN_JSON_FIELDS(StaminaSettingDataListWrapper, datas)
};

struct StaminaSettingDataSO {
  EStaminaSettingID settingID = EStaminaSettingID::MAX_STAMINA;  // copied unchecked
  std::string settingName;
  int32_t value = 0;
  std::string unit;
  std::string description;
  VORDAN_JSON_FIELDS(StaminaSettingDataSO, settingID, settingName, value, unit, description)
};

struct StaminaPurchaseDataSO {
  std::string purchaseID;    // e.g. "STAMINA_GEM_25"
  std::string purchaseType;  // "GEM" or "AD"
  int32_t staminaAmount = 0;
  int32_t gemCost = 0;
  int32_t dailyBaseLimit = 0;
  int32_t maxStackLimit = 0;
  VORDAN_JSON_FIELDS(StaminaPurchaseDataSO, purchaseID, purchaseType, staminaAmount, gemCost, dailyBaseLimit,
                     maxStackLimit)
};

// A row of the synced table "StaminaPurchaseData": the same six fields as the data asset.
using StaminaPurchaseDataJsonData = StaminaPurchaseDataSO;

struct StaminaPurchaseDataListWrapper {
  std::vector<StaminaPurchaseDataJsonData> datas;
  VORDAN_JSON_FIELDS(StaminaPurchaseDataListWrapper, datas)
};

}  // namespace game
