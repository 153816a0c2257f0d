// The turtle: homing shots; its skill shots belong to its skill.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kTurtle = [] {
  MinionKind kind;
  kind.className = "Minion_Turtle_Controller";
  kind.defaultSkill = EMinionSkillType::TurtleProjectile;
  kind.keys = KeyProjectilePrefab | KeySkillProjectilePrefab | KeyFirePoint;
  kind.animatorKeys = KeyAnimator | KeyAttackTrigger | KeySkillTrigger;
  kind.fallback = MinionFallbackAttack::Homing;
  kind.triggerAfterAttack = true;
  kind.raceWithoutRow = EUnitRaceType::Ancient;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_Turtle_Controller, kTurtle);

}  // namespace game
