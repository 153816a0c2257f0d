/*
 * Supplies the Ark parts of the shared exchange page: the ArkCurrency header, the reset line and
 * the filter on currency messages. The base class finds its managers first and this panel adds
 * ArkManager, and the header is drawn from whatever was found. Each widget is optional and is
 * tested before use.
 */
#include "game/modes/ark/ui/shop/ArkExchangeShopPanel.h"

#include <cstdint>
#include <optional>
#include <string>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"

namespace game {

void ArkExchangeShopPanel::FindManagers() {
  ExchangeShopPage::FindManagers();
  // The lookup is repeated only while the pointer is still null, so a manager that appears later
  // is picked up on a later call.
  if (_arkManager == nullptr) _arkManager = FindManagerQuietly<ArkManager>();
}

void ArkExchangeShopPanel::UpdateCurrencyHeader() {
  if (!_currencyIconImage && !_currencyNameText && !_currencyAmountText) return;
  if (_currencyIconImage) {
    auto icon = ResourceUtility::GetCurrencyIcon(ECurrencyType::ArkCurrency);
    _currencyIconImage->SetSprite(icon);
    // The image is switched off when there is no icon, so no blank square is drawn.
    _currencyIconImage->SetEnabled(icon != nullptr);
  }
  if (_currencyNameText) {
    std::string name;
    if (_currencyManager != nullptr) {
      if (auto row = _currencyManager->GetCurrencyData(ECurrencyType::ArkCurrency)) {
        name = LocalizationManager::GetLocalizedText(row->currencyName);
        // With no translation the row's own currencyName is shown; with no currency row at all the
        // name is cleared.
        if (name.empty()) name = row->currencyName;
      }
    }
    _currencyNameText->SetText(name);
  }
  if (_currencyAmountText) {
    // The balance comes from the currency manager but is shown only when ArkManager exists too;
    // otherwise the header reads 0.
    const int32_t amount = _arkManager != nullptr && _currencyManager != nullptr
                               ? _currencyManager->GetCurrency(ECurrencyType::ArkCurrency)
                               : 0;
    _currencyAmountText->SetText(std::to_string(amount));
  }
}

void ArkExchangeShopPanel::UpdateResetDescription() {
  if (!_resetDescriptionText || _shopManager == nullptr) return;
  EventShopTabPresentation presentation;
  if (!_shopManager->TryGetTabPresentation(EEventType::Ark, presentation)) return;
  const std::optional<engine::TimeSpan> remaining = presentation.ResetRemainingTime();
  // The countdown is used only while time is left. A missing or used-up time falls back to the
  // tab's own description text.
  if (remaining && remaining->TotalSeconds() > 0.0)
    _resetDescriptionText->SetText(TextUtility::FormatCountdown(*remaining));
  else
    _resetDescriptionText->SetText(presentation.ResetDescription());
}

void ArkExchangeShopPanel::OnCurrencyChanged(const CurrencyChangedEventData& message) {
  if (message.CurrencyType == ECurrencyType::ArkCurrency) UpdateCurrencyHeader();
}

void ArkExchangeShopPanel::OnCurrencyIconClicked() { ShowCurrencyDetail(ECurrencyType::ArkCurrency); }

}  // namespace game
