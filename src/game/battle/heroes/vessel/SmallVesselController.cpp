/*
 * Runs one flight of a pooled small vessel, from launch through bounces and hits to the end of its
 * lifetime. ResetWeapon clears what the last use left, then Initialize fills in the flight values,
 * creates the physics body and sets the flag without which TickWeapon returns at once. Each tick
 * moves the vessel first, by a circle cast or a plain step, and deals damage from the new
 * position. The heading, the exit flag and the hit times carry over from tick to tick.
 */
#include "game/battle/heroes/vessel/SmallVesselController.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/vessel/VesselController.h"
#include "game/battle/heroes/vessel/VesselScreenBounds.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/battle/vordan/BaseController.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;
using physics::WallBoundaryPhysicsBody;

namespace {

// Asked twice per enemy, when the targets are gathered and again just before the hit, because an
// earlier hit in the same pass may have changed the enemy's state. The engine check stands first
// so the member calls are skipped for an object it rejects.
bool SmallVesselSeesEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->IsAlive() && !enemy->IsInPool() && !enemy->IsBeingDestroyed();
}

}  // namespace

// Puts the lifetime multiplier back to 1, so a multiplier has to be applied after this and before
// Initialize. The hit times and the hit and reflection counts are cleared here alone; Initialize
// leaves them as they are.
void SmallVesselController::ResetWeapon() {
  gameObject()->SetActive(true);
  _isActive = false;
  _reflectionCount = 0;
  _lastReflectionFrame = -1;
  _startedInsideBase = _hasExitedBase = false;
  _moveDirection = {};
  _hits = 0;
  _smallVesselLifetimeMultiplier = 1.0f;
  _currentSkinId.reset();
  transform()->SetRotation(0.0f);
  _enemyLastDamageTime.Clear();
  SetExpandGasActive(false);
  DestroyBody();
}

void SmallVesselController::Awake() {
  HeroWeapon<SmallVesselController>::Awake();
  _cachedAudioSources = VesselSkinHelper::CollectAudioSources(*gameObject());
}

void SmallVesselController::StopEffects() {
  SetExpandGasActive(false);
  VesselSkinHelper::StopPlayingSounds(_cachedAudioSources);
}

void SmallVesselController::OnEndUse() {
  _isActive = false;
  StopEffects();
  DestroyBody();
  _vesselController = nullptr;
}

void SmallVesselController::ApplySkin(const std::optional<std::string>& skinId) {
  _currentSkinId = skinId;
  VesselSkinHelper::ApplySkinVisual(_defaultVisual.Get(), &_skinVisuals, skinId);
}

void SmallVesselController::DestroyBody() { LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape); }

// Reads the lifetime multiplier once, so a later change doesn't affect this flight: a duration of
// 4 with a multiplier of 1.5 gives 6 seconds. The position must already be set, since it decides
// whether the given direction is used or replaced by straight up.
void SmallVesselController::Initialize(float damage, float damageRadius, float moveSpeed, float duration, float damageInterval,
                                       engine::Vector2 direction, VesselController* vesselController, EUnitRaceType unitRace) {
  _vesselController = engine::Ref<VesselController>(vesselController);
  _currentDamageInterval = damageInterval;
  _currentDamage = damage * DamageRatio;
  _currentDamageRadius = damageRadius;
  _currentMoveSpeed = moveSpeed;
  _currentDuration = duration * _smallVesselLifetimeMultiplier;
  _unitRace = unitRace;
  _moveDirection = HeroFacing::SafeNormalized(direction);
  const engine::Vector2 here = transform()->position();
  _startedInsideBase = LowLevelPhysicsHelper::IsInsideBase(here);
  _hasExitedBase = !_startedInsideBase;
  if (_startedInsideBase) _moveDirection = {0.0f, 1.0f};
  transform()->SetLocalScale({1.0f, 1.0f});
  HeroFacing::Face(*transform(), _moveDirection, -90.0f);
  // A repeated Initialize would otherwise overwrite the handles of a body that still exists.
  DestroyBody();
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), here, VesselCollisionRadius,
                                                                    true, PhysicsLayerMapping::Marine, {}, nullptr, this);
  _physicsBody = body;
  _physicsShape = shape;
  _isActive = true;
  _spawnTime = _lastWallCheckTime = engine::SceneTime::time();
  SetExpandGasActive(true);
}

// The child is looked up until it is found and then kept; a template without one simply shows no
// gas.
void SmallVesselController::SetExpandGasActive(bool active) {
  if (_expandGasEffect == nullptr) {
    engine::Transform* found = transform()->Find("ExpandGasEffect");
    if (found == nullptr) return;
    _expandGasEffect = found->gameObject();
  }
  if (active) _expandGasEffect->transform()->SetLocalScale({ExpandGasScale, ExpandGasScale});
  if (_expandGasEffect->activeSelf() != active) _expandGasEffect->SetActive(active);
}

