#pragma once
// Code DeathSpawn (12): marks an enemy that splits at its death into the children whose ids are
// Arg1 to Arg4 (0 skipped). The skill itself does nothing; EnemyManager makes the children when a
// normal or elite enemy of this code dies.

#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class DeathSpawnSkill : public BaseEnemySkill {
 public:
  EEnemySkillType SkillType() const override { return EEnemySkillType::DeathSpawn; }
};

}  // namespace game
