#pragma once
// The membership screen, so far only its type (its layout and offers come with the shop).

#include "game/ui/core/UIBase.h"

namespace game {

class MembershipUI : public UIBase {};

}  // namespace game
