#pragma once
// The layouts of the battle HUD and its small views, registered by path once per runtime (a path
// already registered, by a test for instance, is kept): the HUD ("UI/GameUI") with its bars,
// clock, buttons, mode panels, horde icons and enemy information view, the pooled elite bar
// ("UI/EliteHealthBar"), the level bar ("UI/LevelUI") and the Marine's drag guide
// ("UI/MarineGuideUI"). The bars, buttons and the guide wear the battle HUD's drawn frames and
// glyphs (Sprites/UI/Battle); only the buttons take taps, so the battlefield
// under the HUD keeps its drags.

#include <string>

namespace game {

struct HudTemplates {
  // How far the HUD's head and the level bar under it reach down from the canvas's top edge, in
  // canvas units of the 1440 x 3040 reference: the battlefield a player sees begins below.
  static float HeadDepth();
  static std::string EliteHealthBarPath();
  static void RegisterAll();
};

}  // namespace game
