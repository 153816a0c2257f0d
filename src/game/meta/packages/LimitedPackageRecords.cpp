/*
 * Answers questions about unlocks, purchases and expiry counts from maps that are built out of the
 * record's entry lists on first use. Each change goes to the list and its map together, so the two
 * agree without a rebuild. Code that edits the lists directly must call RebuildCache afterwards,
 * or look-ups keep answering from the old entries. Shown popup ids have no map and are searched in
 * their list.
 */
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

// Each emplace replaces an existing map with an empty one, so ids that have left the lists
// disappear. When a list holds an id twice, its last entry wins.
void LimitedPackageSaveData::RebuildCache() {
  _unlockDataCache.emplace();
  _purchaseDataCache.emplace();
  _expiredFailCountCache.emplace();
  for (const LimitedPackageUnlockData& entry : unlockDataList) (*_unlockDataCache)[entry.productId] = entry;
  for (const LimitedPackagePurchaseData& entry : purchaseDataList) (*_purchaseDataCache)[entry.productId] = entry;
  for (const LimitedPackageExpiredFailData& entry : expiredFailDataList)
    (*_expiredFailCountCache)[entry.productId] = entry.failCount;
}

void LimitedPackageSaveData::EnsureCacheInitialized() {
  if (!HasCache()) RebuildCache();
}

std::optional<LimitedPackageUnlockData> LimitedPackageSaveData::GetUnlockData(const std::string& productId) {
  EnsureCacheInitialized();
  const auto found = _unlockDataCache->find(productId);
  if (found == _unlockDataCache->end()) return std::nullopt;
  return found->second;
}

bool LimitedPackageSaveData::IsUnlocked(const std::string& productId) {
  EnsureCacheInitialized();
  return _unlockDataCache->count(productId) != 0;
}

// The first entry of an id stays: adding again changes nothing, not even the time. A package that
// unlocks again therefore needs RemoveUnlockData first.
void LimitedPackageSaveData::AddUnlockData(const LimitedPackageUnlockData& entry) {
  EnsureCacheInitialized();
  if (_unlockDataCache->count(entry.productId) != 0) return;
  unlockDataList.push_back(entry);
  (*_unlockDataCache)[entry.productId] = entry;
}

// Takes out every list entry of the id, since a leftover duplicate would come back into the map at
// the next rebuild.
void LimitedPackageSaveData::RemoveUnlockData(const std::string& productId) {
  EnsureCacheInitialized();
  LimitedRemoveEntries<LimitedPackageUnlockData>(unlockDataList, productId);
  _unlockDataCache->erase(productId);
}

bool LimitedPackageSaveData::IsPurchased(const std::string& productId) {
  EnsureCacheInitialized();
  return _purchaseDataCache->count(productId) != 0;
}

void LimitedPackageSaveData::AddPurchaseData(const LimitedPackagePurchaseData& entry) {
  EnsureCacheInitialized();
  if (_purchaseDataCache->count(entry.productId) != 0) return;
  purchaseDataList.push_back(entry);
  (*_purchaseDataCache)[entry.productId] = entry;
}

bool LimitedPackageSaveData::HasShownUnlockPopup(const std::string& productId) const {
  const auto& ids = shownUnlockPopupProductIds;
  return std::find(ids.begin(), ids.end(), productId) != ids.end();
}

void LimitedPackageSaveData::MarkUnlockPopupShown(const std::string& productId) {
  if (!HasShownUnlockPopup(productId)) shownUnlockPopupProductIds.push_back(productId);
}

void LimitedPackageSaveData::ClearUnlockPopupShown(const std::string& productId) {
  auto& ids = shownUnlockPopupProductIds;
  const auto found = std::find(ids.begin(), ids.end(), productId);
  if (found != ids.end()) ids.erase(found);
}

// An id without an entry gives 0, the same answer as a stored count of 0.
int32_t LimitedPackageSaveData::GetExpiredFailCount(const std::string& productId) {
  EnsureCacheInitialized();
  const auto found = _expiredFailCountCache->find(productId);
  return found == _expiredFailCountCache->end() ? 0 : found->second;
}

// The old entry is removed before the new one is appended, so going from 12 to 20 leaves a single
// entry with 20.
void LimitedPackageSaveData::SetExpiredFailCount(const std::string& productId, int32_t count) {
  EnsureCacheInitialized();
  LimitedRemoveEntries<LimitedPackageExpiredFailData>(expiredFailDataList, productId);
  expiredFailDataList.push_back({productId, count});
  (*_expiredFailCountCache)[productId] = count;
}

void LimitedPackageSaveData::ClearExpiredFailCount(const std::string& productId) {
  EnsureCacheInitialized();
  LimitedRemoveEntries<LimitedPackageExpiredFailData>(expiredFailDataList, productId);
  _expiredFailCountCache->erase(productId);
}

// Reads the list instead of the map, which keeps the stored order and lets the method stay const.
std::vector<LimitedPackageUnlockData> LimitedPackageSaveData::UnlockEntries() const {
  std::vector<LimitedPackageUnlockData> entries;
  for (const LimitedPackageUnlockData& entry : unlockDataList)
    if (!entry.productId.empty()) entries.push_back(entry);
  return entries;
}

}  // namespace game
