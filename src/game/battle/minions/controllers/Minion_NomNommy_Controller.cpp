// The devouring minion: aims from the Vordan (range 6 when its own is not positive).

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kNomNommy = [] {
  MinionKind kind;
  kind.className = "Minion_NomNommy_Controller";
  kind.defaultSkill = EMinionSkillType::Gluttony;
  kind.searchesFromVordan = true;
  kind.rangeWithoutRow = 6.0f;
  kind.rangeFallbackWhenNotPositive = true;
  kind.defaultSkillWithoutRow = true;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_NomNommy_Controller, kNomNommy);

}  // namespace game
