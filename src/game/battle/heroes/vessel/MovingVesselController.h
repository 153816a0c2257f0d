#pragma once
// The Vessel's moving vessel: one pooled object in three roles. The main vessel waits at the
// hero's launch point (Waiting), is launched by each attack, flies out of the Vordan straight up
// (InsideBase) and then across the arena (OutsideBase), turning once toward a random live
// detected enemy on its first frame outside; it damages every enemy within its radius, each at
// most once per damage interval, reports kills with its own position, and after its lifetime
// (plus the stationary time, when set) returns to the launch point and tells its hero, which
// starts the cooldown from there. Split and skin-extra vessels fly the same way and go back to
// their pool at the end of their lifetime without telling the hero.
//
// Walls: a predictive circle cast before each move and a Vordan-outline test after it, at most
// one reflection a frame. The bottom wall and the Vordan reflect only once the vessel has bounced
// off a reflecting wall in this flight. The angle limit keeps the reflected direction on its side
// of the normal (LimitReflectionAngle). Six reflections within 0.8 s of each other send the
// vessel toward the origin; more than 2 units off screen turns it toward the origin too (checked
// every 0.5 s).
//
// Every option is reset when the vessel is taken from its pool; the hero forwards its options
// at every set-up and launch. Looks: the worn unit skin's visual (VesselSkinHelper) and, with
// the relic, the relic hit effect and the defensive shield while it flies. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "game/battle/damage/DamageCalculation.h"
#include "engine/core/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroWeapon.h"
#include "game/battle/heroes/vessel/VesselSkinHelper.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseEnemyController;
class DamageCalculationManager;
class VesselController;

enum class EMovingVesselState : int32_t { Waiting = 0, InsideBase = 1, OutsideBase = 2 };

// The options a flight carries (forwarded by the hero; all off after a pool spawn).
struct MovingVesselOptions {
  bool radiationTrailEnabled = false;
  float radiationTrailDuration = 2.0f;
  float trailDamageMultiplier = 0.5f;
  float additionalTrailDuration = 0.0f;
  bool speedIncreaseWhenNotAttacking = false;
  float speedIncreaseMultiplier = 0.8f;
  bool damageStackOnHitEnabled = false;
  int32_t hitCountForDamageStack = 20;
  float damageStackPercent = 0.2f;  // added to the multiplier per stack, as the card gives it
  float maxDamageStack = 2.0f;
  bool shockwaveOnHitEnabled = false;
  int32_t hitCountForShockwave = 20;
  float shockwaveRadius = 0.0f;  // the owner's size x damage radius x 1.25, for both shockwaves
  bool wallBounceStackEnabled = false;
  float wallBounceStackPercent = 0.0f;
  float maxWallBounceStack = 0.0f;
  bool chipShockwaveEnabled = false;
  int32_t chipShockwaveHitThreshold = 0;
  float sizeMultiplier = 1.0f;
  float stationaryTime = 0.0f;
  float igniteChance = 0.0f;  // 0-1
  bool penetratingShotsEnabled = false;
  int32_t penetratingShotsCount = 0;
  bool smallVesselSpawnEnabled = false;
  int32_t smallVesselCount = 0;
  float smallVesselSpawnInterval = 3.0f;
  bool pullEnemiesAroundEnabled = false;
  bool pulseReleaseEnabled = false;
  float pulseReleaseInterval = 0.0f;
  // Split and relic options (main vessels only).
  bool splitEnabled = false;
  int32_t splitCount = 0;
  bool relicShieldEnabled = false;
  float relicShieldDamagePercent = 0.0f;  // percent of the vessel's damage added to each hit
  bool relicParalysisEnabled = false;
  float relicParalysisDuration = 0.0f;  // the paralysis duration multiplier
  float relicParalysisWindow = 0.0f;    // seconds from the launch
  bool relicExplosionEnabled = false;
  float relicExplosionRadius = 0.0f;
  float relicExplosionDamagePercent = 0.0f;
};

