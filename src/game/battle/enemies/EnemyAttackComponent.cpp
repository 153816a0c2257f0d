/*
 * Decides when one enemy may hit the Vordan and carries out the hit. UpdateComponent tests the
 * attack zone on each call, handles entering and leaving it, and starts PerformAttack once the
 * attack delay has run out. PerformAttack sets the animation and calls ExecuteAttack at once or
 * after the animation delay, and ExecuteAttack picks a melee hit, projectile, self-destruct, laser
 * or punch. An enemy object can live several lives, so the tasks that wait carry the spawn version
 * they started with and do nothing to a later life. The laser also has a cancellation token for
 * its damage loop and a play number for its effect.
 */
#include "game/battle/enemies/EnemyAttackComponent.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyProjectile.h"
#include "game/battle/enemies/EnemyStealthComponent.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"
#include "game/battle/vordan/BaseController.h"
#include "game/modes/ark/ArkManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

// Gives the largest vertical distance at which the enemy counts as in range; the Vordan's outline
// is treated as half an ellipse. Straight above the centre u is 0 and the whole BASE_Y_RADIUS is
// added. Half of BASE_X_RADIUS to the side, u is 0.5 and about 0.87 of it is added. From
// BASE_X_RADIUS outwards u is held at 1, so only range * RANGE_FACTOR remains and the root never
// gets a negative number.
float EnemyAttackComponent::ZoneThreshold(engine::Vector2 enemy, engine::Vector2 base, float range) {
  const float u = std::min(std::fabs(enemy.x - base.x), BASE_X_RADIUS) / BASE_X_RADIUS;
  return range * RANGE_FACTOR + BASE_Y_RADIUS * std::sqrt(std::max(0.0f, 1.0f - u * u));
}

// The first range above 0 wins, and the data row's attackRange is the fallback. UpdateComponent
// asks again on each pass, so a range that changes with a skill's phase counts from the next pass.
float EnemyAttackComponent::EffectiveAttackRange() const {
  const BaseEnemyController* enemy = Enemy();
  if (enemy != nullptr) {
    // The skill's range (a transformed, shrunk, melee rock-throwing or ranged skill's; 0 for any
    // other), then a boss's own.
    if (const IEnemySkill* skill = enemy->CurrentSkill(); skill != nullptr) {
      if (const float range = skill->AttackRangeNow(); range > 0.0f) return range;
    }
    if (const float range = enemy->GetBossCustomAttackRange(); range > 0.0f) return range;
  }
  return _enemyData ? _enemyData->attackRange : 0.0f;
}

// Sets both views of one target together, the plain component and its BaseController form. Change
// them only through here: if the target is no BaseController, _targetVordan is null and
// IsTargetAlive stays false.
void EnemyAttackComponent::SetTargetBase(engine::Component* base) {
  _targetBase = engine::Ref<engine::Component>(base);
  _targetVordan = engine::ComponentCast<const BaseController>(base);
}

engine::Vector2 EnemyAttackComponent::TargetPosition() const {
  return _targetVordan != nullptr ? _targetVordan->Position() : engine::Vector2{};
}

// Looks the Vordan up if no target is set yet, and answers 0 when there is none.
float EnemyAttackComponent::GetAttackRangeThreshold(engine::Vector2 enemyPosition) {
  if (!_targetBase) SetTargetBase(FindCurrentBase());
  if (!_targetBase) return 0.0f;
  return ZoneThreshold(enemyPosition, TargetPosition(), EffectiveAttackRange());
}

// Never negative: with the last attack at 10 s and a delay of 2 s it gives 1 at 11 s and 0 at 13
// s.
float EnemyAttackComponent::TimeToNextAttack() const {
  const float delay = _enemyData ? _enemyData->attackDelay : 0.0f;
  return std::max(_lastAttackTime + delay - engine::SceneTime::time(), 0.0f);
}

