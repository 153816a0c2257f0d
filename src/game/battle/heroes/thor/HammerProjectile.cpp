/*
 * Flies a thrown hammer to an enemy, explodes it for area damage, bounces it on and brings it back
 * beside Thor. LaunchHammer awaits the whole chain of flight, explosion, bounce and return, and
 * _currentState lets a new launch in only from Idle. _hitEnemies is shared by the explosions of
 * one launch, so enemies already hit are neither hit by a later explosion nor chosen for a bounce.
 * Card and relic options are read at each explosion and must be set beforehand. Flight and
 * explosion steps test a Ref to the hammer after waiting, since it may be destroyed meanwhile.
 */
#include "game/battle/heroes/thor/HammerProjectile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroKnockback.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// The engine check guards the call on the enemy, so a null pointer is simply not alive.
bool HammerSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

void HammerProjectile::Initialize(ThorController* ownerThor) {
  // Card and relic options are left untouched here; only InitializeAsExtra clears them.
  _ownerThor = engine::Ref<ThorController>(ownerThor);
  _currentState = EHammerState::Idle;
  _launchedFromRightSide = true;
  _isExtraHammer = false;
}

// Returns the options to neutral. The radius multiplier goes to 1 because it is a factor; zero
// would shrink the explosion to nothing.
void HammerProjectile::ResetOptions() {
  _explosionRadiusMultiplier = 1.0f;
  _hasOuterDamageReduction = false;
  _outerDamageReduction = 0.0f;
  _paralysisDebuffEnabled = false;
  _createLightningFieldAfterExplosion = _createWrathLightningOnHit = _createMiniLightningOnAttack = false;
  _createRuptureLaserOnHit = false;
  _lightningFieldDuration = _ruptureLaserChance = 0.0f;
  _wrathLightningCount = _miniLightningCount = 0;
  _relicFieldEnabled = _relicFieldPullEnabled = false;
  _relicFieldDuration = _relicFieldDamageInterval = _relicFieldDamageRatio = _relicFieldExtraDuration = 0.0f;
  _relicFieldPullInterval = _relicFieldPullForce = 0.0f;
}

// A pooled hammer still carries the options of its last volley, so they are cleared here. The
// Enable and Set calls for the new volley must therefore come after this one.
void HammerProjectile::InitializeAsExtra(ThorController* ownerThor, bool isExtra) {
  _ownerThor = engine::Ref<ThorController>(ownerThor);
  _isExtraHammer = isExtra;
  _currentState = EHammerState::Idle;
  _launchedFromRightSide = true;
  _hitEnemies.clear();
  _currentTarget = {};
  _remainingBounces = _initialBounces = 0;
  _damage = 0.0f;
  ResetOptions();
}

void HammerProjectile::OnSpawn() {
  // Undoes the deactivation LaunchHammerAndReturn makes before release. Options and damage are not
  // reset here.
  gameObject()->SetActive(true);
  _currentState = EHammerState::Idle;
  _hitEnemies.clear();
  _currentTarget = {};
}

void HammerProjectile::OnDestroy() {
  // Cancelling before disposal lets a flight that is waiting for its next frame stop.
  if (_movementCts) {
    _movementCts->Cancel();
    _movementCts->Dispose();
    _movementCts.reset();
  }
}

