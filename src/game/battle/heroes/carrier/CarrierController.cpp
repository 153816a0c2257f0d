/*
 * Runs the carrier's attack cycle: a wave of pooled interceptors goes out, and the next attack
 * waits until the active ones are back. ReadHeroData builds the starting numbers and the pool,
 * then ExecuteAttack sets the deployed flag and LaunchWave sends the interceptors out one by one.
 * Wave and relic interceptors live in the active list, whose emptying starts the cooldown; split,
 * echo and V4 ones live in a second list that never delays it. The card setters change shared card
 * state that later launches read. Coroutines check after their waits that the carrier still
 * exists.
 */
#include "game/battle/heroes/carrier/CarrierController.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/carrier/InterceptorProjectile.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroPools.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// The buff ids are what IsBuffActive and the buff rows are asked with; the two smaller numbers
// select the effect type whose value is read.
constexpr int32_t kCarrierHordeFighterBuff = 100008;
constexpr int32_t kCarrierHordeFighter = 9;
constexpr int32_t kCarrierHordeAlienCooldownBuff = 100018;
constexpr int32_t kCarrierHordeAlienTypeCooldown = 19;

// The engine check comes first, so the member call is never made on a pointer that has failed it.
bool CarrierEnemyAlive(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

void CarrierController::OnHeroDataMissing() {
  // ReadHeroData normally ends with the relic set-up, so it is done here for a hero that has no
  // data.
  RLog::LogError(MISSING_DATA_TEXT);
  InitializeRelicSkills();
}

void CarrierController::SetupComponents() {
  UnitController::SetupComponents();
  // An animator that is already assigned is kept; the component lookup only fills an empty
  // reference.
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  SetAnimationTrigger("Idle");
}

// The order decides the numbers: an upgrade replaces the data value, the horde buff then changes
// it, and the chip bonus is added last. With 5 attacks, an active buff and a chip total of 2, the
// result is 5 - 2 + 2 = 5.
void CarrierController::ReadHeroData(const CarrierDataSO& data) {
  int32_t count = data.droneNumber;
  int32_t attacks = data.droneAttackCount;
  float droneCooldown = data.droneCooldown;
  attacks = HeroSetup::UpgradeParameterInteger(EUnitType::Carrier, "droneAttackCount").value_or(attacks);
  droneCooldown = HeroSetup::UpgradeParameter(EUnitType::Carrier, "droneCooldown").value_or(droneCooldown);
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde != nullptr && horde->IsBuffActive(kCarrierHordeFighterBuff)) {
    count += horde->GetBuffValueByEffectType(kCarrierHordeFighter);
    // The buff trades attacks for interceptors, and an interceptor keeps at least one attack: 5
    // becomes 3, while 2 becomes 1 and not 0.
    attacks = std::max(attacks - 2, 1);
  }
  _card.currentInterceptorCount = count;
  _card.currentInterceptorAttacks = attacks;
  _currentDroneSpeed = data.droneSpeed;
  // This is the interval between one interceptor's attacks, handed over by BaseLaunch; the
  // carrier's own wait between waves is BaseCooldown.
  _currentDroneCooldown = std::max(MIN_DRONE_COOLDOWN, droneCooldown);
  _card.currentPulseRadius = data.pulseRadius;
  _droneRange = data.droneRange;
  if (FindBattleService<ChipEffectManager>() != nullptr) {
    // The cast cuts off the fraction, so a total of 1.9 adds one attack and 0.9 adds none.
    const int32_t extra = static_cast<int32_t>(HeroSetup::ChipTotal(EUnitType::Carrier, EChipEffectType::CarrierInterceptorAttackCount));
    if (extra >= 1) _card.currentInterceptorAttacks += extra;
  }
  CalculateBaseDamage(1.0f, 0.0f);
  if (horde != nullptr) {
    const HordeBuffRow rows[] = {
        {kCarrierHordeAlienCooldownBuff, kCarrierHordeAlienTypeCooldown, EHordeBuffRule::ScaleCooldown, &BaseCooldown}};
    HeroSetup::ApplyHordeBuffs(*horde, rows);
  }
  // A missing prefab yields a null pool without a message from InterceptorPool, so the error is
  // logged here. The launch methods check the pool again before they use it.
  _interceptorPool = InterceptorPool();
  if (!_interceptorPrefab) RLog::LogError("인터셉터 프리팹이 설정되지 않았습니다!");
  // An empty result means the skill is not owned, which is kept apart from an owned skill with a
  // bonus of 0: only the flag makes LaunchWave count waves.
  const auto multi = ReadSkinSkillValue(EUnitType::Carrier, ESkinSkillCategoryType::MultiAttackEveryFourth, ESkinSkillValueRead::Sum);
  _hasMultiAttackSkill = multi.has_value();
  _multiAttackBonus = multi.value_or(0);
  _interceptorSpawnCounter = 0;
  // These defaults have to be in place before any relic row is applied. Rank 10 adds to the
  // interceptor count, so without the reset a second read of the hero data could add on top of the
  // old count.
  _relicSpecialInterceptorEnabled = false;
  _relicSpecialInterceptorTriggerInterval = 3;
  _relicSpecialInterceptorTriggerCounter = _relicSpecialInterceptorCount = _relicSpecialInterceptorAttackCount = 0;
  _relicSpecialInterceptorAttackInterval = 1.0f;
  _relicSpecialBulletScale = 1.0f;
  _relicSpecialDamagePercent = 100.0f;
  InitializeSkinSkills();
  LoadInterceptorSkinSprites();
  InitializeRelicSkills();
}

