/*
 * Folds the hero's data, chips, horde buffs, relic and skin skills into members once at set-up,
 * then turns them into storms at each launch. A per-frame state machine moves two flags, charging
 * and waiting, and hands over to a launch coroutine when the cooldown is out. Card setters only
 * change the card state or the base cooldown; a launch reads that state afresh into a StormOptions
 * and passes it to a pooled storm. The main cycle and the chip's additional attacks share the same
 * flags, animator and feedback storm. Coroutines hold a weak handle to the hero and test it after
 * each wait, before touching members again. Set-up has to come first, because the storm pool is
 * requested there.
 */
#include "game/battle/heroes/templer/TemplerController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/templer/ProjectileEffectController.h"
#include "game/battle/heroes/templer/StormProjectileController.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// Keys for the horde dungeon service. The first two ask whether the bounce buff is active and read
// its value; the other two fill the cooldown row in InitializeTemplerData.
constexpr int32_t kTemplerHordeBounceBuff = 100007;
constexpr int32_t kTemplerHordeApostleBounceCount = 8;
constexpr int32_t kTemplerHordeAncientCooldownBuff = 100017;
constexpr int32_t kTemplerHordeAncientTypeCooldown = 18;

// The engine check has to stay on the left: the enemy's own IsAlive is called only on an object
// that passed it. Callers hand in results of Get() and of searches, which may be null, with no
// check of their own.
bool TemplerSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

// The pointer starts as null, so a failed lookup gives null and the caller has to test for it.
IObjectPoolService* TemplerPools() {
  IObjectPoolService* pools = nullptr;
  ServiceAccessor::TryGet<IObjectPoolService>(pools);
  return pools;
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

void TemplerController::OnHeroDataMissing() {
  RLog::LogError(MISSING_DATA_TEXT);
  SetupProjectileSpawnPoint();
  SetupStormProjectilePrefab();
}

// The same two set-up steps follow here as without data. InitializeTemplerData adds the numbers,
// the effect manager and the storm pool.
void TemplerController::ReadHeroData(const TemplerDataSO& data) {
  InitializeTemplerData(data);
  SetupProjectileSpawnPoint();
  SetupStormProjectilePrefab();
}

void TemplerController::SetupProjectileSpawnPoint() {
  // A spawn point set by the template is kept; otherwise storms start from the hero's own
  // transform.
  if (!_projectileSpawnPoint) _projectileSpawnPoint = engine::Ref<engine::Transform>(transform());
}

// Builds the launch numbers from the data asset and then layers chips, horde buffs, relic and skin
// skills on top. The steps depend on order: BaseCooldown and BaseRange are read again further
// down, so they must be assigned before the buff rows and the detection range are handled.
void TemplerController::InitializeTemplerData(const TemplerDataSO& data) {
  _currentBounceCount = data.bounceCount;
  _currentBounceRange = data.bounceRange;
  _currentProjectileSpeed = data.projectileSpeed;
  if (FindBattleService<ChipEffectManager>() != nullptr) {
    const float range = HeroSetup::ChipTotal(EUnitType::Templer, EChipEffectType::TemplerBounceRangePercent);
    // The chip value is a percentage: 20 turns a bounce range of 3 into 3.6.
    if (range > 0.0f) _currentBounceRange *= 1.0f + range / 100.0f;
    const float slow = HeroSetup::ChipTotal(EUnitType::Templer, EChipEffectType::TemplerApplySlow);
    if (slow > 0.0f) {
      _card.slowDuration = slow;
      _card.applySlowEnabled = true;
    }
    const float delay = HeroSetup::ChipTotal(EUnitType::Templer, EChipEffectType::TemplerDelayedMiniLightning);
    const auto count =
        static_cast<int32_t>(HeroSetup::ChipSubTotal(EUnitType::Templer, EChipEffectType::TemplerDelayedMiniLightning));
    // The chip needs both parts. The count is cut to a whole number first, so 2.9 gives 2, and 0.9
    // gives 0 and leaves the chip off.
    if (delay > 0.0f && count > 0) {
      _card.delayedMiniLightningDelay = delay;
      _card.delayedMiniLightningCount = count;
      _card.delayedMiniLightningEnabled = true;
    }
  }
  float cooldown = data.cooldown;
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde != nullptr && horde->IsBuffActive(kTemplerHordeBounceBuff)) {
    // The bonus goes into the card state and not into _currentBounceCount; launches add the two,
    // so BounceCount() still reports the data's value.
    _card.additionalBounceCount += horde->GetBuffValueByEffectType(kTemplerHordeApostleBounceCount);
    // This buff has a price: a cooldown of 4 s becomes 5 s. It is applied to the local value,
    // before BaseCooldown takes it over.
    cooldown *= 1.25f;
  }
  CalculateBaseDamage(1.0f, 0.0f);
  BaseCooldown = cooldown;
  BaseRange = data.range;
  // The row holds a pointer to BaseCooldown, so the buff is written straight into the member.
  // Assigning BaseCooldown after this point would lose it.
  const HordeBuffRow rows[] = {
      {kTemplerHordeAncientCooldownBuff, kTemplerHordeAncientTypeCooldown, EHordeBuffRule::ScaleCooldown, &BaseCooldown}};
  if (horde != nullptr) HeroSetup::ApplyHordeBuffs(*horde, rows);
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  IObjectPoolService* pools = TemplerPools();
  // A missing template or pool service is logged and set-up goes on. The pool then stays null, and
  // TakeStorm turns down each launch.
  if (!_stormProjectilePrefab || pools == nullptr) {
    RLog::LogError("스톰 투사체 프리팹 또는 IObjectPoolService가 설정되지 않았습니다!");
  } else {
    _stormProjectilePool =
        pools->GetPool<StormProjectileController>(_stormProjectilePrefab, STORM_POOL_CAPACITY, STORM_POOL_MAX);
  }
  // Cleared before InitializeRelicSkills, so that nothing it sets is wiped here. The two paralysis
  // percentages keep their old values, but their flags are off.
  _relicMultiHitCount = 0;
  _relicMultiHitDamagePercent = _relicMultiHitInterval = 0.0f;
  _relicParalysisExtraDamageEnabled = _relicParalysisRemoveDamageEnabled = false;
  InitializeRelicSkills();
  InitializeSkinSkills();
  // Comes last, so detection is widened to the final BaseRange.
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
}