void EnemyAttackComponent::OnInitialize() {
  if (!_targetBase) SetTargetBase(FindCurrentBase());
  _isInAttackRange = false;
  _isAttacking = false;
  _lastAttackTime = 0.0f;
  _punchKingAttackCounter = 0;
  _baseAttackRange = EffectiveAttackRange() * RANGE_FACTOR;
  // A sound name that is already set wins over the one in the data row.
  if (_attackSoundName.empty() && _enemyData) _attackSoundName = _enemyData->attackSoundName;
}

// The order matters: the laser stop and the contact removal still need the target and the in-range
// flag, which are cleared after them.
void EnemyAttackComponent::OnCleanup() {
  StopLaserAttack();
  if (_isInAttackRange && _enemyData && _enemyData->attackType == EEnemyAttackType::Melee) {
    UnregisterMeleeContact(_targetBase.Get(), Enemy());
  }
  OnAttackAnimationTriggered.Clear();
  SetTargetBase(nullptr);
  _isInAttackRange = false;
  _isAttacking = false;
  _punchKingAttackCounter = 0;
}

bool EnemyAttackComponent::IsTargetAlive() const {
  return _targetBase && _targetVordan != nullptr && _targetVordan->IsAlive();
}

// Asked after a wait, before a hit lands. The version test catches an enemy that died and was
// spawned again meanwhile, which would pass the IsAlive test alone.
bool EnemyAttackComponent::StillValid(int32_t version) const {
  const BaseEnemyController* enemy = Enemy();
  return enemy != nullptr && enemy->SpawnVersion() == version && enemy->IsAlive() && IsTargetAlive();
}

void EnemyAttackComponent::UpdateComponent() {
  BaseEnemyController* enemy = Enemy();
  if (!_isInitialized || !_isEnabled || enemy == nullptr || !enemy->IsAlive()) return;
  if (!IsTargetAlive()) {
    // With the flag down, the next pass that finds a living Vordan in range counts as a new entry.
    _isInAttackRange = false;
    return;
  }
  const bool wasInRange = _isInAttackRange;
  const engine::Vector2 position = enemy->Position(), base = TargetPosition();
  // Only the vertical distance is compared; the horizontal offset has its say through the
  // threshold.
  _isInAttackRange = std::fabs(position.y - base.y) <= ZoneThreshold(position, base, EffectiveAttackRange());
  const bool melee = _enemyData && _enemyData->attackType == EEnemyAttackType::Melee;
  if (!wasInRange && _isInAttackRange) {
    // Entering the zone restarts the wait, so with a delay of 2 s an enemy that arrives at 10 s
    // makes its first regular attack at 12 s.
    _lastAttackTime = engine::SceneTime::time();
    if (melee) RegisterMeleeContact(_targetBase.Get(), enemy);
    // The rush hit lands on entry without waiting for the delay, and leaves the regular timer as
    // just set.
    if (enemy->TryActivateRushAttackSkill()) PerformRushAttack();
  } else if (wasInRange && !_isInAttackRange) {
    StopLaserAttack();
    _isAttacking = false;
    if (melee) UnregisterMeleeContact(_targetBase.Get(), enemy);
    return;
  }
  if (!_isInAttackRange) return;
  // A skill being activated holds back attacks but leaves _lastAttackTime alone, so a delay that
  // runs out meanwhile lets the enemy attack as soon as it may again.
  if (enemy->IsSkillActivating()) {
    StopLaserAttack();
    _isAttacking = false;
    return;
  }
  if (!enemy->CanAttack()) return;
  // A transformed enemy has no delay and can strike in the very pass in which it enters. For
  // others the multipliers stack: 2 s * 1.5 * 0.5 gives 1.5 s.
  float delay = enemy->IsTransformed() ? 0.0f : (_enemyData ? _enemyData->attackDelay : 0.0f);
  delay *= enemy->GetModuleAttackDelayMultiplier() * enemy->GetMagicCircleAttackDelayMultiplier();
  const float now = engine::SceneTime::time();
  if (now - _lastAttackTime >= delay) {
    PerformAttack();
    _lastAttackTime = now;
  }
}