// What a vessel has done in its flights (tests and the developer's runs).
struct MovingVesselCounters {
  int32_t hits = 0;
  int32_t kills = 0;
  int32_t reflections = 0;
  int32_t penetratingShots = 0;
  int32_t shockwaves = 0;
  int32_t pulses = 0;
  int32_t trailHits = 0;
};

class MovingVesselController : public HeroWeapon<MovingVesselController> {
 public:
  static constexpr float VesselCollisionRadius = 0.3f;
  static constexpr float ReflectionSkin = 0.05f;
  static constexpr float RapidReflectionWindow = 0.8f;
  static constexpr int32_t RapidReflectionThreshold = 3;
  static constexpr float MinVordanReflectionAngle = 20.0f;
  static constexpr float MinCornerEscapeAngle = 35.0f;
  static constexpr int32_t ForceEscapeReflectionThreshold = 6;
  static constexpr float PullFallbackForce = 3.0f;
  static constexpr float PullForceBonusMultiplier = 2.0f;
  static constexpr float PulseTargetSearchRange = 100.0f;
  static constexpr const char* WhirlpoolPullEffectName = "VFX_Airman_Wind";
  static constexpr float TrailDropInterval = 0.2f;
  static constexpr int32_t PenetratingShotsHitThreshold = 15;
  static constexpr float WallPenetrationCheckTime = 0.5f;
  static constexpr float OffScreenMargin = 2.0f;
  static constexpr float StationaryPushOut = 0.35f;
  static constexpr float ShockwaveParalysisSeconds = 1.0f;
  static constexpr float IgniteSeconds = 3.0f;

  struct RadiationTrailPoint {
    engine::Vector2 position{};
    float createTime = 0.0f;
    float duration = 0.0f;
    bool IsExpired(float now) const { return now - createTime > duration; }
  };

  // Sets the flight values and the launch point: the vessel waits there. The damage result is
  // kept and handed on to the vessels this one splits into.
  void Initialize(float damage, float damageRadius, float moveSpeed, float duration, float damageInterval,
                  engine::Vector2 waitingPosition, VesselController* owner, EUnitRaceType unitRace,
                  const DamageResult& damageResult);
  const DamageResult& StoredDamageResult() const { return _storedDamageResult; }
  // Starts a flight from where the vessel is (a flying vessel restarts its flight).
  void LaunchVessel(engine::Vector2 direction, BaseEnemyController* target);
  void MarkAsSplitVessel() { _isSplitVessel = true; }
  // New options; a flying vessel switches its effects to match them at once.
  void SetOptions(const MovingVesselOptions& options);

  // The angle limit of a reflection: with a the reflected direction's angle and b the normal's,
  // delta = b - a in (-180, 180]; beyond the limit the result lies at b - limit for delta >= 0 and
  // b + limit otherwise, so it stays on the reflected direction's side of the normal.
  static engine::Vector2 LimitReflectionAngle(engine::Vector2 reflected, engine::Vector2 normal, float limitDegrees);
  // The limit applied: 70 degrees on Vordan hits, 55 from the third rapid reflection, else none.
  engine::Vector2 ClampReflectionAngle(engine::Vector2 reflected, engine::Vector2 normal, bool isVordanHit) const;

