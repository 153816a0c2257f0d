/*
 * Waits for the holder's health to fall to a threshold and then performs one group heal. Update
 * checks the share and calls TriggerHeal, which heals the allies, plays the skill animation, stops
 * the holder for its length and moves the movement component to phase 3. _hasTriggered blocks a
 * repeat until Reset or Cleanup clears it.
 */
#include "game/battle/enemy_skills/spawn/AllyHealSkill.h"

#include <string>

#include "engine/render/Animator.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(AllyHeal);

void AllyHealSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void AllyHealSkill::Cleanup() {
  _hasTriggered = false;
  BaseEnemySkill::Cleanup();
}

void AllyHealSkill::Update() {
  if (_hasTriggered || !IsOwnerAlive()) return;
  const float maxHealth = FinalMaxHealth();
  // At 250 of 1000 health the share is 25, so an Arg1 of 25 triggers. A maximum of 0 is skipped,
  // as the division needs a positive one.
  if (maxHealth > 0.0f && Arg1() >= CurrentHealth() / maxHealth * 100.0f) TriggerHeal();
}

void AllyHealSkill::TriggerHeal() {
  BaseEnemyController* owner = Owner();
  // Checked again because TriggerHeal is public and can be called without going through Update.
  if (_hasTriggered || owner == nullptr || !owner->IsAlive()) return;
  HealAllies();
  // Kept so that OnDeath works on the animator that played the skill.
  _animator = engine::Ref<engine::Animator>(GetAnimator());
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(SKILL_TRIGGER);
  ApplyMovementStop(HealAnimationLength());
  if (EnemyMovementComponent* movement = owner->GetEnemyComponent<EnemyMovementComponent>()) movement->TransitionToPhase3();
  _hasTriggered = true;
}

void AllyHealSkill::HealAllies() const {
  BaseEnemyController* owner = Owner();
  DetectionManager* detection = FindBattleService<DetectionManager>();
  // Without a DetectionManager nobody is healed, yet TriggerHeal carries on and uses up the one
  // heal.
  if (owner == nullptr || detection == nullptr) return;
  const float share = Arg3() / 100.0f;
  for (BaseEnemyController* ally : detection->GetEnemiesInRangeFromPosition(owner->Position(), Arg2(), true)) {
    if (ally == nullptr || ally == owner || !ally->IsAlive()) continue;
    if (!ally->IsEnemyType(EEnemyType::Normal) && !ally->IsEnemyType(EEnemyType::Elite)) continue;
    // An Arg3 of 20 gives an ally with a maximum of 500 a heal of 100.
    ally->Heal(share * ally->FinalMaxHealth);
  }
}

float AllyHealSkill::HealAnimationLength() const {
  const engine::Animator* animator = GetAnimator();
  if (animator == nullptr || !animator->runtimeAnimatorController()) return DEFAULT_HEAL_ANIMATION_LENGTH;
  for (const engine::AnimationClip& clip : animator->runtimeAnimatorController()->animationClips()) {
    if (clip.name.find("Skill") == std::string::npos && clip.name.find("skill") == std::string::npos) continue;
    // The first clip with a matching name decides. A 2 s clip at speed 2 lasts 1 s; at speed 0 or
    // less the plain length is used.
    return animator->speed() > 0.0f ? clip.length / animator->speed() : clip.length;
  }
  return DEFAULT_HEAL_ANIMATION_LENGTH;
}

bool AllyHealSkill::OnDeath() {
  engine::Animator* animator = _animator ? _animator.Get() : GetAnimator();
  if (animator != nullptr && animator->runtimeAnimatorController()) {
    animator->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
  }
  return false;
}

}  // namespace game
