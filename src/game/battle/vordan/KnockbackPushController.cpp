/*
 * Follows a target and knocks enemies outward whenever one is inside the radius and the cooldown
 * has run out. Initialize arms it with no cooldown, and Update then moves it, looks for enemies
 * and calls Push. With nobody near, the push stays ready.
 */
#include "game/battle/vordan/KnockbackPushController.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/vordan/VordanBattleServices.h"

namespace game {

void KnockbackPushController::Initialize(float force, float radius, engine::Transform* followTarget) {
  _knockbackForce = force;
  _radius = radius;
  _followTarget = engine::Ref<engine::Transform>(followTarget);
  _cooldownRemaining = 0.0f;
  _isActive = true;
}

void KnockbackPushController::Update() {
  if (!_isActive) return;
  if (engine::Transform* follow = _followTarget.Get()) transform()->SetPosition(follow->position());
  if (_cooldownRemaining <= 0.0f) {
    if (!vordandevices::EnemiesInCircle(transform()->position(), _radius).empty()) {
      Push();
      _cooldownRemaining = COOLDOWN;
    }
  } else {
    _cooldownRemaining = std::max(_cooldownRemaining - engine::Time::deltaTime(), 0.0f);
  }
}

void KnockbackPushController::Push() {
  // Switching the look off and on activates it anew for each push.
  if (engine::GameObject* look = _effectObject.Get()) {
    look->SetActive(false);
    look->SetActive(true);
  }
  const engine::Vector2 centre = transform()->position();
  for (BaseEnemyController* enemy : vordandevices::EnemiesInCircle(centre, _radius)) {
    const engine::Vector2 offset = enemy->Position() - centre;
    // An enemy almost on the centre has no usable direction, so it is left out of this push.
    if (offset.magnitude() < MIN_OFFSET) continue;
    enemy->ApplyKnockback(offset.normalized(), _knockbackForce);
  }
  OnKnockbackTriggered.Invoke();
}

}  // namespace game
