/*
 * Fills a set of prepared entries with an event's latest winners and keeps their elapsed times
 * current. Opening wires the close buttons, then either draws the held list at once or starts a
 * fetch that draws when it returns; both paths end in UpdateRewardInfoList. Each entry registers
 * itself with the clock in SetUp, and clearing, disabling or destroying it goes through
 * StopFollowingTime, which relies on the remembered clock.
 */
#include "game/events/kit/ui/LuckyRewardInfoListPopup.h"

#include <algorithm>
#include <cctype>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "engine/util/TimeSpan.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/kit/LuckyEventManager.h"
#include "game/events/kit/ui/LuckyEventPanel.h"
#include "game/events/lucky_capsule/LuckyCapsuleManager.h"
#include "game/events/lucky_minion/LuckyMinionManager.h"
#include "game/events/lucky_roll/LuckyRollManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/social/profile/ProfileImages.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

namespace {

// True when the ISO text ends in a zone designator ("Z", "+hh:mm", "-hhmm", "+hh").
bool RewardInfoHasZone(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty()) return false;
  if (text.back() == 'Z' || text.back() == 'z') return true;
  // A sign counts as a zone only after the date part, since the date's own hyphens would match
  // too. A time of "10:00:00+09:00" has a zone, "10:00:00" has none, and a text with neither "T"
  // nor space is a bare date without one.
  const size_t t = text.find_first_of("Tt ");
  if (t == std::string_view::npos) return false;
  const std::string_view time = text.substr(t + 1);
  return time.find_first_of("+-") != std::string_view::npos;
}

}  // namespace

std::optional<engine::DateTime> LuckyRollRewardInfo::ParseCreatedAtUtc(std::string_view text) {
  const std::optional<engine::DateTime> parsed = engine::DateTime::TryParseIso(text);
  if (!parsed) return std::nullopt;
  if (RewardInfoHasZone(text)) return parsed;  // converted to UTC by the parse
  // SpecifyKind only relabels the value and does not shift it: 10:00 without a zone stays 10:00
  // UTC, whereas 10:00+09:00 has already become 01:00 UTC in the parse.
  return engine::DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Utc);
}

void LuckyRollRewardInfo::SetUp(const EventRecordListItem& record) {
  // Quiet, and an entry's own sprite needs no resource manager (only a load by path does).
  static const ProfileImages::LogTexts texts = [] {
    ProfileImages::LogTexts quiet;
    quiet.needsResourceManager = false;
    return quiet;
  }();
  // Both image loads run detached, so the texts below are set without waiting for them.
  ProfileImages::ShowIconAsync(_iconImage, record.profile_icon, texts).Forget();
  ProfileImages::ShowFrameAsync(_frameImage, record.profile_border, texts).Forget();
  if (_levelText) _levelText->SetText(std::to_string(record.level));
  if (_nicknameText) _nicknameText->SetText(LuckyEventPanel::EscapeRichText(record.nick_name));
  if (_selectCountText)
    _selectCountText->SetText(LocalizationManager::GetLocalizedTextFormat("goldenzergling_announce_count", record.select_count));
  // Entries are reused for other records. Leaving the clock first avoids a second registration,
  // and resetting the time keeps the former record's age from being drawn for this one.
  StopFollowingTime();
  _createTime.reset();
  TimeManager* clock = FindManagerQuietly<TimeManager>();
  if (_timeText && FindManagerQuietly<ServerTimeManager>() != nullptr) {
    _createTime = ParseCreatedAtUtc(record.createdAt);
    if (!_createTime) {
      _timeText->SetText("");
    } else {
      // Drawn once right away, as the next text would otherwise come only with the clock's first
      // tick. Without a TimeManager this first text stays as it is.
      UpdateTimeText();
      if (clock != nullptr) {
        clock->RegisterHandlerOnTimeChanged(this, &LuckyRollRewardInfo::OnTimeChanged);
        // Kept so that StopFollowingTime leaves the very clock that was joined, whatever a later
        // lookup returns.
        _followedClock = clock;
      }
    }
  }
  if (record.rewardItem && _itemDisplay) {
    // The item id is text and must parse as a currency; if it does not, the item display is left
    // alone.
    if (const auto type = engine::EnumTryParse<ECurrencyType>(record.rewardItem->item_id))
      _itemDisplay->SetupItem(*type, record.rewardItem->item_count);
  }
  // Shown last, after the fields are filled.
  gameObject()->SetActive(true);
}

void LuckyRollRewardInfo::Clear() {
  StopFollowingTime();
  _createTime.reset();
  gameObject()->SetActive(false);
}

void LuckyRollRewardInfo::OnDisable() { StopFollowingTime(); }

void LuckyRollRewardInfo::OnDestroy() { StopFollowingTime(); }

