/*
 * Runs one pooled wind from launch until it goes back to its pool: it flies straight, damages and
 * pulls enemies in its circle, and may end in a jet stream, a whirlpool or two split children.
 * Card options and split flags have to be set before LaunchProjectile, which reads the scale and
 * the binary-star flag. TickWeapon then drives each frame, while physics triggers fill the set of
 * enemies in range that DamageTick and Pull copy into a shared buffer. Several steps can end the
 * wind in mid-frame, so the tick rechecks its state after them. Hits, whirlpools and expiry are
 * reported to the AirManController.
 */
#include "game/battle/heroes/airman/AirManProjectile.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/airman/WhirlpoolEffect.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroKnockback.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/battle/heroes/kit/HeroPools.h"
#include "game/core/util/RLog.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;
using physics::WallBoundaryPhysicsBody;

namespace {

engine::Vector2 WindDirection(engine::Vector2 direction) { return HeroFacing::SafeNormalized(direction, 1e-5f); }

}  // namespace

// The engine's liveness test comes first because the other calls need an object that still exists.
// An enemy can exist and yet be dying, pooled or inactive, so those states are tested too. Callers
// repeat this check after dealing damage, since the hit may have ended the enemy.
bool AirManProjectile::IsEnemyValid(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->IsAlive() && !enemy->IsBeingDestroyed() && !enemy->IsInPool() &&
         enemy->gameObject()->activeInHierarchy();
}

// SetScale writes the same value to both axes, so x stands for the whole scale.
float AirManProjectile::Scale() const { return transform()->localScale().x; }

void AirManProjectile::SetScale(float scale) { transform()->SetLocalScale({scale, scale}); }

// --- pool life ---------------------------------------------------------------------------------

void AirManProjectile::ResetWeapon() {
  // Returns every per-flight value to its neutral state, so nothing from the last use leaks into
  // the next. Options, split flags and the split damage multiplier are wiped as well, so they have
  // to be set after this has run and before the launch.
  gameObject()->SetActive(true);
  _isActive = false;
  _isInJetStreamMode = false;
  _isMainProjectile = false;
  _hasNotifiedMainProjectileExpired = false;
  _traveledDistance = 0.0f;
  _jetStreamStartTime = 0.0f;
  _lastWallReflectionTime = 0.0f;
  _lastValidPosition = transform()->position();
  ClearEnemySets();
  _hitEnemiesThisCycle.Clear();
  _growthInterval = _growthTimer = _growthBonusMultiplier = _growthRate = 0.0f;
  _growthEnabled = false;
  _additionalWindScale = 1.0f;
  _isSplitChild = false;
  _splitFieldOnExpireEnabled = false;
  _splitDamageMultiplier = 1.0f;
  _isBinaryStarMode = false;
  _splitIntoBinaryStarsEnabled = false;
  _binaryStarOrbitAngle = 0.0f;
  _options = AirManWindOptions{};
  _hitRadius = 0.0f;
  _damageTickCount = 0;
  _trailPoints.clear();
  SetScale(1.0f);
  if (engine::GameObject* main = _mainObject.Get()) main->SetActive(true);
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
    trail->emitting = false;
    trail->Clear();
  }
}

// The controller reference is dropped here, so the expiry report has to be made earlier;
// DeactivateProjectile therefore calls NotifyExpired before EndUse.
void AirManProjectile::OnEndUse() {
  _isActive = false;
  _isInJetStreamMode = false;
  ClearEnemySets();
  _unitController = nullptr;
  _airManController = nullptr;
  ReleaseBodies();
  if (engine::GameObject* main = _mainObject.Get()) main->SetActive(true);
  if (engine::TrailRenderer* trail = _trailRenderer.Get()) {
    trail->emitting = false;
    trail->Clear();
  }
}

void AirManProjectile::OnDespawn() {
  // Covers a wind that goes back to the pool without passing through DeactivateProjectile. If the
  // expiry was already reported, this call does nothing.
  NotifyExpired();
  _isActive = false;
  _isInJetStreamMode = false;
  ClearEnemySets();
  _hitEnemiesThisCycle.Clear();
  HeroWeapon<AirManProjectile>::OnDespawn();
}

void AirManProjectile::OnDisable() {
  // An inactive wind has either not been launched or already ended, so there is nothing to report.
  // One disabled in mid-flight still reports its expiry and frees its physics body.
  if (!_isActive) return;
  NotifyExpired();
  _isActive = false;
  _isInJetStreamMode = false;
  ClearEnemySets();
  ReleaseBodies();
}

void AirManProjectile::ReleaseBodies() { LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

void AirManProjectile::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) { _enemiesInRange.OnEnter(e); }

void AirManProjectile::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) { _enemiesInRange.OnLeave(e); }

