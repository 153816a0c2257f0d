// The zealot: homing shots from its fire point.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
// Controllers hold this row by reference, so it needs static storage.
const MinionKind kZealot = [] {
  MinionKind kind;
  kind.className = "Minion_Zealot_Controller";
  kind.defaultSkill = EMinionSkillType::ZealotProjectile;
  // The controller's own attack uses just the projectile template and the fire point; the two
  // skill parts are only passed to the skill.
  kind.keys = KeyProjectilePrefab | KeySkillProjectilePrefab | KeyFirePoint | KeySkillFirePoint;
  kind.animatorKeys = KeyAnimator | KeyAttackTrigger;
  kind.fallback = MinionFallbackAttack::Homing;
  kind.triggerAfterAttack = true;
  kind.raceWithoutRow = EUnitRaceType::Ancient;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_Zealot_Controller, kZealot);

}  // namespace game
