#pragma once
// The engine's UI check (engine/ui/UiCheck.h) as the game runs it: in the language the texts are
// shown in, against the keys of the localisation tables, a button covered only by targets of its
// own screen (the outermost screen it lies in), with the rules of the game's own. Main thread only.

#include <functional>
#include <vector>

#include "engine/ui/UiCheck.h"

namespace game {

struct GameUiCheck {
  static engine::UiCheckOptions Options();
  // Every active canvas, now.
  static std::vector<engine::UiFinding> Run();
  // LitTab: the lobby's bottom bar, in sight, lights a tab that is not the tab of the screen in
  // front (the topmost open screen that stands for a tab: a panel a tab registered, or the lobby's
  // main screen for the Lobby tab; with `inSightOnly`, the topmost such screen a player sees, so
  // a tab's panel hidden under a popup it opened does not count; the game's check runs it so).
  // A screen of the Guild tab, which leaves the bar to the way it was opened by, stands for its tab
  // only while that tab is lit.
  // Nothing when the bar or its lit tab is out of sight, or no screen that stands for a tab is
  // open.
  static std::vector<engine::UiFinding> LitTabFindings(const std::function<bool(const engine::GameObject*)>& seen,
                                                       bool inSightOnly = false);
};

}  // namespace game
