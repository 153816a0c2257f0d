#pragma once
// The pooled spine a virus enemy's skill shoots to heal other enemies: flies along its direction
// at _speed, casts a ray of one frame's step against the enemies ahead, heals the first enemy it
// meets (never its source, a dead enemy or a boss) by a share of that enemy's maximum health with
// the heal effect, and returns to its pool then, after _maxLifetime seconds or once outside the
// visible field.

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "game/core/pools/PooledObject.h"

namespace game {

class BaseEnemyController;

class VirusSpineProjectile : public PooledObject<VirusSpineProjectile> {
 public:
  void Initialize(BaseEnemyController* sourceEnemy, engine::Vector2 direction, float healPercent);
  bool IsInitialized() const { return _isInitialized; }
  engine::Vector2 Direction() const { return _direction; }

  // Template data.
  float _speed = 6.0f;
  float _maxLifetime = 3.0f;
  float _minX = -3.0f;
  float _maxX = 3.0f;
  float _minY = -6.0f;
  float _maxY = 6.0f;

  void OnSpawn() override;
  void OnDespawn() override;

 protected:
  void Update() override;

 private:
  // Spends the spine on the enemy unless it may not be healed.
  void ApplyHeal(BaseEnemyController& enemy);
  void ReturnToPool();

  float _healPercent = 0.0f;
  engine::Ref<BaseEnemyController> _sourceEnemy;
  float _lifeTimer = 0.0f;
  bool _isInitialized = false;
  engine::Vector2 _direction;
};

}  // namespace game
