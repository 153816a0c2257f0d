/*
 * Flies a pooled bolt in a straight line and damages what it touches. LaunchWrathLightning fixes
 * the direction and starts a timeout task, TickWeapon moves the bolt and searches around it each
 * frame, and HitEnemy deals the damage and notes when the primary target is reached. Range, linger
 * and timeout all end in DestroyProjectile, where the active flag lets just the first of them
 * through. ResetWeapon must run before each launch, since the launch itself does not clear the
 * reached state.
 */
#include "game/battle/heroes/thor/WrathLightning.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroTrails.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/core/util/RLog.h"

namespace game {

void WrathLightning::Awake() {
  HeroWeapon<WrathLightning>::Awake();
  HeroTrails::Collect(*gameObject(), _trailEffects);
  HeroTrails::Reset(_trailEffects, false);
}

bool WrathLightning::IsTrailEmitting() const { return HeroTrails::AnyEmitting(_trailEffects); }

void WrathLightning::ResetWeapon() {
  gameObject()->SetActive(true);
  _isActive = false;
  _traveledDistance = 0.0f;
  _hitEnemies.Clear();
  _hasReachedTarget = false;
  _reachTargetTime = 0.0f;
  _damage = 0.0f;
  _ownerThor = {};
  _direction = {};
  _primaryTarget = {};
  HeroTrails::Reset(_trailEffects, false);
  transform()->SetRotation(0.0f);
}

// Does nothing when no timer is held, so the end of a use, a relaunch and destruction can all call
// it in any order.
void WrathLightning::StopLifetime() {
  if (!_lifetimeCts) return;
  _lifetimeCts->Cancel();
  _lifetimeCts->Dispose();
  _lifetimeCts.reset();
}

void WrathLightning::OnEndUse() {
  _isActive = false;
  StopLifetime();
  HeroTrails::Reset(_trailEffects, false);
  _hitEnemies.Clear();
}

void WrathLightning::OnDestroy() {
  StopLifetime();
  HeroWeapon<WrathLightning>::OnDestroy();
}

void WrathLightning::LaunchWrathLightning(engine::Vector2 startPosition, ThorController* owner, float damage,
                                          BaseEnemyController* target, bool hasRangeLimit) {
  transform()->SetPosition(startPosition);
  _startPosition = startPosition;
  _ownerThor = engine::Ref<ThorController>(owner);
  _primaryTarget = engine::Ref<BaseEnemyController>(target);
  _damage = damage;
  _hasRangeLimit = hasRangeLimit;
  _traveledDistance = 0.0f;
  _hitEnemies.Clear();
  // A dead target ends the use before trails or a timeout start, so nothing has to be undone.
  if (!engine::IsAlive(target) || !target->IsAlive()) {
    _isActive = false;
    EndUse();
    return;
  }
  _isActive = true;
  HeroTrails::Reset(_trailEffects, true);
  // The direction is set once, so the bolt does not follow a moving target. A target exactly at
  // the start gives a zero direction, and the rotation is then left alone.
  _direction = HeroFacing::SafeNormalized(target->Position() - startPosition);
  if (_direction.sqrMagnitude() > 0.0f) HeroFacing::Face(*transform(), _direction, HeroFacing::NO_OFFSET);
  StopLifetime();
  _lifetimeCts = std::make_unique<engine::CancellationTokenSource>();
  LifetimeAsync(UseNumber(), _lifetimeCts->Token()).Forget();
}

engine::Task<> WrathLightning::LifetimeAsync(int32_t useNumber, engine::CancellationToken token) {
  engine::Ref<WrathLightning> self(this);
  try {
    co_await engine::Delay(LIFETIME_MS, engine::DelayType::Scaled, token);
    // The object may be gone or already launched again when the delay ends; the reference and the
    // use number keep an old timer from ending a newer flight.
    if (self && IsCurrentUse(useNumber) && _isActive) DestroyProjectile();
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(std::string("분노의 전격 수명 관리 오류: ") + e.what());
  }
}

void WrathLightning::TickWeapon() {
  if (!_isActive) return;
  const float dt = engine::Time::deltaTime();
  if (!_hasReachedTarget) {
    transform()->SetPosition(transform()->position() + _direction * (_moveSpeed * dt));
    _traveledDistance += _moveSpeed * dt;
  }
  // The search goes on while the bolt lingers, so enemies that walk into the resting bolt are hit
  // too.
  const std::vector<BaseEnemyController*> enemies = _area.FindEnemies(AreaShape::Circle(transform()->position(), _hitRadius));
  for (BaseEnemyController* enemy : enemies) {
    if (!_hitEnemies.Contains(enemy)) HitEnemy(enemy);
    // A hit can end this use, after which the remaining enemies must not be touched.
    if (!IsInUse()) return;
  }
  if (_hasReachedTarget && engine::SceneTime::time() - _reachTargetTime >= TARGET_REACH_DELAY) {
    DestroyProjectile();
    return;
  }
  // Distance is checked after the move, so it overshoots slightly: in 0.02 s frames of 0.1 units,
  // a limited bolt ends at 1.2, past 1.125.
  if ((_hasRangeLimit && _traveledDistance >= _maxDistance) || _traveledDistance >= 3.0f * _maxDistance) DestroyProjectile();
}

void WrathLightning::HitEnemy(BaseEnemyController* enemy) {
  ThorController* owner = _ownerThor.Get();
  if (owner == nullptr || !engine::IsAlive(enemy) || !enemy->IsAlive()) return;
  const bool isPrimary = _primaryTarget.Get() == enemy;
  const engine::Vector2 at = enemy->Position();
  const DamageResult result = owner->CalculateCurrentDamage(owner->DamageMultiplier(), 0.0f, at);
  // Recorded before the damage is dealt, so anything that damage sets off already finds the enemy
  // marked as hit.
  _hitEnemies.Insert(enemy);
  enemy->TakeDamage(ThorController::WRATH_DAMAGE_FACTOR * result.finalDamage, owner->UnitRace(), result.isCritical,
                    owner->UnitType(), transform()->position());
  if (auto* effects = FindBattleService<EffectManager>()) effects->PlayEffectAsync(EEffectType::VFX_Thor_Hit, engine::Vector3(at)).Forget();
  if (isPrimary && !_hasReachedTarget) {
    _hasReachedTarget = true;
    _reachTargetTime = engine::SceneTime::time();
  }
}

void WrathLightning::DestroyProjectile() {
  if (!_isActive) return;
  _isActive = false;
  StopLifetime();
  EndUse();
}

}  // namespace game
