#include "game/server/ServerTimeManager.h"

#include "game/server/ServerManager.h"

namespace game {

void ServerTimeManager::PreWarmTimeSync() {
  if (_hasPreparedRequest) return;
  if (GetManager<ServerManager>() == nullptr) return;
  // The request itself is sent by the clock sync once the server connection carries it.
  _hasPreparedRequest = true;
}

}  // namespace game
