/*
 * Steers a pooled missile to an enemy and resolves its explosion. After the reset, Configure,
 * SetTarget and the launch angle prepare it, and Launch creates its body. TickWeapon then steers
 * it, replaces lost targets and checks for a hit, while trigger contacts can set it off between
 * ticks. Explode does the direct hit, the area damage and the turret's follow-ups, in that order,
 * and ends the use. The state field ties this together: Idle and Exploding mean that no flight
 * code may act.
 */
#include "game/battle/heroes/turret/MissileController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/ProjectileCollisionHelper.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;
using physics::ProjectileCollisionHelper;

namespace {

constexpr float kMissileDegrees = 57.29577951308232f;
// Degrees per second; at 0.02 s a frame the missile turns by at most 14.4 degrees.
constexpr float kMissileTurnRate = 720.0f;

float MissileClamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The shared test for targets, contacts and most damage. The IsAlive check on the pointer comes
// first because the later ones dereference it; stealthed enemies fail, so missiles neither pick
// nor hit them.
bool MissileSeesLivingEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->gameObject()->activeInHierarchy() && enemy->IsAlive() && !enemy->IsStealthed();
}

engine::Vector2 MissileNormalised(engine::Vector2 v) {
  const float length = v.magnitude();
  // A vector too short to have a direction becomes zero, which avoids dividing by zero and simply
  // adds no force.
  return length > 1e-6f ? v / length : engine::Vector2{};
}

engine::Vector2 MissileClampLength(engine::Vector2 v, float maxLength) {
  const float length = v.magnitude();
  // Keeps the direction and cuts just the length: (3, 4) limited to 2.5 becomes (1.5, 2).
  return length > maxLength && length > 0.0f ? v * (maxLength / length) : v;
}

}  // namespace

// --- pool hooks --------------------------------------------------------------------------------

void MissileController::ResetWeapon() {
  gameObject()->SetActive(true);
  // The reset returns the profile, target and angle to defaults, so anything set before it is
  // lost.
  _profile = MissileProfile{};
  _unitRace = EUnitRaceType::Human;
  _thrustForce = _maxSteeringForce = 2.0f;
  _currentState = EMissileState::Idle;
  _launchTime = _launchAngle = 0.0f;
  _target.Reset(nullptr);
  _turretController.Reset(nullptr);
  _launchDirection = _currentVelocity = _searchCenter = {};
  _steeringMultiplier = _targetSteeringMultiplier = 1.0f;
  _searchAngle = 0.0f;
  _searchRadius = 0.5f;
  _hitEnemiesOnPath.Clear();
  _previousMissilePosition = transform()->position();
  _hasAlreadyChained = false;
  for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Particles left from the previous flight are removed before the effect plays at the new
    // place.
    particles->Clear();
    particles->Play();
  }
}

void MissileController::OnEndUse() {
  for (engine::ParticleSystem* particles : GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->Clear();
    particles->Stop();
  }
  _currentState = EMissileState::Idle;
  _target.Reset(nullptr);
  _turretController.Reset(nullptr);
  // The body goes with the use, so a missile resting in the pool cannot touch enemies.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  _currentVelocity = {};
}

void MissileController::OnDestroy() {
  // Covers a missile destroyed in mid-flight, whose body has not been released by the end of its
  // use.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  HeroWeapon<MissileController>::OnDestroy();
}

// --- launch ------------------------------------------------------------------------------------

void MissileController::Configure(const MissileProfile& profile, EUnitRaceType race) {
  _profile = profile;
  _unitRace = race;
  // Both forces grow with speed: at speed 4 the thrust is 6 and the steering limit 3.2, before the
  // multiplier that changes in flight.
  _thrustForce = 1.5f * profile.speed;
  _maxSteeringForce = 0.8f * profile.speed;
}

void MissileController::SetTarget(BaseEnemyController* target) {
  _target = engine::Ref<BaseEnemyController>(target);
}

