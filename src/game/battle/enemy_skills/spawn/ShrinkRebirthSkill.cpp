/*
 * Turns the holder's first two deaths into rebirths, each one weaker and smaller. Initialize
 * records the starting values and OnDeath derives each stage from them. A delayed callback ends
 * the rebirthing state, during which the header's overrides block damage and report the skill as
 * active. Reset restores the size, the hit circle and the hidden parts, and makes callbacks still
 * pending ineffective.
 */
#include "game/battle/enemy_skills/spawn/ShrinkRebirthSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemy_skills/GameTimeWait.h"
#include "game/battle/enemy_skills/spawn/ShrinkRebirthConfig.h"

namespace game {

REGISTER_ENEMY_SKILL(ShrinkRebirth);

namespace {

// FindParameter gives a negative index for an unknown name. A missing animator or controller
// counts as not having the parameter.
bool AnimatorHasParameter(const engine::Animator* animator, const char* name) {
  return animator != nullptr && animator->runtimeAnimatorController() &&
         animator->runtimeAnimatorController()->FindParameter(engine::Animator::StringToHash(name)) >= 0;
}

}  // namespace

void ShrinkRebirthSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  if (owner == nullptr) return;
  // Every stage is computed from these first values, not from the already shrunken ones, so the
  // reductions do not compound twice.
  _originalMaxHealth = owner->FinalMaxHealth;
  _originalAttackRange = _enemyData ? _enemyData->attackRange : 0.0f;
  _originalColliderRadius = owner->GetColliderRadius();
  _originalScale = owner->transform()->localScale();
  _rebirthCount = 0;
  _isRebirthing = false;
  if (const auto* config = owner->gameObject()->GetComponent<ShrinkRebirthConfig>()) {
    _rebirthDisableTargets = {engine::Ref<engine::GameObject>(config->RebirthTarget1()),
                              engine::Ref<engine::GameObject>(config->RebirthTarget2())};
  }
  const engine::Animator* animator = GetAnimator();
  // Looked up once here, so OnDeath sets only parameters that the controller has.
  _hasRebirthTrigger = AnimatorHasParameter(animator, REBIRTH_TRIGGER);
  _hasPhaseParam = AnimatorHasParameter(animator, PHASE_PARAM);
}

bool ShrinkRebirthSkill::OnDeath() {
  BaseEnemyController* owner = Owner();
  if (_rebirthCount >= MAX_REBIRTHS || owner == nullptr) return false;
  // n is 1 or 2 after the check above, so n - 1 is a valid index into the two parts.
  const int32_t n = ++_rebirthCount;
  if (engine::GameObject* part = _rebirthDisableTargets[static_cast<size_t>(n - 1)].Get()) part->SetActive(false);
  // A first maximum of 1000 with Arg1 of 50 gives 500 at the first rebirth and 250 at the second.
  const float health = std::max(1.0f, _originalMaxHealth * std::pow(1.0f - Arg1() / 100.0f, static_cast<float>(n)));
  owner->FinalMaxHealth = owner->CurrentHealth = health;
  // A radius of 1 becomes 0.8 and then 0.6, while the scale below goes to 0.85 and then 0.7 of the
  // original.
  if (_originalColliderRadius > 0.0f) owner->SetColliderRadius((1.0f - 0.2f * n) * _originalColliderRadius);
  owner->transform()->SetLocalScale(_originalScale * (1.0f - 0.15f * n));
  _isRebirthing = true;
  const float standstill = Arg3() > 0.0f ? Arg3() : DEFAULT_STANDSTILL;
  ApplyMovementStop(standstill);
  // The callback remembers the generation it was made in. Without this, a timer started before a
  // Reset could end a later rebirth's standstill too early.
  const int32_t generation = _rebirthGeneration;
  AfterGameTime(Owner(), this, standstill, [this, generation] {
    if (_rebirthGeneration == generation) _isRebirthing = false;
  });
  if (engine::Animator* animator = GetAnimator()) {
    if (_hasPhaseParam) animator->SetInteger(PHASE_PARAM, n);
    if (_hasRebirthTrigger) animator->SetTrigger(REBIRTH_TRIGGER);
  }
  owner->NotifyHealthChanged();
  return true;
}

float ShrinkRebirthSkill::GetCurrentAttackRange() const {
  // Before the first rebirth 0 is returned instead of a range. Afterwards a row range of 4 with
  // Arg2 of 50 gives 2 and then 1.
  if (_rebirthCount < 1) return 0.0f;
  return std::max(0.1f, _originalAttackRange * std::pow(1.0f - Arg2() / 100.0f, static_cast<float>(_rebirthCount)));
}

void ShrinkRebirthSkill::Reset() {
  ++_rebirthGeneration;  // a rebirth end still pending from before does nothing
  BaseEnemyController* owner = Owner();
  // Size and circle are changed only by a rebirth, so a holder without one is left alone.
  if (owner != nullptr && _rebirthCount > 0) {
    if (_originalColliderRadius > 0.0f) owner->SetColliderRadius(_originalColliderRadius);
    owner->transform()->SetLocalScale(_originalScale);
  }
  // Both parts are shown again whatever the count; an empty reference is skipped.
  for (const engine::Ref<engine::GameObject>& part : _rebirthDisableTargets) {
    if (engine::GameObject* object = part.Get()) object->SetActive(true);
  }
  _rebirthCount = 0;
  _isRebirthing = false;
}

void ShrinkRebirthSkill::Cleanup() {
  // Needs Owner() to restore the holder, hence the call before the base cleanup.
  Reset();
  BaseEnemySkill::Cleanup();
}

}  // namespace game
