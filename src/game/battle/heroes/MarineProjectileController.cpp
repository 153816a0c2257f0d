/*
 * Flies a pooled Marine bullet from spawn to return. OnSpawn wipes the last use, an Initialize
 * call sets the stats and builds the physics body, then Update moves the bullet, bounces it off
 * walls and sweeps its path for enemies. The physics trigger callback is a second route to a
 * contact, and both routes end in HitEnemy, where _hitEnemies stops one life of an enemy from
 * being struck twice. HitEnemy deals damage, runs the kill, card and chip effects, and ends the
 * bullet once its hits are used up. Bullets with one batch id share the tracker's books, which
 * limit some effects to one trigger per batch.
 */
#include "game/battle/heroes/MarineProjectileController.h"

#include "game/battle/heroes/kit/HeroPartners.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/ProjectileCollisionHelper.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;
using physics::ProjectileCollisionHelper;
using physics::WallBoundaryPhysicsBody;

namespace {

// Degrees per radian, for turning the result of atan2 into a transform rotation.
constexpr float kProjectileDegrees = 57.29577951308232f;
// Compared with squared lengths, so a vector shorter than about 0.01 counts as having no
// direction.
constexpr float kNormalEpsilon = 1e-4f;
// A bullet spawned in frame 100 gets the start-inside-a-wall test in frames 100, 101 and 102; from
// 103 on it is skipped.
constexpr int32_t kSpawnOverlapFrames = 3;
constexpr int32_t kManagerRetryMs = 100;

// The object check has to stay first, because the other two tests call through the pointer. An
// inactive enemy counts as gone, which covers one waiting in its pool.
bool IsGoneOrDead(const BaseEnemyController* enemy) {
  return !engine::IsAlive(enemy) || !enemy->gameObject()->activeInHierarchy() || !enemy->IsAlive();
}

// Looked up afresh on each call, and null when there is no spawn manager, so callers test the
// result.
MarineController* SlotMarine() {
  auto* slots = FindBattleService<UnitSpawnManager>();
  return slots != nullptr ? engine::ComponentCast<MarineController>(slots->GetSpawnedUnit(EUnitType::Marine)) : nullptr;
}

}  // namespace

// --- ProjectileBatchEffectTracker --------------------------------------------------------------

int32_t ProjectileBatchEffectTracker::GetNextBatchId() { return ++_globalBatchIdCounter; }

// The key's presence is the record and the stored bool is not read. For batch 7 the first call
// inserts and returns true; later calls find the entry and return false until ResetAllTracking
// clears the book.
bool ProjectileBatchEffectTracker::TryTrigger(std::map<int32_t, bool>& book, int32_t batchId) {
  auto [entry, inserted] = book.try_emplace(batchId, true);
  return inserted;
}

bool ProjectileBatchEffectTracker::TryTriggerExplosion(int32_t batchId) {
  return TryTrigger(_explosionTriggeredByBatch, batchId);
}
bool ProjectileBatchEffectTracker::TryTriggerAuxiliary(int32_t batchId) {
  return TryTrigger(_auxiliaryTriggeredByBatch, batchId);
}
bool ProjectileBatchEffectTracker::TryTriggerRupture(int32_t batchId) { return TryTrigger(_ruptureTriggeredByBatch, batchId); }

// The counter and the books must be reset together. Ids start again at 1, so an entry left over
// from an earlier batch 1 would block the new batch 1 from triggering.
void ProjectileBatchEffectTracker::ResetAllTracking() {
  _globalBatchIdCounter = 0;
  _explosionTriggeredByBatch.clear();
  _auxiliaryTriggeredByBatch.clear();
  _ruptureTriggeredByBatch.clear();
}

// --- pool hooks --------------------------------------------------------------------------------

void MarineProjectileController::Awake() {
  PooledObject<MarineProjectileController>::Awake();
  // Gathered once, because ResetVisuals and StopVisuals walk these lists each time the bullet is
  // reused or ended.
  _trailRenderers = GetComponentsInChildren<engine::TrailRenderer>(true);
  _particleSystems = GetComponentsInChildren<engine::ParticleSystem>(true);
}

