#pragma once
// An item tile that also shows a drop probability under the item.

#include "engine/object/Ref.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

class SkinBoxItemDisplayComponent : public ItemDisplayComponent {
 public:
  engine::Ref<engine::Text> _probabilityText;

  // Writes a percentage (12.5 -> "12.50%") and shows the text; nothing without the text.
  void SetProbability(float percent);
  void HideProbability();
};

}  // namespace game
