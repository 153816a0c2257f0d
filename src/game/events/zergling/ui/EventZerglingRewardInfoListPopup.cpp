/*
 * Hands the popup a copy of the manager's stored winners, so a later reply that replaces the
 * manager's list leaves that copy unchanged.
 */
#include "game/events/zergling/ui/EventZerglingRewardInfoListPopup.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/zergling/EventZerglingManager.h"

namespace game {

std::vector<EventRecordListItem> EventZerglingRewardInfoListPopup::FeedList() const {
  const EventZerglingManager* manager = FindManagerQuietly<EventZerglingManager>();
  return manager != nullptr ? manager->RareRewardInfoList() : std::vector<EventRecordListItem>{};
}

}  // namespace game
