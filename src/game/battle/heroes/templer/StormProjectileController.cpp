/*
 * Flies a pooled storm, tests its path of the frame against the detected enemies and works out
 * what a hit sets off. ResetWeapon restores the defaults; an Initialize call then sets speed,
 * owner and aim, and options have to be set after the reset, which wipes them. TickWeapon moves
 * the storm and passes one touched enemy to HitEnemy, which deals the damage, asks the owner for
 * further storms and ends in a bounce or in DestroyProjectile. Damage and owner calls may end the
 * storm or remove the enemy, so handles and IsInUse are checked again between steps.
 */
#include "game/battle/heroes/templer/StormProjectileController.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/bosses/BaseBossController.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/heroes/templer/ProjectileEffectController.h"
#include "game/battle/heroes/templer/TemplerController.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// The engine's object check comes first, so the enemy's own IsAlive runs only on an object that
// passed it.
bool StormTargetAlive(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

}  // namespace

ProjectileEffectController* StormProjectileController::CurrentEffect() const { return _currentEffect.Get(); }

// --- pool and set-up ---------------------------------------------------------------------------

void StormProjectileController::Awake() {
  HeroWeapon<StormProjectileController>::Awake();
  if (engine::GameObject* trail = _radiationTrailVisualEffect.Get()) trail->SetActive(false);
  // The renderers are collected once per object, so each reuse can clear them without searching
  // the children again.
  for (engine::TrailRenderer* renderer : gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) {
    _trailRenderers.emplace_back(renderer);
  }
  _spawnTime = engine::SceneTime::time();
}

// Clears what the previous flight left behind: hit set, handles, counters, options and trail. It
// sets no speed or aim; SetUp and the aiming step do that afterwards.
void StormProjectileController::ResetWeapon() {
  gameObject()->SetActive(true);
  _isActive = true;
  _spawnTime = engine::SceneTime::time();
  _hitEnemies.Clear();
  _currentEffect = {};
  _target = {};
  _templerController = {};
  _direction = {};
  _isPhantom = _isMiniStorm = false;
  _remainingBounces = 0;
  ResetTrailRenderers();
  _options = StormOptions{};
  _currentMiniLightningCount = 0;
  _isFirstHit = true;
  _radiationTrails.clear();
  // Counting from now puts the first radiation point at least 0.2 s after the reset instead of on
  // the first frame.
  _lastTrailTime = engine::SceneTime::time();
  if (engine::GameObject* trail = _radiationTrailVisualEffect.Get()) trail->SetActive(false);
}

// Drops the handles without fading the visual; DestroyProjectile has to start the fade before it
// calls EndUse.
void StormProjectileController::OnEndUse() {
  _isActive = false;
  _target = {};
  _templerController = {};
  _currentEffect = {};
  _hitEnemies.Clear();
  _radiationTrails.clear();
  if (engine::GameObject* trail = _radiationTrailVisualEffect.Get()) trail->SetActive(false);
}

// Clearing the points keeps a reused storm from drawing a streak between its last place and its
// new one.
void StormProjectileController::ResetTrailRenderers() {
  for (const engine::Ref<engine::TrailRenderer>& ref : _trailRenderers) {
    engine::TrailRenderer* renderer = ref.Get();
    if (renderer == nullptr) continue;
    renderer->SetEnabled(false);
    renderer->Clear();
    renderer->SetEnabled(true);
  }
}

// Shared by the three kinds and run before aiming. It restarts the lifetime and clears the trails
// again, but leaves the options and the hit set as ResetWeapon left them.
void StormProjectileController::SetUp(float speed, int32_t bounceCount, float bounceRange, TemplerController* templer,
                                      ProjectileEffectController* effect, EUnitRaceType race) {
  _currentMoveSpeed = speed;
  _remainingBounces = bounceCount;
  _bounceRange = bounceRange;
  _templerController = engine::Ref<TemplerController>(templer);
  _currentEffect = engine::Ref<ProjectileEffectController>(effect);
  _unitRace = race;
  _spawnTime = engine::SceneTime::time();
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  ResetTrailRenderers();
}

