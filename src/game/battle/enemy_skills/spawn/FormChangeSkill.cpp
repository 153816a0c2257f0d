/*
 * Changes the holder's form and hit circle once its health is low enough. Initialize saves the
 * original circle, ChangeForm replaces it, and Reset puts it back.
 */
#include "game/battle/enemy_skills/spawn/FormChangeSkill.h"

#include "engine/render/Animator.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(FormChange);

void FormChangeSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  _hasTransformed = false;
  if (owner != nullptr) {
    // Must be read before any form change, since Reset restores exactly these values.
    _originalRadius = owner->GetColliderRadius();
    _originalCenter = owner->GetColliderCenter();
  }
}

void FormChangeSkill::Update() {
  if (_hasTransformed || !IsOwnerAlive()) return;
  const float maxHealth = FinalMaxHealth();
  // With Arg2 of 50, a holder at 400 of 800 health changes form. The check on the maximum avoids
  // dividing by zero.
  if (maxHealth > 0.0f && Arg2() >= CurrentHealth() / maxHealth * 100.0f) ChangeForm();
}

void FormChangeSkill::ChangeForm() {
  _hasTransformed = true;
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(FORM_CHANGE_TRIGGER);
  BaseEnemyController* owner = Owner();
  if (owner != nullptr && owner->_formChangeRadius > 0.0f) {
    owner->SetColliderGeometry(owner->_formChangeRadius, owner->_formChangeCenter);
  }
}

void FormChangeSkill::Reset() {
  // An unchanged holder keeps its circle untouched.
  if (_hasTransformed) {
    if (BaseEnemyController* owner = Owner()) owner->SetColliderGeometry(_originalRadius, _originalCenter);
  }
  _hasTransformed = false;
}

void FormChangeSkill::Cleanup() {
  // Runs before the base cleanup because it reaches the holder through Owner().
  Reset();
  BaseEnemySkill::Cleanup();
}

}  // namespace game