void CarrierController::InitializeSkinSkills() {
  // Both are reset before the early return, so a skill that is no longer present does not stay
  // enabled from an earlier read.
  _interceptorV4SkillEnabled = false;
  _interceptorV4LaunchCounter = 0;
  const auto special = ReadSkinSkillValue(EUnitType::Carrier, ESkinSkillCategoryType::SpecialAttackOnHit, ESkinSkillValueRead::FirstEntry);
  if (!special.has_value()) return;
  _interceptorV4SkillEnabled = true;
  // The floor of 1 means that a configured 0 launches on every counted attack, the same as 1.
  _interceptorV4AttackThreshold = std::max(1, *special);
  if (!_skinSkillEffectConfig) {
    // The loader is registered before the first Load of this asset type. If the load gives
    // nothing, the pulse multiplier below falls back to 1.
    SkinSkillEffectConfigSO::RegisterAssetLoader();
    _skinSkillEffectConfig = engine::AssetDatabase::Default().Load<SkinSkillEffectConfigSO>(SkinSkillEffectConfigSO::RESOURCE_PATH);
  }
  _interceptorV4PulseDamage = _skinSkillEffectConfig ? _skinSkillEffectConfig->V4PulseDamageMultiplier() : 1.0f;
}

void CarrierController::LoadInterceptorSkinSprites() {
  // The old sprites are dropped before any of the early returns, so Ark mode or a missing skin
  // leaves the interceptors with their prefab looks.
  _hasInterceptorSkinSprites = false;
  for (auto& sprite : _interceptorSkinSprites) sprite.reset();
  if (IsArkMode()) return;
  auto* skins = HeroNeighbour<IUnitSkinResourceSource>();
  const auto paths = skins != nullptr ? skins->GetSubObjectStageSprites(EUnitType::Carrier, "Interceptor") : std::nullopt;
  if (!paths) return;
  auto& assets = engine::AssetDatabase::Default();
  // The path index is also the sprite slot, so the path list must not be longer than the sprite
  // array. An empty path leaves its slot empty.
  for (size_t i = 0; i < paths->size(); ++i) {
    if (!(*paths)[i].empty()) _interceptorSkinSprites[i] = assets.Load<engine::Sprite>((*paths)[i]);
    // One loaded sprite is enough to set the flag; HandOverLooks then passes all three slots,
    // including empty ones.
    if (_interceptorSkinSprites[i]) _hasInterceptorSkinSprites = true;
  }
}

// Echo interceptors pass false and so get no skin sprites, but they still receive the ultra energy
// effect.
void CarrierController::HandOverLooks(InterceptorController& interceptor, bool skinSprites) {
  if (skinSprites && _hasInterceptorSkinSprites) {
    interceptor.SetSkinSprites(_interceptorSkinSprites[0], _interceptorSkinSprites[1], _interceptorSkinSprites[2]);
  }
  if (IsUltraEnergyMode()) interceptor.EnableUltraEnergyEffect();
}

std::shared_ptr<pellum::IObjectPool<InterceptorController>> CarrierController::InterceptorPool() {
  if (!_interceptorPrefab) return nullptr;
  IObjectPoolService* pools = HeroPoolService();
  if (pools == nullptr) {
    RLog::LogError("ObjectPoolManager를 찾을 수 없습니다!");
    return nullptr;
  }
  auto pool = pools->GetPool<InterceptorController>(_interceptorPrefab, 10, 50);
  // The prewarm runs on its own and the pool is returned at once, so an interceptor can be
  // requested before the prewarm has finished.
  if (pool) PrewarmPoolsAsync().Forget();
  return pool;
}

