/*
 * Spawns, steers and resolves the hits of a minion's shot. The factory functions obtain an
 * instance, place it and then call Initialize, because the starting heading towards a target is
 * measured from the transform. Initialize runs ResetState, which wipes callbacks and optional
 * behaviour, so setters and handlers have to come after it. From then on Update ages, steers,
 * moves, pulses path damage and tests for hits, in that order, and DamageEnemy takes each direct
 * hit to the enemy, the hit effect and the callbacks. _isInitialized gates the loop: ResetState
 * raises it, Release and OnDespawn drop it.
 */
#include "game/battle/minions/MinionProjectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/AreaDamage.h"
#include "game/battle/physics/ProjectileCollisionHelper.h"
#include "game/core/pools/ObjectPoolManager.h"

namespace game {

namespace {

// A vector of length 0.00001 or less gives zero instead of a division by almost nothing, so an
// enemy exactly on top of the projectile yields a zero knockback direction.
engine::Vector2 Normalised(engine::Vector2 v) {
  const float m = v.magnitude();
  return m > 0.00001f ? engine::Vector2{v.x / m, v.y / m} : engine::Vector2{};
}

engine::Vector3 Point(engine::Vector2 v) { return {v.x, v.y, 0.0f}; }

MinionProjectile* Place(MinionProjectile* projectile, engine::Vector2 position) {
  if (projectile != nullptr) {
    projectile->transform()->SetPosition(position);
    projectile->transform()->SetRotation(0.0f);
  }
  return projectile;
}

MinionProjectile* Make(const std::shared_ptr<const engine::GameObjectTemplate>& prefab, engine::Vector2 position,
                       bool pooled = true) {
  if (!prefab) return nullptr;
  MinionProjectile* projectile = nullptr;
  // With `pooled` false the service is not looked up. A missing service, a missing pool or a spawn
  // that returns null all leave `projectile` null and fall through to a plain instance below.
  if (auto* pools = pooled ? FindBattleService<ObjectPoolManager>() : nullptr) {
    if (auto pool = pools->GetPool<MinionProjectile>(prefab)) projectile = pool->Spawn();
  }
  if (projectile == nullptr) {
    engine::GameObject* object = engine::Object::Instantiate(*prefab);
    projectile = object != nullptr ? object->GetComponent<MinionProjectile>() : nullptr;
    // An object without this component cannot act as a shot, so it is destroyed instead of being
    // left in the scene, and the caller gets null.
    if (object != nullptr && projectile == nullptr) engine::Object::Destroy(object);
  }
  return Place(projectile, position);
}

}  // namespace

MinionProjectile* MinionProjectile::Fire(const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                                         engine::Vector2 position, engine::Transform* target, float damage,
                                         EUnitRaceType race, int32_t minionId, bool pooled) {
  MinionProjectile* projectile = Make(prefab, position, pooled);
  if (projectile != nullptr) projectile->Initialize(target, damage, race, minionId);
  return projectile;
}

MinionProjectile* MinionProjectile::FireStraight(const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                                                 engine::Vector2 position, engine::Vector2 direction, float damage,
                                                 EUnitRaceType race, int32_t minionId) {
  MinionProjectile* projectile = Make(prefab, position);
  if (projectile != nullptr) projectile->Initialize(direction, damage, race, minionId);
  return projectile;
}

MinionProjectile* MinionProjectile::FireStraight(ObjectPoolManager* pools, pellum::PoolRef<MinionProjectile>& pool,
                                                 const std::shared_ptr<const engine::GameObjectTemplate>& prefab,
                                                 engine::Vector2 position, engine::Vector2 direction, float damage,
                                                 EUnitRaceType race, int32_t minionId) {
  if (pools == nullptr || !prefab) return nullptr;
  // The caller's reference is filled when it is empty, so later shots skip the lookup by template.
  // A null from the pool passes through Place unchanged.
  if (!pool) pool = pellum::PoolRef<MinionProjectile>(pools->GetPool<MinionProjectile>(prefab).get());
  pellum::IObjectPool<MinionProjectile>* live = pool.Get();
  MinionProjectile* projectile = Place(live != nullptr ? live->Spawn() : nullptr, position);
  if (projectile != nullptr) projectile->Initialize(direction, damage, race, minionId);
  return projectile;
}

void MinionProjectile::Awake() {
  PooledObject<MinionProjectile>::Awake();
  // Scale and radius are remembered before any setter can change them, so that OnDespawn can put
  // them back for the instance's next flight.
  _originalScale = transform()->localScale();
  _originalHitRadius = _hitRadius;
  _useVfx = static_cast<bool>(_vfxContainer);
  if (engine::GameObject* container = _vfxContainer.Get()) container->SetActive(true);
  if (auto* sprite = _spriteRenderer.Get()) sprite->SetEnabled(!_useVfx);
  if (auto* trail = _trailRenderer.Get()) trail->SetEnabled(!_useVfx);
  _hitRadiusSqr = _hitRadius * _hitRadius;
}

// The trail stays off until ResetState, which runs after Place has moved the projectile; otherwise
// it could draw a streak from the old position to the new one.
void MinionProjectile::OnSpawn() {
  if (auto* trail = _trailRenderer.Get()) {
    trail->Clear();
    trail->SetEnabled(false);
  }
}

void MinionProjectile::OnDespawn() {
  _isInitialized = false;
  // Handlers are dropped so that an idle pooled instance does not keep alive whatever they
  // captured.
  OnHit = nullptr;
  OnHitWithEnemy = nullptr;
  OnPathDamage = nullptr;
  _piercedEnemies.clear();
  if (auto* trail = _trailRenderer.Get()) trail->Clear();
  transform()->SetLocalScale(_originalScale);
  // ResetState leaves the radius alone, so this is where a SetHitRadius override ends. Going
  // through the setter keeps the squared value in step.
  SetHitRadius(_originalHitRadius);
}

void MinionProjectile::ResetState() {
  _spawnTime = engine::SceneTime::time();
  _isInitialized = true;
  OnHit = nullptr;
  OnHitWithEnemy = nullptr;
  OnPathDamage = nullptr;
  _hasLaunchOffset = false;
  _launchAngleOffset = 0.0f;
  _launchDuration = 0.0f;
  _pierceCount = 0;
  _pierceRemaining = 0;
  _knockbackForce = 0.0f;
  _pathDamage = 0.0f;
  _pathKnockback = 0.0f;
  _hasPathDamage = false;
  _lastPathDamageTime = 0.0f;
  _piercedEnemies.clear();
  if (auto* trail = _trailRenderer.Get()) {
    trail->Clear();
    trail->SetEnabled(!_useVfx);
  }
  _previousPosition = transform()->position();
}

void MinionProjectile::Initialize(engine::Transform* target, float damage, EUnitRaceType race, int32_t minionId) {
  _target = engine::Ref<engine::Transform>(target);
  BaseEnemyController* enemy =
      target != nullptr && target->gameObject() != nullptr ? target->gameObject()->GetComponent<BaseEnemyController>() : nullptr;
  _cachedTargetEnemy = engine::Ref<BaseEnemyController>(enemy);
  _damage = damage;
  _raceType = race;
  _minionId = minionId;
  ResetState();
  if (target != nullptr) {
    _direction = Normalised(target->position() - transform()->position());
    Rotate();
  }
}

void MinionProjectile::Initialize(engine::Vector2 direction, float damage, EUnitRaceType race, int32_t minionId) {
  _target = {};
  _cachedTargetEnemy = {};
  _direction = Normalised(direction);
  _damage = damage;
  _raceType = race;
  _minionId = minionId;
  ResetState();
  Rotate();
}

void MinionProjectile::SetPathDamage(float damage, float knockbackForce, float interval) {
  _hasPathDamage = true;
  _pathDamage = damage;
  _pathKnockback = knockbackForce;
  _pathDamageInterval = interval;
  // Counting from now makes the first pulse wait one full interval.
  _lastPathDamageTime = engine::SceneTime::time();
}

void MinionProjectile::SetLaunchOffset(float angleDegrees, float launchDuration, float homingStrength) {
  _hasLaunchOffset = true;
  _launchAngleOffset = angleDegrees;
  _launchDuration = launchDuration;
  _homingStrength = homingStrength;
  // Turns the heading that Initialize computed, so it has to run after it. A shot without a live
  // target keeps this turned heading for its whole flight.
  _launchDirection = Normalised(_direction.Rotated(angleDegrees));
  _direction = _launchDirection;
  _launchStartTime = engine::SceneTime::time();
  Rotate();
}

void MinionProjectile::SetPierce(int32_t count) {
  _pierceCount = count;
  _pierceRemaining = count;
  if (count != 0) _piercedEnemies.clear();
}

void MinionProjectile::SpawnAoeVfx(engine::Vector2 position, float radius) {
  if (_aoeEffectType == EEffectType::None) return;
  auto* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) return;
  // The radius serves as a uniform scale. Nothing waits for the effect, so the projectile may be
  // gone before it has played.
  effects->PlayEffectWithScaleAsync(_aoeEffectType, Point(position), engine::Vector3(radius, radius, radius)).Forget();
}