// Clears what the previous use left behind. InitializeAsAuxiliaryWithDamageResult does not write
// the explosion, rupture, disrupt, prefab or batch fields, so a side bullet relies on the values
// set here to carry none of those effects. A new per-shot field needs a reset here too.
void MarineProjectileController::OnSpawn() {
  gameObject()->SetActive(true);
  // Stays false until InitializeCommon has run, so Update and the trigger callback ignore a bullet
  // that has no stats yet.
  IsActive = false;
  _currentLifetime = 0.0f;
  Damage = 0.0f;
  PenetrationCount = 0;
  HitCount = 0;
  MaxHitCount = 1;
  IsAuxiliary = false;
  SizeMultiplier = 1.0f;
  StoredDamageResult = {};
  _direction = {};
  _hitEnemies.clear();
  _triggerStormOnKill = false;
  _hasKnockback = false;
  _knockbackForce = 0.0f;
  _explosionRadiusMultiplier = 1.0f;
  _reflectionCount = 0;
  _currentReflections = 0;
  _explosionChance = 0.0f;
  _explosionDamageMultiplier = 3.0f;
  _explosionOnHitEnabled = _auxiliaryOnHitEnabled = _ruptureOnHitEnabled = _disruptOnHitEnabled = false;
  _auxiliaryOnHitCount = 1;
  _hasHitWall = false;
  // No frame has the number -1, so the one-bounce-per-frame test cannot block the first bounce.
  _lastReflectionFrame = -1;
  _ruptureChance = _disruptChance = 0.0f;
  _projectilePrefab = nullptr;
  _projectileBatchId = 0;
  _attackerRace = EUnitRaceType::Human;
  transform()->SetLocalScale(engine::Vector2::one());
  if (engine::GameObject* look = _natureProjectile.Get()) look->SetActive(false);
  if (engine::GameObject* look = _MachineProjectile.Get()) look->SetActive(false);
  ResetVisuals(1.0f, true);
}

void MarineProjectileController::OnDespawn() {
  IsActive = false;
  // The body goes before the object is switched off, so a bullet resting in the pool leaves no
  // shape behind in the physics world.
  DestroyBody();
  if (engine::GameObject* look = _natureProjectile.Get()) look->SetActive(false);
  if (engine::GameObject* look = _MachineProjectile.Get()) look->SetActive(false);
  StopVisuals();
  gameObject()->SetActive(false);
}

// Covers a bullet that is destroyed without passing through OnDespawn.
void MarineProjectileController::OnDestroy() { DestroyBody(); }

void MarineProjectileController::DeactivateProjectile() {
  // The old state is read before the flag is cleared, so a second call for the same flight stops
  // the visuals again but does not hand the bullet back twice.
  const bool wasActive = IsActive;
  IsActive = false;
  StopVisuals();
  if (!wasActive) return;  // already ended (and returned)
  // When Despawn reports failure, the same cleanup is run by hand and the object is destroyed
  // instead of being reused.
  if (!Despawn()) {
    OnDespawn();
    engine::Object::Destroy(gameObject());
  }
}

void MarineProjectileController::ResetVisuals(float widthMultiplier, bool playParticles) {
  for (engine::TrailRenderer* trail : _trailRenderers) {
    // The trail is cleared while disabled and then switched on again. InitializeCommon calls this
    // after placing the bullet, so no streak is drawn from where the last flight ended to the new
    // start.
    trail->SetEnabled(false);
    trail->Clear();
    trail->SetEnabled(true);
    trail->widthMultiplier = widthMultiplier;
    trail->emitting = true;
  }
  for (engine::ParticleSystem* particles : _particleSystems) {
    particles->Clear(false);
    if (playParticles) particles->Play(false);
  }
}