void HammerProjectile::EnableLightningFieldAfterExplosion(bool enabled, float duration) {
  _createLightningFieldAfterExplosion = enabled;
  _lightningFieldDuration = duration;
}
void HammerProjectile::EnableWrathLightningOnHit(bool enabled, int32_t count) {
  _createWrathLightningOnHit = enabled;
  _wrathLightningCount = count;
}
void HammerProjectile::EnableMiniLightningOnAttack(bool enabled, int32_t count) {
  _createMiniLightningOnAttack = enabled;
  _miniLightningCount = count;
}
void HammerProjectile::EnableRuptureLaserOnHit(bool enabled, float chance) {
  _createRuptureLaserOnHit = enabled;
  _ruptureLaserChance = chance;
}
void HammerProjectile::SetOuterDamageReduction(bool enabled, float reductionPercent) {
  _hasOuterDamageReduction = enabled;
  // Stored as a fraction: 30 percent becomes 0.3, which ProcessExplosion uses as a factor of 0.7.
  _outerDamageReduction = reductionPercent / 100.0f;
}
void HammerProjectile::EnableRelicField(bool enabled, float duration, float interval, float damageRatio) {
  _relicFieldEnabled = enabled;
  _relicFieldDuration = duration;
  _relicFieldDamageInterval = interval;
  _relicFieldDamageRatio = damageRatio;
}
void HammerProjectile::EnableRelicFieldPull(bool enabled, float interval, float force) {
  _relicFieldPullEnabled = enabled;
  _relicFieldPullInterval = interval;
  _relicFieldPullForce = force;
}

float HammerProjectile::CurrentRadius() const {
  const ThorController* owner = _ownerThor.Get();
  return _explosionRadiusMultiplier * _explosionRadius * (owner != nullptr ? owner->DamageRadius() : 1.0f);
}

// Compares live pointers. A Ref whose enemy is gone yields null, so a null argument could match
// it; callers check that the enemy lives first.
bool HammerProjectile::WasHit(const BaseEnemyController* enemy) const {
  return std::any_of(_hitEnemies.begin(), _hitEnemies.end(),
                     [enemy](const engine::Ref<BaseEnemyController>& hit) { return hit.Get() == enemy; });
}

engine::CancellationToken HammerProjectile::MovementToken() const {
  // Before the first flight there is no movement source, so the wait is bound to the hammer's
  // destruction instead. The const_cast is needed because this method is const.
  return _movementCts ? _movementCts->Token() : engine::GetCancellationTokenOnDestroy(const_cast<HammerProjectile*>(this));
}

// --- flight ------------------------------------------------------------------------------------

engine::Task<> HammerProjectile::LaunchHammer(BaseEnemyController* target, DamageResult damageResult, int32_t bounceCount) {
  // A hammer still in the air refuses the launch without changing any state.
  if (_currentState != EHammerState::Idle || !HammerSeesLivingEnemy(target)) co_return;
  // Kept for the paralysis debuff; the explosion computes its hit damage anew for each enemy.
  _damage = damageResult.finalDamage;
  // Two bounces allow up to three explosions: the first landing and one after each bounce.
  _remainingBounces = _initialBounces = bounceCount;
  _damageResult = damageResult;
  _currentTarget = engine::Ref<BaseEnemyController>(target);
  _hitEnemies.clear();
  _isFirstExplosion = true;
  _currentState = EHammerState::Flying;
  // The landing point is fixed now; the hammer does not follow a target that moves during the
  // flight.
  co_await FlyToTarget(target->Position());
}

// Runs a full launch and then, for an extra hammer only, gives it back to the pool. The main
// hammer stays active for its next throw.
engine::Task<> HammerProjectile::LaunchHammerAndReturn(BaseEnemyController* target, DamageResult damageResult,
                                                       int32_t bounceCount) {
  engine::Ref<HammerProjectile> self(this);
  co_await LaunchHammer(target, damageResult, bounceCount);
  if (!self || !_isExtraHammer) co_return;
  // A finished extra hammer goes back to its pool, so later volleys reuse it.
  _currentState = EHammerState::Idle;
  gameObject()->SetActive(false);
  ReleasePool();
}

engine::Task<> HammerProjectile::FlyToTarget(engine::Vector2 position) {
  engine::Ref<HammerProjectile> self(this);
  co_await FlyToPosition(position);
  // The explosion follows only if the hammer still exists and nothing has changed its state during
  // the flight.
  if (self && _currentState == EHammerState::Flying) co_await ProcessExplosion(position);
}