// Ten interceptors, then twenty shots of the interceptor template's projectile template (read off
// a prewarmed copy, as the template itself is a builder).
engine::Task<> CarrierController::PrewarmPoolsAsync() {
  // The carrier can be destroyed during the wait. The reference reveals that afterwards, and the
  // prefab is copied to a local so the prewarm does not depend on the member.
  engine::Ref<CarrierController> self(this);
  const Template interceptorPrefab = _interceptorPrefab;
  if (IObjectPoolService* pools = HeroPoolService()) {
    co_await pools->PrewarmPoolAsync<InterceptorController>(interceptorPrefab, INTERCEPTOR_PREWARM_COUNT, 10, 50);
  }
  if (!self) co_return;
  Template projectile;
  // The first interceptor with a projectile template ends the search; if none has one, no shots
  // are prewarmed.
  for (InterceptorController* interceptor : engine::Object::FindObjectsOfType<InterceptorController>(true)) {
    if (interceptor->_projectilePrefab) {
      projectile = interceptor->_projectilePrefab;
      break;
    }
  }
  // The service is asked for again because the pointer from before the wait may no longer be
  // valid.
  IObjectPoolService* pools = HeroPoolService();
  if (projectile && pools != nullptr) pools->PrewarmPoolAsync<InterceptorProjectile>(projectile, PROJECTILE_PREWARM_COUNT).Forget();
}

// Rank 0 assigns the interceptor count and rank 10 adds to it, so rank 0 has to be applied first.
// A count of 2 followed by an extra 1 gives 3; in the reverse order the assignment would leave 2.
void CarrierController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  switch (row.rank) {
    case 0:
      _relicSpecialInterceptorEnabled = true;
      _relicSpecialInterceptorTriggerInterval = engine::SaturateFloatToInt32(row.arg1);
      _relicSpecialInterceptorCount = engine::BoundLoopCount(engine::SaturateFloatToInt32(row.arg2));
      _relicSpecialInterceptorAttackInterval = row.arg3;
      _relicSpecialInterceptorAttackCount = engine::SaturateFloatToInt32(row.arg4);
      break;
    case 5:
      // The argument is a percentage on top of the normal size: 50 gives a scale of 1.5. The
      // damage argument is stored as a percentage and passed on unchanged.
      _relicSpecialBulletScale = 1.0f + row.arg1 / 100.0f;
      _relicSpecialDamagePercent = row.arg2;
      break;
    case 10:
      // The sum is made in 64 bits, so two large counts cannot overflow before BoundLoopCount
      // limits the result.
      _relicSpecialInterceptorCount =
          engine::BoundLoopCount(int64_t{_relicSpecialInterceptorCount} + engine::SaturateFloatToInt32(row.arg1));
      break;
    default: break;
  }
}

void CarrierController::StartBehavior() {
  UnitController::StartBehavior();
  if (!IsInitialized()) return;
  // A carrier left of x = 0 is mirrored; one at exactly 0 is not. Of the two overlays, only the
  // one that matches the side is shown.
  const bool flip = transform()->position().x < 0.0f;
  if (flip) {
    for (engine::SpriteRenderer* sprite : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetFlipX(true);
  }
  if (engine::GameObject* overlay = _flipOverlay.Get()) overlay->SetActive(flip);
  if (engine::GameObject* overlay = _nonFlipOverlay.Get()) overlay->SetActive(!flip);
}

void CarrierController::SetAnimationTrigger(const char* name) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  // A failing trigger is only logged. LaunchWave calls this in the middle of a wave, and an
  // exception here would otherwise end that wave.
  try {
    animator->SetTrigger(name);
  } catch (const std::exception& error) {
    RLog::LogError(std::string("애니메이션 상태 변경 실패: ") + error.what());
  }
}

// This range is given to the interceptors and used for the echo target search, while waves look
// for enemies within BaseRange. In ultra energy mode a drone range of 4 becomes 6.
float CarrierController::AttackRange() const { return IsUltraEnergyMode() ? _droneRange * 1.5f : _droneRange; }

// --- the attack cycle --------------------------------------------------------------------------

bool CarrierController::CanAttack() const { return IsAlive() && !_interceptorsDeployed && CanAttackNow(); }

void CarrierController::ExecuteAttack(BaseEnemyController* target) {
  if (!CanAttack() || _interceptorsDeployed) return;
  // The flag must be set before the launch, since LaunchWave clears it again when no enemy is in
  // range. Until it is cleared, CanAttack refuses another main wave.
  _interceptorsDeployed = true;
  SetState(EUnitState::Attacking);
  AttackTarget(target);
}

// The given target is not used, because LaunchWave picks its own after the wind-up.
void CarrierController::AttackTarget(BaseEnemyController* target) {
  (void)target;
  // Only main waves are counted here. Extra waves call LaunchWave directly and so share the odd or
  // even count of the latest main wave.
  ++_launchCount;
  LaunchWave(true, true).Forget();
  NotifyAttackToHordeDungeon();
}