// Both the transform and the enemy component are needed: a target without a BaseEnemyController
// counts as not alive, and the shot flies straight along its starting heading.
bool MinionProjectile::IsTargetAlive() const {
  BaseEnemyController* enemy = _cachedTargetEnemy.Get();
  return _target.Get() != nullptr && enemy != nullptr && enemy->IsAlive();
}

engine::Vector2 MinionProjectile::ToTarget() const {
  engine::Transform* target = _target.Get();
  return target != nullptr ? Normalised(target->position() - transform()->position()) : engine::Vector2{};
}

void MinionProjectile::Rotate() {
  if (_direction.sqrMagnitude() < 1e-10f) return;
  // With the default offset of -90, a heading of (0, 1) is 90 degrees and ends as rotation 0, so
  // art drawn pointing up needs no turn.
  transform()->SetRotation(std::atan2(_direction.y, _direction.x) * 57.29578f + _rotationOffset);
}

void MinionProjectile::Update() {
  if (!_isInitialized) return;
  const float now = engine::SceneTime::time();
  if (now - _spawnTime > _lifetime) {
    Release();
    return;
  }
  if (_hasLaunchOffset) {
    // A launch offset keeps control of the steering even after the arc has ended. The plain homing
    // below snaps the heading onto the target in one frame, which would flatten the arc.
    SteerLaunch();
  } else if (IsTargetAlive()) {
    _direction = ToTarget();
    Rotate();
  }
  // Saved before the move, since HitTest needs both ends of this frame's step.
  _previousPosition = transform()->position();
  transform()->SetPosition(_previousPosition + _direction * (_speed * engine::Time::deltaTime()));
  if (_hasPathDamage) PathDamagePulse();
  // The flag is read again because the pulse runs enemy code and callbacks, which may have ended
  // this projectile.
  if (_isInitialized) HitTest();
}

