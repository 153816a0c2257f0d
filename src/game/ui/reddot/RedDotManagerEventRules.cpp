#include "game/events/wasteland_revival/WastelandRevivalRedDots.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

void RedDotManager::CheckWastelandRevivalAvailability() { WastelandRevivalRedDots::Check(*this); }

}  // namespace game
