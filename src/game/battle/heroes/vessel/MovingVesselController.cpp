/*
 * Flies a pooled vessel from its launch point out of the Vordan, bounces it off walls, hits
 * enemies near it at intervals and finally brings it back. Initialize and SetOptions supply the
 * values, LaunchVessel starts the flight, and TickWeapon drives it through TickFlight: pull and
 * pulse, movement, physics checks, hits, trail, split, lifetime. The wall checks share the last
 * valid position and a frame stamp that allows one reflection a frame. Dealing damage can end the
 * vessel's use, so the tick asks IsInUse after such steps. The main vessel returns to waiting; a
 * split one ends its use.
 */
#include "game/battle/heroes/vessel/MovingVesselController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroKnockback.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/heroes/vessel/VesselController.h"
#include "game/battle/heroes/vessel/VesselScreenBounds.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;
using physics::WallBoundaryPhysicsBody;

namespace {

// 180 divided by pi: multiplying by it turns radians into degrees, dividing turns them back.
constexpr float kVesselDegrees = 57.29577951308232f;

// Asked when enemies are collected and again just before each one is struck, because an earlier
// strike may have killed or pooled a later one. The engine check comes first, as the others go
// through the pointer.
bool VesselSeesEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->IsAlive() && !enemy->IsInPool() && !enemy->IsBeingDestroyed();
}

enum class EVesselObstacle { ReflectingWall, Wall, Vordan, Other };

// Sorts a physics shape by its owner. An invalid shape or body counts as Other, which never turns
// the vessel, and that test has to precede the owner lookups.
EVesselObstacle VesselObstacleOf(const engine::PhysicsShape& shape) {
  if (!shape.IsValid() || !shape.body().IsValid()) return EVesselObstacle::Other;
  if (LowLevelPhysicsHelper::GetOwner<WallBoundaryPhysicsBody>(shape) != nullptr) {
    return WallBoundaryPhysicsBody::IsReflectionWall(shape.body()) ? EVesselObstacle::ReflectingWall : EVesselObstacle::Wall;
  }
  if (LowLevelPhysicsHelper::GetOwner<BaseController>(shape) != nullptr) return EVesselObstacle::Vordan;
  return EVesselObstacle::Other;
}

// Which obstacles turn the vessel: a reflection wall always; another wall or the Vordan only once
// it has bounced off a reflection wall.
bool VesselReflectsOff(EVesselObstacle obstacle, bool hasHitWall) {
  return obstacle == EVesselObstacle::ReflectingWall ||
         ((obstacle == EVesselObstacle::Wall || obstacle == EVesselObstacle::Vordan) && hasHitWall);
}

// The first descendant of that name, inactive ones included.
engine::GameObject* VesselFindDescendant(const engine::Transform& root, std::string_view name) {
  // Searches depth first: a child's whole subtree is looked through before its next sibling, so of
  // two equal names the one met first on that path wins. The root's own name is not tested.
  for (engine::Transform* child : root.children()) {
    if (child == nullptr) continue;
    if (child->gameObject()->name() == name) return child->gameObject();
    if (engine::GameObject* found = VesselFindDescendant(*child, name)) return found;
  }
  return nullptr;
}

// Switches an effect object; a trail switched on starts afresh instead of streaking from where
// it was last shown.
void VesselSetEffectActive(engine::GameObject* effect, bool active) {
  // Doing nothing when the state already matches lets StartEffects run again in mid-flight without
  // wiping a trail that is showing.
  if (effect == nullptr || effect->activeSelf() == active) return;
  if (active) {
    for (engine::TrailRenderer* trail : effect->GetComponentsInChildren<engine::TrailRenderer>(true)) trail->Clear();
  }
  effect->SetActive(active);
}

}  // namespace

// --- pool life ---------------------------------------------------------------------------------

void MovingVesselController::Awake() {
  HeroWeapon<MovingVesselController>::Awake();
  // Collected once here so that StopEffects can silence them at the end of every flight.
  _cachedAudioSources = VesselSkinHelper::CollectAudioSources(*gameObject());
}

void MovingVesselController::ResetWeapon() {
  gameObject()->SetActive(true);
  _currentState = EMovingVesselState::Waiting;
  // Every option and counter starts again: a reused vessel carries nothing of an earlier flight.
  _options = MovingVesselOptions{};
  _counters = MovingVesselCounters{};
  _currentHitCount = _currentShockwaveHitCount = _chipCurrentHitCount = _penetratingShotsHitCount = 0;
  _currentDamageStackMultiplier = _currentWallBounceMultiplier = 1.0f;
  // No frame has this number, so a reflection is allowed from the first frame on.
  _lastReflectionFrame = -1;
  _lastReflectionTime = 0.0f;
  _reflectionCount = _rapidReflectionCount = 0;
  _hasHitWall = false;
  _radiationTrails.clear();
  _currentTarget = nullptr;
  _hasTargetedEnemy = false;
  _isCurrentlySpeedBoosted = false;
  _isInStationaryState = false;
  _stationaryStartTime = 0.0f;
  _hasSplit = _isSplitVessel = false;
  _lastSmallVesselSpawnTime = _lastPulseTime = _relicSpawnTime = 0.0f;
  _enemyLastDamageTime.Clear();
  _enemyLastTrailDamageTime.Clear();
  // SetOptions writes the scale only for a multiplier above 1, so an enlarged vessel would keep
  // its size in the next flight without this.
  transform()->SetLocalScale({1.0f, 1.0f});
  _moveDirection = _targetDirection = {};
  transform()->SetRotation(0.0f);
  _relicHitVfxEnabled = false;
  _currentSkinId.reset();
  StopEffects();
  // Has to follow StopEffects, which looks up the effect objects and records the base scale on the
  // first use.
  if (_pullEffect != nullptr) _pullEffect->transform()->SetLocalScale(_pullEffectBaseScale);
  // Differs from any ordinary factor, so the next pull update writes its scale even when the
  // factor is 1.
  _lastAppliedPullEffectScaleMul = -1.0f;
  DestroyBody();
}

// Destroying the body here keeps a pooled vessel out of the physics queries, and clearing the
// owner stops it from reporting to a hero it no longer belongs to.
void MovingVesselController::OnEndUse() {
  StopEffects();
  DestroyBody();
  _vesselController = nullptr;
  _radiationTrails.clear();
  _currentState = EMovingVesselState::Waiting;
}

