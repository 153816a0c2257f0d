/*
 * Supplies the curtain-call specifics of the shared shop page: it looks up the tab presentation
 * anew on each call and draws the currency header and reset text from it. A currency change
 * redraws the header only if it concerns the currency the presentation names. Without a shop
 * manager or a presentation, the texts already on screen stay as they are.
 */
#include "game/events/curtaincall/ui/CurtaincallExchangeShopPanel.h"

#include <string>

#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"

namespace game {

// The optional currency is read only after the lookup succeeded; a failed lookup and a
// presentation without a currency both end in CurtainCallReward.
ECurrencyType CurtaincallExchangeShopPanel::HeaderCurrency() {
  EventShopTabPresentation presentation;
  if (_shopManager != nullptr && _shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation) &&
      presentation.ExclusiveCurrencyType())
    return *presentation.ExclusiveCurrencyType();
  return ECurrencyType::CurtainCallReward;
}

void CurtaincallExchangeShopPanel::UpdateCurrencyHeader() {
  if (!_currencyIconImage && !_currencyNameText && !_currencyAmountText) return;
  EventShopTabPresentation presentation;
  if (_shopManager == nullptr || !_shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation)) return;
  const ECurrencyType currency = presentation.ExclusiveCurrencyType().value_or(ECurrencyType::CurtainCallReward);
  if (_currencyIconImage) {
    auto icon = ResourceUtility::GetCurrencyIcon(currency);
    _currencyIconImage->SetSprite(icon);
    // A currency without an icon disables the image, so no empty graphic is drawn; a later update
    // with an icon enables it again.
    _currencyIconImage->SetEnabled(icon != nullptr);
  }
  if (_currencyNameText) _currencyNameText->SetText(presentation.ExclusiveCurrencyDescription());
  if (_currencyAmountText)
    _currencyAmountText->SetText(std::to_string(_currencyManager != nullptr ? _currencyManager->GetCurrency(currency) : 0));
  if (_resetDescriptionText) _resetDescriptionText->SetText(presentation.ResetDescription());
}

void CurtaincallExchangeShopPanel::UpdateResetDescription() {
  if (!_resetDescriptionText || _shopManager == nullptr) return;
  EventShopTabPresentation presentation;
  if (_shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation))
    _resetDescriptionText->SetText(presentation.ResetDescription());
}

bool CurtaincallExchangeShopPanel::IsCurrencyForTab(ECurrencyType type) {
  EventShopTabPresentation presentation;
  return _shopManager != nullptr && _shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation) &&
         presentation.ExclusiveCurrencyType() == type;
}

void CurtaincallExchangeShopPanel::OnCurrencyChanged(const CurrencyChangedEventData& message) {
  if (IsCurrencyForTab(message.CurrencyType)) UpdateCurrencyHeader();
}

void CurtaincallExchangeShopPanel::OnCurrencyIconClicked() {
  EventShopTabPresentation presentation;
  // The lookup serves as a gate: HeaderCurrency has a fallback and would otherwise open the detail
  // even without a presentation.
  if (_shopManager == nullptr || !_shopManager->TryGetTabPresentation(EEventType::CurtainCall, presentation)) return;
  ShowCurrencyDetail(HeaderCurrency());
}

}  // namespace game
