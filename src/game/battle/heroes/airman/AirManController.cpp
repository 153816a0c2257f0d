/*
 * Prepares the wind hero and runs its attack from the first trigger to the launched wind. Set-up
 * reads the hero data, loads the wind template, builds its pool and then layers upgrade, buffs,
 * chips, skins and relic on the stats. An attack takes the hold, waits out a short delay, checks
 * the target again and passes a snapshot of those stats to a pooled wind. The hold ties the steps
 * together: a path that gives up early releases it or leaves it to its time cap. An empty wind
 * pool is the common sign that the hero cannot fire, and both the attack entry and the delayed
 * sequence test it.
 */
#include "game/battle/heroes/airman/AirManController.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/airman/AirManProjectile.h"
#include "game/battle/heroes/airman/WhirlpoolEffect.h"
#include "game/battle/heroes/templer/StormProjectileController.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/HeroPools.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/GameObjectExtensions.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// The constants come in pairs: the first number names the buff whose active state is asked, the
// second the effect type under which its value is read.
constexpr int32_t kAirManHordeNatureCooldownBuff = 100019;
constexpr int32_t kAirManHordeNatureTypeCooldown = 20;
constexpr int32_t kAirManHordeAttractionBuff = 100011;
constexpr int32_t kAirManHordeAttraction = 12;
constexpr int32_t kAirManHordeRangeBuff = 100024;
constexpr int32_t kAirManHordeThorAirmanDamageRange = 25;
constexpr int32_t kAirManHordeSpeedBuff = 100026;
constexpr int32_t kAirManHordeBattleshieldAirmanSpeed = 27;


}  // namespace

// Uses the wind's own test, so the hero does not launch at an enemy that the wind would refuse.
bool AirManController::IsTargetValid(const BaseEnemyController* target) { return AirManProjectile::IsEnemyValid(target); }

bool AirManController::IsAliveHero() const { return IsAlive(); }

// --- set-up ------------------------------------------------------------------------------------

engine::Task<> AirManController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  // The type check comes before unitData is moved into the base call. With data of another type
  // the base set-up does not run at all.
  if (HeroSetup::CastHeroData<AirManDataSO>(unitData, MISSING_DATA_TEXT) == nullptr) co_return;
  co_await UnitController::InitializeAsync(std::move(unitData), slotIndex);
}

void AirManController::ReadHeroData(const AirManDataSO& data) {
  _damageInterval = data.damageInterval;
  _damageRadius = data.damageRadius;
  _projectileDistance = data.projectileDistance;
  _projectileSpeed = data.projectileSpeed;
  _tractionForce = data.tractionForce;
  _card.whirlpoolDuration = WHIRLPOOL_DURATION;
  // The horde service is absent outside that mode, so a null here simply leaves the cooldown as
  // the data gave it. The row carries a pointer to BaseCooldown, which lets the shared helper
  // change the field in place.
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde != nullptr) {
    const HordeBuffRow rows[] = {
        {kAirManHordeNatureCooldownBuff, kAirManHordeNatureTypeCooldown, EHordeBuffRule::ScaleCooldown, &BaseCooldown}};
    HeroSetup::ApplyHordeBuffs(*horde, rows);
  }
  CalculateBaseDamage(1.0f, 0.0f);
}

engine::Task<> AirManController::InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) {
  co_await HeroDataController<AirManDataSO>::InitializeUnitSpecific(std::move(unitData));
  if (HeroData() == nullptr) co_return;
  // Ends a hold left from an earlier run, so that the freshly set-up hero is not kept from
  // attacking; the returned time is ignored because no cooldown should start here.
  _hold.End(engine::SceneTime::time());
  // The hero may be destroyed while the template loads, so the reference is taken before the wait
  // and tested before a member is used again.
  engine::Ref<AirManController> self(this);
  co_await LoadWindTemplateAsync();
  if (!self) co_return;
  if (!_projectilePrefab) {
    RLog::LogError("에어맨 투사체 프리팹을 로드할 수 없습니다.");
    co_return;  // every later attack only restarts the cooldown
  }
  // Without a pool the hero fires nothing, yet its pull and reach, which other heroes read, still
  // take the upgrade, buffs and chips.
  InitializeWindPool();
  ApplyUpgradeBuffsChipsAndSkills();
}

