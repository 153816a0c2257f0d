#include "game/meta/packages/NewbiePackageRecords.h"

#include <algorithm>

#include "engine/util/Enum.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

int32_t NewbiePackageRewardData::GetCurrencyType() const {
  if (currencyType.empty()) return -1;
  const std::optional<ECurrencyType> parsed = engine::EnumTryParse<ECurrencyType>(currencyType);
  return parsed ? static_cast<int32_t>(*parsed) : -1;
}

std::vector<NewbiePackageRewardData> NewbiePackageProductData::GetRewardsForDay(int32_t day) const {
  for (const auto& [number, rows] : rewardsByDay)
    if (number == day) return rows;
  return {};
}

std::vector<int32_t> NewbiePackageProductData::Days() const {
  std::vector<int32_t> days;
  for (const auto& entry : rewardsByDay) days.push_back(entry.first);
  return days;
}

bool NewbiePackagePurchaseData::IsDayClaimed(int32_t day) const {
  return std::find(claimedDays.begin(), claimedDays.end(), day) != claimedDays.end();
}

void NewbiePackagePurchaseData::ClaimDay(int32_t day) {
  if (!IsDayClaimed(day)) claimedDays.push_back(day);
}

bool NewbiePackagePurchaseData::IsAllDaysClaimed(int32_t totalDays) const {
  if (static_cast<int32_t>(claimedDays.size()) < totalDays) return false;
  for (int32_t day = 1; day <= totalDays; ++day)
    if (!IsDayClaimed(day)) return false;
  return true;
}

std::vector<NewbiePackagePurchaseData> NewbiePackagePurchaseData::ReadAll(const NewbiePackageSaveData& record) {
  std::vector<NewbiePackagePurchaseData> entries;
  for (const SaveEntryJson& json : record.purchaseDataList) {
    std::optional<NewbiePackagePurchaseData> entry = engine::json::FromJson<NewbiePackagePurchaseData>(json);
    if (entry && !entry->productId.empty()) entries.push_back(std::move(*entry));
  }
  return entries;
}

std::vector<SaveEntryJson> NewbiePackagePurchaseData::WriteAll(const std::vector<NewbiePackagePurchaseData>& entries) {
  std::vector<SaveEntryJson> list;
  for (const NewbiePackagePurchaseData& entry : entries) list.push_back(engine::json::ToJson(entry));
  return list;
}

}  // namespace game
