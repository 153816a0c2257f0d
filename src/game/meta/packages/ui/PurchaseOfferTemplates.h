#pragma once
// The built-in layouts of the gem package popup ("UI/GemPackagePopup", its row "UI/GemPackageItem")
// and the two first-purchase benefit popups ("UI/FirstPurchaseBenefitPopup",
// "UI/SingleFirstPurchaseBenefitPopup"). Elements are named after their fields. A template already
// registered at a path is left alone.

namespace game {

struct PurchaseOfferTemplates {
  static constexpr const char* GEM_PACKAGE_ITEM_PATH = "UI/GemPackageItem";
  static constexpr const char* GEM_PACKAGE_SPRITE_FORMAT = "Sprites/UI/Shop/GemPackage/gem_package_{0}";
  static constexpr int GEM_PACKAGE_PICTURES = 2;
  static void RegisterAll();
};

}  // namespace game