void TemplerController::InitializeSkinSkills() {
  // Without the skill the value is 0, which LaunchStormProjectile takes as off.
  _multiAttackEveryFourthCount =
      ReadSkinSkillValue(EUnitType::Templer, ESkinSkillCategoryType::MultiAttackEveryFourth, ESkinSkillValueRead::HighestLevel)
          .value_or(0);
  _hasElectricOrbSkill = false;
  _electricOrbCount = 0;
  if (auto* skins = HeroNeighbour<ISkinSkillSource>()) {
    const std::vector<float> values = skins->GetEquippedSkillValues(EUnitType::Templer, ESkinSkillCategoryType::SpecialAttackOnHit);
    // The test for empty is required: max_element on an empty vector returns the end iterator,
    // which must not be dereferenced. With several values the highest wins, cut to a whole number,
    // so 2 and 3.5 give 3.
    if (!values.empty()) {
      _hasElectricOrbSkill = true;
      _electricOrbCount = static_cast<int32_t>(*std::max_element(values.begin(), values.end()));
    }
  }
  _electricOrbAttackCounter = 0;
}

// Makes the one feedback storm that is shown during charging. A second call keeps the existing
// instance, so no duplicate is left in the scene.
void TemplerController::SetupStormProjectilePrefab() {
  if (!_stormProjectilePrefab) {
    RLog::LogError("스톰 투사체 프리팹이 할당되지 않았습니다.");
  } else if (!_feedbackProjectileInstance) {
    engine::GameObject* feedback = engine::Object::Instantiate(*_stormProjectilePrefab);
    feedback->SetName("FeedbackStorm");
    feedback->transform()->SetPosition(SpawnPosition());
    // The storm component is disabled as well as the object. ShowFeedbackStorm switches only the
    // object, so the instance serves as a picture of a storm and is not launched.
    if (auto* storm = feedback->GetComponent<StormProjectileController>()) storm->SetEnabled(false);
    feedback->SetActive(false);
    _feedbackProjectileInstance = engine::Ref<engine::GameObject>(feedback);
  }
  // Missing effect templates are only logged; set-up is not stopped.
  if (!_normalEffectPrefab || !_phantomEffectPrefab || !_miniStormEffectPrefab) {
    RLog::LogError("이펙트 프리팹이 할당되지 않았습니다.");
  }
}

