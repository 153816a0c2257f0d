/*
 * Flies a pooled explosive shell and settles what it hits. Each tick moves the shell; contacts
 * come from the physics trigger or, on long steps, from a sweep along the path, and both end in
 * HitTarget. That deals the direct hit and then lets the shell fly on, ends it, or calls Explode,
 * which damages a fan of enemies through a MarauderFanBlast. The blast is a copy of the shot's
 * values, so the same code serves the delayed explosion after the shell has gone back. ResetWeapon
 * must run before the Initialize and Set calls, since it wipes what they store.
 */
#include "game/battle/heroes/marauder/ExplosiveProjectileController.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroKnockback.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/heroes/marauder/MarauderShockIgnite.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/ProjectileCollisionHelper.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;
using physics::ProjectileCollisionHelper;

namespace {

// Two different questions: whether the object still exists, and whether the enemy still has its
// life. A killed enemy can remain as an object for a while.
bool ShellSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

// A direct hit of the Marauder: the calculated hit with its critical roll when the owner and the
// damage calculation are at hand, else the shot's stored damage, never critical.
std::pair<float, bool> ShellDirectHitDamage(const engine::Ref<MarauderController>& owner, float multiplier, float stored,
                                            engine::Vector2 position) {
  auto* damage = FindBattleService<DamageCalculationManager>();
  if (!owner || damage == nullptr) return {stored, false};
  const DamageResult r = damage->CalculateUnitDamage(EUnitType::Marauder, multiplier, 0.0f, position);
  return {r.finalDamage, r.isCritical};
}

// The second blast, 1 s after the hit, from the values kept at the hit (never the pooled shot).
engine::Task<> ShellDelayedBlastAsync(MarauderFanBlast blast, engine::Vector2 hitPosition) {
  // Scaled time, so the delay stretches and halts with the game clock.
  co_await engine::Delay(ExplosiveProjectileController::DELAYED_EXPLOSION_MS, engine::DelayType::Scaled);
  // The reference is resolved only after the wait, because the enemy may have been removed during
  // it.
  BaseEnemyController* enemy = blast.directTarget.Get();
  // A target that died in the meantime cancels the whole second blast, the fan included.
  if (!ShellSeesLivingEnemy(enemy)) co_return;
  const auto [damage, critical] =
      ShellDirectHitDamage(blast.owner, blast.directHitDamageMultiplier, blast.directDamage, enemy->Position());
  enemy->TakeDamage(damage, blast.unitRace, critical, EUnitType::Marauder, {});
  // A list of its own: the shell's buffer may by now belong to another flight.
  std::vector<BaseEnemyController*> affected;
  // The fan opens from the original hit point even if the target has moved. Apply leaves out the
  // direct target, which was damaged just above.
  blast.Apply(hitPosition, affected);
}

}  // namespace

// --- the fan ---------------------------------------------------------------------------------

engine::Vector2 MarauderFanBlast::FanDirection(engine::Vector2 point) const {
  // Three choices in order: the flight direction, the line from the blast point to the enemy hit,
  // and finally +x. A hit position of exactly (0, 0) counts as not set.
  engine::Vector2 d = HeroFacing::SafeNormalized(direction);
  if (d.sqrMagnitude() == 0.0f && (hitEnemyPosition.x != 0.0f || hitEnemyPosition.y != 0.0f)) {
    d = HeroFacing::SafeNormalized(hitEnemyPosition - point);
  }
  if (d.sqrMagnitude() == 0.0f) d = {1.0f, 0.0f};
  return d;
}

// Compares the angle between the fan's axis and the enemy with half of fanAngle. With an axis of
// (1, 0) and 120 degrees, an enemy at offset (1, 1) lies at 45 and is inside, one at (0, 1) lies
// at 90 and is outside.
bool MarauderFanBlast::InFan(engine::Vector2 point, engine::Vector2 position) const {
  const engine::Vector2 d = FanDirection(point);
  const engine::Vector2 u = HeroFacing::SafeNormalized(position - point);
  const double lengths = static_cast<double>(d.magnitude()) * static_cast<double>(u.magnitude());
  // An enemy standing on the blast point has no direction; its angle stays 0 and it counts as
  // inside.
  double angle = 0.0;
  if (lengths >= 1e-15) {
    // Rounding can push the cosine slightly past 1, where acos gives NaN and the comparison below
    // would reject an enemy dead ahead.
    const double cosine = std::clamp((static_cast<double>(d.x) * u.x + static_cast<double>(d.y) * u.y) / lengths, -1.0, 1.0);
    angle = std::acos(cosine) * static_cast<double>(HeroFacing::DEGREES_PER_RADIAN);
  }
  return angle <= static_cast<double>(fanAngle) / 2.0;
}

