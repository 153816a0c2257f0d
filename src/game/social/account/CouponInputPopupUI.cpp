/*
 * Cleans typed coupon codes, redeems them on the server and credits what comes back. Each edit
 * runs through OnCouponInputChanged, which rewrites the field when needed and refreshes the
 * confirm button; a confirm tap starts UseCouponAsync, which applies the reply's items to the
 * wallet, shows them and closes the popup. _isProcessing ties the two together: it is set for the
 * length of a redemption, gates the taps and decides the button's state and label, so
 * RefreshConfirmButton has to follow every change to it.
 */
#include "game/social/account/CouponInputPopupUI.h"

#include <cctype>
#include <exception>
#include "engine/util/Saturate.h"
#include "game/core/util/RLog.h"
#include "game/social/SocialUi.h"
#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/server/services/CouponService.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {
namespace {

using social_ui::SetShown;
using social_ui::IsBlank;
using social_ui::TableText;
using social_ui::Trimmed;

constexpr const char* COUPON_LOG_TAG = "[CouponInputPopupUI] ";

}  // namespace

bool CouponInputPopupUI::IsAllowedCouponChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Filters byte by byte, so skipped characters do not count toward the limit and no byte of a
// multi-byte UTF-8 character gets through. For example, "ab-12 c" becomes "AB12C".
std::string CouponInputPopupUI::SanitizeCouponCode(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (static_cast<int32_t>(result.size()) >= CouponCodeMaxLength) break;
    if (!IsAllowedCouponChar(c)) continue;
    // Shifts a lower-case letter by its distance from 'a': 'q' is 16 past 'a' and becomes 'Q', 16
    // past 'A'.
    result.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return result;
}

void CouponInputPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  if (engine::InputField* field = _couponInputField.Get()) {
    field->SetCharacterLimit(CouponCodeMaxLength);
    field->onValueChanged.Add(this, [this](const std::string& text) { OnCouponInputChanged(text); });
  }
  if (engine::Text* placeholder = _placeholderText.Get()) placeholder->SetText(PLACEHOLDER_TEXT);
  if (engine::Button* b = _backgroundButton.Get()) b->onClick.Add(this, [this] { OnBackgroundClicked(); });
  if (engine::Button* b = _confirmButton.Get()) b->onClick.Add(this, [this] { OnConfirmClicked(); });
  if (engine::Button* b = _cancelButton.Get()) b->onClick.Add(this, [this] { OnCancelClicked(); });
  // Container scale and background alpha start at zero, so nothing shows at full size before the
  // opening animation runs.
  if (engine::GameObject* container = _popupContainer.Get()) container->transform()->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(0.0f);
}

void CouponInputPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _serverManager = FindManagerQuietly<ServerManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  // The silent setter does not reach OnCouponInputChanged, so the button is refreshed by hand
  // below, once the flag is reset.
  if (engine::InputField* field = _couponInputField.Get()) field->SetTextWithoutNotify("");
  _isProcessing = false;
  RefreshConfirmButton();
  PlayShowAnimation();
}

void CouponInputPopupUI::Closed(const UIParams& param) {
  KillShowAnimation();
  if (engine::InputField* field = _couponInputField.Get()) field->DeactivateInputField();
  UIBase::Closed(param);
}

void CouponInputPopupUI::OnDestroy() {
  KillShowAnimation();
  UIBase::OnDestroy();
}

void CouponInputPopupUI::KillShowAnimation() { social_ui::KillPopIn(_showSequence); }

// The field takes focus from the callback handed to the animation, not directly in Opened. That
// callback captures this, which is why both Closed and OnDestroy kill the sequence.
void CouponInputPopupUI::PlayShowAnimation() {
  social_ui::PlayPopIn(_showSequence, *this, _popupContainer.Get(), _backgroundCanvasGroup.Get(), _animationDuration,
                       [this] {
                         if (engine::InputField* field = _couponInputField.Get()) {
                           field->Select();
                           field->ActivateInputField();
                         }
                       });
}

void CouponInputPopupUI::OnCouponInputChanged(const std::string& text) {
  if (!_isSanitizingCouponInput) {
    if (engine::InputField* field = _couponInputField.Get()) {
      const std::string clean = SanitizeCouponCode(text);
      if (clean != text) {
        // SetText can raise the change event again and re-enter this method; the flag makes that
        // inner call skip the cleaning and only refresh the button.
        _isSanitizingCouponInput = true;
        field->SetText(clean);
        _isSanitizingCouponInput = false;
      }
    }
  }
  RefreshConfirmButton();
}

// A missing field counts as blank, which lets UseCouponAsync dereference the field once this has
// returned false.
bool CouponInputPopupUI::IsInputBlank() const {
  engine::InputField* field = _couponInputField.Get();
  return field == nullptr || IsBlank(field->text());
}

