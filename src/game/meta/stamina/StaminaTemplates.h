#pragma once
// The built-in templates of the stamina screens: "UI/StaminaPurchasePopupUI" (its "PopupPanel"
// with "AdPanel", "GemPanel" and "SupplyPanel", the claim-all, tooltip and close buttons) and
// "UI/SupplyStaminaBundle", the supply slot the popup copies into "SupplyBundleContainer".

namespace game {

class StaminaTemplates {
 public:
  static void RegisterAll();
};

}  // namespace game