// Each further enemy in the list takes more, up to the cap. With a bonus of 0.1 and a maximum of
// 0.25 the factors are 1, 1.1, 1.2, 1.25, 1.25; with both at 0 the factor stays 1.
float MarauderFanBlast::HitCountFactor(int32_t index) const {
  return std::min(1.0f + hitCountDamageBonus * static_cast<float>(index), 1.0f + maxHitCountDamage);
}

// Works in two passes, first collecting and then damaging, so that no enemy is hurt while the
// detection list is being walked. The caller gets the collected enemies back in affected, which
// Explode uses for its later steps.
void MarauderFanBlast::Apply(engine::Vector2 point, std::vector<BaseEnemyController*>& affected) const {
  // Cleared before the early return, so a caller never sees the enemies of an earlier blast.
  affected.clear();
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const BaseEnemyController* target = directTarget.Get();
  // The candidates are the listed enemies that still exist: one that died this frame stays on the
  // detection list until its next update and still takes its place in the hit count.
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (!engine::IsAlive(enemy) || enemy == target) continue;
    if ((enemy->Position() - point).magnitude() > radius || !InFan(point, enemy->Position())) continue;
    affected.push_back(enemy);
  }
  auto* damage = FindBattleService<DamageCalculationManager>();
  MarauderController* hero = owner.Get();
  for (size_t i = 0; i < affected.size(); ++i) {
    BaseEnemyController* enemy = affected[i];
    // Checked again because the damage dealt to earlier entries may have removed this one. It
    // still uses up its index in the hit count.
    if (!engine::IsAlive(enemy)) continue;
    // Position, debuff and health are read before the damage, since the enemy may be dead or gone
    // afterwards.
    const engine::Vector2 position = enemy->Position();
    const bool wasVulnerable = hero != nullptr && enemy->HasDebuff(EDebuffType::Vulnerable);
    const float healthBefore = enemy->CurrentHealth;
    // The explosion is calculated anew for each enemy's position; without the hero or the damage
    // manager the stored value is used.
    const float base = hero != nullptr && damage != nullptr
                           ? damage->CalculateExplosionDamage(EUnitType::Marauder, explosionDamageMultiplier, position)
                           : explosionDamage;
    enemy->TakeDamage(base * HitCountFactor(static_cast<int32_t>(i)), unitRace, EUnitType::Marauder, {});
    // Counts only a kill made by this very hit: health above 0 before, dead after. wasVulnerable
    // is true only with a hero, which is why hero needs no test of its own here.
    if (wasVulnerable && healthBefore > 0.0f && !enemy->IsAlive() && hero->RelicMineEnabled()) hero->CreateRelicMine(position);
    if (engine::IsAlive(enemy)) HeroKnockback::PushAwayFrom(*enemy, point, knockbackForce);
  }
}

// --- set-up ----------------------------------------------------------------------------------

void ExplosiveProjectileController::ResetWeapon() {
  // Puts a pooled shell back to its defaults. The shot kind, the penetrations, the hit list and
  // the damage multipliers matter most here, because the short Initialize leaves them alone.
  gameObject()->SetActive(true);
  _direction = {};
  _speed = 10.0f;
  _currentLifetime = _lifeTime;
  _previousPosition = transform()->position();
  _maxTravelDistance = _currentTravelDistance = 0.0f;
  _damage = _explosionDamage = 0.0f;
  _directHitDamageMultiplier = _explosionDamageMultiplier = _explosionRangeMultiplier = 1.0f;
  _unitRace = EUnitRaceType::Human;
  _explosionRadius = 2.0f;
  _fanAngle = 120.0f;
  _knockbackForce = 3.0f;
  _explosionPullForce = 0.0f;
  _hasHighEnergyExplosion = _hasDelayedExplosion = _hasVesselSpawn = false;
  _hitCountDamageBonus = _maxHitCountDamage = 0.0f;
  _isShockShot = _isPenetratingBuckshot = _isRelicShotgun = false;
  _penetrationCount = _remainingPenetrations = 0;
  _marauderController.Reset(nullptr);
  _targetEnemy.Reset(nullptr);
  _hitEnemyPosition = {};
  _hitEnemies.Clear();
  _isExploded = false;
  transform()->SetLocalScale({1.0f, 1.0f});
}

