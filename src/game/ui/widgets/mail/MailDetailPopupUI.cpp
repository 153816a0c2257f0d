/*
 * Shows one mail and runs two server calls for it: marking it read and receiving its rewards.
 * Opened passes the mail to SetupMail, which fills the text and reward displays, sets the button
 * and starts the read call without waiting. The button leads to ReceiveAsync or simply closes the
 * popup, depending on the mail. Both calls write their result into the MailData object, so a list
 * that shares the object sees the new flags. Closed and OnDestroy both stop the opening effect and
 * remove the reward displays.
 */
#include "game/ui/widgets/mail/MailDetailPopupUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/SocialUi.h"
#include "game/social/account/CouponInputPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/UIParamValues.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

std::string MailDetailPopupUI::TableText(const char* key) {
  return LocalizationManager::GetLocalizedText(LOCALIZATION_TABLE, key);
}

void MailDetailPopupUI::Toast(const char* key) { ToastManager::ShowToast(TableText(key), 0.1f); }

void MailDetailPopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  for (engine::Button* button : {_backgroundButton.Get(), _closeButton.Get()})
    if (button != nullptr) button->onClick.Add(this, [this] { OnCloseClicked(); });
  if (engine::Button* receive = _receiveButton.Get()) receive->onClick.Add(this, [this] { OnReceiveClicked(); });
  if (engine::GameObject* container = _popupContainer.Get()) container->transform()->SetLocalScale({0.0f, 0.0f});
  if (engine::CanvasGroup* background = _backgroundCanvasGroup.Get()) background->SetAlpha(0.0f);
  // Until a mail is set up the button reads as it does for a mail without rewards: it closes.
  UpdateReceiveButton(false);
}

void MailDetailPopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _serverManager = FindManagerQuietly<ServerManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  if (const auto* callback = UIParamAt<MailListUpdateCallback>(param, 1)) _mailListUpdateCallback = *callback;
  // A shared mail is used as it is, so later changes to is_read and received reach its other
  // holders. A plain MailData is copied, and those changes stay in this popup's copy.
  if (const auto* shared = UIParamAt<std::shared_ptr<MailData>>(param, 0)) {
    if (*shared) SetupMail(*shared);
  } else if (const auto* plain = UIParamAt<MailData>(param, 0)) {
    SetupMail(std::make_shared<MailData>(*plain));
  }
  MessageBroker().PublishSafe(MailCheckedMessage::Instance());
  social_ui::PlayPopIn(_showSequence, *this, _popupContainer.Get(), _backgroundCanvasGroup.Get(), _animationDuration, {});
}

// The mail must be stored before UpdateReceiveButton runs, because that method picks its label
// from _mailData. Clearing isReceived gives each newly set up mail its own receive attempt.
void MailDetailPopupUI::SetupMail(std::shared_ptr<MailData> mail) {
  _mailData = std::move(mail);
  isReceived = false;
  const MailData& data = *_mailData;
  if (engine::Text* content = _contentText.Get()) content->SetText(data.post_content ? *data.post_content : "내용 없음");
  // Displays of the previous mail go first, otherwise they would pile up in the same container.
  ClearRewardDisplays();
  const bool hasRewards = data.HasRewards();
  if (engine::GameObject* section = _rewardSection.Get()) section->SetActive(hasRewards);
  if (!hasRewards) {
    UpdateReceiveButton(false);
  } else {
    engine::RectTransform* parent = _rewardItemsContent.Get();
    for (const RewardItem& item : *data.reward_items) {
      // An item whose id does not name an ECurrencyType gets no display: three items with one
      // unknown id show two. This affects only the view; what is credited comes from the server's
      // reply.
      const std::optional<ECurrencyType> type = engine::EnumTryParse<ECurrencyType>(item.item_id);
      if (!type || !_itemDisplayPrefab || parent == nullptr) continue;
      engine::GameObject* go = engine::Object::Instantiate(*_itemDisplayPrefab, parent);
      ItemDisplayComponent* display = go != nullptr ? go->GetComponent<ItemDisplayComponent>() : nullptr;
      if (display == nullptr) continue;
      display->SetupItem(*type, item.item_count);
      _rewardDisplayComponents.emplace_back(display);
    }
    UpdateReceiveButton(!data.received);
  }
  MarkAsReadAsync(_mailData).Forget();
}

void MailDetailPopupUI::ClearRewardDisplays() {
  for (const auto& display : _rewardDisplayComponents)
    if (ItemDisplayComponent* d = display.Get()) engine::Object::Destroy(d->gameObject());
  _rewardDisplayComponents.clear();
}