// Aims from the storm's current position, so the storm has to be placed before it is initialised.
// A target nearer than 0.1 gives no usable direction, and the storm then flies along +x.
void StormProjectileController::AimAt(BaseEnemyController* target) {
  _target = engine::Ref<BaseEnemyController>(target);
  const engine::Vector2 here = transform()->position();
  if (target != nullptr) {
    const engine::Vector2 toward = target->Position() - here;
    _direction = toward.magnitude() >= 0.1f ? toward.normalized() : engine::Vector2{1.0f, 0.0f};
  } else {
    // Without a target the storm keeps its present heading: the sprite offset is taken out of the
    // rotation before the x axis is turned by it, as Face is given that same offset.
    const engine::Vector2 forward = HeroFacing::Rotate({1.0f, 0.0f}, transform()->rotation() - HeroFacing::STORM_OFFSET);
    _direction = forward.magnitude() > 0.01f ? forward.normalized() : engine::Vector2{1.0f, 0.0f};
  }
  HeroFacing::Face(*transform(), _direction, HeroFacing::STORM_OFFSET);
}

void StormProjectileController::Initialize(BaseEnemyController* target, float speed, int32_t bounceCount, float bounceRange,
                                           TemplerController* templerController, ProjectileEffectController* effect,
                                           EUnitRaceType unitRace) {
  SetUp(speed, bounceCount, bounceRange, templerController, effect, unitRace);
  _isPhantom = _isMiniStorm = false;
  AimAt(target);
}

void StormProjectileController::InitializeAsPhantom(BaseEnemyController* target, float speed, int32_t bounceCount,
                                                    float bounceRange, TemplerController* templerController,
                                                    ProjectileEffectController* effect, EUnitRaceType unitRace) {
  SetUp(speed, bounceCount, bounceRange, templerController, effect, unitRace);
  _isPhantom = true;
  _isMiniStorm = false;
  AimAt(target);
}

void StormProjectileController::InitializeAsMiniStorm(float speed, int32_t bounceCount, float bounceRange,
                                                      TemplerController* templerController,
                                                      ProjectileEffectController* effect, EUnitRaceType unitRace) {
  SetUp(speed, bounceCount, bounceRange, templerController, effect, unitRace);
  _isPhantom = false;
  _isMiniStorm = true;
  FindNearestTarget();
}

// Linear search over the living detected enemies; on equal distances the earlier one stays,
// because the comparison is strict. With no enemy, no detection manager or a nearest one closer
// than 0.1, the direction is +x, never zero, so the next tick does not end the storm.
void StormProjectileController::FindNearestTarget() {
  auto* detection = FindBattleService<DetectionManager>();
  const engine::Vector2 here = transform()->position();
  BaseEnemyController* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  if (detection != nullptr) {
    for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(true)) {
      if (!StormTargetAlive(enemy)) continue;
      const float d = (enemy->Position() - here).magnitude();
      if (d < best) {
        best = d;
        nearest = enemy;
      }
    }
  }
  _target = engine::Ref<BaseEnemyController>(nearest);
  _direction = nearest != nullptr && best >= 0.1f ? (nearest->Position() - here).normalized() : engine::Vector2{1.0f, 0.0f};
  HeroFacing::Face(*transform(), _direction, HeroFacing::STORM_OFFSET);
}

// --- option setters ----------------------------------------------------------------------------