int32_t CarrierController::StartStageForLaunch() {
  // Odd launches, including the first, start at stage 1. On even ones each interceptor rolls for
  // itself: with a chance of 0.3 it starts at stage 3 in 30% of cases, otherwise at stage 2 if
  // that card is active, else at stage 1.
  if (_launchCount % 2 == 1) return 1;
  if (_card.stage3PeriodicLaunch && BattleRandom().Range(0.0f, 1.0f) < _card.stage3LaunchChance) return 3;
  if (_card.stage2PeriodicLaunch) return 2;
  return 1;
}

// A main wave owns the deployed flag and the unit state; an extra wave leaves both alone, as the
// main wave's interceptors may still be out. mayRoll is handed on to the roll for further waves at
// the end.
engine::Task<> CarrierController::LaunchWave(bool mainWave, bool mayRoll) {
  engine::Ref<CarrierController> self(this);
  DetectionManager* detection = GetDetectionManager();
  std::vector<BaseEnemyController*> inRange;
  if (detection != nullptr) inRange = detection->GetEnemiesInRange(BaseRange, false);
  if (inRange.empty()) {
    if (mainWave) {
      _interceptorsDeployed = false;
      SetState(EUnitState::Idle);
    }
    co_return;
  }
  SetAnimationTrigger("Attack");
  co_await engine::Delay(WAVE_ATTACK_WAIT_MS, engine::DelayType::Scaled);
  // The carrier may have been destroyed or killed during the wait. The reference is tested first
  // because IsAlive needs a living object.
  if (!self || !IsAlive()) co_return;
  int32_t bonus = 0;
  // The counter advances once per wave, not per interceptor, and both main and extra waves count.
  if (_hasMultiAttackSkill && ++_interceptorSpawnCounter >= EveryFourthCounter::EVERY) {
    _interceptorSpawnCounter = 0;
    bonus = _multiAttackBonus;
  }
  // With a count of 3, a bonus of 1 and 2 stored from returns, six interceptors go out. The stored
  // ones are spent by the first wave that gets this far.
  const int32_t total = _card.currentInterceptorCount + bonus + _additionalInterceptors;
  if (_additionalInterceptors >= 1) _additionalInterceptors = 0;
  detection = GetDetectionManager();
  BaseEnemyController* first = detection != nullptr ? detection->GetNearestEnemy(BaseRange, false) : nullptr;
  if (first == nullptr && CarrierEnemyAlive(inRange.front())) first = inRange.front();
  // The target is kept as a reference over the launch gaps, so one destroyed in between reads as
  // null instead of leaving a stale pointer.
  engine::Ref<BaseEnemyController> firstTarget(first);
  AudioUtils::RequestPlaySFX("CarrierAttack", 1.0f, 1.0f);
  ++_statistics.waves;
  const size_t before = _activeInterceptors.size();
  for (int32_t i = 0; i < total; ++i) {
    // When the target dies between two launches, the rest of the wave gets the nearest enemy. With
    // none left, the interceptors still go out, without a first target.
    if (!CarrierEnemyAlive(firstTarget.Get())) {
      detection = GetDetectionManager();
      firstTarget = engine::Ref<BaseEnemyController>(detection != nullptr ? detection->GetNearestEnemy(BaseRange, false) : nullptr);
    }
    const float angle = BattleRandom().Range(-LAUNCH_ANGLE_LIMIT, LAUNCH_ANGLE_LIMIT);
    LaunchInterceptor(firstTarget.Get(), angle, StartStageForLaunch(), _card.currentInterceptorAttacks);
    // The gap lies between launches only; nothing is waited after the last one.
    if (i + 1 < total) {
      co_await engine::Delay(WAVE_LAUNCH_GAP_MS, engine::DelayType::Scaled);
      if (!self || !IsAlive()) co_return;
    }
  }
  // If no interceptor went out, there is no return to clear the flag, so it is cleared here. No
  // attack time is set, so this path does not start the cooldown.
  if (mainWave && _activeInterceptors.size() == before) {
    _interceptorsDeployed = false;
    SetState(EUnitState::Idle);
  }
  // Main and extra waves both count. With an interval of 3, relic interceptors join the third,
  // sixth and ninth wave; an interval of 1 or less adds them to every wave.
  if (_relicSpecialInterceptorEnabled && ++_relicSpecialInterceptorTriggerCounter >= _relicSpecialInterceptorTriggerInterval) {
    _relicSpecialInterceptorTriggerCounter = 0;
    LaunchRelicInterceptors(firstTarget.Get());
  }
  co_await engine::Delay(WAVE_FINAL_WAIT_MS, engine::DelayType::Scaled);
  if (!self || !IsAlive()) co_return;
  SetAnimationTrigger("Idle");
  TryTriggerAdditionalWaves(mayRoll);
}