void MinionProjectile::SteerLaunch() {
  if (!IsTargetAlive()) {
    Rotate();
    return;
  }
  const float elapsed = engine::SceneTime::time() - _launchStartTime;
  const engine::Vector2 toTarget = ToTarget();
  if (elapsed < _launchDuration) {
    // 0.2 s into a 0.4 s launch gives k = 0.25, a quarter of the way from the launch heading to
    // the target's. A duration of 0 does not reach this division, as elapsed is then not below it.
    const float k = std::min(1.0f, (elapsed / _launchDuration) * (elapsed / _launchDuration));
    _direction = Normalised(_launchDirection + (toTarget - _launchDirection) * k);
  } else {
    // Strength 5 and a 0.02 s frame give s = 0.1, closing a tenth of the remaining difference; the
    // clamp keeps a long frame from overshooting.
    const float s = std::clamp(_homingStrength * engine::Time::deltaTime(), 0.0f, 1.0f);
    _direction = Normalised(_direction + (toTarget - _direction) * s);
  }
  Rotate();
}

void MinionProjectile::HitTest() {
  const int32_t pierce = _pierceCount;
  const engine::Vector2 position = transform()->position();
  // While the target lives it is the one enemy tested for a direct hit, so the shot passes through
  // others on its way.
  if (IsTargetAlive()) {
    const engine::Vector2 targetPosition = _target.Get()->position();
    bool hit = (targetPosition - position).sqrMagnitude() <= _hitRadiusSqr;
    // At speed 15 a 0.1 s frame moves 1.5 units, enough to jump over a hit circle 0.6 wide, so the
    // segment is tested as well as the end point.
    if (!hit && physics::ProjectileCollisionHelper::NeedsSweepCheck(Point(_previousPosition), Point(position), _hitRadius)) {
      hit = physics::ProjectileCollisionHelper::DidPassThrough(Point(_previousPosition), Point(position), Point(targetPosition),
                                                      _hitRadius);
    }
    if (!hit) return;
    BaseEnemyController* enemy = _cachedTargetEnemy.Get();
    DamageEnemy(enemy);
    if (pierce == 0) {
      Release();
      return;
    }
    if (enemy != nullptr) _piercedEnemies.insert(enemy->GetInstanceID());
    // Without a target the steering keeps the current heading and later frames use the area search
    // below, where the stored id stops a second hit on this enemy.
    _target = {};
    _cachedTargetEnemy = {};
    if (pierce > 0 && --_pierceRemaining < 0) Release();
    return;
  }
  AreaDamage area;
  // Held as references, not raw pointers, because damage and callbacks for one enemy may remove
  // another that is still waiting in the list.
  std::vector<engine::Ref<BaseEnemyController>> found;
  for (BaseEnemyController* enemy : area.FindEnemies(AreaShape::Circle(position, _hitRadius))) found.emplace_back(enemy);
  for (const auto& ref : found) {
    BaseEnemyController* enemy = ref.Get();
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    if (pierce != 0 && _piercedEnemies.count(enemy->GetInstanceID()) != 0) continue;
    DamageEnemy(enemy);
    if (pierce == 0) {
      Release();
      return;
    }
    if (BaseEnemyController* hit = ref.Get()) _piercedEnemies.insert(hit->GetInstanceID());
    // With a count of 2 the remainder goes 1, 0, -1, so the third hit releases. A negative count
    // skips the decrement and leaves the end to the lifetime.
    if (pierce > 0 && --_pierceRemaining < 0) {
      Release();
      return;
    }
  }
}

