// The medic: buffs the heroes and aims from the Vordan.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kMedic = [] {
  MinionKind kind;
  kind.className = "Minion_Medic_Controller";
  kind.defaultSkill = EMinionSkillType::MedicHeroBuff;
  // KeyAreaEffectPrefab also turns on the logging in ConfigureSkill, which warns when no
  // area-effect template is set.
  kind.keys = KeyAreaEffectPrefab | KeyFirePoint;
  kind.animatorKeys = KeyAnimator | KeyAttackTrigger | KeySkillTrigger;
  // rangeWithoutRow keeps its default, so without a table row the search reaches 10 around the
  // Vordan.
  kind.searchesFromVordan = true;
  kind.fallback = MinionFallbackAttack::DirectHit;
  kind.directHitSkipsStealthed = true;
  kind.triggerAfterAttack = true;
  kind.raceWithoutRow = EUnitRaceType::Human;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_Medic_Controller, kMedic);

}  // namespace game