// With an expected 0.5 extra waves per wave, the chain adds 0.5 + 0.25 + 0.125 and so on, about
// one extra wave on average.
void CarrierController::TryTriggerAdditionalWaves(bool mayRoll) {
  AdditionalAttackPolicy policy;
  policy.firstWaitMs = EXTRA_WAVE_FIRST_WAIT_MS;
  policy.gapMs = [] { return EXTRA_WAVE_GAP_MS; };
  policy.gapAfterLast = true;
  // The extra waves end with the same roll while that keeps their chains finite: at one extra
  // wave per wave or more on average, each wave would start more without end.
  const bool extraWavesRoll = AdditionalAttackOnAttack::ExpectedExtraAttacks(EUnitType::Carrier) < 1.0f;
  // A count that finds no enemy in range goes on at once, without the gap.
  std::function<bool()> attack = [this, extraWavesRoll] {
    // The enemy is searched for when each extra wave is due, since earlier waves may have emptied
    // the range. The result tells the caller whether a wave was started.
    DetectionManager* detection = GetDetectionManager();
    BaseEnemyController* nearest = detection != nullptr ? detection->GetNearestEnemy(BaseRange, false) : nullptr;
    if (!CarrierEnemyAlive(nearest)) return false;
    LaunchWave(false, extraWavesRoll).Forget();
    return true;
  };
  _chipWaves.TryTriggerOnTargets(*this, EUnitType::Carrier, policy, std::move(attack), mayRoll).Forget();
}

InterceptorLaunch CarrierController::BaseLaunch(BaseEnemyController* target, float angle) const {
  InterceptorLaunch launch;
  // The launch data holds a non-const carrier pointer, while this builder is const; the cast
  // bridges the two.
  launch.carrier = const_cast<CarrierController*>(this);
  // A dead or missing target becomes null, so callers can pass whatever they have.
  launch.firstTarget = CarrierEnemyAlive(target) ? target : nullptr;
  launch.attackCount = _card.currentInterceptorAttacks;
  launch.moveSpeed = _currentDroneSpeed;
  launch.launchAngle = angle;
  launch.unitRace = UnitRace();
  launch.attackRange = AttackRange();
  launch.attackInterval = _currentDroneCooldown;
  launch.priorityTargeting = GetPriorityTargetSetting();
  return launch;
}

InterceptorOptions CarrierController::WaveOptions() const {
  InterceptorOptions o;
  o.pulseWaveOnFirstAttack = _card.pulseWaveOnFirstAttack;
  o.pulseWaveOnLastAttack = _card.pulseWaveOnLastAttack;
  o.pulseSlowEffectEnabled = _card.pulseSlowEffectEnabled;
  o.evolveToStage2After = evolveToStage2After;
  o.evolveToStage3After = evolveToStage3After;
  o.splitOnKillEnabled = _card.splitOnKillEnabled;
  o.splitTargetStage = _card.splitTargetStage;
  o.damageStackEnabled = _card.damageStackEnabled;
  o.damageStackPerAttack = _card.damageStackPerAttack;
  o.additionalProjectilesPerAttack = _card.additionalProjectiles;
  // The count is copied only when there is a chance to split; otherwise both fields keep their
  // defaults.
  if (_card.splitProjectilesOnHitChance > 0.0f) {
    o.splitProjectilesOnHitChance = _card.splitProjectilesOnHitChance;
    o.splitProjectilesCount = std::max(1, _card.splitProjectilesCount);
  }
  return o;
}

// Returns null when nothing could be launched, and the wave simply goes on with its next
// interceptor. The attack count is passed separately and replaces the one set by BaseLaunch.
InterceptorController* CarrierController::LaunchInterceptor(BaseEnemyController* target, float launchAngle, int32_t startStage,
                                                            int32_t attacks) {
  if (!engine::IsAlive(gameObject())) return nullptr;
  if (!_interceptorPrefab) {
    RLog::LogError("인터셉터 프리팹이 설정되지 않았습니다!");
    return nullptr;
  }
  if (!_interceptorPool) {
    RLog::LogError("인터셉터 풀이 초기화되지 않았습니다!");
    return nullptr;
  }
  InterceptorController* interceptor = _interceptorPool->Spawn();
  if (interceptor == nullptr) {
    RLog::LogError("인터셉터 풀에서 오브젝트를 가져올 수 없습니다!");
    return nullptr;
  }
  interceptor->transform()->SetPosition(transform()->position());
  InterceptorLaunch launch = BaseLaunch(target, launchAngle);
  launch.attackCount = attacks;
  interceptor->Initialize(launch);
  HandOverLooks(*interceptor, true);
  interceptor->SetInitialStage(startStage);
  interceptor->SetOptions(WaveOptions());
  // From here on the interceptor holds back the cooldown, which starts only when this list is
  // empty.
  _activeInterceptors.emplace_back(interceptor);
  ++_statistics.interceptors;
  return interceptor;
}

