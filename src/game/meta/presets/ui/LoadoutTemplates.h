#pragma once
// The built-in layouts of the loadout popup ("UI/LoadoutPopupUI", with its six slot buttons, its
// dropdown and its five modules) and of its rename popup ("UI/LoadoutRenamePopupUI"). A template
// already registered at a path is left alone.

namespace game {

struct LoadoutTemplates {
  static void RegisterAll();
};

}  // namespace game
