#pragma once
// One pooled homing missile of the Turret (main, chained, small or super: the launcher writes its
// kind's profile). It leaves along its launch angle and bends toward its target over the 1.4 s
// launch curve, then approaches with steering forces (the steering factor eases toward its goal),
// converges once within the orbit radius + 0.5, and circles (90 degrees a second) while it has no
// target, retargeting to the nearest visible enemy. It explodes on contact with its target (not in
// the first 0.05 s), on a swept crossing with it, or where its lifetime ends. The explosion deals
// a direct hit within 1.0 and area damage to every enemy whose circle edge lies within the radius
// x (range x 0.5) / 1.7, ignites, reports hits and kills and asks its Turret for follow-ups; a
// small missile without a won explosion roll only hits the nearest enemy for half damage.
//
// Taking it from its pool resets every option and per-flight state, so no option of an earlier
// flight leaks into the next; it does no work in the frame it goes back. Enemy skills remove it
// in flight through IDestroyableProjectile, without effects. The steering runs each frame before
// the frame's own checks (the engine's physics step has no forces). Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/physics/HeroShotTriggerCallback.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroWeapon.h"
#include "game/battle/heroes/kit/IDestroyableProjectile.h"
#include "game/battle/heroes/turret/TurretController.h"

namespace game {

class BaseEnemyController;

enum class EMissileState : int32_t {
  Idle = 0,
  Launching = 1,
  Approaching = 2,
  Orbiting = 3,
  Converging = 4,
  Searching = 5,
  Exploding = 6
};

class MissileController : public HeroWeapon<MissileController>,
                          public IDestroyableProjectile,
                          public physics::HeroShotTriggerCallback {
 public:
  static constexpr float SEARCH_SPEED = 90.0f;
  static constexpr float APPROACH_THRESHOLD = 0.5f;
  static constexpr float LAUNCH_CURVE_DURATION = 1.4f;
  static constexpr float CONTACT_GRACE = 0.05f;
  static constexpr float DIRECT_HIT_RANGE = 1.0f;
  static constexpr float NEAREST_HIT_RADIUS = 2.0f;

  void Configure(const MissileProfile& profile, EUnitRaceType race);
  void SetTarget(BaseEnemyController* target);
  void SetTurretController(TurretController* turret) { _turretController = engine::Ref<TurretController>(turret); }
  void SetLaunchAngle(float angle) { _launchAngle = angle; }
  void Launch();

  EMissileState CurrentState() const { return _currentState; }
  BaseEnemyController* Target() const { return _target.Get(); }
  float LaunchTime() const { return _launchTime; }
  const MissileProfile& Options() const { return _profile; }
  float SteeringMultiplier() const { return _steeringMultiplier; }
  engine::Vector2 Velocity() const { return _currentVelocity; }
  // The area test: whether the enemy's circle edge lies within the explosion's reach of the centre.
  bool IsInExplosionRange(const BaseEnemyController& enemy, engine::Vector2 center) const;
  void Explode();

  bool CanBeDestroyed() const override;
  void DestroyByEnemy() override;
  engine::Transform* ProjectileTransform() override { return transform(); }

  float _missileColliderRadius = 0.25f;
  float _pathDamageCheckRadius = 0.8f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void OnDestroy() override;
  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;

 private:
  void SteeringStep(float dt);
  void ApplyForce(engine::Vector2 force, float dt);
  void RotateTowards(engine::Vector2 direction, float dt);
  void SteerToward(engine::Vector2 goal, float desiredSpeed, float thrustScale, float dt);
  void EnterSearchPattern();
  bool FindNewTarget();
  void PathEffects();
  void DirectHit(BaseEnemyController* enemy);
  void NearestEnemyDirectHit(engine::Vector2 at);
  void AreaDamage(engine::Vector2 center);
  void Ignite(BaseEnemyController* enemy, float durationMultiplier, float sourceDamage);
  void IntenseExplosion(engine::Vector2 center);
  void RunFollowUps(engine::Vector2 at);
  bool TargetUsable() const;
  TurretController* Turret();

  MissileProfile _profile;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  float _thrustForce = 2.0f;
  float _maxSteeringForce = 2.0f;
  float _steeringMultiplier = 1.0f;
  float _targetSteeringMultiplier = 1.0f;
  engine::Vector2 _currentVelocity{};
  engine::Vector2 _launchDirection{};
  EMissileState _currentState = EMissileState::Idle;
  float _launchTime = 0.0f;
  float _launchAngle = 0.0f;
  engine::Ref<BaseEnemyController> _target;
  engine::Vector2 _targetPreviousPosition{};
  engine::Ref<TurretController> _turretController;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
  engine::Vector2 _previousMissilePosition{};
  float _searchRadius = 0.5f;
  float _searchAngle = 0.0f;
  engine::Vector2 _searchCenter{};
  EnemyHitSet _hitEnemiesOnPath;
  std::vector<BaseEnemyController*> _explodeHitEnemies;
  std::vector<BaseEnemyController*> _enemiesInRange;
  std::vector<engine::Vector2> _killedPositions;
  std::vector<engine::PhysicsShape> _queryHits;
  bool _hasAlreadyChained = false;
};

}  // namespace game