// _hitEnemiesThisCycle is deliberately not part of this: it is cleared in ResetWeapon and
// OnDespawn, so it lasts for the whole flight.
void AirManProjectile::ClearEnemySets() {
  _enemiesInRange.Clear();
  _jetStreamAffectedEnemies.Clear();
}

// --- set-up and launch -------------------------------------------------------------------------

void AirManProjectile::SetCardEffects(const AirManWindOptions& options) {
  _options = options;
  // MakeHitCircle measures the circle from the current scale, so these options have to arrive
  // before a launch that creates the body; otherwise the range multiplier would not reach the hit
  // radius.
  SetScale(options.rangeMultiplier);
  SetupJetStreamTrail();
}

void AirManProjectile::SetSplitEffects(bool splitFieldOnExpire, bool binaryStar) {
  _splitFieldOnExpireEnabled = splitFieldOnExpire;
  _splitIntoBinaryStarsEnabled = binaryStar;
}

void AirManProjectile::LaunchProjectile(const AirManWindLaunch& launch) {
  _hasNotifiedMainProjectileExpired = false;
  _isMainProjectile = launch.isMainProjectile;
  transform()->SetPosition(launch.start);
  _moveDirection = WindDirection(launch.direction);
  _unitController = engine::Ref<UnitController>(launch.owner);
  _damage = launch.damage;
  _unitRace = launch.unitRace;
  _unitType = launch.unitType;
  _baseColliderRadius = launch.damageRadius;
  // The floors keep the wind finite: with a speed of 0 it would never cover its distance and so
  // never expire. At the floor values of 0.01 and 0.01 it ends after about one second.
  _moveSpeed = std::max(launch.speed, 0.01f);
  _maxDistance = std::max(launch.maxDistance, 0.01f);
  _damageInterval = launch.damageInterval;
  _tractionForce = launch.tractionForce;
  // An owner that is not an AirManController leaves this reference null. DamageTick then deals no
  // direct damage, and no hits or expiry are reported.
  _airManController = engine::Ref<AirManController>(dynamic_cast<AirManController*>(launch.owner));
  const float now = engine::SceneTime::time();
  _traveledDistance = 0.0f;
  // Starting the clock at launch puts the first damage tick one full interval later, not on the
  // first frame. The wrath-lightning timer starts the same way.
  _lastDamageTime = now;
  _lastWallReflectionTime = 0.0f;
  _lastWrathLightningTime = now;
  _spawnTime = now;
  _isActive = true;
  _isInJetStreamMode = false;
  _jetStreamStartTime = 0.0f;
  _growthEnabled = false;
  _growthBonusMultiplier = _growthTimer = 0.0f;
  _additionalWindScale = 1.0f;
  _lastValidPosition = launch.start;
  gameObject()->SetActive(true);
  // A zero direction has no angle to face, so the rotation is left as it is.
  if (_moveDirection.sqrMagnitude() > 0.0f) HeroFacing::Face(*transform(), _moveDirection, HeroFacing::NO_OFFSET);
  _trailPoints.clear();
  _trailPoints.push_back(launch.start);
  // A caller that changes the scale after the launch passes false and lets SetAdditionalWindScale
  // build the circle at its final size, as the split children do.
  if (launch.createPhysicsBody) MakeHitCircle();
  // The binary-star mode needs both wind transforms, and a split child never enters it.
  if (_splitIntoBinaryStarsEnabled && !_isSplitChild && _binaryStarWindA && _binaryStarWindB) EnterBinaryStarMode();
}

// The circle is measured once, at the scale of the moment; it does not follow a growing scale.
void AirManProjectile::MakeHitCircle() {
  // Releasing first makes a second call replace the circle, so the wind never owns two bodies. A
  // base radius of 1.5 at scale 2 gives a hit radius of 3.
  ReleaseBodies();
  _hitRadius = _baseColliderRadius * Scale();
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), transform()->position(),
                                                                    _hitRadius, true, PhysicsLayerMapping::Marine, {}, nullptr, this, true);
  _body = body;
  _shape = shape;
  if (_shape.IsValid()) {
    // Trigger events and this object as callback target are what bring contacts to
    // OnTriggerBegin2D and OnTriggerEnd2D; without them _enemiesInRange would stay empty.
    _shape.SetTriggerEvents(true);
    _shape.SetCallbackTarget(engine::Ref<engine::Object>(this));
  }
}

// Call this after LaunchProjectile, which sets the factor back to 1. The value becomes the scale
// outright, and the circle is rebuilt because it does not follow the scale by itself.
void AirManProjectile::SetAdditionalWindScale(float scale) {
  _additionalWindScale = scale;
  SetScale(scale);
  MakeHitCircle();
}

