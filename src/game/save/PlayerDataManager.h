#pragma once
// The player's profile manager (a plain-object manager). Only the currency reload of start-up.

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class PlayerDataManager : public BaseService {
 public:
  // Loads the player's game data from the server and applies its currency data to the currency
  // manager; true when that was applied. Without a ServerManager: logged, false.
  virtual engine::Task<bool> LoadAndApplyServerCurrencyDataAsync();
};

}  // namespace game
