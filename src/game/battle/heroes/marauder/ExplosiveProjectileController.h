#pragma once
// The Marauder's pooled shot, of two kinds:
//  - the shell (a shock shot of a burst): it flies straight, passes through its penetration count
//    of enemies (each takes a direct hit), then hits the next one and explodes in a forward fan
//    (angle at most half the fan from the flight direction, within the radius x range multiplier
//    of the point, the struck enemy left out) whose i-th enemy takes the explosion damage x
//    min(1 + bonus x i, 1 + max) and is pushed away; cards add a pull, a high-energy core,
//    floating lightning, the Vessel's small vessels and a second blast 1 s later that works from
//    its own copies of the shot's values;
//  - the penetrating buckshot: no explosion; it pierces 30 enemies with a direct hit each and
//    vanishes at its travel limit.
// It finds enemies through its trigger circle (radius 0.2) and, when it moved more than 0.5 in a
// frame, a swept check. Taking it from its pool resets every option; it does no work in the frame
// it goes back. Enemy skills remove it in flight through IDestroyableProjectile, without effects.
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/physics/HeroShotTriggerCallback.h"
#include "game/battle/heroes/kit/AreaDamage.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroWeapon.h"
#include "game/battle/heroes/kit/IDestroyableProjectile.h"

namespace game {

class BaseEnemyController;
class MarauderController;

// What a fan explosion needs, kept by value (the delayed blast keeps its own copy).
struct MarauderFanBlast {
  engine::Ref<MarauderController> owner;
  engine::Ref<BaseEnemyController> directTarget;
  float explosionDamage = 0.0f;
  float explosionDamageMultiplier = 1.0f;
  float directDamage = 0.0f;
  float directHitDamageMultiplier = 1.0f;
  EUnitRaceType unitRace = EUnitRaceType::Human;
  engine::Vector2 direction{};
  engine::Vector2 hitEnemyPosition{};
  float radius = 0.0f;  // the effective radius (explosion radius x range multiplier)
  float fanAngle = 0.0f;
  float knockbackForce = 0.0f;
  float hitCountDamageBonus = 0.0f;
  float maxHitCountDamage = 0.0f;

  // The fan's direction: the flight direction; else toward the recorded hit; else +x.
  engine::Vector2 FanDirection(engine::Vector2 point) const;
  // Whether an enemy at `position` lies in the fan opened at `point` (ignoring the radius).
  bool InFan(engine::Vector2 point, engine::Vector2 position) const;
  float HitCountFactor(int32_t index) const;
  // Damages and pushes the enemies of the fan; the affected enemies, in detection order.
  void Apply(engine::Vector2 point, std::vector<BaseEnemyController*>& affected) const;
};

class ExplosiveProjectileController : public HeroWeapon<ExplosiveProjectileController>,
                                      public IDestroyableProjectile,
                                      public physics::HeroShotTriggerCallback {
 public:
  static constexpr float SweepCheckRadius = 0.5f;
  static constexpr float ProjectileCollisionRadius = 0.2f;
  static constexpr int32_t BUCKSHOT_PENETRATION = 30;
  static constexpr float HIGH_ENERGY_RADIUS_FACTOR = 0.6f;
  static constexpr float HIGH_ENERGY_DAMAGE_FACTOR = 1.5f;
  static constexpr int32_t DELAYED_EXPLOSION_MS = 1000;

  // The base set-up of one shot.
  void Initialize(EUnitRaceType unitRace, float damage, float explosionDamage, engine::Vector2 direction, float speed,
                  float explosionRadius, float fanAngle, float knockbackForce, float explosionRangeMultiplier);
  // The owner's form: the base set-up, then the owner, target, flags, hit-count values and
  // multipliers.
  void Initialize(MarauderController* owner, BaseEnemyController* target, bool hasHighEnergyExplosion,
                  bool hasDelayedExplosion, bool hasVesselSpawn, EUnitRaceType unitRace, float damage,
                  float explosionDamage, engine::Vector2 direction, float speed, float explosionRadius, float fanAngle,
                  float knockbackForce, float hitCountDamageBonus, float maxHitCountDamage, float directHitMultiplier,
                  float explosionMultiplier, float explosionRangeMultiplier);
  // What the owner sets after Initialize.
  void SetShotKind(bool isShockShot, int32_t penetrationCount, float explosionPullForce, bool isPenetratingBuckshot,
                   float maxTravelDistance);
  void SetRelicShotgun(bool value) { _isRelicShotgun = value; }
  void SetIgnoredEnemy(BaseEnemyController* enemy);

  void HitTarget(BaseEnemyController* enemy, engine::Vector2 hitPosition);
  void Explode(engine::Vector2 point);

  bool CanBeDestroyed() const override;
  void DestroyByEnemy() override;
  engine::Transform* ProjectileTransform() override { return transform(); }

  bool IsExploded() const { return _isExploded; }
  bool IsShockShot() const { return _isShockShot; }
  bool IsPenetratingBuckshot() const { return _isPenetratingBuckshot; }
  bool IsRelicShotgun() const { return _isRelicShotgun; }
  bool HasHighEnergyExplosion() const { return _hasHighEnergyExplosion; }
  bool HasDelayedExplosion() const { return _hasDelayedExplosion; }
  bool HasVesselSpawn() const { return _hasVesselSpawn; }
  engine::Vector2 Direction() const { return _direction; }
  float Damage() const { return _damage; }
  float MaxTravelDistance() const { return _maxTravelDistance; }
  int32_t RemainingPenetrations() const { return _remainingPenetrations; }
  float EffectiveRadius() const { return _explosionRadius * _explosionRangeMultiplier; }
  // The fan of an explosion at this moment (for tests and the delayed blast).
  MarauderFanBlast FanBlast() const;

  float _lifeTime = 5.0f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void OnDestroy() override;
  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;

 private:
  void CreateTriggerBody();
  void SweptCheck(engine::Vector2 previous, engine::Vector2 current);
  MarauderController* Owner() const;

  engine::Vector2 _direction{};
  float _speed = 10.0f;
  float _currentLifetime = 0.0f;
  engine::Vector2 _previousPosition{};
  float _maxTravelDistance = 0.0f;
  float _currentTravelDistance = 0.0f;
  float _damage = 0.0f;
  float _explosionDamage = 0.0f;
  float _directHitDamageMultiplier = 1.0f;
  float _explosionDamageMultiplier = 1.0f;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  float _explosionRadius = 2.0f;
  float _explosionRangeMultiplier = 1.0f;
  float _fanAngle = 120.0f;
  float _knockbackForce = 3.0f;
  float _explosionPullForce = 0.0f;
  bool _hasHighEnergyExplosion = false;
  bool _hasDelayedExplosion = false;
  bool _hasVesselSpawn = false;
  float _hitCountDamageBonus = 0.0f;
  float _maxHitCountDamage = 0.0f;
  bool _isShockShot = false;
  bool _isPenetratingBuckshot = false;
  bool _isRelicShotgun = false;
  int32_t _penetrationCount = 0;
  int32_t _remainingPenetrations = 0;
  engine::Ref<MarauderController> _marauderController;
  engine::Ref<BaseEnemyController> _targetEnemy;
  engine::Vector2 _hitEnemyPosition{};
  EnemyHitSet _hitEnemies;
  bool _isExploded = false;
  std::vector<BaseEnemyController*> _affectedEnemiesBuffer;
  AreaDamage _sweep;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

}  // namespace game
