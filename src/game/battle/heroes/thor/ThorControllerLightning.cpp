// Thor's lightning operations (wrath bolts, lightning fields) and combo bridges (the Templer's
// mini storm, the Archon's rupture, the Carrier's echo), his charging options (wrath bolts and
// the Dragoon's refraction lasers from his hand) and his skin skills (extra hammers, pulse rings).

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/thor/HammerProjectile.h"
#include "game/battle/heroes/thor/LightningField.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/battle/heroes/thor/ThorPulseCircleConfigSO.h"
#include "game/battle/heroes/thor/ThorSkinSkillRing.h"
#include "game/battle/heroes/thor/WrathLightning.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

// Turns Thor's card options and skin skills into pooled bolts, fields, hammers and rings, and
// hands the combo effects to partner heroes when they are present. Spawning follows one path: look
// up the pool service, spawn, configure, then activate or launch, giving up quietly when a
// service, prefab or target is missing. While Thor charges, UpdateChargingSystem is the driver: it
// fires timed bolts, tops up refraction lasers through detached coroutines and deals their
// periodic damage. Those steps share the list of aimed-at enemies and a stored start position,
// where the zero vector means that no laser session is open.
bool ThorLightningSeesEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

// The pointer starts as null so that callers can test the result; the spawning methods here do so
// before they touch a pool.
IObjectPoolService* ThorPools() {
  IObjectPoolService* pools = nullptr;
  ServiceAccessor::TryGet<IObjectPoolService>(pools);
  return pools;
}

constexpr float kRefractionLaserGapMs = 100.0f;

}  // namespace

// --- wrath lightning ---------------------------------------------------------------------------

void ThorController::CreateWrathLightning(engine::Vector2 position, BaseEnemyController* target, bool hasRangeLimit) {
  // A null target means "pick one": the nearest enemy within WRATH_SEARCH_RADIUS of the position,
  // with stealthed enemies subject to CanDetectStealth. If none is found, no bolt is taken from
  // the pool and the statistic stays unchanged.
  IObjectPoolService* pools = ThorPools();
  if (pools == nullptr || !_wrathLightningPrefab) return;
  try {
    // Damage is worked out for the launch position, not the target's, so it is known before a
    // target has been chosen.
    const float damage = WRATH_DAMAGE_FACTOR * CalculateCurrentDamage(_card.damageMultiplier, 0.0f, position).finalDamage;
    if (target == nullptr) {
      if (DetectionManager* detection = GetDetectionManager()) {
        target = detection->GetNearestEnemyFromPosition(position, WRATH_SEARCH_RADIUS, CanDetectStealth());
      }
    }
    if (target == nullptr) return;
    auto pool = pools->GetPool<WrathLightning>(_wrathLightningPrefab);
    WrathLightning* bolt = pool != nullptr ? pool->Spawn() : nullptr;
    if (bolt == nullptr) return;
    ++_statistics.wrathBolts;
    bolt->LaunchWrathLightning(position, this, damage, target, hasRangeLimit);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("분노의 전격 생성 오류: ") + e.what());
  }
}

// --- lightning fields --------------------------------------------------------------------------

LightningField* ThorController::SpawnConfiguredField() {
  // Returns a field that carries the card settings but is not yet active. Callers add their own
  // settings, such as expansion or an owner token, and call ActivateField last. A null result
  // means no service, prefab, pool or instance, and callers must check for it.
  IObjectPoolService* pools = ThorPools();
  if (pools == nullptr || !_lightningFieldPrefab) return nullptr;
  auto pool = pools->GetPool<LightningField>(_lightningFieldPrefab);
  LightningField* field = pool != nullptr ? pool->Spawn() : nullptr;
  if (field == nullptr) return nullptr;
  field->SetDamageMultiplier(_card.lightningFieldDamageMultiplier);
  // The size card brings two changes together: the radius multiplier becomes 2 and the reduced
  // outer damage is switched on.
  if (_card.lightningFieldSizeIncrease) {
    field->SetRadiusMultiplier(2.0f);
    field->SetOuterDamageReduction(true, _card.outerDamageReduction);
  }
  field->SetPeriodicWrathLightning(_card.createWrathLightningFromField, _card.wrathLightningFromFieldInterval);
  return field;
}

