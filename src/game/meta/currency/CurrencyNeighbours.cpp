/*
 * Picks the popup that answers a shortage by currency type: stamina and gems each open a popup of
 * their own, and other types share the item detail popup.
 */
#include "game/meta/currency/CurrencyNeighbours.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

void ShowCurrencyShortagePopup(ECurrencyType currencyType, int32_t currentAmount, int32_t requiredAmount) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  switch (currencyType) {
    case ECurrencyType::Stamina: ui->Show<StaminaPurchasePopupUI>(); break;
    case ECurrencyType::Gem: ui->Show<GemShopPopup>(); break;
    // Only this popup is given the currency and both amounts; the other two open without
    // arguments.
    default: ui->Show<ItemDetailPopupUI>({currencyType, currentAmount, requiredAmount}); break;
  }
}

}  // namespace game
