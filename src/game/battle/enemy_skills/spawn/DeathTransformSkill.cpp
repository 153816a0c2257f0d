/*
 * Replaces the holder's first death with a transformation. OnDeath restores health, starts the
 * animation and the standstill, and schedules the end of the transforming state, after which the
 * header's speed bonus applies.
 */
#include "game/battle/enemy_skills/spawn/DeathTransformSkill.h"

#include <algorithm>

#include "engine/render/Animator.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemy_skills/GameTimeWait.h"

namespace game {

REGISTER_ENEMY_SKILL(DeathTransform);

void DeathTransformSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void DeathTransformSkill::Reset() {
  _hasTransformed = false;
  _isTransforming = false;
}

bool DeathTransformSkill::OnDeath() {
  // A second death returns false and is not held up; Reset makes the first one available again.
  if (_hasTransformed) return false;
  BaseEnemyController* owner = Owner();
  if (owner == nullptr) return false;
  // Set before the new health is worked out: a maximum of 800 with Arg2 of 25 comes back with 200.
  _hasTransformed = true;
  _isTransforming = true;
  // Back with at least 1 health: at 0 it would stand on the field neither alive nor dead.
  owner->CurrentHealth = std::max(1.0f, owner->FinalMaxHealth * Arg2() / 100.0f);
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(TRANSFORM_TRIGGER);
  ApplyMovementStop(Arg1());
  AfterGameTime(Owner(), this, Arg1(), [this] {
    if (IsOwnerAlive()) _isTransforming = false;
  });
  owner->NotifyHealthChanged();
  return true;
}

}  // namespace game
