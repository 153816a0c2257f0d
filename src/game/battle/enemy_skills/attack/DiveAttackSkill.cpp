/*
 * Drives a loop of states: Inactive, PostAttack, TurningUp, MovingUp, MovingHorizontal and back to
 * Inactive. Update moves the others along, but TurningUp waits for StartMovingUp to be called from
 * outside. The loop is entered from a delivered attack or from the overshoot check, both through
 * TransitionToPostAttack. Immunity goes on there and off at the return to Inactive, so it covers
 * the states between; Reset and Cleanup drop it too.
 */
#include "game/battle/enemy_skills/attack/DiveAttackSkill.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/tween/AnimationCurveAsset.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/units/EnemySkillDataSO.h"

namespace game {

REGISTER_ENEMY_SKILL(DiveAttack);

void DiveAttackSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  CacheAnimationCurve();
  Reset();
}

void DiveAttackSkill::CacheAnimationCurve() {
  RegisterEnemySkillAssetLoaders();
  std::shared_ptr<const engine::AnimationCurveAsset> asset;
  if (auto* resources = FindBattleService<ResourceManager>()) {
    asset = resources->LoadResource<engine::AnimationCurveAsset>(DIVE_ATTACK_ACCELERATION_CURVE_PATH);
  }
  // A missing asset or a curve without keys leaves the dive at its ordinary speed, since
  // GetMoveSpeedMultiplier then returns 1.
  _hasCurve = asset != nullptr && asset->animationCurve.HasKeys();
  if (_hasCurve) _accelerationCurve = asset->Curve();
}

void DiveAttackSkill::Reset() {
  _state = EDiveAttackState::Inactive;
  _postAttackTimer = 0.0f;
  SetImmunity(false);
}

void DiveAttackSkill::Cleanup() {
  // Goes through Owner(), so it is done ahead of the base class's cleanup.
  SetImmunity(false);
  BaseEnemySkill::Cleanup();
}

void DiveAttackSkill::SetImmunity(bool on) const {
  if (BaseEnemyController* owner = Owner()) owner->SetSkillImmunity(on, on);
}

void DiveAttackSkill::SetAnimatorTrigger(const char* trigger) const {
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(trigger);
}

float DiveAttackSkill::GetMoveSpeedMultiplier() const {
  const BaseEnemyController* owner = Owner();
  if (_state != EDiveAttackState::Inactive || !_hasCurve || owner == nullptr) return 1.0f;
  // At y 0.5 the depth is 1.5 and the curve is read at 1.5; at y -1 the depth is 3 and the full
  // factor applies without the curve.
  const float depth = _accelationY - owner->Position().y;
  if (depth < 0.0f) return 1.0f;
  if (depth >= FULL_ACCELERATION_DEPTH) return _accelationMax;
  return _accelerationCurve.Evaluate(depth);
}

float DiveAttackSkill::StrikeLine() const {
  const BaseEnemyController* owner = Owner();
  return (owner != nullptr ? owner->BasePosition().y : 0.0f) + STRIKE_LINE_OFFSET;
}

void DiveAttackSkill::Update() {
  if (!IsOwnerAlive()) return;
  switch (_state) {
    case EDiveAttackState::Inactive: CheckDiveOvershoot(); break;
    case EDiveAttackState::PostAttack: UpdatePostAttack(); break;
    case EDiveAttackState::TurningUp: break;  // waits for the turn animation's event
    case EDiveAttackState::MovingUp: UpdateMovingUp(); break;
    case EDiveAttackState::MovingHorizontal: UpdateMovingHorizontal(); break;
  }
}

// Catches a diver that passes the strike line without having delivered an attack.
void DiveAttackSkill::CheckDiveOvershoot() {
  const BaseEnemyController* owner = Owner();
  if (owner != nullptr && owner->Position().y < StrikeLine()) TransitionToPostAttack();
}

bool DiveAttackSkill::OnAttackHit() {
  // An attack reported in a later state is ignored, so it cannot restart the hover or pull the
  // enemy out of its climb.
  if (_state == EDiveAttackState::Inactive) TransitionToPostAttack();
  return false;
}

void DiveAttackSkill::TransitionToPostAttack() {
  _state = EDiveAttackState::PostAttack;
  _postAttackTimer = Arg1();
  SetImmunity(true);
  if (engine::Transform* transform = OwnerTransform()) {
    const engine::Vector2 position = transform->position();
    // Only lifts, never lowers. With the Vordan at y -4 the line is -3.03: a holder at -3.2 is
    // raised to it, while one that attacked from -2.5 hovers where it is.
    if (position.y < StrikeLine()) transform->SetPosition({position.x, StrikeLine()});
  }
  SetAnimatorTrigger(ATTACK_IDLE_TRIGGER);
}

void DiveAttackSkill::UpdatePostAttack() {
  _postAttackTimer -= engine::Time::deltaTime();
  if (_postAttackTimer > 0.0f) return;
  _state = EDiveAttackState::TurningUp;
  SetAnimatorTrigger(TURN_UP_TRIGGER);
}

void DiveAttackSkill::StartMovingUp() {
  // The event counts only while turning up; one that arrives after a reset, for example, starts no
  // climb.
  if (_state == EDiveAttackState::TurningUp) _state = EDiveAttackState::MovingUp;
}

void DiveAttackSkill::UpdateMovingUp() {
  engine::Transform* transform = OwnerTransform();
  const BaseEnemyController* owner = Owner();
  if (transform == nullptr || owner == nullptr || !_enemyData) return;
  engine::Vector2 position = transform->position();
  position.y += _enemyData->moveSpeed * owner->GetMoveSpeedMultiplier() * engine::Time::deltaTime();
  transform->SetPosition(position);
  // The height is not clamped to the top; the slide keeps whatever y the last step reached.
  if (position.y >= CLIMB_TOP_Y) TransitionToMovingHorizontal();
}

void DiveAttackSkill::TransitionToMovingHorizontal() {
  _state = EDiveAttackState::MovingHorizontal;
  const engine::Transform* transform = OwnerTransform();
  _startXPosition = transform != nullptr ? transform->position().x : 0.0f;
  // The column is drawn once per slide, so the interpolation runs between two fixed ends.
  _targetXPosition = EnemyBattleRandom::Source().Range(_minX, _maxX);
  _horizontalMoveTimer = 0.0f;
}

void DiveAttackSkill::UpdateMovingHorizontal() {
  _horizontalMoveTimer += engine::Time::deltaTime();
  // The clamp makes the last frame land exactly on the target column. Going from x -1 to 2, after
  // 0.75 of 1.5 seconds t is 0.5 and x is 0.5.
  const float t = std::clamp(_horizontalMoveTimer / _horizontalMoveDurtaion, 0.0f, 1.0f);
  if (engine::Transform* transform = OwnerTransform()) {
    transform->SetPosition({_startXPosition + (_targetXPosition - _startXPosition) * t, transform->position().y});
  }
  if (t >= 1.0f) TransitionToInactive();
}

void DiveAttackSkill::TransitionToInactive() {
  _state = EDiveAttackState::Inactive;
  SetImmunity(false);
  SetAnimatorTrigger(MOVE_DOWN_TRIGGER);
}

}  // namespace game