engine::Task<> HammerProjectile::FlyToPosition(engine::Vector2 targetPoint) {
  // An earlier flight is cancelled first, as two flights would both write the position.
  if (_movementCts) {
    _movementCts->Cancel();
    _movementCts->Dispose();
  }
  // Linked to the destroy token, so the flight ends either by a newer flight or by the hammer's
  // destruction.
  _movementCts = std::make_unique<engine::CancellationTokenSource>(
      engine::CancellationTokenSource::CreateLinked({engine::GetCancellationTokenOnDestroy(this)}));
  // Held locally because a later flight replaces _movementCts, and this one must keep watching its
  // own token.
  const engine::CancellationToken token = _movementCts->Token();
  engine::Ref<HammerProjectile> self(this);
  const engine::Vector2 start = transform()->position();
  const float distance = (targetPoint - start).magnitude();
  // Leaves early because the flight below divides by the distance.
  if (distance <= std::numeric_limits<float>::epsilon()) {
    transform()->SetPosition(targetPoint);
    co_return;
  }
  const engine::Vector2 direction = HeroFacing::SafeNormalized(targetPoint - start);
  try {
    float traveled = 0.0f;
    while (traveled < distance && !token.IsCancellationRequested()) {
      // While the time scale is zero the hammer moves on unscaled time, so a flight can still
      // finish.
      const float dt = engine::Time::timeScale() > 0.0f ? engine::Time::deltaTime() : engine::Time::unscaledDeltaTime();
      traveled += dt * _moveSpeed;
      // Clamped because the last step usually overshoots: 5 travelled of 4 gives 1, not 1.25.
      const float t = std::clamp(traveled / distance, 0.0f, 1.0f);
      engine::Vector2 position = start + (targetPoint - start) * t;
      // Adds an arc to the straight line: zero at both ends and one unit high halfway, whatever
      // the distance. From (0, 0) to (4, 0) the midpoint is (2, 1).
      position.y += std::sin(std::numbers::pi_v<float> * t);
      transform()->SetPosition(position);
      // Facing follows the straight line, not the arc, so the angle stays the same for the whole
      // flight.
      if (direction.sqrMagnitude() > 0.0f) HeroFacing::Face(*transform(), direction, HeroFacing::NO_OFFSET);
      co_await engine::NextFrame(token);
      if (!self) co_return;
    }
    // Removes what is left of the arc and rounding, so the hammer ends exactly on the point.
    if (!token.IsCancellationRequested()) transform()->SetPosition(targetPoint);
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    // The error stops here, so the steps awaiting this flight carry on.
    RLog::LogError(std::string("망치 이동 중 오류: ") + e.what());
  }
}