void StormProjectileController::EnableParalysisEffect(float durationMultiplier) {
  _options.paralysisEffectEnabled = true;
  _options.paralysisDurationMultiplier = durationMultiplier;
}
void StormProjectileController::EnableMiniLightningOnHit(int32_t triggerCount) {
  _options.miniLightningOnHitEnabled = true;
  _options.miniLightningTriggerCount = triggerCount;
}
void StormProjectileController::EnableMiniLightningOnDamage(float duration) {
  _options.miniLightningOnDamageEnabled = true;
  _options.miniLightningDamageTrackingDuration = duration;
}
// Also shows the trail object, which the reset, the end of use and DestroyProjectile hide again.
void StormProjectileController::EnableRadiationTrailOnPath(float duration) {
  _options.radiationTrailEnabled = true;
  _options.radiationTrailDuration = duration;
  if (engine::GameObject* trail = _radiationTrailVisualEffect.Get()) trail->SetActive(true);
}
void StormProjectileController::EnableParalysisToMiniLightning(float durationMultiplier) {
  _options.paralysisOnMiniLightningEnabled = true;
  _options.miniLightningParalysisDuration = durationMultiplier;
}
void StormProjectileController::EnableKnockbackToAllLightning(float knockbackForce) {
  _options.knockbackOnAllLightningEnabled = true;
  _options.knockbackForce = knockbackForce;
}
void StormProjectileController::EnableMiniLightningSplit(float chance) {
  _options.splitEnabled = true;
  _options.splitChance = chance;
}
void StormProjectileController::EnableSlowEffect(float duration) {
  _options.applySlowEnabled = true;
  _options.slowDuration = duration;
}
void StormProjectileController::EnableDelayedMiniLightning(float delay, int32_t count) {
  _options.delayedMiniLightningEnabled = true;
  _options.delayedMiniLightningDelay = delay;
  _options.delayedMiniLightningCount = count;
}
// Arms the first-hit step again, so the next hit with a live owner triggers it once.
void StormProjectileController::EnableUltraEnergyFirstHit() {
  _options.ultraEnergyFirstHitEnabled = true;
  _isFirstHit = true;
}

// --- flight ------------------------------------------------------------------------------------

bool StormProjectileController::DidPassThroughEnemy(engine::Vector2 start, engine::Vector2 end, engine::Vector2 enemyPosition,
                                                    float radius) {
  // The end point is tested first, which also covers a storm that did not move this frame.
  if ((end - enemyPosition).magnitude() <= radius) return true;
  const engine::Vector2 segment = end - start;
  const float lengthSquared = segment.sqrMagnitude();
  // Guards the division below against a zero-length path; written as a negation, it turns away NaN
  // as well.
  if (!(lengthSquared > std::numeric_limits<float>::min())) return false;
  const engine::Vector2 offset = enemyPosition - start;
  // Projects the enemy onto the path and clamps to its ends. From (0,0) to (2,0) with an enemy at
  // (1,0.4), t is 2/4 = 0.5, the nearest point is (1,0) and the distance 0.4 lies within a radius
  // of 0.5, although the end point is about 1.08 away.
  const float t = std::clamp((offset.x * segment.x + offset.y * segment.y) / lengthSquared, 0.0f, 1.0f);
  return (start + segment * t - enemyPosition).magnitude() <= radius;
}

// The order matters: lifetime and direction are checked before the move, the radiation point is
// laid at the new position, and the hit test comes last with both ends of the frame's path.
void StormProjectileController::TickWeapon() {
  if (!_isActive) return;
  const float now = engine::SceneTime::time();
  if (now - _spawnTime > _maxLifetime) {
    DestroyProjectile();
    return;
  }
  // Kept from before the move, so a fast storm cannot skip an enemy lying between two frame
  // positions.
  const engine::Vector2 previous = transform()->position();
  if (_direction.magnitude() < 0.01f) {
    DestroyProjectile();
    return;
  }
  transform()->SetPosition(previous + _direction * (_currentMoveSpeed * engine::Time::deltaTime()));
  HeroFacing::Face(*transform(), _direction, HeroFacing::STORM_OFFSET);
  if (_options.radiationTrailEnabled && now - _lastTrailTime >= TRAIL_INTERVAL) {
    CreateRadiationTrail();
    _lastTrailTime = now;
    // The damage of the radiation point can lead to this storm's release, after which it must not
    // go on to hit anything.
    if (!IsInUse()) return;
  }
  std::erase_if(_radiationTrails, [now](const RadiationTrailPoint& point) { return point.IsExpired(now); });
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const engine::Vector2 current = transform()->position();
  // The storm walks its own vector, so the further snapshots taken inside HitEnemy do not change
  // the list in use here.
  _snapshot = detection->GetDetectedEnemiesSnapshot(true);
  for (BaseEnemyController* enemy : _snapshot) {
    if (!StormTargetAlive(enemy) || _hitEnemies.Contains(enemy)) continue;
    if (DidPassThroughEnemy(previous, current, enemy->Position(), HIT_RADIUS)) {
      HitEnemy(enemy);
      // HitEnemy may have turned the storm or ended its use, so this frame's path is not tested
      // any further.
      break;
    }
  }
}