void MinionProjectile::PathDamagePulse() {
  const float now = engine::SceneTime::time();
  if (!(_pathDamage > 0.0f) || now - _lastPathDamageTime < _pathDamageInterval) return;
  // Set to now, not advanced by the interval: a 0.35 s frame with a 0.1 s interval gives one
  // pulse, with no catching up.
  _lastPathDamageTime = now;
  const engine::Vector2 position = transform()->position();
  AreaDamage area;
  std::vector<engine::Ref<BaseEnemyController>> found;
  for (BaseEnemyController* enemy :
       area.FindEnemies(AreaShape::Circle(position, _hitRadius * PATH_DAMAGE_RADIUS_MULTIPLIER)))
    found.emplace_back(enemy);
  for (const auto& ref : found) {
    BaseEnemyController* enemy = ref.Get();
    if (enemy == nullptr || enemy == _cachedTargetEnemy.Get() || !enemy->IsAlive()) continue;
    const engine::Vector2 at = enemy->Position();
    enemy->TakeDamage(_pathDamage, _raceType, _minionId, position);
    if (_pathKnockback > 0.0f && ref.Get() != nullptr) ref.Get()->ApplyKnockback(Normalised(at - position), _pathKnockback);
    if (OnPathDamage) OnPathDamage(at, _pathDamage, _pathKnockback);
  }
}

void MinionProjectile::DamageEnemy(BaseEnemyController* enemy) {
  if (enemy == nullptr || !enemy->IsAlive()) return;
  engine::Ref<BaseEnemyController> ref(enemy);
  const engine::Vector2 position = transform()->position();
  // Read before the damage, which may remove the enemy. The reference is asked again afterwards,
  // so OnHitWithEnemy handlers must accept a null enemy.
  const engine::Vector2 at = enemy->Position();
  enemy->TakeDamage(_damage, _raceType, _minionId, position);
  if (_knockbackForce > 0.0f && ref.Get() != nullptr) ref.Get()->ApplyKnockback(Normalised(at - position), _knockbackForce);
  SpawnHitEffect(position);
  if (OnHit) OnHit(position);
  if (OnHitWithEnemy) OnHitWithEnemy(position, ref.Get());
}

void MinionProjectile::SpawnHitEffect(engine::Vector2 position) {
  if (!_hitVfxPrefab) return;
  engine::GameObject* instance = engine::Object::Instantiate(*_hitVfxPrefab);
  if (instance == nullptr) return;
  instance->transform()->SetPosition(position);
  auto* particles = instance->GetComponent<engine::ParticleSystem>();
  if (particles == nullptr) {
    engine::Object::Destroy(instance, 2.0f);
  } else if (!particles->main.loop) {
    // Emission time plus particle lifetime lets the last particles finish: a duration of 1 and a
    // lifetime of 0.5 give 1.5 seconds.
    engine::Object::Destroy(instance, particles->main.duration + particles->main.startLifetime);
  }
}

void MinionProjectile::Release() {
  // Lowered before the hand-back, so Update stays idle until the next Initialize.
  _isInitialized = false;
  ReleasePool();
}

}  // namespace game
