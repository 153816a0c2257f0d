#pragma once
// The AirMan's wind: a pooled object that flies straight from the hero for its distance (speed and
// distance at least 0.01), pulls every enemy inside its circle toward its centre each frame and
// damages them all at its interval (5 units at 1.5 a second and 0.5 s: six ticks over 3.33 s).
// A kinematic trigger circle collects the enemies it covers (their shapes entering and leaving it)
// and is moved to the wind at the end of each frame step. The circle keeps the radius it got at
// launch (the damage radius times the scale then) while the scale grows with the distance flown. Walls are ignored for 0.5 s after launch; with wall
// reflection the wind bounces off reflecting walls at most once every 2 s (a bounce that finds no
// wall reverses it), without it a wall ends the wind with its whirlpool when that option is on.
//
// Options: the jet stream (a trail of its last 50 positions that pushes enemies along the path,
// after the pull; at the end of its path the wind stays there for _jetStreamDuration while the
// trail pushes, then ends), the binary stars (two small winds orbiting at 0.6 x scale, a turn every
// 3 s, each pulling and damaging what it covers), split fields (two children at +-30 degrees,
// scale 0.35, half damage, the full distance again) and the relic growth of the damage modifier.
//
// The main wind of an attack reports each enemy it hits for the first time (OnMainProjectileHit)
// and its end, once (OnMainProjectileExpired), to its AirMan. Without an AirMan as owner it flies
// and pulls but deals no damage. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroWeapon.h"
#include "game/battle/heroes/airman/WhirlpoolEffect.h"

namespace engine {
class GameObject;
class Transform;
class TrailRenderer;
}  // namespace engine

namespace game {

class AirManController;
class BaseEnemyController;
class UnitController;

// The card and chip options a wind carries (SetCardEffects).
struct AirManWindOptions {
  bool jetStreamEnabled = false;
  bool whirlpoolOnExpireEnabled = false;
  bool disruptDebuffEnabled = false;
  bool wallReflectionEnabled = false;
  bool vulnerableSpreadEnabled = false;
  bool ignitedMaxHealthDamageEnabled = false;
  float rangeMultiplier = 1.0f;
  float rangeIncreaseByDistance = 0.0f;
  float jetStreamForce = 0.0f;
  float jetStreamForceMultiplier = 1.0f;
  float jetStreamWidthMultiplier = 1.0f;
  float whirlpoolDuration = 0.0f;
  float whirlpoolBaseDamageRatio = 0.25f;
  float whirlpoolRangeMultiplier = 1.0f;
  float whirlpoolDamageMultiplier = 1.0f;
  float whirlpoolTractionMultiplier = 1.0f;
  float wrathLightningInterval = 0.0f;
  float vulnerableEffectBonus = 0.0f;
};

// One launch (LaunchProjectile).
struct AirManWindLaunch {
  EUnitRaceType unitRace = EUnitRaceType::Nature;
  EUnitType unitType = EUnitType::AirMan;
  UnitController* owner = nullptr;
  bool isMainProjectile = false;
  bool createPhysicsBody = true;
  engine::Vector2 start{};
  engine::Vector2 direction{};
  float damage = 0.0f;
  float speed = 1.5f;
  float maxDistance = 5.0f;
  float damageInterval = 0.5f;
  float damageRadius = 0.35f;
  float tractionForce = 0.5f;
};

class AirManProjectile : public HeroWeapon<AirManProjectile>, public engine::PhysicsTriggerCallback {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr float BINARY_STAR_DAMAGE_RATIO = 1.0f;
  static constexpr float BINARY_STAR_ORBIT_RADIUS = 0.6f;
  static constexpr float BINARY_STAR_ANGULAR_SPEED = 120.0f;
  static constexpr float WALL_REFLECTION_COOLDOWN = 2.0f;
  static constexpr float WALL_DETECTION_DELAY = 0.5f;
  static constexpr int32_t MAX_TRAIL_POINTS = 50;
  static constexpr float MinDirectionMagnitudeSqr = 0.0001f;
  static constexpr float SPLIT_FIELD_CHILD_SCALE = 0.35f;
  static constexpr float SPLIT_FIELD_CHILD_DAMAGE_RATIO = 0.5f;
  static constexpr float SPLIT_FIELD_Y_ANGLE = 30.0f;
  static constexpr float WRATH_SEARCH_RANGE = 2.5f;
  // The ignite extra's share of an enemy's maximum health is capped at this many times the attack power.
  static constexpr float IGNITED_MAX_HEALTH_DAMAGE_CAP_MULTIPLIER = 80000.0f;

  void SetCardEffects(const AirManWindOptions& options);
  void SetSplitEffects(bool splitFieldOnExpire, bool binaryStar);
  void LaunchProjectile(const AirManWindLaunch& launch);
  // Relic winds and split children: the scale becomes `scale` (in place of the range multiplier)
  // and the circle is made again at it.
  void SetAdditionalWindScale(float scale);
  // Growth of the damage modifier by rate/100 every interval (0.5 s when not above 0).
  void SetRelicGrowthEffect(float growthRatePercent, float interval);
  void DeactivateProjectile();
  static bool IsEnemyValid(const BaseEnemyController* enemy);