void TemplerController::SetupComponents() {
  UnitController::SetupComponents();
  // An animator set by the template wins over the one found on the object.
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (_animator) SetAnimationTrigger("Idle");
}

// Each row carries one rank, and ranks other than 0, 5 and 10 change nothing. The meaning of arg1
// depends on the rank: a hit count at 0, a percentage at 5 and 10.
void TemplerController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  switch (row.rank) {
    case 0:
      _relicMultiHitCount = engine::SaturateFloatToInt32(row.arg1);
      _relicMultiHitDamagePercent = row.arg2;
      _relicMultiHitInterval = row.arg3;
      break;
    case 5:
      _relicParalysisExtraDamageEnabled = true;
      _relicParalysisExtraDamagePercent = row.arg1;
      break;
    case 10:
      _relicParalysisRemoveDamageEnabled = true;
      _relicParalysisRemoveDamagePercent = row.arg1;
      break;
    default: break;
  }
}

void TemplerController::ActivateUltraEnergyMode() { TryActivateUltraEnergyOnce(); }

void TemplerController::OnDestroy() {
  // Runs before the feedback storm is destroyed, because the reset still hides it.
  if (_isCharging || _isChargingWait || _isShowingProjectile) ResetAttackState();
  if (engine::GameObject* feedback = _feedbackProjectileInstance.Get()) engine::Object::Destroy(feedback);
  for (auto& [key, watch] : _relicParalysisExpiryTracked) {
    (void)key;
    // Enemies can outlive the hero, so its handler is taken off each one that still exists. The
    // weak handle yields null for those already gone, and they are skipped. This must happen
    // before the table is cleared, since the table holds the subscription handles.
    if (BaseEnemyController* enemy = watch.enemy.Get()) {
      if (DebuffController* debuffs = enemy->GetDebuffController()) debuffs->OnDebuffEnded.Remove(watch.subscription);
    }
  }
  _relicParalysisExpiryTracked.clear();
  UnitController::OnDestroy();
}

// Looks the point up on each call, so a moving spawn point is followed, and falls back to the
// hero's position when the point no longer exists.
engine::Vector2 TemplerController::SpawnPosition() const {
  const engine::Transform* point = _projectileSpawnPoint.Get();
  return point != nullptr ? point->position() : transform()->position();
}

StormProjectileController* TemplerController::FeedbackStorm() const {
  engine::GameObject* feedback = _feedbackProjectileInstance.Get();
  return feedback != nullptr ? feedback->GetComponent<StormProjectileController>() : nullptr;
}

// --- the cycle ---------------------------------------------------------------------------------

void TemplerController::UpdateUnitSpecific() {
  CleanupInactiveProjectiles();
  UpdateParalyzedEnemies();
  UpdateDamagedEnemiesForMiniLightning();
  UpdateProjectileVisibility();
}

void TemplerController::CleanupInactiveProjectiles() {
  // Storms that were destroyed or have become inactive drop out of the list; only the handles are
  // removed, and the storms themselves are not touched.
  std::erase_if(_activeProjectiles, [](const engine::Ref<StormProjectileController>& storm) {
    return !storm || !storm->IsActive();
  });
}

// One step of the charge, wait and launch cycle. The checks run top to bottom in the same frame,
// so a charge that completes here can turn, launch and leave the waiting state at once. With a
// cooldown of 4 s and no acceleration, charging starts at 3 s elapsed and the storm flies at about
// 4 s.
void TemplerController::UpdateProjectileVisibility() {
  if (!IsAlive() || !_stormProjectilePrefab || !_feedbackProjectileInstance) return;
  const float elapsed = GetAcceleratedElapsedTime();
  const float cd = BaseCooldown;
  const float now = engine::SceneTime::time();
  if (!_isCharging && cd - elapsed <= CHARGE_SECONDS && !_isChargingWait) {
    if (cd - elapsed > 0.0f) {
      StartCharging();
    } else {
      StartChargingWait();
    }
  }
  // The charge runs on scene time, while the cooldown uses the accelerated elapsed time. An
  // accelerated cooldown may therefore run out first, and the launch still waits for the full
  // second of charging.
  if (_isCharging && now - _chargingStartTime >= CHARGE_SECONDS) StartChargingWait();
  if (_isChargingWait) {
    if (BaseEnemyController* enemy = GetNearestEnemy()) TurnFeedbackStormToward(enemy);
  }
  if (elapsed >= cd && _isChargingWait) {
    // With no enemy the hero stays in the waiting state and asks again on the next frame.
    if (BaseEnemyController* enemy = GetNearestEnemy()) AttackTarget(enemy);
  }
  // Counted from the start of the charge: one begun at 20 s waits from 21 s and is given up once
  // the clock has passed 31 s.
  if (_isChargingWait && now - _chargingStartTime > WAIT_RESET_SECONDS) ResetAttackState();
}

