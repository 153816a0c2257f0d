#include "game/meta/currency/CurrencyNeighbours.h"

#include <utility>

namespace game {

namespace {

CurrencyShortagePopupOpener& Opener() {
  static CurrencyShortagePopupOpener opener;
  return opener;
}

}  // namespace

CurrencyShortagePopupOpener SetCurrencyShortagePopupOpener(CurrencyShortagePopupOpener opener) {
  return std::exchange(Opener(), std::move(opener));
}

void ShowCurrencyShortagePopup(ECurrencyType currencyType, int32_t currentAmount, int32_t requiredAmount) {
  const char* screen = currencyType == ECurrencyType::Stamina ? "StaminaPurchasePopupUI"
                       : currencyType == ECurrencyType::Gem   ? "GemShopPopup"
                                                              : "ItemDetailPopupUI";
  if (!Opener()) return;
  UIParams params;
  if (currencyType != ECurrencyType::Stamina && currencyType != ECurrencyType::Gem) {
    params = {currencyType, currentAmount, requiredAmount};
  }
  Opener()(screen, params);
}

}  // namespace game
