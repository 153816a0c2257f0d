/*
 * Moves the Ninja's two kinds of blade and resolves what they strike. A launch fills in the state,
 * sets _isActive and starts a ShurikenLifetime wait; TickWeapon then moves the blade until a hit,
 * a spent bounce budget or the wait calls the destroy method, which clears _isActive before
 * EndUse. The straight and homing blade finds its hits by distance tests along the frame's path.
 * The reflective one learns of enemies from trigger events, and of walls from both a circle cast
 * and trigger events. The objects are used again, so each launch and ResetWeapon overwrite what
 * the last flight left.
 */
#include "game/battle/heroes/ninja/ShurikenProjectile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Task.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/ninja/NinjaController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/ProjectileCollisionHelper.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/battle/vordan/BaseController.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceValueManager.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;
using physics::ProjectileCollisionHelper;
using physics::WallBoundaryPhysicsBody;

namespace {

// The object test stands first so that the other calls are made only on an enemy that passed it.
// An enemy that is back in its pool or on its way out is no target, even if its object still
// exists.
bool ShurikenSeesEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->IsAlive() && !enemy->IsBeingDestroyed() && !enemy->IsInPool();
}

// Nothing waits for the effect, and without an EffectManager it is skipped; damage does not depend
// on it.
void PlayShurikenHit(engine::Vector2 at) {
  if (auto* effects = FindBattleService<EffectManager>()) {
    effects->PlayEffectAsync(EEffectType::VFX_Shuriken_Hit, engine::Vector3(at)).Forget();
  }
}

void FaceShuriken(engine::Transform& transform, engine::Vector2 direction) {
  // A direction shorter than about 0.00001 has no usable angle, so the blade keeps its present
  // rotation.
  if (direction.sqrMagnitude() >= 1e-10f) HeroFacing::Face(transform, direction, HeroFacing::WEAPON_OFFSET);
}

}  // namespace

namespace {

// The owner, token and callbacks are taken by value because the coroutine outlives the call that
// started it. errorText is a bare pointer and must outlive the wait too; the launches pass string
// literals.
engine::Task<> ShurikenLifetimeAsync(int32_t ms, engine::CancellationToken token, engine::Ref<engine::Object> owner,
                                     std::function<bool()> alive, std::function<void()> end, const char* errorText) {
  try {
    co_await engine::Delay(ms, engine::DelayType::Scaled, token);
    // The owner is tested before `alive` and `end`, since the callbacks given here capture a raw
    // `this`. The token is read again in case it was cancelled just as the delay finished.
    if (owner && !token.IsCancellationRequested() && alive()) end();
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(std::string(errorText) + e.what());
  }
}

}  // namespace

void ShurikenLifetime::Start(float seconds, engine::Ref<engine::Object> owner, std::function<bool()> alive,
                             std::function<void()> end, const char* errorText) {
  // Ending the earlier wait first keeps at most one live wait for each blade.
  Stop();
  _source = std::make_unique<engine::CancellationTokenSource>();
  const int32_t ms = static_cast<int32_t>(seconds * 1000.0f);
  ShurikenLifetimeAsync(ms, _source->Token(), std::move(owner), std::move(alive), std::move(end), errorText).Forget();
}

void ShurikenLifetime::Cancel() {
  // Only signals the wait. IsRunning turns false through the cancelled flag, while the source
  // object itself stays allocated.
  if (_source != nullptr) _source->Cancel();
}

void ShurikenLifetime::Stop() {
  // Repeated calls do nothing, which reset, despawn and destruction rely on, as they may follow
  // one another.
  if (_source == nullptr) return;
  _source->Cancel();
  _source->Dispose();
  _source.reset();
}

engine::Vector2 ShurikenLaunchDirection(engine::Vector2 direction) {
  // Only an exact zero is turned upward. A tiny nonzero direction normalises to zero, and a blade
  // launched with it does not move.
  if (direction.sqrMagnitude() <= 0.0f) return {0.0f, 1.0f};
  return HeroFacing::SafeNormalized(direction);
}