void TemplerController::StartCharging() {
  _isCharging = true;
  _chargingStartTime = engine::SceneTime::time();
  SetAnimationTrigger("Charging");
  ShowFeedbackStorm(true);
}

// Leaves _chargingStartTime alone, because the timeout in UpdateProjectileVisibility is measured
// from it.
void TemplerController::StartChargingWait() {
  _isCharging = false;
  _isChargingWait = true;
  SetAnimationTrigger("ChargingWait");
}

// Returns to idle and restarts the cooldown from now. It ends a normal launch, a wait without a
// target and a forced stop.
void TemplerController::ResetAttackState() {
  _isCharging = _isChargingWait = false;
  _chargingStartTime = 0.0f;
  ShowFeedbackStorm(false);
  SetAnimationTrigger("Idle");
  SetLastAttackTime(engine::SceneTime::time());
}

void TemplerController::ShowFeedbackStorm(bool visible) {
  // The flag is set even when there is no instance, so IsShowingProjectile() tells what the cycle
  // asked for.
  _isShowingProjectile = visible;
  engine::GameObject* feedback = _feedbackProjectileInstance.Get();
  if (feedback == nullptr) return;
  if (visible) feedback->transform()->SetPosition(SpawnPosition());
  feedback->SetActive(visible);
}

void TemplerController::TurnFeedbackStormToward(BaseEnemyController* enemy) {
  engine::GameObject* feedback = _feedbackProjectileInstance.Get();
  if (feedback == nullptr || enemy == nullptr) return;
  // The direction is taken from the spawn point, where the feedback storm stands, and not from the
  // hero's centre.
  feedback->transform()->SetRotation(HeroFacing::FacingRotation(enemy->Position() - SpawnPosition(), HeroFacing::STORM_OFFSET));
}

void TemplerController::SetAnimationTrigger(const char* trigger) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  // An animation failure is logged and swallowed, so it cannot break off the cycle or a launch
  // coroutine half way.
  try {
    animator->SetTrigger(trigger);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("애니메이션 상태 변경 실패: ") + e.what());
  }
}

// Clears the waiting flag and restarts the cooldown before the launch begins, so the next frame
// does not launch again while the coroutine is still running.
void TemplerController::AttackTarget(BaseEnemyController* target) {
  _isChargingWait = false;
  ShowFeedbackStorm(false);
  SetLastAttackTime(engine::SceneTime::time());
  NotifyAttackToHordeDungeon();
  LaunchStormProjectileImmediate(engine::Ref<BaseEnemyController>(target)).Forget();
}

// Fires at once, then holds the attack pose for a second. ResetAttackState restarts the cooldown
// after that second, so with a 4 s cooldown and no acceleration launches are about 5 s apart.
engine::Task<> TemplerController::LaunchStormProjectileImmediate(engine::Ref<BaseEnemyController> target) {
  if (!target) co_return;
  engine::Ref<TemplerController> self(this);
  SetAnimationTrigger("Attack");
  LaunchStormProjectile(target.Get());
  co_await engine::Delay(1000, engine::DelayType::Scaled);
  // The hero may have been destroyed during the wait; the weak handle must be tested before any
  // member is used.
  if (!self) co_return;
  ResetAttackState();
  TryTriggerAdditionalAttacks().Forget();
}

// --- launches ----------------------------------------------------------------------------------

StormProjectileController* TemplerController::TakeStorm(engine::Vector2 position, bool logErrors) {
  if (!_stormProjectilePrefab) {
    if (logErrors) RLog::LogError("스톰 투사체 프리팹이 설정되지 않았습니다!");
    return nullptr;
  }
  const auto& pool = _stormProjectilePool;
  if (pool == nullptr) {
    if (logErrors) RLog::LogError("스톰 투사체 풀이 초기화되지 않았습니다!");
    return nullptr;
  }
  StormProjectileController* storm = pool->Spawn();
  if (storm == nullptr) {
    if (logErrors) RLog::LogError("스톰 투사체 풀에서 오브젝트를 가져올 수 없습니다!");
    return nullptr;
  }
  storm->transform()->SetPosition(position);
  return storm;
}

