#pragma once
// The normal shot of boss 13201: a pooled projectile that flies straight at a constant speed (a
// zero direction stays put), tests a circle of radius 0.25 against the Vordan's shapes only each
// frame, and on the first contact deals its damage once (however many shapes overlap) with the
// boss as attacker, plays VFX_Terran_Boss_Hit_Normal at the Vordan and goes back to its pool; after
// 10 s of game time without a hit it goes back too. It flies on after its boss died.

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/core/pools/PooledObject.h"

namespace game {

class BaseEnemyController;

class Boss13201ProjectileController : public PooledObject<Boss13201ProjectileController> {
 public:
  static constexpr float DefaultColliderRadius = 0.25f;

  float _moveSpeed = 5.0f;
  float _maxLifetime = 10.0f;

  void Initialize(engine::Vector2 startPosition, engine::Vector2 direction, float damage,
                  BaseEnemyController* sourceEnemy, float speed);
  bool IsFlying() const { return _isActive; }
  float Damage() const { return _damage; }

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void CreatePhysicsBody();
  void CheckHitPhysicsCore();
  static void PlayHitEffect(engine::Vector2 hitPosition);
  void ReturnToPool();

  engine::Vector2 _direction;
  float _damage = 0.0f;
  float _spawnTime = 0.0f;
  bool _isActive = false;
  engine::Ref<BaseEnemyController> _sourceEnemy;
  engine::PhysicsBody _physicsBody;
  engine::PhysicsShape _physicsShape;
};

}  // namespace game
