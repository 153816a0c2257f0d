#pragma once
// The stage-clear package records: a reward row of the table "JsonFiles/ClearPackage" and a
// product (the rows of one id). The record's purchase entries (ClearPackagePurchaseData) are in
// PackageSaveEntries.h.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/save/SaveRecords.h"

namespace game {

// A row is a chip reward when chipId is above 0, otherwise a currency reward when currencyType
// names a currency (or gives its value) and amount is above 0.
struct ClearPackageRewardData {
  int32_t index = 0;
  std::string productId;
  int32_t requiredStageId = 0;
  std::string currencyType;
  std::string label;
  int32_t amount = 0;
  int32_t chipId = 0;
  VORDAN_JSON_FIELDS(ClearPackageRewardData, index, productId, requiredStageId, currencyType, label, amount, chipId)

  bool IsChipReward() const { return chipId > 0; }
  bool IsCurrencyReward() const { return !IsChipReward() && !currencyType.empty() && amount > 0; }
  // The named currency (case-sensitive name or decimal value); -1 when empty or unmatched.
  int32_t GetCurrencyTypeValue() const;
};

// The rows of one product id: the first row gives the required stage and the label.
struct ClearPackageProductData {
  std::string productId;
  int32_t requiredStageId = 0;
  std::string label;
  std::vector<ClearPackageRewardData> rewards;
};

}  // namespace game
