#pragma once
// The Ark module package: three modules of the player's choice for one store purchase
// ("tq_module_ark_1"). It is on sale from the first unlock of the paid Ark pass for 24 hours
// (never past the season's end), once a season, while at least three modules are selectable
// (not owned, not banned this season, not a paid reward of the Ark pass).
//
// The pick is checked (exactly three distinct selectable modules) and stored in the Ark record
// (pendingModulePackageSelection) before the store is asked; the store's verified completion
// calls GrantPurchase, which grants exactly the stored pick. A grant that cannot complete (no
// pick, a module banned since, no server clock) answers false, keeps the pick, and the purchase
// stays pending on the server to be granted at the next start. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/TimeSpan.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/modes/ark/ArkServiceLinks.h"
#include "game/server/records/ArkRecords.h"

namespace game {

class ArkModulePackageService {
 public:
  static constexpr const char* IAP_PRODUCT_ID = "tq_module_ark_1";
  static constexpr int32_t REQUIRED_SELECTION_COUNT = 3;
  static constexpr int32_t PACKAGE_WINDOW_HOURS = 24;

  using PurchaseCallback = std::function<void(bool success, const std::string& message)>;

  // An empty callable is a missing service.
  struct Links {
    ArkSaveGetter getSaveData;
    ArkSaveRequest save;
    std::function<const ArkSeasonData*()> currentSeason;
    std::function<std::optional<engine::DateTime>()> serverNow;  // unscaled; none without a clock
    std::function<bool()> isArkScheduleActive;
    std::function<std::vector<std::shared_ptr<ArkModuleDataSO>>()> allModules;
    std::function<bool(int32_t)> isModuleBanned;
    std::function<bool(int32_t)> isModuleOwned;
    std::function<void(int32_t)> addModule;
    std::function<std::set<int32_t>()> passPaidModuleIds;
    std::function<bool()> isStoreReady;
    std::function<void(const std::string&, PurchaseCallback)> requestStorePurchase;
  };

  explicit ArkModulePackageService(Links links);

  bool IsVisible() const;
  bool IsPurchasedThisSeason() const;
  bool HasPaidArkPassUnlocked() const;
  int32_t CountUnownedNonBannedModules() const;
  std::vector<std::shared_ptr<ArkModuleDataSO>> GetSelectableModules() const;
  std::vector<std::shared_ptr<ArkModuleDataSO>> GetOwnedNonBannedModules() const;
  std::optional<engine::DateTime> GetPaidArkPassUnlockUtc() const;
  std::optional<engine::DateTime> GetSeasonEndUtc() const;
  static engine::DateTime GetSundayUtcMidnight(const engine::DateTime& mondayUtcMidnight);
  std::optional<engine::DateTime> GetPackageEndUtc() const;
  engine::TimeSpan GetRemainingVisibleTime() const;
  void TryRecordPaidArkPassUnlockTime();
  std::vector<int32_t> GetPurchasedModuleIds() const;
  std::vector<int32_t> GetPendingSelection();
  void SetPendingSelection(const std::vector<int32_t>& moduleIds);
  bool ValidatePurchaseRequest(const std::vector<int32_t>* moduleIds, std::string& failReason) const;
  void RequestPurchase(const std::vector<int32_t>& moduleIds, PurchaseCallback onComplete);
  bool GrantPurchase();

 private:
  bool IsSelectable(int32_t moduleId, const std::set<int32_t>& passRewards) const;
  std::set<int32_t> PassRewards() const { return _links.passPaidModuleIds ? _links.passPaidModuleIds() : std::set<int32_t>{}; }
  ArkSaveDataType* Record() const { return _links.getSaveData ? _links.getSaveData() : nullptr; }
  void PublishVisibilityChanged() const;

  Links _links;
};

}  // namespace game
