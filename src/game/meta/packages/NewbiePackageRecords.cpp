/*
 * Answers lookups over a newbie package's reward rows and keeps the claim state of bought
 * packages. A purchase entry stores bare day numbers, which are not checked here against the days
 * its product has. The save record is searched by productId, and adding an entry first drops those
 * with the same id, so a lookup finds the latest one.
 */
#include "game/meta/packages/NewbiePackageRecords.h"

#include <algorithm>
#include <utility>

#include "engine/util/Enum.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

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
  // The count is only a quick way out; the loop decides. With totalDays 3, the list {1, 2, 4}
  // passes the count and fails at day 3. A totalDays of 0 gives true.
  if (static_cast<int32_t>(claimedDays.size()) < totalDays) return false;
  for (int32_t day = 1; day <= totalDays; ++day)
    if (!IsDayClaimed(day)) return false;
  return true;
}

const NewbiePackagePurchaseData* NewbiePackageSaveData::GetPurchaseData(const std::string& productId) const {
  const auto found = std::find_if(purchaseDataList.begin(), purchaseDataList.end(),
                                  [&](const NewbiePackagePurchaseData& entry) { return entry.productId == productId; });
  return found == purchaseDataList.end() ? nullptr : &*found;
}

NewbiePackagePurchaseData* NewbiePackageSaveData::GetPurchaseData(const std::string& productId) {
  return const_cast<NewbiePackagePurchaseData*>(std::as_const(*this).GetPurchaseData(productId));
}

// The new entry goes to the end, so an update changes the order, and pointers from GetPurchaseData
// must not be kept across this call.
void NewbiePackageSaveData::AddOrUpdatePurchaseData(const NewbiePackagePurchaseData& entry) {
  purchaseDataList.erase(std::remove_if(purchaseDataList.begin(), purchaseDataList.end(),
                                        [&](const NewbiePackagePurchaseData& e) { return e.productId == entry.productId; }),
                         purchaseDataList.end());
  purchaseDataList.push_back(entry);
}

}  // namespace game