void EnemyAttackComponent::PerformAttack() {
  BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr || !IsTargetAlive()) return;
  // Read before the attack, because the enemy can die inside ExecuteAttack.
  const int32_t version = enemy->SpawnVersion();
  const EEnemySkillType skill = _enemyData ? _enemyData->skillType : EEnemySkillType::None;
  _isAttacking = true;
  // This skill replaces the ordinary hit: only the frost attack is tried, and ExecuteAttack is not
  // reached.
  if (skill == EEnemySkillType::DemonCannon) {
    enemy->TryActivateFrostAttack();
    PlayAttackSound();
  } else if (skill == EEnemySkillType::RockThrow) {
    const int32_t trigger = enemy->GetRockThrowAttackTriggerHash();
    if (trigger != 0 && _animator) _animator->SetTrigger(trigger);
    PlayAttackSound();
    // Outside the melee phase this branch only sets the trigger and plays the sound; no damage is
    // dealt from here.
    if (enemy->IsRockThrowMeleePhase()) {
      if (_attackAnimationDelay > 0.0f) {
        DelayedRockThrowMeleeHitAsync(version, static_cast<int32_t>(_attackAnimationDelay * 1000.0f)).Forget();
      } else {
        RockThrowMeleeHit();
      }
    }
  } else {
    if (_animator) {
      // The punch king gets one of three triggers at random, and OnAttackAnimationTriggered is
      // raised only for the ordinary attack trigger.
      if (_enemyData && _enemyData->attackType == EEnemyAttackType::PunchKingBoss) {
        const char* triggers[] = {ATTACK1_TRIGGER, ATTACK2_TRIGGER, ATTACK3_TRIGGER};
        SetTrigger(triggers[EnemyBattleRandom::Source().Range(0, 3)]);
      } else {
        SetTrigger(ATTACK_TRIGGER);
        OnAttackAnimationTriggered.Invoke(engine::Animator::StringToHash(ATTACK_TRIGGER));
      }
    }
    // The hit waits for the swing to reach its mark, 0.25 s becoming 250 ms. Without an animator
    // there is no swing to wait for, so it lands at once.
    if (_animator && _attackAnimationDelay > 0.0f) {
      DelayedExecuteAsync(version, static_cast<int32_t>(_attackAnimationDelay * 1000.0f)).Forget();
    } else {
      ExecuteAttack();
    }
  }
  // The enemy may have died in its own attack (a self-destruct); the reset then leaves it alone.
  ResetAttackingAsync(version).Forget();
}

// The hit is dropped if either side died, or the enemy began a new life, during the wait.
engine::Task<> EnemyAttackComponent::DelayedExecuteAsync(int32_t version, int32_t delayMs) {
  co_await engine::Delay(delayMs);
  if (!StillValid(version)) co_return;
  ExecuteAttack();
}

// Out of rocks the thrower fights hand to hand, whatever its row's attack type says.
void EnemyAttackComponent::RockThrowMeleeHit() {
  BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr || !IsTargetAlive()) return;
  // This path does not pass through ExecuteAttack, so it must end stealth and return to idle
  // itself.
  BreakStealth(*enemy);
  MeleeHit();
  SetIdleTrigger();
}

engine::Task<> EnemyAttackComponent::DelayedRockThrowMeleeHitAsync(int32_t version, int32_t delayMs) {
  co_await engine::Delay(delayMs);
  if (!StillValid(version)) co_return;
  RockThrowMeleeHit();
}

void EnemyAttackComponent::BreakStealth(BaseEnemyController& enemy) {
  if (EnemyStealthComponent* stealth = enemy.GetEnemyComponent<EnemyStealthComponent>(); stealth && stealth->IsStealthed()) {
    stealth->DeactivateStealth();
  }
}

// Tests the version but not whether the enemy is alive, so the flag is also cleared after a death
// in the same life.
engine::Task<> EnemyAttackComponent::ResetAttackingAsync(int32_t version) {
  co_await engine::Delay(ATTACKING_RESET_MS);
  const BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr || enemy->SpawnVersion() != version) co_return;
  _isAttacking = false;
}

