#pragma once
// Code FrostAttack (6): each attack the holder delivers has an Arg1 % chance to freeze the Vordan
// for Arg3 seconds and to make every enemy take Arg2 % less damage for as long. A freeze or a
// reduction already running is neither extended nor replaced, so a second frost attacker's
// reduction can only start once the first one has run out. Keeps no state.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class FrostAttackSkill : public BaseEnemySkill {
 public:
  EEnemySkillType SkillType() const override { return EEnemySkillType::FrostAttack; }
  // True when the freeze or the reduction started.
  bool OnAttackHit() override;
  bool Activate();
};

}  // namespace game