// Deals one landing's damage, tells Thor about it, starts the visual and card effects, waits
// briefly and then bounces or returns.
engine::Task<> HammerProjectile::ProcessExplosion(engine::Vector2 position) {
  engine::Ref<HammerProjectile> self(this);
  _currentState = EHammerState::Exploding;
  ++_explosionCount;
  ThorController* owner = _ownerThor.Get();
  if (owner != nullptr) owner->NoteExplosion();
  // Taken once, so damage, visual and relic field share the same size even if Thor's radius
  // changes during the waits.
  const float radius = CurrentRadius();
  _kept.clear();
  for (BaseEnemyController* enemy : _area.FindEnemies(AreaShape::Circle(position, radius))) {
    if (HammerSeesLivingEnemy(enemy) && !WasHit(enemy)) _kept.push_back(enemy);
  }
  // The loop waits inside its body, so it runs over a local copy that a change to _kept cannot
  // disturb.
  const std::vector<BaseEnemyController*> kept = _kept;
  for (BaseEnemyController* raw : kept) {
    engine::Ref<BaseEnemyController> enemy(raw);
    // Fetched again on each turn because Thor may have gone during the last wait; the remaining
    // enemies are then skipped.
    owner = _ownerThor.Get();
    if (!enemy || owner == nullptr) continue;
    const engine::Vector2 at = enemy->Position();
    // Damage is computed per enemy from its own position, so critical results can differ within
    // one explosion.
    const DamageResult result = owner->CalculateCurrentDamage(owner->DamageMultiplier(), 0.0f, at);
    float damage = result.finalDamage;
    // Measured against the base radius, not the enlarged one. With base 2 and a reduction of 0.3,
    // an enemy at 2.5 takes 70 percent, one at 2 takes full damage.
    if (_hasOuterDamageReduction && (at - position).magnitude() > _explosionRadius) damage *= 1.0f - _outerDamageReduction;
    enemy->TakeDamage(damage, owner->UnitRace(), result.isCritical, owner->UnitType(), position);
    // Recorded before the wait below, so the enemy already counts as hit when this coroutine
    // resumes.
    _hitEnemies.push_back(enemy);
    if (auto* effects = FindBattleService<EffectManager>()) {
      // Awaited inside the loop, so the next enemy's damage comes only after this effect has been
      // obtained.
      EffectInstance* effect = co_await effects->PlayEffectAsync(EEffectType::VFX_Thor_Hit, engine::Vector3(at));
      if (!self) co_return;
      if (engine::IsAlive(effect)) {
        const engine::Vector2 scale = effect->transform()->localScale();
        effect->transform()->SetLocalScale(scale * _explosionRadiusMultiplier);
      }
    }
    AudioUtils::RequestPlaySFX("ThorHit", 1.0f, UnitController::BattleRandom().Range(0.9f, 1.1f));
    // The hit above may have killed the enemy, so life is checked again. The debuff receives the
    // launch damage, without this enemy's own result or the outer reduction.
    if (_paralysisDebuffEnabled && HammerSeesLivingEnemy(enemy.Get())) {
      if (DebuffController* debuffs = enemy->GetDebuffController()) {
        debuffs->ApplyDebuff(EDebuffType::Paralysis, 1.0f, 1, _damage, _ownerThor.Get(), std::nullopt, 1.0f, false, 0.0f);
      }
    }
  }
  owner = _ownerThor.Get();
  // Extra hammers and explosions that hit nobody notify nothing, so one volley does not report
  // several main hits.
  if (!_isExtraHammer && !kept.empty() && owner != nullptr) {
    if (_isFirstExplosion) owner->NotifyHammerMainHit(position);
    owner->NotifyHammerHitForEchoInterceptor(position, _currentTarget.Get());
  }
  // Cleared even after a miss, so a first explosion without a hit uses up the main-hit notice and
  // later bounces do not send it.
  _isFirstExplosion = false;
  if (_relicFieldEnabled) {
    // Not awaited: the field keeps running while the hammer bounces on. It shows its own effect in
    // place of the explosion's.
    RunRelicFieldAsync(position, radius).Forget();
  } else {
    co_await PlayExplosionEffect(position, radius);
    if (!self) co_return;
  }
  if (_createRuptureLaserOnHit && _ruptureLaserChance > 0.0f) {
    // Holds the enemies hit since the launch, including earlier bounces. The copy keeps the loop
    // steady if a laser leads to a change in _hitEnemies.
    const std::vector<engine::Ref<BaseEnemyController>> hits = _hitEnemies;
    for (const engine::Ref<BaseEnemyController>& hit : hits) {
      ThorController* thor = _ownerThor.Get();
      if (thor == nullptr) break;
      if (hit) thor->CreateRuptureLaserAtPosition(hit->Position());
    }
  }
  ProcessCardEffects(position);
  // The short pause before moving on, converted from seconds to milliseconds. A cancelled wait is
  // turned into a value instead of an exception, so the check on self below decides whether to go
  // on.
  const bool cancelled = co_await engine::SuppressCancellationThrow(
      engine::Delay(static_cast<int32_t>(EXPLOSION_DELAY * 1000.0f), engine::DelayType::Scaled, MovementToken()));
  (void)cancelled;
  if (!self) co_return;
  if (_remainingBounces > 0) {
    co_await ProcessBounce(position);
  } else {
    co_await ReturnToThor();
  }
}