void ThorController::CreateLightningField(engine::Vector2 position, float duration) {
  try {
    if (LightningField* field = SpawnConfiguredField()) {
      // Counted after the null check, so the statistic covers fields that really came out of the
      // pool.
      ++_statistics.fields;
      field->ActivateField(position, this, duration);
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("번개장판 생성 오류: ") + e.what());
  }
}

void ThorController::CreateExpandingLightningField(engine::Vector2 position, float duration, float expansionRatePerSecond) {
  try {
    if (LightningField* field = SpawnConfiguredField()) {
      // Expansion is set before ActivateField, so the field already knows its growth rate when it
      // starts.
      field->SetExpansion(true, expansionRatePerSecond);
      ++_statistics.fields;
      field->ActivateField(position, this, duration);
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("확장형 번개장판 생성 오류: ") + e.what());
  }
}

LightningField* ThorController::CreateFollowingExpandingLightningField(engine::Vector2 position, float duration,
                                                                       float expansionRatePerSecond, const void* ownerToken) {
  // Unlike the two methods above, this one hands the active field back so the caller can keep hold
  // of it, and it has no catch block, so an exception reaches the caller. The owner token must be
  // set before activation, like the expansion.
  LightningField* field = SpawnConfiguredField();
  if (field == nullptr) return nullptr;
  field->SetExpansion(true, expansionRatePerSecond);
  field->SetOwnerToken(ownerToken);
  ++_statistics.fields;
  field->ActivateField(position, this, duration);
  return field;
}

// --- combo bridges -----------------------------------------------------------------------------

void ThorController::CreateMiniLightning(engine::Vector2 position) {
  try {
    // Without a partner that offers the mini storm in play, the request is simply dropped.
    if (auto* templer = HeroPartner<IMiniStormPartner>()) templer->CreateMiniStormAtPosition(position);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("소형번개 생성 오류: ") + e.what());
  }
}

void ThorController::CreateRuptureLaserAtPosition(engine::Vector2 position) {
  try {
    auto* archon = HeroPartner<IRuptureLaserPartner>();
    if (archon == nullptr) return;
    // The chance is a percentage: with ruptureLaserChance at 25, a roll of 12.3 fires the laser
    // and a roll of 60 does not. The partner check above comes first, so no random number is drawn
    // when there is nobody to fire.
    if (BattleRandom().Range(0.0f, 100.0f) <= _card.ruptureLaserChance) archon->ApplyRuptureEffect(position, nullptr);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("파열레이저 생성 오류: ") + e.what());
  }
}

void ThorController::NotifyHammerHitForEchoInterceptor(engine::Vector2 hitPosition, BaseEnemyController* hitEnemy) {
  if (!_card.summonEchoInterceptorOnHit || _card.echoInterceptorCount < 1) return;
  auto* carrier = HeroPartner<ICarrierPulsePartner>();
  if (carrier == nullptr) return;
  // Each summon catches its own exceptions, so with a count of 3 a failure in the first still
  // leaves the other two to be tried.
  for (int32_t i = 0; i < _card.echoInterceptorCount; ++i) SummonEchoInterceptorAtPosition(*carrier, hitPosition, hitEnemy);
}

void ThorController::SummonEchoInterceptorAtPosition(ICarrierPulsePartner& carrier, engine::Vector2 position,
                                                     BaseEnemyController* firstTarget) {
  try {
    // The echo interceptor flies back to where Thor stands.
    carrier.SpawnEchoInterceptorAt(position, transform()->position(), firstTarget);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("환영 요격기 소환 오류: ") + e.what());
  }
}

// --- charging options --------------------------------------------------------------------------

bool ThorController::IsRefractionLaserActiveWhileCharging() const {
  // The single gate for the laser option. It is tested before starting, before topping up, before
  // every single laser and on each charging update, so leaving the pose or beginning the attack
  // stops a sequence halfway through.
  return _isCharging && _isChargingAnimationActive && !_isAttacking && _card.createRefractionLaserWhileCharging &&
         _card.refractionLaserCount > 0;
}

engine::Vector2 ThorController::RefractionStartPoint() const {
  // The hand offsets are local to Thor, one for each facing, and TransformPoint turns the chosen
  // one into a world position.
  return transform()->TransformPoint(_isFacingRight ? _refractionLaserStartPositionNormal : _refractionLaserStartPositionFlipped);
}