// This also belongs after the launch, which turns growth off. The rate is a percentage: 20 adds
// 0.2 to the damage multiplier at each interval, and an interval of zero or less becomes 0.5.
void AirManProjectile::SetRelicGrowthEffect(float growthRatePercent, float interval) {
  _growthBonusMultiplier = 0.0f;
  _growthTimer = 0.0f;
  _growthEnabled = true;
  _growthInterval = interval > 0.0f ? interval : 0.5f;
  _growthRate = growthRatePercent / 100.0f;
}

// --- the frame ---------------------------------------------------------------------------------

void AirManProjectile::TickWeapon() {
  if (!_isActive) return;
  const float dt = engine::Time::deltaTime();
  // The jet-stream phase holds the wind at the end of its path: the distance is not met again.
  if (!_isInJetStreamMode) Move(dt);
  // Move may have reached the end of the path and given the wind back to its pool, after which
  // nothing more may be done with it this frame. The same test follows the other steps that can
  // end it.
  if (!_isActive || !IsInUse()) return;
  if (_isBinaryStarMode) {
    UpdateBinaryStarWindPositions(dt);
    // During the jet-stream phase the two winds keep circling but neither damage nor pull, like
    // the single wind in the branch below.
    if (!_isInJetStreamMode) UpdateBinaryStarDamageAndTraction();
  } else if (!_isInJetStreamMode) {
    DamageTick();
    Pull();
  }
  UpdateJetStreamEffect();
  UpdateWrathLightning();
  UpdateTrailPoints();
  UpdateJetStreamDuration();
  if (!_isActive || !IsInUse()) return;
  CheckWalls(dt);
  if (!_isActive || !IsInUse()) return;
  if (_growthEnabled) UpdateRelicGrowth(dt);
  // The body is synced last, so it picks up both the flight and a wall bounce of this frame.
  // Binary stars find their enemies by overlap queries at the two winds and leave the body where
  // it is.
  if (!_isBinaryStarMode) LowLevelPhysicsHelper::SyncBodyToTransform(_body, transform()->position());
}

void AirManProjectile::Move(float dt) {
  // The position before the step is kept so that Reflect can cast its ray from there and restart
  // from it.
  _lastValidPosition = transform()->position();
  transform()->SetPosition(_lastValidPosition + _moveDirection * (_moveSpeed * dt));
  _traveledDistance += _moveSpeed * dt;
  if (_options.rangeIncreaseByDistance > 0.0f) {
    // The scale is worked out anew from the total distance, so it does not compound. With factors
    // 1 and 1.5, a rate of 0.1 and 5 units flown it is 1.5 * 1.5 = 2.25.
    SetScale(_additionalWindScale * _options.rangeMultiplier * (1.0f + _options.rangeIncreaseByDistance * _traveledDistance));
  }
  if (_traveledDistance < _maxDistance) return;
  // The whirlpool comes before the wind ends, because ending it clears the controller reference
  // that the whirlpool is reported to. A wind with both cards leaves a whirlpool and then enters
  // its jet stream.
  if (_options.whirlpoolOnExpireEnabled) SpawnWhirlpool(transform()->position());
  if (!_options.jetStreamEnabled) {
    DeactivateProjectile();
  } else {
    EnterJetStreamMode();
  }
}

// The enemies in range as they stand into the snapshot; the invalid ones leave the set.
void AirManProjectile::SnapshotEnemiesInRange() {
  _enemiesInRange.Snapshot(_enemiesSnapshotBuffer);
  // The loop runs over the copy because it removes entries from the set. Invalid enemies stay in
  // the buffer, so a reader has to test them again.
  for (BaseEnemyController* enemy : _enemiesSnapshotBuffer) {
    if (!IsEnemyValid(enemy)) _enemiesInRange.Remove(enemy);
  }
}