void EnemyAttackComponent::ExecuteAttack() {
  BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr || !IsTargetAlive()) return;
  const float outgoing = enemy->GetOutgoingDamageMultiplier();
  // A transformed enemy spends itself on one hit: 100 damage * 1.2 outgoing * 2 for the
  // transformation gives 240, with no elite reduction. It must return here, since the enemy is
  // dead and the attack type no longer matters.
  if (enemy->IsTransformed()) {
    HitBase(enemy->FinalAttackDamage * outgoing * enemy->GetDeathTransformDamageMultiplier());
    PlayVordanCrackEffect();
    PlaySelfDestructEffect();
    enemy->Die();
    return;
  }
  PlayAttackSound();
  BreakStealth(*enemy);
  const EEnemyAttackType type = _enemyData ? _enemyData->attackType : EEnemyAttackType::Melee;
  // A laser keeps its attack pose while the beam burns; StopLaserAttack sends the idle trigger for
  // it.
  if (type != EEnemyAttackType::Laser) SetIdleTrigger();
  // After the switch the enemy shoots, whatever attack type its row gives, so this must come
  // before the switch statement.
  if (_enemyData && _enemyData->skillType == EEnemySkillType::MeleeToRanged && enemy->HasMeleeToRangedSwitched()) {
    RangedAttack();
    return;
  }
  switch (type) {
    case EEnemyAttackType::None:
    // These types deal no damage here, though the sound has played and stealth has ended by now.
    case EEnemyAttackType::HorizontalPatrol:
      break;
    case EEnemyAttackType::Melee:
    case EEnemyAttackType::Boss:
      MeleeHit();
      break;
    case EEnemyAttackType::Ranged:
      RangedAttack();
      break;
    case EEnemyAttackType::Suicide:
      SelfDestruct();
      break;
    case EEnemyAttackType::DualMelee:
      MeleeHit();
      SecondHitAsync(enemy->SpawnVersion()).Forget();
      break;
    case EEnemyAttackType::Laser:
      StartLaser();
      break;
    case EEnemyAttackType::PunchKingBoss:
      PunchKingPunch();
      break;
    default:
      RLog::LogError("알 수 없는 공격 타입: " + engine::EnumToString(type));
      MeleeHit();
      break;
  }
}

// The ark value is the share of damage that remains, not the share taken off: 100 with 0.7 gives
// 70. Outside ark mode, or for an enemy that is not elite, damage passes unchanged.
float EnemyAttackComponent::EliteReduction(float damage) const {
  if (_enemyData && _enemyData->enemyType == EEnemyType::Elite) {
    if (auto* ark = FindBattleService<ArkManager>(); ark != nullptr && ark->IsArkMode()) {
      return damage * ark->GetEliteEnemyDamageReduction();
    }
  }
  return damage;
}

// Hits dealt directly, laser ticks included, go through here and name this enemy as the source; a
// projectile carries its damage itself.
void EnemyAttackComponent::HitBase(float damage) { DamageBase(_targetBase.Get(), damage, Enemy()); }

// Expects a living enemy and target, which the callers check beforehand.
void EnemyAttackComponent::MeleeHit() {
  BaseEnemyController* enemy = Enemy();
  HitBase(EliteReduction(enemy->FinalAttackDamage * enemy->GetOutgoingDamageMultiplier()));
  enemy->TryActivateFrostAttack();
  PlayVordanCrackEffect();
}

// The second blow works out its damage anew, so a multiplier that changed since the first blow
// counts.
engine::Task<> EnemyAttackComponent::SecondHitAsync(int32_t version) {
  co_await engine::Delay(DUAL_HIT_DELAY_MS);
  if (!StillValid(version)) co_return;
  MeleeHit();
}