// Runs in a fixed order: paralysis, damage, record of the hit, owner notices, follow-up effects,
// visual swap, then bounce or end. Without a damage manager it leaves before the record, so the
// enemy stays hittable and no bounce is used.
void StormProjectileController::HitEnemy(BaseEnemyController* enemy) {
  if (!StormTargetAlive(enemy)) return;
  AudioUtils::RequestPlaySFX("TemplerHit", 1.0f, 1.0f);
  auto* damage = FindBattleService<DamageCalculationManager>();
  if (damage == nullptr) return;
  TemplerController* owner = _templerController.Get();
  // The weak handle and the saved position outlast the enemy; the steps after the damage use them
  // where the raw pointer could be stale.
  engine::Ref<BaseEnemyController> target(enemy);
  const engine::Vector2 at = enemy->Position();
  float percentage = owner != nullptr ? owner->DamageMultiplier() : 1.0f;
  if (_options.paralysisEffectEnabled) ApplyParalysisEffect(*enemy);
  // Paralysis may itself deal damage, so the enemy can be gone before the main damage is worked
  // out.
  if (!target) return;
  DebuffController* debuffs = enemy->GetDebuffController();
  if (owner != nullptr && owner->RelicParalysisExtraDamageEnabled() && debuffs != nullptr &&
      debuffs->HasDebuff(EDebuffType::Paralysis)) {
    // The relic percent is added to the multiplier, not multiplied with it: a multiplier of 1.5
    // and a relic of 20 give 1.7.
    percentage += owner->RelicParalysisExtraDamagePercent() / 100.0f;
  }
  const DamageResult result = damage->CalculateUnitDamage(EUnitType::Templer, percentage, 0.0f, at);
  // Side storms are tested first and so never use the relic multi-hit. A result of 100 reaches the
  // enemy as 25 from them, while the critical flag is passed on unchanged.
  if (_isPhantom || _isMiniStorm) {
    enemy->TakeDamage(result.finalDamage * SIDE_STORM_DAMAGE_FACTOR, _unitRace, result.isCritical, EUnitType::Templer, at);
  } else if (owner != nullptr && owner->RelicMultiHitCount() > 0) {
    ApplyMultiHitAsync(target, result.finalDamage, result.isCritical).Forget();
  } else {
    enemy->TakeDamage(result.finalDamage, _unitRace, result.isCritical, EUnitType::Templer, at);
  }
  // Recorded before the bounce search, which would otherwise find the enemy just hit at distance
  // zero.
  _hitEnemies.Insert(enemy);
  if (owner != nullptr) owner->NoteStormHit();
  // Storm hits of all kinds are noted above, but this notice is kept to the main storm.
  if (owner != nullptr && !_isPhantom && !_isMiniStorm) owner->OnProjectileHitEnemy();
  if (!IsInUse()) return;
  if (EffectManager* effects = _effectManager.Get()) {
    effects->PlayEffectAsync(EEffectType::TemplerHitEffect, engine::Vector3(transform()->position())).Forget();
  }
  const bool alive = StormTargetAlive(target.Get());
  if (owner != nullptr && owner->RelicParalysisRemoveDamageEnabled() && alive) {
    DebuffController* own = target->GetDebuffController();
    if (own != nullptr && own->HasDebuff(EDebuffType::Paralysis)) owner->RegisterParalysisExpiryDamage(target.Get());
  }
  if (_options.applySlowEnabled && _options.slowDuration > 0.0f && StormTargetAlive(target.Get())) ApplySlowEffect(*target);
  // Follow-up storms start at the enemy's present place, or where it was hit if its object is
  // gone.
  const engine::Vector2 enemyAt = target ? target->Position() : at;
  if (_options.lightningOnHitChance > 0.0f && !_isMiniStorm &&
      UnitController::BattleRandom().Range(0.0f, 1.0f) < _options.lightningOnHitChance && owner != nullptr) {
    owner->RequestFloatingLightning(enemyAt);
  }
  // The counter runs over the whole flight, bounces included: with a trigger count of 2, only the
  // first two hits spawn a mini storm here.
  if (_options.miniLightningOnHitEnabled && _currentMiniLightningCount < _options.miniLightningTriggerCount && owner != nullptr) {
    owner->CreateMiniStormAtPosition(enemyAt, true);
    ++_currentMiniLightningCount;
  }
  // Only a mini storm can split, and the new one starts at the storm's own position rather than
  // the enemy's.
  if (_isMiniStorm && _options.splitEnabled && owner != nullptr &&
      UnitController::BattleRandom().Range(0.0f, 1.0f) < _options.splitChance) {
    owner->CreateMiniStormAtPosition(transform()->position(), false);
  }
  if (_options.miniLightningOnDamageEnabled && owner != nullptr) owner->AddDamagedEnemyForMiniLightning(target.Get());
  // One roll per hit; about half of the hits start the teleport.
  if (_options.knockbackOnAllLightningEnabled && UnitController::BattleRandom().Range(0.0f, 1.0f) < 0.5f) {
    ApplyLightningTeleport(target).Forget();
  }
  // Mini storms are left out, so those spawned by the delayed step do not schedule more. The owner
  // goes along as a handle, because this storm may be back in its pool before the delay ends.
  if (_options.delayedMiniLightningEnabled && !_isMiniStorm) {
    TriggerDelayedMiniLightning(target, _templerController, _options.delayedMiniLightningCount,
                                _options.delayedMiniLightningDelay)
        .Forget();
  }
  if (_options.ultraEnergyFirstHitEnabled && _isFirstHit && owner != nullptr) {
    owner->CreateUltraEnergyMiniLightnings(enemyAt);
    _isFirstHit = false;
  }
  // The owner calls above can release the storm; its visual and bounces must then be left alone.
  if (!IsInUse()) return;
  if (owner != nullptr && _currentEffect) {
    _currentEffect = engine::Ref<ProjectileEffectController>(
        owner->SwitchProjectileEffect(transform(), _currentEffect.Get(), _isPhantom, _isMiniStorm));
  }
  // The hit is counted against the bounces left, so a bounce count of 2 allows three hits at most:
  // 2 to 1, 1 to 0, then the end.
  if (_remainingBounces < 1) {
    DestroyProjectile();
  } else {
    BounceToNearbyEnemies(target.Get());
  }
}

