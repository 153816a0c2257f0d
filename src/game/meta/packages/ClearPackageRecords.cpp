#include "game/meta/packages/ClearPackageRecords.h"

#include <optional>

#include "engine/util/Enum.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

int32_t ClearPackageRewardData::GetCurrencyTypeValue() const {
  if (currencyType.empty()) return -1;
  const std::optional<ECurrencyType> parsed = engine::EnumTryParse<ECurrencyType>(currencyType);
  return parsed ? static_cast<int32_t>(*parsed) : -1;
}

std::vector<ClearPackagePurchaseData> ClearPackagePurchaseData::ReadAll(const ClearPackageSaveData& record) {
  std::vector<ClearPackagePurchaseData> purchases;
  for (const SaveEntryJson& entry : record.purchaseDataList) {
    std::optional<ClearPackagePurchaseData> purchase = engine::json::FromJson<ClearPackagePurchaseData>(entry);
    if (purchase && !purchase->productId.empty()) purchases.push_back(std::move(*purchase));
  }
  return purchases;
}

SaveEntryJson ClearPackagePurchaseData::ToEntry(const ClearPackagePurchaseData& purchase) {
  return engine::json::ToJson(purchase);
}

}  // namespace game
