#pragma once
// One Marine bullet (a pooled scene component). It flies straight at constant speed for at most
// 5 s of game time, and each frame tests the enemies whose paths this frame came within 0.5 of its
// own (one circle search around the frame's step, then DidPathsCross), as well as the enemies its
// trigger circle (radius 0.1, Marine layer) touches. Each enemy is hit once per bullet; the bullet
// passes through `PenetrationCount` enemies and ends at the next. With reflections left it bounces
// off the top, left and right walls (the bottom wall only once it has bounced off one of them), at
// most once per frame. A main bullet rolls its damage again at each hit from the Marine in the
// hero slots (none: no damage) and may explode, split into side bullets, trigger the Archon's
// rupture and apply Disruption; the explosion, split and rupture fire at most once per volley
// (ProjectileBatchEffectTracker). A side bullet deals the damage rolled at its creation. Kills and
// hits apply the Marine's kill and hit chips.
//
// Enemy skills end a bullet through IDestroyableProjectile. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/battle/physics/HeroShotTriggerCallback.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/IDestroyableProjectile.h"
#include "game/core/pools/PooledObject.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace game {

class BaseEnemyController;
class EffectManager;

// Makes the explosion, the side-bullet split and the rupture fire once per volley.
class ProjectileBatchEffectTracker {
 public:
  // The next volley's id; the first after a reset is 1.
  static int32_t GetNextBatchId();
  // False when the batch already triggered the effect; otherwise records it.
  static bool TryTriggerExplosion(int32_t batchId);
  static bool TryTriggerAuxiliary(int32_t batchId);
  static bool TryTriggerRupture(int32_t batchId);
  // The counter back to 0 and every record forgotten (at the end of a battle).
  static void ResetAllTracking();

 private:
  static bool TryTrigger(std::map<int32_t, bool>& book, int32_t batchId);

  // One entry per volley that triggered the effect, kept until the reset.
  static inline int32_t _globalBatchIdCounter = 0;
  static inline std::map<int32_t, bool> _explosionTriggeredByBatch;
  static inline std::map<int32_t, bool> _auxiliaryTriggeredByBatch;
  static inline std::map<int32_t, bool> _ruptureTriggeredByBatch;
};

