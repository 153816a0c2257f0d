#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

std::unique_ptr<IEnemySkill> EnemySkillFactory::Create(EEnemySkillType skillType) {
  (void)skillType;
  return nullptr;
}

}  // namespace game
