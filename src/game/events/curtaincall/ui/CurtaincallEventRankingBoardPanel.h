#pragma once
// The ranking tab of the curtain-call ranking popup: the ranked players in the server's order,
// grouped under tier headers, in a recycling list, and the player's own row outside the list.
// A player sits under the tier of their rank only with that tier's points, else under the first
// later tier whose points they have, else under the last tier (which takes the rest); a tier
// without players still shows its header when a later tier has some.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/events/curtaincall/ui/CurtaincallRecycleListView.h"
#include "game/server/records/CurtainCallRecords.h"

namespace game {

class CurtaincallEventRankingDisplaySlot;

struct CurtaincallRankingHeaderConfig {
  int32_t MaxRank = 0;  // the last rank of the tier
  int32_t Point = 0;    // the points needed to be listed under it
  std::string Title;
};

class CurtaincallEventRankingBoardPanel : public engine::Component {
 public:
  engine::Ref<CurtaincallRecycleListView> _recycleListView;
  engine::Ref<CurtaincallEventRankingDisplaySlot> _myRankingSlot;
  std::string _slotPrefab;
  std::string _headerPrefab;
  std::vector<CurtaincallRankingHeaderConfig> headerConfigs;  // ordered by rank

  void InitPanel();
  void SetRankingData(std::vector<CurtainCallRankEntry> list, std::optional<CurtainCallRankEntry> my);
  void UpdateUI();
  void ProcessAndSetRankingData();
  int32_t GetEligibleHeaderIndex(const CurtainCallRankEntry& entry) const;
  int32_t GetHeaderIndexByRank(int32_t rank) const;

  const std::vector<CurtainCallRankEntry>& RankingItems() const { return _rankingItems; }

 private:
  std::vector<CurtainCallRankEntry> _rankingItems;
  std::shared_ptr<CurtaincallSlotData> myRankSlot;
};

}  // namespace game
