#pragma once
// Code DemonDeathShield (36): the holder's death plays its death effect (4004) and gives a one-hit
// shield to every other alive ordinary enemy within Arg1 (the rim included, x and y only) that has
// none yet; elites and bosses never get one. The death itself goes on.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DemonDeathShieldSkill : public BaseEnemySkill {
 public:
  EEnemySkillType SkillType() const override { return EEnemySkillType::DemonDeathShield; }
  bool OnDeath() override;

  float ShieldRange() const { return Arg1(); }

 private:
  void PlayDeathEffect() const;
  void GrantShieldToNearby() const;
};

}  // namespace game