void MarineProjectileController::StopVisuals() {
  for (engine::TrailRenderer* trail : _trailRenderers) {
    trail->Clear();
    trail->SetEnabled(false);
  }
  for (engine::ParticleSystem* particles : _particleSystems) {
    particles->Clear(false);
    particles->Stop(false, engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
  }
}

void MarineProjectileController::DestroyBody() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

// --- initialisation ----------------------------------------------------------------------------

void MarineProjectileController::InitializeWithDamageResult(
    engine::Vector2 startPosition, engine::Vector2 direction, const DamageResult& damage, float speed,
    int32_t penetration, EUnitRaceType attackerRace, float explosionChance, float explosionDamageMultiplier,
    float explosionRadiusMultiplier, int32_t auxiliaryOnHitCount, int32_t reflectionCount, float ruptureChance,
    float disruptChance, Template projectilePrefab, int32_t batchId) {
  _attackerRace = attackerRace;
  StoredDamageResult = damage;
  _projectileBatchId = batchId;
  _explosionChance = explosionChance;
  _explosionDamageMultiplier = explosionDamageMultiplier;
  _explosionRadiusMultiplier = explosionRadiusMultiplier;
  _auxiliaryOnHitCount = auxiliaryOnHitCount;
  _reflectionCount = reflectionCount;
  _currentReflections = 0;
  _hasHitWall = false;
  _ruptureChance = ruptureChance;
  _disruptChance = disruptChance;
  _projectilePrefab = std::move(projectilePrefab);
  // The switches follow from the numbers: a chance or count of zero turns its effect off, and
  // anything above zero turns it on. An explosion chance of 0.25 sets the flag, and
  // ApplyOnHitCardEffects then rolls against 0.25 on a hit.
  _explosionOnHitEnabled = explosionChance > 0.0f;
  _auxiliaryOnHitEnabled = auxiliaryOnHitCount > 0;
  _ruptureOnHitEnabled = ruptureChance > 0.0f;
  _disruptOnHitEnabled = disruptChance > 0.0f;
  InitializeCommon(startPosition, direction, damage.finalDamage, speed, penetration, false, MainSizeMultiplier);
  StartManagerLookup();
}

// Sets up a side bullet, which keeps penetration and reflection but gets no on-hit card values.
// Its damage is fixed here, because HitEnemy rolls again for main bullets alone.
void MarineProjectileController::InitializeAsAuxiliaryWithDamageResult(engine::Vector2 startPosition,
                                                                       engine::Vector2 direction,
                                                                       const DamageResult& damage, float speed,
                                                                       int32_t penetration, float sizeMultiplier,
                                                                       EUnitRaceType attackerRace,
                                                                       int32_t reflectionCount) {
  _attackerRace = attackerRace;
  _reflectionCount = reflectionCount;
  _currentReflections = 0;
  StoredDamageResult = damage;
  _hasHitWall = false;
  InitializeCommon(startPosition, direction, damage.finalDamage, speed, penetration, true, sizeMultiplier);
  StartManagerLookup();
}

void MarineProjectileController::InitializeCommon(engine::Vector2 startPosition, engine::Vector2 direction,
                                                  float damage, float speed, int32_t penetration, bool isAuxiliary,
                                                  float sizeMultiplier) {
  transform()->SetPosition(startPosition);
  _direction = direction.normalized();
  // Penetration counts the enemies passed through, so the one that stops the bullet is added:
  // penetration 2 allows three hits.
  MaxHitCount = penetration + 1;
  PenetrationCount = penetration;
  HitCount = 0;
  Damage = damage;
  _speed = speed;
  IsAuxiliary = isAuxiliary;
  SizeMultiplier = sizeMultiplier;
  IsActive = true;
  _currentLifetime = 0.0f;
  // Empties the hit list, so RegisterInitialHitTarget has to be called after initialisation or its
  // entry is lost.
  _hitEnemies.clear();
  // A rotation of zero stands for a bullet pointing up. Direction (0, 1) gives 90 - 90 = 0
  // degrees, and direction (1, 0) gives 0 - 90 = -90.
  transform()->SetRotation(std::atan2(_direction.y, _direction.x) * kProjectileDegrees - 90.0f);
  // Must come before the body is created, because CastRadius reads the transform's scale to size
  // the circle.
  transform()->SetLocalScale(isAuxiliary ? engine::Vector2{0.7f, 0.7f} : engine::Vector2::one());
  SetRaceLooks();
  ResetVisuals(SizeMultiplier, true);
  _spawnFrame = engine::Time::frameCount();
  // Drops any body still held before a new one is made, so that its handles are not overwritten
  // while it lives on in the world.
  DestroyBody();
  // The circle scales with the bullet, as the wall tests do: a side bullet pushed off a wall by
  // its own radius must not touch that wall again (a fixed 0.1 circle would still overlap the
  // wall and bounce it straight back into it).
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), startPosition,
                                                                    CastRadius(), true, PhysicsLayerMapping::Marine,
                                                                    {}, nullptr, this, true);
  _body = body;
  _shape = shape;
  _shape.SetCallbackTarget(engine::Ref<engine::Object>(this));
}

