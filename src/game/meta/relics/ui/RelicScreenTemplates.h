#pragma once
// The built-in layouts of the relic screens: the relic screen with its warehouse cells, the equip
// picker and its rows, the description popup, the upgrade screen, the result popup, and the stat
// box and all-stat popup they use. A template already registered at a path is left alone.

#include <string>

#include "engine/core/Vector2.h"

namespace engine {
class GameObject;
}

namespace game {

class RelicIcon;

struct RelicScreenTemplates {
  static void RegisterAll();
  // A relic's animated icon over the element's rectangle (every relic icon of the screens, and an
  // event's relic prize).
  static RelicIcon* Icon(engine::GameObject& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position);
};

}  // namespace game