void CarrierController::LaunchRelicInterceptors(BaseEnemyController* target) {
  if (_relicSpecialInterceptorCount < 1 || !_interceptorPool) return;
  for (int32_t i = 0; i < _relicSpecialInterceptorCount; ++i) {
    // A single interceptor flies straight. With two, the first goes to the negative side and the
    // second to the positive side.
    const float angle = _relicSpecialInterceptorCount == 1 ? 0.0f : (i == 0 ? -RELIC_SIDE_ANGLE : RELIC_SIDE_ANGLE);
    InterceptorController* interceptor = _interceptorPool->Spawn();
    if (interceptor == nullptr) return;
    interceptor->transform()->SetPosition(transform()->position());
    InterceptorLaunch launch = BaseLaunch(target, angle);
    launch.attackCount = _relicSpecialInterceptorAttackCount;
    interceptor->Initialize(launch);
    // Relic interceptors start from default options and take only the extra projectiles, so
    // pulses, splitting and damage stacks from cards do not apply to them.
    InterceptorOptions options;
    options.additionalProjectilesPerAttack = _card.additionalProjectiles;
    interceptor->SetOptions(options);
    interceptor->SetSpecialInterceptorMode(_relicSpecialBulletScale, _relicSpecialDamagePercent, _relicSpecialInterceptorAttackInterval);
    _activeInterceptors.emplace_back(interceptor);
    ++_statistics.relicInterceptors;
  }
}

// Makes split and echo interceptors, which do not delay the cooldown. Only an echo uses
// firstTarget; when that is dead or null, it takes the enemy nearest to its spawn position. A
// plain split starts without a target.
InterceptorController* CarrierController::SpawnManagedInterceptor(engine::Vector2 position, int32_t startStage, bool echo,
                                                                  const engine::Vector2* returnPosition, BaseEnemyController* firstTarget) {
  if (!_interceptorPool) return nullptr;
  InterceptorController* interceptor = _interceptorPool->Spawn();
  if (interceptor == nullptr) return nullptr;
  interceptor->transform()->SetPosition(position);
  BaseEnemyController* first = nullptr;
  if (echo) {
    first = CarrierEnemyAlive(firstTarget) ? firstTarget : nullptr;
    if (first == nullptr) {
      if (DetectionManager* detection = GetDetectionManager()) first = detection->GetNearestEnemyFromPosition(position, AttackRange(), false);
    }
  }
  interceptor->Initialize(BaseLaunch(first, 0.0f));
  if (echo) interceptor->MarkAsEchoInterceptor();
  HandOverLooks(*interceptor, !echo);
  if (returnPosition != nullptr) interceptor->SetReturnPosition(*returnPosition);
  interceptor->SetInitialStage(startStage);
  InterceptorOptions options;
  if (echo) {
    options = WaveOptions();
    // Splitting is turned off so that an echo born from a split cannot split again.
    // SpawnEchoInterceptorAt turns it back on for the first generation only.
    options.splitOnKillEnabled = false;
  } else {
    options.damageStackEnabled = _card.damageStackEnabled;
    options.damageStackPerAttack = _card.damageStackPerAttack;
    options.additionalProjectilesPerAttack = _card.additionalProjectiles;
  }
  interceptor->SetOptions(options);
  interceptor->SetAsSplitInterceptor();
  _splitInterceptors.emplace_back(interceptor);
  interceptor->PlaySplitEffect();
  return interceptor;
}

// --- returns -----------------------------------------------------------------------------------

void CarrierController::OnInterceptorReturned(InterceptorController& interceptor) {
  // The chance is a fraction here, so 0.3 passes on about 30% of returns. The stored extras are
  // capped and wait for the next wave.
  if (_card.addInterceptorOnReturn && BattleRandom().Range(0.0f, 1.0f) < _card.returnAddChance) {
    _additionalInterceptors = std::min(MAX_ADDITIONAL_INTERCEPTORS, _additionalInterceptors + 1);
  }
  std::erase_if(_activeInterceptors, [&](const engine::Ref<InterceptorController>& i) { return i.Get() == &interceptor; });
  // Relic interceptors are in the same list, so they too must be back before the cooldown starts.
  if (_interceptorsDeployed && _activeInterceptors.empty()) ApplyCooldownAfterAllInterceptorsReturn();
}