// Both looks are set on each call, so at most one is shown. Any race other than Nature or Machine
// switches both off.
void MarineProjectileController::SetRaceLooks() {
  const bool nature = _attackerRace == EUnitRaceType::Nature;
  const bool machine = _attackerRace == EUnitRaceType::Machine;
  if (engine::GameObject* look = _natureProjectile.Get()) look->SetActive(nature);
  if (engine::GameObject* look = _MachineProjectile.Get()) look->SetActive(machine);
}

void MarineProjectileController::StartManagerLookup() {
  // The manager found is kept across pool uses, so a reused bullet usually has nothing to look up.
  // The flag stops a bullet that is reused during the wait from starting a second search loop.
  if (_effectManager || _lookingForManagers) return;
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  if (!_effectManager) FindManagersAsync().Forget();
  // The weapon skins' hit effects come with the skin feature.
}

engine::Task<> MarineProjectileController::FindManagersAsync() {
  _lookingForManagers = true;
  while (!_effectManager) {
    co_await engine::Delay(kManagerRetryMs);
    // The object may have been destroyed during the delay, so this test has to come before any
    // member is used again.
    if (!engine::IsAlive(this)) co_return;
    _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  }
  _lookingForManagers = false;
}

EffectManager* MarineProjectileController::Effects() const { return _effectManager.Get(); }

// Marks an enemy as already struck without raising HitCount, so a side bullet passes the enemy it
// sprang from and still has its full number of hits. Null is accepted, for the case where that
// enemy died.
void MarineProjectileController::RegisterInitialHitTarget(BaseEnemyController* enemy) {
  if (enemy != nullptr && !HasHit(enemy)) _hitEnemies.emplace_back(enemy->GetInstanceID(), enemy->SpawnVersion());
}

bool MarineProjectileController::HasHit(const BaseEnemyController* enemy) const {
  for (const auto& [hit, version] : _hitEnemies) {
    // The instance id alone is not enough, since a pooled enemy keeps it when it comes back. The
    // spawn version tells the lives apart, so a respawned enemy can be hit again.
    if (hit == enemy->GetInstanceID() && version == enemy->SpawnVersion()) return true;
  }
  return false;
}

// --- flight ------------------------------------------------------------------------------------

void MarineProjectileController::Update() {
  if (!IsActive) return;
  const float deltaTime = engine::Time::deltaTime();
  _currentLifetime += deltaTime;
  if (_currentLifetime >= Lifetime) {
    DeactivateProjectile();
    return;
  }
  // Stored before the move, because PathTest needs both ends of this frame's path.
  _previousPosition = transform()->position();
  Move(deltaTime, _previousPosition);
  if (!IsActive) return;
  engine::Vector2 stood;
  const bool missed = PathTest(stood);
  // A hit may have ended the bullet and given up its body, hence the second test of IsActive.
  // After a miss the position PathTest already read is reused; after a hit it is read again from
  // the transform.
  if (IsActive) LowLevelPhysicsHelper::SyncBodyToTransform(_body, missed ? stood : transform()->position());
}

// Uses the larger axis without its sign, so a mirrored or uneven scale still gives a positive
// radius that covers the bullet. With a world scale of 0.7 the result is 0.7 times
// ProjectileRadius.
float MarineProjectileController::CastRadius() const {
  const engine::Vector2 scale = transform()->lossyScale();
  return ProjectileRadius * std::max(std::abs(scale.x), std::abs(scale.y));
}

void MarineProjectileController::Move(float deltaTime, engine::Vector2 from) {
  const engine::Vector2 movement = _direction * (_speed * deltaTime);
  // A bounce sets the position itself and uses up the frame. The distance left after the wall is
  // dropped, not flown in the new direction.
  if (TryWallCast(movement, from)) return;
  transform()->SetPosition(from + movement);
}

