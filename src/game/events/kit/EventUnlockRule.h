#pragma once
// Whether the player has unlocked an event season: level at least `unlockLevel` and a clear
// record of stage `unlockStage` + 2000. The lobby's event button and the event window always test
// both; the exchange shop tests the level only when it is above 0 and takes an `unlockStage` of 0
// or less as no stage condition, and lets a missing season or player record through.

#include <cstdint>

namespace game {

struct EventScheduleSO;
class PlayerDataManager;

class EventUnlockRule {
 public:
  static constexpr int32_t STAGE_ID_OFFSET = 2000;

  // False without a season or a player record.
  static bool IsLobbyUnlocked(const EventScheduleSO* season, const PlayerDataManager* player);
  // True without a season or a player record.
  static bool IsShopUnlocked(const EventScheduleSO* season, const PlayerDataManager* player);
};

}  // namespace game
