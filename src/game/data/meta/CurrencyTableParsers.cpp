#include "game/data/meta/CurrencyTableParsers.h"

#include "engine/util/Enum.h"
#include "game/data/TableParsing.h"

namespace game {

ECurrencyType CurrencyDataSOParser::ParseCurrencyType(int32_t value) { return TableParsing::ValidOr(value, ECurrencyType::None); }

EChipRarityType CurrencyDataSOParser::ParseRarity(int32_t value) {
  return TableParsing::ValidOr(value, EChipRarityType::Common);
}

// Route texts are member names (ignoring case); any other text, a decimal number included, is -1.
std::vector<EAcquisitionRouteType> CurrencyDataSOParser::ConvertRouteTypes(const std::vector<std::string>& names) {
  std::vector<EAcquisitionRouteType> routes;
  routes.reserve(names.size());
  for (const std::string& name : names)
    routes.push_back(engine::EnumFromName<EAcquisitionRouteType>(name, true).value_or(static_cast<EAcquisitionRouteType>(-1)));
  return routes;
}

std::shared_ptr<CurrencyDataSO> CurrencyDataSOParser::FromJson(const CurrencyDataJsonData& row) {
  auto record = std::make_shared<CurrencyDataSO>();
  record->currencyType = ParseCurrencyType(row.currencyType);
  record->rarity = ParseRarity(row.rarity);
  record->currencyTypeS = row.currencyTypeS;
  record->currencyName = row.currencyName;
  record->iconPath = row.iconPath;
  record->description = row.description;
  record->acquisitionPaths = row.acquisitionPaths;
  record->acquisitionRouteTypes = ConvertRouteTypes(row.acquisitionRouteTypes);
  record->iconScale = 0.0f;  // not part of the text form
  return record;
}

std::vector<std::shared_ptr<CurrencyDataSO>> CurrencyDataSOParser::FromJsonList(const std::vector<CurrencyDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

std::shared_ptr<CurrencySettingsDataSO> CurrencySettingsDataSOParser::FromJson(const CurrencySettingsDataSO& row) {
  return std::make_shared<CurrencySettingsDataSO>(row);
}

std::vector<std::shared_ptr<CurrencySettingsDataSO>> CurrencySettingsDataSOParser::FromJsonList(
    const std::vector<CurrencySettingsDataSO>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

std::shared_ptr<StaminaSettingDataSO> StaminaSettingDataSOParser::FromJson(const StaminaSettingDataJsonData& row) {
  auto record = std::make_shared<StaminaSettingDataSO>();
  record->settingID = static_cast<EStaminaSettingID>(row.settingID);
  record->settingName = row.settingName;
  record->value = row.value;
  record->unit = row.unit;
  record->description = row.description;
  return record;
}

std::vector<std::shared_ptr<StaminaSettingDataSO>> StaminaSettingDataSOParser::FromJsonList(
    const std::vector<StaminaSettingDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

std::shared_ptr<StaminaPurchaseDataSO> StaminaPurchaseDataSOParser::FromJson(const StaminaPurchaseDataJsonData& row) {
  return std::make_shared<StaminaPurchaseDataSO>(row);
}

std::vector<std::shared_ptr<StaminaPurchaseDataSO>> StaminaPurchaseDataSOParser::FromJsonList(
    const std::vector<StaminaPurchaseDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

}  // namespace game
