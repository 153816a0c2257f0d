// The Archon's on-hit effects: the rupture, the ignite explosion, the pull towards the laser and
// the refraction through the Dragoon; and the scissor laser's counting and spawning.

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/ScissorLaserController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

// Turns hits of the Archon's laser into further effects on the struck enemy or around the hit
// point. Most act at once within the call; the rupture instead waits for its visual effect and
// only then decides whom it damages. Strengths and chances come from _card, while the pull and the
// refraction also ask a partner hero, so without one the pull uses a default force and the
// refraction does nothing. Two pieces of state outlast a single hit: the list of recent refraction
// targets, which spreads refraction over different enemies, and the scissor hit counter, which
// carries its remainder on to later hits.
constexpr float kRuptureHalfLength = 1.5f;
// Compared with a squared length, so it stands for a distance of 0.01 units.
constexpr float kPullMinSqrOffset = 1e-4f;

}  // namespace

// --- rupture -----------------------------------------------------------------------------------

void ArchonController::ApplyRuptureEffect(engine::Vector2 centerPosition, BaseEnemyController* guaranteedTarget) {
  // The wait in RuptureAsync can outlast this spawn of the enemy, so its version is noted now and
  // compared afterwards. With a null target the 0 is not read, because the comparison needs an
  // enemy.
  const int32_t version = engine::IsAlive(guaranteedTarget) ? guaranteedTarget->SpawnVersion() : 0;
  RuptureAsync(centerPosition, engine::Ref<BaseEnemyController>(guaranteedTarget), version).Forget();
}

engine::Task<> ArchonController::RuptureAsync(engine::Vector2 centerPosition,
                                              engine::Ref<BaseEnemyController> guaranteedTarget,
                                              int32_t guaranteedVersion) {
  EffectManager* effects = _effectManager.Get();
  if (effects == nullptr) {
    RLog::LogError("EffectManager가 할당되지 않았습니다!");
    co_return;
  }
  // One angle serves both the damage line and the effect's rotation, so what the player sees
  // matches what is hit.
  const float angle = BattleRandom().Range(0.0f, 360.0f);
  const engine::Vector2 direction = engine::Vector2{1.0f, 0.0f}.Rotated(angle);
  engine::Vector2 start = centerPosition - direction * kRuptureHalfLength;
  engine::Vector2 end = centerPosition + direction * kRuptureHalfLength;
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  // The two halves are cut at a wall separately. With a wall 1 unit behind the centre and none in
  // front, the line is 1 + 1.5 = 2.5 units long instead of 3.
  if (auto back = LowLevelPhysicsHelper::Raycast(world, centerPosition, -direction, kRuptureHalfLength,
                                                 PhysicsLayerMapping::HitWallBaseFilter)) {
    start = back->point;
  }
  if (auto forward = LowLevelPhysicsHelper::Raycast(world, centerPosition, direction, kRuptureHalfLength,
                                                    PhysicsLayerMapping::HitWallBaseFilter)) {
    end = forward->point;
  }
  engine::Task<EffectInstance*> play = effects->PlayEffectAsync(
      EEffectType::ArchonBurstLaser, engine::Vector3(centerPosition), engine::Vector3(0.0f, 0.0f, angle), nullptr);
  // A failed effect is only logged and the damage still follows. The controller may have been
  // destroyed during the wait, so IsDestroyed is tested before its members are used again.
  EffectInstance* instance = co_await play;
  if (instance == nullptr) RLog::LogError("파열 이펙트 생성 실패");
  if (IsDestroyed()) co_return;

  BaseEnemyController* guaranteed = guaranteedTarget.Get();
  // The same object with another version is a later spawn, which the laser never struck, so it
  // loses the guarantee. It can still be hit like any other enemy on the line.
  if (guaranteed != nullptr && guaranteed->SpawnVersion() != guaranteedVersion) guaranteed = nullptr;
  bool guaranteedHit = false;
  if (DetectionManager* detection = GetDetectionManager()) {
    // The loop works on a copy of handles, since damage dealt inside it may change the detection's
    // own list. An enemy that has gone or died by its turn is passed over by the test below.
    std::vector<engine::Ref<BaseEnemyController>> candidates;
    for (BaseEnemyController* enemy : detection->DetectedEnemies()) candidates.emplace_back(enemy);
    // Counts down from the last index to 0 with an unsigned index; an empty list runs no pass.
    for (size_t i = candidates.size(); i-- > 0;) {
      BaseEnemyController* enemy = candidates[i].Get();
      if (!IsLivingEnemy(enemy) || !IsEnemyInLaserPath(enemy->Position(), start, end)) continue;
      HitWithArchonDamage(enemy, _card.damageMultiplier, 1.0f);
      if (enemy == guaranteed) guaranteedHit = true;
    }
  }
  // The struck enemy takes rupture damage even when the random line misses it, and guaranteedHit
  // keeps it from being hit twice when the line does cross it.
  if (!guaranteedHit && IsLivingEnemy(guaranteed)) HitWithArchonDamage(guaranteed, _card.damageMultiplier, 1.0f);
}

