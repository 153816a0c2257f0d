/*
 * Turns a ranked list into one flat run of header and player items for the recycling list, and
 * binds the player's own entry to a separate row. SetRankingData stores both and UpdateUI redraws
 * from that state. InitPanel has to run first, as it gives the list its prefabs and creates the
 * own row's data.
 */
#include "game/events/curtaincall/ui/CurtaincallEventRankingBoardPanel.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "game/events/curtaincall/ui/CurtaincallEventRankingDisplaySlot.h"

namespace game {

void CurtaincallEventRankingBoardPanel::InitPanel() {
  if (_recycleListView) _recycleListView->Init(_slotPrefab, _headerPrefab);
  if (!myRankSlot) myRankSlot = std::make_shared<CurtaincallSlotData>();
}

void CurtaincallEventRankingBoardPanel::SetRankingData(std::vector<CurtainCallRankEntry> list,
                                                       std::optional<CurtainCallRankEntry> my) {
  _rankingItems = std::move(list);
  // Before InitPanel there is no myRankSlot, so the own entry is dropped here and UpdateUI hides
  // that row.
  if (myRankSlot) myRankSlot->Entry = std::move(my);
  UpdateUI();
}

void CurtaincallEventRankingBoardPanel::UpdateUI() {
  if (_myRankingSlot) {
    if (myRankSlot) {
      // Activation comes before Bind, because Bind hides the row again when it has no entry.
      _myRankingSlot->gameObject()->SetActive(true);
      _myRankingSlot->Bind(myRankSlot.get());
    } else {
      _myRankingSlot->gameObject()->SetActive(false);
    }
  }
  if (!_rankingItems.empty()) ProcessAndSetRankingData();
  else if (_recycleListView) _recycleListView->SetData({});
}

void CurtaincallEventRankingBoardPanel::ProcessAndSetRankingData() {
  CurtaincallRecycleListView::ItemList items;
  items.reserve(_rankingItems.size() * 2);
  int32_t last = -1;
  for (const CurtainCallRankEntry& entry : _rankingItems) {
    const int32_t h = GetEligibleHeaderIndex(entry);
    // With last at -1 and a first row in tier 1, headers 0 and 1 both go in before it. Without
    // configs h is -1 and no header is added.
    while (last < h) {
      ++last;
      auto header = std::make_shared<CurtaincallHeaderData>();
      header->Title = headerConfigs[static_cast<size_t>(last)].Title;
      header->RequiredPoint = headerConfigs[static_cast<size_t>(last)].Point;
      items.push_back(std::move(header));
    }
    auto row = std::make_shared<CurtaincallSlotData>();
    row->Entry = entry;
    items.push_back(std::move(row));
    last = h;
  }
  if (_recycleListView) _recycleListView->SetData(std::move(items));
}

int32_t CurtaincallEventRankingBoardPanel::GetHeaderIndexByRank(int32_t rank) const {
  for (size_t i = 0; i < headerConfigs.size(); ++i)
    if (headerConfigs[i].MaxRank >= rank) return static_cast<int32_t>(i);
  return static_cast<int32_t>(headerConfigs.size()) - 1;
}

// With tiers (MaxRank 10, Point 500), (50, 300) and (100, 0), rank 5 with 320 points starts at
// tier 0, fails 500, passes 300 and lands in tier 1. The last tier's Point is not checked.
int32_t CurtaincallEventRankingBoardPanel::GetEligibleHeaderIndex(const CurtainCallRankEntry& entry) const {
  const int32_t h = GetHeaderIndexByRank(entry.rank);
  const int32_t last = static_cast<int32_t>(headerConfigs.size()) - 1;
  if (h >= last) return h;
  for (int32_t i = h; i < last; ++i)
    if (entry.minigame_point >= headerConfigs[static_cast<size_t>(i)].Point) return i;
  return last;
}

}  // namespace game