void CouponInputPopupUI::RefreshConfirmButton() {
  if (engine::Button* confirm = _confirmButton.Get()) confirm->SetInteractable(!IsInputBlank() && !_isProcessing);
  if (engine::Text* label = _confirmButtonText.Get())
    label->SetText(LocalizationManager::GetLocalizedText(_isProcessing ? "loading_in_progress" : "code_use"));
}

void CouponInputPopupUI::OnCancelClicked() {
  if (_isProcessing) return;
  AudioUtils::PlayButtonClick();
  ClosePopup();
}

void CouponInputPopupUI::OnBackgroundClicked() { OnCancelClicked(); }

void CouponInputPopupUI::OnConfirmClicked() {
  // UseCouponAsync does not test the flag itself, so this check is what stops a second tap from
  // starting another redemption.
  if (_isProcessing) return;
  AudioUtils::PlayButtonClick();
  UseCouponAsync().Forget();
}

void CouponInputPopupUI::ClosePopup() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

engine::Task<> CouponInputPopupUI::UseCouponAsync() {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  // Leaves before the flag is set and the loading popup is shown, so there is nothing to undo on
  // this path.
  if (server == nullptr || IsInputBlank()) {
    social_ui::ToastText("coupon_enter_number");
    co_return;
  }
  _isProcessing = true;
  RefreshConfirmButton();
  std::string loading = TableText("loading_in_progress");
  ServerLoadingPopupUI::Show(loading.empty() ? "쿠폰 처리 중입니다..." : loading);
  try {
    const std::string code = Trimmed(_couponInputField->text());
    engine::Task<std::optional<ServerResponse<CouponResponse>>> call = server->UseCouponAsync(code);
    std::optional<ServerResponse<CouponResponse>> reply = co_await call;
    // Failures are sorted from the outside in: no reply, a reply marked as an error, a reply
    // without data. The branches after them may therefore read the data freely.
    if (!reply) {
      social_ui::ToastText("coupon_use_failed");
    } else if (reply->hasError) {
      if (!reply->message.empty()) ToastManager::ShowToast(reply->message);
      else social_ui::ToastText("coupon_use_failed");
    } else if (!reply->data) {
      social_ui::ToastText("coupon_use_failed");
    } else if (reply->data->changedItems && !reply->data->changedItems->empty()) {
      const CurrencyAmounts obtained = ApplyAllCurrencyFromChangedItems(reply->data->changedItems, true);
      // Empty when no item named a currency or no wallet was found; the reward popup is then
      // skipped.
      if (!obtained.empty()) ShowCouponRewards(obtained);
      social_ui::ToastText("mail_received");
      // Unscaled time keeps the delay the same when the game's time scale changes. The flag stays
      // set meanwhile, so taps are still ignored, and the popup may be destroyed during the wait,
      // hence the check after it.
      co_await engine::Delay(CLOSE_DELAY_MS, engine::DelayType::Unscaled);
      if (!IsDestroyed()) ClosePopup();
    } else {
      social_ui::ToastText(reply->data->success ? "coupon_use_failed" : "coupon_invalid");
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(COUPON_LOG_TAG) + "쿠폰 사용 실패: " + e.what());
    social_ui::ToastText("coupon_use_error");
  }
  // Comes before the destroyed check so that the loading popup is hidden even when this popup is
  // already gone; members are touched only after that check.
  ServerLoadingPopupUI::Hide();
  if (IsDestroyed()) co_return;
  _isProcessing = false;
  RefreshConfirmButton();
}

CouponInputPopupUI::CurrencyAmounts CouponInputPopupUI::ApplyAllCurrencyFromChangedItems(
    const std::optional<std::vector<RewardItem>>& items, bool save) {
  CurrencyAmounts result;
  CurrencyManager* currencies = FindManagerQuietly<CurrencyManager>();
  if (currencies == nullptr || !items || items->empty()) return result;
  for (const RewardItem& item : *items) {
    std::optional<ECurrencyType> type = engine::EnumTryParse<ECurrencyType>(item.item_id);
    // An item whose id is not the name of a currency is passed over and adds nothing to the
    // result.
    if (!type) continue;
    CurrencyManager::CurrencyMap obtained;
    currencies->ModifyCurrency(*type, item.item_count, obtained, false, false, "ApplyAllCurrencyFromChangedItems");
    // Sums what the wallet reports, not the item's own count: two Gold items reported as 300 and
    // 200 give one entry of 500. The saturating add keeps a huge sum from wrapping round.
    for (const auto& [obtainedType, amount] : obtained) engine::AddSaturated(result[obtainedType], amount);
  }
  // One save after the loop covers all the items; it is not awaited, so the caller goes on before
  // it finishes.
  if (save) currencies->SaveCurrencyDataAsync().Forget();
  return result;
}

void CouponInputPopupUI::ShowCouponRewards(const CurrencyAmounts& rewards) {
  if (rewards.empty()) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("coupon_use_title"));
}

}  // namespace game