engine::Task<> HammerProjectile::PlayExplosionEffect(engine::Vector2 position, float radius) {
  auto* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) co_return;
  engine::Ref<HammerProjectile> self(this);
  try {
    EffectInstance* effect = co_await effects->PlayEffectAsync(EEffectType::VFX_Thor_Hit, engine::Vector3(position));
    if (self && engine::IsAlive(effect) && _explosionRadius > 0.0f) {
      // Scales by the ratio to the base radius: 3.6 over 2 gives 1.8. A base of zero is excluded
      // above to avoid the division.
      const float scale = radius / _explosionRadius;
      effect->transform()->SetLocalScale({scale, scale});
    }
  } catch (const std::exception&) {
  }
}

// Picks the nearest unhit enemy at or beyond the preferred distance, else the nearest of all. Were
// that distance 3, enemies at 1, 4 and 6 would give the one at 4, and a lone enemy at 1 would
// still be taken.
BaseEnemyController* HammerProjectile::FindNextBounceTarget(engine::Vector2 position) {
  // Only the manager's presence is tested; the candidates come from EnemyManager.
  if (FindBattleService<DetectionManager>() == nullptr) return nullptr;
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr) return nullptr;
  BaseEnemyController* far = nullptr;
  BaseEnemyController* any = nullptr;
  float farBest = std::numeric_limits<float>::max();
  float anyBest = std::numeric_limits<float>::max();
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (!HammerSeesLivingEnemy(enemy) || !enemy->IsTargetable() || WasHit(enemy)) continue;
    const float d = (enemy->Position() - position).magnitude();
    if (d < anyBest) {
      anyBest = d;
      any = enemy;
    }
    if (d >= BOUNCE_PREFERRED_DISTANCE && d < farBest) {
      farBest = d;
      far = enemy;
    }
  }
  return far != nullptr ? far : any;
}

engine::Task<> HammerProjectile::ProcessBounce(engine::Vector2 position) {
  BaseEnemyController* target = FindNextBounceTarget(position);
  // With nobody left to hit, the hammer returns early and its remaining bounces are unused.
  if (target == nullptr) {
    co_await ReturnToThor();
    co_return;
  }
  _currentTarget = engine::Ref<BaseEnemyController>(target);
  // Spent only once a target is found, and before the flight, so the next explosion sees the
  // reduced count.
  --_remainingBounces;
  _currentState = EHammerState::Flying;
  co_await FlyToTarget(target->Position());
}

engine::Task<> HammerProjectile::ReturnToThor() {
  // An idle hammer has already come home, so a second return does nothing.
  if (_currentState == EHammerState::Idle) co_return;
  engine::Ref<HammerProjectile> self(this);
  _currentState = EHammerState::Returning;
  if (ThorController* owner = _ownerThor.Get()) {
    const engine::Vector2 at = owner->transform()->position();
    // A hammer launched from the right comes back to the owner's left, and the other way round.
    // The point is read once, so Thor moving during the return is not followed.
    const float x = _launchedFromRightSide ? at.x - RETURN_OFFSET_X : at.x + RETURN_OFFSET_X;
    co_await FlyToPosition({x, at.y + RETURN_OFFSET_Y});
    if (!self) co_return;
  }
  _currentTarget = {};
  // Set only after the flight back, which keeps new launches out until then. Without an owner the
  // hammer becomes idle where it is.
  _currentState = EHammerState::Idle;
  _hitEnemies.clear();
}

// --- hit options -------------------------------------------------------------------------------

const std::vector<BaseEnemyController*>& HammerProjectile::GetEnemiesInRange(engine::Vector2 center, float range) {
  // The reference comes from _area, so callers here copy the list before work that might search
  // again.
  return _area.FindEnemies(AreaShape::Circle(center, range));
}

