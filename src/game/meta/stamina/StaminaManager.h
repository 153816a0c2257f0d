#pragma once
// Stamina recovery, so far only what the wallet asks of it (not in the manager table yet): a spend
// that takes stamina from at or above the maximum to below it restarts the recovery clock.

#include <cstdint>

#include "game/core/managers/BaseManager.h"

namespace game {

class StaminaManager : public BaseService {
 public:
  // Sets the wallet's last recovery time to the current server time (the device's UTC time
  // without server clock).
  void OnStaminaConsumed();
  int32_t ConsumedCalls() const { return _consumedCalls; }

 private:
  int32_t _consumedCalls = 0;
};

}  // namespace game
