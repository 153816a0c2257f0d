#pragma once
// The curtain-call packages over the event kit's package shop: rows of
// "ScriptableObjects/CurtainCallPackageData" grouped by id (free, ad, currency and store-product
// paths), counts per day or per season in the event's record, the daily reset on a synchronised
// server clock only (until then the day of the last reset counts as today), and the grant of a
// store product by its exact id. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/curtaincall/CurtainCallModuleBase.h"
#include "game/events/kit/EventPackageShop.h"

namespace game {

struct CurtainCallSaveData;
using CurtainCallPackageGroup = EventPackageGroup;

class CurtainCallShopService final : public CurtainCallModuleBase {
 public:
  static constexpr const char* PACKAGE_DATA_PATH = "ScriptableObjects/CurtainCallPackageData";

  const std::vector<CurtainCallPackageGroup>& GetPackageGroups() const { return _shop.Groups(); }
  void EnsureDailyResetIfNeeded();
  bool HasFreePackageAvailable() const;
  bool CanPurchase(const EventPackageDataSO* row) const;
  int32_t GetPurchasedCount(const EventPackageDataSO* row) const;
  void IncrementPurchasedCount(const EventPackageDataSO* row, bool forceImmediateSave);
  std::shared_ptr<const EventPackageDataSO> TryGetPackageByProductId(const std::string& productId) const {
    return _shop.FindByProductId(productId);
  }
  bool OnIapProductPurchased(const std::string& productId);

  void LoadPackageData();
  void SetRowsForTests(std::vector<std::shared_ptr<const EventPackageDataSO>> rows);

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  CurtainCallSaveData* Record() const;
  engine::DateTime GetToday() const;
  int64_t ResolveSeasonStamp() const;
  bool GrantPackageReward(const EventPackageDataSO& row);
  void ShowRewardPopup(int32_t amount);
  void RefreshRedDots();

  EventPackageShop _shop;
  std::optional<std::vector<std::shared_ptr<const EventPackageDataSO>>> _rowsFromTests;
};

}  // namespace game
