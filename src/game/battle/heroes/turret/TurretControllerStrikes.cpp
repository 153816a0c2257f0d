// The Turret's follow-up strikes, its explosion on ignited deaths and its skin and relic skills.

#include <exception>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/turret/BurnAreaController.h"
#include "game/battle/heroes/turret/MissileController.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

namespace {

// The strict filter for choosing a new target. The engine check comes first because the later
// calls go through the pointer.
bool IsTurretStrikeTarget(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->gameObject()->activeInHierarchy() && enemy->IsAlive() && enemy->IsTargetable();
}

// Gathers the enemies of a blast before any of them is hurt, so damage dealt by the caller cannot
// disturb the physics query. Unlike IsTurretStrikeTarget it does not ask IsTargetable: an enemy
// that cannot be aimed at is still caught by an explosion. The pointers are raw and meant for use
// at once, not across a co_await.
std::vector<BaseEnemyController*> TurretEnemiesInCircle(engine::Vector2 center, float radius) {
  std::vector<engine::PhysicsShape> hits;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), center, radius, PhysicsLayerMapping::HitEnemyFilter,
                                       hits);
  std::vector<BaseEnemyController*> enemies;
  for (const engine::PhysicsShape& shape : hits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (engine::IsAlive(enemy) && enemy->IsAlive()) enemies.push_back(enemy);
  }
  return enemies;
}

}  // namespace

// --- small and chained missiles ----------------------------------------------------------------

void TurretController::CreateSmallMissiles(engine::Vector2 position) {
  // The count comes from the card state, not from a parameter; TriggerSmallMissilesOnKill relies
  // on that when it lends its own count.
  if (_card.smallMissileCount < 1) return;
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr || enemies->AliveEnemies().empty()) return;
  std::vector<float> angles;
  // All angles are drawn before the first launch, so nothing a launch does can come between these
  // draws. A count of 3 gives three headings first, then three target picks.
  for (int32_t i = 0; i < _card.smallMissileCount; ++i) angles.push_back(BattleRandom().Range(0.0f, 360.0f));
  for (float angle : angles) {
    // Each missile picks its own target at its turn. An empty pick drops that missile alone and
    // the loop goes on.
    if (BaseEnemyController* target = PickAliveEntry()) LaunchMissile(EMissileKind::Small, position, target, angle);
  }
}

// A linear scan of the alive list with the strict filter; without a valid target nothing is
// launched and no angle is drawn.
void TurretController::CreateSingleChainSmallMissile(engine::Vector2 position) {
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr) return;
  BaseEnemyController* nearest = nullptr;
  float best = 0.0f;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (!IsTurretStrikeTarget(enemy)) continue;
    const float distance = (enemy->Position() - position).magnitude();
    // The null test lets the first candidate win whatever its distance, so the starting 0 in best
    // is never compared. On equal distances the earlier enemy stays.
    if (nearest == nullptr || distance < best) {
      nearest = enemy;
      best = distance;
    }
  }
  if (nearest != nullptr) LaunchMissile(EMissileKind::Small, position, nearest, BattleRandom().Range(0.0f, 360.0f));
}

// Every matching chip effect fires its own batch: two effects with values 2 and 3 launch 2 and
// then 3 missiles, as long as targets remain.
void TurretController::TriggerSmallMissilesOnKill(engine::Vector2 position) {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Turret)) {
    if (effect.effectType != EChipEffectType::TurretSmallMissileOnKill) continue;
    const int32_t count = engine::SaturateFloatToInt32(effect.effectValue);
    if (count <= 0) continue;
    const int32_t previous = _card.smallMissileCount;
    // Lends the chip's count to CreateSmallMissiles through the card state and puts the card's own
    // count back afterwards. This works because that call runs straight through; a co_await
    // between the two assignments would let other code see the lent value.
    _card.smallMissileCount = count;
    CreateSmallMissiles(position);
    _card.smallMissileCount = previous;
  }
}

void TurretController::CreateChainedMissilesAtPosition(engine::Vector2 position, int32_t missileCount) {
  // Works like CreateSmallMissiles, but the caller gives the count and the missiles launch with
  // the Chained profile.
  if (missileCount < 1) return;
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr || enemies->AliveEnemies().empty()) return;
  std::vector<float> angles;
  for (int32_t i = 0; i < missileCount; ++i) angles.push_back(BattleRandom().Range(0.0f, 360.0f));
  for (float angle : angles) {
    if (BaseEnemyController* target = PickAliveEntry()) LaunchMissile(EMissileKind::Chained, position, target, angle);
  }
}

// --- areas and partners ------------------------------------------------------------------------