void MovingVesselController::RebuildBody() {
  // Removes the old body first, so launching again never leaves two bodies for one vessel. The new
  // one is kinematic: it does not move by itself and follows the transform through
  // TickPhysicsCore.
  DestroyBody();
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), transform()->position(),
                                                                    VesselCollisionRadius, true, PhysicsLayerMapping::Marine,
                                                                    {}, nullptr, this);
  _physicsBody = body;
  _physicsShape = shape;
}

void MovingVesselController::DestroyBody() { LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape); }

// --- effect objects ----------------------------------------------------------------------------

void MovingVesselController::CacheEffectObjects() {
  if (_effectsCached) return;
  // Set before the search, so children that do not exist are not looked for again on every call.
  _effectsCached = true;
  _expandGasEffect = VesselFindDescendant(*transform(), "ExpandGasEffect");
  _radiationTrailEffect = VesselFindDescendant(*transform(), "RadiationTrailEffect");
  _extendedRadiationTrailEffect = VesselFindDescendant(*transform(), "ExtendedRadiationTrailEffect");
  _pullEffect = VesselFindDescendant(*transform(), WhirlpoolPullEffectName);
  _defensiveShieldEffect = VesselFindDescendant(*transform(), "DefensiveShieldEffect");
  // Read before any factor has been applied; ApplyWhirlpoolPullEffectScale multiplies this value.
  if (_pullEffect != nullptr) _pullEffectBaseScale = _pullEffect->transform()->localScale();
}

void MovingVesselController::StartEffects() {
  CacheEffectObjects();
  VesselSetEffectActive(_expandGasEffect, true);
  // The extended trail replaces the plain one only when a card lengthens the trail and the object
  // exists; otherwise the plain trail shows.
  const bool extended = _options.additionalTrailDuration > 0.0f && _extendedRadiationTrailEffect != nullptr;
  VesselSetEffectActive(_radiationTrailEffect, _options.radiationTrailEnabled && !extended);
  VesselSetEffectActive(_extendedRadiationTrailEffect, _options.radiationTrailEnabled && extended);
  VesselSetEffectActive(_pullEffect, _options.pullEnemiesAroundEnabled);
  VesselSetEffectActive(_defensiveShieldEffect, _relicHitVfxEnabled);
}

void MovingVesselController::StopEffects() {
  // ResetWeapon may call this before any effect was started, so the objects are looked up here
  // too.
  CacheEffectObjects();
  VesselSetEffectActive(_expandGasEffect, false);
  VesselSetEffectActive(_radiationTrailEffect, false);
  VesselSetEffectActive(_extendedRadiationTrailEffect, false);
  VesselSetEffectActive(_pullEffect, false);
  VesselSetEffectActive(_defensiveShieldEffect, false);
  VesselSkinHelper::StopPlayingSounds(_cachedAudioSources);
}

void MovingVesselController::EnableRelicVisuals() {
  // The flag outlives the immediate switch-on: StartEffects uses it to show the shield again on a
  // later launch, and PlayVesselHitEffect uses it to choose the hit effect.
  _relicHitVfxEnabled = true;
  CacheEffectObjects();
  VesselSetEffectActive(_defensiveShieldEffect, true);
}

void MovingVesselController::ApplySkin(const std::optional<std::string>& skinId) {
  _currentSkinId = skinId;
  VesselSkinHelper::ApplySkinVisual(_defaultVisual.Get(), &_skinVisuals, skinId);
}

void MovingVesselController::ApplyWhirlpoolPullEffectScale(float factor) {
  // The pull update calls this every frame, so an unchanged factor is skipped.
  if (_pullEffect == nullptr || factor == _lastAppliedPullEffectScaleMul) return;
  // Scales from the recorded base, not from the current scale, so factors do not pile up: 1.2
  // followed by 1.5 shows 1.5 times the base, not 1.8.
  _pullEffect->transform()->SetLocalScale(_pullEffectBaseScale * factor);
  _lastAppliedPullEffectScaleMul = factor;
}

void MovingVesselController::SetOptions(const MovingVesselOptions& options) {
  _options = options;
  if (options.shockwaveOnHitEnabled) _shockwaveRadius = options.shockwaveRadius;
  // Both shockwaves share one radius; the chip's option fills it in only while it is still zero.
  if (options.chipShockwaveEnabled && _shockwaveRadius == 0.0f) _shockwaveRadius = options.shockwaveRadius;
  // A multiplier of 1 or less leaves the current scale as it is.
  if (options.sizeMultiplier > 1.0f) {
    _sizeMultiplier = options.sizeMultiplier;
    transform()->SetLocalScale({_sizeMultiplier, _sizeMultiplier});
  }
  if (options.relicShieldEnabled || options.relicParalysisEnabled || options.relicExplosionEnabled) EnableRelicVisuals();
  // Options can arrive during a flight, and effects they switch on must then show at once. A
  // waiting vessel gets its effects from LaunchVessel.
  if (IsInUse() && _currentState != EMovingVesselState::Waiting) StartEffects();
}

// --- set-up and launch -------------------------------------------------------------------------

void MovingVesselController::Initialize(float damage, float damageRadius, float moveSpeed, float duration, float damageInterval,
                                        engine::Vector2 waitingPosition, VesselController* owner, EUnitRaceType unitRace,
                                        const DamageResult& damageResult) {
  // Only stores the values and parks the vessel; it does not fly until LaunchVessel. The damage
  // result is kept for TriggerSplit, which hands it to the split vessels.
  _currentDamage = damage;
  _currentDamageRadius = damageRadius;
  _currentMoveSpeed = moveSpeed;
  _currentDuration = duration;
  _currentDamageInterval = damageInterval;
  _waitingPosition = waitingPosition;
  _vesselController = engine::Ref<VesselController>(owner);
  _unitRace = unitRace;
  _storedDamageResult = damageResult;
  _currentState = EMovingVesselState::Waiting;
  transform()->SetPosition(waitingPosition);
  transform()->SetRotation(0.0f);
}

