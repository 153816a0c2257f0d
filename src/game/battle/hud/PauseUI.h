#pragma once
// The battle's pause screen, so far only as far as the card queue asks whether it is open.

#include "game/ui/core/UIBase.h"

namespace game {

class PauseUI : public UIBase {};

}  // namespace game
