#include "game/meta/packages/LimitedPackageRecords.h"

#include <algorithm>

namespace game {

namespace {

template <class Entry>
void LimitedRemoveEntries(SaveEntryList<Entry>& list, const std::string& productId) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& entry) { return entry.productId == productId; }),
             list.end());
}

}  // namespace

void LimitedPackageRecord::RebuildCache() {
  _unlockDataCache.clear();
  _purchaseDataCache.clear();
  _expiredFailCountCache.clear();
  for (const LimitedPackageUnlockData& entry : _data->unlockDataList)
    if (!entry.productId.empty()) _unlockDataCache[entry.productId] = entry;
  for (const LimitedPackagePurchaseData& entry : _data->purchaseDataList)
    if (!entry.productId.empty()) _purchaseDataCache[entry.productId] = entry;
  for (const LimitedPackageExpiredFailData& entry : _data->expiredFailDataList)
    if (!entry.productId.empty()) _expiredFailCountCache[entry.productId] = entry.failCount;
  _cacheBuilt = true;
}

void LimitedPackageRecord::EnsureCacheInitialized() {
  if (!_cacheBuilt) RebuildCache();
}

std::optional<LimitedPackageUnlockData> LimitedPackageRecord::GetUnlockData(const std::string& productId) {
  EnsureCacheInitialized();
  const auto found = _unlockDataCache.find(productId);
  if (found == _unlockDataCache.end()) return std::nullopt;
  return found->second;
}

bool LimitedPackageRecord::IsUnlocked(const std::string& productId) {
  EnsureCacheInitialized();
  return _unlockDataCache.count(productId) != 0;
}

void LimitedPackageRecord::AddUnlockData(const LimitedPackageUnlockData& entry) {
  EnsureCacheInitialized();
  if (_unlockDataCache.count(entry.productId) != 0) return;
  _data->unlockDataList.push_back(entry);
  _unlockDataCache[entry.productId] = entry;
}

void LimitedPackageRecord::RemoveUnlockData(const std::string& productId) {
  EnsureCacheInitialized();
  LimitedRemoveEntries<LimitedPackageUnlockData>(_data->unlockDataList, productId);
  _unlockDataCache.erase(productId);
}

bool LimitedPackageRecord::IsPurchased(const std::string& productId) {
  EnsureCacheInitialized();
  return _purchaseDataCache.count(productId) != 0;
}

void LimitedPackageRecord::AddPurchaseData(const LimitedPackagePurchaseData& entry) {
  EnsureCacheInitialized();
  if (_purchaseDataCache.count(entry.productId) != 0) return;
  _data->purchaseDataList.push_back(entry);
  _purchaseDataCache[entry.productId] = entry;
}

bool LimitedPackageRecord::HasShownUnlockPopup(const std::string& productId) const {
  const auto& ids = _data->shownUnlockPopupProductIds;
  return std::find(ids.begin(), ids.end(), productId) != ids.end();
}

void LimitedPackageRecord::MarkUnlockPopupShown(const std::string& productId) {
  if (!HasShownUnlockPopup(productId)) _data->shownUnlockPopupProductIds.push_back(productId);
}

void LimitedPackageRecord::ClearUnlockPopupShown(const std::string& productId) {
  auto& ids = _data->shownUnlockPopupProductIds;
  const auto found = std::find(ids.begin(), ids.end(), productId);
  if (found != ids.end()) ids.erase(found);
}

int32_t LimitedPackageRecord::GetExpiredFailCount(const std::string& productId) {
  EnsureCacheInitialized();
  const auto found = _expiredFailCountCache.find(productId);
  return found == _expiredFailCountCache.end() ? 0 : found->second;
}

void LimitedPackageRecord::SetExpiredFailCount(const std::string& productId, int32_t count) {
  EnsureCacheInitialized();
  LimitedRemoveEntries<LimitedPackageExpiredFailData>(_data->expiredFailDataList, productId);
  _data->expiredFailDataList.push_back({productId, count});
  _expiredFailCountCache[productId] = count;
}

void LimitedPackageRecord::ClearExpiredFailCount(const std::string& productId) {
  EnsureCacheInitialized();
  LimitedRemoveEntries<LimitedPackageExpiredFailData>(_data->expiredFailDataList, productId);
  _expiredFailCountCache.erase(productId);
}

std::vector<LimitedPackageUnlockData> LimitedPackageRecord::UnlockEntries() const {
  std::vector<LimitedPackageUnlockData> entries;
  for (const LimitedPackageUnlockData& entry : _data->unlockDataList)
    if (!entry.productId.empty()) entries.push_back(entry);
  return entries;
}

}  // namespace game
