/*
 * Fills one row of the reward table. Init stores the player's rank first, then writes the rank
 * text, the rewards and the own-tier mark, which reads that stored rank. A null row leaves the
 * text, rewards and mark as they were. Slots are refilled in place, so reward items and the frame
 * image are switched on as well as off.
 */
#include "game/events/curtaincall/ui/CurtaincallEventRewardSlot.h"

#include <string>

#include "engine/object/GameObject.h"
#include "game/social/profile/ProfileImages.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

// endRank is the first rank of the next tier, so 1 is subtracted: rank 4 with endRank 11 reads
// "4-10". The last tier ignores endRank and ends at MAX_RANKING.
std::string CurtaincallEventRewardSlot::RankRangeText(int32_t rank, bool isRange, bool isLast, int32_t endRank) {
  if (isRange || isLast) return std::to_string(rank) + "-" + std::to_string(isLast ? MAX_RANKING : endRank - 1);
  return std::to_string(rank) + ".";
}

void CurtaincallEventRewardSlot::Init(const std::shared_ptr<const CurtainCallRankingDataSO>& row, bool isRange,
                                      int32_t myRank, bool isLast, int32_t endRank) {
  _myRank = myRank;
  _hasMyRank = myRank > 0;
  if (row && _rankingText) _rankingText->SetText(RankRangeText(row->rank, isRange, isLast, endRank));
  SetRewardList(row);
  if (row) SetMyRankingTag(row->rank, endRank);
}

void CurtaincallEventRewardSlot::SetRewardList(const std::shared_ptr<const CurtainCallRankingDataSO>& row) {
  if (!row) return;
  SetupFrameRewardAsync(row->rewardFrameId);
  const std::pair<ECurrencyType, int32_t> pairs[] = {
      {row->currency1Type, row->rank1Count}, {row->currency2Type, row->rank2Count}, {row->currency3Type, row->rank3Count}};
  for (size_t i = 0; i < 3 && i < _rewardItemList.size(); ++i) SetupRewardItem(_rewardItemList[i].Get(), pairs[i].first, pairs[i].second);
}

void CurtaincallEventRewardSlot::SetupRewardItem(ItemDisplayComponent* item, ECurrencyType type, int32_t amount) {
  if (item == nullptr) return;
  if (amount < 1) {
    item->gameObject()->SetActive(false);
    return;
  }
  item->gameObject()->SetActive(true);
  item->SetupItem(type, amount);
}

void CurtaincallEventRewardSlot::SetMyRankingTag(int32_t firstRank, int32_t endRank) {
  if (!_myRankingTag) return;
  _myRankingTag->SetActive(false);
  if (!_hasMyRank) return;
  // Half-open test: with firstRank 4 and endRank 11, rank 10 is marked and rank 11 is not. endRank
  // 0 means no upper bound, so a rank beyond MAX_RANKING still matches the last tier.
  _myRankingTag->SetActive(_myRank >= firstRank && (endRank == 0 || _myRank < endRank));
}

void CurtaincallEventRewardSlot::SetupFrameRewardAsync(int32_t frameId) {
  if (!_rankRewardProfileImage) return;
  if (frameId == 0) {
    _rankRewardProfileImage->gameObject()->SetActive(false);
    return;
  }
  _rankRewardProfileImage->gameObject()->SetActive(true);
  // A frame the catalogue does not know leaves the image as it was.
  static const ProfileImages::LogTexts quiet;
  ProfileImages::ShowFrameAsync(_rankRewardProfileImage, frameId, quiet).Forget();
}

}  // namespace game