// Reads the card state at the moment of launch, so a card taken later shows up in the options of
// the next storm. A value is copied only when its feature is on; otherwise the StormOptions
// default stands. The split fields are left at their defaults here.
StormOptions TemplerController::MainStormOptions() const {
  StormOptions o;
  o.paralysisEffectEnabled = _card.paralysisEffectEnabled;
  o.paralysisDurationMultiplier = _card.paralysisDurationMultiplier;
  o.miniStormOnParalysisEnabled = _card.miniStormOnParalysisEnabled;
  o.maxHealthDamageOnParalysis = _card.maxHealthDamageOnParalysis;
  if (lightningOnHitChance > 0.0f) o.lightningOnHitChance = lightningOnHitChance;
  o.miniLightningOnHitEnabled = _card.miniLightningOnHitEnabled;
  if (o.miniLightningOnHitEnabled) o.miniLightningTriggerCount = _card.miniLightningTriggerCount;
  o.miniLightningOnDamageEnabled = _card.miniLightningOnDamageEnabled;
  if (o.miniLightningOnDamageEnabled) o.miniLightningDamageTrackingDuration = _card.miniLightningDamageTrackingDuration;
  o.radiationTrailEnabled = _card.radiationTrailEnabled;
  if (o.radiationTrailEnabled) o.radiationTrailDuration = _card.radiationTrailDuration;
  o.paralysisOnMiniLightningEnabled = _card.paralysisOnMiniLightningEnabled;
  if (o.paralysisOnMiniLightningEnabled) o.miniLightningParalysisDuration = _card.miniLightningParalysisDuration;
  // Starts at 0 and grows by a hundredth of each card's percentage: cards of 20 and 30 give 0.5.
  if (_card.miniLightningDamageMultiplier > 0.0f) o.miniLightningDamageMultiplier = _card.miniLightningDamageMultiplier;
  o.knockbackOnAllLightningEnabled = _card.knockbackOnAllLightningEnabled;
  if (o.knockbackOnAllLightningEnabled) o.knockbackForce = _card.knockbackForce;
  o.applySlowEnabled = _card.applySlowEnabled;
  if (o.applySlowEnabled) o.slowDuration = _card.slowDuration;
  o.delayedMiniLightningEnabled = _card.delayedMiniLightningEnabled;
  if (o.delayedMiniLightningEnabled) {
    o.delayedMiniLightningDelay = _card.delayedMiniLightningDelay;
    o.delayedMiniLightningCount = _card.delayedMiniLightningCount;
  }
  o.ultraEnergyFirstHitEnabled = IsUltraEnergyMode();
  return o;
}

// The options in the order they are handed over, each only when it is on.
void TemplerController::ApplyOptions(StormProjectileController& storm, const StormOptions& o) {
  if (o.paralysisEffectEnabled) storm.EnableParalysisEffect(o.paralysisDurationMultiplier);
  if (o.miniStormOnParalysisEnabled) storm.EnableMiniStormOnParalysis();
  if (o.maxHealthDamageOnParalysis) storm.EnableMaxHealthDamageOnParalysis();
  // This chance and the mini-lightning damage multiplier have no flag of their own; a value above
  // 0 counts as on.
  if (o.lightningOnHitChance > 0.0f) storm.SetLightningOnHitChance(o.lightningOnHitChance);
  if (o.miniLightningOnHitEnabled) storm.EnableMiniLightningOnHit(o.miniLightningTriggerCount);
  if (o.miniLightningOnDamageEnabled) storm.EnableMiniLightningOnDamage(o.miniLightningDamageTrackingDuration);
  if (o.radiationTrailEnabled) storm.EnableRadiationTrailOnPath(o.radiationTrailDuration);
  if (o.paralysisOnMiniLightningEnabled) storm.EnableParalysisToMiniLightning(o.miniLightningParalysisDuration);
  if (o.miniLightningDamageMultiplier > 0.0f) storm.SetMiniLightningDamageMultiplier(o.miniLightningDamageMultiplier);
  if (o.knockbackOnAllLightningEnabled) storm.EnableKnockbackToAllLightning(o.knockbackForce);
  if (o.splitEnabled) storm.EnableMiniLightningSplit(o.splitChance);
  if (o.applySlowEnabled) storm.EnableSlowEffect(o.slowDuration);
  if (o.delayedMiniLightningEnabled) storm.EnableDelayedMiniLightning(o.delayedMiniLightningDelay, o.delayedMiniLightningCount);
  if (o.ultraEnergyFirstHitEnabled) storm.EnableUltraEnergyFirstHit();
}