void MissileController::Launch() {
  // Without a target the state stays Idle, so TickWeapon ignores the missile.
  if (!_target) {
    RLog::LogError("미사일: 타겟이 설정되지 않았습니다!");
    return;
  }
  _currentState = EMissileState::Launching;
  _launchTime = engine::SceneTime::time();
  _previousMissilePosition = transform()->position();
  // Steering starts weak and eases towards its target value in SteeringStep, so the missile leaves
  // the launcher in a wide curve.
  _steeringMultiplier = 0.2f;
  _targetSteeringMultiplier = 1.0f;
  const float radians = _launchAngle / kMissileDegrees;
  _launchDirection = {std::cos(radians), std::sin(radians)};
  _currentVelocity = _launchDirection * (_profile.speed * 0.75f);
  // Rotation 0 means pointing up, so a launch angle of 90 degrees gives rotation 0. RotateTowards
  // uses the same offset.
  transform()->SetRotation(_launchAngle - 90.0f);
  // Any body from before is released first, as the new handles overwrite the old ones.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), transform()->position(),
                                                                    _missileColliderRadius, true, PhysicsLayerMapping::Marine,
                                                                    {}, nullptr, this);
  _body = body;
  _shape = shape;
  // Registers this object for the body's trigger events, which OnTriggerBegin2D handles.
  _shape.SetCallbackTarget(engine::Ref<engine::Object>(this));
}

// True just while in flight; contacts and enemy attacks rely on it to leave resting or exploding
// missiles alone.
bool MissileController::CanBeDestroyed() const {
  return _currentState != EMissileState::Idle && _currentState != EMissileState::Exploding;
}

void MissileController::DestroyByEnemy() {
  if (!CanBeDestroyed()) return;
  // Goes straight to the end of the use without Explode, so a missile shot down deals no damage
  // and triggers no follow-ups.
  _currentState = EMissileState::Exploding;
  EndUse();
}

TurretController* MissileController::Turret() {
  // The turret is looked up on first need and again if the reference has died. The result can
  // still be null, which callers must check.
  if (!_turretController) {
    if (auto* slots = FindBattleService<UnitSpawnManager>()) {
      _turretController = engine::Ref<TurretController>(slots->GetUnitOfType<TurretController>());
    }
  }
  return _turretController.Get();
}

bool MissileController::TargetUsable() const { return MissileSeesLivingEnemy(_target.Get()); }

// --- flight ------------------------------------------------------------------------------------

void MissileController::TickWeapon() {
  if (_currentState == EMissileState::Idle || _currentState == EMissileState::Exploding) return;
  if (engine::Time::timeScale() <= 0.0f) return;
  SteeringStep(engine::Time::deltaTime());
  // Path damage dealt during steering can have side effects that end this flight, so the state is
  // checked again before going on.
  if (!IsInUse() || _currentState == EMissileState::Exploding) return;
  // A missile that runs out of time explodes where it is, with the usual damage and follow-ups.
  if (engine::SceneTime::time() - _launchTime >= _profile.lifetime) {
    Explode();
    return;
  }
  if (!TargetUsable()) {
    FindNewTarget();
    // A failed search leaves _target as it was. A target that merely went into stealth is
    // therefore still followed, and only one that no longer exists leads to the search pattern.
    if (!_target) {
      EnterSearchPattern();
    } else if (_currentState == EMissileState::Searching) {
      _currentState = EMissileState::Approaching;
      _targetSteeringMultiplier = 1.1f;
    }
  }
  // Steering moves just the transform, so the physics body has to be brought along each frame.
  LowLevelPhysicsHelper::SyncBodyToTransform(_body, transform()->position());
  const engine::Vector2 current = transform()->position();
  if (TargetUsable()) {
    BaseEnemyController* target = _target.Get();
    // Compares the paths of both over the frame, since a fast missile could jump past its target
    // between two positions without ever overlapping it.
    if (ProjectileCollisionHelper::DidPathsCross(_previousMissilePosition, current, target->PreviousFramePosition,
                                                 target->Position(), _missileColliderRadius)) {
      Explode();
      return;
    }
  }
  // Stored after the test, because the test needs the position of the frame before.
  _previousMissilePosition = current;
}

