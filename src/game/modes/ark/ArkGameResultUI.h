#pragma once
// The Ark mode's result screen, so far only as far as the scene flow opens it (with the battle's
// GameResultData); its layout comes with the Ark screens.

#include "game/ui/core/UIBase.h"

namespace game {

class ArkGameResultUI : public UIBase {};

}  // namespace game