// Shared by normal and multi-attack launches. When no storm can be had, nothing is counted, no
// sound is played and no phantom follows.
void TemplerController::LaunchMainStorm(BaseEnemyController* target, bool logErrors) {
  StormProjectileController* storm = TakeStorm(SpawnPosition(), logErrors);
  if (storm == nullptr) return;
  // Initialize comes before ApplyOptions here and for phantoms; keep that order, since the storm
  // is a reused pool object. Bounces are the sum of data and cards: 3 and 2 give 5.
  storm->Initialize(target, _currentProjectileSpeed, _currentBounceCount + _card.additionalBounceCount, _currentBounceRange,
                    this, nullptr, UnitRace());
  ApplyOptions(*storm, MainStormOptions());
  AudioUtils::RequestPlaySFX("TemplerAttack", 1.0f, 1.0f);
  _activeProjectiles.emplace_back(storm);
  ++_statistics.storms;
  // The phantom does not come back through this method, so it cannot spawn another phantom and is
  // not counted in _statistics.storms.
  if (_card.stormPhantomEnabled) LaunchPhantomStorm(target);
}

// Entry for launches that count toward the fourth-attack skill: the normal cycle and the chip's
// additional attacks. A dead or missing target returns before the counter moves.
void TemplerController::LaunchStormProjectile(BaseEnemyController* target) {
  if (!TemplerSeesLivingEnemy(target)) return;
  LaunchMainStorm(target, true);
  // The counter advances only while the skill is present. It goes 1, 2, 3, and the fourth launch
  // makes it 4, resets it to 0 and starts the extra storms.
  if (_multiAttackEveryFourthCount > 0 && ++_attackCount > 3) {
    _attackCount = 0;
    TriggerMultiAttackEveryFourth(engine::Ref<BaseEnemyController>(target), _multiAttackEveryFourthCount).Forget();
  }
  if (_testMode_InstantElectricOrb) {
    // Overwrites the orb count read from the skin; that value returns only when
    // InitializeSkinSkills runs again.
    _electricOrbCount = _testMode_OrbCount;
    TriggerElectricOrbs();
  }
}

// Leaves _attackCount alone, so extra storms cannot trigger further extra storms. Pool failures
// are not logged here.
void TemplerController::LaunchStormProjectileForMultiAttack(BaseEnemyController* target) {
  if (!TemplerSeesLivingEnemy(target)) return;
  LaunchMainStorm(target, false);
}

void TemplerController::LaunchPhantomStorm(BaseEnemyController* mainTarget) {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return;
  BaseEnemyController* target = nullptr;
  // Takes the first living enemy other than the main target in snapshot order, which need not be
  // the nearest. If there is none, the phantom follows the main target.
  for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(true)) {
    if (TemplerSeesLivingEnemy(enemy) && enemy != mainTarget) {
      target = enemy;
      break;
    }
  }
  if (target == nullptr) target = mainTarget;
  // Checked again because the fallback may be dead or null.
  if (!TemplerSeesLivingEnemy(target)) return;
  const engine::Vector2 start = SpawnPosition();
  StormProjectileController* storm = TakeStorm(start, false);
  if (storm == nullptr) return;
  HeroFacing::Face(*storm->transform(), HeroFacing::SafeNormalized(target->Position() - start), HeroFacing::STORM_OFFSET);
  ProjectileEffectController* effect = CreateProjectileEffect(storm->transform(), true, false);
  storm->InitializeAsPhantom(target, _currentProjectileSpeed, _currentBounceCount + _card.additionalBounceCount,
                             _currentBounceRange, this, effect, UnitRace());
  ApplyOptions(*storm, MainStormOptions());
  _activeProjectiles.emplace_back(storm);
}