void AirManProjectile::DamageTick() {
  const float now = engine::SceneTime::time();
  if (now - _lastDamageTime < _damageInterval) return;
  // The clock restarts from now, so late time is dropped and one frame deals at most one tick.
  // With an interval of 0.5, a tick at 0.52 puts the next at 1.02 or later.
  _lastDamageTime = now;
  _enemiesInRange.Snapshot(_enemiesSnapshotBuffer);
  AirManController* airman = _airManController.Get();
  UnitController* owner = _unitController.Get();
  const engine::Vector2 position = transform()->position();
  // The chip's ignite extra: an ignited enemy in the circle (re)starts the AirMan's buff.
  if (_options.ignitedMaxHealthDamageEnabled && airman != nullptr) {
    for (BaseEnemyController* enemy : _enemiesSnapshotBuffer) {
      if (IsEnemyValid(enemy) && enemy->HasDebuff(EDebuffType::Ignite)) {
        airman->ActivateIgnitedDamageBuff();
        break;
      }
    }
  }
  // This is read after the loop above, so a buff started by an ignited enemy already counts for
  // the hits of the same tick.
  const bool igniteExtra = _options.ignitedMaxHealthDamageEnabled && airman != nullptr && airman->IsIgnitedDamageBuffActive();
  const float ignitePercent = airman != nullptr ? airman->GetIgnitedMaxHealthDamagePercent() : 0.0f;
  int32_t newHits = 0;
  engine::Vector2 newHitPosition{};
  bool anyVulnerable = false;
  bool anyParalysed = false;
  bool damagedAny = false;
  for (BaseEnemyController* enemy : _enemiesSnapshotBuffer) {
    if (!IsEnemyValid(enemy)) continue;
    const engine::Vector2 at = enemy->Position();
    // Insert succeeds only the first time, so an enemy counts once per flight however many ticks
    // it takes. The position ends up as that of the last new enemy.
    if (_isMainProjectile && _hitEnemiesThisCycle.Insert(enemy)) {
      ++newHits;
      newHitPosition = at;
    }
    if (airman != nullptr && owner != nullptr) {
      // Relic growth is added to the AirMan's multiplier, not multiplied with it: 1.5 with a bonus
      // of 0.2 gives 1.7. The split factor is then applied to the finished result.
      const DamageResult result = owner->CalculateCurrentDamage(airman->DamageMultiplier() + _growthBonusMultiplier, 0.0f, at);
      enemy->TakeDamage(result.finalDamage * _splitDamageMultiplier, _unitRace, result.isCritical, _unitType, position);
      damagedAny = true;
    }
    // Both the hit above and the max-health hit below can end the enemy, so validity is tested
    // after each before anything else touches it.
    if (!IsEnemyValid(enemy)) continue;
    if (igniteExtra && ignitePercent > 0.0f) ApplyMaxHealthDamage(*enemy, ignitePercent);
    if (!IsEnemyValid(enemy)) continue;
    if (_options.disruptDebuffEnabled) {
      enemy->ApplyDebuff(EDebuffType::Disruption, 1.0f, 1, _damage * _splitDamageMultiplier, owner, std::nullopt, 1.0f);
    }
    if (_options.vulnerableSpreadEnabled && enemy->HasDebuff(EDebuffType::Vulnerable)) anyVulnerable = true;
    if (airman != nullptr && enemy->HasDebuff(EDebuffType::Paralysis)) anyParalysed = true;
  }
  if (damagedAny) {
    // A tick counts once, no matter how many enemies it damaged.
    ++_damageTickCount;
    if (airman != nullptr) airman->NoteDamageTick();
  }
  // One vulnerable enemy is enough to spread the debuff to every valid enemy in the snapshot. The
  // damage it is based on is recalculated against the first enemy if that one lives, else the
  // launch damage is used. A bonus of 25 gives a factor of 1.25.
  if (anyVulnerable) {
    float sourceDamage = _damage;
    BaseEnemyController* first = _enemiesSnapshotBuffer.empty() ? nullptr : _enemiesSnapshotBuffer.front();
    if (owner != nullptr && engine::IsAlive(first) && first->IsAlive()) {
      sourceDamage = owner->CalculateCurrentDamage(1.0f, 0.0f, first->Position()).finalDamage;
    }
    for (BaseEnemyController* enemy : _enemiesSnapshotBuffer) {
      if (!IsEnemyValid(enemy)) continue;
      enemy->ApplyDebuff(EDebuffType::Vulnerable, 1.0f, 1, sourceDamage, owner, std::nullopt,
                         1.0f + _options.vulnerableEffectBonus / 100.0f);
    }
  }
  if (anyParalysed && _airManController) {
    // Each enemy still paralysed asks for its own mini lightning, so two of them can cause two in
    // one tick. The controller is fetched again each time, as an earlier call may have had side
    // effects.
    for (BaseEnemyController* enemy : _enemiesSnapshotBuffer) {
      if (!IsEnemyValid(enemy) || !enemy->HasDebuff(EDebuffType::Paralysis)) continue;
      if (AirManController* a = _airManController.Get()) a->CreateMiniLightningAtPosition(enemy->Position());
    }
  }
  for (BaseEnemyController* enemy : _enemiesSnapshotBuffer) {
    if (!IsEnemyValid(enemy)) _enemiesInRange.Remove(enemy);
  }
  if (_isMainProjectile && newHits > 0) {
    if (AirManController* a = _airManController.Get()) a->OnMainProjectileHit(newHits, newHitPosition);
  }
}

void AirManProjectile::ApplyMaxHealthDamage(BaseEnemyController& enemy, float percent) {
  if (!enemy.IsAlive()) return;
  // The plain share is the fallback, 5 percent of 1000 being 50. When the damage service is found,
  // its result replaces this value and takes the cap multiplier into account. This hit is never
  // critical.
  float damage = percent / 100.0f * enemy.FinalMaxHealth;
  if (auto* calculation = FindBattleService<DamageCalculationManager>()) {
    damage = calculation->CalculateMaxHealthDamage(enemy.FinalMaxHealth, percent / 100.0f, IGNITED_MAX_HEALTH_DAMAGE_CAP_MULTIPLIER);
  }
  enemy.TakeDamage(damage, _unitRace, false, _unitType, transform()->position());
}

