#pragma once
// A hero (or the Vordan) as an icon button: the button's picture is the unit's icon at
// "Sprites/UI/Icons/Unit/{unit type's name}", drawn white; a unit type without an icon or a
// missing sprite leaves the button as it was. Main thread only.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace engine {
class Button;
}

namespace game {

class UnitIconComponent : public engine::Component {
 public:
  static constexpr const char* ICON_FOLDER = "Sprites/UI/Icons/Unit/";

  engine::Ref<engine::Button> _unitButton;
  EUnitType _unitType = EUnitType::None;

  void Initialize(EUnitType unitType);
  void UpdateUI();
};

}  // namespace game