void MissileController::SteeringStep(float dt) {
  // Closes a share of the gap each frame: at 0.02 s the share is 0.06, so 0.2 moving towards 1.0
  // becomes 0.248. The clamp stops a long frame from overshooting.
  _steeringMultiplier += (_targetSteeringMultiplier - _steeringMultiplier) * MissileClamp01(dt * 3.0f);
  const engine::Vector2 position = transform()->position();
  BaseEnemyController* target = _target.Get();
  // Switching to Searching here also protects the cases below, which use the target without a null
  // check; the Searching case does not need one.
  if (!engine::IsAlive(target)) {
    target = nullptr;
    EnterSearchPattern();
  }
  switch (_currentState) {
    case EMissileState::Launching: {
      // Blends from the launch direction to the direction of the target without using forces. At t
      // = 0.5 both count half and the speed is 0.8 + 0.2 * 0.5 = 0.9 of the profile's.
      const float t = MissileClamp01((engine::SceneTime::time() - _launchTime) / LAUNCH_CURVE_DURATION);
      const engine::Vector2 toTarget = MissileNormalised(target->Position() - position);
      const engine::Vector2 direction = MissileNormalised(_launchDirection + (toTarget - _launchDirection) * t);
      _currentVelocity = direction * (_profile.speed * (0.8f + 0.2f * t));
      transform()->SetPosition(position + _currentVelocity * dt);
      RotateTowards(_currentVelocity, dt);
      if (t >= 1.0f) {
        _currentState = EMissileState::Approaching;
        _targetSteeringMultiplier = 0.8f;
      }
      break;
    }
    case EMissileState::Approaching:
      SteerToward(target->Position(), _profile.speed, 1.0f, dt);
      // Measured from the position after the move, so the switch to stronger steering and
      // convergence speed takes effect on the next frame.
      if ((target->Position() - transform()->position()).magnitude() <= _profile.orbitRadius + APPROACH_THRESHOLD) {
        _currentState = EMissileState::Converging;
        _targetSteeringMultiplier = 1.5f;
      }
      break;
    case EMissileState::Orbiting:
    case EMissileState::Converging: SteerToward(target->Position(), _profile.convergenceSpeed, 1.2f, dt); break;
    case EMissileState::Searching: {
      _searchAngle += dt * SEARCH_SPEED;
      if (_searchAngle >= 360.0f) _searchAngle -= 360.0f;
      const float radians = _searchAngle / kMissileDegrees;
      // The missile chases a point that circles the place where the search began. At angle 0 that
      // point lies 0.5 to the right of the centre.
      const engine::Vector2 point = _searchCenter + engine::Vector2{std::cos(radians), std::sin(radians)} * _searchRadius;
      const engine::Vector2 d = MissileNormalised(point - position);
      const engine::Vector2 steer =
          MissileClampLength(d * _profile.speed - _currentVelocity, _maxSteeringForce * _steeringMultiplier);
      // The direction in which the circling point moves, (0, 1) at angle 0; pushing along it keeps
      // the missile going round instead of settling on the point.
      const engine::Vector2 tangent = MissileNormalised({-std::sin(radians), std::cos(radians)});
      ApplyForce(steer * MissileClamp01(dt * 1.5f) + tangent * (_thrustForce * 0.7f), dt);
      RotateTowards(_currentVelocity, dt);
      // Looks for a new enemy on every searching frame, so the pattern ends as soon as one can be
      // targeted.
      if (FindNewTarget()) {
        _currentState = EMissileState::Approaching;
        _targetSteeringMultiplier = 1.1f;
      }
      break;
    }
    case EMissileState::Idle:
    case EMissileState::Exploding: break;
  }
  // Runs after the move, so path damage is checked at the new position.
  if (_currentState != EMissileState::Idle && _currentState != EMissileState::Exploding) PathEffects();
}

void MissileController::SteerToward(engine::Vector2 goal, float desiredSpeed, float thrustScale, float dt) {
  const engine::Vector2 d = MissileNormalised(goal - transform()->position());
  // Steering is the difference between the wanted and the current velocity, capped so that turns
  // take time. The thrust towards the goal is added outside that cap and keeps pulling even when
  // the steering is weak.
  const engine::Vector2 steer =
      MissileClampLength(d * desiredSpeed - _currentVelocity, _maxSteeringForce * _steeringMultiplier);
  ApplyForce(steer + d * (_thrustForce * thrustScale), dt);
  RotateTowards(_currentVelocity, dt);
}

