/*
 * Connects the shared package popup to the wasteland revival manager. The popup asks for a shop
 * and gets one stateless adapter, which looks the manager up again in every operation and forwards
 * to it. Without a manager the popup gets no shop, and an adapter obtained earlier answers with
 * empty rows, false or an unlimited count.
 */
#include "game/events/wasteland_revival/ui/WastelandRevivalPackagePopup.h"

#include <vector>

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/wasteland_revival/WastelandRevivalManager.h"

namespace game {

namespace {

WastelandRevivalManager* WaterShopManager() { return FindManagerQuietly<WastelandRevivalManager>(); }

// The popup's view of the manager's water packages, looked up at every call (so it also serves
// an ad or a store purchase that completes after the popup closed).
class WaterShopPort final : public IEventPackageShop {
 public:
  std::vector<PackageRow> PackageRows() const override {
    std::vector<PackageRow> rows;
    if (WastelandRevivalManager* manager = WaterShopManager())
      for (const auto& row : manager->GetWaterPackages()) rows.push_back(row);
    return rows;
  }
  bool IsSoldOut(int32_t packageId) override {
    WastelandRevivalManager* manager = WaterShopManager();
    return manager != nullptr && manager->IsWaterPackageSoldOut(packageId);
  }
  int32_t GetRemainingPurchaseCount(int32_t packageId) override {
    WastelandRevivalManager* manager = WaterShopManager();
    // Without a manager the count is unlimited rather than 0, which agrees with IsSoldOut
    // answering false: a missing manager does not read as sold out.
    return manager != nullptr ? manager->GetWaterPackageRemainingCount(packageId) : WastelandRevivalManager::UnlimitedRemaining;
  }
  bool ClaimFreePackage(int32_t packageId) override {
    WastelandRevivalManager* manager = WaterShopManager();
    return manager != nullptr && manager->ClaimWaterPackageFree(packageId);
  }
  bool CompleteAdPurchase(int32_t packageId) override {
    WastelandRevivalManager* manager = WaterShopManager();
    return manager != nullptr && manager->CompleteWaterPackageAdPurchase(packageId);
  }
  engine::Task<bool> PurchasePackageWithCurrencyAsync(int32_t packageId) override {
    WastelandRevivalManager* manager = WaterShopManager();
    if (manager == nullptr) return engine::FromResult(false);
    return manager->PurchaseWaterPackageWithCurrencyAsync(packageId);
  }
  // Without a manager the callback is dropped uncalled, so the caller has to act on the false
  // result instead of waiting for an answer.
  bool TryStartIapPurchase(int32_t packageId, PurchaseDone callback) override {
    WastelandRevivalManager* manager = WaterShopManager();
    return manager != nullptr && manager->TryStartWaterPackageIAPPurchase(packageId, std::move(callback));
  }
};

// The one adapter lives until the program ends, so a pointer to it outlasts the popup that asked
// for it.
WaterShopPort& WaterShopPortInstance() {
  static WaterShopPort port;
  return port;
}

IEventPackageShop* WaterShopWhileServed() { return WaterShopManager() != nullptr ? &WaterShopPortInstance() : nullptr; }

}  // namespace

IEventPackageShop* WastelandRevivalPackagePopup::Shop() const { return WaterShopWhileServed(); }

bool WastelandRevivalPackagePopup::HasEventManager() const { return WaterShopManager() != nullptr; }

// The returned finder captures nothing, the popup included, so it can still be called after the
// popup is gone; it answers null once there is no manager.
std::function<IEventPackageShop*()> WastelandRevivalPackagePopup::ShopFinder() const {
  return [] { return WaterShopWhileServed(); };
}

std::string WastelandRevivalPackagePopup::SlotTitle(int32_t packageId) const {
  // Package 1003 is titled with the localized name followed by " 3".
  return LocalizationManager::GetLocalizedText(TitleKey()) + engine::Format(" {0}", packageId - 1000);
}

std::string WastelandRevivalPackagePopup::AdPlacement(int32_t packageId) const {
  return engine::Format("wr_package_shop_{0}", packageId);
}

}  // namespace game