// canReceive counts only for a mail with rewards. Such a mail shows the received or receive label
// according to its own flag, while a mail without rewards, or no mail at all, shows "confirm" and
// stays tappable.
void MailDetailPopupUI::UpdateReceiveButton(bool canReceive) {
  engine::Button* button = _receiveButton.Get();
  engine::Text* label = _receiveButtonText.Get();
  if (button == nullptr || label == nullptr) return;
  if (_mailData && _mailData->HasRewards()) {
    label->SetText(TableText(_mailData->received ? "mail_btn_received" : "mail_btn_receive"));
    button->SetInteractable(canReceive);
  } else {
    label->SetText(TableText("confirm"));
    button->SetInteractable(true);
  }
}

// The mail is a parameter, so the reply marks the right one even if the popup shows another by
// then. The flag changes only after a reply without error; a failure is just logged, and the next
// opening tries again.
engine::Task<> MailDetailPopupUI::MarkAsReadAsync(std::shared_ptr<MailData> mail) {
  ServerManager* server = _serverManager.Get();
  if (server == nullptr || mail == nullptr || mail->is_read) co_return;
  try {
    engine::Task<std::optional<ServerResponse<MailData>>> call = server->ReadMailAsync(mail->mail_uuid);
    std::optional<ServerResponse<MailData>> reply = co_await call;
    if (reply && !reply->hasError) mail->is_read = true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[MailDetailPopupUI] 우편 읽기 표시 실패: ") + e.what());
  }
}

void MailDetailPopupUI::OnReceiveClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_mailData && _mailData->HasRewards() && !_mailData->received) {
    if (isReceived) return;
    // Set before the request starts, so a second tap during the wait cannot send another. The
    // mail's own received flag changes only after the server has agreed.
    isReceived = true;
    ReceiveAsync().Forget();
    return;
  }
  OnCloseClicked();
}

engine::Task<> MailDetailPopupUI::ReceiveAsync() {
  ServerManager* server = _serverManager.Get();
  std::shared_ptr<MailData> mail = _mailData;
  if (server == nullptr || mail == nullptr) co_return;
  try {
    engine::Task<std::optional<ServerResponse<MailReceiveResponse>>> call = server->ReceiveMailAsync(mail->mail_uuid);
    std::optional<ServerResponse<MailReceiveResponse>> reply = co_await call;
    // The popup may be destroyed during the wait, and the code below uses its members, so this is
    // checked after each wait.
    if (IsDestroyed()) co_return;
    if (!reply || reply->hasError) {
      Toast("mail_receive_failed");
      co_return;
    }
    // Stays empty when the reply has no changed items. The reward popup is then skipped, but the
    // mail still counts as received.
    CouponInputPopupUI::CurrencyAmounts granted;
    if (reply->data && reply->data->changedItems && !reply->data->changedItems->empty())
      granted = CouponInputPopupUI::ApplyAllCurrencyFromChangedItems(reply->data->changedItems, true);
    if (!granted.empty())
      if (UIManager* ui = _uiManager.Get())
        if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
          popup->ShowAlreadyClaimedRewards(granted, TableText("mail_received_title"));
    // Must come before UpdateReceiveButton, which reads this flag to choose the received label.
    mail->received = true;
    UpdateReceiveButton(false);
    if (reply->data && reply->data->userMailData && _mailListUpdateCallback)
      _mailListUpdateCallback(*reply->data->userMailData);
    Toast("mail_received");
    co_await engine::Delay(CLOSE_DELAY_MS);
    if (IsDestroyed()) co_return;
    if (UIManager* ui = _uiManager.Get()) ui->Hide<MailDetailPopupUI>();
  } catch (const std::exception& e) {
    // A thrown exception gets its own toast text, different from the one for a missing or refused
    // reply.
    RLog::LogError(std::string("[MailDetailPopupUI] 우편 수령 실패: ") + e.what());
    Toast("mail_receive_error");
  }
}

void MailDetailPopupUI::OnCloseClicked() {
  if (UIManager* ui = _uiManager.Get()) ui->Hide<MailDetailPopupUI>();
}

void MailDetailPopupUI::Closed(const UIParams& param) {
  social_ui::KillPopIn(_showSequence);
  ClearRewardDisplays();
  UIBase::Closed(param);
}

// Repeats the cleanup of Closed for a popup destroyed while open. ClearRewardDisplays empties its
// list, so a second run finds nothing to destroy.
void MailDetailPopupUI::OnDestroy() {
  social_ui::KillPopIn(_showSequence);
  ClearRewardDisplays();
  UIBase::OnDestroy();
}

}  // namespace game
