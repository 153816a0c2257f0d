#pragma once
// The reward tab of the curtain-call ranking popup: one slot per reward tier of `rewardList`
// (ordered by first rank), each with its rank range and rewards, the player's tier marked from
// the ranking service's cached own row. Rebuilt on every switch to the tab.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/data/events/EventAssetRecords.h"

namespace game {

class CurtaincallEventRewardSlot;

class CurtaincallEventRankingRewardPanel : public engine::Component {
 public:
  std::vector<engine::Ref<CurtaincallEventRewardSlot>> _rewardSlots;  // at least one per row
  std::vector<std::shared_ptr<const CurtainCallRankingDataSO>> rewardList;

  void InitPanel();
  void UpdateUI() { InitPanel(); }
  static int32_t GetMyRank();
};

}  // namespace game
