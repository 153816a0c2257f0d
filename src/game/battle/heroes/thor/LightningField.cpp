/*
 * Runs an electric field that damages and slows enemies inside a circle until its lifetime ends.
 * Options are set after spawning, then ActivateField fixes the radii and expiry time and starts
 * separate coroutines for lifetime, damage and, if enabled, wrath bolts; following a transform is
 * a fourth. The coroutines share _isActive and the expiry time, and each has its own cancellation
 * source. When the lifetime runs out, the field deactivates, cancels its loops and goes back to
 * its pool.
 */
#include "game/battle/heroes/thor/LightningField.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/core/util/RLog.h"

namespace game {

// Cancels the previous run before handing out a fresh token, so a loop never has two live tokens.
engine::CancellationToken LightningField::Loop::Restart() {
  Stop();
  cts = std::make_unique<engine::CancellationTokenSource>();
  return cts->Token();
}

// Dropping the source at the end makes a repeated call a no-op, which lets deactivation, despawn
// and destruction each stop the loops.
void LightningField::Loop::Stop() {
  if (!cts) return;
  cts->Cancel();
  cts->Dispose();
  cts.reset();
}

// A pooled field still carries the options of its last use, so they are reset here. Options must
// therefore be set after the spawn.
void LightningField::OnSpawn() {
  gameObject()->SetActive(true);
  _isActive = false;
  _spawnTime = _lifetimeExpireTime = 0.0f;
  _radiusMultiplier = 1.0f;
  _damageMultiplier = 1.0f;
  _hasOuterDamageReduction = false;
  _outerDamageReduction = 0.0f;
  _createWrathLightningPeriodically = false;
  _wrathLightningInterval = 0.0f;
  _isExpanding = false;
  _expansionRatePerSecond = 0.0f;
  _ownerToken = nullptr;
  _followTarget = {};
  _lastDamageTime.Clear();
}

void LightningField::OnDespawn() {
  _isActive = false;
  StopLoops();
  _ownerThor = {};
  _lastDamageTime.Clear();
}

void LightningField::OnDestroy() { StopLoops(); }

void LightningField::StopLoops() {
  _lifetime.Stop();
  _damage.Stop();
  _wrath.Stop();
  _follow.Stop();
  _isFollowLoopRunning = _isLifetimeLoopRunning = false;
}

// Takes a percentage and keeps a fraction: 30 is stored as 0.3, so an outer enemy takes 70% of the
// damage.
void LightningField::SetOuterDamageReduction(bool enabled, float reductionPercent) {
  _hasOuterDamageReduction = enabled;
  _outerDamageReduction = reductionPercent / 100.0f;
}

void LightningField::SetPeriodicWrathLightning(bool enabled, float interval) {
  _createWrathLightningPeriodically = enabled;
  _wrathLightningInterval = interval;
}

void LightningField::SetExpansion(bool enabled, float ratePerSecond) {
  _isExpanding = enabled;
  _expansionRatePerSecond = ratePerSecond;
}

void LightningField::ScaleVisual(float radius) {
  // The visual is taken to match the base radius at scale 1: base 0.5 and radius 0.75 give 1.5. A
  // base of zero falls back to 1 rather than dividing by it.
  const float scale = _baseRadius > 0.0f ? radius / _baseRadius : 1.0f;
  transform()->SetLocalScale({scale, scale});
}

// Reads the radius, outer-reduction and wrath options once, so they have to be set before this
// call.
void LightningField::ActivateField(engine::Vector2 position, ThorController* ownerThor, float duration) {
  transform()->SetPosition(position);
  _ownerThor = engine::Ref<ThorController>(ownerThor);
  _duration = duration;
  _isActive = true;
  _spawnTime = engine::SceneTime::time();
  _actualRadius = _baseRadius * _radiusMultiplier;
  // With outer reduction on, full damage reaches only to the unmultiplied radius: base 1.0 and
  // multiplier 1.5 leave a reduced ring from 1.0 to 1.5.
  _innerRadius = _hasOuterDamageReduction ? _baseRadius : _actualRadius;
  ScaleVisual(_actualRadius);
  _lifetimeExpireTime = _spawnTime + duration;
  StartLifetime();
  DamageLoop(_damage.Restart()).Forget();
  if (_createWrathLightningPeriodically && _wrathLightningInterval > 0.0f) WrathLoop(_wrath.Restart()).Forget();
}

// Raises the stored duration too, so a later RefreshLifetime grants the extended time. A running
// lifetime loop notices the new expiry when its current wait ends.
void LightningField::AddDuration(float seconds) {
  _duration += seconds;
  _lifetimeExpireTime += seconds;
}

void LightningField::Reposition(engine::Vector2 position) { transform()->SetPosition(position); }

void LightningField::RefreshLifetime() {
  if (!_isActive) return;
  _lifetimeExpireTime = engine::SceneTime::time() + _duration;
  if (!_isLifetimeLoopRunning) StartLifetime();
}

void LightningField::SetFollowTarget(engine::Transform* target) {
  _followTarget = engine::Ref<engine::Transform>(target);
  // Starts a loop only on an active field. A loop already running reads the new target on its next
  // frame.
  if (target != nullptr && _isActive && !_isFollowLoopRunning) FollowLoop(_follow.Restart()).Forget();
}

void LightningField::StartLifetime() {
  if (_isLifetimeLoopRunning) return;
  LifetimeLoop(_lifetime.Restart()).Forget();
}

float LightningField::GetCurrentDamageRadius() const {
  if (!_isExpanding) return _actualRadius;
  // Growth is linear from the starting multiplier: 1.0 with a rate of 0.5 gives 2.0 after two
  // seconds, up to the cap.
  const float grown = _radiusMultiplier + _expansionRatePerSecond * std::max(0.0f, engine::SceneTime::time() - _spawnTime);
  return _baseRadius * std::min(grown, MaxElectricMatrixScale);
}

engine::Task<> LightningField::DamageLoop(engine::CancellationToken token) {
  engine::Ref<LightningField> self(this);
  try {
    while (self && _isActive && !token.IsCancellationRequested()) {
      // The first tick comes at once, before any wait.
      ProcessDamage();
      co_await engine::Delay(static_cast<int32_t>(_damageInterval * 1000.0f), engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(std::string("번개장판 피해 루프 오류: ") + e.what());
  }
}

void LightningField::ProcessDamage() {
  ThorController* owner = _ownerThor.Get();
  if (!_isActive || owner == nullptr) return;
  const float radius = GetCurrentDamageRadius();
  // An expanding field is redrawn only here, so its visual grows in steps of the damage interval.
  if (_isExpanding) ScaleVisual(radius);
  const engine::Vector2 center = transform()->position();
  const float now = engine::SceneTime::time();
  const std::vector<BaseEnemyController*> enemies = _area.FindEnemies(AreaShape::Circle(center, radius));
  for (BaseEnemyController* enemy : enemies) {
    // An enemy may have died from an earlier hit in this same pass, so life is checked again per
    // enemy, along with its own hit interval.
    if (!engine::IsAlive(enemy) || !enemy->IsAlive() || !_lastDamageTime.Ready(enemy, now, _damageInterval)) continue;
    // The two multipliers add up: 0.5 from the owner and 1.0 from the field make 1.5.
    const float percentage = owner->DamageMultiplier() + _damageMultiplier;
    const DamageResult result = owner->CalculateCurrentDamage(percentage, 0.0f, enemy->Position());
    float damage = result.finalDamage * _baseDamageMultiplier;
    if (_hasOuterDamageReduction && (enemy->Position() - center).magnitude() > _innerRadius) damage *= 1.0f - _outerDamageReduction;
    // Taking damage can destroy the enemy, so the slow goes through a reference that is tested
    // again afterwards.
    engine::Ref<BaseEnemyController> hit(enemy);
    enemy->TakeDamage(damage, owner->UnitRace(), result.isCritical, owner->UnitType(), center);
    _lastDamageTime.Record(enemy, now);
    if (hit) {
      if (DebuffController* debuffs = hit->GetDebuffController()) {
        debuffs->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, damage, owner, std::nullopt, 1.0f);
      }
    }
  }
  _lastDamageTime.ForgetOlderThan(now, DAMAGE_RECORD_MAX_AGE);
}

engine::Task<> LightningField::WrathLoop(engine::CancellationToken token) {
  engine::Ref<LightningField> self(this);
  try {
    while (self && _isActive && !token.IsCancellationRequested()) {
      // Waits first, so the earliest bolt comes one full interval after activation. With no enemy
      // in reach, that turn is skipped.
      co_await engine::Delay(static_cast<int32_t>(_wrathLightningInterval * 1000.0f), engine::DelayType::Scaled, token);
      if (!self || !_isActive) break;
      ThorController* owner = _ownerThor.Get();
      const engine::Vector2 center = transform()->position();
      if (owner != nullptr && !_area.FindEnemies(AreaShape::Circle(center, WRATH_REACH)).empty()) {
        owner->CreateWrathLightningAtPosition(center);
      }
    }
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(std::string("번개장판 분노의 전격 루프 오류: ") + e.what());
  }
}

engine::Task<> LightningField::LifetimeLoop(engine::CancellationToken token) {
  engine::Ref<LightningField> self(this);
  _isLifetimeLoopRunning = true;
  try {
    while (self && _isActive) {
      const float remaining = _lifetimeExpireTime - engine::SceneTime::time();
      if (remaining <= 0.0f) break;
      // The expiry may move during the wait, so the loop recomputes what remains: a 3 s field
      // given 2 s more wakes at 3 s and waits again. The 1 ms minimum keeps a tiny remainder, cut
      // to 0 ms, from becoming an empty wait.
      co_await engine::Delay(std::max(1, static_cast<int32_t>(remaining * 1000.0f)), engine::DelayType::Scaled, token);
    }
    if (self) {
      // Cleared before deactivating, which cancels this loop's own source and releases the field.
      _isLifetimeLoopRunning = false;
      if (_isActive) DeactivateField();
    }
  } catch (const engine::OperationCanceled&) {
    if (self) _isLifetimeLoopRunning = false;
  } catch (const std::exception& e) {
    if (self) _isLifetimeLoopRunning = false;
    RLog::LogError(std::string("번개장판 수명 관리 오류: ") + e.what());
  }
}

engine::Task<> LightningField::FollowLoop(engine::CancellationToken token) {
  engine::Ref<LightningField> self(this);
  _isFollowLoopRunning = true;
  try {
    while (self && _isActive && !token.IsCancellationRequested()) {
      engine::Transform* target = _followTarget.Get();
      // While the target is gone or inactive the field stays where it is, and the loop keeps
      // polling.
      if (target != nullptr && target->gameObject()->activeInHierarchy()) Reposition(target->position());
      co_await engine::NextFrame(token);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(std::string("번개장판 추적 루프 오류: ") + e.what());
  }
  if (self) _isFollowLoopRunning = false;
}

void LightningField::DeactivateField() {
  if (!_isActive) return;
  // Set first, so a second call returns early and the field is released once.
  _isActive = false;
  StopLoops();
  ReleasePool();
}

}  // namespace game
