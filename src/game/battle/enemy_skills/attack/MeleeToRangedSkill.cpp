/*
 * Watches the holder's health on each hit, then lifts it by a set distance and marks the switch as
 * done. _isRising covers the climb and _hasSwitched the time after it; the ranged range is
 * reported only from then on.
 */
#include "game/battle/enemy_skills/attack/MeleeToRangedSkill.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(MeleeToRanged);

void MeleeToRangedSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void MeleeToRangedSkill::Reset() {
  _hasSwitched = false;
  _isRising = false;
  _riseTargetY = 0.0f;
}

void MeleeToRangedSkill::Cleanup() {
  Reset();
  BaseEnemySkill::Cleanup();
}

void MeleeToRangedSkill::OnDamageTaken(float damage) {
  (void)damage;
  if (_hasSwitched || _isRising || !IsOwnerAlive()) return;
  const float maxHealth = FinalMaxHealth();
  // With Arg1 at 50 and a maximum of 200, 120 health (60 %) does nothing and 100 (50 %) starts the
  // switch.
  if (maxHealth > 0.0f && Arg1() >= CurrentHealth() / maxHealth * 100.0f) StartSwitch();
}

void MeleeToRangedSkill::StartSwitch() {
  _isRising = true;
  const engine::Transform* transform = OwnerTransform();
  _riseTargetY = (transform != nullptr ? transform->position().y : 0.0f) + Arg2();
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(TO_RANGED_TRIGGER);
}

void MeleeToRangedSkill::Update() {
  if (!_isRising) return;
  engine::Transform* transform = OwnerTransform();
  if (transform == nullptr) return;
  engine::Vector2 position = transform->position();
  const float step = RISE_SPEED * engine::Time::deltaTime();
  const float gap = _riseTargetY - position.y;
  // The last step is set to the target itself, which is what lets the exact comparison below
  // succeed. A holder pushed above the target moves down to it.
  position.y = std::fabs(gap) <= step ? _riseTargetY : position.y + std::copysign(step, gap);
  transform->SetPosition(position);
  if (position.y == _riseTargetY) {
    _hasSwitched = true;
    _isRising = false;
  }
}

}  // namespace game