void MovingVesselController::LaunchVessel(engine::Vector2 direction, BaseEnemyController* target) {
  // The given direction steers the vessel at once only when it starts outside the Vordan. From
  // inside it first climbs straight up.
  _targetDirection = HeroFacing::SafeNormalized(direction);
  _currentTarget = engine::Ref<BaseEnemyController>(target);
  // Makes the first frame outside choose a random detected enemy, which replaces the course set
  // here when one is found.
  _hasTargetedEnemy = false;
  _currentHitCount = 0;
  _currentDamageStackMultiplier = 1.0f;
  _currentWallBounceMultiplier = 1.0f;
  _hasSplit = false;
  _isInStationaryState = false;
  _stationaryStartTime = 0.0f;
  // Built only now, at the position the vessel launches from; a waiting vessel needs no body.
  RebuildBody();
  const engine::Vector2 here = transform()->position();
  if (LowLevelPhysicsHelper::IsInsideBase(here)) {
    _currentState = EMovingVesselState::InsideBase;
    _moveDirection = {0.0f, 1.0f};
  } else {
    _currentState = EMovingVesselState::OutsideBase;
    _moveDirection = _targetDirection;
  }
  const float now = engine::SceneTime::time();
  // Every timer starts at the launch, so the first pulse or small vessel comes a full interval
  // later and the speed boost cannot begin within the first second.
  _spawnTime = _lastTrailTime = _lastAttackTime = _lastWallCheckTime = _lastSmallVesselSpawnTime = _lastPulseTime = now;
  _relicSpawnTime = now;
  _lastValidPosition = here;
  _lastReflectionFrame = -1;
  _lastReflectionTime = 0.0f;
  _hasHitWall = false;
  _rapidReflectionCount = 0;
  _penetratingShotsHitCount = 0;
  StartEffects();
  AudioUtils::RequestPlaySFX("VesselStart", 1.0f, 1.0f);
}

// --- the frame ---------------------------------------------------------------------------------

void MovingVesselController::TickWeapon() {
  if (_currentState == EMovingVesselState::Waiting) {
    // Written every frame, so nothing that moves the vessel while it waits has a lasting effect.
    transform()->SetPosition(_waitingPosition);
    return;
  }
  TickFlight(engine::Time::deltaTime());
}

void MovingVesselController::TickFlight(float dt) {
  const float now = engine::SceneTime::time();
  UpdatePullEnemiesAround(dt);
  UpdatePulseRelease();
  // The pull and the pulse call into enemies and partner heroes, which may have ended this
  // vessel's use.
  if (!IsInUse()) return;
  // The frame runs by the state it began in; the physics tick may take the vessel out meanwhile.
  const bool outside = _currentState == EMovingVesselState::OutsideBase;
  if (!outside && _isInStationaryState) {
    // Still inside the Vordan: it only hits and keeps its trail until its time is up.
    if (now - _stationaryStartTime <= _options.stationaryTime) {
      ApplyDamageToNearbyEnemies();
      // Asked after the hits, which can end the vessel's use; a trail point must not be dropped by
      // a pooled vessel.
      if (IsInUse() && _options.radiationTrailEnabled && now - _lastTrailTime >= TrailDropInterval) DropTrailPoint();
      RemoveExpiredTrailPoints();
    } else {
      ReturnToWaitingImmediately();
    }
    return;
  }
  if (!outside) {
    // Set again every frame until the vessel is out, whatever changed the direction in between.
    _moveDirection = {0.0f, 1.0f};
  } else if (!_hasTargetedEnemy) {
    SelectRandomTarget();
    // Set even when no enemy was found: the vessel then keeps its course and does not search again
    // each frame.
    _hasTargetedEnemy = true;
  }
  // Outside, a stationary vessel keeps its physics tick, hits and speed boost, and only stops moving.
  if (!_isInStationaryState) MoveVessel(dt);
  // Runs after the move, since it corrects the position the move arrived at. The hits below then
  // measure from the corrected place.
  TickPhysicsCore(dt);
  CheckWallPenetration();
  ApplyDamageToNearbyEnemies();
  if (!IsInUse()) return;
  if (_options.radiationTrailEnabled && now - _lastTrailTime >= TrailDropInterval) DropTrailPoint();
  if (!IsInUse()) return;
  RemoveExpiredTrailPoints();
  if (outside) {
    // Runs after the hits, which renew the last attack time, so a hit in this frame ends the boost
    // before the next move.
    UpdateSpeedBoost();
    UpdateSmallVesselSpawning();
  }
  if (!IsInUse()) return;
  if (_isInStationaryState) {
    if (now - _stationaryStartTime > _options.stationaryTime) ReturnToWaitingImmediately();
    return;
  }
  // The split comes before the lifetime test, because the lifetime test may send the vessel back
  // or end its use.
  CheckSplit();
  if (now - _spawnTime > _currentDuration) EndOfLifetime();
}

void MovingVesselController::UpdateSpeedBoost() {
  // Boosted while the vessel has not hit anything for more than a second.
  if (_options.speedIncreaseWhenNotAttacking) _isCurrentlySpeedBoosted = engine::SceneTime::time() - _lastAttackTime > 1.0f;
}

float MovingVesselController::BoostedSpeed() const {
  // A speed of 4 with a boost multiplier of 0.5 becomes 6.
  return _currentMoveSpeed * (1.0f + (_isCurrentlySpeedBoosted ? _options.speedIncreaseMultiplier : 0.0f));
}

void MovingVesselController::MoveVessel(float dt) {
  const float distance = BoostedSpeed() * dt;
  // The cast looks along the whole step first, so a fast vessel cannot jump over a thin wall. When
  // it reflects, it has already placed the vessel and the plain step must be left out.
  if (!TryHandleWallReflectionByCast(distance)) {
    transform()->SetPosition(transform()->position() + _moveDirection * distance);
  }
  if (_moveDirection.sqrMagnitude() > 0.0f) HeroFacing::Face(*transform(), _moveDirection, -90.0f);
}

void MovingVesselController::SelectRandomTarget() {
  DetectionManager* detection = FindBattleService<DetectionManager>();
  // Without detection or visible enemies the vessel keeps its present course.
  if (detection == nullptr) return;
  _enemiesInRadiusCache.clear();
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (VesselSeesEnemy(enemy)) _enemiesInRadiusCache.push_back(enemy);
  }
  if (_enemiesInRadiusCache.empty()) return;
  // The upper bound is the size itself, so the pick relies on Range leaving out its upper end for
  // whole numbers.
  const int32_t pick = UnitController::BattleRandom().Range(0, static_cast<int32_t>(_enemiesInRadiusCache.size()));
  BaseEnemyController* enemy = _enemiesInRadiusCache[static_cast<size_t>(pick)];
  _currentTarget = engine::Ref<BaseEnemyController>(enemy);
  const engine::Vector2 direction = HeroFacing::SafeNormalized(enemy->Position() - transform()->position());
  // An enemy exactly at the vessel's position gives no direction; writing the zero vector would
  // stop the vessel.
  if (direction.sqrMagnitude() > 0.0f) _moveDirection = direction;
}

// --- walls -------------------------------------------------------------------------------------

bool MovingVesselController::AlreadyReflectedThisFrame() const { return _lastReflectionFrame == engine::Time::frameCount(); }

