#pragma once
// Makes the skill object of a skill code. No skill class is part of this build yet, so every
// code gives none and enemies fight without their special skill (the queries of the enemy base
// answer their neutral values).

#include <memory>

#include "game/battle/EEnemySkillType.h"
#include "game/battle/enemies/IEnemySkill.h"

namespace game {

class EnemySkillFactory {
 public:
  static std::unique_ptr<IEnemySkill> Create(EEnemySkillType skillType);
};

}  // namespace game