// Applies the debuff first, then the optional max-health damage, and registers the enemy for a
// mini storm only if it survived both.
void StormProjectileController::ApplyParalysisEffect(BaseEnemyController& enemy) {
  DebuffController* debuffs = enemy.GetDebuffController();
  if (debuffs == nullptr) return;
  TemplerController* owner = _templerController.Get();
  engine::Ref<BaseEnemyController> target(&enemy);
  debuffs->ApplyDebuff(EDebuffType::Paralysis, _options.paralysisDurationMultiplier, 1, 0.0f, owner, std::nullopt, 1.0f);
  if (!target) return;
  if (_options.maxHealthDamageOnParalysis) {
    auto* damage = FindBattleService<DamageCalculationManager>();
    const float hit = damage != nullptr ? damage->CalculateMaxHealthDamage(enemy.FinalMaxHealth, PARALYSIS_MAX_HEALTH_DAMAGE_PERCENT, 60000.0f)
                                        : 0.0f;
    enemy.TakeDamage(hit, _unitRace, false, EUnitType::Templer, enemy.Position());
    // A kill by the max-health damage ends the step here, so no dead enemy is registered.
    if (!StormTargetAlive(target.Get())) return;
  }
  if (_options.miniStormOnParalysisEnabled && owner != nullptr) {
    DebuffController* own = target->GetDebuffController();
    if (own == nullptr) return;
    const auto& active = own->ActiveDebuffs();
    auto found = active.find(EDebuffType::Paralysis);
    // The remaining time is read back from the active debuff rather than computed; if the
    // paralysis is not in the list, nothing is registered.
    if (found != active.end() && found->second != nullptr) {
      owner->AddParalyzedEnemyForMiniStorm(target.Get(), found->second->remainingTime);
    }
  }
}

