/*
 * Tracks a slow set off by hits and a single stronger strike. OnDamageTaken starts the slow,
 * Update runs it down and then lets UpdateAnimation report a change, and OnEnterAttackRange grants
 * the strike while no slow is active.
 */
#include "game/battle/enemy_skills/movement/RushAttackSkill.h"

#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(RushAttack);

void RushAttackSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void RushAttackSkill::Reset() {
  _isSlowed = false;
  _slowTimer = 0.0f;
  _hasUsedSkillAttack = false;
  _wasSlowed = false;
}

void RushAttackSkill::OnDamageTaken(float damage) {
  (void)damage;
  ActivateSlow();
}

void RushAttackSkill::ActivateSlow() {
  _isSlowed = true;
  // A new hit restarts the time and doesn't add to it: with Arg1 at 2 and 0.5 s left, it is 2 s
  // again.
  _slowTimer = Arg1();
}

void RushAttackSkill::DeactivateSlow() {
  _isSlowed = false;
  _slowTimer = 0.0f;
}

void RushAttackSkill::Update() {
  if (!IsOwnerAlive()) return;
  if (_isSlowed && _slowTimer > 0.0f) {
    _slowTimer -= engine::Time::deltaTime();
    if (_slowTimer <= 0.0f) DeactivateSlow();
  }
  UpdateAnimation();
}

void RushAttackSkill::UpdateAnimation() {
  // Triggers fire only on a change, so hits during a slow don't restart its animation.
  if (_isSlowed == _wasSlowed) return;
  _wasSlowed = _isSlowed;
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(_isSlowed ? SLOW_IDLE_TRIGGER : IDLE_TRIGGER);
}

bool RushAttackSkill::OnEnterAttackRange() {
  // Arriving slowed doesn't use up the strike.
  if (_hasUsedSkillAttack || _isSlowed) return false;
  _hasUsedSkillAttack = true;
  return true;
}

}  // namespace game