// --- the straight and homing shuriken ---------------------------------------------------------

engine::Vector2 ShurikenProjectile::GetRandomUpperHemisphereDirection() {
  const float degrees = UnitController::BattleRandom().Range(-90.0f, 90.0f);
  const float radians = degrees / HeroFacing::DEGREES_PER_RADIAN;
  // Sine on x and cosine on y measure the angle from straight up: 0 degrees gives (0, 1), 30 gives
  // about (0.5, 0.87) and -90 gives (-1, 0).
  return engine::Vector2{std::sin(radians), std::cos(radians)}.normalized();
}

// Puts the blade back to an idle state between uses. _shurikenType is not touched because both
// launches write it, and _previousPosition is written before each move that reads it.
void ShurikenProjectile::ResetWeapon() {
  gameObject()->SetActive(true);
  _isActive = false;
  _lifetimeCts.Stop();
  _target = nullptr;
  _sourceUnit = nullptr;
  _splitChance = 0.0f;
  _isDirectional = false;
  _shouldPenetrateOnDirectional = false;
  _direction = {};
  _hitEnemies.Clear();
  _hitCount = 0;
  transform()->SetRotation(0.0f);
  // Collect fills the list that Reset then works on, so the order matters.
  HeroTrails::Collect(*gameObject(), _trailEffects);
  HeroTrails::Reset(_trailEffects, true);
}

// The source and the set of struck enemies stay as they are until ResetWeapon or a launch replaces
// them.
void ShurikenProjectile::OnEndUse() {
  _isActive = false;
  _lifetimeCts.Cancel();
  _target = nullptr;
}

void ShurikenProjectile::OnDespawn() {
  HeroWeapon<ShurikenProjectile>::OnDespawn();
  _isActive = false;
  _lifetimeCts.Stop();
  _target = nullptr;
}

void ShurikenProjectile::OnDestroy() {
  _isActive = false;
  // The wait is stopped before the base class takes its part of the object down.
  _lifetimeCts.Stop();
  HeroWeapon<ShurikenProjectile>::OnDestroy();
}

// If the wait completes after a hit has already ended the blade, _isActive is false and nothing
// happens.
void ShurikenProjectile::StartLifetime() {
  _lifetimeCts.Start(
      _lifeTime, engine::Ref<engine::Object>(this), [this] { return _isActive; }, [this] { DestroyShuriken(); },
      "수리검 수명 관리 오류: ");
}

void ShurikenProjectile::LaunchShurikenDirectional(engine::Vector2 start, engine::Vector2 direction, EShurikenType type,
                                                   float splitChance, UnitController* source, bool shouldPenetrate) {
  transform()->SetPosition(start);
  _direction = ShurikenLaunchDirection(direction);
  _shurikenType = type;
  _sourceUnit = engine::Ref<UnitController>(source);
  // Holds the chance in 0 to 1, so 1.5 is stored as 1.
  _splitChance = std::clamp(splitChance, 0.0f, 1.0f);
  _target = nullptr;
  _isActive = true;
  _isDirectional = true;
  _shouldPenetrateOnDirectional = shouldPenetrate;
  // Cleared at launch too, so an enemy struck on an earlier flight can be struck again.
  _hitEnemies.Clear();
  FaceShuriken(*transform(), _direction);
  StartLifetime();
}

void ShurikenProjectile::LaunchShuriken(engine::Vector2 start, BaseEnemyController* target, EShurikenType type,
                                        float splitChance, UnitController* source) {
  transform()->SetPosition(start);
  _target = engine::Ref<BaseEnemyController>(target);
  _sourceUnit = engine::Ref<UnitController>(source);
  _shurikenType = type;
  _splitChance = splitChance;
  _isActive = true;
  _isDirectional = false;
  _shouldPenetrateOnDirectional = false;
  // _isActive had to be set before this test: DestroyShuriken returns at once on an inactive
  // blade, so a launch at a dead target would otherwise never reach EndUse.
  if (!engine::IsAlive(target) || !target->IsAlive()) {
    DestroyShuriken();
    return;
  }
  FaceShuriken(*transform(), target->Position() - start);
  StartLifetime();
}

