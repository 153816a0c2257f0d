/*
 * Drags enemies inside a trigger circle toward its centre and hurts them, in two ways: the
 * whirlpool pulls every frame and damages at an interval until its time is up, the black hole
 * pulls a set number of times and then deals one burst. In both, trigger events keep the list of
 * enemies inside, and each tick works on a snapshot of it. Ticks do nothing until Initialize has
 * run, and ending the use destroys the circle and empties the list.
 */
#include "game/battle/heroes/airman/WhirlpoolEffect.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/airman/AirManProjectile.h"
#include "game/battle/heroes/kit/HeroKnockback.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

// --- the enemies inside ------------------------------------------------------------------------

void EnemiesInTrigger::Add(BaseEnemyController* enemy) {
  if (!AirManProjectile::IsEnemyValid(enemy)) return;
  // An enemy reported twice is kept once, so it gets one pull and one hit per pass.
  for (const engine::Ref<BaseEnemyController>& known : _enemies) {
    if (known.Get() == enemy) return;
  }
  _enemies.emplace_back(enemy);
}

void EnemiesInTrigger::Remove(const BaseEnemyController* enemy) {
  // Entries whose enemy is gone are swept out by the same call, so passing null removes exactly
  // those.
  std::erase_if(_enemies, [enemy](const engine::Ref<BaseEnemyController>& known) {
    return known.Get() == nullptr || known.Get() == enemy;
  });
}

void EnemiesInTrigger::OnEnter(const engine::PhysicsTriggerEvent& e) {
  BaseEnemyController* enemy = nullptr;
  if (LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) Add(enemy);
}

void EnemiesInTrigger::OnLeave(const engine::PhysicsTriggerEvent& e) {
  BaseEnemyController* enemy = nullptr;
  if (LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) Remove(enemy);
}

// Acting on a copy lets a hit change the list without breaking the caller's loop. The copy can
// hold null for an enemy that is gone, so callers must filter it.
void EnemiesInTrigger::Snapshot(std::vector<BaseEnemyController*>& out) const {
  out.clear();
  for (const engine::Ref<BaseEnemyController>& known : _enemies) out.push_back(known.Get());
}

namespace {

// A trigger circle of the Default category owned by the effect, its events going to the effect.
template <class Effect>
void MakeTriggerCircle(Effect& effect, engine::PhysicsBody& body, engine::PhysicsShape& shape, float radius, bool kinematic) {
  // Any earlier circle goes first, so initializing twice never leaves two circles reporting to one
  // effect.
  LowLevelPhysicsHelper::SafeDestroy(body, shape);
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  const engine::Vector2 at = effect.transform()->position();
  physics::BodyAndShape created =
      kinematic ? LowLevelPhysicsHelper::CreateKinematicCircle(world, at, radius, true, PhysicsLayerMapping::Default, {}, nullptr, &effect)
                : LowLevelPhysicsHelper::CreateStaticCircle(world, at, radius, true, PhysicsLayerMapping::Default, &effect);
  body = created.first;
  shape = created.second;
  // If no shape could be created, the effect still runs its course but hears of no enemies.
  if (shape.IsValid()) {
    shape.SetTriggerEvents(true);
    shape.SetCallbackTarget(&effect);
  }
}

}  // namespace

// --- whirlpool ---------------------------------------------------------------------------------

void WhirlpoolEffect::Awake() {
  HeroWeapon<WhirlpoolEffect>::Awake();
  // Later scales are multiplied from this stored value, not from the current one: a multiplier of
  // 1.5 in two successive uses gives 1.5 both times, not 2.25.
  _originalScale = transform()->localScale();
}

void WhirlpoolEffect::ResetWeapon() {
  gameObject()->SetActive(true);
  _isInitialized = false;
  _tickCount = 0;
  _enemiesInRange.Clear();
  transform()->SetLocalScale(_originalScale);
}

