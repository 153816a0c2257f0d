#pragma once
// The currency table parsers. A currency row's code becomes -1 and its rarity Common when not
// defined (no log); its route names are matched ignoring letter case, a name of no route keeping
// its place as Default (-1). The settings and purchase parsers copy every field. List forms keep
// every row, in order.

#include <memory>
#include <string>
#include <vector>

#include "game/data/meta/CurrencyDataSO.h"

namespace game {

class CurrencyDataSOParser {
 public:
  static std::shared_ptr<CurrencyDataSO> FromJson(const CurrencyDataJsonData& row);
  static std::vector<std::shared_ptr<CurrencyDataSO>> FromJsonList(const std::vector<CurrencyDataJsonData>& rows);
  static ECurrencyType ParseCurrencyType(int32_t value);
  static EChipRarityType ParseRarity(int32_t value);
  static std::vector<EAcquisitionRouteType> ConvertRouteTypes(const std::vector<std::string>& names);
};

class CurrencySettingsDataSOParser {
 public:
  static std::shared_ptr<CurrencySettingsDataSO> FromJson(const CurrencySettingsDataSO& row);
  static std::vector<std::shared_ptr<CurrencySettingsDataSO>> FromJsonList(const std::vector<CurrencySettingsDataSO>& rows);
};

class StaminaSettingDataSOParser {
 public:
  static std::shared_ptr<StaminaSettingDataSO> FromJson(const StaminaSettingDataJsonData& row);
  static std::vector<std::shared_ptr<StaminaSettingDataSO>> FromJsonList(
      const std::vector<StaminaSettingDataJsonData>& rows);
};

class StaminaPurchaseDataSOParser {
 public:
  static std::shared_ptr<StaminaPurchaseDataSO> FromJson(const StaminaPurchaseDataJsonData& row);
  static std::vector<std::shared_ptr<StaminaPurchaseDataSO>> FromJsonList(const std::vector<StaminaPurchaseDataJsonData>& rows);
};

}  // namespace game
