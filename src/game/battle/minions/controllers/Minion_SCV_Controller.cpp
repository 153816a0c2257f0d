// The repair minion: aims from the Vordan; its normal attacks are silent.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kSCV = [] {
  MinionKind kind;
  kind.className = "Minion_SCV_Controller";
  kind.defaultSkill = EMinionSkillType::SCVRepair;
  kind.keys = KeyProjectilePrefab | KeyFirePoint | KeyRepairEffect;
  kind.animatorKeys = KeyAnimator | KeyAttackTrigger;
  kind.searchesFromVordan = true;
  kind.fallback = MinionFallbackAttack::Homing;
  kind.ignoresStealthedTarget = true;
  kind.triggerAfterAttack = true;
  kind.raceWithoutRow = EUnitRaceType::Machine;
  kind.silentAttack = true;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_SCV_Controller, kSCV);

}  // namespace game