void ShurikenProjectile::DestroyShuriken() {
  // A hit and the lifetime wait can both ask for the end; the flag lets only the first one reach
  // EndUse.
  if (!_isActive) return;
  _isActive = false;
  EndUse();
}

void ShurikenProjectile::TickWeapon() {
  if (!_isActive) return;
  const float dt = engine::Time::deltaTime();
  // The mode is read anew each frame because UpdateHoming can turn a homing blade into a straight
  // one, which then moves from the next tick on.
  if (_isDirectional) {
    UpdateDirectional(dt);
  } else {
    UpdateHoming(dt);
  }
}

void ShurikenProjectile::UpdateDirectional(float dt) {
  // Saved before the move, as the start of the path that the hit test needs.
  _previousPosition = transform()->position();
  transform()->SetPosition(_previousPosition + _direction * (_moveSpeed * dt));
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const engine::Vector2 here = transform()->position();
  // The loop deals damage, which can change the set of detected enemies, so it walks a snapshot.
  // The tests below weed out entries that have died since it was taken.
  for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(true)) {
    if (!_isActive) return;
    if (!ShurikenSeesEnemy(enemy) || _hitEnemies.Contains(enemy)) continue;
    const engine::Vector2 at = enemy->Position();
    // The path test catches what a fast blade jumps over. At speed 10 a frame of 0.1 s moves it 1
    // unit; an enemy halfway is 0.5 from the end point, beyond the 0.3 hit distance, yet lies on
    // the path.
    const bool hit = engine::Vector2::Distance(here, at) <= _hitDistance ||
                     ProjectileCollisionHelper::DidPassThrough(engine::Vector3(_previousPosition), engine::Vector3(here),
                                                               engine::Vector3(at), _hitDistance);
    if (!hit) continue;
    UnitController* source = _sourceUnit.Get();
    // With the source gone the hit deals no damage and is not counted, but it is still recorded,
    // shown and able to end the blade.
    if (source != nullptr) {
      const BalanceValueManager* balance = FindManagerQuietly<BalanceValueManager>();
      // Leaves before the enemy is recorded, so the same enemy is tested again next frame.
      if (balance == nullptr) return;
      const float ratio = balance->GetValue(_shurikenType == EShurikenType::Normal ? NORMAL_DAMAGE_BALANCE_ID : SMALL_DAMAGE_BALANCE_ID);
      auto* ninja = dynamic_cast<NinjaController*>(source);
      // A source that is not a Ninja counts with a multiplier of 1.
      const float modifier = ninja != nullptr ? ninja->DamageMultiplier() : 1.0f;
      const DamageResult result = source->CalculateCurrentDamage(modifier, 0.0f, at);
      // The balance ratio scales the finished damage: a ratio of 0.5 on a result of 80 deals 40.
      enemy->TakeDamage(ratio * result.finalDamage, source->UnitRace(), result.isCritical, source->UnitType(), here);
      ++_hitCount;
    }
    _hitEnemies.Insert(enemy);
    PlayShurikenHit(here);
    // Only normal blades split and the children are launched as small ones, so a split never sets
    // off another. It comes before the end of use, while this blade's source and chance are still
    // its own.
    if (_shurikenType == EShurikenType::Normal) CreateSplitShurikens(here);
    if (!_shouldPenetrateOnDirectional) {
      DestroyShuriken();
      return;
    }
  }
}

