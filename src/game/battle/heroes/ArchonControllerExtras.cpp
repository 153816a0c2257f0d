// The Archon's extra lasers: the auxiliary fan and the chip's proc lasers, the sweeping lasers,
// the relic flashlight, the skin skill's extra lasers on every fourth attack and the chip's
// additional attacks.

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game {

namespace {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

// Chooses where and when the Archon's extra beams fire. Straight beams are handed to
// SimulateLaserAsync, while sweeping ones are moved here on each update. Chips decide by
// percentage rolls how many lasers or whole attacks are added, and the skin skill and the relic
// pick targets among the enemies in range. A sweeping laser stays in _activeSweepingLasers from
// its creation until an update takes it out, and its damage test reads back the line positions
// that the update wrote. Several methods refill the same _enemiesInRangeCache, so its contents
// must not be relied on across a co_await.
constexpr float kExtrasDirectionEpsilon = 1e-5f;
constexpr float kSweepConnectDuration = 0.5f;
constexpr int32_t kAdditionalAttackWaitMs = 500;

// Gives a unit vector, or the zero vector when the points nearly coincide, since dividing by a
// distance close to zero has no useful result. From (0, 0) to (3, 4) the distance is 5 and the
// result (0.6, 0.8).
engine::Vector2 UnitTowards(engine::Vector2 from, engine::Vector2 to) {
  const engine::Vector2 offset = to - from;
  const float distance = offset.magnitude();
  return distance > kExtrasDirectionEpsilon ? offset / distance : engine::Vector2{};
}

}  // namespace

// --- auxiliary lasers --------------------------------------------------------------------------

int32_t ArchonController::RollProcAuxiliaryLasers() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return 0;
  int32_t added = 0;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Archon)) {
    if (effect.effectType != EChipEffectType::ArchonProcAuxiliaryLaser) continue;
    // Effects roll independently, so several can add lasers in one call. With effectValue 30, a
    // roll of 12.5 adds the effect's lasers and a roll of 42 adds none. The running count is
    // widened to 64 bits before the sum because two saturated 32-bit values could overflow when
    // added.
    if (effect.effectValue >= BattleRandom().Range(0.0f, 100.0f))
      added = engine::BoundLoopCount(int64_t{added} + engine::SaturateFloatToInt32(effect.subEffectValue));
  }
  return added;
}

// Alternates between the two sides of the main beam and moves one step outwards after each pair:
// index 0 gives +1 step, 1 gives -1, 2 gives +2 and 3 gives -2. The multiplier starts at 1, which
// leaves the middle to the main beam.
engine::Vector2 ArchonController::AuxiliaryLaserDirection(engine::Vector2 mainDirection, int32_t index) {
  const float sign = index % 2 == 0 ? 1.0f : -1.0f;
  const float angle = sign * AUXILIARY_ANGLE_STEP * static_cast<float>(index / 2 + 1);
  return mainDirection.Rotated(angle);
}

void ArchonController::StartAuxiliaryLasers(engine::Vector2 mainDirection) {
  const engine::Vector2 muzzle = MuzzlePosition();
  for (int32_t i = 0; i < _card.auxiliaryLaserCount; ++i) {
    // Forgetting the task lets the whole fan start together; nothing here waits for a beam to grow
    // or reflect.
    SimulateLaserAsync(muzzle, AuxiliaryLaserDirection(mainDirection, i), LaserType::Auxiliary).Forget();
  }
}

// --- sweeping lasers ---------------------------------------------------------------------------

void ArchonController::CreateSweepingLaser(engine::Vector2 startPos, engine::Vector2 baseDirection, int32_t index) {
  if (!_lineRendererPrefab) {
    RLog::LogError("LineRenderer 프리팹이 없어서 스위핑 레이저를 생성할 수 없습니다!");
    return;
  }
  // The line is fetched before an ActiveSweepingLaser is rented, so the early return on null
  // leaves no rented object behind.
  engine::LineRenderer* line = GetPooledLineRenderer();
  if (line == nullptr) {
    RLog::LogError("LineRenderer를 풀에서 가져올 수 없습니다!");
    return;
  }
  PlaceLineAtStart(*line, startPos, _card.laserWidth);
  ActiveSweepingLaser* laser = ActiveSweepingLaser::Rent();
  laser->line = engine::Ref<engine::LineRenderer>(line);
  laser->startPos = startPos;
  laser->baseDirection = baseDirection;
  laser->createdTime = engine::SceneTime::time();
  // Counting as just damaged at creation puts the first damage at least one _damageInterval later.
  laser->lastDamageTime = laser->createdTime;
  laser->lastEndPos = startPos;
  laser->laserIndex = index;
  laser->wasHittingWall = false;
  // Must run before the laser is of use to UpdateAllSweepingLasers, which drops one that is
  // inactive or past its duration; a rented object may still carry such values from its last use.
  InitializeSweepingLaser(*laser, index);
  _activeSweepingLasers.push_back(laser);
}