// Distances are measured from the hero's centre, and an enemy exactly at BaseRange still counts.
// On a tie the earlier one in the snapshot stays. Entries in skip are compared by address and
// never read, so the list may hold enemies that are gone by now.
BaseEnemyController* TemplerController::GetNearestEnemyExcludingMultiple(const std::vector<BaseEnemyController*>& skip) {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  const engine::Vector2 origin = transform()->position();
  BaseEnemyController* best = nullptr;
  float bestDistance = 0.0f;
  for (BaseEnemyController* enemy : detection->GetDetectedEnemiesSnapshot(true)) {
    if (!TemplerSeesLivingEnemy(enemy) || std::find(skip.begin(), skip.end(), enemy) != skip.end()) continue;
    const float distance = (enemy->Position() - origin).magnitude();
    if (distance > BaseRange) continue;
    if (best == nullptr || distance < bestDistance) {
      best = enemy;
      bestDistance = distance;
    }
  }
  return best;
}

engine::Task<> TemplerController::TriggerMultiAttackEveryFourth(engine::Ref<BaseEnemyController> firstTarget,
                                                                int32_t attackCount) {
  engine::Ref<TemplerController> self(this);
  // The first target has already been hit by the main storm, so it starts on the list and fresh
  // enemies come first.
  std::vector<BaseEnemyController*> attacked = {firstTarget.Get()};
  for (int32_t i = 0; i < attackCount; ++i) {
    co_await engine::Delay(200, engine::DelayType::Scaled);
    if (!self || !self->IsAlive()) co_return;
    // Picks a new enemy, else the first target again, else the nearest one, even if already
    // attacked. With A as first target, B the only other enemy in range and a count of 3, the
    // storms go to B, A and A at 200, 400 and 600 ms. A round without a target is used up and not
    // repeated.
    if (BaseEnemyController* target = GetNearestEnemyExcludingMultiple(attacked)) {
      LaunchStormProjectileForMultiAttack(target);
      attacked.push_back(target);
    } else if (TemplerSeesLivingEnemy(firstTarget.Get())) {
      LaunchStormProjectileForMultiAttack(firstTarget.Get());
    } else if (BaseEnemyController* nearest = GetNearestEnemy(); TemplerSeesLivingEnemy(nearest)) {
      LaunchStormProjectileForMultiAttack(nearest);
      attacked.push_back(nearest);
    }
  }
}

engine::Task<> TemplerController::TryTriggerAdditionalAttacks() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) co_return;
  // A local copy of the list, so the loop does not depend on the chip manager across the waits
  // below.
  const std::vector<AppliedChipEffect> effects = chips->GetAppliedEffects(EUnitType::Templer);
  engine::Ref<TemplerController> self(this);
  // The handle is tested first; IsAlive may be called only on a hero that still exists.
  auto gone = [&self] { return !self || !self->IsAlive(); };
  for (const AppliedChipEffect& effect : effects) {
    if (effect.effectType != EChipEffectType::AdditionalAttackOnAttack) continue;
    const auto count = engine::SaturateFloatToInt32(effect.subEffectValue);
    // Each matching chip rolls for itself, and the value is its chance in percent: at 30 a roll of
    // 30 passes and 31 fails.
    if (BattleRandom().Range(0.0f, 100.0f) > effect.effectValue) continue;
    co_await engine::Delay(500, engine::DelayType::Scaled);
    if (gone()) co_return;
    for (int32_t i = 0; i < count; ++i) {
      BaseEnemyController* target = GetNearestEnemy();
      // Without a living target this attack is dropped at once, with no charge and no wait.
      if (!TemplerSeesLivingEnemy(target)) continue;
      // Awaited, so the attacks follow one another and do not fight over the shared flags. A chip
      // with a count of 2 takes 0.5 s plus twice 2.1 s, 4.7 s in all.
      co_await PerformAdditionalAttackWithCharging(engine::Ref<BaseEnemyController>(target));
      if (gone()) co_return;
    }
  }
}