// Adds up the wrath lightnings that Thor's chips grant for his total charging time; no owner or no
// chip manager gives zero.
int32_t HammerProjectile::GetChipChargeWrathLightningCount() const {
  const ThorController* owner = _ownerThor.Get();
  auto* chips = FindBattleService<ChipEffectManager>();
  if (owner == nullptr || chips == nullptr) return 0;
  float sum = 0.0f;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Thor)) {
    // Written as a negation so that zero, negative and NaN divisors are all skipped before the
    // division below.
    if (effect.effectType != EChipEffectType::ThorChargeTimeWrathLightning || !(effect.subEffectValue > 0.0f)) continue;
    // Only full steps count: 7.5 seconds at 2 per step is 3 steps, and an effect value of 1.5
    // makes 4.5. The sum over the chips is floored at the end, here to 4.
    sum += std::floor(owner->TotalChargingTime() / effect.subEffectValue) * effect.effectValue;
  }
  return static_cast<int32_t>(std::floor(sum));
}

// Prefers enemies the hammer has not hit, each at most once, then fills up with hit ones, which
// may repeat. With n = 5, two fresh and one hit enemy, the hit one is chosen three times. Without
// hit enemies the result can be shorter than n.
std::vector<BaseEnemyController*> HammerProjectile::ChooseWrathTargets(const std::vector<BaseEnemyController*>& inRange,
                                                                       const std::vector<BaseEnemyController*>& hitEnemies,
                                                                       int32_t n) {
  std::vector<BaseEnemyController*> fresh, hit, chosen;
  for (BaseEnemyController* enemy : inRange) {
    (std::find(hitEnemies.begin(), hitEnemies.end(), enemy) != hitEnemies.end() ? hit : fresh).push_back(enemy);
  }
  while (!fresh.empty() && static_cast<int32_t>(chosen.size()) < n) {
    const int32_t index = UnitController::BattleRandom().Range(0, static_cast<int32_t>(fresh.size()));
    chosen.push_back(fresh[static_cast<size_t>(index)]);
    fresh.erase(fresh.begin() + index);
  }
  const int32_t rest = n - static_cast<int32_t>(chosen.size());
  for (int32_t i = 0; i < rest && !hit.empty(); ++i) {
    // The chosen enemy stays in the list, which is what allows repeats.
    chosen.push_back(hit[static_cast<size_t>(UnitController::BattleRandom().Range(0, static_cast<int32_t>(hit.size())))]);
  }
  return chosen;
}

// Runs once per explosion, so fields and lightnings are created anew at each bounce.
void HammerProjectile::ProcessCardEffects(engine::Vector2 position) {
  ThorController* owner = _ownerThor.Get();
  if (owner == nullptr) return;
  if (_createLightningFieldAfterExplosion && _lightningFieldDuration > 0.0f) {
    owner->CreateLightningFieldAtPosition(position, _lightningFieldDuration);
  }
  // Card and chip counts add up, so chips alone can call wrath lightning with the card option off.
  const int32_t n = (_createWrathLightningOnHit ? _wrathLightningCount : 0) + GetChipChargeWrathLightningCount();
  if (n >= 1) {
    const std::vector<BaseEnemyController*> inRange = GetEnemiesInRange(position, WRATH_SEARCH_RADIUS);
    if (!inRange.empty()) {
      std::vector<BaseEnemyController*> hits;
      for (const auto& hit : _hitEnemies) {
        if (hit) hits.push_back(hit.Get());
      }
      // Held as Refs because one lightning may destroy an enemy chosen for a later one.
      std::vector<engine::Ref<BaseEnemyController>> chosen;
      for (BaseEnemyController* enemy : ChooseWrathTargets(inRange, hits, n)) chosen.emplace_back(enemy);
      for (const auto& enemy : chosen) {
        // Owner and target are tested again before each strike, since the strike before it may
        // have ended either.
        if (HammerSeesLivingEnemy(enemy.Get()) && _ownerThor) owner->CreateWrathLightningToTarget(position, enemy.Get());
      }
    }
  }
  if (_createMiniLightningOnAttack) {
    for (int32_t i = 0; i < _miniLightningCount && _ownerThor; ++i) owner->CreateMiniLightningAtPosition(position);
  }
}