void ThorController::UpdateChargingSystem() {
  if (!_isCharging) return;
  const float now = engine::SceneTime::time();
  // Bolts need both a free slot and an elapsed interval. The count and the timer advance after the
  // call whether or not a target was found, so an attempt with no enemy near uses up one of the
  // allowed bolts.
  if (_card.createWrathLightningWhileCharging && _currentWrathLightningCount < _card.maxWrathLightningWhileCharging &&
      now - _lastWrathLightningTime >= CHARGING_WRATH_INTERVAL) {
    CreateWrathLightning(transform()->position(), nullptr, false);
    ++_currentWrathLightningCount;
    _lastWrathLightningTime = now;
  }
  if (!IsRefractionLaserActiveWhileCharging()) {
    // Cleans up when the pose ends while charging goes on. The test on the list and the start
    // position avoids repeating the removal once both are empty.
    if (!_chargingRefractionTargets.empty() || _chargingRefractionStartPosition != engine::Vector2{}) ClearChargingRefractionLasers();
    return;
  }
  auto* dragoon = HeroPartner<IChargingRefractionPartner>();
  if (dragoon == nullptr) return;
  const float interval = dragoon->ChainDelay();
  // The start position doubles as the key under which the partner counts and removes lasers. It is
  // therefore fixed for the session rather than recomputed, since a moved or turned Thor would
  // produce a different key.
  if (_chargingRefractionStartPosition == engine::Vector2{}) _chargingRefractionStartPosition = RefractionStartPoint();
  const int32_t n = dragoon->GetRefractionLaserCountByStartPos(_chargingRefractionStartPosition);
  // Dead or destroyed enemies leave the list before the damage check, so a list made up of fallen
  // targets does not trigger a tick.
  std::erase_if(_chargingRefractionTargets,
                [](const engine::Ref<BaseEnemyController>& enemy) { return !ThorLightningSeesEnemy(enemy.Get()); });
  // Asks for the shortfall alone: with 5 lasers allowed and 3 present, 2 are requested. The
  // coroutine is not awaited, so the update carries on while it lays lasers over time, and several
  // top-ups can overlap.
  if (_card.refractionLaserCount - n > 0) TryAddRefractionLasers(_card.refractionLaserCount - n).Forget();
  if (!_chargingRefractionTargets.empty() && now - _lastRefractionDamageTime >= interval) {
    ApplyChargingRefractionDamage();
    _lastRefractionDamageTime = now;
  }
}

engine::Task<> ThorController::CreateRefractionLasers() {
  if (!IsRefractionLaserActiveWhileCharging()) co_return;
  auto* dragoon = HeroPartner<IChargingRefractionPartner>();
  if (dragoon == nullptr) co_return;
  const engine::Vector2 start = RefractionStartPoint();
  _chargingRefractionStartPosition = start;
  // Old lasers under this start position and the old target list go together, so a fresh session
  // does not treat earlier targets as already aimed at.
  dragoon->RemoveRefractionLasersByStartPos(start);
  _chargingRefractionTargets.clear();
  // Restarting the timer makes the first damage tick wait a full ChainDelay from here.
  _lastRefractionDamageTime = engine::SceneTime::time();
  co_await LayRefractionLasersAsync(start, _card.refractionLaserCount, "굴절레이저 생성 오류: ");
}

engine::Task<> ThorController::TryAddRefractionLasers(int32_t count) {
  if (!IsRefractionLaserActiveWhileCharging() || HeroPartner<IChargingRefractionPartner>() == nullptr) co_return;
  // Reuses the session's stored key when there is one, so added lasers are counted and removed
  // along with the earlier ones.
  const engine::Vector2 start =
      _chargingRefractionStartPosition != engine::Vector2{} ? _chargingRefractionStartPosition : RefractionStartPoint();
  co_await LayRefractionLasersAsync(start, count, "굴절레이저 추가 생성 오류: ");
}