void ShurikenProjectile::UpdateHoming(float dt) {
  BaseEnemyController* target = _target.Get();
  // A target that has died but whose object still exists gives a last heading. The blade goes on
  // straight along it as a non-penetrating one, able to hit anyone, and does not move in this
  // frame.
  if (target != nullptr && (!target->IsAlive() || target->IsInPool() || target->IsBeingDestroyed())) {
    engine::Vector2 direction = HeroFacing::SafeNormalized(target->Position() - transform()->position());
    // When the blade sits on the target there is no heading between them, so its present rotation
    // supplies one.
    if (direction.sqrMagnitude() <= 0.0f) direction = HeroFacing::Rotate({1.0f, 0.0f}, transform()->rotation());
    _direction = direction;
    _isDirectional = true;
    _shouldPenetrateOnDirectional = false;
    _target = nullptr;
    _hitEnemies.Clear();
    return;
  }
  // The object itself is gone, so there is no position left to aim at.
  if (target == nullptr) {
    DestroyShuriken();
    return;
  }
  _previousPosition = transform()->position();
  const engine::Vector2 toTarget = target->Position() - _previousPosition;
  // The step is capped at the remaining distance. With 0.1 left and a frame step of 0.16 the blade
  // lands on the target instead of swinging past it.
  const float step = std::min(_moveSpeed * dt, toTarget.magnitude());
  const engine::Vector2 here = _previousPosition + HeroFacing::SafeNormalized(toTarget) * step;
  transform()->SetPosition(here);
  FaceShuriken(*transform(), toTarget);
  const engine::Vector2 at = target->Position();
  const bool hit = engine::Vector2::Distance(here, at) <= _hitDistance ||
                   ProjectileCollisionHelper::DidPassThrough(engine::Vector3(_previousPosition), engine::Vector3(here),
                                                             engine::Vector3(at), _hitDistance);
  if (!hit || !_isActive) return;
  auto* ninja = dynamic_cast<NinjaController*>(_sourceUnit.Get());
  // Unlike the straight form, this one deals damage only for a Ninja source. Otherwise the hit
  // still plays its effect and ends the blade.
  if (ninja != nullptr && target->IsAlive()) {
    const DamageResult result = ninja->CalculateCurrentDamage(ninja->DamageMultiplier(), 0.0f, at);
    float damage = result.finalDamage * (_shurikenType == EShurikenType::Normal ? 0.25f : 0.125f);
    // Tested before this hit applies its own Wounded, so a first wound gains nothing from itself.
    // A normal blade with a result of 100 deals 25, or 30 against a wounded target with a bonus of
    // 20.
    if (ninja->RelicWoundedDamageEnabled() && target->HasDebuff(EDebuffType::Wounded)) {
      damage *= 1.0f + ninja->RelicWoundedBonusDamage() / 100.0f;
    }
    target->TakeDamage(damage, ninja->UnitRace(), result.isCritical, ninja->UnitType(), here);
    ++_hitCount;
    // The target is checked again because the damage just dealt may have removed it. The debuff
    // receives the damage with the bonus already in it.
    if (ninja->RelicApplyWounded() && engine::IsAlive(target)) {
      target->ApplyDebuff(EDebuffType::Wounded, 1.0f, 1, damage, ninja, ninja->RelicWoundedDuration(), 1.0f);
    }
  }
  if (_shurikenType == EShurikenType::Normal) CreateSplitShurikens(at);
  PlayShurikenHit(here);
  DestroyShuriken();
}

void ShurikenProjectile::CreateSplitShurikens(engine::Vector2 position) {
  UnitController* source = _sourceUnit.Get();
  // A chance of zero means no split at all, not the smaller one.
  if (source == nullptr || _splitChance <= 0.0f || !HasPool()) return;
  auto* ninja = dynamic_cast<NinjaController*>(source);
  const float childChance = ninja != nullptr ? ninja->AllShurikenSplitBonus() / 100.0f : 0.0f;
  // One roll decides the whole group: with a chance of 0.3 a roll of 0.2 gives four blades and a
  // roll of 0.5 gives two.
  const int32_t count = UnitController::BattleRandom().Value() < _splitChance ? 4 : 2;
  for (int32_t i = 0; i < count; ++i) {
    // Caught inside the loop, so one failed spawn does not cost the remaining blades.
    try {
      ShurikenProjectile* small = pool.Get() != nullptr ? pool.Get()->Spawn() : nullptr;
      if (small == nullptr) continue;
      small->LaunchShurikenDirectional(position, GetRandomUpperHemisphereDirection(), EShurikenType::Small, childChance,
                                       source, false);
    } catch (const std::exception& error) {
      RLog::LogError(std::string("소형 수리검 생성 실패: ") + error.what());
    }
  }
}

