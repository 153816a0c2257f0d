/*
 * Moves the enemy a little further along its movement direction each frame, by an amount that
 * shrinks as _elapsed nears _duration.
 */
#include "game/battle/enemies/EnemySpawnSpeedBurst.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyMovementComponent.h"

namespace game {

void EnemySpawnSpeedBurst::OnEnable() {
  _elapsed = 0.0f;
  _isActive = true;
}

void EnemySpawnSpeedBurst::Update() {
  if (!_isActive) return;
  if (!_movementComponent) _movementComponent = engine::Ref<EnemyMovementComponent>(GetComponent<EnemyMovementComponent>());
  EnemyMovementComponent* movement = _movementComponent.Get();
  if (movement == nullptr || !movement->IsMoving()) return;
  const float dt = engine::Time::deltaTime();
  // With the defaults, 0.3 s gives f = 0.5 and 0.75 units a second extra. A duration of 0 gives f
  // = 1: no push, no division by zero.
  const float f = _duration > 0.0f ? std::clamp(_elapsed / _duration, 0.0f, 1.0f) : 1.0f;
  const float extra = _initialExtraSpeed * (1.0f - f);
  if (extra > 0.0f) transform()->SetPosition(transform()->position() + movement->GetMovementDirection() * (extra * dt));
  _elapsed += dt;
  if (_elapsed >= _duration) _isActive = false;
}

}  // namespace game
