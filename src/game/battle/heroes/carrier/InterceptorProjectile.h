#pragma once
// The Carrier's two pooled shots.
//
// InterceptorProjectile: the straight shot of an interceptor. It flies at its speed (20 by
// default) along its direction for at most its lifetime (10 s) and hits the enemies that enter its
// kinematic trigger circle (radius 0.5, made at launch and destroyed when it goes back), plus a
// swept test when a frame's move is longer than 0.5: an enemy
// whose position lies within 0.5 of the segment flown is hit too. Each enemy is hit once per
// flight (an excluded enemy never); a hit deals the attack's stored damage and, when the
// penetration count is spent, ends the shot. The kill callback runs only for the shot's own
// killing hit. A hit then runs the chip effects (evolution, pulse, wounded) and the split on
// hit of the owner. A zero direction leaves the shot where it is.
//
// PulseProjectile: a wide circle that slides its distance (2 by default) or, with a lifetime, for
// that time, damaging once each enemy life (enemy, SpawnVersion) its path sweeps over, optionally
// slowing it; it goes back to its pool 100 ms (real time) after it stops. Its circle in the physics
// world (at the position plus its forward offset) follows it; its hits come from the sweep.
// Main thread only.

#include <cstdint>
#include <functional>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/physics/HeroShotTriggerCallback.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroTrails.h"
#include "game/battle/heroes/kit/HeroWeapon.h"

namespace game {

class BaseEnemyController;
class InterceptorController;

class InterceptorProjectile : public HeroWeapon<InterceptorProjectile>, public physics::HeroShotTriggerCallback {
 public:
  static constexpr float SweepCheckRadius = 0.5f;
  static constexpr float HitRadius = 0.5f;  // the trigger circle's radius

  void Initialize(engine::Vector2 direction, EUnitRaceType race, int32_t penetrationCount, const DamageResult& damage,
                  InterceptorController* owner, float splitOnHitChance, bool isSplitProjectile, BaseEnemyController* exclude);
  void SetOnEnemyKillCallback(std::function<void(BaseEnemyController*)> callback) { _onEnemyKillCallback = std::move(callback); }
  // Called with the first enemy the shot's hit set takes in a flight.
  void SetOnFirstHitCallback(std::function<void(BaseEnemyController*)> callback) { _onFirstHitCallback = std::move(callback); }

  // Hits the enemy at the shot's position (ignored when gone, dead, stealthed or already hit).
  void HitEnemy(BaseEnemyController* enemy);
  static bool DidPassThrough(engine::Vector2 from, engine::Vector2 to, engine::Vector2 point, float radius);

  engine::Vector2 Direction() const { return _direction; }
  int32_t PenetrationCount() const { return _penetrationCount; }
  const DamageResult& StoredDamage() const { return _storedDamageResult; }
  bool IsSplitProjectile() const { return _isSplitProjectile; }
  int32_t HitCount() const { return _hitEnemies.Count(); }
  bool HasBody() const { return _body.IsValid(); }

  // An enemy that enters the trigger circle is hit (while the shot flies); leaving does nothing.
  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;

  float _moveSpeed = 20.0f;
  float _maxLifetime = 10.0f;
  float _damage = 10.0f;

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void ReleaseBodies() override;

 public:
  // Its trails emit only in flight, cleared at every start and end.
  bool IsTrailEmitting() const { return HeroTrails::AnyEmitting(_trailRenderers); }

 private:
  HeroTrails::TrailList _trailRenderers;
  void SweptTest(engine::Vector2 from, engine::Vector2 to);

  engine::Vector2 _direction{};
  int32_t _penetrationCount = 0;
  EnemyHitSet _hitEnemies;
  float _spawnTime = 0.0f;
  EUnitRaceType _raceType = EUnitRaceType::Alien;
  std::function<void(BaseEnemyController*)> _onEnemyKillCallback;
  std::function<void(BaseEnemyController*)> _onFirstHitCallback;
  engine::Ref<InterceptorController> _interceptorController;
  float _splitOnHitChance = 0.0f;
  bool _isSplitProjectile = false;
  DamageResult _storedDamageResult;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

class PulseProjectile : public HeroWeapon<PulseProjectile> {
 public:
  void Initialize(bool hasSlowEffect, EUnitRaceType race, const DamageResult& damage, engine::Vector2 start,
                  engine::Vector2 direction, float plainDamage, float lifetime = 0.0f, float damageMultiplier = 1.0f);
  engine::Vector2 GetBodyPosition(engine::Vector2 position) const { return position + _cachedBodyOffset; }

  bool IsMoving() const { return _isMoving; }
  float TraveledDistance() const { return _traveledDistance; }
  int32_t HitCount() const { return _hits; }
  engine::Vector2 Direction() const { return _direction; }
  bool HasBody() const { return _body.IsValid(); }
  engine::Vector2 BodyPosition() const { return _body.IsValid() ? _body.position() : engine::Vector2{}; }

  float _moveDistance = 2.0f;
  float _moveSpeed = 5.0f;
  float _damageRadius = 0.5f;
  float _bodyForwardOffset = 0.0f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void ReleaseBodies() override;

 private:
  void HitEnemy(BaseEnemyController& enemy);
  engine::Task<> ReturnAfterStop(int32_t useNumber);

  engine::Vector2 _startPosition{};
  engine::Vector2 _direction{};
  engine::Vector2 _cachedBodyOffset{};
  float _damage = 0.0f;
  bool _hasSlowEffect = false;
  EUnitRaceType _unitRace = EUnitRaceType::Alien;
  EnemyHitSet _hitEnemies;
  bool _isMoving = false;
  float _traveledDistance = 0.0f;
  float _elapsed = 0.0f;
  float _maxLifetime = 0.0f;
  DamageResult _storedDamageResult;
  float _damageMultiplier = 1.0f;
  int32_t _hits = 0;
  // A circle at the position plus the body offset; the pulse finds its enemies by its sweep.
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

}  // namespace game
