#pragma once
// The golden-zergling winners list: the manager's list of the season's rare wins (fetched when
// the event screen opens and replaced by the reply to every win record), one line each. The
// profile icon and frame of a line only ever name entries of the packaged catalogues: an index
// the catalogue does not hold leaves the image as laid out.

#include <vector>

#include "game/events/kit/ui/LuckyRewardInfoListPopup.h"

namespace game {

// One winner's line (profile, level, nick name, picks taken, time since the win, prize).
class ZerglingEventRewardInfo : public LuckyRollRewardInfo {};

class EventZerglingRewardInfoListPopup : public LuckyRewardInfoListPopup {
 public:
  EEventType Kind() const override { return EEventType::FindGoldenZergling; }
  // The opening's last two steps again: the buttons set up and the list drawn from the manager.
  void Init() {
    SetupButtons();
    UpdateRewardInfoList();
  }

 protected:
  // A list not yet received (or no manager) counts as empty.
  bool HasFeed() const override { return true; }
  std::vector<EventRecordListItem> FeedList() const override;
  // The screen fetched the list when it opened; the popup shows what the manager holds, with no
  // loading popup.
  engine::Task<> RefreshFeedAsync() override { return engine::CompletedTask(); }
  bool FetchesOnOpen() const override { return false; }
  // Closing only hides the list.
  bool ClosePlaysClick() const override { return false; }
};

}  // namespace game
