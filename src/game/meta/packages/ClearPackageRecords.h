#pragma once
// The stage-clear package records: a reward row of the table "JsonFiles/ClearPackage" and a
// product (the rows of one id). The record's purchase entries (ClearPackagePurchaseData) are in
// PackageSaveEntries.h.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Json.h"
#include "game/save/SaveRecords.h"

namespace game {

// A row is a chip reward when chipId is above 0, and a currency reward when currencyType is set
// and amount is above 0; the two are independent (the grant gives a row that is both its chip
// only, the card shows both).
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
  bool IsCurrencyReward() const { return !currencyType.empty() && amount > 0; }
  // The named currency (case-sensitive name or decimal value); -1 when empty or unmatched.
  int32_t GetCurrencyType() const;
};

// The rows of one product id: the first row gives the required stage and the label.
struct ClearPackageProductData {
  std::string productId;
  int32_t requiredStageId = 0;
  std::string label;
  std::vector<ClearPackageRewardData> rewards;

  ClearPackageProductData() = default;
  ClearPackageProductData(std::string id, int32_t stage, std::string text)
      : productId(std::move(id)), requiredStageId(stage), label(std::move(text)) {}
  // The rows themselves, in table order.
  const std::vector<ClearPackageRewardData>& GetAllRewards() const { return rewards; }
};

}  // namespace game
