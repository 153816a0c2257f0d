#pragma once
// What an event's ticket-package popup asks of the event's package service: the rows, their
// sold-out state and remaining count, and the four purchase paths. The lucky events' and the
// burger pyramid's services answer it, so one popup serves them all.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/data/events/EventTableRecords.h"

namespace game {

class IEventPackageShop {
 public:
  using PackageRow = std::shared_ptr<const EventPackageDataSO>;
  using PurchaseDone = std::function<void(bool success, const std::string& messageKey)>;

  virtual ~IEventPackageShop() = default;
  virtual std::vector<PackageRow> PackageRows() const = 0;
  virtual bool IsSoldOut(int32_t packageId) = 0;
  virtual int32_t GetRemainingPurchaseCount(int32_t packageId) = 0;
  virtual bool ClaimFreePackage(int32_t packageId) = 0;
  virtual bool CompleteAdPurchase(int32_t packageId) = 0;
  virtual engine::Task<bool> PurchasePackageWithCurrencyAsync(int32_t packageId) = 0;
  virtual bool TryStartIapPurchase(int32_t packageId, PurchaseDone callback) = 0;
};

}  // namespace game