// --- the reflective shuriken -------------------------------------------------------------------

bool ReflectiveShurikenProjectile::MayBounce(EObstacle obstacle, bool hasHitWall, bool isInsideBase) {
  // A reflecting wall opens the way for the others. Before that first bounce, ordinary walls and
  // the Vordan are passed through; after it the Vordan reflects even when isInsideBase holds,
  // while an ordinary wall does not.
  switch (obstacle) {
    case EObstacle::ReflectingWall: return true;
    case EObstacle::Wall: return hasHitWall && !isInsideBase;
    case EObstacle::Vordan: return hasHitWall;
    case EObstacle::Other: return false;
  }
  return false;
}

ReflectiveShurikenProjectile::EObstacle ReflectiveShurikenProjectile::ObstacleOf(const engine::PhysicsShape& shape) {
  // The handles are checked before the owner is looked up, because a body can be destroyed while
  // something still refers to its shape.
  if (!shape.IsValid() || !shape.body().IsValid()) return EObstacle::Other;
  if (LowLevelPhysicsHelper::GetOwner<WallBoundaryPhysicsBody>(shape) != nullptr) {
    return WallBoundaryPhysicsBody::IsReflectionWall(shape.body()) ? EObstacle::ReflectingWall : EObstacle::Wall;
  }
  if (LowLevelPhysicsHelper::GetOwner<BaseController>(shape) != nullptr) return EObstacle::Vordan;
  return EObstacle::Other;
}

void ReflectiveShurikenProjectile::ResetWeapon() {
  gameObject()->SetActive(true);
  _isActive = false;
  _lifetimeCts.Stop();
  _sourceNinja = nullptr;
  _speed = _lifetime = _damageMultiplier = 0.0f;
  _maxReflections = _currentReflections = 0;
  _direction = {};
  _hitEnemiesBeforeReflection.clear();
  _isInsideBase = _hasHitWall = false;
  // No frame has the number -1, so a fresh blade does not count as having just bounced.
  _lastReflectionFrame = -1;
  _hitCount = 0;
  transform()->SetRotation(0.0f);
  HeroTrails::Collect(*gameObject(), _trailEffects);
  HeroTrails::Reset(_trailEffects, true);
}

void ReflectiveShurikenProjectile::OnEndUse() {
  _isActive = false;
  _lifetimeCts.Cancel();
  _sourceNinja = nullptr;
  // Removes the physics circle along with the use, so an idle blade has no body left in the world.
  // OnDespawn and OnDestroy repeat this for ends that take another way.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
}

void ReflectiveShurikenProjectile::OnDespawn() {
  HeroWeapon<ReflectiveShurikenProjectile>::OnDespawn();
  _isActive = false;
  _lifetimeCts.Stop();
  _sourceNinja = nullptr;
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
}

void ReflectiveShurikenProjectile::OnDestroy() {
  _lifetimeCts.Stop();
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  HeroWeapon<ReflectiveShurikenProjectile>::OnDestroy();
}

