#pragma once
// The burger pyramid's ticket packages ("BurgerPyramidPackageData"): each pays event tickets
// (BurgerPyramidCurrency) and is taken free, by a watched ad, for another currency or as a store
// product, within a limit counted per day (Daily) or per season (every other cycle) in the
// manager's record through the kit's PurchaseCounter. A limit below 0 is unlimited; a limit of 0
// is sold out from the start (never claimable, lights no badge). A package that could not be
// granted (no positive reward, no wallet, a record that cannot be played on) is refused before
// anything is paid; a grant the wallet refuses after a currency payment gives the payment back.
// A completed store purchase is always granted and counted (even past the limit or after the
// season). Each grant shows the tickets paid in the reward popup.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/data/events/EventTableRecords.h"
#include "game/events/kit/PurchaseLimit.h"

namespace game {

class BurgerPyramidManager;

class BurgerPyramidShopService {
 public:
  using Row = std::shared_ptr<const BurgerPyramidPackageDataSO>;
  using PurchaseCallback = std::function<void(bool success, const std::string& messageKey)>;
  static constexpr int32_t UNLIMITED_REMAINING = PackagePurchaseLimit::UNLIMITED_REMAINING;
  // The store catalogue's copy of the package rows (its store products are registered from here).
  static constexpr const char* PACKAGE_DATA_PATH = "ScriptableObjects/BurgerPyramidPackageData";

  void Initialize(BurgerPyramidManager* manager, std::function<bool()> isEventActive);
  void Dispose();
  void EnsureDailyResetIfNeeded();
  void OnDailyReset(bool saveAfter = true);
  void OnSeasonChanged(int32_t newSeason);

  // Sorted by id; the first row of an id wins.
  const std::vector<Row>& GetPackages() const { return _packages; }
  bool TryGetPackage(int32_t packageId, Row& package) const;
  bool TryGetPackageByProductId(const std::string& productId, Row& package) const;
  bool IsEventActive() const { return _isEventActive && _isEventActive(); }

  int32_t GetPurchasedCount(const Row& package);
  bool CanPurchase(const Row& package);
  bool IsSoldOut(const Row& package);
  bool IsSoldOut(int32_t packageId);
  // 0 for an unknown id, UNLIMITED_REMAINING for a package without limit (below 0).
  int32_t GetRemainingPurchaseCount(int32_t packageId);
  bool HasFreePackageAvailable();

  bool ClaimFreePackage(int32_t packageId);
  // After the rewarded ad reported success.
  bool CompleteAdPurchase(int32_t packageId);
  // Already complete when returned.
  engine::Task<bool> PurchasePackageWithCurrencyAsync(int32_t packageId);
  // Hands the product to the store; the tickets arrive through OnIapProductPurchased.
  bool TryStartIapPurchase(int32_t packageId, PurchaseCallback callback);
  // The store's grant of a verified purchase; false for a product no row sells or a refused grant.
  bool OnIapProductPurchased(const std::string& productId);

  void SetRowsForTests(std::vector<Row> rows) { SetRows(std::move(rows)); }

 private:
  void SetRows(std::vector<Row> rows);
  bool FreeOrAdPath(int32_t packageId, EPurchaseType type);
  bool PurchasePackageWithCurrencyInternal(int32_t packageId);
  // Whether a grant of `package` can go through now (checked before anything is paid).
  bool CanGrant(const Row& package) const;
  bool GrantPackageReward(const Row& package);
  void IncrementPurchaseCount(const Row& package);
  void ShowRewardPopup(int32_t amount);
  static void ShowSoldOutToast();
  void RefreshRedDot();
  int64_t TodayStamp() const;

  BurgerPyramidManager* _manager = nullptr;
  std::function<bool()> _isEventActive;
  std::vector<Row> _packages;
  std::map<int32_t, Row> _packageById;
  std::map<std::string, Row> _packageByProductId;
};

}  // namespace game