void AirManProjectile::Pull() {
  SnapshotEnemiesInRange();
  const engine::Vector2 centre = transform()->position();
  for (BaseEnemyController* enemy : _enemiesSnapshotBuffer) {
    if (!IsEnemyValid(enemy)) continue;
    // An enemy almost on the centre gives no usable direction, so it is left alone. The pull runs
    // every frame, unlike the damage, which waits for its interval.
    if ((centre - enemy->Position()).sqrMagnitude() >= MinDirectionMagnitudeSqr) {
      HeroKnockback::MaintainPullToward(*enemy, centre, _tractionForce);
    }
  }
}

void AirManProjectile::UpdateRelicGrowth(float dt) {
  _growthTimer += dt;
  if (_growthTimer < _growthInterval) return;
  // Subtracting the interval keeps the remainder: 0.52 against 0.5 leaves 0.02 for the next step.
  // Only one step is taken per frame, so a very long frame catches up over the following ones.
  _growthTimer -= _growthInterval;
  _growthBonusMultiplier += _growthRate;
}

void AirManProjectile::UpdateWrathLightning() {
  if (_options.wrathLightningInterval <= 0.0f) return;
  const float now = engine::SceneTime::time();
  if (now - _lastWrathLightningTime < _options.wrathLightningInterval) return;
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const engine::Vector2 position = transform()->position();
  if (detection->GetNearestEnemyFromPosition(position, WRATH_SEARCH_RANGE, false) == nullptr) return;
  try {
    if (auto* thor = HeroPartner<IWrathLightningPartner>()) {
      thor->CreateWrathLightning(position, nullptr, true);
      // The timer restarts only after a lightning was really requested. With no enemy near or no
      // partner it stays due, and the next frame tries again.
      _lastWrathLightningTime = now;
    }
  } catch (const std::exception& error) {
    RLog::LogError(std::string("분노의 전격 생성 오류: ") + error.what());
  }
}

// --- walls -------------------------------------------------------------------------------------

void AirManProjectile::CheckWalls(float dt) {
  // Without this delay a wind launched right beside a wall would bounce or end on its first frame.
  if (engine::SceneTime::time() - _spawnTime < WALL_DETECTION_DELAY) return;
  static thread_local std::vector<engine::PhysicsShape> walls;
  // The tiny radius tests the centre of the wind, not its hit circle, so the edge may pass into a
  // wall before anything happens.
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), transform()->position(), 0.01f,
                                       PhysicsLayerMapping::HitWallFilter, walls);
  if (walls.empty()) return;
  const engine::PhysicsShape& first = walls.front();
  const bool isWall = LowLevelPhysicsHelper::GetOwner<WallBoundaryPhysicsBody>(first) != nullptr;
  // A reflecting wall bounces the wind if it has the reflection card. Without that card, a wind
  // with the whirlpool card ends here and leaves one. In the remaining cases it flies on through.
  if (isWall && WallBoundaryPhysicsBody::IsReflectionWall(first.body()) && _options.wallReflectionEnabled) {
    Reflect(dt);
  } else if (!_options.wallReflectionEnabled && _options.whirlpoolOnExpireEnabled) {
    SpawnWhirlpool(transform()->position());
    DeactivateProjectile();
  }
}

void AirManProjectile::Reflect(float dt) {
  const float now = engine::SceneTime::time();
  // The centre can still touch the wall just after a bounce; the cooldown stops the direction from
  // flipping back and forth on successive frames.
  if (now - _lastWallReflectionTime < WALL_REFLECTION_COOLDOWN) return;
  try {
    const engine::Vector2 direction = _moveDirection.normalized();
    // The ray covers this frame's step plus the radius and a margin: speed 10, a frame of 0.02 and
    // radius 1 give 0.2 + 1 + 0.5 = 1.7.
    const float distance = _moveSpeed * dt + _baseColliderRadius + 0.5f;
    auto hit = LowLevelPhysicsHelper::Raycast(engine::PhysicsWorld::Default(), _lastValidPosition, direction, distance,
                                              PhysicsLayerMapping::HitWallFilter);
    // If the ray finds no surface, the reversed direction serves as the normal, which sends the
    // wind straight back.
    const engine::Vector2 normal = hit ? hit->normal : -_moveDirection;
    if (normal.sqrMagnitude() < 0.001f) return;
    // This mirrors the direction at the surface: (0.6, 0.8) against the normal (0, -1) has a dot
    // product of -0.8 and becomes (0.6, -0.8).
    const engine::Vector2 reflected = _moveDirection - normal * (2.0f * engine::Vector2::Dot(_moveDirection, normal));
    _moveDirection = reflected.normalized();
    // The step into the wall is dropped and one step along the new direction is taken from the
    // last valid position. The distance already flown still counts, so bounces do not lengthen the
    // flight.
    _lastValidPosition = _lastValidPosition + _moveDirection * (_moveSpeed * dt);
    transform()->SetPosition(_lastValidPosition);
    _lastWallReflectionTime = now;
  } catch (const std::exception& error) {
    RLog::LogError(std::string("벽 반사 처리 오류: ") + error.what());
  }
}

