#pragma once
// The gem shop popup, so far only as far as the currency slots open it (no values); its layout
// and products come with the shop screens.

#include "game/ui/core/UIBase.h"

namespace game {

class GemShopPopup : public UIBase {};

}  // namespace game