void StormProjectileController::ApplySlowEffect(BaseEnemyController& enemy) {
  if (DebuffController* debuffs = enemy.GetDebuffController()) {
    debuffs->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, _templerController.Get(), _options.slowDuration, 1.0f);
  }
}

// Picks the nearest unhit enemy as measured from the enemy just hit, but aims from the storm
// itself. If the hit enemy's object is gone, the storm's position serves for both.
void StormProjectileController::BounceToNearbyEnemies(BaseEnemyController* hitEnemy) {
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) {
    DestroyProjectile();
    return;
  }
  const engine::Vector2 from = hitEnemy != nullptr ? hitEnemy->Position() : transform()->position();
  BaseEnemyController* next = nullptr;
  float best = std::numeric_limits<float>::max();
  for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(true)) {
    if (!StormTargetAlive(enemy) || _hitEnemies.Contains(enemy)) continue;
    const float d = (enemy->Position() - from).magnitude();
    if (d < best) {
      best = d;
      next = enemy;
    }
  }
  if (next != nullptr) {
    const engine::Vector2 toward = next->Position() - transform()->position();
    // Too short a vector to give a reliable direction, so the storm ends instead of turning.
    if (toward.magnitude() < 0.1f) {
      DestroyProjectile();
      return;
    }
    _target = engine::Ref<BaseEnemyController>(next);
    _direction = toward.normalized();
  }
  --_remainingBounces;
}

// Damage falls once, when the point is laid, on living detected enemies within 0.5 of it. The hit
// set is neither read nor filled, so one enemy can be burnt by several points and still be hit by
// the storm itself.
void StormProjectileController::CreateRadiationTrail() {
  const engine::Vector2 here = transform()->position();
  _radiationTrails.push_back({here, engine::SceneTime::time(), _options.radiationTrailDuration});
  auto* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  TemplerController* owner = _templerController.Get();
  const float percentage = owner != nullptr ? owner->DamageMultiplier() : 1.0f;
  for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(true)) {
    if (!StormTargetAlive(enemy) || (enemy->Position() - here).magnitude() > HIT_RADIUS) continue;
    auto* damage = FindBattleService<DamageCalculationManager>();
    if (damage == nullptr) return;
    const DamageResult result = damage->CalculateUnitDamage(EUnitType::Templer, percentage, 0.0f, enemy->Position());
    enemy->TakeDamage(result.finalDamage * SIDE_STORM_DAMAGE_FACTOR, _unitRace, result.isCritical, EUnitType::Templer, here);
  }
}

void StormProjectileController::DestroyProjectile() {
  // Makes a second call harmless: a storm already out of use is not returned twice.
  if (!IsInUse()) return;
  _isActive = false;
  if (engine::GameObject* trail = _radiationTrailVisualEffect.Get()) trail->SetActive(false);
  // The fade has to start before EndUse, since OnEndUse clears this handle. StartFadeOut also
  // unparents the visual, so it can finish fading where it is.
  if (ProjectileEffectController* effect = _currentEffect.Get()) {
    _currentEffect = {};
    effect->StartFadeOut(ProjectileEffectController::DEFAULT_FADE_OUT);
  }
  EndUse();
}