// Returns true when it has bounced and placed the bullet, and false when the caller should make
// the plain move. It first casts the circle along the movement, then, in the first frames after
// spawning, tests for a wall the bullet already overlaps.
bool MarineProjectileController::TryWallCast(engine::Vector2 movement, engine::Vector2 from) {
  const float distance = movement.magnitude();
  // Without bounces left, walls are ignored here. A second bounce in one frame is refused, and a
  // zero distance, as with a delta time of 0, leaves nothing to cast along.
  if (_reflectionCount <= 0 || _currentReflections >= _reflectionCount ||
      _lastReflectionFrame == engine::Time::frameCount() || distance <= 0.0f) {
    return false;
  }
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  const float radius = CastRadius();
  const engine::Vector2 position = from;
  const std::optional<engine::PhysicsCastHit> hit =
      LowLevelPhysicsHelper::CastCircle(world, position, radius, _direction, distance, PhysicsLayerMapping::HitWallBaseFilter);
  if (hit && LowLevelPhysicsHelper::GetOwner<WallBoundaryPhysicsBody>(hit) != nullptr) {
    const bool reflecting = WallBoundaryPhysicsBody::IsReflectionWall(hit->shape.body());
    // A wall that is not a reflection wall turns the bullet only after it has bounced off a
    // reflection wall. Before that the bullet flies through it.
    if (reflecting || _hasHitWall) {
      engine::Vector2 normal = hit->normal;
      if (normal.sqrMagnitude() < kNormalEpsilon) normal = _direction * -1.0f;
      BounceOff(normal);
      if (reflecting) _hasHitWall = true;
      // Puts the centre one radius plus a small gap from the contact point, so the circle no
      // longer touches the wall. With radius 0.1, gap 0.01, contact at x = 5 and normal (-1, 0),
      // the centre lands at x = 4.89.
      transform()->SetPosition(hit->point + normal * (radius + ReflectionSkin));
      return true;
    }
  }
  if (engine::Time::frameCount() - _spawnFrame >= kSpawnOverlapFrames) return false;
  // A bullet that starts inside a wall is pushed out of it.
  LowLevelPhysicsHelper::OverlapCircle(world, position, radius, PhysicsLayerMapping::HitWallBaseFilter, _queryHits);
  for (const engine::PhysicsShape& shape : _queryHits) {
    if (LowLevelPhysicsHelper::GetOwner<WallBoundaryPhysicsBody>(shape) == nullptr) continue;
    const bool reflecting = WallBoundaryPhysicsBody::IsReflectionWall(shape.body());
    if (!reflecting && !_hasHitWall) continue;
    // An overlap gives no contact normal, so the push runs from the wall body's position to the
    // bullet. If the two nearly coincide, the bullet is sent back the way it came.
    engine::Vector2 away = position - shape.body().position();
    const engine::Vector2 normal = away.sqrMagnitude() <= kNormalEpsilon ? _direction * -1.0f : away.normalized();
    BounceOff(normal);
    if (reflecting) _hasHitWall = true;
    transform()->SetPosition(position + normal * (radius + ReflectionSkin));
    // The first wall that qualifies settles the frame; further overlaps in the list are not looked
    // at.
    return true;
  }
  return false;
}

void MarineProjectileController::BounceOff(engine::Vector2 normal) {
  // Counts against the limit here, so the cast, the overlap test and the trigger callback all draw
  // on the same number of bounces.
  if (_currentReflections >= _reflectionCount) return;
  ++_currentReflections;
  if (normal.sqrMagnitude() < kNormalEpsilon) normal = _direction * -1.0f;
  const float dot = _direction.x * normal.x + _direction.y * normal.y;
  // Mirrors the direction about a unit normal. Direction (0.6, 0.8) on normal (-1, 0) has dot
  // -0.6, so (1.2, 0) is subtracted and the result is (-0.6, 0.8). Normalising again keeps
  // rounding from changing the speed over several bounces.
  _direction = (_direction - normal * (2.0f * dot)).normalized();
  transform()->SetRotation(std::atan2(_direction.y, _direction.x) * kProjectileDegrees - 90.0f);
  // This stamp is what stops TryWallCast and OnTriggerBegin2D from both bouncing the bullet in the
  // same frame.
  _lastReflectionFrame = engine::Time::frameCount();
}

