/*
 * Counts damage until it reaches a fixed share of maximum health, then holds a timed guard that
 * ShouldBlockDamage reports. OnDamageTaken raises the guard and Update counts it down and drops
 * it, with _isActive deciding which of the two has work to do.
 */
#include "game/battle/enemy_skills/defense/ShieldGuardSkill.h"

#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(ShieldGuard);

void ShieldGuardSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void ShieldGuardSkill::Reset() {
  _accumulatedDamage = 0.0f;
  _isActive = false;
  _timer = 0.0f;
}

void ShieldGuardSkill::OnDamageTaken(float damage) {
  if (_isActive) return;
  _accumulatedDamage += damage;
  // At a maximum health of 400 the guard rises at 100. A single hit of 150 raises it once and the
  // extra 50 is discarded by the reset below.
  if (_accumulatedDamage >= ACTIVATION_HEALTH_RATIO * FinalMaxHealth()) {
    Activate();
    _accumulatedDamage = 0.0f;
  }
}

void ShieldGuardSkill::Activate() {
  _isActive = true;
  _timer = Arg1();
  ApplyMovementStop(Arg1());
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger("Defense");
  ShowDefenseText();
}

// A guard of no length (Arg1 0 or less) drops on the next frame instead of staying up for good.
void ShieldGuardSkill::Update() {
  if (!_isActive) return;
  if (_timer > 0.0f) _timer -= engine::Time::deltaTime();
  if (_timer <= 0.0f) Deactivate();
}

void ShieldGuardSkill::Deactivate() {
  _isActive = false;
  _timer = 0.0f;
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger("DefenseEnd");
}

}  // namespace game
