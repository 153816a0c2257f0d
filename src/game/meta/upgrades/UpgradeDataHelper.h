#pragma once
// Reads the unit upgrade rows (BaseUpgradeDataSO) through generic data-asset references: prices,
// level, display labels and parameter values, affordability and the last level. It also turns a
// row's display labels (the Korean names of its `uiTypeList`) into the parameter keys of its
// `parametersJson`, through the text asset "JsonFiles/UIParameterMapping"
// ({"datas":[{"koreanName":…,"englishName":…}, …]}), read once per process on the first lookup.
//
// Every operation that reads a row casts the reference first; a reference that is not a row logs
// "업그레이드 데이터가 BaseUpgradeDataSO 타입이 아닙니다: <name>" at each access and reads as a
// neutral row (prices 0, level 1, no labels, parameters "0"). Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class AssetDatabase;
}

namespace game {

class CurrencyManager;

struct UIParameterMappingData {
  std::string koreanName;
  std::string englishName;
  VORDAN_JSON_FIELDS(UIParameterMappingData, koreanName, englishName)
};

struct UIParameterMappingContainer {
  std::vector<UIParameterMappingData> datas;
  VORDAN_JSON_FIELDS(UIParameterMappingContainer, datas)
};

// One display row of the unit detail panel.
struct UpgradeUIParam {
  std::string paramName;     // the parameter key
  std::string currentValue;  // at the unit's current level
  std::string nextValue;     // at the next level; the current value at the last level
  bool isMaxLevel = false;   // no next level
};

class UpgradeDataHelper {
 public:
  using AssetRef = std::shared_ptr<const engine::DataAsset>;
  using Row = std::shared_ptr<const BaseUpgradeDataSO>;

  static constexpr const char* MAPPING_PATH = "JsonFiles/UIParameterMapping";

  // Fills the mapping once (a missing or unreadable file leaves it empty or partial).
  static void InitializeParameterMapping();
  // The mapped key; else the fallback key; else the label itself.
  static std::string GetParameterKey(const std::string& displayLabel);
  // "damage" for "폭발 피해"; nothing for any other label.
  static std::optional<std::string> GetFallbackParameterName(const std::string& displayLabel);

  static Row CastToBaseUpgrade(const AssetRef& asset);
  static int32_t GetGoldCost(const AssetRef& asset);
  static int32_t GetKitCost(const AssetRef& asset);
  static int32_t GetLevel(const AssetRef& asset);
  static std::vector<std::string> GetUITypeList(const AssetRef& asset);
  // Gold for the row's price and, only when that holds, the kit; no purchase popup.
  static bool CanAfford(const AssetRef& asset, CurrencyManager& currencyManager, ECurrencyType kitType);
  // The row's parameter text ("0" for a reference that is not a row); "damageRadius" missing or
  // "0" reads the row's "explosionRadius".
  static std::string GetParameterValue(const AssetRef& asset, const std::string& parameterKey);
  // True when no row of the list has the level after the current row's.
  static bool IsMaxLevel(const AssetRef& currentAsset, const std::vector<AssetRef>& allUpgradeData);
  // The display rows of a current row's labels, with the next row's values (none at the top).
  static std::vector<UpgradeUIParam> BuildDisplayParams(const AssetRef& currentAsset, const AssetRef& nextAsset);

  // Tests: forget the mapping and read it from this database (the default one when null).
  static void ResetMappingForTests(engine::AssetDatabase* database = nullptr);
  static size_t MappingSize() { return Mapping().size(); }

 private:
  static std::map<std::string, std::string>& Mapping();
};

}  // namespace game