// Returns true for a miss. Sweeping the whole path finds enemies that a fast bullet would jump
// over between two frames; stood receives the position before any hit is handled.
bool MarineProjectileController::PathTest(engine::Vector2& stood) {
  const engine::Vector2 current = stood = transform()->position();
  const engine::Vector2 middle = (_previousPosition + current) * 0.5f;
  // The circle around the midpoint encloses the whole path plus the margin: a move of 4 units
  // gives radius 2 + SweepCheckRadius. It is a coarse filter, and DidPathsCross makes the finer
  // test with the enemy's own movement.
  const float radius = (current - _previousPosition).magnitude() * 0.5f + SweepCheckRadius;
  if (LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), middle, radius,
                                           PhysicsLayerMapping::HitEnemyFilter, _queryHits) == 0) {
    return true;
  }
  bool hit = false;
  // HitEnemy can end the bullet, so IsActive is tested for each candidate and the rest are left
  // alone once the hits run out.
  for (size_t i = 0; i < _queryHits.size() && IsActive; ++i) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(_queryHits[i]);
    if (enemy == nullptr || IsGoneOrDead(enemy) || HasHit(enemy)) continue;
    if (ProjectileCollisionHelper::DidPathsCross(_previousPosition, current, enemy->PreviousFramePosition,
                                                 enemy->Position(), SweepCheckRadius)) {
      HitEnemy(enemy, current);
      hit = true;
    }
  }
  return !hit;
}

void MarineProjectileController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  if (!IsActive || !e.visitorShape.IsValid()) return;
  if (LowLevelPhysicsHelper::GetOwner<WallBoundaryPhysicsBody>(e.visitorShape) != nullptr) {
    // The same limits as in TryWallCast, so a wall already handled by the cast this frame is not
    // bounced off again when the trigger event arrives.
    if (_reflectionCount <= 0 || _currentReflections >= _reflectionCount ||
        _lastReflectionFrame == engine::Time::frameCount()) {
      return;
    }
    const engine::PhysicsBody wall = e.visitorShape.body();
    const bool reflecting = WallBoundaryPhysicsBody::IsReflectionWall(wall);
    if (!reflecting && !_hasHitWall) return;
    const engine::Vector2 position = transform()->position();
    const engine::Vector2 away = position - wall.position();
    const engine::Vector2 normal = away.sqrMagnitude() <= kNormalEpsilon ? _direction * -1.0f : away.normalized();
    BounceOff(normal);
    if (reflecting) _hasHitWall = true;
    // Uses the scaled radius, so a smaller side bullet is moved by its own size.
    transform()->SetPosition(position + normal * (CastRadius() + ReflectionSkin));
    return;
  }
  BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(e.visitorShape);
  if (enemy == nullptr || IsGoneOrDead(enemy) || HasHit(enemy) || enemy->ShouldIgnoreProjectile(EUnitType::Marine)) {
    return;
  }
  HitEnemy(enemy, transform()->position());
}

// --- hits --------------------------------------------------------------------------------------