void ExplosiveProjectileController::Initialize(EUnitRaceType unitRace, float damage, float explosionDamage,
                                               engine::Vector2 direction, float speed, float explosionRadius,
                                               float fanAngle, float knockbackForce, float explosionRangeMultiplier) {
  _damage = damage;
  _explosionDamage = explosionDamage;
  _direction = HeroFacing::SafeNormalized(direction);
  _explosionRangeMultiplier = explosionRangeMultiplier;
  _speed = speed;
  _explosionRadius = explosionRadius;
  _fanAngle = fanAngle;
  _knockbackForce = knockbackForce;
  _unitRace = unitRace;
  _isExploded = false;
  _currentLifetime = _lifeTime;
  // Without an owner the hits fall back to the stored damage and explosionDamage; the longer
  // overload sets the owner afterwards.
  _marauderController.Reset(nullptr);
  _targetEnemy.Reset(nullptr);
  _hitEnemyPosition = {};
  _hasHighEnergyExplosion = _hasDelayedExplosion = _hasVesselSpawn = false;
  _hitCountDamageBonus = _maxHitCountDamage = 0.0f;
  // A zero direction gives no angle to face, so the rotation is left as it is.
  if (_direction.sqrMagnitude() > 0.0f) HeroFacing::Face(*transform(), _direction);
  // The sweep and the trigger body both start from the current transform, so the shell must be
  // placed before Initialize is called.
  _previousPosition = transform()->position();
  CreateTriggerBody();
}

void ExplosiveProjectileController::Initialize(MarauderController* owner, BaseEnemyController* target,
                                               bool hasHighEnergyExplosion, bool hasDelayedExplosion, bool hasVesselSpawn,
                                               EUnitRaceType unitRace, float damage, float explosionDamage,
                                               engine::Vector2 direction, float speed, float explosionRadius,
                                               float fanAngle, float knockbackForce, float hitCountDamageBonus,
                                               float maxHitCountDamage, float directHitMultiplier,
                                               float explosionMultiplier, float explosionRangeMultiplier) {
  // Has to come first: the short form clears the owner, the target, the explosion flags and the
  // hit count bonuses that are filled in below.
  Initialize(unitRace, damage, explosionDamage, direction, speed, explosionRadius, fanAngle, knockbackForce,
             explosionRangeMultiplier);
  _marauderController = engine::Ref<MarauderController>(owner);
  // Only a first value: HitTarget replaces it with the enemy really struck.
  _targetEnemy = engine::Ref<BaseEnemyController>(target);
  _hasHighEnergyExplosion = hasHighEnergyExplosion;
  _hasDelayedExplosion = hasDelayedExplosion;
  _hasVesselSpawn = hasVesselSpawn;
  _hitCountDamageBonus = hitCountDamageBonus;
  _maxHitCountDamage = maxHitCountDamage;
  _directHitDamageMultiplier = directHitMultiplier;
  _explosionDamageMultiplier = explosionMultiplier;
  HeroFacing::Face(*transform(), _direction);
}

// penetrationCount is the number of enemies passed before the one that stops the shell: with 2,
// the third hit is the last. maxTravelDistance matters only for penetrating buckshot, and 0 means
// no limit.
void ExplosiveProjectileController::SetShotKind(bool isShockShot, int32_t penetrationCount, float explosionPullForce,
                                                bool isPenetratingBuckshot, float maxTravelDistance) {
  _isShockShot = isShockShot;
  _penetrationCount = _remainingPenetrations = penetrationCount;
  _explosionPullForce = explosionPullForce;
  _isPenetratingBuckshot = isPenetratingBuckshot;
  _maxTravelDistance = maxTravelDistance;
  _currentTravelDistance = 0.0f;
}

void ExplosiveProjectileController::SetIgnoredEnemy(BaseEnemyController* enemy) {
  // An ignored enemy is simply listed as already hit, so both the sweep and HitTarget skip it. The
  // entry lasts until ResetWeapon or OnEndUse empties the list.
  if (enemy != nullptr) _hitEnemies.Insert(enemy);
}

