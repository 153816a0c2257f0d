#pragma once
// The built-in layouts of the relic screens: the relic screen with its warehouse cells, the equip
// picker and its rows, the description popup, the upgrade screen, the result popup, and the stat
// box and all-stat popup they use. A template already registered at a path is left alone.

namespace game {

struct RelicScreenTemplates {
  static void RegisterAll();
};

}  // namespace game
