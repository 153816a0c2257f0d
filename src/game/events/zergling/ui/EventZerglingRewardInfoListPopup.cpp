#include "game/events/zergling/ui/EventZerglingRewardInfoListPopup.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/zergling/EventZerglingManager.h"

namespace game {

const std::vector<EventRecordListItem>* EventZerglingRewardInfoListPopup::Records() const {
  static const std::vector<EventRecordListItem> none;
  const EventZerglingManager* manager = FindManagerQuietly<EventZerglingManager>();
  return manager != nullptr ? &manager->RareRewardInfoList() : &none;
}

}  // namespace game
