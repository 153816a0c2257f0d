#include "game/meta/skins/SkinManager.h"

#include "game/core/managers/ManagerCatalog.h"

namespace game {

REGISTER_MANAGER(SkinManager);

}  // namespace game