// --- ignite explosion --------------------------------------------------------------------------

void ArchonController::CheckAndTriggerIgniteExplosion(BaseEnemyController* enemy) {
  // Damages this one enemy, and only while it carries the Ignite debuff. The amount is a Turret
  // hit calculated at the enemy's position, scaled by the card, and dealt with the Archon's race.
  DebuffController* debuffs = CachedDebuffController(enemy);
  if (debuffs == nullptr || !debuffs->HasDebuff(EDebuffType::Ignite)) return;
  DamageCalculationManager* calculator = GetDamageCalculationManager();
  if (calculator == nullptr) return;
  // Read before the damage, because the explosion effect still needs the place if the hit kills
  // the enemy.
  const engine::Vector2 position = enemy->Position();
  const float damage = calculator->CalculateUnitDamage(EUnitType::Turret, 1.0f, 0.0f, position, false, 0.0f).finalDamage *
                       _card.igniteExplosionDamageMultiplier;
  enemy->TakeDamage(damage, UnitRace(), false, EUnitType::Turret, engine::Vector2{});
  if (EffectManager* effects = _effectManager.Get()) {
    effects->PlayEffectAsync(EEffectType::VFX_Turret_Fire_Explo, engine::Vector3(position)).Forget();
  }
}

// --- pull --------------------------------------------------------------------------------------

void ArchonController::PullHitEnemiesToLaserLine(const ActiveLaser& laser, const std::vector<BaseEnemyController*>& enemies) {
  // The segment is recorded even when no enemy was hit by this laser.
  _gravityBeamLines.push_back({laser.startPos, laser.endPos});
  float force = PULL_NEAR_LASER_TRACTION_FORCE;
  if (auto* airman = HeroPartner<IArchonTractionSource>()) force = airman->TractionForce();
  for (BaseEnemyController* enemy : enemies) {
    if (!IsLivingEnemy(enemy)) continue;
    const engine::Vector2 position = enemy->Position();
    // The offset runs from the enemy to its point on the laser, so a knockback along it pulls
    // inwards. For an enemy at (2, 1) whose point is (2, 0) it is (0, -1).
    const engine::Vector2 offset = GetEnemyLaserIntersectionPoint(position, laser.startPos, laser.endPos) - position;
    // An enemy practically on the line gives no usable direction, so it is left where it is.
    if (offset.sqrMagnitude() < kPullMinSqrOffset) continue;
    enemy->MaintainKnockback(offset.normalized(), force);
  }
}

// --- refraction --------------------------------------------------------------------------------

IArchonRefractionPartner* ArchonController::FindRefractionPartner() { return HeroPartner<IArchonRefractionPartner>(); }

// The cheap chance roll comes before the partner lookup and the physics query, so a failed roll
// costs neither. A laser is made only when a second enemy lies within the partner's chain range.
void ArchonController::TryCreateRefractionLaserOnHit(BaseEnemyController* hitEnemy) {
  if (!IsLivingEnemy(hitEnemy)) return;
  if (!(BattleRandom().Value() < _card.refractionLaserOnHitChance)) return;
  IArchonRefractionPartner* dragoon = FindRefractionPartner();
  if (dragoon == nullptr) return;
  const engine::Vector2 hitPosition = hitEnemy->Position();
  BaseEnemyController* target = FindNearestRefractionTarget(hitPosition, hitEnemy, dragoon->RefractionChainRange());
  if (target != nullptr) dragoon->CreateOneShotRefractionLaser(hitPosition, target);
}