// Runs after ReadHeroData, because it replaces or scales the values read there. Percentages that
// go to the same card multiplier are summed, not compounded: an attraction buff of 30 and a
// traction chip of 20 turn 1.0 into 1.5, not 1.56.
void AirManController::ApplyUpgradeBuffsChipsAndSkills() {
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  // The upgrade replaces the radius from the data; without an upgrade value the old radius stays.
  _damageRadius = HeroSetup::UpgradeParameter(EUnitType::AirMan, "damageRadius").value_or(_damageRadius);
  if (horde != nullptr) {
    if (horde->IsBuffActive(kAirManHordeAttractionBuff)) {
      _card.tractionForceMultiplier += static_cast<float>(horde->GetBuffValueByEffectType(kAirManHordeAttraction)) / 100.0f;
      // The attraction buff also widens the wind by a fixed half, whatever the buff's own value
      // is.
      _card.rangeMultiplier += 0.5f;
    }
    const HordeBuffRow rows[] = {
        {kAirManHordeRangeBuff, kAirManHordeThorAirmanDamageRange, EHordeBuffRule::AddPercentWhenPositive, &_card.rangeMultiplier}};
    HeroSetup::ApplyHordeBuffs(*horde, rows);
    if (horde->IsBuffActive(kAirManHordeSpeedBuff)) {
      const int32_t v = horde->GetBuffValueByEffectType(kAirManHordeBattleshieldAirmanSpeed);
      // This buff slows the wind: a value of 20 turns a speed of 1.5 into 1.2. Values of 0 or
      // below are skipped, so they cannot speed it up.
      if (v > 0) _projectileSpeed *= 1.0f - static_cast<float>(v) / 100.0f;
    }
  }
  if (FindBattleService<ChipEffectManager>() != nullptr) {
    const auto chip = [](EChipEffectType type) { return HeroSetup::ChipTotal(EUnitType::AirMan, type); };
    const auto sub = [](EChipEffectType type) { return HeroSetup::ChipSubTotal(EUnitType::AirMan, type); };
    if (const float v = chip(EChipEffectType::AirManTractionPercent); v > 0.0f) _card.tractionForceMultiplier += v / 100.0f;
    // The chip's main total only switches the effect on; its strength comes from the sub total.
    if (chip(EChipEffectType::AirManVulnerableSpread) > 0.0f) {
      _chip.vulnerableSpreadEnabled = true;
      _chip.vulnerableEffectBonus = sub(EChipEffectType::AirManVulnerableSpread);
    }
    if (const float v = chip(EChipEffectType::AirManIgnitedMaxHealthDamage); v > 0.0f) {
      _chip.ignitedMaxHealthDamageEnabled = true;
      // Here the main total is the duration of the buff and the sub total its percentage.
      _chip.ignitedMaxHealthDamageDuration = v;
      _chip.ignitedMaxHealthDamagePercent = sub(EChipEffectType::AirManIgnitedMaxHealthDamage);
    }
    // Scales the base distance itself, so card distance bonuses multiply on top of it: 5 with a
    // chip of 20 becomes 6, and a card multiplier of 1.5 then gives 9.
    if (const float v = chip(EChipEffectType::AirManProjectileDistancePercent); v > 0.0f) _projectileDistance *= 1.0f + v / 100.0f;
    if (const float v = chip(EChipEffectType::AirManMiniLightningOnParalysis); v > 0.0f) {
      _chip.miniLightningOnParalysisEnabled = true;
      // The cast drops the fraction, so a total of 2.9 gives 2 lightnings, and 0.5 enables the
      // effect with a count of 0.
      _chip.miniLightningCount = static_cast<int32_t>(v);
    }
  }
  // The storm template and pool are only needed by the chip's mini lightning. The template has to
  // be loaded first, since the pool is built from it.
  if (_chip.miniLightningOnParalysisEnabled) {
    LoadStormProjectilePrefab();
    InitializeStormProjectilePool();
  }
  CacheWhirlpoolPrefab();
  InitializeSkinSkills();
  InitializeRelicSkills();
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
}

engine::Task<> AirManController::LoadWindTemplateAsync() {
  // Cleared first so that a failed load leaves it empty; the caller reads that as its failure sign
  // instead of a result or an exception.
  _projectilePrefab.reset();
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  try {
    _projectilePrefab = co_await resources->LoadResourceAsync<engine::GameObjectTemplate>(WIND_PATH);
  } catch (const std::exception& error) {
    RLog::LogError(std::string("투사체 프리팹 로드 실패: ") + error.what());
  }
}