// The shot is sent straight down instead of being aimed. Its damage is fixed at launch, and the
// frost attack is tried at launch too, not on impact.
void EnemyAttackComponent::RangedAttack() {
  BaseEnemyController* enemy = Enemy();
  FireProjectile({0.0f, -1.0f}, EliteReduction(enemy->FinalAttackDamage * enemy->GetOutgoingDamageMultiplier()));
  enemy->TryActivateFrostAttack();
}

void EnemyAttackComponent::SelfDestruct() {
  BaseEnemyController* enemy = Enemy();
  float damage = enemy->FinalAttackDamage * enemy->GetOutgoingDamageMultiplier();
  if (auto* ark = FindBattleService<ArkManager>(); ark != nullptr && ark->IsArkMode()) {
    damage *= ark->GetSuicideEnemyDamageReduction();
  }
  HitBase(damage);
  enemy->TryActivateFrostAttack();
  PlayVordanCrackEffect();
  PlaySelfDestructEffect();
  // Dying comes last, so the hit, the frost attack and both effects still work with the living
  // enemy.
  enemy->Die();
}

// Each enemyArg1-th punch is special. With 3, punches one and two are normal melee hits, the third
// deals enemyArg2 as a flat amount without multipliers, and the count starts over. An enemyArg1
// that rounds below 1 means normal punches only.
void EnemyAttackComponent::PunchKingPunch() {
  ++_punchKingAttackCounter;
  const int32_t n = _enemyData ? engine::SaturateFloatToInt32(std::nearbyint(_enemyData->enemyArg1)) : 0;
  const float pitch = EnemyBattleRandom::Source().Range(0.8f, 1.2f);
  if (n < 1 || _punchKingAttackCounter < n) {
    MeleeHit();
    AudioUtils::RequestPlaySFX(PUNCH_SOUND, 1.0f, pitch);
    return;
  }
  _punchKingAttackCounter = 0;
  // Getting here means n is at least 1, so _enemyData is not null. An enemyArg2 of 0 or less makes
  // this punch deal nothing.
  if (_enemyData->enemyArg2 > 0.0f && IsTargetAlive()) {
    HitBase(_enemyData->enemyArg2);
    AudioUtils::RequestPlaySFX(PUNCH_SOUND, 1.0f, pitch);
    PlayVordanCrackEffect();
  }
}

// Strikes at once instead of waiting for the animation delay: 100 damage with a rush multiplier of
// 2 deals 200 before any elite reduction.
void EnemyAttackComponent::PerformRushAttack() {
  BaseEnemyController* enemy = Enemy();
  _isAttacking = true;
  SetTrigger(SKILL_ATTACK_TRIGGER);
  HitBase(EliteReduction(enemy->FinalAttackDamage * enemy->GetOutgoingDamageMultiplier() *
                         enemy->GetRushAttackDamageMultiplier()));
  PlayAttackSound();
  PlayVordanCrackEffect();
  SetIdleTrigger();
  ResetAttackingAsync(enemy->SpawnVersion()).Forget();
}

void EnemyAttackComponent::StartLaser() {
  // The attack timer keeps calling this while the beam burns; returning early keeps the running
  // loop and its damage growth.
  if (_isLaserActive) return;
  _isLaserActive = true;
  _laserStartTime = engine::SceneTime::time();
  if (_laserCancellationTokenSource) {
    _laserCancellationTokenSource->Cancel();
    _laserCancellationTokenSource->Dispose();
  }
  _laserCancellationTokenSource.emplace();
  ShowLaserEffect();
  LaserLoopAsync(Enemy()->SpawnVersion(), _laserCancellationTokenSource->Token()).Forget();
}

