// The spear minion: stands on the floor and aims from the Vordan; its spears pierce.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kOskel = [] {
  MinionKind kind;
  kind.className = "Minion_Oskel_Controller";
  kind.defaultSkill = EMinionSkillType::OskelSpear;
  kind.keys = KeyProjectilePrefab | KeyFirePoint | KeyShieldAttackPoint;
  kind.searchesFromVordan = true;
  kind.rangeWithoutRow = 5.0f;
  kind.fallback = MinionFallbackAttack::Piercing;
  kind.directHitSkipsStealthed = true;
  kind.raceWithoutRow = EUnitRaceType::Ancient;
  kind.floorY = MinionKindController::FLOOR_Y;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_Oskel_Controller, kOskel);

}  // namespace game
