// The ghost: a sniper that aims from the Vordan and hits directly.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kGhost = [] {
  MinionKind kind;
  kind.className = "Minion_Ghost_Controller";
  kind.defaultSkill = EMinionSkillType::GhostSniper;
  kind.animatorKeys = KeyAnimator | KeyAttackTrigger | KeySkillTrigger;
  kind.searchesFromVordan = true;
  kind.fallback = MinionFallbackAttack::DirectHit;
  kind.directHitSkipsStealthed = true;
  kind.raceWithoutRow = EUnitRaceType::Human;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_Ghost_Controller, kGhost);

}  // namespace game
