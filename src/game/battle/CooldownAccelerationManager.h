#pragma once
// The heroes' cooldown accelerations (a plain-object manager). So far only the battle reset.

#include "game/core/managers/BaseManager.h"

namespace game {

class CooldownAccelerationManager : public BaseService {
 public:
  // Removes every acceleration and forgets which acceleration warnings were logged.
  virtual void ResetRuntimeStateForBattle() {}
};

}  // namespace game
