#pragma once
// The frame switcher of a card slot in the chain information panels: one of four frames (normal,
// chain, combo, promotion) is shown for a card type, the others hidden. A frame is touched only
// when it exists and its own active flag differs from the wanted one. Main thread only.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/cards/ECardType.h"

namespace engine {
class GameObject;
}

namespace game {

class CardFrameView : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _normalFrame;
  engine::Ref<engine::GameObject> _chainFrame;
  engine::Ref<engine::GameObject> _comboFrame;
  engine::Ref<engine::GameObject> _promotionFrame;

  // Chain, Promotion and Combo show their frame; every other type the normal frame.
  void SetFrame(ECardType cardType);
  // SetFrame on the nearest frame view on the component or its ancestors (inactive ones
  // included); nothing without a component or a frame view.
  static void ApplyTo(engine::Component* slotChild, ECardType cardType);
};

}  // namespace game
