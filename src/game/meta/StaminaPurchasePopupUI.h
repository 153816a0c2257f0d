#pragma once
// The stamina purchase popup, so far only as far as the currency slots open it (no values); its
// layout and purchases come with the shop screens.

#include "game/ui/UIBase.h"

namespace game {

class StaminaPurchasePopupUI : public UIBase {};

}  // namespace game
