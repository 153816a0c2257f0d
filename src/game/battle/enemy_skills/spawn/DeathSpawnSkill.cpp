/*
 * Registers the DeathSpawn skill type with the enemy skill factory.
 */
#include "game/battle/enemy_skills/spawn/DeathSpawnSkill.h"

#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(DeathSpawn);

}  // namespace game
