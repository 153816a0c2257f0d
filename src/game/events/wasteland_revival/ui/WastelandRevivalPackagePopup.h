#pragma once
// The wasteland revival's water shop as a kind of the events' package popup: one slot per water
// package of the manager ("WastelandRevivalWaterPackageSlot_<id>", its buttons "PurchaseButton",
// "FreeButton", "AdButton" and "IapButton" as direct children), available packages first;
// the free badges under "Lobby.Event.WastelandRevival.WaterShop"; the rewarded ad placed as
// "wr_package_shop_<id>"; the top bar redrawn on changes of water and gems. Every path goes
// through the manager's forwarding operations. The tree screen opens it from its water-shop
// button and when the player has no water to pour.

#include <string>

#include "game/events/kit/ui/LuckyPackagePopup.h"

namespace game {

class WastelandRevivalWaterPackageSlot : public LuckyPackageSlot {};

class WastelandRevivalPackagePopup : public LuckyPackagePopup {
 public:
  EEventType Kind() const override { return EEventType::WastelandRevival; }
  const char* SlotClassName() const override { return "WastelandRevivalWaterPackageSlot"; }
  const char* TitleKey() const override { return "event_wr_package_name"; }
  const char* TitleFallback() const override { return nullptr; }
  // The title text as it stands and the package's number past 1000.
  std::string SlotTitle(int32_t packageId) const override;
  IEventPackageShop* Shop() const override;
  bool StoreReadyRedrawsButtonLabels() const override { return false; }
  bool AdAnswerFindsSlotAgain() const override { return false; }
  bool HasEventManager() const override;
  bool ShowsEmptyStateWithoutManager() const override { return false; }
  ECurrencyType Ticket() const override { return ECurrencyType::WasteLandCurrency_Water; }
  std::string ShopNode() const override { return "Lobby.Event.WastelandRevival.WaterShop"; }
  std::function<IEventPackageShop*()> ShopFinder() const override;
  std::string AdPlacement(int32_t packageId) const override;
  // A store purchase that ends after the popup was closed leaves the rows built since alone.
  bool StoreAnswerFindsRowAgain() const override { return false; }
  bool RefreshesTopBarOn(ECurrencyType currency) const override {
    return currency == ECurrencyType::WasteLandCurrency_Water || currency == ECurrencyType::Gem;
  }
};

}  // namespace game
