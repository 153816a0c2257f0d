/*
 * Keeps the row it was opened with and, on Send, runs a coroutine that checks the wallet, requests
 * a gift of the row's grade and handles the reply. The coroutine works on its own copy of the row
 * and reaches the popup through a Ref after the wait, so closing or rebinding meanwhile does not
 * change what is being sent. _isSending covers the whole run and turns away further taps.
 */
#include "game/social/guild/ui/chat/GuildGiftSendConfirmPopup.h"

#include <any>
#include <exception>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/GuildTextRules.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

void GuildGiftSendConfirmPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  GuildUtils::BindButton(_sendButton.Get(), [this] { OnSendClicked(); });
  GuildUtils::BindButton(_closeButton.Get(), [this] { OnCloseClicked(); });
  GuildUtils::BindButton(_backgroundButton.Get(), [this] { OnCloseClicked(); });
}

void GuildGiftSendConfirmPopup::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<GuildGiftSendConfirmPopup>();
}

std::optional<ClanGiftDataData> GuildGiftSendConfirmPopup::ParseRow(const UIParams& param) {
  if (param.empty()) return std::nullopt;
  if (const auto* row = std::any_cast<ClanGiftDataData>(&param[0])) return *row;
  return std::nullopt;
}

void GuildGiftSendConfirmPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _row = ParseRow(param);
  if (_row) {
    Bind(*_row);
  } else {
    OnCloseClicked();
  }
}

void GuildGiftSendConfirmPopup::OnShowWhileOpen(const UIParams& param) {
  UIBase::OnShowWhileOpen(param);
  // Showing the popup again without a parameter keeps the earlier row and redraws it; a parameter
  // that is given replaces the row.
  if (!param.empty()) _row = ParseRow(param);
  if (_row) Bind(*_row);
}

void GuildGiftSendConfirmPopup::Bind(const ClanGiftDataData& row) {
  GuildUtils::SetSprite(_boxImage.Get(), GuildUtils::GiftClosedSprite(static_cast<int32_t>(row.grade)));
  GuildUtils::SetText(_rewardAmountText.Get(), std::to_string(row.amount));
  GuildUtils::SetText(_maxClaimersText.Get(),
                      LocalizationManager::GetLocalizedTextFormat("guild_gift_max_claimers_format", row.amountCount));
  if (engine::Image* image = _rewardCurrencyImage.Get()) {
    // The icon shows rewardType, which is what claimers receive, and not currencyType, which is
    // what sending uses up. An unknown currency leaves the data null, and the image gets an empty
    // path.
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    std::shared_ptr<const CurrencyDataSO> data = wallet != nullptr ? wallet->GetCurrencyData(row.rewardType) : nullptr;
    GuildUtils::SetSprite(image, data != nullptr ? data->iconPath : std::string());
    ResourceUtility::ApplyCurrencyIconScale(image, data.get());
  }
  // This also runs when the popup is shown again during a request; the button then looks usable,
  // but OnSendClicked still returns early while _isSending is set.
  GuildUtils::SetInteractable(_sendButton.Get(), true);
}

void GuildGiftSendConfirmPopup::OnSendClicked() {
  if (_isSending || !_row) return;
  SendAsync(*_row).Forget();
}

// The row is taken by value because _row may be replaced while the reply is awaited.
engine::Task<> GuildGiftSendConfirmPopup::SendAsync(ClanGiftDataData row) {
  engine::Ref<GuildGiftSendConfirmPopup> self(this);
  _isSending = true;
  GuildUtils::SetInteractable(_sendButton.Get(), false);
  ServerLoadingPopupUI::Show(GuildUtils::Loc("guild_gift_sending"));
  // An exception is kept here and not passed on at once, so that the loading popup is hidden and
  // the button restored before it is rethrown at the end.
  std::exception_ptr failure;
  bool close = false;
  try {
    GuildManager* guild = FindManagerQuietly<GuildManager>();
    CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
    if (guild == nullptr || wallet == nullptr) {
      GuildUtils::Toast("server_error_default");
    } else if (wallet->GetCurrencyAmount(row.currencyType) < 1) {
      // The balance of currencyType is the number of boxes held: 0 stops here without a request, 1
      // is enough to send.
      GuildUtils::Toast("guild_gift_no_box");
    } else {
      engine::Task<std::optional<ServerResponse<GuildSendGiftResponse>>> send =
          guild->SendGiftAsync(static_cast<int32_t>(row.grade));
      std::optional<ServerResponse<GuildSendGiftResponse>> reply = co_await send;
      // Success needs a reply without an error that also carries the gift; a reply lacking any of
      // these goes to the error branch and takes no box.
      if (reply && !reply->hasError && reply->data && reply->data->gift) {
        // The manager is looked up again because the pointer fetched before the wait may no longer
        // be valid.
        if (CurrencyManager* live = FindManagerQuietly<CurrencyManager>())
          live->ModifyCurrency(row.currencyType, -1, false, true, "GuildGiftSendConfirmPopup");
        GuildUtils::Toast("guild_gift_send_success");
        close = true;
      } else {
        const std::string key = GuildErrorMessage::Resolve(reply);
        // If no specific message can be resolved, the general failure text is used.
        GuildUtils::Toast(key.empty() ? "guild_gift_send_failed" : key);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  ServerLoadingPopupUI::Hide();
  // The popup may have been destroyed during the wait, so its members are touched only through the
  // live pointer. State is restored before closing, which leaves the popup ready for its next
  // opening.
  if (GuildGiftSendConfirmPopup* live = self.Get()) {
    live->_isSending = false;
    GuildUtils::SetInteractable(live->_sendButton.Get(), true);
    if (close) live->OnCloseClicked();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace game