void ExplosiveProjectileController::CreateTriggerBody() {
  // Releases the body of an earlier Initialize first; otherwise the old one would be left behind
  // in the physics world.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), transform()->position(),
                                                                    ProjectileCollisionRadius, true, PhysicsLayerMapping::Marine,
                                                                    {}, nullptr, this);
  _body = body;
  _shape = shape;
  _shape.SetCallbackTarget(engine::Ref<engine::Object>(this));
}

MarauderController* ExplosiveProjectileController::Owner() const { return _marauderController.Get(); }

// Takes a snapshot by value. It must be made before EndUse, which resets the owner, the target and
// the multipliers. After a hit, directTarget is the enemy just struck, so the fan does not damage
// it twice.
MarauderFanBlast ExplosiveProjectileController::FanBlast() const {
  MarauderFanBlast blast;
  blast.owner = _marauderController;
  blast.directTarget = _targetEnemy;
  blast.explosionDamage = _explosionDamage;
  blast.explosionDamageMultiplier = _explosionDamageMultiplier;
  blast.directDamage = _damage;
  blast.directHitDamageMultiplier = _directHitDamageMultiplier;
  blast.unitRace = _unitRace;
  blast.direction = _direction;
  blast.hitEnemyPosition = _hitEnemyPosition;
  blast.radius = EffectiveRadius();
  blast.fanAngle = _fanAngle;
  blast.knockbackForce = _knockbackForce;
  blast.hitCountDamageBonus = _hitCountDamageBonus;
  blast.maxHitCountDamage = _maxHitCountDamage;
  return blast;
}

// --- flight ----------------------------------------------------------------------------------

void ExplosiveProjectileController::TickWeapon() {
  // Move, check the limits, sweep, then move the body. A shell at speed 10 covers 0.2 units in a
  // tick of 0.02 s.
  if (_isExploded) return;
  const float dt = engine::Time::deltaTime();
  _previousPosition = transform()->position();
  const engine::Vector2 current = _previousPosition + _direction * (_speed * dt);
  transform()->SetPosition(current);
  _currentTravelDistance += (current - _previousPosition).magnitude();
  // Out of range, the buckshot just ends, without an explosion.
  if (_isPenetratingBuckshot && _maxTravelDistance > 0.0f && _currentTravelDistance >= _maxTravelDistance) {
    EndUse();
    return;
  }
  _currentLifetime -= dt;
  // Running out of lifetime is also a quiet end: nothing explodes without a hit.
  if (_currentLifetime <= 0.0f) {
    EndUse();
    return;
  }
  // On a long step the body can jump over an enemy without ever touching it, so the path between
  // the two positions is searched as well.
  if (ProjectileCollisionHelper::NeedsSweepCheck(engine::Vector3(_previousPosition), engine::Vector3(current),
                                                 SweepCheckRadius)) {
    SweptCheck(_previousPosition, current);
    // A hit in the sweep may have ended the shot and released its body, so there may be nothing
    // left to move.
    if (!IsInUse() || _isExploded) return;
  }
  LowLevelPhysicsHelper::SyncBodyToTransform(_body, transform()->position());
}

void ExplosiveProjectileController::SweptCheck(engine::Vector2 previous, engine::Vector2 current) {
  // One circle covers the whole step: from (0, 0) to (2, 0) its centre is (1, 0) and its radius 1
  // plus SweepCheckRadius.
  const engine::Vector2 middle = (previous + current) * 0.5f;
  const float radius = (current - previous).magnitude() * 0.5f + SweepCheckRadius;
  const std::vector<BaseEnemyController*> found = _sweep.FindEnemies(AreaShape::Circle(middle, radius));
  for (BaseEnemyController* enemy : found) {
    if (!ShellSeesLivingEnemy(enemy) || _hitEnemies.Contains(enemy)) continue;
    // The circle is much wider than the path at its middle, so enemies beside the path are sorted
    // out here.
    if (!ProjectileCollisionHelper::DidPassThrough(engine::Vector3(previous), engine::Vector3(current),
                                                   engine::Vector3(enemy->Position()), SweepCheckRadius)) {
      continue;
    }
    HitTarget(enemy, current);
    // A penetrating shell is still in use after a hit and goes on to the next enemy, so one step
    // can strike several.
    if (!IsInUse() || _isExploded) return;
  }
}