void CarrierController::OnSplitInterceptorReturned(InterceptorController& interceptor) {
  std::erase_if(_splitInterceptors, [&](const engine::Ref<InterceptorController>& i) { return i.Get() == &interceptor; });
}

void CarrierController::ApplyCooldownAfterAllInterceptorsReturn() {
  _interceptorsDeployed = false;
  SetState(EUnitState::Idle);
  // The cooldown runs from the last return, not from the launch: a wave sent at 10 s whose last
  // interceptor is back at 16 s starts its cooldown at 16 s.
  SetLastAttackTime(engine::SceneTime::time());
}

void CarrierController::ForceCleanupAllInterceptors() {
  for (InterceptorList* list : {&_activeInterceptors, &_splitInterceptors}) {
    // The member list is emptied before the clean-up and a copy is walked, so a return callback
    // that erases from the member list cannot disturb the loop.
    InterceptorList copy = *list;
    list->clear();
    for (auto it = copy.rbegin(); it != copy.rend(); ++it) {
      if (InterceptorController* interceptor = it->Get()) interceptor->ForceCleanup();
    }
  }
  // The carrier becomes ready again without a new attack time, unlike after a normal return of the
  // wave.
  if (_interceptorsDeployed) {
    _interceptorsDeployed = false;
    SetState(EUnitState::Idle);
  }
}

void CarrierController::UpdateUnitSpecific() {
  // A pooled interceptor still exists after its return, so a live reference is not enough; IsInUse
  // tells whether it is still flying.
  std::erase_if(_activeInterceptors, [](const engine::Ref<InterceptorController>& i) { return !i || !i->IsInUse(); });
  std::erase_if(_splitInterceptors, [](const engine::Ref<InterceptorController>& i) { return !i || !i->IsInUse(); });
}

void CarrierController::OnForceStop() { ForceCleanupAllInterceptors(); }

void CarrierController::Cleanup() { ForceCleanupAllInterceptors(); }

// --- extras ------------------------------------------------------------------------------------

void CarrierController::OnInterceptorAttack(engine::Vector2 shotPosition) {
  // This chance is in percent and rolled from 0 to 100, unlike the fractional chances for returns
  // and stage 3.
  if (!_card.wrathLightningOnAttackEnabled || BattleRandom().Range(0.0f, 100.0f) > _card.wrathLightningAttackChance) return;
  if (auto* thor = HeroPartner<IWrathLightningPartner>()) {
    thor->CreateWrathLightningAtPosition(shotPosition);
    ++_statistics.wrathLightnings;
  }
}

void CarrierController::CountV4InterceptorAttack() {
  if (!_interceptorV4SkillEnabled) return;
  // The count is shared by the whole carrier. With a threshold of 10, the tenth call launches one
  // interceptor and counting starts again at 0.
  if (++_interceptorV4LaunchCounter < _interceptorV4AttackThreshold) return;
  _interceptorV4LaunchCounter = 0;
  LaunchV4Interceptor();
}

void CarrierController::LaunchV4Interceptor() {
  if (!_interceptorPool || !engine::IsAlive(gameObject())) return;
  DetectionManager* detection = GetDetectionManager();
  BaseEnemyController* first = nullptr;
  // The nearest enemy is asked for only when one is in range; without a target the interceptor is
  // launched all the same.
  if (detection != nullptr && !detection->GetEnemiesInRange(BaseRange, false).empty()) first = detection->GetNearestEnemy(BaseRange, false);
  InterceptorController* interceptor = _interceptorPool->Spawn();
  if (interceptor == nullptr) return;
  interceptor->transform()->SetPosition(transform()->position());
  interceptor->Initialize(BaseLaunch(first, BattleRandom().Range(-LAUNCH_ANGLE_LIMIT, LAUNCH_ANGLE_LIMIT)));
  HandOverLooks(*interceptor, true);
  interceptor->MarkAsV4Interceptor(_interceptorV4PulseDamage, 1);
  InterceptorOptions options = WaveOptions();
  // The card's pulse options are switched off, as this interceptor gets its own pulse damage
  // through MarkAsV4Interceptor. The other wave options stay.
  options.pulseWaveOnFirstAttack = options.pulseWaveOnLastAttack = options.pulseSlowEffectEnabled = false;
  interceptor->SetOptions(options);
  _splitInterceptors.emplace_back(interceptor);
  ++_statistics.skinSkillInterceptors;
}

// A split echo hands its own return position to the new one; a plain split passes null and sets
// none.
void CarrierController::OnInterceptorSplit(InterceptorController& interceptor, engine::Vector2 killPosition) {
  const bool echo = interceptor.IsEchoInterceptor();
  const engine::Vector2 back = interceptor.ReturnPosition();
  if (SpawnManagedInterceptor(killPosition, _card.splitTargetStage, echo, echo ? &back : nullptr, nullptr) != nullptr) {
    ++_statistics.splitInterceptors;
  }
}

