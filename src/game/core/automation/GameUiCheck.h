#pragma once
// The engine's UI check (engine/ui/UiCheck.h) as the game runs it: in the language the texts are
// shown in, against the keys of the localisation tables, a button covered only by targets of its
// own screen (the outermost screen it lies in). Main thread only.

#include <vector>

#include "engine/ui/UiCheck.h"

namespace game {

struct GameUiCheck {
  static engine::UiCheckOptions Options();
  // Every active canvas, now.
  static std::vector<engine::UiFinding> Run();
};

}  // namespace game
