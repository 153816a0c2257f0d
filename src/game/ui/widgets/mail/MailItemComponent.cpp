/*
 * Draws one row of a mail list from a shared MailData and reports taps on it. SetupMailItem stores
 * the mail and callback and then draws everything; UpdateIndicators redraws only the icons, reward
 * slots and done mark. A tap passes the mail on together with a refresh function, so whoever
 * handles it can change the mail and have this row redrawn.
 */
#include "game/ui/widgets/mail/MailItemComponent.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

// A missing or unreadable expiry counts as no expiry. Days are rounded up: 25 hours left gives 2
// days, 72 hours gives 3 and is still red, and 73 hours gives 4 in the normal colour. The stored
// time is taken as UTC, so now must be UTC too.
MailItemComponent::ExpiryLine MailItemComponent::ExpiryLineOf(const MailData& mail, engine::DateTime now) {
  std::optional<engine::DateTime> expiry;
  if (mail.expired_time) expiry = engine::DateTime::TryParseIso(*mail.expired_time);
  if (!expiry) return {LocalizationManager::GetLocalizedText("mail_noexpiry"), false};
  const engine::DateTime utc = engine::DateTime::SpecifyKind(*expiry, engine::DateTimeKind::Utc);
  const engine::TimeSpan remaining = utc - now;
  if (remaining.TotalSeconds() <= 0.0) return {LocalizationManager::GetLocalizedText("ui_expired"), true};
  const int32_t days = std::max<int32_t>(1, static_cast<int32_t>(std::ceil(remaining.TotalDays())));
  return {LocalizationManager::GetLocalizedTextFormat("expires_in_days", days), days <= 3};
}

// Each unit is cut, not rounded: 119 minutes reads as 1 hour. From exactly 7 days on, the date is
// shown instead. A time in the future gives a negative span and reads as just now.
std::string MailItemComponent::FormatTimeString(engine::DateTime t, engine::DateTime now) {
  const engine::TimeSpan elapsed = now - engine::DateTime::SpecifyKind(t, engine::DateTimeKind::Utc);
  if (elapsed.TotalMinutes() < 1.0) return "방금 전";
  if (elapsed.TotalMinutes() < 60.0) return std::to_string(static_cast<int64_t>(elapsed.TotalMinutes())) + "분 전";
  if (elapsed.TotalHours() < 24.0) return std::to_string(static_cast<int64_t>(elapsed.TotalHours())) + "시간 전";
  if (elapsed.TotalDays() < 7.0) return std::to_string(static_cast<int64_t>(elapsed.TotalDays())) + "일 전";
  return t.ToString("MM/dd").value_or(std::string());
}

std::string MailItemComponent::FormatTimeString(engine::DateTime t) {
  return FormatTimeString(t, engine::DateTime::UtcNow());
}

void MailItemComponent::Awake() {
  if (engine::Button* button = _mailButton.Get()) button->onClick.Add(this, [this] { OnMailClicked(); });
}

void MailItemComponent::OnDestroy() {
  // The handler captures this object, so it must not outlive it on the button.
  if (engine::Button* button = _mailButton.Get()) button->onClick.RemoveAll(this);
}

void MailItemComponent::SetupMailItem(std::shared_ptr<MailData> mailData, ClickCallback onClick) {
  _mailData = std::move(mailData);
  _onClickCallback = std::move(onClick);
  UpdateUI();
}

void MailItemComponent::UpdateUI() {
  if (!_mailData) return;
  UpdateTexts();
  UpdateRewardDisplay();
  UpdateReceivedIndicator();
}

void MailItemComponent::UpdateIndicators() {
  if (!_mailData) return;
  UpdateRewardDisplay();
  UpdateReceivedIndicator();
}

void MailItemComponent::UpdateTexts() {
  const MailData& mail = *_mailData;
  if (engine::Text* title = _titleText.Get())
    title->SetText(mail.post_title ? *mail.post_title : LocalizationManager::GetLocalizedText("title_missing"));
  if (engine::Text* expiry = _expiredText.Get()) {
    const ExpiryLine line = ExpiryLineOf(mail, engine::DateTime::UtcNow());
    expiry->SetText(line.text);
    expiry->SetColor(line.red ? _redTextColor : _normalTextColor);
  }
}

void MailItemComponent::UpdateRewardDisplay() {
  engine::GameObject* rewardIcon = _rewardIcon.Get();
  engine::GameObject* normalIcon = _normalIcon.Get();
  if (rewardIcon == nullptr || normalIcon == nullptr) return;
  _hasReward = _mailData->HasRewards();
  // All slots are hidden first, because the row may have shown a mail with more rewards before.
  for (const auto& slot : _itemSlotList)
    if (ItemDisplayComponent* display = slot.Get()) display->gameObject()->SetActive(false);
  if (_hasReward) {
    const std::vector<RewardItem>& rewards = *_mailData->reward_items;
    // With three slots and five rewards only the first three are shown. Slot i always belongs to
    // reward i, so a reward with an unknown id leaves its slot hidden and the later ones do not
    // move up.
    const size_t shown = std::min(_itemSlotList.size(), rewards.size());
    for (size_t i = 0; i < shown; ++i) {
      ItemDisplayComponent* display = _itemSlotList[i].Get();
      const std::optional<ECurrencyType> type = engine::EnumTryParse<ECurrencyType>(rewards[i].item_id);
      if (display == nullptr || !type) continue;
      display->gameObject()->SetActive(true);
      display->SetupItem(*type, rewards[i].item_count, ItemDisplayComponent::LoadCurrencyData(*type));
    }
  }
  rewardIcon->SetActive(_hasReward);
  normalIcon->SetActive(!_hasReward);
}

// A mail with rewards is done once received, one without once read. A mail that was read but whose
// rewards are still waiting therefore shows no mark.
void MailItemComponent::UpdateReceivedIndicator() {
  engine::GameObject* done = _receivedIndicator.Get();
  if (done == nullptr) return;
  const bool hasRewards = _mailData->HasRewards();
  done->SetActive(hasRewards ? _mailData->received : _mailData->is_read);
}

void MailItemComponent::OnMailClicked() {
  if (!_mailData || !_onClickCallback) return;
  // The refresh function may be called much later, so it holds a Ref and does nothing if the row
  // no longer exists.
  engine::Ref<MailItemComponent> self(this);
  _onClickCallback(_mailData, [self] {
    if (MailItemComponent* row = self.Get()) row->UpdateUI();
  });
}

}  // namespace game
