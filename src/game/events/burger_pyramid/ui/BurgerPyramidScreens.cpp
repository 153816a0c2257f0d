/*
 * Serves the winners list from the event's manager, which every override looks up afresh instead
 * of keeping a pointer; with no manager there is no feed, the list is empty and a refresh is a
 * task already completed.
 */
#include "game/events/burger_pyramid/ui/BurgerPyramidScreens.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/burger_pyramid/BurgerPyramidManager.h"

namespace game {

bool BurgerPyramidRewardInfoListPopup::HasFeed() const { return FindManagerQuietly<BurgerPyramidManager>() != nullptr; }

std::vector<EventRecordListItem> BurgerPyramidRewardInfoListPopup::FeedList() const {
  BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>();
  return manager != nullptr ? manager->RewardInfoList() : std::vector<EventRecordListItem>{};
}

engine::Task<> BurgerPyramidRewardInfoListPopup::RefreshFeedAsync() {
  if (BurgerPyramidManager* manager = FindManagerQuietly<BurgerPyramidManager>()) return manager->GetRewardInfoListAsync();
  return engine::CompletedTask();
}

}  // namespace game