void AirManController::InitializeWindPool() {
  IObjectPoolService* pools = HeroPoolService();
  if (pools == nullptr) {
    RLog::LogError("ObjectPoolManager를 찾을 수 없습니다.");
    return;
  }
  // A failure is logged and goes no further, so set-up continues with the pool as it was and the
  // remaining stats are still applied.
  try {
    _projectilePool = pools->GetPool<AirManProjectile>(_projectilePrefab);
  } catch (const std::exception& error) {
    RLog::LogError(std::string("투사체 풀 초기화 실패: ") + error.what());
  }
}

void AirManController::InitializeSkinSkills() {
  const auto multi = ReadSkinSkillValue(EUnitType::AirMan, ESkinSkillCategoryType::MultiAttackEveryFourth, ESkinSkillValueRead::Sum);
  // Presence and amount are kept apart: a skill whose sum is 0 counts as owned but adds no winds.
  _hasMultiAttackSkill = multi.has_value();
  _multiAttackExtraCount = multi.value_or(0);
  // Both counters restart with the set-up, so progress toward a fourth attack or the next black
  // hole does not carry over.
  _airmanAttackCounter.Reset();
  const auto hole = ReadSkinSkillValue(EUnitType::AirMan, ESkinSkillCategoryType::SpecialAttackOnHit, ESkinSkillValueRead::Sum);
  _hasBlackHoleSkill = hole.has_value();
  _blackHoleCount = hole.value_or(0);
  _blackHoleHits.Reset();
  if (_hasBlackHoleSkill) CacheBlackHolePrefab();
}

void AirManController::LoadStormProjectilePrefab() {
  try {
    ResourceManager* resources = FindBattleService<ResourceManager>();
    if (resources == nullptr) {
      RLog::LogError("[AirManController] ResourceManager를 찾을 수 없습니다.");
      return;
    }
    auto prefab = resources->LoadResource<engine::GameObjectTemplate>(STORM_PATH);
    if (!prefab) {
      RLog::LogError("[AirManController] 스톰 투사체 프리팹을 찾을 수 없습니다.");
      return;
    }
    // Assigned only after a successful load, so a failure leaves an earlier template in place.
    _stormProjectilePrefab = std::move(prefab);
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[AirManController] 스톰 투사체 프리팹 로드 실패: ") + error.what());
  }
}

void AirManController::InitializeStormProjectilePool() {
  try {
    if (!_stormProjectilePrefab) {
      RLog::LogError("[AirManController] 스톰 투사체 프리팹이 없습니다.");
      return;
    }
    IObjectPoolService* pools = HeroPoolService();
    if (pools == nullptr) {
      RLog::LogError("[AirManController] ObjectPoolManager를 찾을 수 없습니다.");
      return;
    }
    _stormProjectilePool = pools->GetPool<StormProjectileController>(_stormProjectilePrefab, 10, 50);
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[AirManController] 스톰 투사체 풀 초기화 실패: ") + error.what());
  }
}

// Winds launched before the pool exists come from the ordinary pool (and stay ordinary winds).
engine::Task<> AirManController::LoadBinaryStarProjectilePoolAsync() {
  engine::Ref<AirManController> self(this);
  try {
    ResourceManager* resources = FindBattleService<ResourceManager>();
    if (resources == nullptr) co_return;
    auto prefab = co_await resources->LoadResourceAsync<engine::GameObjectTemplate>(BINARY_STAR_PATH);
    // The hero may have gone during the load, so this test has to come before the first member is
    // written.
    if (!self) co_return;
    _binaryStarProjectilePrefab = std::move(prefab);
    IObjectPoolService* pools = HeroPoolService();
    // Without a template or a pool service the binary-star pool stays empty, and ExecuteMainAttack
    // then draws from the ordinary pool.
    if (_binaryStarProjectilePrefab && pools != nullptr) {
      _binaryStarProjectilePool = pools->GetPool<AirManProjectile>(_binaryStarProjectilePrefab);
    }
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[AirManController] 쌍성 프리팹 로드 실패: ") + error.what());
  }
}

