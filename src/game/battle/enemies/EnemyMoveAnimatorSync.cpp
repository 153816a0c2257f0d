/*
 * Once per frame the movement component's moving state is copied into an animator bool, whose hash
 * is taken once in Awake, so a later change of the name has no effect.
 */
#include "game/battle/enemies/EnemyMoveAnimatorSync.h"

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyMovementComponent.h"

namespace game {

void EnemyMoveAnimatorSync::Awake() { _parameterHash = engine::Animator::StringToHash(_parameterName); }

void EnemyMoveAnimatorSync::Update() {
  // An unset reference is looked up again each frame until it is found.
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!_movementComponent) _movementComponent = engine::Ref<EnemyMovementComponent>(GetComponent<EnemyMovementComponent>());
  engine::Animator* animator = _animator.Get();
  EnemyMovementComponent* movement = _movementComponent.Get();
  if (animator == nullptr || movement == nullptr) return;
  animator->SetBool(_parameterHash, movement->IsMoving());
}

}  // namespace game