// The detected living enemies not yet aimed at, nearest to the start first, up to `count`, each
// given a laser 100 ms after the previous one while the charging pose lasts.
engine::Task<> ThorController::LayRefractionLasersAsync(engine::Vector2 start, int32_t count, const char* errorText) {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) co_return;
  // Thor may be destroyed during a delay. This reference is tested after each resume, before any
  // member is touched.
  engine::Ref<ThorController> self(this);
  auto aimedAt = [this](const BaseEnemyController* enemy) {
    return std::any_of(_chargingRefractionTargets.begin(), _chargingRefractionTargets.end(),
                       [enemy](const engine::Ref<BaseEnemyController>& t) { return t.Get() == enemy; });
  };
  try {
    std::vector<BaseEnemyController*> candidates;
    for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
      if (ThorLightningSeesEnemy(enemy) && !aimedAt(enemy)) candidates.push_back(enemy);
    }
    // Equal distances keep the detection order because the sort is stable.
    std::stable_sort(candidates.begin(), candidates.end(), [start](BaseEnemyController* a, BaseEnemyController* b) {
      return (a->Position() - start).magnitude() < (b->Position() - start).magnitude();
    });
    // With 7 candidates and a count of 3, the 3 nearest stay. A count of zero or less leaves none,
    // as the clamp keeps a negative number out of the size_t cast.
    if (static_cast<int32_t>(candidates.size()) > count) candidates.resize(static_cast<size_t>(std::max(0, count)));
    // Raw pointers are swapped for references before the first suspension, because an enemy can
    // vanish while the coroutine waits.
    const std::vector<engine::Ref<BaseEnemyController>> chosen(candidates.begin(), candidates.end());
    for (const engine::Ref<BaseEnemyController>& enemy : chosen) {
      if (!self || !IsRefractionLaserActiveWhileCharging()) co_return;
      auto* partner = HeroPartner<IChargingRefractionPartner>();
      // A top-up started meanwhile may have taken this enemy already: one laser an enemy.
      if (partner != nullptr && ThorLightningSeesEnemy(enemy.Get()) && !aimedAt(enemy.Get())) {
        partner->CreateSingleRefractionLaserFromPosition(start, enemy.Get(), nullptr);
        _chargingRefractionTargets.push_back(enemy);
      }
      // Three lasers appear at about 0, 100 and 200 ms of scaled time, so the spacing follows the
      // game's time scale. The wait also runs when an enemy was skipped.
      co_await engine::Delay(static_cast<int32_t>(kRefractionLaserGapMs), engine::DelayType::Scaled);
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(errorText) + e.what());
  }
}

void ThorController::ApplyChargingRefractionDamage() {
  auto* damage = FindBattleService<DamageCalculationManager>();
  if (damage == nullptr) return;
  // Iterates over a copy, so the loop stays valid even if TakeDamage leads to a change in the
  // member list.
  const std::vector<engine::Ref<BaseEnemyController>> targets = _chargingRefractionTargets;
  for (const engine::Ref<BaseEnemyController>& enemy : targets) {
    if (!ThorLightningSeesEnemy(enemy.Get())) continue;
    // The amount is calculated as Dragoon damage at the enemy's position, then scaled by
    // REFRACTION_DAMAGE_FACTOR and dealt with Thor as the source unit.
    const DamageResult r = damage->CalculateUnitDamage(EUnitType::Dragoon, 1.0f, 0.0f, enemy->Position(), false, 0.0f);
    enemy->TakeDamage(r.finalDamage * REFRACTION_DAMAGE_FACTOR, UnitRace(), r.isCritical, EUnitType::Thor, engine::Vector2{});
  }
}

void ThorController::ClearChargingRefractionLasers() {
  _chargingRefractionTargets.clear();
  if (_chargingRefractionStartPosition == engine::Vector2{}) return;
  if (auto* dragoon = HeroPartner<IChargingRefractionPartner>()) {
    dragoon->RemoveRefractionLasersByStartPos(_chargingRefractionStartPosition);
    // The key is reset once the partner has been told to remove its lasers. With no partner it is
    // kept, so a later call can still remove them.
    _chargingRefractionStartPosition = {};
  }
}

// --- skin skills -------------------------------------------------------------------------------