void TurretController::CreateBurnArea(engine::Vector2 position) {
  // Needs both the card option and the template; without either, an explosion leaves no burn area
  // and logs nothing.
  if (!_card.hasBurnAfterExplosion || !_burnAreaPrefab) return;
  IObjectPoolService* pools = nullptr;
  ServiceAccessor::TryGet<IObjectPoolService>(pools);
  if (pools == nullptr) {
    RLog::LogError("[TurretController] ObjectPoolManager를 찾을 수 없습니다.");
    return;
  }
  auto pool = pools->GetPool<BurnAreaController>(_burnAreaPrefab);
  // A missing pool and a failed spawn both end as null here and share the error below.
  BurnAreaController* area = pool != nullptr ? pool->Spawn() : nullptr;
  if (area == nullptr) {
    RLog::LogError("[TurretController] 연소 영역 인스턴스 생성 실패");
    return;
  }
  // The plain explosion radius: no range multiplier.
  area->Initialize(position, _card.explosionRadius, _card.burnDuration, CalculateBurnDamage(position), UnitRace());
}

float TurretController::CalculateBurnDamage(engine::Vector2 position) {
  // With the damage service the burn is a share of baseDamage, not of a final figure: 100 at the
  // default factor 0.25 burns for 25. Without the service the unit's own BaseDamage takes its
  // place and the percentage modifier is left out.
  if (DamageCalculationManager* damage = GetDamageCalculationManager()) {
    return damage->CalculateUnitDamage(EUnitType::Turret, _card.damagePercentageModifier, 0.0f, position).baseDamage *
           _card.burnDamageMultiplier;
  }
  return BaseDamage * _card.burnDamageMultiplier;
}

void TurretController::CreateWhirlpoolOnExplosion(engine::Vector2 position) {
  if (!_card.hasWhirlpoolOnExplosion) return;
  // Without an AirMan partner the card option simply has no effect.
  if (auto* airman = HeroPartner<IWhirlpoolPartner>()) airman->CreateWhirlpoolAtPosition(position);
}

void TurretController::TriggerLightningOnKill(engine::Vector2 position) {
  if (!_card.hasLightningOnKill) return;
  if (auto* templer = HeroPartner<IMiniStormPartner>()) templer->CreateMiniStormAtPosition(position);
}

// --- explosions on ignited deaths --------------------------------------------------------------

void TurretController::TriggerExplosionOnIgniteDeath(engine::Vector2 position) {
  if (!_card.hasExplosionOnIgniteDeath || !IsAlive()) return;
  // The position goes into the queue before the drain starts, so the drain finds it at once. While
  // a drain is running, new deaths only queue up; a death caused by one of these explosions
  // therefore does not recurse into another explosion.
  _igniteExplosionQueue.push_back(position);
  if (!_igniteExplosionDraining) DrainIgniteExplosionsAsync().Forget();
}

// Empties the queue in batches of MaxIgniteExplosionsPerFrame. Ten queued deaths explode as 4, 4
// and 2 over three frames, and deaths added meanwhile join the end of the same queue.
engine::Task<> TurretController::DrainIgniteExplosionsAsync() {
  if (_igniteExplosionDraining) co_return;
  _igniteExplosionDraining = true;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  try {
    while (!_igniteExplosionQueue.empty()) {
      for (int32_t i = 0; i < MaxIgniteExplosionsPerFrame && !_igniteExplosionQueue.empty(); ++i) {
        // The position is copied and removed before the explosion, because the explosion may kill
        // ignited enemies and push new positions.
        const engine::Vector2 position = _igniteExplosionQueue.front();
        _igniteExplosionQueue.pop_front();
        ExecuteIgniteExplosion(position);
      }
      // Waits only when something is left, so the last batch ends the drain in the same frame.
      if (!_igniteExplosionQueue.empty()) co_await engine::NextFrame(token);
    }
  } catch (const engine::OperationCanceled&) {
    co_return;  // the Turret is gone
  } catch (const std::exception& e) {
    RLog::LogError(std::string("점화 폭발 처리 중 오류: ") + e.what());
  }
  // Also reached after a logged error, so the next ignited death can start a new drain, which
  // takes any positions still queued as well.
  _igniteExplosionDraining = false;
}

void TurretController::ExecuteIgniteExplosion(engine::Vector2 position) {
  // Asked again because the Turret may have died while the position waited in the queue.
  if (!_card.hasExplosionOnIgniteDeath || !IsAlive()) return;
  ++_statistics.explosions;
  // Worked out once at the centre; every enemy in the circle takes the same amount.
  const float damage = CalculateExplosionDamage(_card.damagePercentageModifier, position);
  for (BaseEnemyController* enemy : TurretEnemiesInCircle(position, _card.explosionRadius * _card.explosionRangeMultiplier)) {
    // Checked again for each enemy, since damage to an earlier one may have finished off a later
    // one.
    if (engine::IsAlive(enemy) && enemy->IsAlive()) enemy->TakeDamage(damage, UnitRace(), false, EUnitType::Turret, {});
  }
  PlayDelayedExplosionEffect(position);
}