bool CarrierController::SpawnEchoInterceptorAt(engine::Vector2 spawnPosition, engine::Vector2 returnPosition, BaseEnemyController* firstTarget) {
  InterceptorController* echo = SpawnManagedInterceptor(spawnPosition, 1, true, &returnPosition, firstTarget);
  if (echo == nullptr) return false;
  // This echo may split on a kill, but the ones it produces have splitting disabled, so the chain
  // ends after one generation.
  if (_card.splitOnKillEnabled) {
    InterceptorOptions options = echo->Options();
    options.splitOnKillEnabled = true;
    options.splitTargetStage = _card.splitTargetStage;
    echo->SetOptions(options);
  }
  ++_statistics.echoInterceptors;
  return true;
}

void CarrierController::FirePulseFromPosition(engine::Vector2 position, engine::Vector2 direction) {
  IObjectPoolService* pools = HeroPoolService();
  if (!_pulseProjectilePrefab || pools == nullptr) return;
  try {
    auto pool = pools->GetPool<PulseProjectile>(_pulseProjectilePrefab);
    PulseProjectile* pulse = pool ? pool->Spawn() : nullptr;
    if (pulse == nullptr) return;
    // Without a damage manager the pulse is still fired, with the default damage values.
    DamageResult damage;
    if (auto* calculation = FindBattleService<DamageCalculationManager>()) {
      damage = calculation->CalculateUnitDamage(EUnitType::Carrier, CommonDamagePercentageModifier, 0.0f, position);
    }
    // A pulse deals a quarter of the unit's damage: 200 becomes 50. Both fields are scaled before
    // Initialize, which also receives the final damage as a separate argument.
    damage.baseDamage *= 0.25f;
    damage.finalDamage *= 0.25f;
    pulse->Initialize(_card.pulseSlowEffectEnabled, UnitRace(), damage, position, direction, damage.finalDamage);
    ++_statistics.pulses;
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[CarrierController] 외부 펄스 발사 실패: ") + error.what());
  }
}

// --- card setters ------------------------------------------------------------------------------

void CarrierController::ModifyCooldown(float amount) { BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown + amount); }

// The value is a difference, not a new count, and the result stays at 1 or more: 3 with -5 gives
// 1. A wave fixes its total before its first launch, so a later change counts from the next wave.
void CarrierController::ModifyInterceptorCount(int32_t value) {
  _card.currentInterceptorCount = std::max(1, _card.currentInterceptorCount + value);
}

// Unlike the count, this is read at each launch, so a change in the middle of a wave already
// applies to its remaining interceptors.
void CarrierController::ModifyInterceptorAttacks(int32_t value) {
  _card.currentInterceptorAttacks = std::max(1, _card.currentInterceptorAttacks + value);
}

void CarrierController::EnableAddInterceptorOnReturn(float chance) {
  _card.addInterceptorOnReturn = true;
  // Cards give percent and the roll runs from 0 to 1, so 30 is stored as 0.3.
  _card.returnAddChance = chance / 100.0f;
}

void CarrierController::EnableStage3PeriodicLaunch(float chance) {
  _card.stage3PeriodicLaunch = true;
  _card.stage3LaunchChance = chance / 100.0f;
}

void CarrierController::EnableInterceptorSplitOnKill(int32_t targetStage) {
  _card.splitOnKillEnabled = true;
  // Stages run from 1 to 3, so 0 becomes 1 and 5 becomes 3.
  _card.splitTargetStage = std::clamp(targetStage, 1, 3);
}

void CarrierController::EnableInterceptorDamageStack(float stackPercentPerAttack) {
  _card.damageStackPerAttack = stackPercentPerAttack;
  _card.damageStackEnabled = true;
}

void CarrierController::EnableInterceptorWrathLightning(float attackChance) {
  // Kept in percent, because OnInterceptorAttack rolls from 0 to 100; dividing it here would make
  // the effect a hundred times rarer.
  _card.wrathLightningAttackChance = attackChance;
  _card.wrathLightningOnAttackEnabled = true;
}

void CarrierController::EnableSplitProjectilesOnHit(float chance, int32_t splitCount) {
  _card.splitProjectilesCount = std::max(1, splitCount);
  // This chance must already be a fraction. Nothing is divided here, so a caller passing 30 for
  // 30% would end up with 1, a certain split.
  _card.splitProjectilesOnHitChance = std::clamp(chance, 0.0f, 1.0f);
}

}  // namespace game
