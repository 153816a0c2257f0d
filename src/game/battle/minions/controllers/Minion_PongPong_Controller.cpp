// The bouncing-shot minion: stands on the floor and aims from the Vordan.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kPongPong = [] {
  MinionKind kind;
  kind.className = "Minion_PongPong_Controller";
  kind.defaultSkill = EMinionSkillType::PongPongProjectile;
  kind.keys = KeyProjectilePrefab | KeySplitProjectilePrefab | KeyFirePoint;
  kind.searchesFromVordan = true;
  kind.rangeWithoutRow = 8.5f;
  kind.fallback = MinionFallbackAttack::Straight;
  kind.directHitSkipsStealthed = true;
  kind.raceWithoutRow = EUnitRaceType::Alien;
  kind.floorY = MinionKindController::FLOOR_Y;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_PongPong_Controller, kPongPong);

}  // namespace game