engine::Vector2 MovingVesselController::LimitReflectionAngle(engine::Vector2 reflected, engine::Vector2 normal, float limitDegrees) {
  const float a = std::atan2(reflected.y, reflected.x) * kVesselDegrees;
  const float b = std::atan2(normal.y, normal.x) * kVesselDegrees;
  // Brings the difference between the two angles into the range from -180 to 180. For 170 and -170
  // degrees the raw 340 becomes -20, the short way round.
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  // A direction already within the limit of the normal is returned untouched.
  if (std::fabs(delta) <= limitDegrees) return reflected;
  const float angle = (delta >= 0.0f ? b + limitDegrees : b - limitDegrees) / kVesselDegrees;
  return {std::cos(angle), std::sin(angle)};
}

engine::Vector2 MovingVesselController::ClampReflectionAngle(engine::Vector2 reflected, engine::Vector2 normal, bool isVordanHit) const {
  // An ordinary wall bounce keeps its exact mirror angle. A hit on the Vordan, or a quick run of
  // bounces, goes on to the limit below.
  if (!isVordanHit && _rapidReflectionCount < RapidReflectionThreshold) return reflected;
  // The constants are minimum angles to the surface, while the limit is measured from the normal,
  // hence 90 minus the constant: a minimum of 15 would allow 75 degrees off the normal. In a quick
  // run the corner value replaces the Vordan's.
  const float limit = _rapidReflectionCount < RapidReflectionThreshold ? 90.0f - MinVordanReflectionAngle : 90.0f - MinCornerEscapeAngle;
  return LimitReflectionAngle(reflected, normal, limit);
}

void MovingVesselController::ApplyReflection(engine::Vector2 normal, bool isVordanHit, bool isReflectionWall) {
  const float now = engine::SceneTime::time();
  // A contact without a usable normal sends the vessel straight back the way it came.
  if (normal.sqrMagnitude() < 0.0001f) normal = -HeroFacing::SafeNormalized(_moveDirection);
  const engine::Vector2 d = _moveDirection;
  // Mirrors the direction about the surface. Moving along (0.6, 0.8) against a normal of (0, -1)
  // gives a dot product of -0.8 and a new direction of (0.6, -0.8).
  _moveDirection = HeroFacing::SafeNormalized(d - normal * (2.0f * engine::Vector2::Dot(d, normal)));
  // Has to come before the clamp, which reads the count including this bounce.
  TrackReflectionFrequency(now);
  _moveDirection = ClampReflectionAngle(_moveDirection, normal, isVordanHit);
  // Too many quick bounces mean the vessel is caught between surfaces, so it is sent toward the
  // origin and the run starts from zero.
  if (_rapidReflectionCount >= ForceEscapeReflectionThreshold) {
    _moveDirection = VesselTowardOrigin(transform()->position(), _moveDirection);
    _rapidReflectionCount = 0;
  }
  ++_reflectionCount;
  ++_counters.reflections;
  // The other wall and Vordan checks of this frame read this stamp and leave the vessel alone, so
  // one contact cannot turn it twice.
  _lastReflectionFrame = engine::Time::frameCount();
  // From now on plain walls and the Vordan turn the vessel too, see VesselReflectsOff.
  if (isReflectionWall) _hasHitWall = true;
  ApplyWallBounceStack();
}

void MovingVesselController::TrackReflectionFrequency(float now) {
  // A bounce within the window after the previous one lengthens the run; a later one starts again
  // at 1. The reflection count guards the first bounce after a reset, when the last time is still
  // 0 and would look recent early in a scene.
  _rapidReflectionCount = now - _lastReflectionTime < RapidReflectionWindow && _reflectionCount > 0 ? _rapidReflectionCount + 1 : 1;
  _lastReflectionTime = now;
}

void MovingVesselController::ApplyWallBounceStack() {
  if (!_options.wallBounceStackEnabled) return;
  // Adds one step per bounce up to the cap. With 10 percent a bounce and a maximum of 50 the
  // factor goes 1.1, 1.2 and so on, and stays at 1.5 from the fifth bounce.
  _currentWallBounceMultiplier = std::min(_currentWallBounceMultiplier + _options.wallBounceStackPercent / 100.0f,
                                          1.0f + _options.maxWallBounceStack / 100.0f);
}

void MovingVesselController::TickPhysicsCore(float dt) {
  CheckWallCollisionPhysicsCore(dt);
  CheckBaseOverlapPhysicsCore();
  // Last, so the body takes the position left by both checks, not one they have just undone.
  LowLevelPhysicsHelper::SyncBodyToTransform(_physicsBody, transform()->position());
}

// A vessel found overlapping a wall after its move goes back to its last valid position, turns
// about the wall's normal (a ray along its path finds it; toward the origin when the ray misses)
// and steps off along its new direction, 0.6 units at once when it keeps bouncing.
void MovingVesselController::CheckWallCollisionPhysicsCore(float dt) {
  // The cast in MoveVessel may already have turned the vessel in this frame.
  if (AlreadyReflectedThisFrame()) return;
  // A scratch list kept between calls, so the query of every frame need not allocate a new one.
  static thread_local std::vector<engine::PhysicsShape> overlaps;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), transform()->position(), VesselCollisionRadius,
                                       PhysicsLayerMapping::HitWallBaseFilter, overlaps);
  if (overlaps.empty()) {
    // A place free of overlaps is what later corrections fall back to.
    _lastValidPosition = transform()->position();
    return;
  }
  // Only the first overlap decides how the contact is treated.
  const EVesselObstacle obstacle = VesselObstacleOf(overlaps.front());
  // An obstacle that does not turn the vessel is flown through. The last valid position stays
  // where it was, since this place is not clear.
  if (!VesselReflectsOff(obstacle, _hasHitWall)) return;
  // Steps back out before the ray is cast, so the ray starts in front of the wall and can find its
  // surface.
  transform()->SetPosition(_lastValidPosition);
  const engine::Vector2 along = HeroFacing::SafeNormalized(_moveDirection);
  auto hit = LowLevelPhysicsHelper::Raycast(engine::PhysicsWorld::Default(), _lastValidPosition, along,
                                            _currentMoveSpeed * dt + VesselCollisionRadius + 0.5f,
                                            PhysicsLayerMapping::HitWallBaseFilter);
  engine::Vector2 normal;
  if (hit) {
    normal = hit->normal;
  } else {
    const engine::Vector2 toOrigin = -transform()->position();
    normal = toOrigin.magnitude() < 0.01f ? engine::Vector2{0.0f, 1.0f} : toOrigin.normalized();
  }
  ApplyReflection(normal, obstacle == EVesselObstacle::Vordan, obstacle == EVesselObstacle::ReflectingWall);
  // Read after ApplyReflection has counted this bounce. At speed 5 and a frame of 0.02 s the
  // ordinary step is 0.1.
  const float step = _rapidReflectionCount <= 2 ? _currentMoveSpeed * dt : 0.6f;
  transform()->SetPosition(transform()->position() + _moveDirection * step);
  _lastValidPosition = transform()->position();
  // A bounce inside the Vordan counts as leaving it. The next frame chooses a target, and its
  // direction replaces the mirrored course when an enemy is found.
  if (_currentState == EMovingVesselState::InsideBase) {
    _currentState = EMovingVesselState::OutsideBase;
    _hasTargetedEnemy = false;
  }
}

