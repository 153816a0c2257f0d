// The event badges that read their event's manager.

#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/events/wasteland_revival/WastelandRevivalRedDots.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

void RedDotManager::CheckWastelandRevivalAvailability() { WastelandRevivalRedDots::Check(*this); }

void RedDotManager::CheckGaranbeeAvailability() {
  GaranbeeManager* garanbee = FindManagerQuietly<GaranbeeManager>();
  const bool active = garanbee != nullptr && garanbee->IsEventActive();
  SetRedDotActive("Lobby.Event.Garanbee.Spin", active && garanbee->CanSpin());
  SetRedDotActive("Lobby.Event.Garanbee.DailyGem", active && garanbee->CanClaimDailyGem());
}

}  // namespace game