void WhirlpoolEffect::OnEndUse() {
  _isInitialized = false;
  _enemiesInRange.Clear();
  // These buffers hold raw pointers, which must not be carried into the next use.
  _enemiesSnapshot.clear();
  _enemiesToRemove.clear();
  ReleaseBodies();
  transform()->SetLocalScale(_originalScale);
}

void WhirlpoolEffect::ReleaseBodies() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

void WhirlpoolEffect::Initialize(const WhirlpoolSettings& settings) {
  _settings = settings;
  // Counting from the start delays the first damage by a full interval. With a duration of 3 s and
  // an interval of 0.5 s, hits fall at 0.5 to 2.5 s, five in all, because at 3 s the end is
  // checked first.
  _startTime = _lastDamageTime = engine::SceneTime::time();
  _isInitialized = true;
  _tickCount = 0;
  transform()->SetLocalScale(_originalScale * settings.rangeMultiplier);
  MakeTriggerCircle(*this, _body, _shape, Radius(), false);
}

void WhirlpoolEffect::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) { _enemiesInRange.OnEnter(e); }

void WhirlpoolEffect::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) { _enemiesInRange.OnLeave(e); }

// Refills the snapshot and strips it, leaving only living enemies there and in the list.
void WhirlpoolEffect::DropInvalidEnemies() {
  _enemiesInRange.Snapshot(_enemiesSnapshot);
  _enemiesToRemove.clear();
  for (BaseEnemyController* enemy : _enemiesSnapshot) {
    // The engine check comes first because the pointer may be null or its object destroyed; only
    // then may the enemy's own methods be called.
    if (!engine::IsAlive(enemy) || !enemy->IsAlive() || enemy->IsBeingDestroyed()) _enemiesToRemove.push_back(enemy);
  }
  for (BaseEnemyController* enemy : _enemiesToRemove) _enemiesInRange.Remove(enemy);
  std::erase_if(_enemiesSnapshot, [this](BaseEnemyController* enemy) {
    return std::find(_enemiesToRemove.begin(), _enemiesToRemove.end(), enemy) != _enemiesToRemove.end();
  });
}

void WhirlpoolEffect::TickWeapon() {
  if (!_isInitialized) return;
  const float now = engine::SceneTime::time();
  if (now - _startTime >= _settings.duration) {
    _enemiesInRange.Clear();
    EndUse();
    return;
  }
  const engine::Vector2 centre = transform()->position();
  DropInvalidEnemies();
  for (BaseEnemyController* enemy : _enemiesSnapshot) HeroKnockback::PullToward(*enemy, centre, _settings.tractionForce);
  if (now - _lastDamageTime < _settings.damageInterval) return;
  // The next interval runs from this frame, not from the ideal moment, so a late tick shifts the
  // following ones.
  _lastDamageTime = now;
  ++_tickCount;
  // The list is read again after the pull, so the damage goes to those still inside and alive.
  DropInvalidEnemies();
  for (BaseEnemyController* enemy : _enemiesSnapshot) {
    // The critical roll is made separately for each enemy on each tick.
    const bool critical = UnitController::CalculateCriticalHitStatic(_settings.unitType, false);
    enemy->TakeDamage(_settings.damage, _settings.unitRace, critical, _settings.unitType, centre);
  }
}

// --- black hole --------------------------------------------------------------------------------

void BlackHoleEffect::Awake() {
  HeroWeapon<BlackHoleEffect>::Awake();
  _originalScale = transform()->localScale();
}

void BlackHoleEffect::ResetWeapon() {
  gameObject()->SetActive(true);
  _isInitialized = false;
  _hasExploded = false;
  _currentPullCount = 0;
  _enemiesInRange.Clear();
  transform()->SetLocalScale(_originalScale);
}

void BlackHoleEffect::OnEndUse() {
  _isInitialized = false;
  _hasExploded = false;
  _currentPullCount = 0;
  _enemiesInRange.Clear();
  _enemiesSnapshot.clear();
  _enemiesToRemove.clear();
  ReleaseBodies();
  transform()->SetLocalScale(_originalScale);
}

