#pragma once
// One tier of the curtain-call ranking reward table: its rank range ("4-10", "51-9999" for the
// last tier, "3." for a single rank), up to three reward items (an amount below 1 hides its
// item), the profile-frame reward and the mark of the player's own tier.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class ItemDisplayComponent;

class CurtaincallEventRewardSlot : public engine::Component {
 public:
  static constexpr int32_t MAX_RANKING = 9999;

  engine::Ref<engine::Text> _rankingText;
  engine::Ref<engine::Image> _rankRewardProfileImage;
  std::vector<engine::Ref<ItemDisplayComponent>> _rewardItemList;
  engine::Ref<engine::GameObject> _myRankingTag;

  // myRank: the player's cached rank, or none (0) when the service holds no own row.
  void Init(const std::shared_ptr<const CurtainCallRankingDataSO>& row, bool isRange, int32_t myRank, bool isLast,
            int32_t endRank);
  void SetRewardList(const std::shared_ptr<const CurtainCallRankingDataSO>& row);
  void SetMyRankingTag(int32_t firstRank, int32_t endRank);
  void SetupRewardItem(ItemDisplayComponent* item, ECurrencyType type, int32_t amount);
  void SetupFrameRewardAsync(int32_t frameId);

  static std::string RankRangeText(int32_t rank, bool isRange, bool isLast, int32_t endRank);

 private:
  int32_t _myRank = 0;
  bool _hasMyRank = false;
};

}  // namespace game