void MissileController::ApplyForce(engine::Vector2 force, float dt) {
  // The cap of twice the profile speed stops constant thrust from accelerating the missile without
  // end. The position then uses the new velocity.
  _currentVelocity = MissileClampLength(_currentVelocity + force * dt, 2.0f * _profile.speed);
  transform()->SetPosition(transform()->position() + _currentVelocity * dt);
}

void MissileController::RotateTowards(engine::Vector2 direction, float dt) {
  // A velocity near zero has no useful heading, so the missile keeps its rotation instead of
  // twitching.
  if (direction.sqrMagnitude() < 1e-10f || direction.magnitude() <= 0.1f) return;
  const float goal = std::atan2(direction.y, direction.x) * kMissileDegrees - 90.0f;
  // Brings the difference into the half-turn range so the missile turns the short way: from 80 to
  // a goal of -260 the raw -340 becomes 20.
  float difference = std::fmod(goal - transform()->rotation(), 360.0f);
  if (difference <= -180.0f) difference += 360.0f;
  if (difference > 180.0f) difference -= 360.0f;
  const float limit = kMissileTurnRate * dt;
  transform()->SetRotation(transform()->rotation() + std::clamp(difference, -limit, limit));
}

void MissileController::EnterSearchPattern() {
  // Called again on each frame without a target; returning here keeps the centre and angle from
  // restarting, which would freeze the circle.
  if (_currentState == EMissileState::Searching) return;
  _currentState = EMissileState::Searching;
  _searchRadius = 0.5f;
  _searchAngle = 0.0f;
  _searchCenter = transform()->position();
  _targetSteeringMultiplier = 0.9f;
}

bool MissileController::FindNewTarget() {
  auto* enemies = FindBattleService<EnemyManager>();
  // A false result leaves the current target and state untouched.
  if (enemies == nullptr) return false;
  const engine::Vector2 position = transform()->position();
  BaseEnemyController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (!MissileSeesLivingEnemy(enemy) || !enemy->IsTargetable()) continue;
    const float distance = (enemy->Position() - position).magnitude();
    // The strict comparison keeps the first of two equally distant enemies.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = enemy;
    }
  }
  if (best == nullptr) return false;
  SetTarget(best);
  // A missile already closing in has to approach the new target first. A launching one finishes
  // its curve, and a searching one is moved on by the caller.
  if (_currentState == EMissileState::Orbiting || _currentState == EMissileState::Converging) {
    _currentState = EMissileState::Approaching;
    _targetSteeringMultiplier = 1.1f;
  }
  return true;
}

void MissileController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  // Contacts in the first moments after launch are ignored, so an enemy close to the launch point
  // does not set the missile off at once.
  if (!CanBeDestroyed() || engine::SceneTime::time() - _launchTime < CONTACT_GRACE) return;
  BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(e.visitorShape);
  if (!MissileSeesLivingEnemy(enemy)) return;
  // While it has a target, the missile passes through other enemies; without one, any visible
  // enemy sets it off.
  if (_target && _target.Get() != enemy) return;
  Explode();
}

void MissileController::PathEffects() {
  if (!_profile.hasIgniteOnPath && !_profile.hasDamageOnPath) return;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), transform()->position(), _pathDamageCheckRadius,
                                       PhysicsLayerMapping::HitEnemyFilter, _queryHits);
  auto* damage = FindBattleService<DamageCalculationManager>();
  for (const engine::PhysicsShape& shape : _queryHits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // The set is cleared by ResetWeapon and not between frames, so path effects reach each enemy
    // at most once per flight.
    if (!MissileSeesLivingEnemy(enemy) || !_hitEnemiesOnPath.Insert(enemy)) continue;
    if (damage == nullptr) return;
    const DamageResult r = damage->CalculateUnitDamage(EUnitType::Turret, 1.0f, 0.0f, enemy->Position());
    if (_profile.hasIgniteOnPath) Ignite(enemy, 1.0f, r.finalDamage * 0.25f);
    // The ignite just applied may already have ended the enemy, so it is tested again. With a
    // final damage of 100 and a path multiplier of 0.5, the hit is 100 * 0.5 * 0.25 = 12.5.
    if (_profile.hasDamageOnPath && MissileSeesLivingEnemy(enemy)) {
      enemy->TakeDamage(r.finalDamage * _profile.pathDamageMultiplier * 0.25f, _unitRace, r.isCritical, EUnitType::Turret, {});
    }
  }
}

