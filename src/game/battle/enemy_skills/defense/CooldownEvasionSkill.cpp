/*
 * Keeps at most one evasion in store: Update counts _cooldownTimer down and sets _canEvade, and
 * ShouldEvade spends it and restarts the timer.
 */
#include "game/battle/enemy_skills/defense/CooldownEvasionSkill.h"

#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(CooldownEvasion);

const int32_t CooldownEvasionSkill::Weaving = engine::Animator::StringToHash("Weaving");

void CooldownEvasionSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void CooldownEvasionSkill::Reset() {
  _cooldownTimer = Cooldown();
  _canEvade = false;
  ResetWeavingTrigger();
}

void CooldownEvasionSkill::Cleanup() {
  ResetWeavingTrigger();
  BaseEnemySkill::Cleanup();
}

void CooldownEvasionSkill::ResetWeavingTrigger() {
  // Withdraws a trigger that is set but not yet consumed, so an old dodge does not play after a
  // reset.
  if (engine::Animator* animator = GetAnimator()) animator->ResetTrigger(Weaving);
}

bool CooldownEvasionSkill::ShouldEvade() {
  if (!_canEvade) return false;
  _canEvade = false;
  _cooldownTimer = Cooldown();
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(Weaving);
  return true;
}

void CooldownEvasionSkill::Update() {
  // The timer stands still while an evasion is ready, so waiting longer does not store a second
  // one.
  if (!IsOwnerAlive() || _canEvade || _cooldownTimer <= 0.0f) return;
  _cooldownTimer -= engine::Time::deltaTime();
  if (_cooldownTimer <= 0.0f) {
    _cooldownTimer = 0.0f;
    _canEvade = true;
  }
}

}  // namespace game
