/*
 * Alternates between waiting and an active phase, each with its own countdown in Update: _cooldown
 * runs only while inactive and _timer only while active. Activate enters the owner in the
 * EnemyManager's register of area fields; Deactivate, and Reset or Cleanup during an active phase,
 * take it out again.
 */
#include "game/battle/enemy_skills/defense/AreaEvasionFieldSkill.h"

#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(AreaEvasionField);

AreaEvasionFieldSkill::AreaEvasionFieldSkill() : isSkillHash(engine::Animator::StringToHash(DO_SKILL_BOOL)) {}

void AreaEvasionFieldSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  // Begins with a full wait, so the first area does not open at once. With Arg4 at 0 or less none
  // opens, because Update counts down only a positive cooldown.
  _cooldown = Arg4();
  _initialized = true;
}

void AreaEvasionFieldSkill::SetDoSkill(bool value) const {
  if (engine::Animator* animator = GetAnimator()) animator->SetBool(isSkillHash, value);
}

void AreaEvasionFieldSkill::Update() {
  if (!_enemyData) return;
  const float dt = engine::Time::deltaTime();
  if (_isActive) {
    _timer -= dt;
    if (_timer <= 0.0f) Deactivate();
  } else if (_cooldown > 0.0f) {
    _cooldown -= dt;
    if (_cooldown <= 0.0f) {
      _cooldown = 0.0f;
      Activate();
    }
  }
}

void AreaEvasionFieldSkill::Activate() {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr) return;
  _isActive = true;
  _timer = Arg1();
  ApplyMovementStop(Arg1());
  if (EnemyManager* enemies = GetEnemyManager()) enemies->RegisterAreaEvasionFieldActive(owner);
  SetDoSkill(true);
}

void AreaEvasionFieldSkill::Deactivate() {
  _isActive = false;
  _timer = 0.0f;
  // The wait starts when the active phase ends, so with Arg1 at 3 and Arg4 at 10 the openings are
  // about 13 seconds apart.
  _cooldown = Arg4();
  if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterAreaEvasionFieldActive(Owner());
  SetDoSkill(false);
}

void AreaEvasionFieldSkill::Reset() {
  if (_isActive) {
    if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterAreaEvasionFieldActive(Owner());
  }
  _isActive = false;
  _timer = _cooldown = 0.0f;
  _initialized = false;
}

void AreaEvasionFieldSkill::Cleanup() {
  // A holder removed in the middle of its active phase must not stay in the manager's register.
  if (_isActive) {
    if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterAreaEvasionFieldActive(Owner());
  }
  _isActive = false;
  BaseEnemySkill::Cleanup();
}

}  // namespace game
