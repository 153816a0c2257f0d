#pragma once
// The horde dungeon, so far only what the battle HUD reads (not in the manager table yet): the
// buffs of the current horde day. The dungeon itself comes with its mode.

#include <memory>
#include <vector>

#include "game/core/managers/BaseManager.h"
#include "game/modes/HordeDailyBuff.h"

namespace game {

class HordeDungeonManager : public BaseService {
 public:
  // The buffs of the current day; none before they are known.
  std::shared_ptr<std::vector<HordeDailyBuff>> CurrentDailyBuffs;
};

}  // namespace game
