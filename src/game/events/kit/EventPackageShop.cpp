/*
 * Sorts package rows into one group per id and answers purchase questions against counts the
 * caller supplies. SetRows rebuilds the groups and the product index together, so they always
 * describe the same table. The purchase checks take the counter and both stamps with each call,
 * and the row's cycle type goes to the counter with them.
 */
#include "game/events/kit/EventPackageShop.h"

#include "game/events/kit/PurchaseLimit.h"

namespace game {

std::shared_ptr<const EventPackageDataSO> EventPackageGroup::GetPrimaryData() const {
  if (FreeData) return FreeData;
  if (AdData) return AdData;
  if (PurchaseData) return PurchaseData;
  return IapData;
}

void EventPackageShop::Clear() {
  _rows.clear();
  _groups.clear();
  _byProductId.clear();
}

// Groups come out in ascending id, whatever the row order, because they are gathered in a map
// first. Rows of id 7 free, id 3 store product and id 7 ad give group 3, then group 7 with its
// free and ad slots filled. When two rows claim the same slot, the later one wins.
void EventPackageShop::SetRows(std::vector<std::shared_ptr<const EventPackageDataSO>> rows) {
  Clear();
  _rows = std::move(rows);
  std::map<int32_t, EventPackageGroup> groups;
  for (const auto& row : _rows) {
    // Null rows get no group but stay in the list Rows() returns.
    if (!row) continue;
    auto [it, added] = groups.try_emplace(row->id, row->id);
    EventPackageGroup& group = it->second;
    if (row->purchaseType == EPurchaseType::IAP && !row->iapProductId.empty()) _byProductId[row->iapProductId] = row;
    switch (row->purchaseType) {
      case EPurchaseType::Purchase:
        group.PurchaseData = row;
        break;
      // A free row flagged as an ad fills the ad slot, which keeps it out of HasFreeAvailable.
      case EPurchaseType::Free:
        (row->isAd ? group.AdData : group.FreeData) = row;
        break;
      case EPurchaseType::Ad:
        group.AdData = row;
        break;
      case EPurchaseType::IAP:
        group.IapData = row;
        break;
      default:
        break;
    }
  }
  for (auto& [id, group] : groups) _groups.push_back(std::move(group));
}

std::shared_ptr<const EventPackageDataSO> EventPackageShop::FindByProductId(const std::string& productId) const {
  if (productId.empty()) return nullptr;
  const auto it = _byProductId.find(productId);
  return it == _byProductId.end() ? nullptr : it->second;
}

int32_t EventPackageShop::PurchasedCount(const EventPackageDataSO& row, const PurchaseCounter& counter,
                                         int64_t dayStamp, int64_t seasonStamp) {
  return counter.Count(row.shopCycleType, row.id, dayStamp, seasonStamp);
}

bool EventPackageShop::CanPurchase(const EventPackageDataSO* row, const PurchaseCounter& counter, int64_t dayStamp,
                                   int64_t seasonStamp) {
  return row != nullptr && !PurchaseLimit::IsReached(row->purchaseLimit, PurchasedCount(*row, counter, dayStamp, seasonStamp));
}

// Adds to the count without testing the limit, so CanPurchase must be asked beforehand.
void EventPackageShop::Count(const EventPackageDataSO& row, PurchaseCounter& counter, int64_t dayStamp,
                             int64_t seasonStamp) {
  counter.Increment(row.shopCycleType, row.id, dayStamp, seasonStamp);
}

bool EventPackageShop::HasFreeAvailable(const PurchaseCounter& counter, int64_t dayStamp, int64_t seasonStamp) const {
  for (const EventPackageGroup& group : _groups) {
    const auto& row = group.FreeData;
    if (row && row->purchaseType == EPurchaseType::Free && !row->isAd &&
        CanPurchase(row.get(), counter, dayStamp, seasonStamp))
      return true;
  }
  return false;
}

}  // namespace game
