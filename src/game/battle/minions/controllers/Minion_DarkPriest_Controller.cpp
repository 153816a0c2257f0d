// The dark priest: its traps come from its configuration; no attack of its own.

#include "game/battle/minions/controllers/MinionKindController.h"

namespace game {

namespace {
const MinionKind kDarkPriest = [] {
  MinionKind kind;
  kind.className = "Minion_DarkPriest_Controller";
  kind.defaultSkill = EMinionSkillType::DarkPriestTrap;
  kind.keys = KeyDarkConfig;
  return kind;
}();
}  // namespace

MINION_CONTROLLER_CLASS(Minion_DarkPriest_Controller, kDarkPriest);

}  // namespace game