void ThorController::InitializeSkinSkills() {
  auto* skins = HeroNeighbour<ISkinSkillSource>();
  if (skins == nullptr) return;
  const std::vector<float> multi = skins->GetEquippedSkillValues(EUnitType::Thor, ESkinSkillCategoryType::MultiAttackEveryFourth);
  if (!multi.empty()) {
    _hasMultiAttackSkill = true;
    // Values are truncated one by one before adding: 1.5 and 1.5 give 2 extra hammers, not 3.
    for (float value : multi) _multiAttackExtraCount += static_cast<int32_t>(value);
    _thorAttackCounter = 0;
  }
  InitializePulseCircleSkill();
}

void ThorController::InitializePulseCircleSkill() {
  // The state is reset before the lookup, so a missing skin source leaves the skill off. It turns
  // on when the truncated values add up to at least 1 and a config is assigned.
  _hasPulseCircleSkill = false;
  _pulseCircleCount = 0;
  _pulseHitCounter = 0;
  auto* skins = HeroNeighbour<ISkinSkillSource>();
  if (skins == nullptr) return;
  for (float value : skins->GetEquippedSkillValues(EUnitType::Thor, ESkinSkillCategoryType::SpecialAttackOnHit)) {
    _pulseCircleCount += static_cast<int32_t>(value);
  }
  _hasPulseCircleSkill = _pulseCircleCount >= 1 && _pulseCircleConfig != nullptr;
}

std::vector<engine::Task<>> ThorController::PrepareExtraHammers(const DamageResult& damageResult,
                                                                std::vector<BaseEnemyController*>& usedTargets,
                                                                float explosionRadiusMultiplier) {
  (void)damageResult;
  // The launches are returned for the caller to await, and the list is empty when the skill or a
  // needed service is absent. usedTargets is both input and output: it should arrive holding the
  // enemies already aimed at, and the targets picked here are appended.
  std::vector<engine::Task<>> launches;
  auto* enemies = FindBattleService<EnemyManager>();
  IObjectPoolService* pools = ThorPools();
  if (enemies == nullptr || pools == nullptr || _multiAttackExtraCount < 1) return launches;
  const engine::Vector2 origin = transform()->position();
  auto nearest = [&](bool excludeUsed) {
    BaseEnemyController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
      if (!ThorLightningSeesEnemy(enemy) || !enemy->IsTargetable()) continue;
      if (excludeUsed && std::find(usedTargets.begin(), usedTargets.end(), enemy) != usedTargets.end()) continue;
      const float d = (enemy->Position() - origin).magnitude();
      if (d < bestDistance) {
        bestDistance = d;
        best = enemy;
      }
    }
    return best;
  };
  for (int32_t i = 0; i < _multiAttackExtraCount; ++i) {
    // Unused enemies come first, then repeats are allowed. With enemies A and B, A already used
    // and 3 extra hammers, the first goes to B and the other two go to whichever is nearer. With
    // no targetable enemy the loop ends.
    BaseEnemyController* target = nearest(true);
    if (target == nullptr) target = nearest(false);
    if (target == nullptr) break;
    usedTargets.push_back(target);
    auto pool = pools->GetPool<HammerProjectile>(_extraHammerPrefab);
    HammerProjectile* hammer = pool != nullptr ? pool->Spawn() : nullptr;
    if (hammer == nullptr) continue;
    // Placement, setup and card effects must precede LaunchHammerAndReturn, which starts the
    // flight with whatever the hammer then holds.
    hammer->transform()->SetPosition(origin + (_isFacingRight ? _hammerStartPositionNormal : _hammerStartPositionFlipped));
    hammer->InitializeAsExtra(this, true);
    hammer->SetLaunchSide(_isFacingRight);
    ApplyCardEffectsToHammer(*hammer, explosionRadiusMultiplier);
    // Damage is calculated anew for each target's position instead of being shared across the
    // volley.
    const DamageResult r = CalculateCurrentDamage(_card.damageMultiplier, 0.0f, target->Position());
    ++_statistics.extraHammers;
    launches.push_back(hammer->LaunchHammerAndReturn(target, r, _card.additionalBounces));
  }
  return launches;
}

void ThorController::NotifyHammerMainHit(engine::Vector2 hitPosition) {
  if (!_hasPulseCircleSkill || _pulseCircleConfig == nullptr) return;
  ++_pulseHitCounter;
  // A requirement below 2 counts as 1, so zero or negative settings make every main hit release
  // rings. With 3 required, hits 1 and 2 only count up, and hit 3 releases the rings and brings
  // the counter back to 0.
  const int32_t required = _pulseCircleConfig->HitRequired() < 2 ? 1 : _pulseCircleConfig->HitRequired();
  if (_pulseHitCounter >= required) {
    _pulseHitCounter -= required;
    SpawnPulseCircles(hitPosition);
  }
}

