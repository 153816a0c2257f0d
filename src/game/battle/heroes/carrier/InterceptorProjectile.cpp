/*
 * Flies the interceptor's shots and its pulse waves in a straight line and turns contact with
 * enemies into damage, chip effects and debuffs. Both are pooled: ResetWeapon clears the last use,
 * Initialize aims the projectile and builds its physics body, TickWeapon moves it and OnEndUse
 * releases the body. A shot finds enemies through trigger events and, on long steps, a sweep; both
 * paths meet in HitEnemy, where the set of enemies already hit stops a second hit. A shot ends
 * when its penetration is spent, while a pulse pierces without limit and ends by time or distance.
 * Shots call back into their interceptor for evolution, pulses and splits, so that reference may
 * be gone by the time they land.
 */
#include "game/battle/heroes/carrier/InterceptorProjectile.h"

#include <algorithm>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/carrier/InterceptorController.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

namespace {

// An enemy that fails this test is passed without being recorded as hit, so it costs the shot no
// penetration.
bool CarrierShotSeesEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->IsAlive() && !enemy->IsInPool() && !enemy->IsStealthed();
}

}  // namespace

// --- the interceptor's shot --------------------------------------------------------------------

void InterceptorProjectile::Awake() {
  HeroWeapon<InterceptorProjectile>::Awake();
  HeroTrails::Collect(*gameObject(), _trailRenderers);
  HeroTrails::Reset(_trailRenderers, false);
}

// Clears both callbacks, so a launcher has to set them after the shot is taken from the pool.
// Initialize leaves them alone.
void InterceptorProjectile::ResetWeapon() {
  gameObject()->SetActive(true);
  HeroTrails::Reset(_trailRenderers, false);
  _hitEnemies.Clear();
  _onEnemyKillCallback = nullptr;
  _onFirstHitCallback = nullptr;
  _interceptorController = nullptr;
  _splitOnHitChance = 0.0f;
  _isSplitProjectile = false;
  _penetrationCount = 0;
  _direction = {};
  _storedDamageResult = DamageResult{};
}

// Drops the callbacks and the owner here as well as in ResetWeapon, so a shot waiting in the pool
// holds on to nothing from its last launch.
void InterceptorProjectile::OnEndUse() {
  HeroTrails::Reset(_trailRenderers, false);
  _onEnemyKillCallback = nullptr;
  _onFirstHitCallback = nullptr;
  _interceptorController = nullptr;
  _splitOnHitChance = 0.0f;
  _isSplitProjectile = false;
  ReleaseBodies();
}

void InterceptorProjectile::ReleaseBodies() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

// The body is created at the transform's current position, so the caller must place the shot
// before this call; the pulse's Initialize takes its start as an argument instead.
void InterceptorProjectile::Initialize(engine::Vector2 direction, EUnitRaceType race, int32_t penetrationCount, const DamageResult& damage,
                                       InterceptorController* owner, float splitOnHitChance, bool isSplitProjectile,
                                       BaseEnemyController* exclude) {
  _direction = HeroFacing::SafeNormalized(direction);
  _raceType = race;
  _penetrationCount = penetrationCount;
  _spawnTime = engine::SceneTime::time();
  _interceptorController = engine::Ref<InterceptorController>(owner);
  _storedDamageResult = damage;
  _splitOnHitChance = splitOnHitChance;
  _isSplitProjectile = isSplitProjectile;
  _hitEnemies.Clear();
  // Entering the excluded enemy as already hit makes both the trigger path and the sweep skip it.
  // A split shot starts at the enemy that caused it and would otherwise strike it at once.
  if (exclude != nullptr) _hitEnemies.Insert(exclude);
  // A zero direction has no angle, so the rotation is kept; such a shot stays in place until its
  // lifetime runs out.
  if (_direction.sqrMagnitude() > 0.0f) HeroFacing::Face(*transform(), _direction, -90.0f);
  HeroTrails::Reset(_trailRenderers, true);
  // Frees a body left from an earlier Initialize, so calling it twice in one use does not leave
  // two bodies behind.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), transform()->position(), HitRadius,
                                                                    true, PhysicsLayerMapping::Marine, {}, nullptr, this);
  _body = body;
  _shape = shape;
  // Trigger events must be switched on and aimed at this object, or OnTriggerBegin2D is not
  // reached and short steps, which skip the sweep, would hit nothing.
  if (_shape.IsValid()) {
    _shape.SetTriggerEvents(true);
    _shape.SetCallbackTarget(engine::Ref<engine::Object>(this));
  }
}

