// The battlecruiser: missiles from its fire point; it follows the hero 0.5 higher.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kBattlecruiser = [] {
  MinionKind kind;
  kind.className = "Minion_Battlecruiser_Controller";
  kind.defaultSkill = EMinionSkillType::BattlecruiserMissile;
  kind.keys = KeyProjectilePrefab | KeyFirePoint;
  kind.animatorKeys = KeyAnimator | KeyAttackTrigger;
  kind.fallback = MinionFallbackAttack::Homing;
  kind.triggerAfterAttack = true;
  kind.raceWithoutRow = EUnitRaceType::Machine;
  kind.extraY = MinionKindController::EXTRA_Y_OFFSET;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_Battlecruiser_Controller, kBattlecruiser);

}  // namespace game