void MarineProjectileController::HitEnemy(BaseEnemyController* enemy, engine::Vector2 hitPosition) {
  // Repeated here because the sweep and the trigger can both report one enemy, and the sweep does
  // not ask ShouldIgnoreProjectile itself.
  if (IsGoneOrDead(enemy) || HasHit(enemy) || enemy->ShouldIgnoreProjectile(EUnitType::Marine)) return;
  // Recorded before any damage, so another report of the same enemy life that arrives while the
  // hit is being handled is dropped.
  _hitEnemies.emplace_back(enemy->GetInstanceID(), enemy->SpawnVersion());
  ++HitCount;
  float damage = StoredDamageResult.finalDamage;
  bool isCritical = StoredDamageResult.isCritical;
  // A main bullet rolls its damage at the moment of the hit, with the Marine's current multiplier;
  // the stored result serves if there is no calculator. Side bullets keep the result they were
  // created with.
  if (!IsAuxiliary) {
    MarineController* marine = SlotMarine();
    if (marine == nullptr) return;  // counted as hit, no damage
    if (auto* calculator = FindBattleService<DamageCalculationManager>()) {
      // Steampack adds a flat 1 to the multiplier: 1.5 becomes 2.5 while it is active.
      const float modifier = marine->CurrentDamageMultiplier() + (marine->IsSteampackActive() ? 1.0f : 0.0f);
      const DamageResult roll = calculator->CalculateUnitDamage(EUnitType::Marine, modifier, 0.0f, hitPosition, false, 0.0f);
      damage = roll.finalDamage;
      isCritical = roll.isCritical;
    }
  }
  if (IsGoneOrDead(enemy)) return;
  // The reference and version are taken before TakeDamage, because a kill can return the enemy to
  // its pool, where it may start a new life under the same pointer.
  engine::Ref<BaseEnemyController> target(enemy);
  const int32_t version = enemy->SpawnVersion();
  enemy->TakeDamage(damage, _attackerRace, isCritical, EUnitType::Marine, transform()->position());
  if (EffectManager* effects = Effects()) {
    const MarineController* marine = SlotMarine();
    const EEffectType hit = marine != nullptr ? marine->SkinHitEffectType() : EEffectType::None;
    effects->PlayEffectAsync(hit != EEffectType::None ? hit : EEffectType::MarineHitEffect, engine::Vector3(hitPosition)).Forget();
  }
  // The same life of the enemy, still on the field (a kill hands it back to its pool).
  const bool sameLife = target && enemy->SpawnVersion() == version;
  const bool alive = sameLife && !IsGoneOrDead(enemy);
  if (sameLife && enemy->gameObject()->activeInHierarchy() && alive && _hasKnockback) {
    enemy->ApplyKnockback(_direction.normalized(), _knockbackForce);
  }
  if (!alive) {
    // The storm card's mini storm where the kill fell (a Templer in a slot makes it).
    if (_triggerStormOnKill) {
      if (auto* templer = HeroPartner<IMiniStormPartner>()) templer->CreateMiniStormAtPosition(hitPosition);
    }
    ApplyKillChips();
  }
  // A killed enemy is passed as null. Explosion, side bullets and rupture need just the position
  // and still run, while disruption needs a living target.
  ApplyOnHitCardEffects(alive ? enemy : nullptr, hitPosition);
  // The flag dates from before the card effects, and an explosion may have killed the enemy since,
  // so ApplyHitChips tests again.
  if (alive) ApplyHitChips(enemy);
  if (PenetrationCount > 0) {
    if (EffectManager* effects = Effects()) {
      effects->PlayEffectAsync(EEffectType::MarinePenetration, engine::Vector3(hitPosition)).Forget();
    }
    // With penetration 2, MaxHitCount is 3: hits one and two return here and the third falls
    // through to end the bullet. With penetration 0 the first hit ends it.
    if (HitCount < MaxHitCount) return;
  }
  DeactivateProjectile();
}

void MarineProjectileController::ApplyOnHitCardEffects(BaseEnemyController* aliveEnemy, engine::Vector2 hitPosition) {
  engine::Random& random = UnitController::BattleRandom();
  // The batch is claimed last in the chain, so a failed roll does not use up its single explosion.
  // With chance 0.25, a roll of 0.6 leaves the explosion open to the next hit of that batch.
  if (!IsAuxiliary && _explosionOnHitEnabled && random.Value() < _explosionChance &&
      ProjectileBatchEffectTracker::TryTriggerExplosion(_projectileBatchId)) {
    Explode(hitPosition);
  }
  // There is no roll here: the first main-bullet hit of the batch releases the side bullets.
  if (!IsAuxiliary && _auxiliaryOnHitEnabled && ProjectileBatchEffectTracker::TryTriggerAuxiliary(_projectileBatchId)) {
    SpawnSideBulletsOnHit(aliveEnemy, hitPosition);
  }
  if (_ruptureOnHitEnabled && random.Value() < _ruptureChance &&
      ProjectileBatchEffectTracker::TryTriggerRupture(_projectileBatchId)) {
    auto* slots = FindBattleService<UnitSpawnManager>();
    if (ArchonController* archon = slots != nullptr ? slots->GetUnitOfType<ArchonController>() : nullptr) {
      archon->ApplyRuptureEffect(hitPosition, nullptr);
    }
  }
  // Not limited by batch, so each hit rolls. The enemy is tested again because the explosion above
  // may have killed it.
  if (_disruptOnHitEnabled && random.Value() < _disruptChance && aliveEnemy != nullptr && !IsGoneOrDead(aliveEnemy)) {
    aliveEnemy->ApplyDebuff(EDebuffType::Disruption, 1.0f, 1, 0.0f, nullptr, std::nullopt, 1.0f);
  }
}

