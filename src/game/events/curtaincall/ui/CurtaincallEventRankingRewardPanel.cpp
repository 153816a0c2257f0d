/*
 * Lays out the reward tiers by pairing rows and slots by index, deriving a tier's end from the
 * next row's first rank.
 */
#include "game/events/curtaincall/ui/CurtaincallEventRankingRewardPanel.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/curtaincall/CurtainCallManager.h"
#include "game/events/curtaincall/CurtainCallRankingService.h"
#include "game/events/curtaincall/ui/CurtaincallEventRewardSlot.h"

namespace game {

void CurtaincallEventRankingRewardPanel::InitPanel() {
  const int32_t myRank = GetMyRank();
  for (size_t i = 0; i < rewardList.size() && i < _rewardSlots.size(); ++i) {
    CurtaincallEventRewardSlot* slot = _rewardSlots[i].Get();
    if (slot == nullptr || !rewardList[i]) continue;
    const bool last = i + 1 >= rewardList.size();
    const int32_t endRank = last || !rewardList[i + 1] ? 0 : rewardList[i + 1]->rank;
    // endRank is exclusive: a row at 3 followed by one at 4 gives 4 - 3 = 1, a single rank, while
    // 4 followed by 11 gives 7, a range. The last row has no successor and passes 0.
    const bool range = last || endRank - rewardList[i]->rank != 1;
    slot->Init(rewardList[i], range, myRank, last, endRank);
  }
}

int32_t CurtaincallEventRankingRewardPanel::GetMyRank() {
  const CurtainCallManager* manager = FindManagerQuietly<CurtainCallManager>();
  const CurtainCallRankingService* ranking = manager != nullptr ? manager->RankingService() : nullptr;
  if (ranking == nullptr || !ranking->CachedMyRankInfo()) return 0;
  return ranking->CachedMyRankInfo()->rank;
}

}  // namespace game
