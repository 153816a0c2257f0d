/*
 * Answers a delivered ranged attack with one enemy spawn, started at the launch point and not
 * waited for.
 */
#include "game/battle/enemy_skills/attack/DropFireballSkill.h"

#include "engine/object/Transform.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(DropFireball);

bool DropFireballSkill::OnAttackHit() {
  BaseEnemyController* owner = Owner();
  // A holder that is dead or has no data is turned away here as well as a melee one.
  if (owner == nullptr || !owner->IsAlive() || !_enemyData || _enemyData->attackType != EEnemyAttackType::Ranged) {
    return false;
  }
  EnemyManager* enemies = GetEnemyManager();
  if (enemies == nullptr) return true;
  engine::Vector2 at = owner->Position();
  if (const EnemyAttackComponent* attack = owner->GetEnemyComponent<EnemyAttackComponent>()) {
    if (const engine::Transform* point = attack->_projectileSpawnPoint.Get()) at = point->position();
  }
  // The spawn runs on by itself, so the new enemy may not exist yet when this returns.
  enemies->SpawnSingleEnemyAtPositionAsync(FIREBALL_ENEMY_ID, at, false).Forget();
  return true;
}

}  // namespace game