void MarineProjectileController::Explode(engine::Vector2 position) {
  EffectManager* effects = Effects();
  if (effects == nullptr) return;
  // Serves when no calculator is found: Damage 10 with multiplier 3 gives 30.
  float damage = Damage * _explosionDamageMultiplier;
  if (auto* calculator = FindBattleService<DamageCalculationManager>()) {
    damage = calculator->CalculateUnitDamage(EUnitType::Marine, _explosionDamageMultiplier, 0.0f, position, false, 0.0f)
                 .finalDamage;
  }
  static thread_local std::vector<engine::PhysicsShape> found;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), position,
                                       ExplosionBaseRadius * _explosionRadiusMultiplier,
                                       PhysicsLayerMapping::HitEnemyFilter, found);
  // The shapes are turned into references before any damage is dealt. An enemy destroyed by an
  // earlier step then reads as null, and the loop does not depend on the shared static buffer.
  std::vector<engine::Ref<BaseEnemyController>> targets;
  for (const engine::PhysicsShape& shape : found) {
    if (auto* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape)) targets.emplace_back(enemy);
  }
  // The bullet's hit list is not consulted, so the enemy just struck can take the blast as well,
  // and one caught by the blast can still be hit by the bullet later.
  for (const engine::Ref<BaseEnemyController>& target : targets) {
    BaseEnemyController* enemy = target.Get();
    if (enemy == nullptr || IsGoneOrDead(enemy)) continue;
    enemy->TakeDamage(damage, _attackerRace, false, EUnitType::Marine, engine::Vector2{});
  }
  const float scale = _explosionRadiusMultiplier;
  effects->PlayEffectWithScaleAsync(EEffectType::MarineExplosion, engine::Vector3(position), engine::Vector3{scale, scale, scale})
      .Forget();
}

void MarineProjectileController::SpawnSideBulletsOnHit(BaseEnemyController* enemy, engine::Vector2 hitPosition) {
  auto* pools = pellum::MainInstaller::TryResolve<IObjectPoolService>();
  auto* calculator = FindBattleService<DamageCalculationManager>();
  if (!_projectilePrefab || pools == nullptr || calculator == nullptr) return;
  auto pool = pools->GetPool<MarineProjectileController>(_projectilePrefab);
  if (!pool) return;
  // The two directions at right angles to the flight: a bullet going (0, 1) gives left (-1, 0) and
  // right (1, 0).
  const engine::Vector2 left = engine::Vector2{-_direction.y, _direction.x}.normalized();
  const engine::Vector2 right = engine::Vector2{_direction.y, -_direction.x}.normalized();
  for (int32_t i = 0; i < _auxiliaryOnHitCount; ++i) {
    // The side is drawn for each bullet separately, so two bullets may leave on the same side.
    const engine::Vector2 direction = UnitController::BattleRandom().Value() < 0.5f ? left : right;
    MarineProjectileController* bullet = pool->Spawn();
    if (bullet == nullptr) continue;
    const DamageResult damage =
        calculator->CalculateUnitDamage(EUnitType::Marine, SideBulletDamageModifier, 0.0f, hitPosition, false, 0.0f);
    // Passes the full penetration and reflection counts, not what this bullet has left after its
    // own hits and bounces.
    bullet->InitializeAsAuxiliaryWithDamageResult(hitPosition, direction, damage, _speed, PenetrationCount,
                                                  SideBulletSizeMultiplier, _attackerRace, _reflectionCount);
    // Comes after initialisation, which clears the hit list. Without it the new bullet, which
    // starts at the hit position, could strike the same enemy at once.
    bullet->RegisterInitialHitTarget(enemy);
  }
}

void MarineProjectileController::ApplyKillChips() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  MarineController* marine = nullptr;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Marine)) {
    if (effect.effectType != EChipEffectType::HeroSteampackChargeOnKill) continue;
    // Looked up when the first matching chip turns up, so a kill without one skips the search.
    // Each matching entry adds its own charge.
    if (marine == nullptr) marine = SlotMarine();
    if (marine != nullptr) marine->AddSteampackCharge(effect.effectValue);
  }
}

void MarineProjectileController::ApplyHitChips(BaseEnemyController* enemy) {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Marine)) {
    if (effect.effectType != EChipEffectType::HeroParalysisProc) continue;
    // The chip value is a percentage: 20 succeeds on rolls below 0.2. Each matching entry rolls
    // separately, and the enemy is tested again each time.
    if (UnitController::BattleRandom().Value() < effect.effectValue / 100.0f && !IsGoneOrDead(enemy)) {
      enemy->ApplyDebuff(EDebuffType::Paralysis, 1.0f, 1, 0.0f, nullptr, effect.subEffectValue, 1.0f);
    }
  }
}

}  // namespace game