// Prefers the nearest enemy that was not picked lately and falls back to the nearest of all, then
// records its choice. With A at 1 unit and B at 2, the first call picks A, the next one B, and a
// third within the window A again.
BaseEnemyController* ArchonController::FindNearestRefractionTarget(engine::Vector2 hitPosition,
                                                                   BaseEnemyController* excluded, float radius) {
  const float now = engine::SceneTime::time();
  // Both vectors are parallel, so an entry must leave both at the same index. Going backwards
  // keeps the indexes still to be visited valid after an erase.
  for (size_t i = _recentRefractionTargets.size(); i-- > 0;) {
    if (_recentRefractionTargetExpireTimes[i] > now && IsLivingEnemy(_recentRefractionTargets[i].Get())) continue;
    _recentRefractionTargets.erase(_recentRefractionTargets.begin() + static_cast<std::ptrdiff_t>(i));
    _recentRefractionTargetExpireTimes.erase(_recentRefractionTargetExpireTimes.begin() + static_cast<std::ptrdiff_t>(i));
  }
  auto recentIndex = [&](const BaseEnemyController* enemy) -> std::ptrdiff_t {
    for (size_t i = 0; i < _recentRefractionTargets.size(); ++i) {
      if (_recentRefractionTargets[i].Get() == enemy) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  };
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), hitPosition, radius,
                                       PhysicsLayerMapping::HitEnemyFilter, _refractionOverlapBuffer);
  BaseEnemyController* freshBest = nullptr;
  BaseEnemyController* anyBest = nullptr;
  float freshDistance = 0.0f;
  float anyDistance = 0.0f;
  for (const engine::PhysicsShape& shape : _refractionOverlapBuffer) {
    auto* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (enemy == excluded || !IsLivingEnemy(enemy)) continue;
    // Squared distances order the enemies just as well and need no square root.
    const float distance = (enemy->Position() - hitPosition).sqrMagnitude();
    if (anyBest == nullptr || distance < anyDistance) {
      anyBest = enemy;
      anyDistance = distance;
    }
    if (recentIndex(enemy) < 0 && (freshBest == nullptr || distance < freshDistance)) {
      freshBest = enemy;
      freshDistance = distance;
    }
  }
  BaseEnemyController* target = freshBest != nullptr ? freshBest : anyBest;
  if (target == nullptr) return nullptr;
  const float expiry = now + REFRACTION_TARGET_DEDUP_WINDOW;
  // A target picked again has its time renewed instead of being added a second time, so an enemy
  // has at most one entry.
  if (const std::ptrdiff_t index = recentIndex(target); index >= 0) {
    _recentRefractionTargetExpireTimes[static_cast<size_t>(index)] = expiry;
  } else {
    _recentRefractionTargets.emplace_back(target);
    _recentRefractionTargetExpireTimes.push_back(expiry);
  }
  return target;
}

// --- scissor laser -----------------------------------------------------------------------------

void ArchonController::OnMainLaserHit(int32_t uniqueHitCount, engine::Vector2 hitPosition) {
  // Spends the required number of hits and keeps the rest. With 10 required, 8 counted and 5 new
  // hits, the counter goes to 13, one scissor laser is spawned and 3 remain. A call spawns at most
  // one, and a larger remainder waits for the next hit.
  if (uniqueHitCount <= 0 || !_hasScissorLaserSkill) return;
  _lastHitPosition = hitPosition;
  _scissorLaserHitCounter += uniqueHitCount;
  if (_scissorLaserHitCounter >= _scissorLaserHitRequired) {
    _scissorLaserHitCounter -= _scissorLaserHitRequired;
    ++_scissorLasersTriggered;
    SpawnScissorLaser(hitPosition);
  }
}

// Without a prefab the call ends silently; a missing pool service or a failed spawn is logged. The
// hits have been spent by then in each case.
void ArchonController::SpawnScissorLaser(engine::Vector2 position) {
  if (!_scissorLaserPrefab) return;
  auto* pools = pellum::MainInstaller::TryResolve<IObjectPoolService>();
  if (pools == nullptr) {
    RLog::LogError("[ArchonController] ObjectPoolManager를 찾을 수 없습니다.");
    return;
  }
  auto pool = pools->GetPool<ScissorLaserController>(_scissorLaserPrefab);
  ScissorLaserController* scissor = pool ? pool->Spawn() : nullptr;
  if (scissor == nullptr) {
    RLog::LogError("[ArchonController] 가위형 레이저 인스턴스 생성 실패");
    return;
  }
  float multiplier = DEFAULT_SCISSOR_DAMAGE_MULTIPLIER;
  // The default multiplier stays both when there is no skin source and when the source has no
  // value to give.
  if (auto* skins = HeroNeighbour<ISkinSkillSource>()) multiplier = skins->ScissorLaserDamageMultiplier().value_or(multiplier);
  scissor->Initialize(position, _scissorLaserDuration, _damageInterval, multiplier, this);
}

}  // namespace game
