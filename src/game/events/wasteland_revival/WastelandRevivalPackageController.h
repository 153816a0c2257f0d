#pragma once
// The wasteland revival's water packages (the data assets under
// "ScriptableObjects/WastelandRevivalEventPackageData"; none found is an empty shop, and nothing
// is logged): each pays water and is taken free, by a watched ad, for another currency or as a
// store product, within a limit counted per day (Daily) or per season (every other cycle) in the
// manager's record through the kit's PurchaseCounter. A limit below 0 is unlimited; a limit of 0
// is sold out from the start. The manager owns the daily stamp and calls OnDailyReset on the first
// check of a new day and OnSeasonChanged at a season change.
//
// Loading also copies legacy purchase counts kept in the event shop's lists into the package
// lists: only entries of a package id, only the first entry of an id, and only where the package
// list has no entry for it yet (the source lists stay as they are; the copies leave with the
// record's next save).
//
// A grant counts only when the water arrived: a refused grant counts no purchase, gives a
// currency price back, and reaches the store's grant routing as a failure.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/kit/EPurchaseType.h"
#include "game/events/kit/PurchaseLimit.h"

namespace game {

class ServerTimeManager;
class WastelandRevivalManager;

class WastelandRevivalPackageController {
 public:
  using Row = std::shared_ptr<const WastelandRevivalEventPackageDataSO>;
  using PurchaseCallback = std::function<void(bool success, const std::string& message)>;
  static constexpr const char* PackageResourcePath = "ScriptableObjects/WastelandRevivalEventPackageData";
  static constexpr int32_t UNLIMITED_REMAINING = PackagePurchaseLimit::UNLIMITED_REMAINING;

  void Initialize(WastelandRevivalManager* manager, std::function<bool()> isEventActive);
  void Dispose();
  void OnDailyReset(bool saveAfter = true);
  void OnSeasonChanged(int32_t newSeason);

  // Sorted by id; the first row of an id wins.
  const std::vector<Row>& GetPackages() const { return _packages; }
  bool TryGetPackage(int32_t packageId, Row& package) const;
  bool TryGetPackageByProductId(const std::string& productId, Row& package) const;
  bool IsEventActive() const { return _isEventActive && _isEventActive(); }

  int32_t GetPurchasedCount(const Row& package) const;
  bool IsSoldOut(const Row& package) const;
  bool IsSoldOut(int32_t packageId) const;
  // 0 for an unknown id, UNLIMITED_REMAINING for a package without limit (below 0).
  int32_t GetRemainingPurchaseCount(int32_t packageId) const;

  bool ClaimFreePackage(int32_t packageId);
  // After the rewarded ad reported success.
  bool CompleteAdPurchase(int32_t packageId);
  // Already complete when returned.
  engine::Task<bool> PurchasePackageWithCurrencyAsync(int32_t packageId);
  // Hands the product to the store; the water arrives through OnIapProductPurchased.
  bool TryStartIapPurchase(int32_t packageId, PurchaseCallback callback);
  // The store's grant of a verified purchase: true when a row sells it and its water arrived.
  bool OnIapProductPurchased(const std::string& productId);

  void SetRowsForTests(std::vector<Row> rows);

 private:
  void LoadPackages();
  void SetRows(std::vector<Row> rows);
  void MigrateLegacyPurchaseRecords();
  bool FreeOrAdPath(int32_t packageId, EPurchaseType type);
  bool PurchaseWithCurrency(int32_t packageId);
  bool GrantPackageReward(const Row& package);
  void IncrementPurchaseCount(const Row& package);
  void ShowRewardPopup(int32_t amount);
  int64_t TodayStamp() const;

  std::vector<Row> _packages;
  std::map<int32_t, Row> _packageById;
  std::map<std::string, Row> _packageByProductId;
  std::set<int32_t> _packageIds;
  WastelandRevivalManager* _manager = nullptr;
  std::function<bool()> _isEventActive;
  ServerTimeManager* _serverTimeManager = nullptr;
};

}  // namespace game
