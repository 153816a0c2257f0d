#pragma once
// The dungeon selection screen in its least form: the six mode tiles ("DungeonSlot" + the mode's
// name, the lucky dungeon's first) and a close button. The tiles do their own work.

#include <vector>

#include "engine/object/Ref.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Button;
class RectTransform;
}

namespace game {

class DungeonSlotDisplay;

class DungeonSelectUI : public UIBase {
 public:
  engine::Ref<engine::Button> _closeButton;
  std::vector<engine::Ref<DungeonSlotDisplay>> _slots;

  void OnCloseClicked();
  // The element rectangle of the first slot's button (the lucky dungeon's), or null without slots.
  engine::RectTransform* GetLuckyDungeonSlotButtonTransform() const;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace game
