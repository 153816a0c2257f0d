/*
 * Runs three rock throws followed by melee, with _throwCount and _hasSwitchedToMelee as the state
 * that picks the attack trigger. LaunchRock hides a carried rock, asks the pool for a projectile
 * to fly down from its place and raises the count, so the trigger moves on with launches and not
 * with attacks begun. Initialize has to come first, since it takes the rocks and the projectile
 * template from the owner. Reset and Cleanup both put the carried rocks back.
 */
#include "game/battle/enemy_skills/attack/RockThrowSkill.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemy_skills/attack/RockProjectile.h"
#include "game/core/pools/IObjectPoolService.h"

namespace game {

REGISTER_ENEMY_SKILL(RockThrow);

namespace {

const int32_t kRockAttackHashes[] = {engine::Animator::StringToHash("Attack1"), engine::Animator::StringToHash("Attack2"),
                                     engine::Animator::StringToHash("Attack3")};
const int32_t kRockMeleeAttackHash = engine::Animator::StringToHash("Attack");

}  // namespace

void RockThrowSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  if (owner != nullptr) {
    _rockProjectiles = owner->_rockProjectiles;
    _projectilePrefab = owner->_rockProjectilePrefab;
  }
  // Comes after the rocks are taken over, because Reset can only restore rocks that the array
  // already holds.
  Reset();
}

RockProjectile* RockThrowSkill::Rock(int32_t index) const {
  if (index < 0 || index >= ROCK_COUNT) return nullptr;
  engine::GameObject* object = _rockProjectiles[static_cast<size_t>(index)].Get();
  return object != nullptr ? object->GetComponent<RockProjectile>() : nullptr;
}

void RockThrowSkill::Reset() {
  _throwCount = 0;
  _hasSwitchedToMelee = false;
  ResetAllRocks();
}

void RockThrowSkill::Cleanup() {
  // The rocks are restored before the array is emptied; afterwards Rock() would find nothing to
  // reset.
  ResetAllRocks();
  _rockProjectiles = {};
  _projectilePrefab.reset();
  BaseEnemySkill::Cleanup();
}

void RockThrowSkill::ResetAllRocks() {
  for (int32_t index = 0; index < ROCK_COUNT; ++index) {
    if (RockProjectile* rock = Rock(index)) rock->ResetToOriginal();
  }
}

int32_t RockThrowSkill::GetAttackTriggerHash() const {
  // With _throwCount 1 the trigger is "Attack2"; a count of 3 would index past the end of the
  // table, so the range check returns the melee trigger instead.
  if (_hasSwitchedToMelee || _throwCount < 0 || _throwCount >= ROCK_COUNT) return kRockMeleeAttackHash;
  return kRockAttackHashes[_throwCount];
}

void RockThrowSkill::LaunchRock(int32_t rockIndex, float damage) {
  if (_hasSwitchedToMelee) return;
  RockProjectile* rock = Rock(rockIndex);
  // An index out of range or a missing rock ends here without counting as a throw.
  if (rock == nullptr) return;
  const engine::Vector2 at = rock->transform()->position();
  std::shared_ptr<engine::Sprite> sprite = rock->RockSprite();
  rock->HideRock();
  SpawnProjectileAtPosition(at, damage, std::move(sprite));
  // Counts the launch even if no projectile could be spawned. The third launch takes the count
  // from 2 to 3 and switches to melee, after which further throw events are ignored.
  if (++_throwCount >= ROCK_COUNT) _hasSwitchedToMelee = true;
}

void RockThrowSkill::SpawnProjectileAtPosition(engine::Vector2 position, float damage,
                                               std::shared_ptr<engine::Sprite> rockSprite) {
  IObjectPoolService* pools = FindBattleService<IObjectPoolService>();
  if (!_projectilePrefab || pools == nullptr) return;
  auto pool = pools->GetPool<EnemyProjectile>(_projectilePrefab);
  EnemyProjectile* projectile = pool ? pool->Spawn() : nullptr;
  if (projectile == nullptr) return;
  projectile->transform()->SetPosition(position);
  projectile->SetSprite(std::move(rockSprite));
  projectile->Initialize(Owner(), {0.0f, -1.0f}, damage, false);
}

}  // namespace game
