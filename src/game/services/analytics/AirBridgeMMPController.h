#pragma once
// The attribution reports (a start-up manager): switches tracking on at start-up, gives the
// attribution service the player's gamer id once the login has succeeded, and sends the
// service's standard events for rewarded-ad impressions and clicks and completed store orders.
// Every operation catches and logs its own failures; nothing is retried or queued.

#include <optional>
#include <string>

#include "game/core/managers/BaseManager.h"
#include "game/core/messages/AppMessages.h"

namespace game {

// What the ad mediation service reports with an ad's notifications.
struct AdInfo {
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;
  std::string AdUnitIdentifier;
  std::string CreativeIdentifier;
  std::string DspName;
  double Revenue = 0.0;  // US dollars
  std::string CountryCode;
};

// The store's record of a product and of a completed order.
struct StoreProduct {
  std::string ProductId;
  std::string LocalizedTitle;
  std::string IsoCurrencyCode;
  double LocalizedPrice = 0.0;
};
struct StoreOrder {
  std::string TransactionId;
};

class AirBridgeMMPController : public BaseManager {
 public:
  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void OnLoginSuccess(const LoginSuccessMessage& message);
  void StartTrackingAfterATT() { StartTrackingInternal(); }
  void TrackAdImpression(const AdInfo* adInfo);
  void TrackAdClick(const AdInfo* adInfo);
  void TrackIAPOrderComplete(const StoreProduct* product, const StoreOrder* order);

 private:
  void StartTrackingInternal();
  void TrackAd(const char* eventName, const AdInfo& adInfo);
  bool _subscribed = false;
};

}  // namespace game