void InterceptorProjectile::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  // An event may arrive after the shot has already ended in the same frame.
  if (!IsInUse()) return;
  BaseEnemyController* enemy = nullptr;
  if (LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy) && enemy->IsAlive()) HitEnemy(enemy);
}

// Finds the point of the segment nearest to the given point and compares distances. From (0,0) to
// (4,0) with point (1,1), t = 4 / 16 = 0.25, the nearest point is (1,0) and the distance 1. For
// (6,0), t = 1.5 is clamped to 1, so the distance is 2, measured from the segment's end. A
// zero-length step leaves t at 0 and tests the start.
bool InterceptorProjectile::DidPassThrough(engine::Vector2 from, engine::Vector2 to, engine::Vector2 point, float radius) {
  const engine::Vector2 segment = to - from;
  const float lengthSqr = segment.sqrMagnitude();
  float t = 0.0f;
  if (lengthSqr > 0.0f) t = std::clamp(engine::Vector2::Dot(point - from, segment) / lengthSqr, 0.0f, 1.0f);
  return ((from + segment * t) - point).magnitude() <= radius;
}

void InterceptorProjectile::TickWeapon() {
  if (engine::SceneTime::time() - _spawnTime > _maxLifetime) {
    EndUse();
    return;
  }
  const engine::Vector2 from = transform()->position();
  const engine::Vector2 to = from + _direction * (_moveSpeed * engine::Time::deltaTime());
  transform()->SetPosition(to);
  // A step longer than the check radius could jump over an enemy between two physics positions, so
  // only such steps pay for the sweep.
  if ((to - from).magnitude() > SweepCheckRadius) SweptTest(from, to);
  // The sweep may have ended the shot and released its body, hence the check before syncing.
  if (IsInUse()) LowLevelPhysicsHelper::SyncBodyToTransform(_body, to);
}

void InterceptorProjectile::SweptTest(engine::Vector2 from, engine::Vector2 to) {
  static thread_local std::vector<engine::PhysicsShape> hits;
  // The circle around the midpoint encloses the whole swept path: a step from (0,0) to (2,0) gives
  // centre (1,0) and radius 1 + SweepCheckRadius. It also catches enemies beside the path, which
  // DidPassThrough then sorts out.
  const float radius = (to - from).magnitude() * 0.5f + SweepCheckRadius;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), (from + to) * 0.5f, radius, PhysicsLayerMapping::HitEnemyFilter,
                                       hits);
  // Targets are gathered first and hit afterwards, so the shared hits buffer is no longer being
  // read while HitEnemy runs callbacks and spawns.
  std::vector<BaseEnemyController*> found;
  for (const engine::PhysicsShape& shape : hits) {
    auto* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (CarrierShotSeesEnemy(enemy) && !_hitEnemies.Contains(enemy) && DidPassThrough(from, to, enemy->Position(), SweepCheckRadius) &&
        std::find(found.begin(), found.end(), enemy) == found.end()) {
      found.push_back(enemy);
    }
  }
  for (BaseEnemyController* enemy : found) {
    HitEnemy(enemy);
    // Once the penetration is spent the shot is back in its pool, and the remaining enemies must
    // not be hit.
    if (!IsInUse()) return;
  }
}

