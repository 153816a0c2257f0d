#pragma once
// The burger pyramid's small screens as kinds of the events' shared ones: the how-to-play popup
// (its probability button lists the pyramid's chances, floors 1 to 5) and the winners list (the
// manager's latest winners, one prepared row each; a winner's profile icon and frame are looked
// up in the packaged catalogues, so an index the server sends that names no entry leaves the
// row's images as laid out).

#include <vector>

#include "game/events/hub/EventTutorialPopup.h"
#include "game/events/kit/ui/LuckyRewardInfoListPopup.h"

namespace game {

class EventBurgerPyramidTutorialPopup : public EventTutorialPopup {
 public:
  EventBurgerPyramidTutorialPopup() { _probabilitySource = EventRewardProbabilitySource::BurgerPyramidRoulette; }
};

class BurgerPyramidRewardInfo : public LuckyRollRewardInfo {};

class BurgerPyramidRewardInfoListPopup : public LuckyRewardInfoListPopup {
 public:
  EEventType Kind() const override { return EEventType::BurgerPyramid; }

 protected:
  bool HasFeed() const override;
  std::vector<EventRecordListItem> FeedList() const override;
  engine::Task<> RefreshFeedAsync() override;
};

}  // namespace game