// --- whirlpool, end and report -----------------------------------------------------------------

void AirManProjectile::SpawnWhirlpool(engine::Vector2 position) {
  // Any failure here is logged and only costs the whirlpool; the caller goes on to end the wind or
  // start its jet stream.
  if (!_whirlpoolPrefab) {
    RLog::LogError("[AirManProjectile] 회오리 프리팹을 찾을 수 없습니다");
    return;
  }
  IObjectPoolService* pools = HeroPoolService();
  if (pools == nullptr) {
    RLog::LogError("[AirManProjectile] ObjectPoolManager를 찾을 수 없습니다");
    return;
  }
  auto pool = pools->GetPool<WhirlpoolEffect>(_whirlpoolPrefab);
  if (pool == nullptr) {
    RLog::LogError("[AirManProjectile] 회오리 프리팹에 WhirlpoolEffect 컴포넌트가 없습니다.");
    return;
  }
  WhirlpoolEffect* whirlpool = pool->Spawn();
  if (whirlpool == nullptr) {
    RLog::LogError("[AirManProjectile] 풀에서 WhirlpoolEffect를 가져올 수 없습니다");
    return;
  }
  whirlpool->transform()->SetPosition(position);
  whirlpool->transform()->SetRotation(0.0f);
  WhirlpoolSettings settings;
  // The damage comes from the value given at launch, so it does not include relic growth or the
  // split factor.
  settings.damage = _damage * _options.whirlpoolBaseDamageRatio * _options.whirlpoolDamageMultiplier;
  settings.tractionForce = _tractionForce * 2.0f * _options.whirlpoolTractionMultiplier;
  settings.rangeMultiplier = _options.whirlpoolRangeMultiplier;
  settings.duration = _options.whirlpoolDuration;
  settings.damageInterval = _damageInterval;
  settings.unitRace = _unitRace;
  settings.unitType = _unitType;
  whirlpool->Initialize(settings);
  if (AirManController* airman = _airManController.Get()) airman->NoteWhirlpool();
}

void AirManProjectile::DeactivateProjectile() {
  // Several paths can end the wind, and a second call after it has left use must not split or give
  // it back again.
  if (!IsInUse()) return;
  // The children copy this wind's direction, options and controller, so they are made before
  // EndUse. Excluding split children stops each child from splitting in turn without end.
  if (_splitFieldOnExpireEnabled && !_isSplitChild) SpawnSplitFields(transform()->position());
  NotifyExpired();
  _isActive = false;
  _isInJetStreamMode = false;
  EndUse();
}

void AirManProjectile::NotifyExpired() {
  if (!_isMainProjectile || _hasNotifiedMainProjectileExpired) return;
  // The flag is set before the controller is called, so a callback that leads back here cannot
  // report the same expiry twice.
  _hasNotifiedMainProjectileExpired = true;
  if (AirManController* airman = _airManController.Get()) airman->OnMainProjectileExpired();
  _unitController = nullptr;
  _isMainProjectile = false;
}

// --- jet stream --------------------------------------------------------------------------------

void AirManProjectile::SetupJetStreamTrail() {
  if (engine::TrailRenderer* trail = _trailRenderer.Get(); trail != nullptr && _options.jetStreamEnabled) {
    trail->emitting = true;
    trail->widthMultiplier = _options.jetStreamWidthMultiplier;
  }
  if (engine::GameObject* trailObject = _trailObject.Get()) trailObject->SetActive(_options.jetStreamEnabled);
}

// A wind that stands still (the jet-stream phase) adds no point, so its trail keeps the path it
// flew for the whole phase.
void AirManProjectile::UpdateTrailPoints() {
  if (!_options.jetStreamEnabled) return;
  const engine::Vector2 position = transform()->position();
  if (!_trailPoints.empty() && _trailPoints.back() == position) return;
  _trailPoints.push_back(position);
  // The oldest point goes first, so a long flight loses the beginning of its path, and enemies
  // there are no longer pushed.
  if (static_cast<int32_t>(_trailPoints.size()) > MAX_TRAIL_POINTS) _trailPoints.erase(_trailPoints.begin());
}

