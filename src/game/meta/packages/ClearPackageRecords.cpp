/*
 * Turns a row's currency name into its enum value and keeps the saved purchase and popup lists
 * free of repeated ids. The lists are plain vectors searched from the front. Each adding method
 * first asks the matching query and appends only when the id is absent, so adding twice has the
 * effect of adding once.
 */
#include "game/meta/packages/ClearPackageRecords.h"

#include <algorithm>
#include <optional>

#include "engine/util/Enum.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/save/SaveRecords.h"

namespace game {

int32_t ClearPackageRewardData::GetCurrencyType() const {
  if (currencyType.empty()) return -1;
  const std::optional<ECurrencyType> parsed = engine::EnumTryParse<ECurrencyType>(currencyType);
  return parsed ? static_cast<int32_t>(*parsed) : -1;
}

namespace {
bool ClearPackageListHas(const std::vector<std::string>& ids, const std::string& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

const ClearPackagePurchaseData* ClearPackageSaveData::GetPurchaseData(const std::string& productId) const {
  const auto found = std::find_if(purchaseDataList.begin(), purchaseDataList.end(),
                                  [&](const ClearPackagePurchaseData& entry) { return entry.productId == productId; });
  // The pointer refers into the vector, so a later AddPurchaseData that appends may invalidate it.
  return found == purchaseDataList.end() ? nullptr : &*found;
}

void ClearPackageSaveData::AddPurchaseData(const ClearPackagePurchaseData& entry) {
  // A second entry for the same product is dropped, which keeps the time of the first purchase.
  if (!IsPurchased(entry.productId)) purchaseDataList.push_back(entry);
}

bool ClearPackageSaveData::HasShownUnlockPopup(const std::string& productId) const {
  return ClearPackageListHas(shownUnlockPopupProductIds, productId);
}

void ClearPackageSaveData::MarkUnlockPopupShown(const std::string& productId) {
  if (!HasShownUnlockPopup(productId)) shownUnlockPopupProductIds.push_back(productId);
}

bool ClearPackageSaveData::HasShownHighTierForcedPopup(const std::string& productId) const {
  return ClearPackageListHas(shownHighTierForcedPopupProductIds, productId);
}

void ClearPackageSaveData::MarkHighTierForcedPopupShown(const std::string& productId) {
  if (!HasShownHighTierForcedPopup(productId)) shownHighTierForcedPopupProductIds.push_back(productId);
}

}  // namespace game