void AirManController::CacheWhirlpoolPrefab() {
  // A template that is already set wins and is not looked up or checked again.
  if (_whirlpoolPrefab) return;
  _whirlpoolPrefab = engine::Templates::Find(WHIRLPOOL_PATH);
  if (!_whirlpoolPrefab) {
    RLog::LogError("[AirManController] 회오리 프리팹을 찾을 수 없습니다.");
  } else if (!TemplateCarries<WhirlpoolEffect>(*_whirlpoolPrefab)) {
    RLog::LogError("[AirManController] 회오리 프리팹에 WhirlpoolEffect 컴포넌트가 없습니다.");
    // A template without the component is dropped, so later code sees it as missing, and the next
    // call looks it up again.
    _whirlpoolPrefab.reset();
  }
}

void AirManController::CacheBlackHolePrefab() {
  if (_blackHolePrefab) return;
  _blackHolePrefab = engine::Templates::Find(BLACK_HOLE_PATH);
  if (!_blackHolePrefab) {
    RLog::LogError(std::string("[AirManController] 블랙홀 프리팹을 찾을 수 없습니다. 템플릿을 지정하거나 ") + BLACK_HOLE_PATH +
                   " 경로에 두세요.");
  } else if (!TemplateCarries<BlackHoleEffect>(*_blackHolePrefab)) {
    RLog::LogError("[AirManController] 블랙홀 프리팹에 BlackHoleEffect 컴포넌트가 없습니다.");
    _blackHolePrefab.reset();
  }
}

void AirManController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  switch (row.rank) {
    case 0:
      // Rank 0 sets the count while rank 10 adds to it, so rank 0 has to be applied first: 2
      // followed by 1 gives 3, but in the reverse order the added wind would be lost.
      _relicAdditionalProjectiles = engine::BoundLoopCount(engine::SaturateFloatToInt32(row.arg1));
      _relicAdditionalWindScale = row.arg2;
      break;
    case 5:
      _relicGrowthProjectileEnabled = true;
      _relicGrowthRate = row.arg1;
      _relicGrowthInterval = row.arg2;
      break;
    case 10:
      // The sum is formed in 64 bits, so adding two large 32-bit counts cannot overflow before it
      // is bounded.
      _relicAdditionalProjectiles =
          engine::BoundLoopCount(int64_t{_relicAdditionalProjectiles} + engine::SaturateFloatToInt32(row.arg1));
      break;
    default: break;
  }
}

void AirManController::ActivateUltraEnergyMode() {
  // Multiplies the range as it stands at that moment, once only. A multiplier of 1.2 becomes 1.8;
  // a card of 20 percent taken later adds a plain 0.2 and gives 2.0.
  if (TryActivateUltraEnergyOnce()) _card.rangeMultiplier *= 1.5f;
}

void AirManController::OnForceStop() {
  // The time returned by End is dropped, so stopping starts no cooldown. An attack sequence still
  // in its delay finds the pool empty afterwards and ends without launching.
  _hold.End(engine::SceneTime::time());
  CleanupProjectilePool();
}

void AirManController::CleanupProjectilePool() {
  _projectilePool.reset();
  _projectilePrefab.reset();
  _binaryStarProjectilePool.reset();
  _binaryStarProjectilePrefab.reset();
}

// --- the attack cycle --------------------------------------------------------------------------

bool AirManController::CanAttackNow() const { return !_hold.IsBusy() && UnitController::CanAttackNow(); }

void AirManController::ExecuteAttack(BaseEnemyController* target) {
  if (!_projectilePool) {
    UnitController::ExecuteAttack(target);
    return;
  }
  // The hold begins before AttackTarget, because that call may release it at once for a dead
  // target; begun afterwards, it would stay busy with no wind to end it.
  _hold.Begin(engine::SceneTime::time());
  SetState(EUnitState::Attacking);
  NotifyAttackToHordeDungeon();
  AttackTarget(target);
}

void AirManController::AttackTarget(BaseEnemyController* target) {
  if (engine::IsAlive(target) && target->IsAlive() && _projectilePool) {
    PlayAttackAnimation();
    // The sequence runs on its own after this call returns. It gets a checked reference and not
    // the pointer, since the enemy may be destroyed during the delay.
    AttackSequence(engine::Ref<BaseEnemyController>(target)).Forget();
  } else {
    ReleaseHold();
  }
}

void AirManController::ReleaseHold() {
  // End answers a time only when there is a cooldown to count from; without one the last attack
  // time stays untouched, so a repeated release does not push the cooldown back.
  if (const auto from = _hold.End(engine::SceneTime::time())) SetLastAttackTime(*from);
}