// --- relic field -------------------------------------------------------------------------------

engine::Task<> HammerProjectile::RunRelicFieldAsync(engine::Vector2 position, float radius) {
  // Read once, so later changes to the duration settings do not alter a running field.
  const float total = _relicFieldDuration + _relicFieldExtraDuration;
  PlayRelicFieldEffectAsync(position, radius, total).Forget();
  // Bound to the hammer's destruction, not to its movement: each new flight cancels the movement
  // token and would end the field.
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  float elapsed = 0.0f, damageTimer = 0.0f, pullTimer = 0.0f;
  try {
    while (elapsed < total && !token.IsCancellationRequested()) {
      // Waits before the first timer step, so damage starts after an interval has built up, not at
      // the landing itself. A total of zero gives no ticks.
      co_await engine::NextFrame(token);
      // Scaled time, so the field stands still while the time scale is zero, unlike the flight.
      const float dt = engine::Time::deltaTime();
      elapsed += dt;
      damageTimer += dt;
      if (damageTimer >= _relicFieldDamageInterval) {
        // Reset to zero, so the overshoot is dropped and a frame deals at most one tick. With an
        // interval of 0.5 and frames of 0.2, ticks fall every 0.6.
        damageTimer = 0.0f;
        DealRelicFieldTick(position, radius);
      }
      if (_relicFieldPullEnabled) {
        // Pulling has its own timer, so its interval is independent of the damage interval.
        pullTimer += dt;
        if (pullTimer >= _relicFieldPullInterval) {
          pullTimer = 0.0f;
          PullEnemiesInRelicField(position, radius);
        }
      }
    }
  } catch (const engine::OperationCanceled&) {
  }
}

engine::Task<> HammerProjectile::PlayRelicFieldEffectAsync(engine::Vector2 position, float fieldRadius, float totalDuration) {
  auto* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) co_return;
  try {
    EffectInstance* effect =
        co_await effects->PlayEffectWithDurationAsync(EEffectType::VFX_Thor_Relic_Skill, engine::Vector3(position), totalDuration);
    // The field radius itself is the scale here, whereas the explosion effect uses a ratio to the
    // base radius.
    if (engine::IsAlive(effect)) effect->transform()->SetLocalScale({fieldRadius, fieldRadius});
  } catch (const std::exception&) {
  }
}

// Ticks do not consult _hitEnemies, so enemies standing in the field are damaged again at each
// one, including those the explosion hit.
void HammerProjectile::DealRelicFieldTick(engine::Vector2 position, float radius) {
  ThorController* owner = _ownerThor.Get();
  if (owner == nullptr) return;
  const std::vector<BaseEnemyController*> enemies = GetEnemiesInRange(position, radius);
  for (BaseEnemyController* enemy : enemies) {
    if (!HammerSeesLivingEnemy(enemy)) continue;
    const DamageResult result = owner->CalculateCurrentDamage(owner->DamageMultiplier(), 0.0f, enemy->Position());
    // The ratio scales a freshly computed hit: 200 at 0.25 deals 50.
    enemy->TakeDamage(result.finalDamage * _relicFieldDamageRatio, owner->UnitRace(), result.isCritical, owner->UnitType(),
                      position);
  }
}

void HammerProjectile::PullEnemiesInRelicField(engine::Vector2 position, float radius) {
  // Searches anew on each pull, so enemies that entered after the landing are drawn in as well.
  const std::vector<BaseEnemyController*> enemies = GetEnemiesInRange(position, radius);
  for (BaseEnemyController* enemy : enemies) {
    if (HammerSeesLivingEnemy(enemy)) HeroKnockback::PullToward(*enemy, position, _relicFieldPullForce);
  }
}

}  // namespace game
