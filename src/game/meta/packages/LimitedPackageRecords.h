#pragma once
// The limited package records: the product built from the rows of one id of the table
// "JsonFiles/LimitedPackage" (the first row gives the unlock fields), and LimitedPackageRecord,
// the operations over the record "limitedpackage" with their look-up caches (product id ->
// entry). The record's three kinds of entries are in PackageSaveEntries.h; entries without a
// product id are ignored. The caches are never saved and are rebuilt from the lists when missing. Times are stored date-times (DateTime::ToBinary) of the server's unscaled time.
// None of the operations saves: saving is LimitedPackageManager's.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/save/SaveRecords.h"

namespace game {

struct LimitedPackageJsonData {
  std::vector<LimitedPackageData> datas;
  VORDAN_JSON_FIELDS(LimitedPackageJsonData, datas)
};

struct LimitedPackageProductData {
  std::string productId;
  ELimitedPackageUnlockType unlockType = ELimitedPackageUnlockType::None;
  int32_t unlockStage = 0;
  int32_t unlockConditionValue = 0;
  int32_t availableDurationHours = 0;
  std::vector<LimitedPackageData> rewards;

  LimitedPackageProductData() = default;
  LimitedPackageProductData(std::string id, ELimitedPackageUnlockType type, int32_t stage, int32_t condition,
                            int32_t hours)
      : productId(std::move(id)), unlockType(type), unlockStage(stage), unlockConditionValue(condition),
        availableDurationHours(hours) {}
};

class LimitedPackageRecord {
 public:
  LimitedPackageRecord() : _data(std::make_shared<LimitedPackageSaveData>()) {}
  explicit LimitedPackageRecord(std::shared_ptr<LimitedPackageSaveData> data)
      : _data(data ? std::move(data) : std::make_shared<LimitedPackageSaveData>()) {}

  const std::shared_ptr<LimitedPackageSaveData>& Data() const { return _data; }

  void RebuildCache();
  void EnsureCacheInitialized();

  std::optional<LimitedPackageUnlockData> GetUnlockData(const std::string& productId);
  bool IsUnlocked(const std::string& productId);
  void AddUnlockData(const LimitedPackageUnlockData& entry);
  void RemoveUnlockData(const std::string& productId);
  bool IsPurchased(const std::string& productId);
  void AddPurchaseData(const LimitedPackagePurchaseData& entry);
  bool HasShownUnlockPopup(const std::string& productId) const;
  void MarkUnlockPopupShown(const std::string& productId);
  void ClearUnlockPopupShown(const std::string& productId);
  void IncrementTotalFailCount() { ++_data->totalStageFailCount; }
  int32_t GetTotalFailCount() const { return _data->totalStageFailCount; }
  void SetTotalFailCount(int32_t value) { _data->totalStageFailCount = value; }
  bool IsDeferredPopup() const { return _data->deferredLimitedPackagePopup; }
  void SetDeferredPopup(bool value) { _data->deferredLimitedPackagePopup = value; }
  int32_t GetExpiredFailCount(const std::string& productId);
  void SetExpiredFailCount(const std::string& productId, int32_t count);
  void ClearExpiredFailCount(const std::string& productId);

  // The unlock entries in list order (entries that do not read are skipped).
  std::vector<LimitedPackageUnlockData> UnlockEntries() const;
  bool HasCache() const { return _cacheBuilt; }

 private:
  std::shared_ptr<LimitedPackageSaveData> _data;
  bool _cacheBuilt = false;
  std::map<std::string, LimitedPackageUnlockData> _unlockDataCache;
  std::map<std::string, LimitedPackagePurchaseData> _purchaseDataCache;
  std::map<std::string, int32_t> _expiredFailCountCache;
};

}  // namespace game
