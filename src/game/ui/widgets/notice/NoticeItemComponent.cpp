/*
 * Fills one notice row and derives its age text, "new" mark and unread badge. SetupNoticeItem
 * reads the clock once, so the age and the mark are judged at the same moment, both through
 * NoticeAgeDays. The badge follows the read state kept by PlayerDataManager and is refreshed at
 * setup and again after each handled tap.
 */
#include "game/ui/widgets/notice/NoticeItemComponent.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

namespace {

constexpr const char* NOTICE_NO_TITLE = "제목 없음";
constexpr const char* NOTICE_NO_DATE = "날짜 정보 없음";

// Days since the notice was created; none when the time does not parse.
std::optional<double> NoticeAgeDays(const std::string& createdAt, engine::DateTime now) {
  const std::optional<engine::DateTime> created = engine::DateTime::TryParseIso(createdAt);
  if (!created) return std::nullopt;
  // Labels the parsed clock value as UTC without shifting it, to match the UTC time passed in by
  // SetupNoticeItem. A notice created 36 hours before now gives 1.5.
  const engine::DateTime utc = engine::DateTime::SpecifyKind(*created, engine::DateTimeKind::Utc);
  return (now - utc).TotalDays();
}

}  // namespace

std::optional<std::string> NoticeItemComponent::AgeText(const std::string& createdAt, engine::DateTime now) {
  const std::optional<double> days = NoticeAgeDays(createdAt, now);
  if (!days) return std::nullopt;
  // Counts elapsed 24-hour spans, not calendar days: 0.9 is today even across midnight, 1.5 is
  // yesterday and 6.9 is floored to 6 days ago. A creation time in the future gives a negative age
  // and also reads as today.
  if (*days < 1.0) return LocalizationManager::GetLocalizedText("notice_today");
  if (*days < 2.0) return LocalizationManager::GetLocalizedText("notice_yesterday");
  if (*days < 7.0)
    return LocalizationManager::GetLocalizedTextFormat("notice_dayago", static_cast<int32_t>(std::floor(*days)));
  const std::optional<engine::DateTime> created = engine::DateTime::TryParseIso(createdAt);
  // Dereferenced without a check because NoticeAgeDays has already parsed the same string
  // successfully.
  return created->ToString("yyyy.MM.dd");
}

bool NoticeItemComponent::IsNew(const std::string& createdAt, engine::DateTime now) {
  const std::optional<double> days = NoticeAgeDays(createdAt, now);
  // Exactly 7.0 days still counts as new, although AgeText has by then switched to the date.
  return days && *days <= 7.0;
}

void NoticeItemComponent::Awake() {
  if (engine::Button* button = _noticeButton.Get()) button->onClick.Add(this, [this] { OnNoticeClicked(); });
}

void NoticeItemComponent::OnDestroy() {
  if (engine::Button* button = _noticeButton.Get()) button->onClick.RemoveAll(this);
  if (RedDotComponent* badge = _redDotComponent.Get()) {
    // Unregistering comes first, while the badge is still a live component.
    badge->UnregisterFromManager();
    engine::Object::Destroy(badge);
  }
}

void NoticeItemComponent::SetupNoticeItem(const NoticeData& notice, ClickCallback onClick) {
  _noticeData = notice;
  _onClickCallback = std::move(onClick);
  const engine::DateTime now = engine::DateTime::UtcNow();
  if (engine::Text* title = _titleText.Get()) title->SetText(notice.title.empty() ? NOTICE_NO_TITLE : notice.title);
  if (engine::Text* date = _dateText.Get()) date->SetText(AgeText(notice.createdAt, now).value_or(NOTICE_NO_DATE));
  if (engine::GameObject* mark = _newIndicator.Get()) mark->SetActive(IsNew(notice.createdAt, now));
  if (engine::Button* button = _noticeButton.Get()) {
    RedDotComponent* badge = RedDotComponent::OwnOrFitted(*button->gameObject());
    _redDotComponent = badge;
  }
  RefreshBadge();
}

void NoticeItemComponent::RefreshBadge() {
  RedDotComponent* badge = _redDotComponent.Get();
  PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
  // Without a badge, a notice or a player manager the badge keeps its current state.
  if (badge == nullptr || !_noticeData || player == nullptr) return;
  badge->SetRedDotActive(!player->IsNoticeRead(_noticeData->_id));
}

void NoticeItemComponent::OnNoticeClicked() {
  if (!_noticeData || !_onClickCallback) return;
  _onClickCallback(*_noticeData);
  // Runs after the callback because that may have marked the notice as read, as opening
  // NoticeDetailPopupUI outside alert mode does.
  RefreshBadge();
}

}  // namespace game