// --- explosion ---------------------------------------------------------------------------------

bool MissileController::IsInExplosionRange(const BaseEnemyController& enemy, engine::Vector2 center) const {
  const engine::Vector2 position = enemy.Position();
  const float radius = enemy.GetColliderRadius();
  const engine::Vector2 offset = center - position;
  // Measures to the near edge of the enemy's collider, so large enemies are caught from further
  // away. With explosion radius 1.7 and multiplier 2 the reach is 1.0; an enemy of radius 0.3 at
  // distance 1.2 has its edge at 0.9 and is hit.
  const engine::Vector2 edge = offset.magnitude() > radius ? position + MissileNormalised(offset) * radius : position;
  return (center - edge).magnitude() <= _profile.explosionRadius * (_profile.explosionRangeMultiplier * 0.5f) / 1.7f;
}

void MissileController::Explode() {
  if (_currentState == EMissileState::Exploding) return;
  // Set before any damage, so contacts or attacks set off by the explosion cannot start a second
  // one or end the use halfway.
  _currentState = EMissileState::Exploding;
  const engine::Vector2 at = transform()->position();
  if (_profile.isSmall) {
    // The test against zero comes first, so a chance of 0 cannot succeed on a roll of exactly 0. A
    // small missile that fails the roll hits one enemy and skips the area damage, sound and
    // follow-ups.
    const bool explodes = _profile.smallMissileExplosionChance > 0.0f &&
                          UnitController::BattleRandom().Value() <= _profile.smallMissileExplosionChance;
    if (!explodes) {
      NearestEnemyDirectHit(at);
      EndUse();
      return;
    }
  }
  if (TurretController* turret = Turret()) turret->NoteExplosion();
  _explodeHitEnemies.clear();
  BaseEnemyController* target = _target.Get();
  if (MissileSeesLivingEnemy(target) && (target->Position() - at).magnitude() <= DIRECT_HIT_RANGE) {
    // The target can be hit twice: here directly, and again by AreaDamage if it survives and lies
    // in range.
    DirectHit(target);
    _explodeHitEnemies.push_back(target);
  }
  AreaDamage(at);
  // Adds the area's enemies without repeating the direct target, so the turret gets a count of
  // distinct enemies. Some may be dead by now; the pointers are just compared, not used.
  for (BaseEnemyController* enemy : _enemiesInRange) {
    if (std::find(_explodeHitEnemies.begin(), _explodeHitEnemies.end(), enemy) == _explodeHitEnemies.end()) {
      _explodeHitEnemies.push_back(enemy);
    }
  }
  // Chained missiles count as main ones here; their own flag matters in RunFollowUps, where it
  // stops further chaining.
  const bool mainOrChained = !_profile.isSmall && !_profile.isSuper;
  if (mainOrChained && !_explodeHitEnemies.empty()) {
    if (TurretController* turret = Turret()) turret->OnMainMissileHit(static_cast<int32_t>(_explodeHitEnemies.size()), at);
  }
  if (auto* effects = FindBattleService<EffectManager>()) {
    if (_profile.isSuper) {
      effects->PlayEffectAsync(EEffectType::VFX_Turret_Skin_Explosion, engine::Vector3(at)).Forget();
    } else {
      const float scale = _profile.explosionRadius * _profile.explosionRangeMultiplier / 1.5f;
      effects->PlayEffectWithScaleAsync(EEffectType::TurretHitExplosion, engine::Vector3(at), {scale, scale, scale}).Forget();
    }
  }
  AudioUtils::RequestPlaySFX("TurretHit", _profile.isSmall ? 0.5f : 1.0f, 1.0f);
  // Follow-ups need the turret and profile, so they run before EndUse, whose hook clears the
  // turret reference.
  RunFollowUps(at);
  EndUse();
}