// --- delayed steps -----------------------------------------------------------------------------

engine::Task<> StormProjectileController::ApplyMultiHitAsync(engine::Ref<BaseEnemyController> enemy, float damage, bool critical) {
  TemplerController* owner = _templerController.Get();
  if (owner == nullptr) co_return;
  const float hit = damage * owner->RelicMultiHitDamagePercent() / 100.0f;
  const int32_t interval = owner->RelicMultiHitInterval() > 0.0f ? static_cast<int32_t>(owner->RelicMultiHitInterval() * 1000.0f) : 200;
  const int32_t count = owner->RelicMultiHitCount();
  // Race, count and blow are copied before the first wait, so later changes to the storm or the
  // owner do not alter a running series.
  const EUnitRaceType race = _unitRace;
  engine::Ref<StormProjectileController> self(this);
  for (int32_t i = 0; i < count; ++i) {
    BaseEnemyController* target = enemy.Get();
    if (!self || !StormTargetAlive(target)) co_return;
    // Only the first blow carries the critical flag; there is no wait after the last.
    target->TakeDamage(hit, race, critical && i == 0, EUnitType::Templer, target->Position());
    if (i + 1 < count) co_await engine::Delay(interval, engine::DelayType::Scaled);
  }
}

// Plays the start effect, moves the enemy, then plays the end effect at the new place. Each
// manager or enemy used after a wait is fetched again from its handle.
engine::Task<> StormProjectileController::ApplyLightningTeleport(engine::Ref<BaseEnemyController> enemy) {
  BaseEnemyController* target = enemy.Get();
  if (target == nullptr || dynamic_cast<BaseBossController*>(target) != nullptr || target->IsEnemyType(EEnemyType::Boss) ||
      target->IsImmuneToTeleport()) {
    co_return;
  }
  auto* effects = FindBattleService<EffectManager>();
  engine::Ref<EffectManager> effectRef(effects);
  if (effects != nullptr) co_await effects->PlayEffectAsync(EEffectType::FrostTeleportStart, engine::Vector3(target->Position()));
  target = enemy.Get();
  if (!StormTargetAlive(target)) co_return;
  engine::Vector2 position = target->Position();
  // The rise is capped at the top edge: from y 6, a roll of 1.8 would give 7.8 and is cut to 7.
  position.y = std::min(position.y + UnitController::BattleRandom().Range(1.5f, 2.0f), SCREEN_TOP_Y);
  target->transform()->SetPosition(position);
  if (EffectManager* end = effectRef.Get()) co_await end->PlayEffectAsync(EEffectType::FrostTeleportEnd, engine::Vector3(position));
}

// Works from the handles alone, so it can outlast the storm that started it. A delay of 1.5 s and
// a count of 3 spawn at about 1500, 1600 and 1700 ms of scaled time.
engine::Task<> StormProjectileController::TriggerDelayedMiniLightning(engine::Ref<BaseEnemyController> enemy,
                                                                      engine::Ref<TemplerController> owner, int32_t count,
                                                                      float delay) {
  if (!enemy || !owner) co_return;
  co_await engine::Delay(static_cast<int32_t>(delay * 1000.0f), engine::DelayType::Scaled);
  for (int32_t i = 0; i < count; ++i) {
    // Checked before each spawn, so the enemy's death or the owner's loss cancels the rest; the
    // position is read anew and follows a moving enemy.
    if (!StormTargetAlive(enemy.Get()) || !owner) co_return;
    owner->CreateMiniStormAtPosition(enemy->Position(), true);
    if (i + 1 < count) co_await engine::Delay(100, engine::DelayType::Scaled);
  }
}

}  // namespace game