  // --- state read by the hero and the tests ---
  EMovingVesselState CurrentState() const { return _currentState; }
  bool IsFlying() const { return IsInUse() && _currentState != EMovingVesselState::Waiting; }
  bool IsSplitVessel() const { return _isSplitVessel; }
  bool IsStationary() const { return _isInStationaryState; }
  bool HasHitWall() const { return _hasHitWall; }
  int32_t RapidReflectionCount() const { return _rapidReflectionCount; }
  int32_t ReflectionCount() const { return _reflectionCount; }
  engine::Vector2 MoveDirection() const { return _moveDirection; }
  bool IsCurrentlySpeedBoosted() const { return _isCurrentlySpeedBoosted; }
  void SetMoveDirection(engine::Vector2 direction) { _moveDirection = direction; }
  float CurrentDamageRadius() const { return _currentDamageRadius; }
  float CurrentDuration() const { return _currentDuration; }
  float DamageStackMultiplier() const { return _currentDamageStackMultiplier; }
  float ShockwaveRadius() const { return _shockwaveRadius; }
  float SizeMultiplier() const { return _sizeMultiplier; }
  float WallBounceMultiplier() const { return _currentWallBounceMultiplier; }
  const MovingVesselOptions& Options() const { return _options; }
  const std::vector<RadiationTrailPoint>& RadiationTrails() const { return _radiationTrails; }
  const MovingVesselCounters& Counters() const { return _counters; }
  // Enemies with a hit time still counting toward the damage interval.
  int32_t HitTimeCount() const { return _enemyLastDamageTime.Count(); }
  BaseEnemyController* CurrentTarget() const { return _currentTarget.Get(); }
  // The template's effect objects (null where the template has none).
  engine::GameObject* ExpandGasEffect() { CacheEffectObjects(); return _expandGasEffect; }
  engine::GameObject* RadiationTrailEffect() { CacheEffectObjects(); return _radiationTrailEffect; }
  engine::GameObject* ExtendedRadiationTrailEffect() { CacheEffectObjects(); return _extendedRadiationTrailEffect; }
  engine::GameObject* PullEffect() { CacheEffectObjects(); return _pullEffect; }
  engine::GameObject* DefensiveShieldEffect() { CacheEffectObjects(); return _defensiveShieldEffect; }

  // The relic's looks, on for the rest of this use: hits play the relic hit effect, and the
  // defensive shield is shown around the vessel while it flies. Cleared on a pool spawn.
  void EnableRelicVisuals();
  bool RelicVisualsEnabled() const { return _relicHitVfxEnabled; }
  // Shows the skin's visual (the default for no id) and remembers the id.
  void ApplySkin(const std::optional<std::string>& skinId);
  const std::optional<std::string>& GetCurrentSkinId() const { return _currentSkinId; }

  // The template's looks (the template builder sets them).
  engine::Ref<engine::GameObject> _defaultVisual;
  std::vector<VesselSkinVisual> _skinVisuals;

  // The reflection steps on a normal (the rapid count, the limit, the corner escape, the bounce
  // stack); public for the tests' direct cases.
  void ApplyReflection(engine::Vector2 normal, bool isVordanHit, bool isReflectionWall);

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void TickWeapon() override;
  void OnEndUse() override;

 private:
  void TickFlight(float dt);
  void MoveVessel(float dt);
  bool TryHandleWallReflectionByCast(float moveDistance);
  // The physics tick after the move: the wall overlap, then the Vordan's outline, then the circle
  // follows the vessel.
  void TickPhysicsCore(float dt);
  void CheckWallCollisionPhysicsCore(float dt);
  void CheckBaseOverlapPhysicsCore();
  void TrackReflectionFrequency(float now);
  void ApplyWallBounceStack();
  void CheckWallPenetration();
  void SelectRandomTarget();
  void ApplyDamageToNearbyEnemies();
  void OnHittingFrame(int32_t hitsThisFrame);
  void TriggerParalysisShockwave();
  // Lays a trail point here; it damages the enemies around it once, at once.
  void DropTrailPoint();
  void ApplyRadiationTrailDamage(engine::Vector2 point);
  void RemoveExpiredTrailPoints();
  // The percentage modifier of this flight's hits (the owner's, the bounce and the damage stack).
  float HitPercentageModifier() const;
  // One hit's damage: the calculation's roll; none without the calculation, and the hit deals
  // nothing.
  std::optional<DamageResult> RollHitDamage(DamageCalculationManager* calculation, float modifier, engine::Vector2 at) const;
  void PlayVesselHitEffect(engine::Vector2 at);
  void UpdateSmallVesselSpawning();
  void UpdatePullEnemiesAround(float dt);
  void UpdatePulseRelease();
  void CheckSplit();
  // The split vessels around the heading, with this vessel's remaining lifetime.
  void TriggerSplit();
  void EndOfLifetime();
  void EnterStationaryState();
  void ReturnToWaitingImmediately();
  void ForgetSpentHitTimes(EnemyIntervalMap& hitTimes, float now) const;
  void SettleAtLaunchPoint();
  void FireRelicExplosion();
  void RebuildBody();
  void DestroyBody();
  bool AlreadyReflectedThisFrame() const;
  void CacheEffectObjects();
  // Effects on at a launch: the expanding gas, the trail the options ask for, the pull swirl and,
  // with the relic visuals, the defensive shield.
  void StartEffects();
  void StopEffects();
  void ApplyWhirlpoolPullEffectScale(float factor);
  // The boost is taken up on each frame outside the Vordan, after the hits of that frame; the move
  // uses it from the next frame on, inside the Vordan too.
  void UpdateSpeedBoost();
  float BoostedSpeed() const;