void ArchonController::InitializeSweepingLaser(ActiveSweepingLaser& laser, int32_t index) {
  // With two or more sweeping lasers, even indices start on the negative side and odd ones on the
  // positive side, so neighbours sweep against each other. A lone laser rolls its starting side.
  const int32_t effective = _card.sweepingLaserCount >= 2 ? index % 2 : BattleRandom().Range(0, 2);
  laser.startAngle = effective == 0 ? -SWEEP_HALF_ANGLE : SWEEP_HALF_ANGLE;
  laser.endAngle = -laser.startAngle;
  laser.elapsedTime = 0.0f;
  laser.isActive = true;
  // Copied at creation, so a later change of _currentLaserDuration does not alter the speed of a
  // sweep under way.
  laser.duration = _currentLaserDuration;
}

void ArchonController::ReturnSweepingLaser(ActiveSweepingLaser* laser) {
  // The line goes back first, because after Return the object may belong to another renter. The
  // list is left alone: callers remove the pointer from _activeSweepingLasers themselves.
  ReturnLineRendererToPool(laser->line.Get());
  ActiveSweepingLaser::Return(laser);
}

void ArchonController::UpdateAllSweepingLasers() {
  const float dt = engine::Time::deltaTime();
  // Runs backwards because finished lasers are erased on the way; erasing index i shifts only
  // entries that were already visited.
  for (size_t i = _activeSweepingLasers.size(); i-- > 0;) {
    ActiveSweepingLaser* laser = _activeSweepingLasers[i];
    engine::LineRenderer* line = laser->line.Get();
    // A sweep ends by its own clock, with the attack as a whole, or when its line is gone.
    if (!laser->isActive || line == nullptr || !_isLaserActive || laser->elapsedTime >= laser->duration) {
      _activeSweepingLasers.erase(_activeSweepingLasers.begin() + static_cast<std::ptrdiff_t>(i));
      ReturnSweepingLaser(laser);
      continue;
    }
    laser->elapsedTime += dt;
    const float t = laser->duration > 0.0f ? std::clamp(laser->elapsedTime / laser->duration, 0.0f, 1.0f) : 1.0f;
    // Moves linearly between the two angles. A sweep that starts at -SWEEP_HALF_ANGLE is at minus
    // half of it after a quarter of the duration, points along baseDirection halfway through and
    // ends at +SWEEP_HALF_ANGLE.
    const engine::Vector2 direction = laser->baseDirection.Rotated(laser->startAngle + (laser->endAngle - laser->startAngle) * t);
    // Cast again on each update, so the beam shortens while a wall is in its way and returns to
    // _laserLength afterwards. Sweeping beams do not reflect.
    std::optional<engine::PhysicsCastHit> hit = LowLevelPhysicsHelper::Raycast(
        engine::PhysicsWorld::Default(), laser->startPos, direction, _laserLength, PhysicsLayerMapping::HitWallFilter);
    const engine::Vector2 end = hit ? hit->point : laser->startPos + direction * _laserLength;
    line->SetPositionCount(2);
    line->SetPosition(0, laser->startPos);
    line->SetPosition(1, end);
    // Fires on the change from no wall to wall. A beam that slides along a wall for 30 updates
    // makes one effect; leaving the wall and touching it again makes another.
    if (hit && !laser->wasHittingWall) SpawnConnectEffect(end, kSweepConnectDuration);
    laser->lastEndPos = end;
    laser->wasHittingWall = hit.has_value();
  }
}

