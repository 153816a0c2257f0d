#pragma once
// The winners feed of a lucky event (the base of the four instances' winners lists): the latest
// records of the running season, one prepared entry each (records beyond the entries are not
// shown), or the empty-state image. An entry shows the winner's level, nick name (escaped for
// the text's markup, so it shows exactly as written), the spin count and how long ago the win
// was recorded; a `createdAt` without a zone designator is the server's UTC time. The winner's
// profile icon and frame are drawn from the record's `profile_icon` and `profile_border` through
// ProfileImages; an id the catalogues do not hold leaves the image as laid out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/DateTime.h"
#include "game/events/kit/EEventType.h"
#include "game/server/records/EventRecordRecords.h"
#include "game/server/time/TimeManager.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

class LuckyEventManager;

class LuckyRollRewardInfo : public engine::Component {
 public:
  engine::Ref<engine::Text> _levelText;
  engine::Ref<engine::Text> _nicknameText;
  engine::Ref<engine::Text> _selectCountText;
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::Image> _iconImage;   // the winner's profile icon
  engine::Ref<engine::Image> _frameImage;  // and frame
  engine::Ref<ItemDisplayComponent> _itemDisplay;

  // Shows the record; the elapsed time then follows the clock once a second until the entry is
  // cleared or destroyed.
  void SetUp(const EventRecordListItem& record);
  void Clear();
  void UpdateTimeText();
  void OnTimeChanged(int32_t seconds);
  // The record's creation time as UTC; a text without a zone is read as UTC. None when unreadable.
  static std::optional<engine::DateTime> ParseCreatedAtUtc(std::string_view text);

 protected:
  void OnDisable() override;  // a hidden row stops following the clock; SetUp follows it again
  void OnDestroy() override;

 private:
  void StopFollowingTime();
  std::optional<engine::DateTime> _createTime;
  engine::Ref<TimeManager> _followedClock;
};

class LuckyRewardInfoListPopup : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<engine::GameObject> _emptyStateImage;
  std::vector<engine::Ref<LuckyRollRewardInfo>> _rewardInfoSlotList;

  virtual EEventType Kind() const = 0;
  LuckyEventManager* Manager() const;
  void UpdateRewardInfoList();
  void OnClickCloseButton();
  // The close button and the background close button each take OnClickCloseButton as their only
  // listener.
  void SetupButtons();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  // The event's latest winners and their refresh from the server; no feed while the event's
  // manager is missing (the list is then left as it is).
  virtual bool HasFeed() const { return Manager() != nullptr; }
  virtual std::vector<EventRecordListItem> FeedList() const;
  virtual engine::Task<> RefreshFeedAsync();
  // False for a list that is only ever shown as held: the opening then asks no server.
  virtual bool FetchesOnOpen() const { return true; }
  // Whether the close buttons play the button click before hiding the popup.
  virtual bool ClosePlaysClick() const { return true; }

 private:
  static engine::Task<> LoadRewardInfoListAsync(engine::Ref<LuckyRewardInfoListPopup> popup);
};

class LuckyRollRewardInfoListPopup : public LuckyRewardInfoListPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyRoll; }
};
class LuckyRoll2RewardInfoListPopup : public LuckyRollRewardInfoListPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyRoll2; }
};
class LuckyMinionRewardInfoListPopup : public LuckyRewardInfoListPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyMinion; }
};
class LuckyCapsuleRewardInfoListPopup : public LuckyRewardInfoListPopup {
 public:
  EEventType Kind() const override { return EEventType::LuckyCapsule; }
};

}  // namespace game