// Pushes the detected enemies that lie on the trail along the direction the wind flew there. It
// runs every frame, in flight as well as during the standing phase, and is independent of the
// damage interval.
void AirManProjectile::UpdateJetStreamEffect() {
  if (!_options.jetStreamEnabled || _options.jetStreamForce <= 0.0f) return;
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return;
  const float force = _options.jetStreamForce * _options.jetStreamForceMultiplier;
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (!IsEnemyValid(enemy)) continue;
    engine::Vector2 direction;
    if (!TryGetJetStreamDirection(enemy->Position(), direction)) continue;
    enemy->ApplyKnockback(direction, force);
    _jetStreamAffectedEnemies.Insert(enemy);
  }
}

// Finds the trail segment nearest to the position and gives its direction; on a tie the older
// segment wins. False means the trail is too short, the position lies outside its width, or the
// segment is too short to have a direction.
bool AirManProjectile::TryGetJetStreamDirection(engine::Vector2 position, engine::Vector2& direction) const {
  if (_trailPoints.size() < 2) return false;
  float best = std::numeric_limits<float>::max();
  size_t bestIndex = 0;
  for (size_t i = 0; i + 1 < _trailPoints.size(); ++i) {
    const float distance = PointToLineDistance(position, _trailPoints[i], _trailPoints[i + 1]);
    if (distance < best) {
      best = distance;
      bestIndex = i;
    }
  }
  // The distance is measured from the middle of the trail, hence half the width: a base width of 1
  // with multiplier 1.5 reaches 0.75 to each side.
  if (best > _baseTrailWidth * _options.jetStreamWidthMultiplier * 0.5f) return false;
  const engine::Vector2 segment = _trailPoints[bestIndex + 1] - _trailPoints[bestIndex];
  if (segment.sqrMagnitude() < 0.0001f) return false;
  direction = segment.normalized();
  return true;
}

float AirManProjectile::PointToLineDistance(engine::Vector2 point, engine::Vector2 lineStart, engine::Vector2 lineEnd) {
  const engine::Vector2 line = lineEnd - lineStart;
  const float length = line.magnitude();
  if (length < 0.01f) return engine::Vector2::Distance(point, lineStart);
  const engine::Vector2 along = line / length;
  // The clamp keeps the nearest point on the segment. For a line from (0,0) to (4,0), the point
  // (7,4) projects to 7, is held at 4 and lies 5 away, not 4.
  const float t = std::clamp(engine::Vector2::Dot(point - lineStart, along), 0.0f, length);
  return engine::Vector2::Distance(point, lineStart + along * t);
}

void AirManProjectile::EnterJetStreamMode() {
  _isInJetStreamMode = true;
  _jetStreamStartTime = engine::SceneTime::time();
  // Only the main object is hidden; the wind itself stays active so that its trail goes on pushing
  // until UpdateJetStreamDuration ends the phase.
  if (engine::GameObject* main = _mainObject.Get()) main->SetActive(false);
}

void AirManProjectile::UpdateJetStreamDuration() {
  if (!_isInJetStreamMode) return;
  if (engine::SceneTime::time() - _jetStreamStartTime >= _jetStreamDuration) DeactivateProjectile();
}

// --- binary stars ------------------------------------------------------------------------------

void AirManProjectile::EnterBinaryStarMode() {
  _binaryStarOrbitAngle = 0.0f;
  _isBinaryStarMode = true;
  // A step of zero time places both winds on the orbit at once, so they do not show at old
  // positions until the next frame.
  UpdateBinaryStarWindPositions(0.0f);
}

void AirManProjectile::UpdateBinaryStarWindPositions(float dt) {
  _binaryStarOrbitAngle += BINARY_STAR_ANGULAR_SPEED * dt;
  // Keeps the angle small during a long flight: 350 plus a step of 20 becomes 10.
  if (_binaryStarOrbitAngle >= 360.0f) _binaryStarOrbitAngle -= 360.0f;
  const float r = std::max(Scale(), 0.0001f) * BINARY_STAR_ORBIT_RADIUS;
  const float radians = _binaryStarOrbitAngle / HeroFacing::DEGREES_PER_RADIAN;
  const engine::Vector2 offset{r * std::cos(radians), r * std::sin(radians)};
  const engine::Vector2 centre = transform()->position();
  // The two winds stand on opposite sides of the centre, and the orbit widens with the scale,
  // which is kept above zero.
  if (engine::Transform* a = _binaryStarWindA.Get()) a->SetPosition(centre + offset);
  if (engine::Transform* b = _binaryStarWindB.Get()) b->SetPosition(centre - offset);
}

void AirManProjectile::UpdateBinaryStarDamageAndTraction() {
  const float now = engine::SceneTime::time();
  // The tick is decided once for both winds; if each checked the clock itself, the first would
  // reset it and the second would never deal damage.
  const bool tick = now - _lastDamageTime >= _damageInterval;
  if (tick) _lastDamageTime = now;
  const float radius = _baseColliderRadius * std::max(Scale(), 0.0001f);
  if (engine::Transform* a = _binaryStarWindA.Get()) ProcessBinaryStarWind(*a, radius, tick);
  if (engine::Transform* b = _binaryStarWindB.Get()) ProcessBinaryStarWind(*b, radius, tick);
}

