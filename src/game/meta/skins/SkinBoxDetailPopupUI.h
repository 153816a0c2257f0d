#pragma once
// The detail popup of a skin box. Its list of the skins a box can give comes with the skin
// screens; until then it is the item detail popup under its own screen type, and without its
// own template ("UI/SkinBoxDetailPopupUI") it does not open.

#include "game/ui/widgets/ItemDetailPopupUI.h"

namespace game {

class SkinBoxDetailPopupUI : public ItemDetailPopupUI {};

}  // namespace game