bool MovingVesselController::TryHandleWallReflectionByCast(float moveDistance) {
  if (moveDistance <= 0.0f || AlreadyReflectedThisFrame() || _moveDirection.sqrMagnitude() <= 0.0f) return false;
  auto hit = LowLevelPhysicsHelper::CastCircle(engine::PhysicsWorld::Default(), transform()->position(), VesselCollisionRadius,
                                               _moveDirection, moveDistance, PhysicsLayerMapping::HitWallBaseFilter);
  if (!hit) return false;
  const EVesselObstacle obstacle = VesselObstacleOf(hit->shape);
  // Returning false lets MoveVessel take its full step through the obstacle.
  if (!VesselReflectsOff(obstacle, _hasHitWall)) return false;
  engine::Vector2 normal = hit->normal;
  if (normal.sqrMagnitude() < 0.0001f) normal = -HeroFacing::SafeNormalized(_moveDirection);
  ApplyReflection(normal, obstacle == EVesselObstacle::Vordan, obstacle == EVesselObstacle::ReflectingWall);
  // Puts the centre one radius and a small skin away from the contact point, so the next cast does
  // not begin touching the same wall.
  transform()->SetPosition(hit->point + normal * (VesselCollisionRadius + ReflectionSkin));
  _lastValidPosition = transform()->position();
  if (_currentState == EMovingVesselState::InsideBase) {
    _currentState = EMovingVesselState::OutsideBase;
    _hasTargetedEnemy = false;
  }
  return true;
}

void MovingVesselController::CheckBaseOverlapPhysicsCore() {
  if (AlreadyReflectedThisFrame()) return;
  const engine::Vector2 here = transform()->position();
  const bool inside = LowLevelPhysicsHelper::IsInsideBase(here);
  // The usual way out of the Vordan: the change of state ends the forced climb and lets the next
  // frame choose a target.
  if (_currentState == EMovingVesselState::InsideBase && !inside) {
    _currentState = EMovingVesselState::OutsideBase;
    _hasTargetedEnemy = false;
    return;
  }
  // Flying back into the Vordan turns the vessel only after it has bounced off a reflection wall;
  // before that it passes through.
  if (_currentState != EMovingVesselState::OutsideBase || !inside || !_hasHitWall) return;
  transform()->SetPosition(_lastValidPosition);
  BaseSystemManager* bases = FindBattleService<BaseSystemManager>();
  if (bases == nullptr || !bases->IsBaseActive()) return;
  // The normal points from the Vordan's centre to the vessel, which treats the Vordan as round. It
  // is taken after the step back, so it belongs to the place where the vessel now stands.
  const engine::Vector2 normal = HeroFacing::SafeNormalized(transform()->position() - bases->BasePosition());
  const engine::Vector2 d = _moveDirection;
  _moveDirection = HeroFacing::SafeNormalized(d - normal * (2.0f * engine::Vector2::Dot(d, normal)));
  TrackReflectionFrequency(engine::SceneTime::time());
  // Passing true applies the angle limit to every bounce here, not just to quick runs.
  _moveDirection = ClampReflectionAngle(_moveDirection, normal, true);
  ++_reflectionCount;
  ++_counters.reflections;
  _lastReflectionFrame = engine::Time::frameCount();
  _lastValidPosition = transform()->position();
  ApplyWallBounceStack();
}

void MovingVesselController::CheckWallPenetration() {
  const engine::Vector2 p = transform()->position();
  const EVesselScreenCheck check = CheckVesselOffScreen(p, OffScreenMargin, WallPenetrationCheckTime, _lastWallCheckTime);
  if (check == EVesselScreenCheck::OffScreen) {
    // Only the course changes: the vessel is not moved, and this turn counts neither as a
    // reflection nor toward the bounce stack. When the check gives neither result, course and last
    // valid position both stay.
    _moveDirection = VesselTowardOrigin(p, _moveDirection);
  } else if (check == EVesselScreenCheck::OnScreen) {
    _lastValidPosition = p;
  }
}

// --- hits --------------------------------------------------------------------------------------

std::optional<DamageResult> MovingVesselController::RollHitDamage(DamageCalculationManager* calculation, float modifier,
                                                                 engine::Vector2 at) const {
  // Without the damage service there is no result. The callers then skip the rolled damage but
  // still count the hit and play its effect.
  if (calculation == nullptr) return std::nullopt;
  return calculation->CalculateUnitDamage(EUnitType::Vessel, modifier, 0.0f, at);
}

float MovingVesselController::HitPercentageModifier() const {
  const VesselController* owner = _vesselController.Get();
  const float ownerModifier = owner != nullptr ? owner->VesselDamagePercentageModifier() : 1.0f;
  // The three bonuses add up instead of multiplying: 1.2 from the owner, 1.3 from bounces and 1.1
  // from the hit stack give 1.6, not 1.716. Without an owner its part is zero.
  return 1.0f + (ownerModifier - 1.0f) + (_currentWallBounceMultiplier - 1.0f) + (_currentDamageStackMultiplier - 1.0f);
}

void MovingVesselController::PlayVesselHitEffect(engine::Vector2 at) {
  if (auto* effects = FindBattleService<EffectManager>()) {
    const EEffectType hit = _relicHitVfxEnabled ? EEffectType::VFX_Vessel_Relic_Hit : EEffectType::VFX_Vessel_Hit;
    effects->PlayEffectAsync(hit, engine::Vector3(at)).Forget();
    const engine::Vector2 toward = at - transform()->position();
    // Turns the spark along the line from the vessel to the hit; when both are at the same point
    // the angle is 0.
    const float sparkAngle = toward.sqrMagnitude() > 0.0f ? std::atan2(toward.y, toward.x) * kVesselDegrees : 0.0f;
    effects->PlayEffectAsync(EEffectType::VFX_Vessel_Hit_Spark, engine::Vector3(at), engine::Vector3{0.0f, 0.0f, sparkAngle}, nullptr)
        .Forget();
  }
  AudioUtils::RequestPlaySFX("VesselHit", 0.4f, 1.0f);
}

