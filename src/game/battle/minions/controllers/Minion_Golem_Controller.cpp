// The golem: the sand-storm cone from its attack point; its own attack is only the animation.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kGolem = [] {
  MinionKind kind;
  kind.className = "Minion_Golem_Controller";
  kind.defaultSkill = EMinionSkillType::SandstormCone;
  kind.keys = KeyAttackPoint;
  kind.animatorKeys = KeyAnimator;
  kind.fallback = MinionFallbackAttack::TriggerOnly;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_Golem_Controller, kGolem);

}  // namespace game
