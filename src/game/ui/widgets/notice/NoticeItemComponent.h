#pragma once
// One row of the notice list: title, the notice's age ("notice_today", "notice_yesterday",
// "notice_dayago" with the days, else its date "yyyy.MM.dd"), a "new" mark within 7 days and an
// unread badge on the row's button while the player has not read the notice. A tap calls the
// list's callback with the notice and then refreshes the badge. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/server/services/NoticeService.h"

namespace game {

class RedDotComponent;

class NoticeItemComponent : public engine::Component {
 public:
  using ClickCallback = std::function<void(const NoticeData&)>;

  engine::Ref<engine::Button> _noticeButton;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _dateText;
  engine::Ref<engine::GameObject> _newIndicator;

  void SetupNoticeItem(const NoticeData& notice, ClickCallback onClick);
  void OnNoticeClicked();
  void RefreshBadge();

  // The row's age text of a notice created at createdAt, seen at now; none when it does not parse.
  static std::optional<std::string> AgeText(const std::string& createdAt, engine::DateTime now);
  // Whether the "new" mark shows (7 days or less; false when the time does not parse).
  static bool IsNew(const std::string& createdAt, engine::DateTime now);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::optional<NoticeData> _noticeData;
  ClickCallback _onClickCallback;
  engine::Ref<RedDotComponent> _redDotComponent;
};

}  // namespace game
