#pragma once
// The pooled missile of ranged enemies: flies along its direction at _projectileSpeed, tests a
// circle of radius 0.25 against the walls and the Vordan each frame, hits the Vordan with the
// damage it carries, and returns to its pool on any hit or after _maxLifetime seconds. A wall
// touched first ends it without damage. A shot may wear another sprite (SetSprite, a thrown
// rock); the next shot from the pool wears the template's own sprite again, and its trails start
// afresh.

#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/pools/PooledObject.h"

namespace game {

class BaseEnemyController;

class EnemyProjectile : public PooledObject<EnemyProjectile> {
 public:
  static constexpr float DefaultColliderRadius = 0.25f;
  static constexpr int32_t PROJECTILE_LAYER = 8;

  void Initialize(BaseEnemyController* sourceEnemy, engine::Vector2 direction, float damage,
                  bool isParticleSystemEnabled = true);
  // Ignored without a sprite.
  void SetSprite(std::shared_ptr<engine::Sprite> sprite);
  bool IsInitialized() const { return _isInitialized; }
  float Damage() const { return _damage; }
  engine::Vector2 Direction() const { return _direction; }

  float _projectileSpeed = 5.0f;
  float _maxLifetime = 10.0f;

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ReturnToPool();
  void DestroyBody();
  void PlayParticles();
  void RestartTrails();

  engine::Ref<BaseEnemyController> _sourceEnemy;
  float _damage = 0.0f;
  engine::Vector2 _direction;
  bool _isInitialized = false;
  float _startTime = 0.0f;
  engine::PhysicsBody _physicsBody;
  engine::PhysicsShape _physicsShape;
  std::vector<engine::Ref<engine::ParticleSystem>> _particleSystems;
  std::vector<engine::Ref<engine::TrailRenderer>> _trailRenderers;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  std::shared_ptr<engine::Sprite> _originalSprite;
};

}  // namespace game