void AirManController::OnMainProjectileExpired() {
  _hold.End(engine::SceneTime::time());
  // Unlike ReleaseHold, this sets the time whatever End answers, so the full cooldown counts from
  // the moment the main wind ended.
  SetLastAttackTime(engine::SceneTime::time());
}

void AirManController::UpdateUnitSpecific() {
  // Runs down with frame time and stops at 0, which is the value that IsIgnitedDamageBuffActive
  // treats as over.
  _ignitedDamageBuffTimer = std::max(0.0f, _ignitedDamageBuffTimer - engine::Time::deltaTime());
  // The last way out of a hold: if the main wind never reports its end, the cap releases it and
  // the hero can attack again.
  if (_hold.CapPassed(engine::SceneTime::time())) ReleaseHold();
}

void AirManController::PlayAttackAnimation() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(IsFlipSprite() ? "AttackFlip" : "Attack");
}

engine::Task<> AirManController::AttackSequence(engine::Ref<BaseEnemyController> target) {
  engine::Ref<AirManController> self(this);
  try {
    // The delay is scaled, so it follows the game's time scale along with the animation started
    // just before it.
    co_await engine::Delay(ATTACK_DELAY_MS, engine::DelayType::Scaled);
    if (!self || !IsAliveHero()) co_return;  // the hold stays until its cap
    if (!_projectilePool) {
      ReleaseHold();
      co_return;
    }
    BaseEnemyController* enemy = target.Get();
    // The chosen enemy may have died during the delay, so the nearest one takes its place. The
    // replacement has to pass the same validity and range tests before anything is fired.
    if (!IsTargetValid(enemy)) enemy = GetNearestEnemy();
    if (!IsTargetValid(enemy)) {
      ReleaseHold();
      co_return;
    }
    // Distance is measured to the base and not to the hero. Without a detection manager the test
    // is skipped and the wind is fired.
    if (DetectionManager* detection = GetDetectionManager(); detection != nullptr && detection->GetDistanceToBase(enemy) > BaseRange) {
      ReleaseHold();
      co_return;
    }
    ExecuteMainAttack(enemy, true, false, false);
    // The order of the conditions matters: attacks are counted only with the skill owned, and they
    // are counted even when the extra amount is 0.
    if (_hasMultiAttackSkill && _airmanAttackCounter.CountAttack() && _multiAttackExtraCount > 0) {
      ExecuteSkinSkillAdditionalAttacks(enemy);
    }
    if (_card.additionalAttacks > 0) ExecuteAdditionalAttacks(engine::Ref<BaseEnemyController>(enemy)).Forget();
    TryTriggerAdditionalAttacks();
  } catch (...) {
    // A fault ends this sequence only; the hold is released by the main wind's end or its cap.
  }
}

