/*
 * Flies a charged orb that damages each enemy it passes once. Initialize places it and starts
 * LaunchSequenceAsync, which waits, pulls the orb back, may choose a new heading and then sets
 * _isLaunched. Until that flag is set TickWeapon only watches the lifetime; afterwards it moves
 * the orb and tests its path against the detected enemies. Hits do not stop it: range, lifetime or
 * a missing direction do. The object is used again, so the sequence compares use numbers after
 * each wait and stops once its own use is over.
 */
#include "game/battle/heroes/templer/ElectricOrbController.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/templer/StormProjectileController.h"
#include "game/battle/heroes/templer/TemplerController.h"

namespace game {

// Active but not launched: in this state a tick can only run out the lifetime.
void ElectricOrbController::ResetWeapon() {
  gameObject()->SetActive(true);
  _isActive = true;
  _isLaunched = false;
  _spawnTime = engine::SceneTime::time();
  _hitEnemies.Clear();
  _traveledDistance = 0.0f;
  _owner = {};
  _target = {};
  _direction = {};
  CancelLaunch();
}

void ElectricOrbController::CancelLaunch() {
  // The source is held by value, so the flag, not a null pointer, tells whether there is one to
  // cancel. It makes repeated calls harmless.
  if (!_hasLaunchCts) return;
  _launchCts.Cancel();
  _launchCts.Dispose();
  _hasLaunchCts = false;
}

void ElectricOrbController::Initialize(EUnitRaceType unitRace, TemplerController* owner, BaseEnemyController* target,
                                       engine::Vector2 spawnPosition, engine::Vector2 direction, float moveSpeed,
                                       float maxDistance, float skinDamageMultiplier) {
  transform()->SetPosition(spawnPosition);
  _startPosition = spawnPosition;
  _direction = HeroFacing::SafeNormalized(direction);
  _moveSpeed = moveSpeed;
  _maxDistance = maxDistance;
  _skinDamageMultiplier = skinDamageMultiplier;
  _unitRace = unitRace;
  _owner = engine::Ref<TemplerController>(owner);
  _target = engine::Ref<BaseEnemyController>(target);
  _traveledDistance = 0.0f;
  _isActive = true;
  _isLaunched = false;
  _spawnTime = engine::SceneTime::time();
  _hitEnemies.Clear();
  // The previous sequence is cancelled before its source is overwritten; afterwards nothing could
  // reach it.
  CancelLaunch();
  _launchCts = engine::CancellationTokenSource();
  _hasLaunchCts = true;
  HeroFacing::Face(*transform(), _direction);
  if (engine::GameObject* visual = _orbVisual.Get()) visual->SetActive(true);
  LaunchSequenceAsync(UseNumber(), _launchCts.Token()).Forget();
}

engine::Task<> ElectricOrbController::LaunchSequenceAsync(int32_t useNumber, engine::CancellationToken token) {
  // `self` shows whether the orb still exists after a wait. It must be the first test each time,
  // because the others read members.
  engine::Ref<ElectricOrbController> self(this);
  try {
    const engine::Vector2 origin = transform()->position();
    co_await engine::Delay(static_cast<int32_t>(_chargeDelay * 1000.0f), engine::DelayType::Scaled, token);
    if (!self || !IsCurrentUse(useNumber) || !_isActive) co_return;
    const engine::Vector2 recoil = origin - _direction * _recoilDistance;
    float elapsed = 0.0f;
    // The recoil is linear and stops at the last step written, which can fall short of the full
    // distance: with a duration of 0.1 s and frames of 0.04 s, t runs 0, 0.4, 0.8. A duration of
    // zero skips the loop and with it the division.
    while (elapsed < _recoilDuration) {
      if (!self || !IsCurrentUse(useNumber) || !_isActive) co_return;
      const float t = std::clamp(elapsed / _recoilDuration, 0.0f, 1.0f);
      transform()->SetPosition(origin + (recoil - origin) * t);
      elapsed += engine::Time::deltaTime();
      co_await engine::NextFrame(token);
    }
    if (!self || !IsCurrentUse(useNumber) || !_isActive) co_return;
    RetargetIfNeeded();
    _startPosition = transform()->position();
    // Set last, so TickWeapon cannot move the orb before its heading and start are settled.
    _isLaunched = true;
  } catch (const engine::OperationCanceled&) {
  }
}

void ElectricOrbController::RetargetIfNeeded() {
  // From here on the orb flies straight.
  BaseEnemyController* target = _target.Get();
  _target = {};
  // No target given, or its object is gone: the first direction stands.
  if (target == nullptr) return;
  // A target that is still good keeps the first direction, even if it has moved since.
  if (target->IsAlive() && !target->IsInPool() && !target->IsBeingDestroyed()) return;
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  BaseEnemyController* nearest = nullptr;
  float best = 0.0f;
  const engine::Vector2 here = transform()->position();
  for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(true)) {
    if (!engine::IsAlive(enemy) || !enemy->IsAlive()) continue;
    // Squared distances order enemies the same way without a root: 3 and 4 units compare as 9 and
    // 16.
    const float d = (enemy->Position() - here).sqrMagnitude();
    if (nearest == nullptr || d < best) {
      nearest = enemy;
      best = d;
    }
  }
  // An enemy within 0.01 units gives no dependable heading, so the old one stays.
  if (nearest != nullptr && best > 0.0001f) {
    _direction = HeroFacing::SafeNormalized(nearest->Position() - here);
    HeroFacing::Face(*transform(), _direction);
  }
}