// Pulls on every call but damages only on a tick. An enemy inside both circles is handled once by
// each wind, so it can be hit twice in one tick.
void AirManProjectile::ProcessBinaryStarWind(engine::Transform& wind, float radius, bool tick) {
  static thread_local std::vector<engine::PhysicsShape> hits;
  const engine::Vector2 at = wind.position();
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), at, radius, PhysicsLayerMapping::HitEnemyFilter, hits);
  const std::vector<engine::PhysicsShape> shapes = hits;  // a hit may change the world's shapes
  bool damagedAny = false;
  for (const engine::PhysicsShape& shape : shapes) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (!IsEnemyValid(enemy)) continue;
    if ((at - enemy->Position()).sqrMagnitude() >= MinDirectionMagnitudeSqr) {
      HeroKnockback::MaintainPullToward(*enemy, at, _tractionForce);
    }
    if (!tick) continue;
    AirManController* airman = _airManController.Get();
    UnitController* owner = _unitController.Get();
    if (airman != nullptr && owner != nullptr) {
      const DamageResult result =
          owner->CalculateCurrentDamage(airman->DamageMultiplier() + _growthBonusMultiplier, 0.0f, enemy->Position());
      enemy->TakeDamage(result.finalDamage * BINARY_STAR_DAMAGE_RATIO, _unitRace, result.isCritical, _unitType, at);
    } else {
      enemy->TakeDamage(_damage, _unitRace, false, _unitType, at);
    }
    damagedAny = true;
    if (_options.disruptDebuffEnabled && IsEnemyValid(enemy)) {
      enemy->ApplyDebuff(EDebuffType::Disruption, 1.0f, 1, _damage, owner, std::nullopt, 1.0f);
    }
  }
  // Each wind counts for itself, so a binary star can add two damage ticks per interval.
  if (damagedAny) {
    ++_damageTickCount;
    if (AirManController* airman = _airManController.Get()) airman->NoteDamageTick();
  }
}

// --- split fields ------------------------------------------------------------------------------

void AirManProjectile::SpawnSplitFields(engine::Vector2 position) {
  if (!HasPool()) return;
  // A wind with almost no direction splits around straight up, so the children still get a
  // direction to fly in.
  const engine::Vector2 d =
      _moveDirection.sqrMagnitude() > MinDirectionMagnitudeSqr ? _moveDirection.normalized() : engine::Vector2{0.0f, 1.0f};
  SpawnSplitFieldChild(position, HeroFacing::Rotate(d, SPLIT_FIELD_Y_ANGLE));
  SpawnSplitFieldChild(position, HeroFacing::Rotate(d, -SPLIT_FIELD_Y_ANGLE));
}

void AirManProjectile::SpawnSplitFieldChild(engine::Vector2 position, engine::Vector2 direction) {
  AirManController* airman = _airManController.Get();
  // The controller's pool is preferred; the wind's own pool serves when the controller or its pool
  // is gone.
  pellum::IObjectPool<AirManProjectile>* pool =
      airman != nullptr && airman->ProjectilePool() != nullptr ? airman->ProjectilePool().get() : this->pool.Get();
  if (pool == nullptr) return;
  AirManProjectile* child = pool->Spawn();
  if (child == nullptr) return;
  child->_splitDamageMultiplier = SPLIT_FIELD_CHILD_DAMAGE_RATIO;
  // This has to be set before the launch, which would otherwise be free to treat the child as a
  // binary star.
  child->_isSplitChild = true;
  AirManWindOptions options = _options;
  // The child gets a copy of the options without the two end effects, so it simply ends when its
  // distance is covered; the other card effects carry over.
  options.jetStreamEnabled = false;
  options.whirlpoolOnExpireEnabled = false;
  child->SetSplitEffects(false, false);
  child->SetCardEffects(options);
  AirManWindLaunch launch;
  launch.unitRace = _unitRace;
  launch.unitType = _unitType;
  launch.owner = _unitController ? _unitController.Get() : static_cast<UnitController*>(airman);
  launch.isMainProjectile = false;
  launch.createPhysicsBody = false;
  launch.start = position;
  launch.direction = direction;
  launch.damage = _damage;
  launch.speed = _moveSpeed;
  launch.maxDistance = _maxDistance;
  launch.damageInterval = _damageInterval;
  launch.damageRadius = _baseColliderRadius;
  launch.tractionForce = _tractionForce;
  child->LaunchProjectile(launch);
  // Comes after the launch, which would reset the factor, and builds the circle that the launch
  // was told to leave out.
  child->SetAdditionalWindScale(SPLIT_FIELD_CHILD_SCALE);
}

}  // namespace game
