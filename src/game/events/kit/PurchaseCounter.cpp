/*
 * Reads and updates purchase counts in two lists held by reference, so an increment or reset
 * writes straight into the caller's vectors, which must outlive the counter. Both lists go through
 * the same two helpers and differ just in the stamp comparison handed in. Reading leaves an
 * outdated entry in place; the next purchase overwrites it, or ResetDailyBefore drops it from the
 * daily list.
 */
#include "game/events/kit/PurchaseCounter.h"

#include <algorithm>
#include <functional>

#include "game/events/kit/DayStamp.h"

namespace game {

namespace {

using StampMatch = std::function<bool(int64_t stored, int64_t current)>;

// Gives a pointer into the vector, or null when the item has no entry. Adding to or erasing from
// the list can invalidate it.
ShopPurchaseEntry* FindPurchaseEntry(PurchaseCounter::Entries& entries, int32_t itemId) {
  for (ShopPurchaseEntry& entry : entries)
    if (entry.itemId == itemId) return &entry;
  return nullptr;
}

int32_t CountUnderStamp(const PurchaseCounter::Entries& entries, int32_t itemId, int64_t stamp, const StampMatch& same) {
  for (const ShopPurchaseEntry& entry : entries) {
    if (entry.itemId != itemId) continue;
    // The first entry of the item decides, even when its stamp is outdated. FindPurchaseEntry also
    // stops at the first, so counting and incrementing agree should an item be listed twice.
    return same(entry.stamp, stamp) ? std::max(0, entry.count) : 0;
  }
  return 0;
}

void IncrementUnderStamp(PurchaseCounter::Entries& entries, int32_t itemId, int64_t stamp, const StampMatch& same) {
  ShopPurchaseEntry* entry = FindPurchaseEntry(entries, itemId);
  if (entry == nullptr) {
    entries.push_back(ShopPurchaseEntry{itemId, 1, stamp});
  } else if (same(entry->stamp, stamp)) {
    // Clamping comes before adding, so a stored -3 becomes 1, not -2.
    entry->count = std::max(0, entry->count) + 1;
  } else {
    // Stamp and count change together: 4 purchases under an old stamp become 1 under the current
    // one.
    entry->stamp = stamp;
    entry->count = 1;
  }
}

bool SameSeasonStamp(int64_t stored, int64_t current) { return stored == current; }

}  // namespace

int32_t PurchaseCounter::Count(EShopCycleType cycle, int32_t itemId, int64_t dayStamp, int64_t seasonStamp) const {
  return IsDaily(cycle) ? DailyCount(itemId, dayStamp) : SeasonCount(itemId, seasonStamp);
}

void PurchaseCounter::Increment(EShopCycleType cycle, int32_t itemId, int64_t dayStamp, int64_t seasonStamp) {
  if (IsDaily(cycle)) IncrementDaily(itemId, dayStamp);
  else IncrementSeason(itemId, seasonStamp);
}

int32_t PurchaseCounter::DailyCount(int32_t itemId, int64_t dayStamp) const {
  return CountUnderStamp(_daily, itemId, dayStamp, &DayStamp::IsSameDay);
}

int32_t PurchaseCounter::SeasonCount(int32_t itemId, int64_t seasonStamp) const {
  return CountUnderStamp(_season, itemId, seasonStamp, &SameSeasonStamp);
}

void PurchaseCounter::IncrementDaily(int32_t itemId, int64_t dayStamp) {
  IncrementUnderStamp(_daily, itemId, dayStamp, &DayStamp::IsSameDay);
}

void PurchaseCounter::IncrementSeason(int32_t itemId, int64_t seasonStamp) {
  IncrementUnderStamp(_season, itemId, seasonStamp, &SameSeasonStamp);
}

void PurchaseCounter::ResetDailyBefore(int64_t dayStamp) {
  // Entries of later days go too, not just earlier ones.
  std::erase_if(_daily, [dayStamp](const ShopPurchaseEntry& entry) { return !DayStamp::IsSameDay(entry.stamp, dayStamp); });
}

}  // namespace game
