#pragma once
// The newbie package records: a reward row of the table "JsonFiles/NewbiePackage" (one row per
// reward of one day of one product), the product (its rows by day, days in order of first
// appearance). The record's purchase entries (NewbiePackagePurchaseData) are in
// PackageSaveEntries.h.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/util/Json.h"
#include "game/save/SaveRecords.h"

namespace game {

struct NewbiePackageRewardData {
  int32_t index = 0;
  std::string productId;
  int32_t days = 0;
  std::string currencyType;  // an ECurrencyType member name; empty for a chip row
  int32_t amount = 0;
  int32_t chipId = 0;
  VORDAN_JSON_FIELDS(NewbiePackageRewardData, index, productId, days, currencyType, amount, chipId)

  bool IsChipReward() const { return chipId > 0; }
  bool IsCurrencyReward() const { return !currencyType.empty() && amount > 0; }
  // The named currency (exact name or decimal value); -1 when empty or unmatched.
  int32_t GetCurrencyType() const;
};

struct NewbiePackageJsonData {
  std::vector<NewbiePackageRewardData> datas;
  VORDAN_JSON_FIELDS(NewbiePackageJsonData, datas)
};

struct NewbiePackageProductData {
  std::string productId;
  // Day -> its rows, days in order of first appearance.
  std::vector<std::pair<int32_t, std::vector<NewbiePackageRewardData>>> rewardsByDay;

  int32_t TotalDays() const { return static_cast<int32_t>(rewardsByDay.size()); }
  std::vector<NewbiePackageRewardData> GetRewardsForDay(int32_t day) const;
  std::vector<int32_t> Days() const;
};

}  // namespace game
