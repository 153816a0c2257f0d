#pragma once
// A tier header cell of the curtain-call ranking board: the tier's title and the points it needs
// ("CurtainCall_RankneedPoint").

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/events/curtaincall/ui/CurtaincallRecycleListView.h"

namespace game {

class CurtaincallSlotHeader : public engine::Component, public ICurtaincallCellView {
 public:
  engine::Ref<engine::Text> _headerRankingText;
  engine::Ref<engine::Text> _headerRequiredPoint;
  engine::Ref<engine::RectTransform> rectTransform;

  engine::RectTransform* Rect() override;
  void Bind(const ICurtaincallItemData* item) override;
  void SetActive(bool active) override { gameObject()->SetActive(active); }
  bool IsSlot() const override { return false; }
};

}  // namespace game
