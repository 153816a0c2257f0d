/*
 * Switches an enemy once from its ordinary walk to a diagonal glide with its own speed factor.
 * Update watches the health share and OnEnterAttackRange the distance; whichever comes first calls
 * ActivateGlide, which hands side and angle to the movement component. _hasTransitioned locks the
 * switch until Reset or Cleanup clears it.
 */
#include "game/battle/enemy_skills/movement/GlideSkill.h"

#include "engine/render/Animator.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(Glide);

void GlideSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void GlideSkill::Reset() {
  _hasTransitioned = false;
  _isGliding = false;
  // An Arg2 of 50 gives 1.5. It is worked out once here and applies only while _isGliding is set.
  _speedBoostMultiplier = 1.0f + Arg2() / 100.0f;
}

void GlideSkill::Update() {
  if (_hasTransitioned || !IsOwnerAlive()) return;
  const float maxHealth = FinalMaxHealth();
  if (maxHealth <= 0.0f) return;
  // The bound itself counts: with Arg1 at 50, 40 health of 80 starts the glide.
  if (Arg1() >= CurrentHealth() / maxHealth * 100.0f) ActivateGlide();
}

bool GlideSkill::OnEnterAttackRange() {
  if (!_isGliding) ActivateGlide();
  return false;
}

void GlideSkill::ActivateGlide() {
  if (_hasTransitioned || !IsOwnerAlive()) return;
  _hasTransitioned = true;
  _isGliding = true;
  const bool startLeft = EnemyBattleRandom::Source().Value() < 0.5f;
  if (BaseEnemyController* owner = Owner()) {
    if (EnemyMovementComponent* movement = owner->GetEnemyComponent<EnemyMovementComponent>()) movement->TransitionToDiagonal(startLeft, GLIDE_ANGLE);
  }
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(GLIDE_TRIGGER);
}

void GlideSkill::Cleanup() {
  _hasTransitioned = false;
  _isGliding = false;
  BaseEnemySkill::Cleanup();
}

}  // namespace game
