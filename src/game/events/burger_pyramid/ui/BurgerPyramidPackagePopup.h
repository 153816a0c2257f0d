#pragma once
// The burger pyramid's ticket packages as a kind of the events' package popup: one slot per
// package of the manager's package service ("BurgerPyramidPackageSlot_<id>", its buttons
// "PurchaseButton", "FreeButton", "AdButton" and "IapButton" as direct children), available
// packages first, each group by id; the free badges under "Lobby.Event.BurgerPyramid.Shop"; the
// rewarded ad placed as "bp_package_shop_<id>". The event panel's shop button opens it, and the
// roulette panel when a spin lacks tickets.

#include <string>

#include "game/events/kit/ui/LuckyPackagePopup.h"

namespace game {

class BurgerPyramidPackageSlot : public LuckyPackageSlot {};

class BurgerPyramidPackagePopup : public LuckyPackagePopup {
 public:
  EEventType Kind() const override { return EEventType::BurgerPyramid; }
  const char* SlotClassName() const override { return "BurgerPyramidPackageSlot"; }
  const char* TitleKey() const override { return "burger_pyramid_package_name"; }
  const char* TitleFallback() const override { return nullptr; }
  const char* SlotTitleFallback() const override { return "Ticket Package"; }
  IEventPackageShop* Shop() const override;
  bool StoreReadyRedrawsButtonLabels() const override { return false; }
  bool AdAnswerFindsSlotAgain() const override { return false; }
  bool HasEventManager() const override;
  bool ShowsEmptyStateWithoutManager() const override { return false; }
  ECurrencyType Ticket() const override { return ECurrencyType::BurgerPyramidCurrency; }
  std::string ShopNode() const override { return "Lobby.Event.BurgerPyramid.Shop"; }
  std::function<IEventPackageShop*()> ShopFinder() const override;
  std::string AdPlacement(int32_t packageId) const override;
  bool RefreshesTopBarOn(ECurrencyType currency) const override { return currency == Ticket(); }
};

}  // namespace game