void InterceptorProjectile::HitEnemy(BaseEnemyController* enemy) {
  if (!IsInUse() || !CarrierShotSeesEnemy(enemy) || _hitEnemies.Contains(enemy)) return;
  // Recorded before any damage or callback, so a nested call for the same enemy returns at the
  // guard above.
  _hitEnemies.Insert(enemy);
  if (_hitEnemies.Count() == 1 && _onFirstHitCallback) _onFirstHitCallback(enemy);
  const engine::Vector2 at = transform()->position();
  const bool wasAlive = enemy->IsAlive();
  enemy->TakeDamage(_storedDamageResult.finalDamage, _raceType, _storedDamageResult.isCritical, EUnitType::Carrier, engine::Vector2{});
  // Reports a kill only when this very hit took the enemy from alive to dead.
  if (wasAlive && !enemy->IsAlive() && _onEnemyKillCallback) _onEnemyKillCallback(enemy);
  InterceptorController* owner = _interceptorController.Get();
  const bool chips = FindBattleService<ChipEffectManager>() != nullptr;
  if (owner != nullptr && owner->IsActive() && chips) {
    // The chip's total is the chance in percent and its sub total the stage to reach. With a total
    // of 20, a roll of 15 evolves the interceptor and a roll of 21 does not. Only stage 1
    // qualifies, and the roll is drawn last, so no random number is used when evolution is
    // impossible.
    const float evolution = HeroSetup::ChipTotal(EUnitType::Carrier, EChipEffectType::CarrierInterceptorEvolution);
    const int32_t stage = static_cast<int32_t>(HeroSetup::ChipSubTotal(EUnitType::Carrier, EChipEffectType::CarrierInterceptorEvolution));
    if (owner->CurrentStage() == 1 && evolution > 0.0f && (stage == 2 || stage == 3) &&
        UnitController::BattleRandom().Range(0.0f, 100.0f) <= evolution) {
      owner->TryChipEvolution(stage);
    }
    // Rolled separately from the evolution, so one hit can cause both. Here the sub total is the
    // number of pulses, sent along the shot's own direction.
    const float pulse = HeroSetup::ChipTotal(EUnitType::Carrier, EChipEffectType::CarrierInterceptorPulseOnHit);
    const int32_t pulses = static_cast<int32_t>(HeroSetup::ChipSubTotal(EUnitType::Carrier, EChipEffectType::CarrierInterceptorPulseOnHit));
    if (pulse > 0.0f && pulses > 0 && UnitController::BattleRandom().Range(0.0f, 100.0f) <= pulse) {
      owner->TriggerPulseWaveMultiple(_direction, pulses);
    }
  }
  // The wound needs no interceptor: a shot still flying after its interceptor landed wounds too.
  if (chips && engine::IsAlive(enemy) && enemy->IsAlive()) {
    const float wounded = HeroSetup::ChipTotal(EUnitType::Carrier, EChipEffectType::CarrierInterceptorApplyWounded);
    if (wounded > 0.0f) enemy->ApplyDebuff(EDebuffType::Wounded, 1.0f, 1, _damage, nullptr, wounded, 1.0f);
  }
  // Read again because the damage, callbacks and chip effects above may have ended the owner or
  // this shot. Unlike the chip effects, a split does not ask for the owner to be active.
  owner = _interceptorController.Get();
  // Split shots never split again, which keeps one hit from setting off an endless chain. The
  // chance is a fraction from 0 to 1, not a percentage like the chip chances.
  if (!_isSplitProjectile && _splitOnHitChance > 0.0f && owner != nullptr &&
      UnitController::BattleRandom().Range(0.0f, 1.0f) <= _splitOnHitChance) {
    owner->SpawnSplitProjectiles(at, _direction, _raceType, _storedDamageResult, enemy);
  }
  if (auto* effects = FindBattleService<EffectManager>()) effects->PlayEffectAsync(EEffectType::CarrierHitEffect, engine::Vector3(at)).Forget();
  // The count is the number of extra enemies: with 2, the first hit leaves 1, the second leaves 0
  // and the third ends the shot. With 0 the first hit ends it.
  if (_penetrationCount < 1) {
    EndUse();
  } else {
    --_penetrationCount;
  }
}

// --- the pulse ---------------------------------------------------------------------------------

void PulseProjectile::OnEndUse() {
  ReleaseBodies();
  _hitEnemies.Clear();
  _isMoving = false;
  _traveledDistance = _maxLifetime = _elapsed = 0.0f;
  _damageMultiplier = 1.0f;
}

void PulseProjectile::ReleaseBodies() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

void PulseProjectile::ResetWeapon() {
  gameObject()->SetActive(true);
  _hitEnemies.Clear();
  _isMoving = true;
  _traveledDistance = _maxLifetime = _elapsed = 0.0f;
  _damageMultiplier = 1.0f;
  _hits = 0;
}

