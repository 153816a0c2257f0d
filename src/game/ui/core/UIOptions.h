#pragma once
// Per-screen options, set in the screen's template or by its creation hook.

namespace game {

struct UIOptions {
  // Set to true by the UI manager each time it opens the screen.
  bool isActiveOnLoad = true;
  // true: closing destroys the screen's object; false: closing deactivates it and keeps it in
  // the UI manager's cache of hidden screens for the next opening.
  bool isDestroyOnHide = true;
};

}  // namespace game