void ExplosiveProjectileController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  // An event can still arrive for a shell that has already exploded or ended.
  if (!IsInUse() || _isExploded) return;
  BaseEnemyController* enemy = nullptr;
  if (!LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) return;
  HitTarget(enemy, transform()->position());
}

// --- hits ------------------------------------------------------------------------------------

void ExplosiveProjectileController::HitTarget(BaseEnemyController* enemy, engine::Vector2 hitPosition) {
  // The sweep and the trigger can both report the same enemy; the hit list lets only the first
  // report count.
  if (_isExploded || !IsInUse() || !engine::IsAlive(enemy) || _hitEnemies.Contains(enemy)) return;
  // Entered before any damage or relic call, so nothing those set off can make this shell strike
  // the enemy again.
  _hitEnemies.Insert(enemy);
  const engine::Vector2 enemyPosition = enemy->Position();
  _hitEnemyPosition = enemyPosition;
  _targetEnemy = engine::Ref<BaseEnemyController>(enemy);
  if (auto* effects = FindBattleService<EffectManager>()) {
    // The effect grows with the blast: an effective radius of 2 gives a scale of 1.
    const float scale = EffectiveRadius() * 0.5f;
    effects
        ->PlayEffectWithRotationAndScaleAsync(EEffectType::MarauderHitEffect, engine::Vector3(hitPosition),
                                              {0.0f, 0.0f, HeroFacing::FacingRotation(_direction)}, {scale, scale, scale})
        .Forget();
  }
  AudioUtils::RequestPlaySFX("BullgomHit", 1.0f, 1.0f);
  MarauderController* owner = Owner();
  // Penetrating buckshot is excluded, so such a shot cannot trigger the relic again with its own
  // hits.
  if (owner != nullptr && owner->RelicBuckshotEnabled() && !_isPenetratingBuckshot) owner->TriggerRelicBuckshot(enemy, _direction);
  // The relic call runs the hero's code; if the shell is no longer in use after it, its values
  // have been reset and must not be used.
  if (!IsInUse()) return;
  // Read before the damage, as the debuff may not outlast the enemy's death.
  const bool wasVulnerable = owner != nullptr && enemy->HasDebuff(EDebuffType::Vulnerable);
  const auto [damage, critical] = ShellDirectHitDamage(_marauderController, _directHitDamageMultiplier, _damage, enemyPosition);
  const float healthBefore = enemy->CurrentHealth;
  enemy->TakeDamage(damage, _unitRace, critical, EUnitType::Marauder, {});
  // An enemy already at 0 health is not counted as a kill a second time.
  if (healthBefore > 0.0f && !enemy->IsAlive() && owner != nullptr) {
    if (_isShockShot) owner->OnEnemyKilledByShock();
    if (wasVulnerable && owner->RelicMineEnabled()) owner->CreateRelicMine(enemyPosition);
  }
  if (engine::IsAlive(enemy)) HeroKnockback::PushAwayFrom(*enemy, transform()->position(), _knockbackForce);
  if (_isShockShot) {
    MarauderShockIgnite::Apply(enemy, owner);
    if (owner != nullptr) owner->NotifyShockHit(enemy, hitPosition);
  }
  if (_isRelicShotgun && owner != nullptr) owner->OnRelicBuckshotHit(enemy);
  // Flies on while penetrations remain. A shock shot with 2 goes to 1, then to 0, and explodes on
  // the third enemy. The return also skips the delayed explosion for the enemies passed through.
  if ((_isPenetratingBuckshot || (_isShockShot && _penetrationCount > 0)) && _remainingPenetrations > 0) {
    --_remainingPenetrations;
    return;
  }
  // Must be started before EndUse or Explode, because both clear the owner and target that the
  // snapshot copies.
  if (_hasDelayedExplosion) ShellDelayedBlastAsync(FanBlast(), hitPosition).Forget();
  // The last hit of penetrating buckshot ends the shot without the fan.
  if (_isPenetratingBuckshot) {
    EndUse();
  } else {
    Explode(hitPosition);
  }
}

