#pragma once
// The templates of the tutorial's three screens: the text box (a dimmed full-screen tap area and
// a panel with the text at the bottom), the navigation overlay (eight dim panels, the finger and
// the transparent tap button) and the invisible input blocker.

namespace game {

struct TutorialScreenTemplates {
  static void RegisterAll();
};

}  // namespace game