  EMovingVesselState _currentState = EMovingVesselState::Waiting;
  MovingVesselOptions _options;
  MovingVesselCounters _counters;
  engine::Vector2 _moveDirection{};
  engine::Vector2 _targetDirection{};
  float _currentDamage = 0.0f;
  float _currentDamageRadius = 0.5f;
  // Kept from one use of the pooled vessel to the next: the card shockwave sets the radius, the
  // chip shockwave only where none is set yet.
  float _shockwaveRadius = 0.0f;
  float _sizeMultiplier = 1.0f;
  float _currentMoveSpeed = 1.0f;
  float _currentDuration = 1.0f;
  float _currentDamageInterval = 0.5f;
  engine::Ref<VesselController> _vesselController;
  EUnitRaceType _unitRace = EUnitRaceType::Machine;
  DamageResult _storedDamageResult;
  engine::Vector2 _waitingPosition{};
  engine::Vector2 _lastValidPosition{};
  bool _hasTargetedEnemy = false;
  engine::Ref<BaseEnemyController> _currentTarget;
  float _spawnTime = 0.0f;
  float _lastAttackTime = 0.0f;
  bool _isCurrentlySpeedBoosted = false;
  float _lastTrailTime = 0.0f;
  float _lastSmallVesselSpawnTime = 0.0f;
  float _lastPulseTime = 0.0f;
  float _relicSpawnTime = 0.0f;
  bool _isInStationaryState = false;
  float _stationaryStartTime = 0.0f;
  bool _isSplitVessel = false;
  bool _hasSplit = false;
  float _lastWallCheckTime = 0.0f;
  bool _hasHitWall = false;
  int64_t _lastReflectionFrame = -1;
  float _lastReflectionTime = 0.0f;
  int32_t _rapidReflectionCount = 0;
  int32_t _reflectionCount = 0;
  int32_t _currentHitCount = 0;
  int32_t _currentShockwaveHitCount = 0;
  int32_t _chipCurrentHitCount = 0;
  int32_t _penetratingShotsHitCount = 0;
  float _currentDamageStackMultiplier = 1.0f;
  float _currentWallBounceMultiplier = 1.0f;
  EnemyIntervalMap _enemyLastDamageTime;
  EnemyIntervalMap _enemyLastTrailDamageTime;
  std::vector<RadiationTrailPoint> _radiationTrails;
  std::vector<BaseEnemyController*> _enemiesInRadiusCache;
  engine::PhysicsBody _physicsBody;
  engine::PhysicsShape _physicsShape;
  bool _effectsCached = false;
  // The sound sources of the object and its children, as the object was created.
  std::vector<engine::Ref<engine::AudioSource>> _cachedAudioSources;
  engine::GameObject* _expandGasEffect = nullptr;
  engine::GameObject* _radiationTrailEffect = nullptr;
  engine::GameObject* _extendedRadiationTrailEffect = nullptr;
  engine::GameObject* _pullEffect = nullptr;
  engine::GameObject* _defensiveShieldEffect = nullptr;
  bool _relicHitVfxEnabled = false;
  std::optional<std::string> _currentSkinId;
  engine::Vector2 _pullEffectBaseScale{1.0f, 1.0f};
  float _lastAppliedPullEffectScaleMul = -1.0f;
};

}  // namespace game
