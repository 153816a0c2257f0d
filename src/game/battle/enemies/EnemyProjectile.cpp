/*
 * A pooled enemy shot flies in a straight line until it overlaps a wall or the base, or its
 * lifetime runs out. Awake collects the visual parts once, OnSpawn resets them for reuse, and the
 * shot stays idle until Initialize gives it a direction, damage and a physics body. Update then
 * moves it and tests for hits, and each ending goes through ReturnToPool, whose cleanup in
 * OnDespawn releases the body and hides the object.
 */
#include "game/battle/enemies/EnemyProjectile.h"

#include <cmath>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

void EnemyProjectile::Awake() {
  PooledObject<EnemyProjectile>::Awake();
  gameObject()->SetLayer(PROJECTILE_LAYER);
  for (engine::ParticleSystem* system : GetComponentsInChildren<engine::ParticleSystem>(true)) _particleSystems.emplace_back(system);
  for (engine::TrailRenderer* trail : GetComponentsInChildren<engine::TrailRenderer>(true)) _trailRenderers.emplace_back(trail);
  if (engine::SpriteRenderer* sprite = GetComponentInChildren<engine::SpriteRenderer>(true)) {
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
    // Remembered so that OnSpawn can undo a SetSprite from an earlier use.
    _originalSprite = sprite->sprite();
  }
}

void EnemyProjectile::OnSpawn() {
  gameObject()->SetActive(true);
  _isInitialized = false;
  _damage = 0.0f;
  _direction = {};
  transform()->SetRotation(0.0f);
  if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetSprite(_originalSprite);
  PlayParticles();
  RestartTrails();
}

void EnemyProjectile::SetSprite(std::shared_ptr<engine::Sprite> sprite) {
  if (!sprite) return;
  if (engine::SpriteRenderer* renderer = _spriteRenderer.Get()) renderer->SetSprite(std::move(sprite));
}

void EnemyProjectile::PlayParticles() {
  for (const auto& ref : _particleSystems) {
    if (engine::ParticleSystem* system = ref.Get()) {
      system->Clear(false);
      system->Play(false);
    }
  }
}

// Off, emptied and on again, so a reused shot draws no streak from where it last flew.
void EnemyProjectile::RestartTrails() {
  for (const auto& ref : _trailRenderers) {
    if (engine::TrailRenderer* trail = ref.Get()) {
      trail->SetEnabled(false);
      trail->Clear();
      trail->SetEnabled(true);
    }
  }
}

void EnemyProjectile::Initialize(BaseEnemyController* sourceEnemy, engine::Vector2 direction, float damage,
                                 bool isParticleSystemEnabled) {
  _sourceEnemy = engine::Ref<BaseEnemyController>(sourceEnemy);
  _damage = damage;
  // A direction of nearly zero length becomes zero, and such a shot stays in place until it
  // overlaps something or expires.
  _direction = direction.magnitude() > 0.00001f ? direction.normalized() : engine::Vector2{};
  _startTime = engine::SceneTime::time();
  // Converts radians to degrees and subtracts 90, so rotation 0 means flying up: a shot to the
  // right gets 0 - 90 = -90.
  transform()->SetRotation(std::atan2(_direction.y, _direction.x) * 57.29577951308232f - 90.0f);
  // Repeated after OnSpawn, so moving the shot into place between the two calls leaves no streak.
  RestartTrails();
  if (isParticleSystemEnabled) PlayParticles();
  _isInitialized = true;
  // Initialising twice without a return to the pool would otherwise lose the handle of the earlier
  // body.
  DestroyBody();
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(
      engine::PhysicsWorld::Default(), transform()->position(), DefaultColliderRadius, true,
      PhysicsLayerMapping::EnemyProjectile, {}, nullptr, this);
  _physicsBody = body;
  _physicsShape = shape;
}

void EnemyProjectile::Update() {
  if (!_isInitialized) return;
  // Checked before the move, so a shot that has expired can no longer deal damage.
  if (engine::SceneTime::time() - _startTime >= _maxLifetime) {
    ReturnToPool();
    return;
  }
  const engine::Vector2 position = transform()->position() + _direction * _projectileSpeed * engine::Time::deltaTime();
  transform()->SetPosition(position);
  // The body doesn't follow the transform by itself; the hit test below uses the position
  // directly.
  LowLevelPhysicsHelper::SyncBodyToTransform(_physicsBody, position);
  static thread_local std::vector<engine::PhysicsShape> hits;
  if (LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), position, DefaultColliderRadius,
                                           PhysicsLayerMapping::HitWallBaseFilter, hits) == 0) {
    return;
  }
  // Only the first shape found counts. If it belongs to no living base, the shot ends without
  // damage or crack effect.
  if (engine::Component* base = BaseControllerOwning(hits.front()); base != nullptr && IsBaseAlive(base)) {
    DamageBase(base, _damage, _sourceEnemy.Get());
    enemyeffects::PlayVordanCrack(position, BasePositionOf(base), 1.0f);
  }
  ReturnToPool();
}

void EnemyProjectile::ReturnToPool() {
  _isInitialized = false;
  // When Despawn returns false, the shot runs the cleanup itself and destroys its object.
  if (!Despawn()) {
    OnDespawn();
    engine::Object::Destroy(gameObject());
  }
}

void EnemyProjectile::OnDespawn() {
  for (const auto& ref : _particleSystems) {
    if (engine::ParticleSystem* system = ref.Get()) system->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
  }
  for (const auto& ref : _trailRenderers) {
    if (engine::TrailRenderer* trail = ref.Get()) {
      trail->Clear();
      // Trails stay off while the shot is unused; RestartTrails enables them again on the next
      // spawn.
      trail->SetEnabled(false);
    }
  }
  _isInitialized = false;
  // Dropped so that an unused shot keeps no link to the enemy that fired it.
  _sourceEnemy = {};
  DestroyBody();
  gameObject()->SetActive(false);
}

// Can run twice in a row, as when OnDespawn is followed by OnDestroy, so it relies on SafeDestroy
// accepting handles already released.
void EnemyProjectile::DestroyBody() { LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape); }

void EnemyProjectile::OnDestroy() { DestroyBody(); }

}  // namespace game
