#pragma once
// The built-in templates of the clear-package screens: "UI/ClearPackagePopup" (its "PopupPanel"
// with "CloseButton" and the pager "ClearPackageUI": "PrevButton", "NextButton" and the
// "Viewport" holding "ItemsContainer") and "UI/ClearPackageItem", the card the pager copies into
// the container ("PurchaseButton", "PurchasedOverlay", "LockedOverlay", "RewardsContainer").

namespace game {

class ClearPackageTemplates {
 public:
  static void RegisterAll();
};

}  // namespace game
