/*
 * Switches a timed damage reduction on in OnDamageTaken and off in Update, with _timer for the
 * active time and _cooldown for the earliest next start.
 */
#include "game/battle/enemy_skills/defense/DamageReductionSkill.h"

#include <algorithm>

#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(DamageReduction);

void DamageReductionSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void DamageReductionSkill::Reset() {
  _isActive = false;
  _timer = 0.0f;
  _cooldown = 0.0f;
}

void DamageReductionSkill::OnDamageTaken(float damage) {
  (void)damage;
  if (_isActive || _cooldown > 0.0f) return;
  _isActive = true;
  _timer = Arg2();
  _cooldown = Arg3();
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger("Defense");
  ApplyMovementStop(Arg2());
}

float DamageReductionSkill::GetDamageMultiplier() const {
  // With Arg1 at 30 the factor is 1 - 0.3 = 0.7. The clamp keeps an Arg1 above 100 from making
  // damage negative and one below 0 from raising it.
  return _isActive ? std::clamp(1.0f - Arg1() / 100.0f, 0.0f, 1.0f) : 1.0f;
}

void DamageReductionSkill::Update() {
  const float delta = engine::Time::deltaTime();
  if (_isActive) {
    _timer -= delta;
    if (_timer <= 0.0f) Deactivate();
  }
  // Runs in both states, so with Arg2 at 3 and Arg3 at 10 the reduction can start again about 7
  // seconds after it ended.
  if (_cooldown > 0.0f) _cooldown = std::max(0.0f, _cooldown - delta);
}

void DamageReductionSkill::Deactivate() {
  _isActive = false;
  _timer = 0.0f;
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger("DefenseEnd");
}

}  // namespace game