void ElectricOrbController::TickWeapon() {
  if (!_isActive) return;
  // Counted from Initialize, so charge and recoil use up part of the lifetime.
  if (engine::SceneTime::time() - _spawnTime > _maxLifetime) {
    DeactivateAndReturn();
    return;
  }
  if (!_isLaunched) return;
  const engine::Vector2 previous = transform()->position();
  // A zero direction would leave the orb hanging in place until its lifetime ran out.
  if (_direction.sqrMagnitude() < 0.0001f) {
    DeactivateAndReturn();
    return;
  }
  const float step = _moveSpeed * engine::Time::deltaTime();
  transform()->SetPosition(previous + _direction * step);
  _traveledDistance += step;
  // Range is checked before hits, so the last step strikes nobody: with a limit of 10, an orb at
  // 9.9 that moves 0.2 ends at once.
  if (_traveledDistance >= _maxDistance) {
    DeactivateAndReturn();
    return;
  }
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const engine::Vector2 current = transform()->position();
  for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(true)) {
    if (!engine::IsAlive(enemy) || !enemy->IsAlive() || _hitEnemies.Contains(enemy)) continue;
    if (StormProjectileController::DidPassThroughEnemy(previous, current, enemy->Position(), _collisionRadius)) HitEnemy(enemy);
    // Damage can set off other code. If that ended this use, _hitEnemies has been cleared and the
    // rest of the snapshot must not be struck.
    if (!IsInUse()) return;
  }
}

void ElectricOrbController::HitEnemy(BaseEnemyController* enemy) {
  TemplerController* owner = _owner.Get();
  // Without its owner the orb passes through, and the enemy is not marked as struck.
  if (!engine::IsAlive(enemy) || !enemy->IsAlive() || owner == nullptr) return;
  _hitEnemies.Insert(enemy);
  auto* damage = FindBattleService<DamageCalculationManager>();
  if (damage == nullptr) return;
  const DamageResult result = damage->CalculateUnitDamage(EUnitType::Templer, 1.0f, 0.0f, enemy->Position());
  // Read before TakeDamage, so the effect plays where the enemy stood, whatever the damage does to
  // it.
  const engine::Vector2 at = enemy->Position();
  enemy->TakeDamage(result.finalDamage * _skinDamageMultiplier, _unitRace, result.isCritical, EUnitType::Templer, at);
  if (auto* effects = FindBattleService<EffectManager>()) effects->PlayEffectAsync(EEffectType::TemplerHitEffect, engine::Vector3(at)).Forget();
}

void ElectricOrbController::DeactivateAndReturn() {
  _isActive = false;
  EndUse();
}

// Hides the visual, which Initialize shows again, and cancels a sequence that is still charging or
// recoiling.
void ElectricOrbController::OnEndUse() {
  _isActive = false;
  _isLaunched = false;
  _owner = {};
  _target = {};
  _hitEnemies.Clear();
  _traveledDistance = 0.0f;
  CancelLaunch();
  _startPosition = {};
  _direction = {};
  if (engine::GameObject* visual = _orbVisual.Get()) visual->SetActive(false);
}

void ElectricOrbController::OnDestroy() {
  CancelLaunch();
  HeroWeapon<ElectricOrbController>::OnDestroy();
}

}  // namespace game
