#pragma once
// Where the card views find their art: the hero icon of a unit type. The card system adds its
// colour and order tables here.

#include <string>

#include "engine/util/Enum.h"
#include "game/battle/EUnitType.h"

namespace game {

struct CardVisualConfig {
  // "Sprites/Units/{unit type's name}" ("Sprites/Units/Marine").
  static std::string GetUnitIconPath(EUnitType unitType) {
    return "Sprites/Units/" + std::string(engine::EnumToString(unitType));
  }
};

}  // namespace game