void MissileController::RunFollowUps(engine::Vector2 at) {
  TurretController* turret = Turret();
  if (turret == nullptr) return;
  const bool mainOrChained = !_profile.isSmall && !_profile.isSuper;
  if (mainOrChained) turret->CreateSmallMissiles(at);
  if (_profile.isSmall && _profile.smallMissileChainChance > 0.0f &&
      UnitController::BattleRandom().Value() <= _profile.smallMissileChainChance) {
    turret->CreateSingleChainSmallMissile(at);
  }
  // Chained missiles are excluded, so a chain cannot feed itself.
  if (!_profile.isSmall && !_profile.isChained && !_hasAlreadyChained) {
    if (auto* chips = FindBattleService<ChipEffectManager>()) {
      for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Turret)) {
        if (effect.effectType != EChipEffectType::TurretMissileChainOnHit) continue;
        // The effect value is a percentage: 30 passes for rolls up to 30 out of 100. The loop goes
        // on after a success, so several such effects each get their own roll.
        if (effect.effectValue < UnitController::BattleRandom().Range(0.0f, 100.0f)) continue;
        _hasAlreadyChained = true;
        turret->CreateChainedMissilesAtPosition(at, engine::SaturateFloatToInt32(effect.subEffectValue));
      }
    }
  }
  // Burn areas and whirlpools follow small and super missiles too, while the delayed explosion is
  // kept for main and chained ones.
  if (turret->HasBurnAfterExplosion()) turret->CreateBurnArea(at);
  if (turret->HasWhirlpoolOnExplosion()) turret->CreateWhirlpoolOnExplosion(at);
  if (mainOrChained && turret->HasDelayedExplosion()) turret->CreateDelayedExplosion(at);
}

void MissileController::DirectHit(BaseEnemyController* enemy) {
  if (enemy == nullptr || !engine::IsAlive(enemy) || !enemy->IsAlive()) return;
  TurretController* turret = Turret();
  auto* damage = FindBattleService<DamageCalculationManager>();
  if (turret == nullptr) {
    RLog::LogError("터렛의 직격 피해 계산 실패 - TurretController is null");
    return;
  }
  if (damage == nullptr) {
    RLog::LogError("터렛의 직격 피해 계산 실패 - DamageCalculationManager is null");
    return;
  }
  const DamageResult r =
      damage->CalculateUnitDamage(EUnitType::Turret, _profile.damagePercentageModifier, 0.0f, enemy->Position());
  float dealt = r.finalDamage;
  // The factors multiply: a final damage of 100 with a turret multiplier of 1.2 gives 60 for a
  // small missile.
  if (std::abs(turret->CurrentDirectDamageMultiplier() - 1.0f) > 1e-6f) dealt *= turret->CurrentDirectDamageMultiplier();
  if (_profile.isSmall) dealt *= 0.5f;
  if (_profile.isSuper) dealt *= _profile.superDirectDamageMultiplier;
  enemy->TakeDamage(dealt, _unitRace, r.isCritical, EUnitType::Turret, {});
}

void MissileController::NearestEnemyDirectHit(engine::Vector2 at) {
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), at, NEAREST_HIT_RADIUS,
                                       PhysicsLayerMapping::HitEnemyFilter, _queryHits);
  BaseEnemyController* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (const engine::PhysicsShape& shape : _queryHits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (!MissileSeesLivingEnemy(enemy)) continue;
    const float distance = (enemy->Position() - at).magnitude();
    if (distance < best) {
      best = distance;
      nearest = enemy;
    }
  }
  // With no enemy in reach this passes null, which DirectHit ignores.
  DirectHit(nearest);
}