void LuckyRollRewardInfo::StopFollowingTime() {
  // Repeats until the clock reports nothing more to remove, so duplicate registrations go too.
  // With no clock held the loop is skipped, which makes the call harmless when repeated, as when
  // Clear disables the entry and OnDisable follows.
  if (TimeManager* clock = _followedClock.Get())
    while (clock->UnregisterHandlerOnTimeChanged(this, &LuckyRollRewardInfo::OnTimeChanged)) {}
  _followedClock = nullptr;
}

void LuckyRollRewardInfo::OnTimeChanged(int32_t) { UpdateTimeText(); }

void LuckyRollRewardInfo::UpdateTimeText() {
  if (!_timeText || !_createTime) return;
  const ServerTimeManager* time = FindManagerQuietly<ServerTimeManager>();
  if (time == nullptr) return;
  // The difference is held at 0, because a record stamped slightly ahead of the server clock would
  // give a negative age: a win 3 seconds in the future shows as 0 seconds ago.
  const int64_t seconds = std::max<int64_t>(0, time->NowUnscaled().ToUnixTimeSeconds() - _createTime->ToUnixTimeSeconds());
  _timeText->SetText(EventCountdown::Format(engine::TimeSpan::FromSeconds(static_cast<double>(seconds))) + " " +
                     LocalizationManager::GetLocalizedText("goldenzergling_announce_time"));
}

// ---------------------------------------------------------------- the popup

LuckyEventManager* LuckyRewardInfoListPopup::Manager() const {
  // LuckyRoll and LuckyRoll2 both take the default branch, as one manager serves the two.
  switch (Kind()) {
    case EEventType::LuckyMinion:
      return FindManagerQuietly<LuckyMinionManager>();
    case EEventType::LuckyCapsule:
      return FindManagerQuietly<LuckyCapsuleManager>();
    default:
      return FindManagerQuietly<LuckyRollManager>();
  }
}

void LuckyRewardInfoListPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void LuckyRewardInfoListPopup::SetupButtons() {
  // Runs on every opening, so the clear is what keeps a reopened popup from handling one click
  // twice.
  for (const auto* button : {&_closeButton, &_backgroundCloseButton}) {
    if (!*button) continue;
    (*button)->onClick.Clear();
    (*button)->onClick.Add(this, [this] { OnClickCloseButton(); });
  }
}

void LuckyRewardInfoListPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  SetupButtons();
  // A list the opening fetches is drawn when the fetch answers; one only shown as held, now.
  if (!FetchesOnOpen()) UpdateRewardInfoList();
  // Called in either case, since the task itself ends at once when the popup does not fetch. It
  // gets a Ref instead of a bare pointer because it may outlive the popup.
  LoadRewardInfoListAsync(engine::Ref<LuckyRewardInfoListPopup>(this)).Forget();
}

std::vector<EventRecordListItem> LuckyRewardInfoListPopup::FeedList() const {
  LuckyEventManager* manager = Manager();
  return manager != nullptr ? manager->RewardInfoList() : std::vector<EventRecordListItem>{};
}

engine::Task<> LuckyRewardInfoListPopup::RefreshFeedAsync() {
  // The manager's task is passed on as it is; without a manager an already completed one is
  // returned, so the caller can await the result in both cases.
  if (LuckyEventManager* manager = Manager()) return manager->GetRewardInfoListAsync();
  return engine::CompletedTask();
}

engine::Task<> LuckyRewardInfoListPopup::LoadRewardInfoListAsync(engine::Ref<LuckyRewardInfoListPopup> popup) {
  if (!popup || !popup->HasFeed() || !popup->FetchesOnOpen()) co_return;
  // The scope lives until the coroutine ends, so it covers the wait and the redraw and is released
  // on whichever way out.
  ServerLoadingScope loading(LocalizationManager::GetLocalizedText("loading"));
  co_await popup->RefreshFeedAsync();
  // Tested again because the popup can be destroyed during the wait.
  if (popup) popup->UpdateRewardInfoList();
}

void LuckyRewardInfoListPopup::UpdateRewardInfoList() {
  if (!HasFeed()) return;
  // Every entry is cleared first, which hides those the new list does not reach: with 10 entries
  // and 3 records, 7 stay hidden.
  for (const auto& entry : _rewardInfoSlotList)
    if (entry) entry->Clear();
  const std::vector<EventRecordListItem> list = FeedList();
  if (_emptyStateImage) _emptyStateImage->SetActive(list.empty());
  // Stops at the shorter of the two; an unset entry uses up its position, so its record is skipped
  // and not moved to the next one.
  for (size_t i = 0; i < list.size() && i < _rewardInfoSlotList.size(); ++i)
    if (_rewardInfoSlotList[i]) _rewardInfoSlotList[i]->SetUp(list[i]);
}

void LuckyRewardInfoListPopup::OnClickCloseButton() {
  if (ClosePlaysClick()) AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
