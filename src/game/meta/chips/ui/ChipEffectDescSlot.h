#pragma once
// One line of a chip effect list: the effect text and, where the list shows chances (the gacha
// detail sections, the refinement preview), the share of the effect. The chip and minion stat
// popups show the effect text alone.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ChipEffectDescSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> descText, gachaProbabilityText;

  // Sets both texts (the probability text is shown).
  void Init(const std::string& description, const std::string& probability);
  // Sets the description and hides the probability text.
  void InitOnlyDesc(const std::string& description);
};

}  // namespace game
