#pragma once
// The purchase counts an event keeps in its record: a daily list counted under today's day stamp
// and a season list counted under the season number, one {itemId, count, stamp} entry per item.
// An entry stamped with another day (dates compared, kind bits ignored) or another season reads 0
// and restarts at 1 on the next purchase; a stored negative count reads 0. Daily items go to the
// daily list; weekly, monthly and seasonal items to the season list.

#include <cstdint>
#include <vector>

#include "game/meta/shops/EShopCycleType.h"
#include "game/save/SaveRecords.h"

namespace game {

class PurchaseCounter {
 public:
  using Entries = std::vector<ShopPurchaseEntry>;

  PurchaseCounter(Entries& daily, Entries& season) : _daily(daily), _season(season) {}

  static bool IsDaily(EShopCycleType cycle) { return cycle == EShopCycleType::Daily; }

  int32_t Count(EShopCycleType cycle, int32_t itemId, int64_t dayStamp, int64_t seasonStamp) const;
  void Increment(EShopCycleType cycle, int32_t itemId, int64_t dayStamp, int64_t seasonStamp);

  int32_t DailyCount(int32_t itemId, int64_t dayStamp) const;
  int32_t SeasonCount(int32_t itemId, int64_t seasonStamp) const;
  void IncrementDaily(int32_t itemId, int64_t dayStamp);
  void IncrementSeason(int32_t itemId, int64_t seasonStamp);

  // Keeps only the daily entries of `dayStamp`'s day (the others read 0 anyway); so a second
  // reset on one day keeps today's counts.
  void ResetDailyBefore(int64_t dayStamp);
  void ClearDaily() { _daily.clear(); }
  void ClearSeason() { _season.clear(); }

 private:
  Entries& _daily;
  Entries& _season;
};

}  // namespace game