// Shared by the ignite explosions and the relic's blast. The scale follows the radius they strike:
// 0.8 with a range multiplier of 1.5 shows at 1.2.
void TurretController::PlayDelayedExplosionEffect(engine::Vector2 position) {
  EffectManager* effects = Effects();
  if (effects == nullptr) return;
  const float scale = _card.explosionRadius * _card.explosionRangeMultiplier * 1.5f / 1.5f;
  effects->PlayEffectWithScaleAsync(EEffectType::TurretHitExplosion, engine::Vector3(position), {scale, scale, scale})
      .Forget();
}

// --- skin skills -------------------------------------------------------------------------------

engine::Task<> TurretController::TriggerMultiAttackSkillAsync() {
  if (!_hasMultiAttackSkill || _multiAttackExtraCount < 1) co_return;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  // A true result means the wait was cancelled because the Turret was destroyed, so no member may
  // be touched after it.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(300, engine::DelayType::Scaled, token))) co_return;
  if (!IsAlive()) co_return;
  for (int32_t i = 0; i < _multiAttackExtraCount; ++i) {
    // The target is drawn anew for each volley. When there is none, the volley is skipped but its
    // place in the timing is kept.
    BaseEnemyController* target = GetRandomEnemy();
    if (target != nullptr) {
      SetAnimationState("Attack");
      LaunchMissiles(target, true);
      ReturnToIdleAsync().Forget();
    }
    // No wait after the last volley. With three extra volleys they leave about 0.3, 0.7 and 1.1 s
    // after the start.
    if (i + 1 == _multiAttackExtraCount) break;
    if (co_await engine::SuppressCancellationThrow(engine::Delay(400, engine::DelayType::Scaled, token))) co_return;
    if (!IsAlive()) co_return;
  }
}

void TurretController::OnMainMissileHit(int32_t hitEnemyCount, engine::Vector2 hitPosition) {
  if (hitEnemyCount <= 0 || !_hasSpecialAttackOnHitSkill) return;
  // One positive result sets off one set of super missiles, however many enemies the hit struck.
  if (_superMissileCounter.AddHits(hitEnemyCount) > 0) TriggerSuperMissiles(hitPosition);
}

// The trigger position is not used: the super missiles leave from the Turret itself.
void TurretController::TriggerSuperMissiles(engine::Vector2 /*triggerPosition*/) {
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr || enemies->AliveEnemies().empty()) return;
  SetAnimationState("Attack");
  AudioUtils::RequestPlaySFX("TurretAttack", 1.0f, 1.0f);
  for (float angle : CalculateLaunchAngles(_specialAttackMissileCount)) {
    BaseEnemyController* target = PickAliveEntry();
    // A missing or stealthed pick gives up this launch angle, so fewer missiles than angles may
    // fly.
    if (target == nullptr || target->IsStealthed()) continue;
    PlayMuzzleFlashEffect(angle);
    LaunchMissile(EMissileKind::Super, transform()->position(), target, angle);
  }
  ReturnToIdleAsync().Forget();
}

// --- relic delayed explosion -------------------------------------------------------------------

void TurretController::CreateDelayedExplosion(engine::Vector2 center) {
  if (!HasDelayedExplosion()) return;
  DelayedExplosionAsync(center).Forget();
}

engine::Task<> TurretController::DelayedExplosionAsync(engine::Vector2 center) {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  // Seconds become whole milliseconds and the fraction is cut: 1.5 s waits 1500 ms.
  const int32_t delayMs = static_cast<int32_t>(_relicExplosionDelay * 1000.0f);
  if (co_await engine::SuppressCancellationThrow(engine::Delay(delayMs, engine::DelayType::Scaled, token))) co_return;
  if (!IsAlive()) co_return;
  // The damage is worked out after the wait, so card changes made during the delay count.
  const float damage = CalculateExplosionDamage(_card.damagePercentageModifier, center);
  // A zone multiplier of zero or less counts as 1, so a relic row without one does not wipe out
  // the damage.
  const float zone = _relicZoneDamageMultiplier > 0.0f ? _relicZoneDamageMultiplier : 1.0f;
  // With damage 200, a relic percent of 150 and a zone factor of 1, each enemy takes 300.
  const float dealt = damage * _relicDamagePercent / 100.0f * zone;
  bool any = false;
  for (BaseEnemyController* enemy : TurretEnemiesInCircle(center, _card.explosionRadius * _card.explosionRangeMultiplier)) {
    any = true;
    enemy->TakeDamage(dealt, UnitRace(), false, EUnitType::Turret, {});
    // The blast may have killed the enemy, so it is checked again before the ignite. The burn is
    // based on the damage just dealt, times the card's ignite factor.
    if (_relicIgniteDuration > 0.0f && engine::IsAlive(enemy) && enemy->IsAlive()) {
      enemy->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, dealt * _card.igniteDamageMultiplier, this, _relicIgniteDuration, 1.0f);
    }
  }
  // A blast that finds no enemy shows no effect.
  if (any) PlayDelayedExplosionEffect(center);
}

}  // namespace game