void BlackHoleEffect::ReleaseBodies() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

void BlackHoleEffect::Initialize(const BlackHoleSettings& settings) {
  _settings = settings;
  _startTime = engine::SceneTime::time();
  // Setting the last pull one interval back makes the first tick pull at once. With an interval of
  // 0.25 s and 8 pulls, they come at 0 to 1.75 s.
  _lastPullTime = _startTime - settings.pullInterval;
  _currentPullCount = 0;
  _isInitialized = true;
  _hasExploded = false;
  MakeTriggerCircle(*this, _body, _shape, settings.radius, true);
  // A radius of 2 shows the object at its original scale, a radius of 3 at 1.5 times that. The
  // circle itself takes the radius unscaled.
  transform()->SetLocalScale(_originalScale * (settings.radius * 0.5f));
}

void BlackHoleEffect::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) { _enemiesInRange.OnEnter(e); }

void BlackHoleEffect::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) { _enemiesInRange.OnLeave(e); }

void BlackHoleEffect::TickWeapon() {
  if (!_isInitialized || _hasExploded) return;
  const float now = engine::SceneTime::time();
  // A little slack keeps a 0.25 s interval on 0.25 s even when the frame times do not sum exactly.
  if (now - _lastPullTime < _settings.pullInterval - 1e-4f) return;
  Pull();
  ++_currentPullCount;
  _lastPullTime = now;
  // The burst comes in the same tick as the last pull. As the count is tested after pulling, a
  // pull count of 0 still gives one pull.
  if (_currentPullCount >= _settings.pullCount) Explode();
}

void BlackHoleEffect::Pull() {
  const engine::Vector2 centre = transform()->position();
  _enemiesInRange.Snapshot(_enemiesSnapshot);
  _enemiesToRemove.clear();
  for (BaseEnemyController* enemy : _enemiesSnapshot) {
    if (AirManProjectile::IsEnemyValid(enemy)) {
      HeroKnockback::PullToward(*enemy, centre, _settings.pullForce);
    } else {
      _enemiesToRemove.push_back(enemy);
    }
  }
  for (BaseEnemyController* enemy : _enemiesToRemove) _enemiesInRange.Remove(enemy);
}

void BlackHoleEffect::Explode() {
  if (_hasExploded) return;
  // From here on ticks return early, so there is no more pulling while the object waits to be
  // returned.
  _hasExploded = true;
  const engine::Vector2 centre = transform()->position();
  // A fresh snapshot is needed because the one from the last pull still holds the enemies that
  // pull rejected.
  _enemiesInRange.Snapshot(_enemiesSnapshot);
  for (BaseEnemyController* enemy : _enemiesSnapshot) {
    if (!AirManProjectile::IsEnemyValid(enemy)) continue;
    const bool critical = UnitController::CalculateCriticalHitStatic(_settings.unitType, false);
    enemy->TakeDamage(_settings.damage, _settings.unitRace, critical, _settings.unitType, centre);
  }
  if (auto* effects = FindBattleService<EffectManager>()) {
    effects->PlayEffectAsync(EEffectType::VFX_AirMan_BlackHole_Explosion, engine::Vector3(centre)).Forget();
  }
  // The use number is taken now, so that the delayed return can tell this use from a later one of
  // the same pooled object.
  ReturnLaterAsync(UseNumber()).Forget();
}

engine::Task<> BlackHoleEffect::ReturnLaterAsync(int32_t useNumber) {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  // Destroying the object cancels the wait, and the coroutine then leaves without touching any
  // member. The delay follows scaled game time.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(RETURN_DELAY_MS, engine::DelayType::Scaled, token))) co_return;
  // If the object has been reused meanwhile, the list belongs to the new use and must stay.
  if (IsCurrentUse(useNumber)) _enemiesInRange.Clear();
  EndUse(useNumber);
}

}  // namespace game
