/*
 * Latches the holder onto the base and drains it in ticks, as a small state machine advanced by
 * Update. OnEnterAttackRange starts it, Update first turns the holder and then counts down to each
 * Drain, and Release ends it once the range is lost. _isRotating holds the tick timer back, so no
 * drain happens during the turn. Release and Reset write _originalRotation back, so it has to be
 * saved before any turning.
 */
#include "game/battle/enemy_skills/attack/VampireAttackSkill.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(VampireAttack);

void VampireAttackSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  if (const engine::Transform* transform = OwnerTransform()) _originalRotation = transform->rotation();
  Reset();
}

void VampireAttackSkill::Reset() {
  // Only a latched holder has been turned by this skill, so the saved rotation is written back
  // only then.
  if (_isSucking) {
    if (engine::Transform* transform = OwnerTransform()) transform->SetRotation(_originalRotation);
  }
  _isSucking = false;
  _tickTimer = 0.0f;
  _isRotating = false;
  _rotationTimer = 0.0f;
  _firstTickDone = false;
}

void VampireAttackSkill::Cleanup() {
  Reset();
  BaseEnemySkill::Cleanup();
}

void VampireAttackSkill::SetTrigger(const char* trigger) const {
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(trigger);
}

float VampireAttackSkill::RotationTowardBase() const {
  const BaseEnemyController* owner = Owner();
  const engine::Component* base = owner != nullptr ? owner->GetBaseController() : nullptr;
  if (base == nullptr) return _originalRotation;
  const float angle = enemyeffects::CrackAngle(owner->Position(), BasePositionOf(base), 1.0f);
  // Limits the tilt to both sides: an angle of 50 becomes 30 and one of -50 becomes -30.
  return std::clamp(angle, -MAX_TILT, MAX_TILT);
}

bool VampireAttackSkill::OnEnterAttackRange() {
  _firstTickDone = false;
  _isSucking = true;
  _tickTimer = 0.0f;
  // Saved again at each latch, as the holder's angle may have changed since set-up. It must
  // precede RotationTowardBase, which falls back to this value when there is no base.
  if (const engine::Transform* transform = OwnerTransform()) _originalRotation = transform->rotation();
  _targetRotation = RotationTowardBase();
  _isRotating = true;
  _rotationTimer = 0.0f;
  SetTrigger(ATTACH_TRIGGER);
  return false;
}

void VampireAttackSkill::Update() {
  if (!_isSucking || !IsOwnerAlive()) return;
  const float dt = engine::Time::deltaTime();
  if (_isRotating) {
    _rotationTimer += dt;
    // After 0.25 s the share is 0.25 * 2 = 0.5, half of the turn. The clamp keeps a long frame
    // from turning the holder past its target.
    const float share = std::clamp(_rotationTimer * TURN_RATE, 0.0f, 1.0f);
    if (engine::Transform* transform = OwnerTransform()) {
      transform->SetRotation(_originalRotation + (_targetRotation - _originalRotation) * share);
    }
    if (share >= 1.0f) {
      _isRotating = false;
      if (!_firstTickDone) {
        SetTrigger(SUCK_TRIGGER);
        _firstTickDone = true;
        // Loads a full interval, so that the first drain waits about Arg1 seconds after the turn
        // instead of coming at once.
        _tickTimer = Arg1();
      }
    }
  }
  // Tested ahead of the tick, so a holder that has left the range lets go without a last drain.
  if (!IsInAttackRange()) {
    Release();
    return;
  }
  if (_isRotating) return;
  _tickTimer -= dt;
  if (_tickTimer <= 0.0f) {
    Drain();
    // Starts again from the full interval and drops any time past zero, so a long frame causes one
    // drain at most.
    _tickTimer = Arg1();
  }
}

void VampireAttackSkill::Drain() {
  BaseEnemyController* owner = Owner();
  engine::Component* base = owner != nullptr ? owner->GetBaseController() : nullptr;
  if (base == nullptr || !IsBaseAlive(base)) return;
  DamageBase(base, owner->FinalAttackDamage * owner->GetOutgoingDamageMultiplier(), owner);
  enemyeffects::PlayVordanCrack(owner->Position(), BasePositionOf(base), 0.5f);
  // With 500 maximum health and Arg3 at 4, each drain heals 500 * 4 / 100 = 20. A missing or dead
  // base returns earlier, so there is no healing without a target.
  owner->Heal(owner->FinalMaxHealth * Arg3() / 100.0f);
}

void VampireAttackSkill::Release() {
  _isSucking = false;
  _isRotating = false;
  if (engine::Transform* transform = OwnerTransform()) transform->SetRotation(_originalRotation);
  SetTrigger(IDLE_TRIGGER);
}

}  // namespace game