// Plays the whole charge in one coroutine. It closes with the same clean-up as ResetAttackState
// except for the last attack time, so an additional attack does not restart the normal cooldown.
engine::Task<> TemplerController::PerformAdditionalAttackWithCharging(engine::Ref<BaseEnemyController> target) {
  if (!target) co_return;
  engine::Ref<TemplerController> self(this);
  auto gone = [&self] { return !self || !self->IsAlive(); };
  _isCharging = true;
  _chargingStartTime = engine::SceneTime::time();
  SetAnimationTrigger("Charging");
  ShowFeedbackStorm(true);
  co_await engine::Delay(1000, engine::DelayType::Scaled);
  if (gone()) co_return;
  _isCharging = false;
  _isChargingWait = true;
  SetAnimationTrigger("ChargingWait");
  // The target may have vanished during the charge; turning is then skipped.
  if (target) TurnFeedbackStormToward(target.Get());
  co_await engine::Delay(100, engine::DelayType::Scaled);
  if (gone()) co_return;
  _isChargingWait = false;
  ShowFeedbackStorm(false);
  SetAnimationTrigger("Attack");
  // LaunchStormProjectile tests the target itself: if it has died by now no storm flies, but the
  // animation still runs to its end.
  LaunchStormProjectile(target.Get());
  co_await engine::Delay(1000, engine::DelayType::Scaled);
  if (gone()) co_return;
  _isCharging = _isChargingWait = false;
  _chargingStartTime = 0.0f;
  ShowFeedbackStorm(false);
  SetAnimationTrigger("Idle");
}

// --- card setters ------------------------------------------------------------------------------

void TemplerController::ModifyDamageMultiplier(float multiplier) {
  _card.damageMultiplier = std::max(0.01f, _card.damageMultiplier + multiplier);
}

void TemplerController::ModifyDamageDecreaseMultiplier(float multiplier) {
  // The floor keeps the multiplier positive: 0.3 less 0.5 gives 0.01, not -0.2.
  _card.damageMultiplier = std::max(0.01f, _card.damageMultiplier - multiplier);
}

bool TemplerController::ModifyCooldown(float accelerationMultiplier) {
  // Written as a negated comparison so that NaN is refused along with zero and negative factors. A
  // factor of 1.25 turns 4 s into 3.2 s.
  if (!(accelerationMultiplier > 0.0f) || accelerationMultiplier == 1.0f) return false;
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown / accelerationMultiplier);
  return true;
}

void TemplerController::DecreaseCooldown(float decreasePercent) {
  // 25 percent turns 4 s into 3 s; at 100 percent or more the minimum applies.
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * (1.0f - decreasePercent / 100.0f));
}

void TemplerController::ModifyStormSpeed(float multiplier) { _card.currentStormSpeed *= 1.0f + multiplier; }

// Calls compound: two of 0.1 give 1.21, not 1.2.
void TemplerController::ModifyParalysisDuration(float multiplier) { _card.paralysisDurationMultiplier *= 1.0f + multiplier; }

void TemplerController::ModifyAncientUnitAttackSpeed(float multiplier) {
  _card.ancientUnitSpeedMultiplier *= 1.0f + multiplier;
  ApplyAncientUnitSpeedBonus();
}

// Hands over the accumulated multiplier, not the latest increase, so a repeated call passes the
// same value. Without a manager the multiplier stays in the card state until the next call.
void TemplerController::ApplyAncientUnitSpeedBonus() {
  if (CooldownAccelerationManager* cooldowns = GetCooldownAccelerationManager()) {
    cooldowns->SetRaceAcceleration(EUnitRaceType::Ancient, _card.ancientUnitSpeedMultiplier);
  }
}

// Like the Enable methods below that take a value, a later call replaces the earlier value and
// does not add to it; nothing here switches the feature off again.
void TemplerController::EnableMiniLightningOnHit(int32_t triggerCount) {
  _card.miniLightningTriggerCount = triggerCount;
  _card.miniLightningOnHitEnabled = true;
}

void TemplerController::EnableMiniLightningOnDamage(float duration) {
  _card.miniLightningDamageTrackingDuration = duration;
  _card.miniLightningOnDamageEnabled = true;
}

void TemplerController::EnableRadiationTrailOnPath(float duration) {
  _card.radiationTrailDuration = duration;
  _card.radiationTrailEnabled = true;
}

void TemplerController::EnableParalysisToMiniLightning(float durationMultiplier) {
  // Stored as the paralysis duration itself and handed to the storm unchanged; no multiplication
  // takes place here.
  _card.miniLightningParalysisDuration = durationMultiplier;
  _card.paralysisOnMiniLightningEnabled = true;
}

void TemplerController::EnableKnockbackToAllLightning(float knockbackForce) {
  _card.knockbackForce = knockbackForce;
  _card.knockbackOnAllLightningEnabled = true;
}

// Kept in the card state only; MainStormOptions does not copy it into the main and phantom storms'
// options.
void TemplerController::EnableMiniLightningSplit(float chance) {
  _card.miniLightningSplitChance = chance;
  _card.miniLightningSplitEnabled = true;
}

}  // namespace game
