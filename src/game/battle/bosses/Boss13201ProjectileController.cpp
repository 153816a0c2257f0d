/*
 * Runs one shot from launch to clean-up. OnSpawn leaves it idle, and Initialize places it, stamps
 * the start time and builds its physics body; from then on Update moves it, carries the body along
 * and looks for a hit. A hit and the time limit both end in ReturnToPool. _isActive is the shared
 * switch: Update does nothing while it is false.
 */
#include "game/battle/bosses/Boss13201ProjectileController.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

void Boss13201ProjectileController::OnSpawn() {
  gameObject()->SetActive(true);
  _isActive = false;
  _damage = 0.0f;
  _spawnTime = 0.0f;
  _direction = {};
}

void Boss13201ProjectileController::Initialize(engine::Vector2 startPosition, engine::Vector2 direction, float damage,
                                               BaseEnemyController* sourceEnemy, float speed) {
  transform()->SetPosition(startPosition);
  // The direction is scaled to length 1 so that speed alone sets the pace: (3, 4) has length 5 and
  // becomes (0.6, 0.8). A length of 0.00001 or less becomes zero, which avoids dividing by zero.
  _direction = direction.magnitude() > 0.00001f ? direction / direction.magnitude() : engine::Vector2{};
  _damage = damage;
  _sourceEnemy = engine::Ref<BaseEnemyController>(sourceEnemy);
  _moveSpeed = speed;
  _spawnTime = engine::SceneTime::time();
  _isActive = true;
  CreatePhysicsBody();
}

void Boss13201ProjectileController::CreatePhysicsBody() {
  // A shot launched again may still hold a body, so the old pair is released before its handles
  // are overwritten.
  LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape);
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(
      engine::PhysicsWorld::Default(), transform()->position(), DefaultColliderRadius, true,
      PhysicsLayerMapping::EnemyProjectile, {}, nullptr, this);
  _physicsBody = body;
  _physicsShape = shape;
}

void Boss13201ProjectileController::Update() {
  if (!_isActive) return;
  if (engine::SceneTime::time() - _spawnTime > _maxLifetime) {
    ReturnToPool();
    return;
  }
  const engine::Vector2 position = transform()->position() + _direction * (_moveSpeed * engine::Time::deltaTime());
  transform()->SetPosition(position);
  // The body is moved by hand to the new position, and before the hit test, so both use this
  // frame's place.
  LowLevelPhysicsHelper::SyncBodyToTransform(_physicsBody, position);
  CheckHitPhysicsCore();
}

void Boss13201ProjectileController::CheckHitPhysicsCore() {
  std::vector<engine::PhysicsShape> results;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), transform()->position(), DefaultColliderRadius,
                                       PhysicsLayerMapping::HitBaseFilter, results);
  for (const engine::PhysicsShape& shape : results) {
    engine::Component* base = BaseControllerOwning(shape);
    if (base == nullptr || !IsBaseAlive(base)) continue;
    // Read before the damage is dealt, so the effect's place does not depend on what the damage
    // does to the base.
    const engine::Vector2 at = BasePositionOf(base);
    DamageBase(base, _damage, _sourceEnemy.Get());
    PlayHitEffect(at);
    ReturnToPool();
    return;
  }
}

void Boss13201ProjectileController::PlayHitEffect(engine::Vector2 hitPosition) {
  const engine::Vector3 at(hitPosition);
  enemyeffects::Play([at](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Terran_Boss_Hit_Normal, at); },
                     "");  // a hit effect that fails is dropped without a word
}

void Boss13201ProjectileController::ReturnToPool() {
  _isActive = false;
  // When Despawn reports false, the clean-up is run here and the object destroyed instead.
  if (!Despawn()) {
    OnDespawn();
    engine::Object::Destroy(gameObject());
  }
}

void Boss13201ProjectileController::OnDespawn() {
  _isActive = false;
  _sourceEnemy = {};
  LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape);
  gameObject()->SetActive(false);
}

void Boss13201ProjectileController::OnDestroy() { LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape); }

}  // namespace game
