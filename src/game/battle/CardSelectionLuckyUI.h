#pragma once
// A battle screen, so far only as far as the battle set-up closes it.

#include "game/ui/UIBase.h"

namespace game {

class CardSelectionLuckyUI : public UIBase {};

}  // namespace game
