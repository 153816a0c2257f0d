#pragma once
// The game-server connection manager (a scene component). Only what start-up reads of it so far.

#include "game/core/managers/BaseManager.h"
#include "game/server/IServerService.h"

namespace game {

class ServerManager : public BaseManager, public IServerService {
 public:
  // True when the login of this run created a new account.
  bool IsNewAccount() const { return _isNewAccount; }

 protected:
  bool _isNewAccount = false;
};

}  // namespace game