// Launches one wind and answers whether it left. A failed main wind releases the hold itself, so
// callers need not; a failed extra wind leaves the hold alone, as it belongs to the main wind
// still in flight.
bool AirManController::ExecuteMainAttack(BaseEnemyController* target, bool isMainProjectile, bool isAdditionalWind,
                                         bool enableSplitField) {
  AirManProjectile* wind = nullptr;
  bool binaryStar = false;
  if (IsTargetValid(target) && _projectilePool) {
    AudioUtils::RequestPlaySFX("airmanattack", 1.0f, BattleRandom().Range(0.9f, 1.1f));
    const engine::Vector2 here = transform()->position();
    const engine::Vector2 at = target->Position();
    // Damage is worked out once, at launch, for the target's current position, and travels with
    // the wind.
    const float damage = CalculateCurrentDamage(_card.damageMultiplier, 0.0f, at).finalDamage;
    // The safe form covers a target standing almost on the hero, where a plain division by the
    // length would fail.
    const engine::Vector2 direction = HeroFacing::SafeNormalized(at - here, 1e-5f);
    pellum::IObjectPool<AirManProjectile>* pool = _projectilePool.get();
    // Additional winds stay out of the binary-star split. For the others the ordinary pool serves
    // as a fallback until the binary-star pool has loaded.
    if (!isAdditionalWind && _card.splitIntoBinaryStarsEnabled) {
      binaryStar = true;
      if (_binaryStarProjectilePool) pool = _binaryStarProjectilePool.get();
    }
    wind = pool->Spawn();
    if (wind != nullptr) {
      // The options are gathered anew for each launch, because a pooled wind may still carry the
      // settings of its previous flight.
      AirManWindOptions options;
      options.jetStreamEnabled = _card.jetStreamEnabled;
      options.whirlpoolOnExpireEnabled = _card.whirlpoolOnExpireEnabled;
      options.disruptDebuffEnabled = disruptDebuffEnabled;
      options.wallReflectionEnabled = wallReflectionEnabled;
      options.vulnerableSpreadEnabled = _chip.vulnerableSpreadEnabled;
      options.ignitedMaxHealthDamageEnabled = _chip.ignitedMaxHealthDamageEnabled;
      options.rangeMultiplier = _card.rangeMultiplier;
      options.rangeIncreaseByDistance = _card.rangeIncreaseByDistance;
      options.jetStreamForce = _card.jetStreamForce;
      options.jetStreamForceMultiplier = _card.jetStreamForceMultiplier;
      options.jetStreamWidthMultiplier = _card.jetStreamWidthMultiplier;
      options.whirlpoolDuration = _card.whirlpoolDuration;
      options.whirlpoolBaseDamageRatio = _card.whirlpoolBaseDamageRatio;
      options.whirlpoolRangeMultiplier = _card.whirlpoolRangeMultiplier;
      options.whirlpoolDamageMultiplier = _card.whirlpoolDamageMultiplier;
      options.whirlpoolTractionMultiplier = _card.whirlpoolTractionMultiplier;
      options.wrathLightningInterval = wrathLightningInterval;
      options.vulnerableEffectBonus = _chip.vulnerableEffectBonus;
      wind->SetCardEffects(options);
      // The split field belongs to the main wind; another wind gets it only when the caller asks,
      // and in both cases the card has to be owned.
      wind->SetSplitEffects((isMainProjectile || enableSplitField) && _card.splitFieldOnExpireEnabled, binaryStar);
      AirManWindLaunch launch;
      launch.owner = this;
      launch.isMainProjectile = isMainProjectile;
      launch.start = here;
      launch.direction = direction;
      launch.damage = damage;
      launch.speed = _projectileSpeed;
      // The three factors multiply: a distance of 5, a card multiplier of 1.2 and a final
      // multiplier of 1.5 give 9.
      launch.maxDistance = _projectileDistance * _card.distanceMultiplier * distanceFinalMultiplier;
      launch.damageInterval = _damageInterval;
      launch.damageRadius = _damageRadius;
      launch.tractionForce = _tractionForce * _card.tractionForceMultiplier;
      wind->LaunchProjectile(launch);
      ++_statistics.winds;
      if (isMainProjectile) ++_statistics.mainWinds;
      if (isAdditionalWind) {
        // Relic scale and growth are set after the launch and only on additional winds, so the
        // main wind keeps its normal size and strength.
        wind->SetAdditionalWindScale(_relicAdditionalWindScale);
        if (_relicGrowthProjectileEnabled) wind->SetRelicGrowthEffect(_relicGrowthRate, _relicGrowthInterval);
      }
      // Only a main wind that really left brings relic winds. Winds launched with isMainProjectile
      // false cannot reach this call, which keeps extra winds from starting more of their own.
      if (isMainProjectile && _relicAdditionalProjectiles >= 1) LaunchRelicWinds(target);
      return true;
    }
  }
  // Reached when the target was invalid or the pool was empty or gave no wind. No wind will report
  // its end, so the hold has to be released here.
  if (isMainProjectile) ReleaseHold();
  return false;
}

// --- targets -----------------------------------------------------------------------------------

BaseEnemyController* AirManController::FindDifferentTarget(const std::vector<BaseEnemyController*>& avoid) {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  // Takes the first match in the order the detection manager gives and compares no distances, so
  // the result need not be the nearest enemy.
  for (BaseEnemyController* enemy : detection->GetEnemiesInRange(BaseRange, CanDetectStealth())) {
    // Avoided enemies are compared by address only and never read, so an entry that has died since
    // does no harm.
    if (IsTargetValid(enemy) && std::find(avoid.begin(), avoid.end(), enemy) == avoid.end()) return enemy;
  }
  return nullptr;
}

BaseEnemyController* AirManController::FindDifferentTarget(const BaseEnemyController* avoid) {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  for (BaseEnemyController* enemy : detection->GetEnemiesInRange(BaseRange, CanDetectStealth())) {
    // A null avoid excludes nobody, and the first valid enemy is returned.
    if (IsTargetValid(enemy) && enemy != avoid) return enemy;
  }
  return nullptr;
}

}  // namespace game
