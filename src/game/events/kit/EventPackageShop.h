#pragma once
// The package shop of an event: rows grouped by id into one group with up to four purchase
// paths (free, ad, another currency, store product), purchase limits per day or per season
// counted through PurchaseCounter, and the product-id lookup the store's grant routing uses. The
// shop keeps only the table; the counts live in the event's record and are handed to each call.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/data/events/EventTableRecords.h"
#include "game/events/kit/PurchaseCounter.h"

namespace game {

struct EventPackageGroup {
  explicit EventPackageGroup(int32_t groupId = 0) : GroupId(groupId) {}
  int32_t GroupId = 0;
  std::shared_ptr<const EventPackageDataSO> FreeData;
  std::shared_ptr<const EventPackageDataSO> AdData;
  std::shared_ptr<const EventPackageDataSO> PurchaseData;
  std::shared_ptr<const EventPackageDataSO> IapData;
  // The first slot set, in the order free, ad, purchase, store product.
  std::shared_ptr<const EventPackageDataSO> GetPrimaryData() const;
};

class EventPackageShop {
 public:
  void SetRows(std::vector<std::shared_ptr<const EventPackageDataSO>> rows);
  void Clear();
  const std::vector<std::shared_ptr<const EventPackageDataSO>>& Rows() const { return _rows; }
  const std::vector<EventPackageGroup>& Groups() const { return _groups; }
  // Exact product id; none for an empty or unknown id.
  std::shared_ptr<const EventPackageDataSO> FindByProductId(const std::string& productId) const;

  static int32_t PurchasedCount(const EventPackageDataSO& row, const PurchaseCounter& counter, int64_t dayStamp,
                                int64_t seasonStamp);
  static bool CanPurchase(const EventPackageDataSO* row, const PurchaseCounter& counter, int64_t dayStamp,
                          int64_t seasonStamp);
  static void Count(const EventPackageDataSO& row, PurchaseCounter& counter, int64_t dayStamp, int64_t seasonStamp);
  // Some group's free row (not an ad row) may be taken now.
  bool HasFreeAvailable(const PurchaseCounter& counter, int64_t dayStamp, int64_t seasonStamp) const;

 private:
  std::vector<std::shared_ptr<const EventPackageDataSO>> _rows;
  std::vector<EventPackageGroup> _groups;
  std::map<std::string, std::shared_ptr<const EventPackageDataSO>> _byProductId;
};

}  // namespace game
