// The AirMan's card setters with side effects, its extra winds (card, chip, skin and relic), the
// black-hole count and spawns, whirlpools for the partner bridge and the chip's tick extras.

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/airman/AirManProjectile.h"
#include "game/battle/heroes/airman/WhirlpoolEffect.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/templer/StormProjectileController.h"
#include "game/battle/heroes/kit/HeroPools.h"
#include "game/core/util/RLog.h"

namespace game {

// --- setters -----------------------------------------------------------------------------------

void AirManController::EnableJetStream(float jetStreamForce) {
  // A later call replaces the force instead of adding to it, and nothing here switches the jet
  // stream off again.
  _card.jetStreamForce = jetStreamForce;
  _card.jetStreamEnabled = true;
}

void AirManController::EnableWhirlpoolOnExpire(float damageRatio) {
  _card.whirlpoolOnExpireEnabled = true;
  _card.whirlpoolDuration = WHIRLPOOL_DURATION;
  // The ratio is stored as given, with no division by 100, and a negative one becomes 0.
  // CreateWhirlpoolAtPosition multiplies it into BaseDamage: base 40, ratio 0.5 and a damage
  // multiplier of 1.2 give 24.
  _card.whirlpoolBaseDamageRatio = std::max(0.0f, damageRatio);
}

void AirManController::EnableSplitIntoBinaryStars() {
  _card.splitIntoBinaryStarsEnabled = true;
  // The load runs detached, so the flag is already on while the pool may still be empty. Once
  // either the pool or the prefab is set, another call starts no load.
  if (!_binaryStarProjectilePool && !_binaryStarProjectilePrefab) LoadBinaryStarProjectilePoolAsync().Forget();
}

// --- extra winds -------------------------------------------------------------------------------

engine::Task<> AirManController::ExecuteAdditionalAttacks(engine::Ref<BaseEnemyController> firstTarget) {
  // The coroutine outlives the call, so it holds engine references: both this controller and the
  // first target may be destroyed during a delay. The loop tests self before it reads _card for
  // the same reason.
  engine::Ref<AirManController> self(this);
  for (int32_t i = 0; self && i < _card.additionalAttacks; ++i) {
    // The wait comes before the launch, so even the first extra wind follows the main attack by
    // one interval; three extras leave after one, two and three intervals.
    co_await engine::Delay(ADDITIONAL_ATTACK_INTERVAL_MS, engine::DelayType::Scaled);
    if (!self || !IsAlive()) co_return;
    BaseEnemyController* target = FindDifferentTarget(firstTarget.Get());
    // With no other enemy to pick, the nearest one is taken, which may be the first target again,
    // so a lone enemy still receives the extra winds.
    if (target == nullptr) target = GetNearestEnemy();
    if (IsTargetValid(target)) ExecuteMainAttack(target, false, false, true);
  }
}

void AirManController::TryTriggerAdditionalAttacks() {
  AdditionalAttackPolicy policy;
  policy.firstWaitMs = 500;
  policy.gapMs = [] { return 300; };
  // The target is looked up inside the lambda, so a wind goes to the enemy nearest when it is
  // fired, not to the one nearest when the chip triggered.
  auto attack = [this] {
    BaseEnemyController* target = GetNearestEnemy();
    if (engine::IsAlive(target) && target->IsAlive()) ExecuteMainAttack(target, false, false, false);
  };
  _chipAttacks.TryTrigger(*this, EUnitType::AirMan, policy, attack).Forget();
}

// These winds leave in the same call, without a delay. Only firstTarget is excluded on each pass,
// so several extras may pick the same second enemy; LaunchRelicWinds spreads them instead.
void AirManController::ExecuteSkinSkillAdditionalAttacks(BaseEnemyController* firstTarget) {
  for (int32_t i = 0; i < _multiAttackExtraCount; ++i) {
    BaseEnemyController* target = FindDifferentTarget(firstTarget);
    if (target == nullptr) target = GetNearestEnemy();
    if (IsTargetValid(target)) ExecuteMainAttack(target, false, false, false);
  }
}

void AirManController::LaunchRelicWinds(BaseEnemyController* mainTarget) {
  // The list grows with each pick, so the winds spread over different enemies before they repeat.
  // With main target A, other enemies B and C and three winds, B and C get one each and the third
  // falls back to A.
  std::vector<BaseEnemyController*> avoid{mainTarget};
  for (int32_t i = 0; i < _relicAdditionalProjectiles; ++i) {
    BaseEnemyController* target = FindDifferentTarget(avoid);
    if (target == nullptr) target = mainTarget;
    avoid.push_back(target);
    if (IsTargetValid(target)) ExecuteMainAttack(target, false, true, false);
  }
}

// --- black holes -------------------------------------------------------------------------------

void AirManController::OnMainProjectileHit(int32_t newHits, engine::Vector2 hitPosition) {
  if (newHits <= 0 || !_hasBlackHoleSkill) return;
  _lastMainAttackHitPosition = hitPosition;
  // AddHits returns how many activations the new hits have earned, so one large batch can fire
  // several times, each at the same position. AirManProjectile::DamageTick calls this at most once
  // per tick, with the position of the last new enemy.
  for (int32_t fires = _blackHoleHits.AddHits(newHits); fires > 0; --fires) TriggerBlackHoles(hitPosition);
}

// A single hole sits on the centre; more are spread evenly on a ring of 0.8 times the radius, so
// neighbours can overlap. Four holes with radius 5 stand 4 units out at 0, 90, 180 and 270
// degrees.
std::vector<engine::Vector2> AirManController::CalculateBlackHolePositions(engine::Vector2 centre, int32_t count, float radius) {
  std::vector<engine::Vector2> positions;
  if (count <= 0) return positions;
  if (count == 1) return {centre};
  for (int32_t i = 0; i < count; ++i) {
    const float degrees = 360.0f / static_cast<float>(count) * static_cast<float>(i);
    positions.push_back(centre + HeroFacing::Rotate({0.8f * radius, 0.0f}, degrees));
  }
  return positions;
}

void AirManController::TriggerBlackHoles(engine::Vector2 position) {
  CacheBlackHolePrefab();
  if (!_blackHolePrefab) return;
  IObjectPoolService* pools = HeroPoolService();
  if (pools == nullptr) {
    RLog::LogError("[AirManController] ObjectPoolManager를 찾을 수 없습니다.");
    return;
  }
  const auto config = _skinSkillEffectConfig ? _skinSkillEffectConfig : SkinSkillEffectConfigSO::LoadOrDefaults();
  BlackHoleSettings settings;
  settings.damage = config->BlackHoleDamageMultiplier() * BaseDamage;
  settings.pullDuration = config->BlackHolePullDuration();
  settings.pullInterval = config->BlackHolePullInterval();
  settings.pullForce = config->BlackHolePullForce();
  settings.pullCount = config->BlackHolePullCount();
  settings.radius = config->BlackHoleRadius();
  auto pool = pools->GetPool<BlackHoleEffect>(_blackHolePrefab);
  for (const engine::Vector2 at : CalculateBlackHolePositions(position, _blackHoleCount, settings.radius)) {
    BlackHoleEffect* hole = pool != nullptr ? pool->Spawn() : nullptr;
    // A missing pool and a failed spawn take the same path: this hole is logged and skipped, the
    // remaining positions are still tried, and the statistics count only holes that were really
    // placed.
    if (hole == nullptr) {
      RLog::LogError("[AirManController] 풀에서 블랙홀을 가져올 수 없습니다.");
      continue;
    }
    hole->transform()->SetPosition(at);
    hole->transform()->SetRotation(0.0f);
    hole->Initialize(settings);
    ++_statistics.blackHoles;
  }
}

// --- whirlpools --------------------------------------------------------------------------------

void AirManController::CreateWhirlpoolAtPosition(engine::Vector2 position) {
  // Each failure is logged and ends the call, and standard exceptions are caught here, so a caller
  // gets no whirlpool but no exception of that kind either.
  try {
    CacheWhirlpoolPrefab();
    if (!_whirlpoolPrefab) {
      RLog::LogError("[AirManController] 회오리 프리팹을 찾을 수 없습니다.");
      return;
    }
    IObjectPoolService* pools = HeroPoolService();
    if (pools == nullptr) {
      RLog::LogError("[AirManController] ObjectPoolManager를 찾을 수 없습니다.");
      return;
    }
    auto pool = pools->GetPool<WhirlpoolEffect>(_whirlpoolPrefab);
    WhirlpoolEffect* whirlpool = pool != nullptr ? pool->Spawn() : nullptr;
    if (whirlpool == nullptr) {
      RLog::LogError("[AirManController] 풀에서 WhirlpoolEffect를 가져올 수 없습니다.");
      return;
    }
    // The instance comes from a pool and may still stand where it was last used, so it is placed
    // before Initialize starts it.
    whirlpool->transform()->SetPosition(position);
    whirlpool->transform()->SetRotation(0.0f);
    WhirlpoolSettings settings;
    settings.damage = BaseDamage * _card.whirlpoolBaseDamageRatio * _card.whirlpoolDamageMultiplier;
    settings.tractionForce = _tractionForce * WhirlpoolTractionDoubleFactor * _card.whirlpoolTractionMultiplier;
    settings.rangeMultiplier = _card.whirlpoolRangeMultiplier;
    settings.duration = _card.whirlpoolDuration;
    settings.damageInterval = _damageInterval;
    whirlpool->Initialize(settings);
    ++_statistics.whirlpools;
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[AirManController] 회오리 생성 오류: ") + error.what());
  }
}

// --- chip extras -------------------------------------------------------------------------------

void AirManController::ActivateIgnitedDamageBuff() {
  // The timer is set to the full duration, not extended, so repeated triggers refresh the buff
  // without stacking its time.
  if (_chip.ignitedMaxHealthDamageEnabled) _ignitedDamageBuffTimer = _chip.ignitedMaxHealthDamageDuration;
}

void AirManController::CreateMiniLightningAtPosition(engine::Vector2 position) {
  if (!_chip.miniLightningOnParalysisEnabled || !_stormProjectilePool) return;
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return;
  const auto& detected = detection->DetectedEnemies();
  // The lightning needs a living detected enemy within range, the limit included. When DamageTick
  // passes a paralysed enemy's own position, that enemy itself satisfies the test at distance 0 if
  // it is still detected.
  const bool near = std::any_of(detected.begin(), detected.end(), [position](const BaseEnemyController* enemy) {
    return engine::IsAlive(enemy) && enemy->IsAlive() &&
           engine::Vector2::Distance(enemy->Position(), position) <= MINI_LIGHTNING_SEARCH_RANGE;
  });
  if (!near) return;
  StormProjectileController* storm = _stormProjectilePool->Spawn();
  if (storm == nullptr) {
    RLog::LogError("[AirManController] 풀에서 소형 번개를 가져올 수 없습니다.");
    return;
  }
  storm->transform()->SetPosition(position);
  storm->InitializeAsMiniStorm(5.0f, 3, 2.5f, nullptr, nullptr, EUnitRaceType::Nature);
  ++_statistics.miniLightnings;
}

void AirManController::CreateWrathLightningAtPosition(engine::Vector2 position) {
  try {
    // Without a partner that offers wrath lightning the lookup gives null and the call does
    // nothing.
    if (auto* thor = HeroPartner<IWrathLightningPartner>()) thor->CreateWrathLightningAtPosition(position);
  } catch (const std::exception& error) {
    RLog::LogError(std::string("분노의 전격 생성 오류: ") + error.what());
  }
}

}  // namespace game