void MissileController::AreaDamage(engine::Vector2 center) {
  // Cleared before the early returns, because Explode reads the enemy list afterwards and must not
  // see that of an earlier explosion.
  _enemiesInRange.clear();
  _killedPositions.clear();
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    // The targets are fixed before any damage is dealt, so deaths and their side effects cannot
    // disturb the walk through the detected enemies.
    if (MissileSeesLivingEnemy(enemy) && IsInExplosionRange(*enemy, center)) _enemiesInRange.push_back(enemy);
  }
  if (_enemiesInRange.empty()) return;
  TurretController* turret = Turret();
  auto* chips = FindBattleService<ChipEffectManager>();
  const std::vector<AppliedChipEffect> effects =
      chips != nullptr ? chips->GetAppliedEffects(EUnitType::Turret) : std::vector<AppliedChipEffect>{};
  for (BaseEnemyController* enemy : _enemiesInRange) {
    // Damage to an earlier enemy may have ended this one since the list was built.
    if (!engine::IsAlive(enemy) || !enemy->IsAlive()) continue;
    const float healthBefore = enemy->CurrentHealth;
    float dealt =
        turret != nullptr ? turret->CalculateExplosionDamage(_profile.damagePercentageModifier, enemy->Position()) : 0.0f;
    if (_profile.isSmall) dealt *= 0.5f;
    if (_profile.isSuper) dealt *= _profile.superExplosionDamageMultiplier;
    // Taken before the damage, since a killed enemy may no longer be there to ask.
    const engine::Vector2 position = enemy->Position();
    enemy->TakeDamage(dealt, _unitRace, false, EUnitType::Turret, {});
    if (!engine::IsAlive(enemy) || !enemy->IsAlive()) {
      // Just enemies that still had health before this hit count as kills of this explosion.
      if (healthBefore > 0.0f) _killedPositions.push_back(position);
      continue;
    }
    for (const AppliedChipEffect& effect : effects) {
      // An effect value of 10 doubles the ignite duration. Only survivors get this far, as the
      // killed were skipped above.
      if (effect.effectType == EChipEffectType::TurretIgniteDuration) Ignite(enemy, effect.effectValue / 5.0f, dealt);
    }
    if (_profile.hasIgniteEffect) Ignite(enemy, 1.0f, dealt);
  }
  // Kill effects wait until all damage is dealt, so lightning and new missiles do not interfere
  // with the loop above.
  if (turret != nullptr) {
    if (_profile.hasLightningOnKill) {
      for (engine::Vector2 position : _killedPositions) turret->TriggerLightningOnKill(position);
    }
    for (engine::Vector2 position : _killedPositions) turret->TriggerSmallMissilesOnKill(position);
  }
  // The early return for an empty list means this second blast needs at least one enemy caught by
  // the first.
  if (_profile.hasIntenseExplosion && !_profile.isSmall) IntenseExplosion(center);
}

void MissileController::Ignite(BaseEnemyController* enemy, float durationMultiplier, float sourceDamage) {
  if (!engine::IsAlive(enemy) || !enemy->IsAlive()) return;
  bool burned = false;
  if (auto* chips = FindBattleService<ChipEffectManager>()) {
    for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Turret)) {
      if (effect.effectType != EChipEffectType::TurretMaxHealthBurn) continue;
      // Set even when the enemy has no debuff controller: owning the max-health burn replaces the
      // normal ignite in either case.
      burned = true;
      if (DebuffController* debuffs = enemy->GetDebuffController()) {
        debuffs->ApplyMaxHealthBurnDebuff(effect.effectValue, effect.subEffectValue, sourceDamage, nullptr);
      }
    }
  }
  if (!burned) enemy->ApplyDebuff(EDebuffType::Ignite, durationMultiplier, 1, sourceDamage, Turret());
}

void MissileController::IntenseExplosion(engine::Vector2 center) {
  TurretController* turret = Turret();
  if (turret == nullptr) return;
  const float damage = turret->CalculateExplosionDamage(_profile.damagePercentageModifier, center);
  // With explosion radius 2 and multiplier 1 this gives 2 * 0.5 * 1.5 = 1.5.
  const float radius = _profile.explosionRadius * (_profile.explosionRangeMultiplier * 0.5f) * 1.5f;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), center, radius, PhysicsLayerMapping::HitEnemyFilter,
                                       _queryHits);
  bool hit = false;
  for (const engine::PhysicsShape& shape : _queryHits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // The overlap query also finds enemies touched just at their edge; this distance check keeps
    // those whose centre is inside the radius.
    if (!MissileSeesLivingEnemy(enemy) || (enemy->Position() - center).magnitude() > radius) continue;
    enemy->TakeDamage(damage * 1.5f, _unitRace, false, EUnitType::Turret, {});
    hit = true;
  }
  // Without a hit there is no second effect or sound.
  if (!hit) return;
  if (auto* effects = FindBattleService<EffectManager>()) {
    const float scale = _profile.explosionRadius * _profile.explosionRangeMultiplier * 1.5f / 1.5f;
    effects->PlayEffectWithScaleAsync(EEffectType::TurretHitExplosion, engine::Vector3(center), {scale, scale, scale})
        .Forget();
  }
  AudioUtils::RequestPlaySFX("TurretHit", 0.5f, 1.0f);
}

}  // namespace game
