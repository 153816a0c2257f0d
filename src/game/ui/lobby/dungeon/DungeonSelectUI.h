#pragma once
// The dungeon list: one tile per dungeon mode ("DungeonSlot" + the mode's name, the lucky
// dungeon's first), the currency bar (gold, gem, stamina) and a close button. The tiles draw and
// handle their own modes; an opening refreshes the bar and has the dungeon badges re-evaluated.

#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class RectTransform;
}

namespace game {

class DungeonSlotDisplay;
class TopCurrencyBoxComponent;

class DungeonSelectUI : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  std::vector<engine::Ref<DungeonSlotDisplay>> _dungeonSlots;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;

  void OnCloseClicked();
  void ClosePanel();
  void Opened(const UIParams& param) override;
  // The element rectangle of the first slot's button (the lucky dungeon's), or null without slots.
  engine::RectTransform* GetLuckyDungeonSlotButtonTransform() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
