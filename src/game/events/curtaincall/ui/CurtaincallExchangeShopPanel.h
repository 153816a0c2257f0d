#pragma once
// The curtain-call page of the shared event exchange shop: a header with the page's exclusive
// currency (the event's reward currency when the page names none) and its balance, the reset
// text, and one EventShopItemUI row per item ordered by `order` then `itemID`. The rows are
// rebuilt whenever the panel becomes active, on every shop update and after a purchase; a rebuild
// asked for during a rebuild is ignored. The purchase itself is the event shop's.

#include "game/events/shop/ExchangeShopPage.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class CurtaincallExchangeShopPanel : public ExchangeShopPage {
 public:
  CurtaincallExchangeShopPanel() : ExchangeShopPage(EEventType::CurtainCall) {}

  void UpdateCurrencyHeader() override;
  void UpdateResetDescription() override;
  bool IsCurrencyForTab(ECurrencyType type);
  ECurrencyType HeaderCurrency();
  void OnCurrencyIconClicked() override;

 protected:
  void OnCurrencyChanged(const CurrencyChangedEventData& message) override;
};

}  // namespace game