// Deals the first tick at once, then one per interval. Row values of 0 or less fall back to the
// defaults, which also keeps the division by ramp valid.
engine::Task<> EnemyAttackComponent::LaserLoopAsync(int32_t version, engine::CancellationToken token) {
  const float tick = _enemyData->enemyArg1 > 0.0f ? _enemyData->enemyArg1 : DEFAULT_LASER_TICK;
  const float ramp = _enemyData->enemyArg2 > 0.0f ? _enemyData->enemyArg2 : DEFAULT_LASER_RAMP_INTERVAL;
  const float rampPercent = _enemyData->enemyArg3 > 0.0f ? _enemyData->enemyArg3 : DEFAULT_LASER_RAMP_PERCENT;
  try {
    while (_isLaserActive && StillValid(version) && _isInAttackRange) {
      BaseEnemyController* enemy = Enemy();
      // Damage grows in whole steps that add up and do not compound. With a ramp of 2 s and 10
      // percent, 5 s of burning gives k = 2 and a factor of 1.2.
      const float k = std::floor((engine::SceneTime::time() - _laserStartTime) / ramp);
      HitBase(EliteReduction((1.0f + k * rampPercent / 100.0f) * enemy->FinalAttackDamage *
                             enemy->GetOutgoingDamageMultiplier()));
      enemy->TryActivateFrostAttack();
      // Cancelling the token ends this wait with OperationCanceled, caught below as a normal end.
      co_await engine::Delay(static_cast<int32_t>(tick * 1000.0f), token);
    }
  } catch (const engine::OperationCanceled&) {
  }
  // A laser stopped for this life (or ended by a reuse) leaves the state of the next life alone.
  const BaseEnemyController* enemy = Enemy();
  // Without a cancel the loop ended by its own test, for instance because the Vordan died, so it
  // has to switch the beam off itself.
  if (enemy != nullptr && enemy->SpawnVersion() == version && !token.IsCancellationRequested()) {
    _isLaserActive = false;
    HideLaserEffect();
  }
}

// May be called at any time: it does nothing unless a laser enemy's beam is burning. The cancelled
// loop skips its own clean-up, so the beam is hidden here.
void EnemyAttackComponent::StopLaserAttack() {
  if (!_isLaserActive || !_enemyData || _enemyData->attackType != EEnemyAttackType::Laser) return;
  _isLaserActive = false;
  if (_laserCancellationTokenSource) {
    _laserCancellationTokenSource->Cancel();
    _laserCancellationTokenSource->Dispose();
    _laserCancellationTokenSource.reset();
  }
  HideLaserEffect();
  SetIdleTrigger();
}

void EnemyAttackComponent::SetTrigger(const char* name) {
  if (_animator) _animator->SetTrigger(name);
}

void EnemyAttackComponent::SetIdleTrigger() {
  if (!_animator) return;
  if (_enemyData && _enemyData->skillType == EEnemySkillType::RushAttack) {
    // A trigger stays set until the animator uses it, so a leftover plain idle is cleared lest it
    // compete with the slow one.
    _animator->ResetTrigger(IDLE_TRIGGER);
    _animator->ResetTrigger(SLOW_IDLE_TRIGGER);
    _animator->SetTrigger(SLOW_IDLE_TRIGGER);
  } else {
    _animator->ResetTrigger(IDLE_TRIGGER);
    _animator->SetTrigger(IDLE_TRIGGER);
  }
}

void EnemyAttackComponent::PlayAttackSound() {
  if (!_attackSoundName.empty()) AudioUtils::RequestPlaySFX(_attackSoundName, 1.0f, 1.0f);
}

// If the prefab, pool service, pool or instance is missing, the shot is dropped and deals no
// damage. A missing prefab is passed over without a log entry.
void EnemyAttackComponent::FireProjectile(engine::Vector2 direction, float damage) {
  if (!_projectilePrefab) return;
  IObjectPoolService* pools = FindBattleService<IObjectPoolService>();
  if (pools == nullptr) {
    RLog::LogError("ObjectPoolManager를 찾을 수 없음 - 투사체 발사 실패");
    return;
  }
  auto pool = pools->GetPool<EnemyProjectile>(_projectilePrefab);
  if (!pool) {
    RLog::LogError("투사체 풀 생성 실패");
    return;
  }
  EnemyProjectile* projectile = pool->Spawn();
  if (projectile == nullptr) {
    RLog::LogError("투사체 풀에서 인스턴스 가져오기 실패");
    return;
  }
  const engine::Vector2 origin = _projectileSpawnPoint ? _projectileSpawnPoint->position() : Enemy()->Position();
  projectile->transform()->SetPosition(origin);
  projectile->Initialize(Enemy(), direction, damage, true);
}

