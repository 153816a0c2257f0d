#pragma once
// One event's side of the shared exchange shop: whether its tab may show, the tab's texts, and
// the purchase counts and tab-new flag it keeps in the event's own record. No operation waits;
// save requests are started and not awaited.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/util/TimeSpan.h"
#include "game/events/kit/EEventType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct EventShopDataSO;

// The texts of one exchange-shop tab; the default value stands for "no presentation".
class EventShopTabPresentation {
 public:
  EventShopTabPresentation() = default;
  EventShopTabPresentation(std::string tabDisplayName, std::string exclusiveCurrencyDescription,
                           std::optional<ECurrencyType> exclusiveCurrencyType, std::string resetDescription,
                           std::optional<engine::TimeSpan> resetRemainingTime)
      : _tabDisplayName(std::move(tabDisplayName)),
        _exclusiveCurrencyDescription(std::move(exclusiveCurrencyDescription)),
        _exclusiveCurrencyType(exclusiveCurrencyType),
        _resetDescription(std::move(resetDescription)),
        _resetRemainingTime(resetRemainingTime) {}

  const std::string& TabDisplayName() const { return _tabDisplayName; }
  const std::string& ExclusiveCurrencyDescription() const { return _exclusiveCurrencyDescription; }
  std::optional<ECurrencyType> ExclusiveCurrencyType() const { return _exclusiveCurrencyType; }
  const std::string& ResetDescription() const { return _resetDescription; }
  std::optional<engine::TimeSpan> ResetRemainingTime() const { return _resetRemainingTime; }
  bool HasExclusiveCurrency() const { return _exclusiveCurrencyType.has_value(); }

 private:
  std::string _tabDisplayName;
  std::string _exclusiveCurrencyDescription;
  std::optional<ECurrencyType> _exclusiveCurrencyType;
  std::string _resetDescription;
  std::optional<engine::TimeSpan> _resetRemainingTime;
};

class IEventShopContext {
 public:
  virtual ~IEventShopContext() = default;
  virtual bool IsAvailable() = 0;
  virtual EventShopTabPresentation GetPresentation() = 0;
  virtual int32_t GetPurchasedCount(const EventShopDataSO* item) = 0;
  virtual void IncrementPurchasedCount(const EventShopDataSO* item) = 0;
  virtual void OnDailyReset() = 0;
  virtual void OnSeasonChanged(int32_t newSeason) = 0;
  virtual bool IsTabNew() = 0;
  virtual void MarkTabSeen() = 0;
  // Whether a purchase made now would be kept: false while the event's record is not loaded, so
  // the shop refuses before taking any payment.
  virtual bool CanRecordPurchase() = 0;
};

}  // namespace game
