#pragma once
// The exchange tab of the Ark shop: the Ark page of the shared event exchange shop. A header with
// the player's ArkCurrency (the Ark currency the main wallet keeps), the time left in the Ark
// season, and one EventShopItemUI row per Ark item ordered by `order` then `itemID`. The rows
// exist only while the tab is shown; they are rebuilt on every shop update and after a purchase,
// and a rebuild asked for during a rebuild is dropped. The purchase itself is the event shop's.
// Main thread.

#include "game/events/shop/ExchangeShopPage.h"

namespace game {

class ArkManager;

class ArkExchangeShopPanel : public ExchangeShopPage {
 public:
  ArkExchangeShopPanel() : ExchangeShopPage(EEventType::Ark) {}

  // Redraws the header for a change of ArkCurrency only.
  void OnCurrencyChanged(const CurrencyChangedEventData& message) override;
  void OnCurrencyIconClicked() override;

 protected:
  void FindManagers() override;

 private:
  void UpdateCurrencyHeader() override;
  void UpdateResetDescription() override;

  ArkManager* _arkManager = nullptr;
};

}  // namespace game