  // --- jet stream geometry ---
  // The direction of the trail segment nearest to the position, when it lies within half the
  // trail's width; none with fewer than two points or a segment too short to have a direction.
  bool TryGetJetStreamDirection(engine::Vector2 position, engine::Vector2& direction) const;
  static float PointToLineDistance(engine::Vector2 point, engine::Vector2 lineStart, engine::Vector2 lineEnd);

  // --- state read by the owner and the tests ---
  bool IsActive() const { return _isActive; }
  bool IsMainProjectile() const { return _isMainProjectile; }
  bool IsInJetStreamMode() const { return _isInJetStreamMode; }
  bool IsBinaryStarMode() const { return _isBinaryStarMode; }
  bool IsSplitChild() const { return _isSplitChild; }
  float BinaryStarOrbitAngle() const { return _binaryStarOrbitAngle; }
  float HitRadius() const { return _hitRadius; }
  bool HasTriggerCircle() const { return _body.IsValid(); }
  size_t EnemiesInRange() const { return _enemiesInRange.Size(); }

  // The circle's events: a valid enemy entering joins the enemies in range, one leaving is dropped.
  void OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) override;
  void OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) override;
  float TraveledDistance() const { return _traveledDistance; }
  float MaxDistance() const { return _maxDistance; }
  float SourceDamage() const { return _damage; }
  float SplitDamageMultiplier() const { return _splitDamageMultiplier; }
  float GrowthBonusMultiplier() const { return _growthBonusMultiplier; }
  engine::Vector2 MoveDirection() const { return _moveDirection; }
  const std::vector<engine::Vector2>& TrailPoints() const { return _trailPoints; }
  int32_t DamageTickCount() const { return _damageTickCount; }
  float Scale() const;

  // The template's parts (the template builder sets them).
  engine::Ref<engine::Transform> _binaryStarWindA;
  engine::Ref<engine::Transform> _binaryStarWindB;
  engine::Ref<engine::TrailRenderer> _trailRenderer;
  engine::Ref<engine::GameObject> _mainObject;
  engine::Ref<engine::GameObject> _trailObject;
  Template _whirlpoolPrefab;
  float _baseTrailWidth = 1.0f;
  float _jetStreamDuration = 3.0f;

 protected:
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;
  void OnDespawn() override;
  void OnDisable() override;
  void ReleaseBodies() override;

 private:
  void Move(float dt);
  void MakeHitCircle();
  void SnapshotEnemiesInRange();
  void DamageTick();
  void Pull();
  void ApplyMaxHealthDamage(BaseEnemyController& enemy, float percent);
  void UpdateWrathLightning();
  void CheckWalls(float dt);
  void Reflect(float dt);
  void UpdateRelicGrowth(float dt);
  void SpawnWhirlpool(engine::Vector2 position);
  void NotifyExpired();
  void ClearEnemySets();
  // Jet stream, binary stars and split fields.
  void SetupJetStreamTrail();
  void UpdateTrailPoints();
  void UpdateJetStreamEffect();
  void UpdateJetStreamDuration();
  void EnterJetStreamMode();
  void EnterBinaryStarMode();
  void UpdateBinaryStarWindPositions(float dt);
  void UpdateBinaryStarDamageAndTraction();
  void ProcessBinaryStarWind(engine::Transform& wind, float radius, bool tick);
  void SpawnSplitFields(engine::Vector2 position);
  void SpawnSplitFieldChild(engine::Vector2 position, engine::Vector2 direction);
  void SetScale(float scale);

  AirManWindOptions _options;
  bool _isBinaryStarMode = false;
  float _binaryStarOrbitAngle = 0.0f;
  float _moveSpeed = 1.5f;
  float _maxDistance = 5.0f;
  float _damageInterval = 0.5f;
  float _tractionForce = 0.5f;
  float _baseColliderRadius = 1.0f;
  float _hitRadius = 0.0f;  // the circle's radius, fixed when it is made
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
  engine::Ref<UnitController> _unitController;
  engine::Ref<AirManController> _airManController;
  engine::Vector2 _moveDirection{};
  float _traveledDistance = 0.0f;
  float _lastDamageTime = 0.0f;
  float _damage = 0.0f;
  EUnitRaceType _unitRace = EUnitRaceType::Nature;
  EUnitType _unitType = EUnitType::AirMan;
  EnemiesInTrigger _enemiesInRange;
  EnemyPointerSet _jetStreamAffectedEnemies;
  bool _isActive = false;
  bool _isInJetStreamMode = false;
  float _jetStreamStartTime = 0.0f;
  float _lastWrathLightningTime = 0.0f;
  float _lastWallReflectionTime = 0.0f;
  float _spawnTime = 0.0f;
  engine::Vector2 _lastValidPosition{};
  std::vector<engine::Vector2> _trailPoints;
  bool _isMainProjectile = false;
  bool _hasNotifiedMainProjectileExpired = false;
  bool _isSplitChild = false;
  bool _splitFieldOnExpireEnabled = false;
  float _splitDamageMultiplier = 1.0f;
  bool _splitIntoBinaryStarsEnabled = false;
  bool _growthEnabled = false;
  float _growthBonusMultiplier = 0.0f;
  float _growthRate = 0.0f;
  float _growthInterval = 0.0f;
  float _growthTimer = 0.0f;
  float _additionalWindScale = 1.0f;
  EnemyHitSet _hitEnemiesThisCycle;
  std::vector<BaseEnemyController*> _enemiesSnapshotBuffer;
  int32_t _damageTickCount = 0;
};

}  // namespace game