// The main vessel flies for the whole battle: an entry whose interval has run out is dropped, so a
// dead, pooled or gone enemy leaves the table (a new hit on a living one needs no entry to land).
void MovingVesselController::ForgetSpentHitTimes(EnemyIntervalMap& hitTimes, float now) const {
  hitTimes.ForgetOlderThan(now, _currentDamageInterval);
}

void MovingVesselController::ApplyDamageToNearbyEnemies() {
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const engine::Vector2 here = transform()->position();
  const float now = engine::SceneTime::time();
  ForgetSpentHitTimes(_enemyLastDamageTime, now);
  // Targets are gathered before anyone is hurt, because damage may change the detection list while
  // it is being walked.
  _enemiesInRadiusCache.clear();
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (VesselSeesEnemy(enemy) && (enemy->Position() - here).magnitude() <= _currentDamageRadius) _enemiesInRadiusCache.push_back(enemy);
  }
  VesselController* owner = _vesselController.Get();
  DamageCalculationManager* calculation = FindBattleService<DamageCalculationManager>();
  // Taken once, so all enemies struck in this frame share the same bonuses; a stack gained now
  // counts from a later hit.
  const float modifier = HitPercentageModifier();
  int32_t hits = 0;
  for (BaseEnemyController* enemy : _enemiesInRadiusCache) {
    if (!VesselSeesEnemy(enemy) || !_enemyLastDamageTime.Ready(enemy, now, _currentDamageInterval)) continue;
    // Copied before the damage, as the hit effect still needs the place when the blow kills.
    const engine::Vector2 at = enemy->Position();
    if (const std::optional<DamageResult> result = RollHitDamage(calculation, modifier, at)) {
      enemy->TakeDamage(result->finalDamage, _unitRace, result->isCritical, EUnitType::Vessel, engine::Vector2{});
    }
    if (VesselSeesEnemy(enemy) && _options.relicShieldEnabled) {
      // A separate, unrolled blow on top of the main one: a current damage of 50 at 40 percent
      // adds 20. It cannot be critical.
      enemy->TakeDamage(_currentDamage * _options.relicShieldDamagePercent / 100.0f, _unitRace, false, EUnitType::Vessel, engine::Vector2{});
    }
    // The window runs from the launch, so the paralysis belongs to the early part of each flight.
    if (VesselSeesEnemy(enemy) && _options.relicParalysisEnabled && now - _relicSpawnTime <= _options.relicParalysisWindow) {
      enemy->ApplyDebuff(EDebuffType::Paralysis, _options.relicParalysisDuration, 1, 0.0f, owner, std::nullopt, 1.0f);
    }
    // Every hit rolls for the ignite, a killing one too, so the draws that follow stay the same;
    // only a living enemy is set burning.
    if (_options.igniteChance > 0.0f && UnitController::BattleRandom().Range(0.0f, 1.0f) <= _options.igniteChance &&
        VesselSeesEnemy(enemy)) {
      enemy->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, _currentDamage * 0.25f, owner, std::nullopt, 1.0f);
    }
    PlayVesselHitEffect(at);
    // Starts this enemy's interval; until it has run out, Ready keeps the vessel from striking it
    // again.
    _enemyLastDamageTime.Record(enemy, now);
    ++_currentHitCount;
    ++_currentShockwaveHitCount;
    ++_chipCurrentHitCount;
    ++hits;
    ++_counters.hits;
    // Only enemies that were alive at the top of the loop get here, so a kill is counted and
    // reported once.
    if (!enemy->IsAlive()) {
      ++_counters.kills;
      // The owner is read from its reference again, because the damage above may have set off code
      // that removed it.
      if (VesselController* o = _vesselController.Get()) o->OnEnemyKilledByVessel(enemy, transform()->position());
    }
    // The kill may have ended this vessel's use. Stopping here also skips OnHittingFrame, so a
    // pooled vessel sets off no follow-ups.
    if (!IsInUse()) return;
  }
  if (hits > 0) OnHittingFrame(hits);
}

void MovingVesselController::OnHittingFrame(int32_t hitsThisFrame) {
  (void)hitsThisFrame;
  _lastAttackTime = engine::SceneTime::time();
  // Counts frames in which something was hit, not enemies: striking three at once adds 1. The
  // count starts again even when no partner is there to fire.
  if (_options.penetratingShotsEnabled && ++_penetratingShotsHitCount >= PenetratingShotsHitThreshold) {
    _penetratingShotsHitCount = 0;
    if (auto* marauder = HeroPartner<IBuckshotPartner>()) {
      marauder->FirePenetratingBuckshotsFromPosition(transform()->position(), _options.penetratingShotsCount);
      ++_counters.penetratingShots;
    }
  }
  // This count rises once per enemy. It goes back to zero at the threshold, so extra hits are
  // lost: 7 hits against a threshold of 5 give one stack and nothing carried over.
  if (_options.damageStackOnHitEnabled && _options.hitCountForDamageStack > 0 && _currentHitCount >= _options.hitCountForDamageStack) {
    _currentHitCount = 0;
    _currentDamageStackMultiplier = std::min(_currentDamageStackMultiplier + _options.damageStackPercent, 1.0f + _options.maxDamageStack);
  }
  if (_options.shockwaveOnHitEnabled && _options.hitCountForShockwave > 0 && _currentShockwaveHitCount >= _options.hitCountForShockwave) {
    _currentShockwaveHitCount = 0;
    TriggerParalysisShockwave();
  }
  // The chip keeps its own count, so both shockwaves can go off in the same frame.
  if (_options.chipShockwaveEnabled && _options.chipShockwaveHitThreshold > 0 &&
      _chipCurrentHitCount >= _options.chipShockwaveHitThreshold) {
    _chipCurrentHitCount = 0;
    TriggerParalysisShockwave();
  }
}