void ThorController::SpawnPulseCircles(engine::Vector2 origin) {
  const int32_t n = _pulseCircleCount;
  if (n < 1 || _pulseCircleConfig == nullptr) return;
  auto prefab = _pulseCircleConfig->RingPrefab();
  if (!prefab) {
    RLog::LogError("[ThorController] 펄스 서클 RingPrefab이 할당되지 않아 소환할 수 없습니다.");
    return;
  }
  IObjectPoolService* pools = ThorPools();
  if (pools == nullptr) {
    RLog::LogError("[ThorController] IObjectPoolService를 찾을 수 없어 펄스 서클을 소환하지 못했습니다.");
    return;
  }
  // The buffer is a reused member and the collector appends to it, counting existing entries
  // towards n, so it has to be emptied first.
  _pulseSpawnPositions.clear();
  CollectPulseSpawnPositions(origin, n, _pulseSpawnPositions);
  ++_statistics.pulseVolleys;
  auto pool = pools->GetPool<ThorSkinSkillRing>(prefab);
  for (engine::Vector2 position : _pulseSpawnPositions) {
    ThorSkinSkillRing* ring = pool != nullptr ? pool->Spawn() : nullptr;
    if (ring != nullptr) ring->Activate(position, this, _pulseCircleConfig);
  }
}

void ThorController::CollectPulseSpawnPositions(engine::Vector2 origin, int32_t n, std::vector<engine::Vector2>& results) {
  // Rings go on the nearest targetable enemies, one position per enemy, and the remainder is
  // filled with random spots around the origin. With n at 4 and 2 enemies, 2 positions are enemies
  // and 2 are fallbacks.
  if (auto* enemies = FindBattleService<EnemyManager>()) {
    _pulseSortBuffer.clear();
    for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
      if (ThorLightningSeesEnemy(enemy) && enemy->IsTargetable()) _pulseSortBuffer.push_back(enemy);
    }
    std::sort(_pulseSortBuffer.begin(), _pulseSortBuffer.end(), [origin](BaseEnemyController* a, BaseEnemyController* b) {
      // Squared distance gives the same order as true distance and saves the square root.
      return (a->Position() - origin).sqrMagnitude() < (b->Position() - origin).sqrMagnitude();
    });
    for (BaseEnemyController* enemy : _pulseSortBuffer) {
      if (static_cast<int32_t>(results.size()) >= n) break;
      results.push_back(enemy->Position());
    }
  }
  while (static_cast<int32_t>(results.size()) < n) results.push_back(FindFallbackSpawnPosition(origin));
}

engine::Vector2 ThorController::FindFallbackSpawnPosition(engine::Vector2 origin) {
  const float radius = _pulseCircleConfig != nullptr ? _pulseCircleConfig->FallbackSpawnRadius() : 0.0f;
  const int32_t attempts = _pulseCircleConfig != nullptr ? _pulseCircleConfig->FallbackMaxAttempts() : 0;
  for (int32_t i = 0; i < attempts; ++i) {
    engine::Vector2 unit;
    // Draws from a square and rejects points outside the unit circle, which spreads spots evenly
    // over the disc. A draw of (0.9, 0.9) has squared length 1.62 and is redrawn; (0.6, 0.6) gives
    // 0.72 and, with radius 2, an offset of (1.2, 1.2). Redraws do not use up attempts.
    do {
      unit = {BattleRandom().Range(-1.0f, 1.0f), BattleRandom().Range(-1.0f, 1.0f)};
    } while (unit.sqrMagnitude() > 1.0f);
    const engine::Vector2 p = origin + unit * radius;
    if (!physics::LowLevelPhysicsHelper::IsInsideWall(p) && !physics::LowLevelPhysicsHelper::IsInsideBase(p)) return p;
  }
  // Reached when every attempt landed in a wall or base, or when no attempts are allowed. The
  // origin itself is returned without that test.
  return origin;
}

}  // namespace game
