#pragma once
// One row of a chip effect list: the effect text and, where the list shows chances, the chance
// of the effect.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
}

namespace game {

class ChipEffectDescSlot : public engine::Component {
 public:
  engine::Ref<engine::Text> _descText, _probabilityText;

  void Init(const std::string& description, const std::string& probability);
  // The effect text alone; the chance text is hidden.
  void InitOnlyDesc(const std::string& description);
};

}  // namespace game