class MarineProjectileController : public PooledObject<MarineProjectileController>,
                                   public IDestroyableProjectile,
                                   public physics::HeroShotTriggerCallback {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr float ReflectionSkin = 0.01f;
  static constexpr float SweepCheckRadius = 0.5f;
  static constexpr float ProjectileRadius = 0.1f;
  static constexpr float Lifetime = 5.0f;
  static constexpr float MainSizeMultiplier = 0.3f;
  static constexpr float SideBulletSizeMultiplier = 0.2f;
  static constexpr float SideBulletDamageModifier = 0.25f;
  static constexpr float ExplosionBaseRadius = 0.5f;
  static constexpr int32_t MARINE_LAYER = 10;

  float Damage = 0.0f;
  bool IsActive = false;
  int32_t PenetrationCount = 0;
  int32_t HitCount = 0;
  int32_t MaxHitCount = 1;
  bool IsAuxiliary = false;
  float SizeMultiplier = 1.0f;
  DamageResult StoredDamageResult;

  void InitializeWithDamageResult(engine::Vector2 startPosition, engine::Vector2 direction, const DamageResult& damage,
                                  float speed, int32_t penetration, EUnitRaceType attackerRace, float explosionChance,
                                  float explosionDamageMultiplier, float explosionRadiusMultiplier,
                                  int32_t auxiliaryOnHitCount, int32_t reflectionCount, float ruptureChance,
                                  float disruptChance, Template projectilePrefab, int32_t batchId);
  void InitializeAsAuxiliaryWithDamageResult(engine::Vector2 startPosition, engine::Vector2 direction,
                                             const DamageResult& damage, float speed, int32_t penetration,
                                             float sizeMultiplier, EUnitRaceType attackerRace, int32_t reflectionCount);
  void EnableStormTriggerOnKill() { _triggerStormOnKill = true; }
  void AddKnockback(float force) {
    _hasKnockback = true;
    _knockbackForce = force;
  }
  // The bullet ignores the enemy from now on.
  void RegisterInitialHitTarget(BaseEnemyController* enemy);
  // Ends the bullet: inactive, visuals cleared, back to its pool.
  void DeactivateProjectile();

  bool CanBeDestroyed() const override { return IsActive; }
  void DestroyByEnemy() override { DeactivateProjectile(); }
  engine::Transform* ProjectileTransform() override { return transform(); }

  engine::Vector2 Direction() const { return _direction; }
  EUnitRaceType AttackerRace() const { return _attackerRace; }
  int32_t Reflections() const { return _currentReflections; }
  int32_t BatchId() const { return _projectileBatchId; }
  bool HasHitWall() const { return _hasHitWall; }
  bool HasHit(const BaseEnemyController* enemy) const;

  void OnSpawn() override;
  void OnDespawn() override;
  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;

  // The looks of Nature and Machine bullets (set by the template).
  engine::Ref<engine::GameObject> _natureProjectile;
  engine::Ref<engine::GameObject> _MachineProjectile;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitializeCommon(engine::Vector2 startPosition, engine::Vector2 direction, float damage, float speed,
                        int32_t penetration, bool isAuxiliary, float sizeMultiplier);
  void StartManagerLookup();
  engine::Task<> FindManagersAsync();
  EffectManager* Effects() const;
  // One step of flight from `from` (where the bullet stands: a world position is worked out
  // through its parents on every read, so it is read once a frame and handed on).
  void Move(float deltaTime, engine::Vector2 from);
  bool TryWallCast(engine::Vector2 movement, engine::Vector2 from);
  void BounceOff(engine::Vector2 normal);
  // Hits the enemies the bullet's path crossed this frame. True when it hit none, with `stood`
  // where it stood for the test (nothing has moved it since); false after a hit (whose effects
  // may have).
  bool PathTest(engine::Vector2& stood);
  void HitEnemy(BaseEnemyController* enemy, engine::Vector2 hitPosition);
  void ApplyOnHitCardEffects(BaseEnemyController* enemy, engine::Vector2 hitPosition);
  void Explode(engine::Vector2 position);
  void SpawnSideBulletsOnHit(BaseEnemyController* enemy, engine::Vector2 hitPosition);
  void ApplyKillChips();
  void ApplyHitChips(BaseEnemyController* enemy);
  void ResetVisuals(float widthMultiplier, bool playParticles);
  void StopVisuals();
  void SetRaceLooks();
  void DestroyBody();
  float CastRadius() const;
  bool EndsHere() const;

  float _speed = 10.0f;
  float _currentLifetime = 0.0f;
  int32_t _lastReflectionFrame = -1;
  engine::Vector2 _direction;
  // Each enemy (its instance id) with the spawn it had when hit: a pooled enemy reused meanwhile
  // counts as new, and so does a new enemy made where a freed one lay.
  std::vector<std::pair<int32_t, int32_t>> _hitEnemies;
  bool _triggerStormOnKill = false;
  bool _hasKnockback = false;
  float _knockbackForce = 0.0f;
  EUnitRaceType _attackerRace = EUnitRaceType::Human;
  engine::Ref<EffectManager> _effectManager;
  bool _lookingForManagers = false;
  std::vector<engine::TrailRenderer*> _trailRenderers;
  std::vector<engine::ParticleSystem*> _particleSystems;
  bool _explosionOnHitEnabled = false;
  float _explosionChance = 0.0f;
  float _explosionDamageMultiplier = 3.0f;
  float _explosionRadiusMultiplier = 1.0f;
  bool _auxiliaryOnHitEnabled = false;
  int32_t _auxiliaryOnHitCount = 1;
  int32_t _reflectionCount = 0;
  int32_t _currentReflections = 0;
  bool _hasHitWall = false;
  bool _ruptureOnHitEnabled = false;
  float _ruptureChance = 0.0f;
  bool _disruptOnHitEnabled = false;
  float _disruptChance = 0.0f;
  Template _projectilePrefab;
  int32_t _projectileBatchId = 0;
  engine::Vector2 _previousPosition;
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
  int32_t _spawnFrame = 0;
  std::vector<engine::PhysicsShape> _queryHits;
};

}  // namespace game