void ReflectiveShurikenProjectile::Launch(engine::Vector2 start, engine::Vector2 direction, float speed, float lifetime,
                                          float damageMultiplier, int32_t reflectionCount, NinjaController* source) {
  transform()->SetPosition(start);
  _direction = ShurikenLaunchDirection(direction);
  _sourceNinja = engine::Ref<NinjaController>(source);
  _speed = speed;
  _lifetime = lifetime;
  _damageMultiplier = damageMultiplier;
  _maxReflections = reflectionCount;
  _currentReflections = 0;
  _isActive = true;
  // Kept apart from the source reference, for OnHitEnemy to pass on with the damage. A null source
  // leaves the earlier values standing.
  if (source != nullptr) {
    _unitRace = source->UnitRace();
    _unitType = source->UnitType();
  }
  _hitEnemiesBeforeReflection.clear();
  // A tiny circle of radius 0.01 asks whether the start point lies in the base area. If so,
  // ordinary walls cannot reflect the blade until OnTriggerEnd2D clears the flag.
  _isInsideBase = !LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), start, 0.01f, PhysicsLayerMapping::BaseFilter).empty();
  _spawnFrame = engine::Time::frameCount();
  // The old pair must go before _body and _shape are overwritten, or its handles would be lost and
  // the circle would stay in the world.
  LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  LowLevelPhysicsHelper::EnsureWorldCallbacks(engine::PhysicsWorld::Default());
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), start, _colliderRadius, true,
                                                                    PhysicsLayerMapping::Marine, {}, nullptr, this);
  _body = body;
  _shape = shape;
  _shape.SetCallbackTarget(engine::Ref<engine::Object>(this));
  FaceShuriken(*transform(), _direction);
  _lifetimeCts.Start(
      _lifetime, engine::Ref<engine::Object>(this), [this] { return _isActive; }, [this] { DestroyProjectile(); },
      "[ReflectiveShurikenProjectile] 수명 관리 오류: ");
}

void ReflectiveShurikenProjectile::DestroyProjectile() {
  if (!_isActive) return;
  _isActive = false;
  EndUse();
}

bool ReflectiveShurikenProjectile::InGrace() const {
  // Blocks wall contacts in two cases. A blade spawned in frame 100 ignores walls in frames 100
  // and 101, and after a bounce the rest of that frame is skipped, so the cast and the trigger
  // event cannot both reflect one contact.
  return _lastReflectionFrame == engine::Time::frameCount() || engine::Time::frameCount() - _spawnFrame < WallCollisionGraceFrames;
}

void ReflectiveShurikenProjectile::TickWeapon() {
  if (!_isActive) return;
  const float s = _speed * engine::Time::deltaTime();
  // True means the cast has already placed the blade or ended it, so the plain move must not be
  // added.
  if (!TryBounceByCast(s)) transform()->SetPosition(transform()->position() + _direction * s);
  // Ending the blade destroys its body, hence the second look at _isActive.
  if (_isActive) LowLevelPhysicsHelper::SyncBodyToTransform(_body, transform()->position());
}

bool ReflectiveShurikenProjectile::TryBounceByCast(float distance) {
  if (InGrace() || distance <= 0.0f) return false;
  // Looks ahead over exactly this frame's distance, so the blade turns at the wall instead of
  // first entering it.
  auto hit = LowLevelPhysicsHelper::CastCircle(engine::PhysicsWorld::Default(), transform()->position(), _colliderRadius, _direction,
                                               distance, PhysicsLayerMapping::HitWallBaseFilter);
  if (!hit) return false;
  const EObstacle obstacle = ObstacleOf(hit->shape);
  if (!MayBounce(obstacle, _hasHitWall, _isInsideBase)) return false;
  // A budget of 3 allows three bounces and the fourth contact ends the blade; a budget of 0 ends
  // it at the first.
  if (_currentReflections >= _maxReflections) {
    DestroyProjectile();
    return true;
  }
  engine::Vector2 normal = hit->normal;
  // Without a usable normal the reversed direction stands in, which sends the blade straight back.
  if (normal.sqrMagnitude() < 0.0001f) normal = -_direction.normalized();
  ApplyReflection(normal);
  // Set after the bounce and only by a reflecting wall; from here on MayBounce can accept the
  // other obstacles.
  if (obstacle == EObstacle::ReflectingWall) _hasHitWall = true;
  // Puts the centre 0.35 from the contact point (radius 0.3 plus skin 0.05), so the next cast does
  // not begin in touch with the same wall.
  transform()->SetPosition(hit->point + normal * (_colliderRadius + ReflectionSkin));
  return true;
}

