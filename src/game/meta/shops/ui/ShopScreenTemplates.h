#pragma once
// The built-in layouts of the shop screens: "UI/ShopMainUI" (tabs "GeneralTabButton",
// "TimeLimitedTabButton", "EventTabButton", "CloseButton", "TopCurrencyBox", and the General page
// with the gold and material sections and the membership banner, and the event page with the
// event shop's tabbed panel), the rows "UI/GoldShopItemUI"
// and "UI/MaterialShopItemUI", "UI/MaterialShopPurchasePopupUI", "UI/DailyShopUI" with its row
// "UI/DailyShopItemComponent". Registering also tells the bottom tab bar that the shop screen and
// the daily shop popup belong to its Shop tab. A template already registered at a path (a
// test's) is left alone.

namespace game {

struct ShopScreenTemplates {
  static void RegisterAll();
};

}  // namespace game