void ArchonController::DamageSweepingLasers(float now) {
  // Iterates over a copy, so that a change to _activeSweepingLasers during the hits cannot
  // invalidate the loop.
  _sweepingLasersSnapshotCache.assign(_activeSweepingLasers.begin(), _activeSweepingLasers.end());
  // Sweeping lasers are the ones that pass on Vulnerable; ApplyDebuffsToEnemy refuses it for
  // straight segments.
  const bool vulnerable = std::find(_card.activeDebuffTypes.begin(), _card.activeDebuffTypes.end(),
                                    EDebuffType::Vulnerable) != _card.activeDebuffTypes.end();
  for (ActiveSweepingLaser* laser : _sweepingLasersSnapshotCache) {
    engine::LineRenderer* line = laser->line.Get();
    // A line that went back to the pool has zero positions, so this skips it just like a destroyed
    // one.
    if (line == nullptr || line->positionCount() < 2) continue;
    const engine::Vector2 start = line->GetPosition(0);
    const engine::Vector2 end = line->GetPosition(1);
    CollectEnemiesInCapsule(start, end, _enemiesInSweepingLaserCache);
    if (now >= laser->lastDamageTime + _damageInterval) {
      for (BaseEnemyController* enemy : _enemiesInSweepingLaserCache) {
        // Sweeps deal half of the calculated damage and take none of the debuff or relic bonuses
        // that HitEnemyWithSegment adds.
        HitWithArchonDamage(enemy, _card.damageMultiplier, 0.5f);
        PlayHitEffect(enemy);
        // The hit above may have killed the enemy, so it is tested again before the debuff.
        if (vulnerable && IsLivingEnemy(enemy)) {
          enemy->ApplyDebuff(EDebuffType::Vulnerable, _card.debuffDurationMultiplier, 1, BaseDamage, this, std::nullopt, 1.0f);
        }
        TryRupture(start, end, enemy);
        // CheckAndDamageEnemiesInLaser clears this set and list before calling here and merges the
        // list into _hitEnemies afterwards, so the call has to stay between those two steps.
        if (_hitEnemiesThisFrame.Insert(enemy)) _hitEnemiesThisFrameList.push_back(enemy);
      }
    }
    if (!_enemiesInSweepingLaserCache.empty()) laser->lastDamageTime = now;
  }
}

// --- relic flashlight --------------------------------------------------------------------------

engine::Task<> ArchonController::StartRelicFlashlightAsync() {
  // Remembers the generation this loop was started in. Once _attackGeneration moves on, the loop
  // ends even if _isLaserActive is true again, so a leftover loop cannot fire beside a newer one.
  const int32_t generation = _attackGeneration;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  auto running = [&] { return _isLaserActive && generation == _attackGeneration && !IsDestroyed(); };
  try {
    while (running()) {
      // The wait comes first, so each continue below costs a full interval instead of spinning,
      // and the first beam appears one interval after the start.
      co_await engine::Delay(Milliseconds(_relicFlashlightInterval), engine::DelayType::Scaled, token);
      // The attack can end during the wait, so the condition is tested again before a target is
      // sought.
      if (!running()) co_return;
      DetectionManager* detection = GetDetectionManager();
      if (detection == nullptr) continue;
      std::vector<BaseEnemyController*>& enemies = _enemiesInRangeCache;
      if (detection->GetEnemiesInRangeNonAlloc(BaseRange, false, enemies) == 0) continue;
      BaseEnemyController* target = enemies[static_cast<size_t>(BattleRandom().Range(0, static_cast<int32_t>(enemies.size())))];
      if (!IsLivingEnemy(target)) continue;
      const engine::Vector2 muzzle = MuzzlePosition();
      SimulateLaserAsync(muzzle, UnitTowards(muzzle, target->Position()), LaserType::RelicFan).Forget();
    }
  } catch (const engine::OperationCanceled&) {
  }
}

engine::Task<> ArchonController::CreateRelicFanLaserSegmentAsync(engine::Vector2 start, engine::Vector2 end) {
  engine::LineRenderer* line = GetPooledLineRenderer();
  if (line == nullptr) co_return;
  // Only the drawing is half as wide; the hit test in CollectEnemiesInCapsule still spans the
  // card's whole laserWidth.
  PlaceLineAtStart(*line, start, _card.laserWidth * 0.5f);
  ActiveLaser* laser = ActiveLaser::Rent();
  laser->line = engine::Ref<engine::LineRenderer>(line);
  laser->gravityLine = {};
  laser->startPos = start;
  laser->endPos = end;
  laser->createdTime = engine::SceneTime::time();
  laser->lastDamageTime = laser->createdTime - _damageInterval;
  laser->laserType = LaserType::RelicFan;
  // Replaces _currentLaserDuration for this segment in UpdateLaserLifetimes.
  laser->customDuration = RELIC_FLASHLIGHT_DURATION;
  laser->customDamageMultiplier = _relicFlashlightDamageMultiplier;
  // With this set the damage tick hits an enemy once per segment and ignores the interval. The set
  // is cleared because a rented object may still hold enemies from an earlier use.
  laser->hasSingleHitSet = true;
  laser->singleHitEnemies.Clear();
  _activeLasers.push_back(laser);
  ++_segmentCount;
  co_await GrowSegmentAsync(laser->line, {}, start, end);
}

// --- skin-skill extra lasers -------------------------------------------------------------------

void ArchonController::AdvanceSkinSkillAttackCounter() {
  if (!_hasMultiAttackSkill) return;
  // The counter is raised before the test: three calls leave 1, 2 and 3, and the fourth reaches 4,
  // resets it to 0 and marks the extra lasers as pending.
  if (++_attackCounter > 3) {
    _attackCounter = 0;
    _pendingMultiAttackLasers = true;
  }
}

