/*
 * Gives callers plain values from generic asset references by casting at each access, so they need
 * not handle a wrong type themselves. Label lookups use a process-wide map that fills itself on
 * first use and stays until a test resets it. BuildDisplayParams joins the two: labels from the
 * current row become keys, and the keys pick texts from the current and next rows.
 */
#include "game/meta/upgrades/UpgradeDataHelper.h"

#include <exception>

#include "engine/assets/AssetDatabase.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

namespace {

bool _isInitialized = false;
engine::AssetDatabase* _mappingDatabase = nullptr;  // tests; the default database otherwise

std::string UpgradeNameOf(const UpgradeDataHelper::AssetRef& asset) { return asset ? asset->name() : std::string(); }

}  // namespace

// A static local is built on first use, so the map exists even if another static object asks for
// it during start-up.
std::map<std::string, std::string>& UpgradeDataHelper::Mapping() {
  static std::map<std::string, std::string> mapping;
  return mapping;
}

// The database is only borrowed and must outlive the next lookup, which is when the file is read
// again.
void UpgradeDataHelper::ResetMappingForTests(engine::AssetDatabase* database) {
  Mapping().clear();
  _isInitialized = false;
  _mappingDatabase = database;
}

void UpgradeDataHelper::InitializeParameterMapping() {
  if (_isInitialized) return;
  Mapping().clear();
  try {
    engine::AssetDatabase& database = _mappingDatabase != nullptr ? *_mappingDatabase : engine::AssetDatabase::Default();
    auto text = database.Load<engine::TextAsset>(MAPPING_PATH);
    if (text) {
      auto container = engine::json::FromJsonText<UIParameterMappingContainer>(std::string(text->textWithoutBom()));
      // Thrown to the handler below, which logs it; the lookup then goes on with an empty map.
      if (!container) throw std::runtime_error("JSON을 읽을 수 없습니다");
      for (const UIParameterMappingData& entry : container->datas) {
        // An entry with either name empty is skipped, and when a Korean name repeats, the last
        // entry wins.
        if (!entry.koreanName.empty() && !entry.englishName.empty()) Mapping()[entry.koreanName] = entry.englishName;
      }
    }
  } catch (...) {
    RLog::LogError("UIParameterMapping 초기화 실패: " + RLog::MessageOf(std::current_exception()));
  }
  // Set after a failure too, so a missing or broken file is tried once instead of at each label.
  _isInitialized = true;
}

std::string UpgradeDataHelper::GetParameterKey(const std::string& displayLabel) {
  InitializeParameterMapping();
  if (auto found = Mapping().find(displayLabel); found != Mapping().end()) return found->second;
  if (auto fallback = GetFallbackParameterName(displayLabel)) return *fallback;
  return displayLabel;
}

std::optional<std::string> UpgradeDataHelper::GetFallbackParameterName(const std::string& displayLabel) {
  if (displayLabel == "폭발 피해") return std::string("damage");
  return std::nullopt;
}

// A null reference takes the same path as a wrong type: the cast gives null and the error is
// logged with an empty name.
UpgradeDataHelper::Row UpgradeDataHelper::CastToBaseUpgrade(const AssetRef& asset) {
  Row row = std::dynamic_pointer_cast<const BaseUpgradeDataSO>(asset);
  if (!row) RLog::LogError("업그레이드 데이터가 BaseUpgradeDataSO 타입이 아닙니다: " + UpgradeNameOf(asset));
  return row;
}

int32_t UpgradeDataHelper::GetGoldCost(const AssetRef& asset) {
  Row row = CastToBaseUpgrade(asset);
  return row ? row->goldCost : 0;
}

int32_t UpgradeDataHelper::GetKitCost(const AssetRef& asset) {
  Row row = CastToBaseUpgrade(asset);
  return row ? row->kitCost : 0;
}

int32_t UpgradeDataHelper::GetLevel(const AssetRef& asset) {
  Row row = CastToBaseUpgrade(asset);
  return row ? row->level : 1;
}

std::vector<std::string> UpgradeDataHelper::GetUITypeList(const AssetRef& asset) {
  Row row = CastToBaseUpgrade(asset);
  return row ? row->uiTypeList : std::vector<std::string>{};
}

bool UpgradeDataHelper::CanAfford(const AssetRef& asset, CurrencyManager& currencyManager, ECurrencyType kitType) {
  // One cast serves both prices, so a wrong reference logs once here rather than once for each
  // price.
  Row row = CastToBaseUpgrade(asset);
  const int32_t gold = row ? row->goldCost : 0;
  const int32_t kit = row ? row->kitCost : 0;
  return currencyManager.CanAfford(ECurrencyType::Gold, gold, false) && currencyManager.CanAfford(kitType, kit, false);
}

std::string UpgradeDataHelper::GetParameterValue(const AssetRef& asset, const std::string& parameterKey) {
  Row row = CastToBaseUpgrade(asset);
  if (!row) {
    RLog::LogError("BaseUpgradeDataSO 캐스팅 실패: " + UpgradeNameOf(asset));
    return "0";
  }
  std::string value = row->GetParameterValue(parameterKey);
  // The test compares text, so "0" falls back to the other key but "0.0" counts as a real value.
  if (parameterKey == "damageRadius" && (value.empty() || value == "0")) return row->GetParameterValue("explosionRadius");
  return value;
}

// Looks for exactly the next level, so a gap ends the ladder: with rows 1, 2 and 4, level 2 is
// already the last. UnitUpgradeManager also buys only level + 1, so both agree.
bool UpgradeDataHelper::IsMaxLevel(const AssetRef& currentAsset, const std::vector<AssetRef>& allUpgradeData) {
  const int32_t next = GetLevel(currentAsset) + 1;
  for (const AssetRef& row : allUpgradeData) {
    if (GetLevel(row) == next) return false;
  }
  return true;
}

std::vector<UpgradeUIParam> UpgradeDataHelper::BuildDisplayParams(const AssetRef& currentAsset,
                                                                  const AssetRef& nextAsset) {
  std::vector<UpgradeUIParam> rows;
  // The current row alone decides which labels appear and in what order; a label found only in the
  // next row is not shown.
  for (const std::string& label : GetUITypeList(currentAsset)) {
    UpgradeUIParam param;
    param.paramName = GetParameterKey(label);
    param.currentValue = GetParameterValue(currentAsset, param.paramName);
    param.isMaxLevel = nextAsset == nullptr;
    param.nextValue = nextAsset ? GetParameterValue(nextAsset, param.paramName) : param.currentValue;
    rows.push_back(std::move(param));
  }
  return rows;
}

}  // namespace game