// A lifetime above 0 makes the pulse stop by time and ignore its travel distance; 0 or less makes
// it stop by distance.
void PulseProjectile::Initialize(bool hasSlowEffect, EUnitRaceType race, const DamageResult& damage, engine::Vector2 start,
                                 engine::Vector2 direction, float plainDamage, float lifetime, float damageMultiplier) {
  _startPosition = start;
  _direction = HeroFacing::SafeNormalized(direction);
  _damage = plainDamage;
  _hasSlowEffect = hasSlowEffect;
  _unitRace = race;
  _isMoving = true;
  _traveledDistance = 0.0f;
  _hitEnemies.Clear();
  _storedDamageResult = damage;
  _maxLifetime = lifetime;
  _elapsed = 0.0f;
  _damageMultiplier = damageMultiplier;
  transform()->SetPosition(start);
  _cachedBodyOffset = _direction * _bodyForwardOffset;
  if (_direction.sqrMagnitude() > 0.0f) HeroFacing::Face(*transform(), _direction, -90.0f);
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), GetBodyPosition(start), _damageRadius,
                                                                    true, PhysicsLayerMapping::Marine, {}, nullptr, this);
  _body = body;
  _shape = shape;
}

// The stop is decided before the hits are searched, yet the last step still deals its damage. The
// capsule spans the old and new body positions, so a fast pulse skips nobody in between.
void PulseProjectile::TickWeapon() {
  if (!_isMoving) return;
  const float dt = engine::Time::deltaTime();
  const engine::Vector2 from = transform()->position();
  const engine::Vector2 to = from + _direction * (_moveSpeed * dt);
  transform()->SetPosition(to);
  bool stop = false;
  if (_maxLifetime > 0.0f) {
    _elapsed += dt;
    stop = _elapsed >= _maxLifetime;
  } else {
    _traveledDistance += _moveSpeed * dt;
    stop = _traveledDistance >= _moveDistance;
  }
  static thread_local std::vector<engine::PhysicsShape> hits;
  LowLevelPhysicsHelper::OverlapCapsule(engine::PhysicsWorld::Default(), GetBodyPosition(from), GetBodyPosition(to), _damageRadius,
                                        PhysicsLayerMapping::HitEnemyFilter, hits);
  std::vector<BaseEnemyController*> found;
  for (const engine::PhysicsShape& shape : hits) {
    auto* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // HitEnemy does not check for repeats here, so this filter alone keeps an enemy with several
    // shapes, or one struck on an earlier tick, from being hit twice.
    if (engine::IsAlive(enemy) && enemy->IsAlive() && !_hitEnemies.Contains(enemy) &&
        std::find(found.begin(), found.end(), enemy) == found.end()) {
      found.push_back(enemy);
    }
  }
  for (BaseEnemyController* enemy : found) {
    // An earlier hit in this loop may have brought down a later enemy, so each is checked again.
    if (engine::IsAlive(enemy) && enemy->IsAlive()) HitEnemy(*enemy);
  }
  LowLevelPhysicsHelper::SyncBodyToTransform(_body, GetBodyPosition(to));
  if (stop) {
    // Cleared first, so later ticks return at once: the pulse deals no more damage while it waits,
    // and the return is started once.
    _isMoving = false;
    ReturnAfterStop(UseNumber()).Forget();
  }
}

void PulseProjectile::HitEnemy(BaseEnemyController& enemy) {
  _hitEnemies.Insert(&enemy);
  // A base attack power above 0 marks a calculated result; without one the plain damage is used
  // and the hit is never critical. With a multiplier of 1.5, a stored 40 deals 60, while a plain
  // 10 deals 15. The slow below is given the plain damage without the multiplier.
  const bool stored = _storedDamageResult.calculationData.baseAttackPower > 0.0f;
  const float damage = (stored ? _storedDamageResult.finalDamage : _damage) * _damageMultiplier;
  const bool critical = stored && _storedDamageResult.isCritical;
  ++_hits;
  enemy.TakeDamage(damage, _unitRace, critical, EUnitType::Carrier, engine::Vector2{});
  if (_hasSlowEffect) enemy.ApplyDebuff(EDebuffType::Slow, 1.0f, 1, _damage, nullptr, std::nullopt, 1.0f);
}

// Waits 100 ms of real time, so game speed does not stretch it. The reference covers the object
// being destroyed meanwhile, and the use number ties the return to the use that stopped, as the
// pulse may have been pooled and launched again.
engine::Task<> PulseProjectile::ReturnAfterStop(int32_t useNumber) {
  engine::Ref<PulseProjectile> self(this);
  co_await engine::Delay(100, engine::DelayType::Realtime);
  if (self) EndUse(useNumber);
}

}  // namespace game