void ExplosiveProjectileController::Explode(engine::Vector2 point) {
  if (_isExploded) return;
  // Set before any damage, so hits reported during the explosion are turned away by HitTarget.
  _isExploded = true;
  MarauderController* owner = Owner();
  if (owner != nullptr) owner->NoteExplosion();
  const float radius = EffectiveRadius();
  // The pull works on the full circle, not just the fan, and includes the direct target.
  if (_explosionPullForce > 0.0f) {
    if (auto* detection = FindBattleService<DetectionManager>()) {
      for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
        if (!engine::IsAlive(enemy) || (enemy->Position() - point).magnitude() > radius) continue;
        HeroKnockback::PullToward(*enemy, point, _explosionPullForce);
      }
    }
  }
  const MarauderFanBlast blast = FanBlast();
  // Fills the buffer that the high-energy core and the vessel spawn below read. The direct target
  // is not in it, so neither step applies to that enemy.
  blast.Apply(point, _affectedEnemiesBuffer);
  if (_hasHighEnergyExplosion) {
    const float core = radius * HIGH_ENERGY_RADIUS_FACTOR;
    if (auto* effects = FindBattleService<EffectManager>()) {
      const float scale = core * 0.5f;
      effects->PlayEffectWithScaleAsync(EEffectType::VFX_Marauder_Explosion, engine::Vector3(point), {scale, scale, scale})
          .Forget();
    }
    for (BaseEnemyController* enemy : _affectedEnemiesBuffer) {
      // Distance is measured again after the fan's damage and push, against the smaller core
      // radius.
      if (!ShellSeesLivingEnemy(enemy) || (enemy->Position() - point).magnitude() > core) continue;
      // This extra damage goes through the direct-hit calculation, so unlike the fan's it can be
      // critical.
      const auto [damage, critical] = ShellDirectHitDamage(_marauderController, _explosionDamageMultiplier * HIGH_ENERGY_DAMAGE_FACTOR,
                                                           _explosionDamage * HIGH_ENERGY_DAMAGE_FACTOR, enemy->Position());
      enemy->TakeDamage(damage, _unitRace, critical, EUnitType::Marauder, {});
    }
  }
  if (owner != nullptr && owner->FloatingLightningCount() > 0) {
    // Uses the fan's own axis, with the same fallbacks when the shell has no direction.
    owner->CreateFloatingLightning(point, owner->FloatingLightningCount(), blast.FanDirection(point));
  }
  if (_hasVesselSpawn && !_affectedEnemiesBuffer.empty()) {
    if (ISmallVesselPartner* vessel = HeroPartner<ISmallVesselPartner>()) {
      for (BaseEnemyController* enemy : _affectedEnemiesBuffer) {
        // Tests only that the object exists, so an enemy the blast has just killed still gets a
        // vessel at its position.
        if (engine::IsAlive(enemy)) vessel->SpawnSmallVesselAt(enemy->Position());
      }
    }
  }
  // Has to stay last: OnEndUse empties the buffer that the loops above walk through.
  EndUse();
}

bool ExplosiveProjectileController::CanBeDestroyed() const {
  return IsInUse() && !_isExploded && gameObject()->activeInHierarchy();
}

// Ends the shell without a blast. Marking it as exploded first keeps a late trigger or a second
// call from acting on it.
void ExplosiveProjectileController::DestroyByEnemy() {
  if (!CanBeDestroyed()) return;
  _isExploded = true;
  EndUse();
}

// Drops the references and the per-shot state, so an idle shell in the pool holds on to no hero or
// enemy. _isExploded and the stored damage stay as they are until the next ResetWeapon or
// Initialize.
void ExplosiveProjectileController::OnEndUse() {
  _marauderController.Reset(nullptr);
  _targetEnemy.Reset(nullptr);
  _directHitDamageMultiplier = _explosionDamageMultiplier = _explosionRangeMultiplier = 1.0f;
  _isShockShot = _isPenetratingBuckshot = _isRelicShotgun = false;
  _maxTravelDistance = _currentTravelDistance = 0.0f;
  _penetrationCount = _remainingPenetrations = 0;
  _explosionPullForce = 0.0f;
  _hitEnemyPosition = {};
  _hitEnemies.Clear();
  _affectedEnemiesBuffer.clear();
  // Without a body, the idle shell can raise no more triggers.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
}

void ExplosiveProjectileController::OnDestroy() {
  // The body lives in the physics world, not in this component, so it has to be released here too.
  // OnEndUse may have done so already; the call must therefore accept handles that are already
  // released.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  HeroWeapon<ExplosiveProjectileController>::OnDestroy();
}

}  // namespace game
