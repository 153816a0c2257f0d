// SettingsUI: the mail tab.

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/server/ServerManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/social/account/CouponInputPopupUI.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/settings/SettingsUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/ui/widgets/mail/MailDetailPopupUI.h"
#include "game/ui/widgets/mail/MailItemComponent.h"

namespace game {

namespace {

constexpr const char* SETTINGS_MAIL_LOG = "[SettingsUI] ";
constexpr float SETTINGS_MAIL_TOAST_SECONDS = 0.1f;

void MailTabToast(const std::string& text) { ToastManager::ShowToast(text, SETTINGS_MAIL_TOAST_SECONDS, ToastType::Default); }

// A mail's creation time for the order; none when it does not parse.
std::optional<int64_t> MailCreatedTicks(const MailData& mail) {
  const std::optional<engine::DateTime> at = engine::DateTime::TryParseIso(mail.createdAt);
  if (!at) return std::nullopt;
  // Marks the parsed time as UTC, so mails are ordered by the written clock time taken as
  // universal time.
  return engine::DateTime::SpecifyKind(*at, engine::DateTimeKind::Utc).Ticks();
}

}  // namespace

int32_t SettingsUI::CalculateExpiredDays(const std::string& expiredTime) {
  const std::optional<engine::DateTime> expiry = engine::DateTime::TryParseIso(expiredTime);
  if (!expiry) return 0;
  // The expiry is likewise read as UTC and set against the current UTC time, so the device's time
  // zone does not shift the count.
  const double days =
      (engine::DateTime::SpecifyKind(*expiry, engine::DateTimeKind::Utc) - engine::DateTime::UtcNow()).TotalDays();
  // Floor keeps whole days only: 2.9 days left gives 2 and 0.5 gives 0. Half a day past expiry
  // floors to -1, which the maximum lifts to 0.
  return std::max<int32_t>(0, static_cast<int32_t>(std::floor(days)));
}

// Each key decides only when the ones before it tie. An unread mail from yesterday comes before a
// read one from today, yet after neither if it was already received: received mails go last
// whatever their date. Full ties keep the server's order. Entries must not be null, as they are
// dereferenced unchecked.
void SettingsUI::SortMails(std::vector<std::shared_ptr<MailData>>& mails) {
  std::stable_sort(mails.begin(), mails.end(), [](const std::shared_ptr<MailData>& a, const std::shared_ptr<MailData>& b) {
    if (a->received != b->received) return !a->received;
    if (a->is_read != b->is_read) return !a->is_read;
    const std::optional<int64_t> ta = MailCreatedTicks(*a);
    const std::optional<int64_t> tb = MailCreatedTicks(*b);
    if (ta.has_value() != tb.has_value()) return ta.has_value();
    return ta.has_value() && *ta > *tb;
  });
}

engine::Task<> SettingsUI::LoadMailListAsync() {
  // Guards the members after the wait, as the panel may be destroyed before the reply comes.
  engine::Ref<SettingsUI> self(this);
  ServerManager* server = _serverManager.Get();
  if (server == nullptr) co_return;
  ServerLoadingPopupUI::Show(LocalizationManager::GetLocalizedText("mail_list_loading"));
  try {
    engine::Task<std::optional<ServerResponse<MailListResponse>>> call = server->GetMailListAsync();
    std::optional<ServerResponse<MailListResponse>> reply = co_await call;
    if (self.Get() != nullptr) {
      if (reply && !reply->hasError && reply->data && reply->data->userMailData) {
        UpdateMailListFromServerData(reply->data->userMailData);
      } else {
        // Any reply without a usable mailbox clears the list, so the tab falls back to its empty
        // text instead of showing old mails.
        _mailList.clear();
        RefreshMailList();
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(SETTINGS_MAIL_LOG) + "우편 목록 로드 실패: " + e.what());
    if (self.Get() != nullptr) {
      _mailList.clear();
      RefreshMailList();
    }
  }
  ServerLoadingPopupUI::Hide();
}

// No value means no news and leaves the shown list alone, while a present but empty list clears
// it. The load, the mail popup and receive-all all hand their mailbox in here, so sorting and
// redrawing stay the same for each.
void SettingsUI::UpdateMailListFromServerData(const std::optional<std::vector<MailData>>& mails) {
  if (!mails) return;
  _mailList.clear();
  // Each mail gets its own shared copy, so a row or an open mail popup can keep its entry after
  // the list has been replaced.
  for (const MailData& mail : *mails) _mailList.push_back(std::make_shared<MailData>(mail));
  SortMails(_mailList);
  RefreshMailList();
}

void SettingsUI::CleanupMailItems() {
  for (const engine::Ref<engine::GameObject>& row : _mailItemObjects)
    if (engine::GameObject* go = row.Get()) engine::Object::DestroyImmediate(go);
  _mailItemObjects.clear();
}

void SettingsUI::RefreshMailList() {
  // Old rows go before the early returns below, so an empty mailbox or a missing container leaves
  // none behind.
  CleanupMailItems();
  FitPanelToShownTab();
  engine::Button* receiveAll = _receiveAllButton.Get();
  if (_mailList.empty()) {
    if (engine::Text* empty = _mailEmptyText.Get()) empty->gameObject()->SetActive(true);
    if (receiveAll != nullptr) receiveAll->gameObject()->SetActive(false);
    return;
  }
  if (engine::Text* empty = _mailEmptyText.Get()) empty->gameObject()->SetActive(false);
  // The button appears only if at least one mail passes IsReceivable, the same test
  // ReceiveAllMailAsync uses to pick what to claim.
  if (receiveAll != nullptr)
    receiveAll->gameObject()->SetActive(
        std::any_of(_mailList.begin(), _mailList.end(), [](const auto& mail) { return IsReceivable(*mail); }));
  engine::Transform* container = _mailListContainer.Get();
  if (container == nullptr || _mailItemPrefab == nullptr) return;
  for (const std::shared_ptr<MailData>& mail : _mailList) {
    engine::GameObject* row = engine::Object::Instantiate(*_mailItemPrefab, container);
    if (row == nullptr) continue;
    _mailItemObjects.emplace_back(row);
    if (auto* item = row->GetComponent<MailItemComponent>()) {
      // The second argument, a callback offered by the row widget, is not used; the list is
      // redrawn from the mailbox the popup hands back.
      item->SetupMailItem(mail, [this](std::shared_ptr<MailData> tapped, std::function<void()>) {
        OnMailItemClicked(std::move(tapped));
      });
      continue;
    }
    if (auto* text = row->GetComponentInChildren<engine::Text>())
      text->SetText(mail->post_title.value_or(std::string()) + " - " +
                    LocalizationManager::GetLocalizedTextFormat(
                        "mail_expire_days", CalculateExpiredDays(mail->expired_time.value_or(std::string()))));
    if (auto* button = row->GetComponentInChildren<engine::Button>())
      button->onClick.Add(this, [this, mail] { OnMailItemClicked(mail); });
  }
}

void SettingsUI::OnMailItemClicked(std::shared_ptr<MailData> mail) {
  AudioUtils::PlayButtonClick(1.0f);
  UIManager* ui = _uiManager.Get();
  if (ui == nullptr || mail == nullptr) return;
  engine::Ref<SettingsUI> self(this);
  // The popup may call this after the panel is gone, so the callback holds a checked reference
  // instead of a plain pointer.
  MailDetailPopupUI::MailListUpdateCallback update = [self](const std::vector<MailData>& after) {
    if (SettingsUI* panel = self.Get()) panel->UpdateMailListFromServerData(after);
  };
  ui->Show<MailDetailPopupUI>(UIParams{mail, update});
}

void SettingsUI::OnReceiveAllMailClicked() {
  // Tested before the sound, so further taps during a claim are silent and start nothing.
  if (_isReceivingAllMail) return;
  AudioUtils::PlayButtonClick(1.0f);
  ReceiveAllMailAsync().Forget();
}

engine::Task<> SettingsUI::ReceiveAllMailAsync() {
  engine::Ref<SettingsUI> self(this);
  ServerManager* server = _serverManager.Get();
  // Checked again because this method is public and can be called without the button. The flag is
  // set before the first wait, so a second call cannot slip in between.
  if (server == nullptr || _isReceivingAllMail) co_return;
  _isReceivingAllMail = true;
  if (engine::Button* button = _receiveAllButton.Get()) button->SetInteractable(false);
  // The ids are collected before the wait; a list replaced in the meantime changes neither the
  // request nor the count shown at the end.
  std::vector<std::string> ids;
  for (const std::shared_ptr<MailData>& mail : _mailList)
    if (IsReceivable(*mail)) ids.push_back(mail->mail_uuid);
  if (ids.empty()) {
    MailTabToast(LocalizationManager::GetLocalizedText("no_mail_to_receive"));
    // This early exit skips the common ending, so it has to release the flag and the button
    // itself.
    _isReceivingAllMail = false;
    if (engine::Button* button = _receiveAllButton.Get()) button->SetInteractable(true);
    co_return;
  }
  try {
    engine::Task<std::optional<ServerResponse<MailReceiveResponse>>> call = server->ReceiveAllMailAsync(ids);
    std::optional<ServerResponse<MailReceiveResponse>> reply = co_await call;
    if (self.Get() != nullptr) {
      // A missing or refused reply only shows a toast; the list stays as it was, so the mails can
      // be claimed again.
      if (!reply || reply->hasError) {
        MailTabToast(LocalizationManager::GetLocalizedText("mail_receive_failed"));
      } else {
        CouponInputPopupUI::CurrencyAmounts granted;
        // With no changed items, granted stays empty and no reward popup opens, though the list
        // and the count toast below still follow.
        if (reply->data && reply->data->changedItems && !reply->data->changedItems->empty())
          granted = CouponInputPopupUI::ApplyAllCurrencyFromChangedItems(reply->data->changedItems, true);
        if (!granted.empty()) ShowReceivedRewards(granted);
        if (reply->data && reply->data->userMailData) UpdateMailListFromServerData(reply->data->userMailData);
        // The number is how many ids were sent: three receivable mails give a count of 3, however
        // many rewards they carried.
        MailTabToast(LocalizationManager::GetLocalizedTextFormat("mail_received_count", static_cast<int32_t>(ids.size())));
      }
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(SETTINGS_MAIL_LOG) + "우편 일괄 수령 실패: " + e.what());
    // Needs no check of the panel, because the toast uses none of its members.
    MailTabToast(LocalizationManager::GetLocalizedText("mail_receive_error"));
  }
  // Success, refusal and exception meet here. The flag and button are released only if the panel
  // still exists, since both belong to it.
  if (self.Get() == nullptr) co_return;
  _isReceivingAllMail = false;
  if (engine::Button* button = _receiveAllButton.Get()) button->SetInteractable(true);
}

// Opens the popup in its already-claimed form, because the rewards were credited before this call.
void SettingsUI::ShowReceivedRewards(const RewardMap& rewards) {
  if (rewards.empty()) return;
  UIManager* ui = _uiManager.Get();
  if (ui == nullptr) return;
  if (RewardClaimPopupUI* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowAlreadyClaimedRewards(rewards, LocalizationManager::GetLocalizedText("mail_received_title"));
}

}  // namespace game