void MovingVesselController::TriggerParalysisShockwave() {
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const engine::Vector2 here = transform()->position();
  const float radius = _shockwaveRadius;
  // Refills the list that ApplyDamageToNearbyEnemies walks, so a shockwave may start only after
  // that loop is done, as OnHittingFrame does.
  _enemiesInRadiusCache.clear();
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (VesselSeesEnemy(enemy) && (enemy->Position() - here).magnitude() <= radius) _enemiesInRadiusCache.push_back(enemy);
  }
  for (BaseEnemyController* enemy : _enemiesInRadiusCache) {
    if (VesselSeesEnemy(enemy)) enemy->ApplyDebuff(EDebuffType::Paralysis, 1.0f, 1, 0.0f, nullptr, std::nullopt, 1.0f);
  }
  ++_counters.shockwaves;
  if (auto* effects = FindBattleService<EffectManager>()) {
    VesselController* owner = _vesselController.Get();
    // The effect follows the owner's size multiplier, while the enemies reached depend on the
    // shockwave radius alone.
    const float scale = owner != nullptr ? owner->MovingVesselSizeMultiplier() : 1.0f;
    effects->PlayEffectWithScaleAsync(EEffectType::VesselShockwave, engine::Vector3(here), engine::Vector3(scale, scale, 1.0f)).Forget();
  }
}

// --- options of the flight ---------------------------------------------------------------------

void MovingVesselController::DropTrailPoint() {
  const float now = engine::SceneTime::time();
  _lastTrailTime = now;
  const engine::Vector2 point = transform()->position();
  // The two durations add up: 3 s plus a card's 2 s keep the point for 5 s.
  _radiationTrails.push_back({point, now, _options.radiationTrailDuration + _options.additionalTrailDuration});
  ApplyRadiationTrailDamage(point);
}

// A point hurts only when it is laid: the enemies within the damage radius of it, each at most
// once per damage interval over all the trail's points; an enemy walking into an older point
// takes nothing from it.
void MovingVesselController::ApplyRadiationTrailDamage(engine::Vector2 point) {
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const float now = engine::SceneTime::time();
  // The trail has its own hit table, so an enemy just struck by the vessel itself can still be
  // hurt by the trail, and the other way round.
  ForgetSpentHitTimes(_enemyLastTrailDamageTime, now);
  _enemiesInRadiusCache.clear();
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (VesselSeesEnemy(enemy) && (enemy->Position() - point).magnitude() <= _currentDamageRadius) {
      _enemiesInRadiusCache.push_back(enemy);
    }
  }
  DamageCalculationManager* calculation = FindBattleService<DamageCalculationManager>();
  const float modifier = HitPercentageModifier();
  for (BaseEnemyController* enemy : _enemiesInRadiusCache) {
    // TryHit stands in for the Ready and Record pair of the body hits. Trail hits roll no ignite
    // and do not feed the hit counts behind stacks and shockwaves.
    if (!VesselSeesEnemy(enemy) || !_enemyLastTrailDamageTime.TryHit(enemy, now, _currentDamageInterval)) continue;
    const engine::Vector2 at = enemy->Position();
    if (const std::optional<DamageResult> result = RollHitDamage(calculation, modifier, at)) {
      enemy->TakeDamage(result->finalDamage * _options.trailDamageMultiplier, _unitRace, result->isCritical, EUnitType::Vessel,
                        engine::Vector2{});
    }
    ++_counters.trailHits;
    PlayVesselHitEffect(at);
    // The damage may have ended the vessel's use, and the remaining enemies then belong to no
    // flight.
    if (!IsInUse()) return;
  }
}

void MovingVesselController::RemoveExpiredTrailPoints() {
  const float now = engine::SceneTime::time();
  std::erase_if(_radiationTrails, [now](const RadiationTrailPoint& p) { return p.IsExpired(now); });
}

void MovingVesselController::UpdateSmallVesselSpawning() {
  if (!_options.smallVesselSpawnEnabled || _isInStationaryState) return;
  const float now = engine::SceneTime::time();
  // Nothing is spawned once the lifetime has run out, even in the frame that is about to end the
  // flight.
  if (now - _spawnTime > _currentDuration || now - _lastSmallVesselSpawnTime < _options.smallVesselSpawnInterval) return;
  // Restarted before the owner is looked up, so a missing owner is asked for once per interval,
  // not every frame.
  _lastSmallVesselSpawnTime = now;
  VesselController* owner = _vesselController.Get();
  if (owner == nullptr) return;
  for (int32_t i = 0; i < _options.smallVesselCount; ++i) owner->SpawnSmallVesselAt(transform()->position());
}

void MovingVesselController::UpdatePullEnemiesAround(float dt) {
  (void)dt;
  if (!_options.pullEnemiesAroundEnabled) return;
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  // These values apply without an AirMan partner: the fixed force, the vessel's own damage radius
  // and the effect at its base size.
  float force = PullFallbackForce;
  float radius = _currentDamageRadius;
  float scale = 1.0f;
  if (auto* airman = HeroPartner<IArchonTractionSource>()) {
    force = airman->TractionForce() * PullForceBonusMultiplier;
    radius = airman->EffectiveAttackRadius();
    scale = airman->RangeMultiplier();
  }
  ApplyWhirlpoolPullEffectScale(scale);
  const engine::Vector2 here = transform()->position();
  _enemiesInRadiusCache.clear();
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    // Compares squares, which gives the same answer as the distance without taking a root for each
    // enemy.
    if (VesselSeesEnemy(enemy) && (enemy->Position() - here).sqrMagnitude() <= radius * radius) _enemiesInRadiusCache.push_back(enemy);
  }
  for (BaseEnemyController* enemy : _enemiesInRadiusCache) {
    if (VesselSeesEnemy(enemy)) HeroKnockback::PullToward(*enemy, here, force);
  }
}

void MovingVesselController::UpdatePulseRelease() {
  // An interval of zero or less would release a pulse every frame, so it switches the pulse off.
  if (!_options.pulseReleaseEnabled || _options.pulseReleaseInterval <= 0.0f) return;
  const float now = engine::SceneTime::time();
  if (now - _lastPulseTime < _options.pulseReleaseInterval) return;
  // Restarted before the partner and target are known: a try that finds nothing waits a full
  // interval for the next one.
  _lastPulseTime = now;
  auto* carrier = HeroPartner<ICarrierPulsePartner>();
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (carrier == nullptr || detection == nullptr) return;
  const engine::Vector2 here = transform()->position();
  BaseEnemyController* nearest = detection->GetNearestEnemyFromPosition(here, PulseTargetSearchRange, false);
  if (nearest == nullptr) return;
  const engine::Vector2 direction = HeroFacing::SafeNormalized(nearest->Position() - here);
  // An enemy at the vessel's own position gives no direction to fire in.
  if (direction.sqrMagnitude() < 0.0001f) return;
  carrier->FirePulseFromPosition(here, direction);
  ++_counters.pulses;
}

