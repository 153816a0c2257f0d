#pragma once
// A player row of the curtain-call ranking board (also the player's own row outside the list):
// the nickname coloured by the pass, the rank with its medal, the points, the time of the last
// update as a relative time ("-" when it cannot be read) and the profile icon and frame. A row
// without an entry hides itself.

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/events/curtaincall/ui/CurtaincallRecycleListView.h"
#include "game/social/rankings/RankingDisplaySlot.h"

namespace game {

class CurtaincallEventRankingDisplaySlot : public RankingDisplaySlot, public ICurtaincallCellView {
 public:
  engine::Ref<engine::Text> _pointText;
  engine::Ref<engine::Text> _lastConnect;
  engine::Ref<engine::RectTransform> rectTransform;

  engine::RectTransform* Rect() override;
  void Bind(const ICurtaincallItemData* item) override;
  void SetActive(bool active) override { gameObject()->SetActive(active); }
  bool IsSlot() const override { return true; }
};

}  // namespace game
