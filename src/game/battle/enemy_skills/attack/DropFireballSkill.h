#pragma once
// Code DropFireball (18): each ranged attack the holder delivers drops the fireball enemy 162011
// (no experience) at the attack's launch point (its projectile spawn point, else the holder's
// position); a melee holder never drops one. Keeps no state.

#include <cstdint>

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DropFireballSkill : public BaseEnemySkill {
 public:
  static constexpr int32_t FIREBALL_ENEMY_ID = 162011;

  EEnemySkillType SkillType() const override { return EEnemySkillType::DropFireball; }
  // True when a fireball was started.
  bool OnAttackHit() override;
};

}  // namespace game
