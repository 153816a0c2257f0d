#pragma once
// Newbie packages (a scene-component manager): a short series of one-time packages for new
// players. Buying one opens its reward calendar: day N can be claimed from the purchase moment +
// (N - 1) x 24 h of the server's unscaled time, and a due day waits until it is claimed, one by one
// or all at once. The order of a package is the number formed by its product id's trailing digits:
// 1 to 3 are always offered, 4 once `Feature_VordanUpgrade` is unlocked, none other. The table
// "JsonFiles/NewbiePackage" ships with the game; the record "newbiepackage" keeps each purchase
// with its moment and claimed days.
//
// The grant by product type calls PurchasePackage, which records the purchase (the receipt is
// reported delivered with the record) and answers false for an id not in the table or a package
// already bought. A claim grants a day's rows (a row that names no chip or currency is skipped; a
// row the wallet cannot take refuses the claim), marks the day and queues the wallet, the chips
// and the record in one save batch; it answers true for a claim it granted. Now is
// ServerTimeManager.NowUnscaled, or the device's UTC clock without it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/packages/NewbiePackageRecords.h"

namespace game {

class NewbiePackageManager : public BaseManager {
 public:
  static constexpr const char* JSON_PATH = "JsonFiles/NewbiePackage";
  static constexpr int32_t NO_ORDER = 2147483647;

  engine::Event<std::string> OnPackagePurchased;
  engine::Event<std::string, int32_t> OnRewardClaimed;
  engine::Event<> OnPackageStateChanged;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void LoadPackageData(std::string_view text);

  std::vector<std::string> GetAllProductIds() const { return _productOrder; }
  std::vector<std::string> GetUnlockedProductIds() const;
  const NewbiePackageProductData* GetProductData(const std::string& productId) const;
  bool IsPurchased(const std::string& productId) const { return _saveData->IsPurchased(productId); }
  bool IsDayClaimed(const std::string& productId, int32_t day) const;
  bool CanClaimDay(const std::string& productId, int32_t day) const;
  std::vector<int32_t> GetClaimableDays(const std::string& productId) const;
  std::optional<engine::DateTime> GetNextClaimTime(const std::string& productId, int32_t day) const;
  bool IsAllDaysClaimed(const std::string& productId) const;
  bool IsAllPackagesPurchased() const;
  bool IsAllPackagesCompleted() const;
  bool ShouldHidePackage(const std::string& productId) const;
  bool IsProductUnlocked(const std::string& productId) const;
  static int32_t GetPackageOrder(const std::string& productId);

  // Records a bought package; true when it was recorded now.
  bool PurchasePackage(const std::string& productId);
  engine::Task<bool> ClaimDayReward(std::string productId, int32_t day, bool showRewardPopup);
  engine::Task<bool> ClaimAllAvailableRewards(std::string productId, bool showRewardPopup);

  // The live record.
  const std::shared_ptr<NewbiePackageSaveData>& GetSaveData() const { return _saveData; }
  // The moment the calendar is read at (the screens count down on it).
  engine::DateTime CurrentTime() const { return Now(); }
  void LoadFromSaveData(const NewbiePackageSaveData* record);

 protected:
  virtual engine::DateTime Now() const;
  virtual bool IsVordanUpgradeUnlocked() const;

 private:
  const NewbiePackagePurchaseData* FindPurchase(const std::string& productId) const;
  NewbiePackagePurchaseData* FindPurchase(const std::string& productId);
  // Grants the due days' rows and marks them; the days granted, empty when nothing was.
  std::vector<int32_t> GrantDays(const std::string& productId, const std::vector<int32_t>& days,
                                 const char* callerName, RewardMap& total, std::vector<Chip>& chips);
  void FinishClaim(const std::string& productId, const std::vector<int32_t>& days, bool showRewardPopup,
                   const RewardMap& total, const std::vector<Chip>& chips);
  void SaveRecordAsync();

  std::vector<std::string> _productOrder;
  std::map<std::string, NewbiePackageProductData> _productDataMap;
  std::shared_ptr<NewbiePackageSaveData> _saveData = std::make_shared<NewbiePackageSaveData>();
};

}  // namespace game