void MovingVesselController::CheckSplit() {
  // One split per flight, and split vessels never split again, so their number cannot grow without
  // end.
  if (!_options.splitEnabled || _hasSplit || _isSplitVessel) return;
  const float now = engine::SceneTime::time();
  // The split comes at half the lifetime: a flight of 10 s splits after 5 s.
  if (now - _spawnTime < _currentDuration * 0.5f) return;
  // Set before the attempt, so a split that TriggerSplit turns down is not tried again every
  // frame.
  _hasSplit = true;
  TriggerSplit();
}

void MovingVesselController::TriggerSplit() {
  const float now = engine::SceneTime::time();
  VesselController* owner = _vesselController.Get();
  // The new vessels get only the time this one has left, so they do not outlast the flight they
  // came from.
  const float remaining = _currentDuration - (now - _spawnTime);
  if (owner == nullptr || _options.splitCount < 1 || remaining <= 0.0f) return;
  const float heading = std::atan2(_moveDirection.y, _moveDirection.x) * kVesselDegrees;
  for (int32_t i = 1; i <= _options.splitCount; ++i) {
    // Shares the full circle with the vessel's own heading, which is why it divides by the count
    // plus one. Two split vessels leave at 120 and 240 degrees from the heading, and this one
    // flies on between them.
    const float angle = (heading + 360.0f / static_cast<float>(_options.splitCount + 1) * static_cast<float>(i)) / kVesselDegrees;
    owner->CreateSplitVessel(_unitRace, _storedDamageResult, transform()->position(), {std::cos(angle), std::sin(angle)}, _currentDamage,
                             _currentDamageRadius, _currentMoveSpeed, remaining, _currentDamageInterval);
  }
  if (auto* effects = FindBattleService<EffectManager>()) {
    effects->PlayEffectAsync(EEffectType::VesselShockwave, engine::Vector3(transform()->position())).Forget();
  }
  AudioUtils::RequestPlaySFX("VesselStart", 1.0f, 1.0f);
}

// --- end of the flight -------------------------------------------------------------------------

void MovingVesselController::EndOfLifetime() {
  // A split vessel never waits or stands still; its use ends here. The main vessel stands for its
  // stationary time first when it has one.
  if (_isSplitVessel) {
    EndUse();
  } else if (_options.stationaryTime > 0.0f) {
    EnterStationaryState();
  } else {
    ReturnToWaitingImmediately();
  }
}

void MovingVesselController::EnterStationaryState() {
  _isInStationaryState = true;
  _stationaryStartTime = engine::SceneTime::time();
  // Outside the Vordan the vessel stays where its time ran out; the steps below only move it clear
  // of the Vordan.
  if (!LowLevelPhysicsHelper::IsInsideBase(transform()->position())) return;
  transform()->SetPosition(_lastValidPosition);
  BaseSystemManager* bases = FindBattleService<BaseSystemManager>();
  // The last valid position can itself lie inside, and then the vessel is pushed out along the
  // line from the Vordan's centre.
  if (LowLevelPhysicsHelper::IsInsideBase(_lastValidPosition) && bases != nullptr && bases->IsBaseActive()) {
    engine::Vector2 out = _lastValidPosition - bases->BasePosition();
    // At the very centre there is no such line, so it is pushed straight up.
    out = out.magnitude() < 0.01f ? engine::Vector2{0.0f, 1.0f} : out.normalized();
    transform()->SetPosition(_lastValidPosition + out * StationaryPushOut);
  }
}

// The radius is a percent of the vessel's scale, the damage a plain factor on its current damage.
void MovingVesselController::FireRelicExplosion() {
  const engine::Vector2 here = transform()->position();
  // A scale of 1.5 with a radius value of 200 reaches 3.0 units.
  const float radius = transform()->localScale().x * _options.relicExplosionRadius / 100.0f;
  const float damage = _currentDamage * _options.relicExplosionDamagePercent;
  if (auto* effects = FindBattleService<EffectManager>()) {
    effects->PlayEffectAsync(EEffectType::VFX_Vessel_Relic_Explo, engine::Vector3(here)).Forget();
  }
  const std::vector<engine::PhysicsShape> hits =
      LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), here, radius, PhysicsLayerMapping::HitEnemyFilter);
  // Holds references, not plain pointers, so an enemy destroyed by an earlier blow in the loop
  // below reads as gone.
  std::vector<engine::Ref<BaseEnemyController>> struck;
  for (const engine::PhysicsShape& shape : hits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (!VesselSeesEnemy(enemy)) continue;
    // An enemy with several shapes in the circle is listed once and takes the explosion's damage
    // once.
    if (std::none_of(struck.begin(), struck.end(), [enemy](const auto& e) { return e.Get() == enemy; })) struck.emplace_back(enemy);
  }
  for (const engine::Ref<BaseEnemyController>& ref : struck) {
    BaseEnemyController* enemy = ref.Get();
    if (VesselSeesEnemy(enemy)) enemy->TakeDamage(damage, _unitRace, false, EUnitType::Vessel, engine::Vector2{});
  }
}

// A failure anywhere in the return is logged and the vessel still comes back: a split vessel to
// its pool, the main vessel to its launch point, waiting, with its owner told.
void MovingVesselController::ReturnToWaitingImmediately() {
  try {
    // Ends the use before the relic's explosion is considered, so split vessels do not explode on
    // their return.
    if (_isSplitVessel) {
      EndUse();
      return;
    }
    // Has to come before the vessel settles, because it explodes at the vessel's present position.
    if (_options.relicExplosionEnabled) FireRelicExplosion();
    SettleAtLaunchPoint();
  } catch (const std::exception& error) {
    RLog::LogError(std::string("베슬 대기 상태 복귀 중 오류: ") + error.what());
    StopEffects();
    if (_isSplitVessel) {
      EndUse();
      return;
    }
    SettleAtLaunchPoint();
  }
}

void MovingVesselController::SettleAtLaunchPoint() {
  StopEffects();
  // The body goes before the transform moves, so it is never seen at the launch point while the
  // vessel waits.
  DestroyBody();
  _isInStationaryState = false;
  transform()->SetPosition(_waitingPosition);
  transform()->SetRotation(0.0f);
  gameObject()->SetActive(true);
  _currentState = EMovingVesselState::Waiting;
  // Told last, when the vessel is already parked and in the waiting state, so an owner that
  // launches again from this call does not have its launch undone by the lines above.
  if (VesselController* owner = _vesselController.Get()) owner->OnVesselReturnCompleted();
}

}  // namespace game