std::vector<engine::Vector2> ArchonController::SkinSkillLaserDirections(engine::Vector2 mainDirection) {
  std::vector<engine::Vector2> directions;
  if (_multiAttackExtraCount < 1) return directions;
  const engine::Vector2 muzzle = MuzzlePosition();
  const engine::Vector2 main = mainDirection.normalized();
  std::vector<BaseEnemyController*>& available = _skinSkillAvailableTargetsCache;
  std::vector<BaseEnemyController*>& targeted = _skinSkillTargetedEnemiesCache;
  available.clear();
  targeted.clear();
  if (DetectionManager* detection = GetDetectionManager()) {
    detection->GetEnemiesInRangeNonAlloc(BaseRange, false, _enemiesInRangeCache);
    // Finds the nearest living enemy that the main beam already points towards, so the extra
    // lasers can go to others. Both vectors are normalized, which makes the dot product the cosine
    // of the angle between them.
    BaseEnemyController* inDirection = Nearest(_enemiesInRangeCache, muzzle, [&](BaseEnemyController* enemy) {
      return IsLivingEnemy(enemy) && engine::Vector2::Dot(UnitTowards(muzzle, enemy->Position()), main) > SKIN_LASER_DIRECTION_DOT;
    });
    for (BaseEnemyController* enemy : _enemiesInRangeCache) {
      if (IsLivingEnemy(enemy) && enemy != inDirection) available.push_back(enemy);
    }
  }
  int32_t withoutTarget = 0;
  for (int32_t i = 0; i < _multiAttackExtraCount; ++i) {
    // Takes the nearest enemy not yet targeted, so no two extra lasers aim at the same one.
    BaseEnemyController* target = Nearest(available, muzzle, [&](BaseEnemyController* enemy) {
      return std::find(targeted.begin(), targeted.end(), enemy) == targeted.end();
    });
    if (target != nullptr) {
      targeted.push_back(target);
      directions.push_back(UnitTowards(muzzle, target->Position()));
      continue;
    }
    // Lasers left without an enemy spread around the main direction, and the multiplier grows with
    // each one: +1 step, then -2, then +3. The auxiliary fan differs in using each multiplier on
    // both sides.
    ++withoutTarget;
    const float sign = withoutTarget % 2 == 1 ? 1.0f : -1.0f;
    directions.push_back(mainDirection.Rotated(sign * SKIN_LASER_ANGLE_STEP * static_cast<float>(withoutTarget)));
  }
  return directions;
}

void ArchonController::FireSkinSkillLasers(engine::Vector2 mainDirection) {
  const engine::Vector2 muzzle = MuzzlePosition();
  for (engine::Vector2 direction : SkinSkillLaserDirections(mainDirection)) {
    // As type Main, these beams get the main reflection limit, debuffs and on-hit effects, and
    // their hits count as main laser hits.
    SimulateLaserAsync(muzzle, direction, LaserType::Main).Forget();
  }
}

// --- chip additional attacks -------------------------------------------------------------------

engine::Task<> ArchonController::TryTriggerAdditionalAttacks() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) co_return;
  // Kept in the coroutine's own frame, so the effects being looped over stay valid through the
  // waits below.
  const std::vector<AppliedChipEffect> effects = chips->GetAppliedEffects(EUnitType::Archon);
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  auto gone = [&] { return IsDestroyed() || !IsAlive(); };
  try {
    for (const AppliedChipEffect& effect : effects) {
      if (effect.effectType != EChipEffectType::AdditionalAttackOnAttack) continue;
      const int32_t count = engine::SaturateFloatToInt32(effect.subEffectValue);
      // One roll decides for all attacks of the effect: with effectValue 25, a roll of 60 skips it
      // and a roll of 20 grants all count attempts.
      if (BattleRandom().Range(0.0f, 100.0f) > effect.effectValue) continue;
      co_await engine::Delay(kAdditionalAttackWaitMs, engine::DelayType::Scaled, token);
      if (gone()) co_return;
      for (int32_t i = 0; i < count; ++i) {
        DetectionManager* detection = GetDetectionManager();
        // An attempt with no enemy in range is used up without waiting.
        if (detection == nullptr || detection->GetEnemiesInRangeNonAlloc(BaseRange, false, _enemiesInRangeCache) == 0) {
          continue;
        }
        StartLaser(CalculateOptimalLaserDirection(_enemiesInRangeCache)).Forget();
        // The next attempt comes after the line duration plus 500 ms, and the hero may die
        // meanwhile, hence the test that follows.
        co_await engine::Delay(Milliseconds(_card.lineDuration) + kAdditionalAttackWaitMs, engine::DelayType::Scaled, token);
        if (gone()) co_return;
      }
    }
  } catch (const engine::OperationCanceled&) {
  }
}

}  // namespace game