// ------------------------------------------------------------------ effects

void EnemyAttackComponent::PlayVordanCrackEffect() {
  const BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr || !_targetBase) return;
  enemyeffects::PlayVordanCrack(enemy->Position(), BasePositionOf(_targetBase.Get()), CRACK_ANGLE_SHARE);
}

void EnemyAttackComponent::PlaySelfDestructEffect() {
  BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr || !_enemyData) return;
  bool follows = false;
  // The effect is chosen by the enemy's race; the call also fills in follows, which decides
  // whether the effect moves with the enemy or stays where it began.
  const EEffectType type = enemyeffects::SelfDestructEffectOf(_enemyData->typeName, follows);
  if (type == EEffectType::None) return;
  const engine::Vector3 at = enemy->Position();
  engine::Transform* follow = follows ? enemy->transform() : nullptr;
  enemyeffects::Play([type, at, follow](EffectManager& effects) { return effects.PlayEffectAsync(type, at, follow); },
                     "자폭 이펙트 재생 실패: ");
}

// The beam reaches from just below the enemy down to the Vordan. An effect that arrives after its
// laser ended (or after a newer laser, or in the enemy's next life) is stopped at once.
void EnemyAttackComponent::ShowLaserEffect() {
  BaseEnemyController* enemy = Enemy();
  if (enemy == nullptr) return;
  if (FindBattleService<EffectManager>() == nullptr) {
    RLog::LogError("EffectManager를 찾을 수 없음 - 레이저 이펙트 생성 실패");
    return;
  }
  const engine::Vector2 origin = enemy->Position() + engine::Vector2{0.0f, -1.0f} * LASER_ORIGIN_DROP;
  const auto hit = physics::LowLevelPhysicsHelper::Raycast(engine::PhysicsWorld::Default(), origin, {0.0f, -1.0f},
                                                           LASER_RAY_LENGTH, physics::PhysicsLayerMapping::HitBaseFilter);
  // With nothing hit there is no length to draw, so no beam appears; the damage loop does not
  // depend on it.
  if (!hit) return;
  // The fraction is the part of the ray travelled before the hit: 0.4 of a 20-unit ray would give
  // a beam length of 8.
  const float length = hit->fraction * LASER_RAY_LENGTH;
  const engine::Vector3 at = origin;
  const engine::Vector3 scale{1.0f, length * LASER_EFFECT_STRETCH, 1.0f};
  engine::Transform* parent = enemy->transform();
  // Numbers this request. If request 1 arrives after request 2 was made, the numbers differ and
  // effect 1 is stopped.
  const int32_t play = ++_laserEffectPlay;
  const int32_t version = enemy->SpawnVersion();
  // The effect may arrive after this component is gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  engine::Ref<EnemyAttackComponent> self(this);
  enemyeffects::Play(
      [at, scale, parent](EffectManager& effects) {
        return effects.PlayEffectWithScaleAsync(EEffectType::VFX_Protoss_Common3_Laser, at, scale, nullptr, parent);
      },
      "레이저 이펙트 재생 실패: ",
      [self, play, version](EffectInstance* instance) {
        EnemyAttackComponent* attack = self.Get();
        const BaseEnemyController* owner = attack != nullptr ? attack->Enemy() : nullptr;
        if (owner == nullptr || play != attack->_laserEffectPlay || !attack->_isLaserActive || !owner->IsAlive() ||
            owner->SpawnVersion() != version) {
          instance->StopEffect();
          return;
        }
        attack->_laserEffectInstance.Keep(instance);
      });
}

// Both steps are needed: the new number turns away an effect still on its way, and Stop ends the
// one already kept.
void EnemyAttackComponent::HideLaserEffect() {
  ++_laserEffectPlay;
  _laserEffectInstance.Stop();
}

}  // namespace game
