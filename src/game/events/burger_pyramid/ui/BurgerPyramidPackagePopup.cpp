/*
 * Connects the package popup to the burger pyramid's shop service through a port that holds no
 * state. Each call finds the manager and its service afresh, so the port keeps no pointer that
 * could go stale between calls. The popup's overrides hand out this port only while a service can
 * be found, and the port's methods still cope if it disappears later.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidPackagePopup.h"

#include <vector>

#include "engine/util/Format.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"
#include "game/events/burger_pyramid/BurgerPyramidShopService.h"

namespace game {

namespace {

// Null covers two cases, no manager at all and a manager without a shop service; callers treat
// them alike.
BurgerPyramidShopService* BurgerShopNow() {
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  return manager != nullptr ? manager->ShopService() : nullptr;
}

// The popup's view of the manager's package service, looked up at every call (so it also serves
// an ad that completes after the popup closed).
class BurgerPyramidShopPort final : public IEventPackageShop {
 public:
  std::vector<PackageRow> PackageRows() const override {
    std::vector<PackageRow> rows;
    if (BurgerPyramidShopService* shop = BurgerShopNow())
      for (const auto& row : shop->GetPackages()) rows.push_back(row);
    return rows;
  }
  bool IsSoldOut(int32_t packageId) override {
    BurgerPyramidShopService* shop = BurgerShopNow();
    return shop != nullptr && shop->IsSoldOut(packageId);
  }
  int32_t GetRemainingPurchaseCount(int32_t packageId) override {
    BurgerPyramidShopService* shop = BurgerShopNow();
    // With no service the count reads as unlimited, in line with IsSoldOut, which answers false
    // then.
    return shop != nullptr ? shop->GetRemainingPurchaseCount(packageId) : BurgerPyramidShopService::UNLIMITED_REMAINING;
  }
  bool ClaimFreePackage(int32_t packageId) override {
    BurgerPyramidShopService* shop = BurgerShopNow();
    return shop != nullptr && shop->ClaimFreePackage(packageId);
  }
  bool CompleteAdPurchase(int32_t packageId) override {
    BurgerPyramidShopService* shop = BurgerShopNow();
    return shop != nullptr && shop->CompleteAdPurchase(packageId);
  }
  engine::Task<bool> PurchasePackageWithCurrencyAsync(int32_t packageId) override {
    BurgerPyramidShopService* shop = BurgerShopNow();
    // Returns a finished task with false, so a caller can await the result without checking for
    // the service.
    if (shop == nullptr) return engine::FromResult(false);
    return shop->PurchasePackageWithCurrencyAsync(packageId);
  }
  bool TryStartIapPurchase(int32_t packageId, PurchaseDone callback) override {
    BurgerPyramidShopService* shop = BurgerShopNow();
    // Without a service the callback is never passed on, so the false result is the caller's only
    // answer.
    return shop != nullptr && shop->TryStartIapPurchase(packageId, std::move(callback));
  }
};

// One shared instance that lives until the program ends, so pointers to it outlast the popup.
BurgerPyramidShopPort& ShopPort() {
  static BurgerPyramidShopPort port;
  return port;
}

IEventPackageShop* PortWhileServed() { return BurgerShopNow() != nullptr ? &ShopPort() : nullptr; }

}  // namespace

IEventPackageShop* BurgerPyramidPackagePopup::Shop() const { return PortWhileServed(); }

// Tests the manager only, so it can be true while Shop returns null because the manager has no
// shop service.
bool BurgerPyramidPackagePopup::HasEventManager() const { return FindManagerQuietly<BurgerPyramidManager>() != nullptr; }

// The returned function captures nothing from the popup, so it can still be called after the popup
// is destroyed.
std::function<IEventPackageShop*()> BurgerPyramidPackagePopup::ShopFinder() const { return [] { return PortWhileServed(); }; }

std::string BurgerPyramidPackagePopup::AdPlacement(int32_t packageId) const {
  // Gives each package its own placement name: package 7 becomes bp_package_shop_7.
  return engine::Format("bp_package_shop_{0}", packageId);
}

}  // namespace game