void ReflectiveShurikenProjectile::ApplyReflection(engine::Vector2 normal) {
  ++_currentReflections;
  // Mirrors the part of the direction that lies along the normal. For (0.6, -0.8) on a floor with
  // normal (0, 1) the dot product is -0.8, so 1.6 is added to y and the result is (0.6, 0.8). The
  // normal has to be of unit length.
  _direction = (_direction - normal * (2.0f * engine::Vector2::Dot(_direction, normal))).normalized();
  // Each bounce starts a new leg on which the same enemies can be struck again.
  _hitEnemiesBeforeReflection.clear();
  FaceShuriken(*transform(), _direction);
  _lastReflectionFrame = engine::Time::frameCount();
}

void ReflectiveShurikenProjectile::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  if (!_isActive || !e.visitorShape.IsValid() || !e.visitorShape.body().IsValid()) return;
  // Enemies are handled before the grace test, so they can be hit from the first frame, and the
  // return keeps them out of the obstacle branch.
  if (auto* enemy = e.visitorShape.GetOwner<BaseEnemyController>()) {
    if (ShurikenSeesEnemy(enemy) && enemy->gameObject()->activeInHierarchy() &&
        !_hitEnemiesBeforeReflection.contains(enemy->GetInstanceID())) {
      OnHitEnemy(*enemy);
    }
    return;
  }
  const EObstacle obstacle = ObstacleOf(e.visitorShape);
  if (obstacle == EObstacle::Other || InGrace() || !MayBounce(obstacle, _hasHitWall, _isInsideBase)) return;
  if (_currentReflections >= _maxReflections) {
    DestroyProjectile();
    return;
  }
  // The normal here is the line from the wall body's position to the blade, not a surface normal
  // as in the cast. A body at (0, 0) and a blade at (3, 4) give (0.6, 0.8).
  engine::Vector2 normal = transform()->position() - e.visitorShape.body().position();
  normal = normal.sqrMagnitude() > 0.0001f ? normal.normalized() : -_direction.normalized();
  ApplyReflection(normal);
  if (obstacle == EObstacle::ReflectingWall) _hasHitWall = true;
  transform()->SetPosition(transform()->position() + normal * (_colliderRadius + ReflectionSkin));
  // This runs outside TickWeapon's own sync, so the body has to be brought to the new position
  // here.
  LowLevelPhysicsHelper::SyncBodyToTransform(_body, transform()->position());
}

void ReflectiveShurikenProjectile::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) {
  // Leaving an ordinary wall is what ends the inside state; the flag is set again only by a
  // launch.
  if (_isInsideBase && ObstacleOf(e.visitorShape) == EObstacle::Wall) _isInsideBase = false;
}

void ReflectiveShurikenProjectile::OnHitEnemy(BaseEnemyController& enemy) {
  if (!_isActive || !enemy.IsAlive()) return;
  // Recorded before the damage, so another trigger event on this leg finds the enemy already
  // listed.
  _hitEnemiesBeforeReflection.insert(enemy.GetInstanceID());
  const engine::Vector2 at = enemy.Position();
  // With the Ninja gone the enemy still counts as struck and the effect plays, but no damage is
  // dealt.
  if (NinjaController* ninja = _sourceNinja.Get()) {
    // Uses the multiplier handed over at launch, not the Ninja's current one.
    const DamageResult result = ninja->CalculateCurrentDamage(_damageMultiplier, 0.0f, at);
    enemy.TakeDamage(result.finalDamage, _unitRace, result.isCritical, _unitType, transform()->position());
    ++_hitCount;
  }
  PlayShurikenHit(at);
}

}  // namespace game