void SmallVesselController::TickWeapon() {
  if (!_isActive) return;
  const float now = engine::SceneTime::time();
  if (now - _spawnTime > _currentDuration) {
    EndUse();
    return;
  }
  // Set again each tick, so a turn toward the origin can't bend the path before the vessel is out.
  if (_startedInsideBase && !_hasExitedBase) _moveDirection = {0.0f, 1.0f};
  const float distance = _currentMoveSpeed * engine::Time::deltaTime();
  // After a reflection the cast has already placed the vessel, and the rest of this frame's
  // distance is dropped.
  if (!TryHandleReflectionByCast(distance)) transform()->SetPosition(transform()->position() + _moveDirection * distance);
  HeroFacing::Face(*transform(), _moveDirection, -90.0f);
  LowLevelPhysicsHelper::SyncBodyToTransform(_physicsBody, transform()->position());
  CheckWallPenetration();
  // Latched: flying back over the Vordan doesn't bring the straight-up rule back. Tested after the
  // move, so reflections begin on the following tick.
  if (!_hasExitedBase && !LowLevelPhysicsHelper::IsInsideBase(transform()->position())) _hasExitedBase = true;
  ApplyDamageToNearbyEnemies();
}

bool SmallVesselController::TryHandleReflectionByCast(float moveDistance) {
  // While the vessel is still leaving the Vordan no cast is made, so the outline can't turn it
  // back inside.
  if (moveDistance <= 0.0f || _lastReflectionFrame == engine::Time::frameCount() || (_startedInsideBase && !_hasExitedBase)) {
    return false;
  }
  auto hit = LowLevelPhysicsHelper::CastCircle(engine::PhysicsWorld::Default(), transform()->position(), VesselCollisionRadius,
                                               _moveDirection, moveDistance, PhysicsLayerMapping::HitWallBaseFilter);
  if (!hit || !hit->shape.IsValid() || !hit->shape.body().IsValid()) return false;
  if (LowLevelPhysicsHelper::GetOwner<WallBoundaryPhysicsBody>(hit->shape) == nullptr &&
      LowLevelPhysicsHelper::GetOwner<BaseController>(hit->shape) == nullptr) {
    return false;
  }
  engine::Vector2 n = hit->normal;
  // A normal shorter than 0.01 gives no usable direction; the reversed heading sends the vessel
  // straight back.
  if (n.sqrMagnitude() < 0.0001f) n = -HeroFacing::SafeNormalized(_moveDirection);
  // Mirrors the heading on the surface: (0.6, 0.8) against the normal (0, -1) has a dot product of
  // -0.8 and becomes (0.6, -0.8).
  _moveDirection = HeroFacing::SafeNormalized(_moveDirection - n * (2.0f * engine::Vector2::Dot(_moveDirection, n)));
  ++_reflectionCount;
  _lastReflectionFrame = engine::Time::frameCount();
  // The centre goes 0.25 off the contact point, radius plus skin, so the next cast starts clear of
  // the surface.
  transform()->SetPosition(hit->point + n * (VesselCollisionRadius + ReflectionSkin));
  return true;
}

void SmallVesselController::CheckWallPenetration() {
  const engine::Vector2 p = transform()->position();
  if (CheckVesselOffScreen(p, OffScreenMargin, WallPenetrationCheckTime, _lastWallCheckTime) == EVesselScreenCheck::OffScreen) {
    // The move is already done, so the new heading counts from the next tick.
    _moveDirection = VesselTowardOrigin(p, _moveDirection);
  }
}

void SmallVesselController::ApplyDamageToNearbyEnemies() {
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const engine::Vector2 here = transform()->position();
  const float now = engine::SceneTime::time();
  // Spent entries go, and with them every dead or gone enemy; a living one needs none to be hit.
  _enemyLastDamageTime.ForgetOlderThan(now, _currentDamageInterval);
  _enemiesInRadiusCache.clear();
  // Targets are gathered before any is hit, so damage and kill reports don't run while the
  // detected list is being walked.
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (SmallVesselSeesEnemy(enemy) && (enemy->Position() - here).magnitude() <= _currentDamageRadius) {
      _enemiesInRadiusCache.push_back(enemy);
    }
  }
  for (BaseEnemyController* enemy : _enemiesInRadiusCache) {
    if (!SmallVesselSeesEnemy(enemy) || !_enemyLastDamageTime.Ready(enemy, now, _currentDamageInterval)) continue;
    const engine::Vector2 at = enemy->Position();
    enemy->TakeDamage(_currentDamage, _unitRace, false, EUnitType::Vessel, engine::Vector2{});
    ++_hits;
    if (auto* effects = FindBattleService<EffectManager>()) effects->PlayEffectAsync(EEffectType::VFX_Vessel_Hit, engine::Vector3(at)).Forget();
    AudioUtils::RequestPlaySFX("VesselHit", 0.2f, 1.0f);
    _enemyLastDamageTime.Record(enemy, now);
    if (!enemy->IsAlive()) {
      if (VesselController* owner = _vesselController.Get()) owner->OnEnemyKilledByVessel(enemy, here);
    }
    // A hit or a kill report may end this vessel's use; the remaining enemies are then left alone.
    if (!IsInUse()) return;
  }
}

}  // namespace game
