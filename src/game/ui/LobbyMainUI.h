#pragma once
// The lobby's main screen, so far only as far as the scene flow opens and closes it.

#include "game/ui/UIBase.h"

namespace game {

class LobbyMainUI : public UIBase {};

}  // namespace game
