#pragma once
// The one projectile of all minions (bullets, missiles, spears). Initialised towards a target
// (homing while the target lives, straight on once it dies) or along a direction; the setters
// that follow an Initialize add a launch arc (the heading bends from the arc onto the target along
// the squared time curve), path damage (a pulse at most every `_pathDamageInterval`, never on its
// own target), piercing (N > 0: N + 1 enemies; negative: every enemy once), knockback or another
// hit radius. A fast shot that jumps past its target within one frame still hits it (swept test).
// It goes back to its pool (destroyed without one) on its last hit or after `_lifetime` seconds
// of game time. Every hit carries the shooter's statistics key.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/core/pools/PooledObject.h"
#include "pellum/services/IObjectPool.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

namespace game {

class BaseEnemyController;
class ObjectPoolManager;

class MinionProjectile : public PooledObject<MinionProjectile> {
 public:
  static constexpr float PATH_DAMAGE_RADIUS_MULTIPLIER = 1.5f;

  // A homing shot from the template at `position`: through the battle's pool when there is one,
  // or, with `pooled` false, always a new instance (destroyed when it ends).
  static MinionProjectile* Fire(const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                                engine::Vector2 position, engine::Transform* target, float damage,
                                EUnitRaceType race, int32_t minionId, bool pooled = true);
  // A straight shot the same way.
  static MinionProjectile* FireStraight(const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                                        engine::Vector2 position, engine::Vector2 direction, float damage,
                                        EUnitRaceType race, int32_t minionId);
  // A straight shot from the shooter's own pool: `pool` is taken from `pools` for this template on
  // first use and kept while the service keeps it. Nothing at all without the pool service or
  // when the pool hands out no projectile (never a new instance outside the pool).
  static MinionProjectile* FireStraight(ObjectPoolManager* pools, pellum::PoolRef<MinionProjectile>& pool,
                                        const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                                        engine::Vector2 position, engine::Vector2 direction, float damage,
                                        EUnitRaceType race, int32_t minionId);

  void Initialize(engine::Transform* target, float damage, EUnitRaceType race, int32_t minionId);
  void Initialize(engine::Vector2 direction, float damage, EUnitRaceType race, int32_t minionId);
  void SetPathDamage(float damage, float knockbackForce, float interval);
  void SetLaunchOffset(float angleDegrees, float launchDuration, float homingStrength);
  void SetPierce(int32_t count);
  void SetKnockback(float force) { _knockbackForce = force; }
  void SetHitRadius(float radius) {
    _hitRadius = radius;
    _hitRadiusSqr = radius * radius;
  }
  void SpawnAoeVfx(engine::Vector2 position, float radius);

  bool IsInitialized() const { return _isInitialized; }
  bool IsTargetAlive() const;
  engine::Vector2 Direction() const { return _direction; }
  int32_t PierceRemaining() const { return _pierceRemaining; }

  std::function<void(engine::Vector2)> OnHit;
  std::function<void(engine::Vector2, BaseEnemyController*)> OnHitWithEnemy;
  std::function<void(engine::Vector2, float, float)> OnPathDamage;

  // Template fields.
  float _speed = 15.0f;
  float _lifetime = 3.0f;
  float _hitRadius = 0.3f;
  // stays empty: the minions' shots are drawn by their sprite (and trail), which show only
  // without a particle container.
  engine::Ref<engine::GameObject> _vfxContainer;  // stays empty (see above)
  std::shared_ptr<const engine::GameObjectTemplate> _hitVfxPrefab;
  EEffectType _aoeEffectType = EEffectType::None;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::TrailRenderer> _trailRenderer;
  float _rotationOffset = -90.0f;
  float _pathDamageInterval = 0.1f;
  float _homingStrength = 5.0f;

 protected:
  void Awake() override;
  void Update() override;
  void OnSpawn() override;
  void OnDespawn() override;

 private:
  void ResetState();
  void Rotate();
  void SteerLaunch();
  void HitTest();
  void PathDamagePulse();
  void DamageEnemy(BaseEnemyController* enemy);
  void SpawnHitEffect(engine::Vector2 position);
  void Release();
  engine::Vector2 ToTarget() const;

  engine::Vector2 _originalScale{1.0f, 1.0f};
  float _originalHitRadius = 0.3f;
  engine::Ref<engine::Transform> _target;
  engine::Ref<BaseEnemyController> _cachedTargetEnemy;
  engine::Vector2 _direction{};
  float _damage = 0.0f;
  EUnitRaceType _raceType = EUnitRaceType::None;
  float _spawnTime = 0.0f;
  bool _isInitialized = false;
  bool _useVfx = false;
  int32_t _minionId = 0;
  float _hitRadiusSqr = 0.09f;
  float _lastPathDamageTime = 0.0f;
  float _pathDamage = 0.0f;
  float _pathKnockback = 0.0f;
  bool _hasPathDamage = false;
  int32_t _pierceCount = 0;
  int32_t _pierceRemaining = 0;
  std::set<int32_t> _piercedEnemies;  // by instance id, never taken by another enemy
  float _knockbackForce = 0.0f;
  bool _hasLaunchOffset = false;
  float _launchAngleOffset = 0.0f;
  float _launchDuration = 0.0f;
  float _launchStartTime = 0.0f;
  engine::Vector2 _launchDirection{};
  engine::Vector2 _previousPosition{};
};

}  // namespace game
