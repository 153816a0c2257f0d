/*
 * Runs a laser hero's attack from aiming to cooldown. Initialisation copies the hero's data row
 * into the card state and base stats, then layers horde buffs, chips, skin skills and relics over
 * it in an order that matters. An attack passes from the target search through AttackTarget into
 * the StartLaser coroutine, which winds up, launches the lasers and the damage loop as separate
 * tasks, waits out the duration and closes through EndAttack. _isLaserActive keeps attacks from
 * overlapping, and _attackGeneration lets a task that resumes late notice that its attack is no
 * longer the current one.
 */
#include "game/battle/heroes/ArchonController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/util/RLog.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// Distances from muzzle to target at or below this count as zero when aiming, so the offset is
// never divided by a near-zero length.
constexpr float kDirectionEpsilon = 1e-5f;

// Horde buffs the Archon reads at start, and the effect types whose values they carry.
constexpr int32_t kHordeBuffAncientCooldown = 100017;
// Consulted twice: it shortens the cooldown by its own value and cuts the laser duration by a
// fixed quarter.
constexpr int32_t kHordeBuffZeusCooldown = 100002;
constexpr int32_t kHordeBuffDragonDuration = 100022;
constexpr int32_t kHordeBuffSnowmanWidth = 100023;
constexpr int32_t kHordeBuffZeusWidth = 100003;
constexpr int32_t kHordeBuffBounce = 100021;
constexpr int32_t kHordeZeusCooldown = 3;
constexpr int32_t kHordeZeusWidth = 4;
constexpr int32_t kHordeAncientTypeCooldown = 18;
constexpr int32_t kHordeHeroZeusBounceCount = 22;
constexpr int32_t kHordeZeusDragonDuration = 23;
constexpr int32_t kHordeZeusSnowmanWidth = 24;

// Hashed once at start-up, so state changes don't hash the parameter names again.
const int32_t IsCastingHash = engine::Animator::StringToHash("IsCasting");
const int32_t IsAttackingHash = engine::Animator::StringToHash("IsAttacking");



// Returns the raw percent, such as 20 for 20 %; callers divide by 100 themselves.
float HordePercent(IHordeDungeonService& horde, int32_t effectType) {
  return static_cast<float>(horde.GetBuffValueByEffectType(effectType));
}

}  // namespace

// --- record free lists -------------------------------------------------------------------------

namespace {
// Rent reuses the most recently returned record and grows the storage only when none is free.
// Growing a deque at its end leaves references to existing elements valid, so rented pointers
// survive later rents. Nothing here locks, and a record must be returned only once: a second entry
// in `free` would hand the same record to two renters.
template <class T>
struct RecordFreeList {
  std::deque<T> storage;  // stable addresses for the process's life
  std::vector<T*> free;
  T* Rent() {
    if (!free.empty()) {
      T* record = free.back();
      free.pop_back();
      return record;
    }
    return &storage.emplace_back();
  }
};
RecordFreeList<ArchonController::ActiveLaser>& SegmentRecords() {
  static RecordFreeList<ArchonController::ActiveLaser> records;
  return records;
}
RecordFreeList<ArchonController::ActiveSweepingLaser>& SweepingRecords() {
  static RecordFreeList<ArchonController::ActiveSweepingLaser> records;
  return records;
}
}  // namespace

ArchonController::ActiveLaser* ArchonController::ActiveLaser::Rent() { return SegmentRecords().Rent(); }

// Drops the references and the optional overrides before the record becomes rentable again.
// Positions, times and laserType keep their old values, so whoever rents the record has to set
// them.
void ArchonController::ActiveLaser::Return(ActiveLaser* laser) {
  if (laser == nullptr) return;
  laser->line = {};
  laser->gravityLine = {};
  laser->customDuration.reset();
  laser->customDamageMultiplier.reset();
  laser->hasSingleHitSet = false;
  laser->singleHitEnemies.Clear();
  SegmentRecords().free.push_back(laser);
}

ArchonController::ActiveSweepingLaser* ArchonController::ActiveSweepingLaser::Rent() {
  return SweepingRecords().Rent();
}

// Only the line and isActive are reset. Angles, times, positions and wasHittingWall still hold the
// previous sweep's values until the next user writes them.
void ArchonController::ActiveSweepingLaser::Return(ActiveSweepingLaser* laser) {
  if (laser == nullptr) return;
  laser->line = {};
  laser->isActive = false;
  SweepingRecords().free.push_back(laser);
}

// --- engine hooks ------------------------------------------------------------------------------

void ArchonController::Update() {
  // The per-frame work covers lifetimes and sweep movement. The regular damage tick is paced
  // separately, by the loop in ProcessContinuousDamage.
  UnitController::Update();
  UpdateLaserLifetimes();
  UpdateAllSweepingLasers();
}

void ArchonController::OnDestroy() {
  UnitController::OnDestroy();
  // Makes every suspended attack stale: a StartLaser that resumes afterwards takes back its proc
  // lasers but leaves the laser flag and the animation alone, and the damage loop's condition
  // fails.
  ++_attackGeneration;
  _isLaserActive = false;
  ClearAllActiveLasers();
  ClearLineRendererPool();
  DestroyConnectEffects();
  ClearAttackState();
  _gravityBeamLines.clear();
  _recentRefractionTargets.clear();
  _recentRefractionTargetExpireTimes.clear();
  _animator = {};
}

// Runs at the start of each attack and on destruction, so neither hit records nor cached debuff
// controllers carry over from one attack to the next.
void ArchonController::ClearAttackState() {
  _hitEnemies.clear();
  _hitEnemiesSet.Clear();
  _hitEnemiesThisFrame.Clear();
  _hitEnemiesThisFrameList.clear();
  _mainLaserHitEnemiesThisAttack.Clear();
  _debuffControllerCache.Clear();
}

// The engine check comes first, and short-circuiting keeps the member call away from a pointer
// that failed it.
bool ArchonController::IsLivingEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->IsAlive();
}

// Defined here because the header only forward-declares BaseEnemyController, while the Nearest
// template there needs an enemy's position.
engine::Vector2 ArchonController::EnemyPosition(const BaseEnemyController* enemy) { return enemy->Position(); }

// Human stands in until InitializeAsync has stored the data row.
EUnitRaceType ArchonController::UnitRace() const {
  return _archonData != nullptr ? _archonData->unitRaceType : EUnitRaceType::Human;
}

// --- start -------------------------------------------------------------------------------------

engine::Task<> ArchonController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  auto archon = std::dynamic_pointer_cast<const ArchonDataSO>(unitData);
  // A row of another type, or a null one, stops here, before the base initialisation runs.
  if (archon == nullptr) {
    RLog::LogError("ArchonDataSO를 찾을 수 없습니다!");
    co_return;
  }
  // Stored before the base initialisation is awaited, so overrides that read the row, such as
  // UnitRace, already find it. The cast made a second shared owner, so unitData is still intact
  // for the move below.
  _archonData = std::move(archon);
  co_await UnitController::InitializeAsync(std::move(unitData), slotIndex);
}

// Each modifier works in place on a value copied from the row, so every copy has to precede its
// modifiers. Without a row the stats keep their defaults, but components, detection range, skins
// and relics are still set up.
engine::Task<> ArchonController::InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> /*unitData*/) {
  CalculateBaseDamage(1.0f, 0.0f);
  if (_archonData != nullptr) {
    const ArchonDataSO& data = *_archonData;
    BaseCooldown = data.cooldown;
    BaseRange = data.range;
    ApplyHordeCooldownBuffs();
    _laserLength = 100.0f;
    _card.lineDuration = ReadLevelDuration(data.duration);
    ApplyHordeDurationBuffs();
    // Chip seconds are added after the horde factors and are not scaled by them: 2 s with the 0.75
    // factor and a 0.5 s chip gives 2.0 s, where the reverse order would give 1.875 s.
    ApplyChipEffects();
    _card.sweepingLaserCount = 0;
    _reflectionDelay = 0.05f;
    _card.maxReflections = data.maxBounceCount;
    _damageInterval = data.damageInterval;
    _card.laserWidth = data.width;
    // Placed after the width, the reflection count and the cooldown are set, because it changes
    // all three.
    ApplyHordeWidthBuffs();
  }
  _card.ruptureEffectChance = 0.0f;
  SetupComponents();
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
  ReadSkinSkills();
  // Relic rank 0 scales _damageInterval in place, so the relics follow the copying of the row's
  // interval.
  InitializeRelicSkills();
  return engine::CompletedTask();
}

std::optional<std::string> ArchonController::UpgradeDurationParameter() const {
  return HeroSetup::UpgradeParameterText(EUnitType::Archon, "duration");
}

// Missing text, text that doesn't parse and values not above zero all fall back to the row. The
// test is written as !(value > 0) so that a NaN is refused as well.
float ArchonController::ReadLevelDuration(float rowDuration) const {
  std::optional<std::string> text = UpgradeDurationParameter();
  if (!text) return rowDuration;
  std::optional<float> value = HeroSetup::ParseDecimal(*text);
  // A level without a usable duration keeps the row's: a laser of no time would end its attack
  // before its first tick.
  if (!value || !(*value > 0.0f)) return rowDuration;
  return *value;
}

void ArchonController::ApplyHordeCooldownBuffs() {
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde == nullptr) return;
  if (horde->IsBuffActive(kHordeBuffAncientCooldown)) {
    BaseCooldown *= 1.0f - HordePercent(*horde, kHordeAncientTypeCooldown) / 100.0f;
  }
  if (horde->IsBuffActive(kHordeBuffZeusCooldown)) {
    const float v = HordePercent(*horde, kHordeZeusCooldown);
    if (v > 0.0f) BaseCooldown *= 1.0f - v / 100.0f;
  }
}

void ArchonController::ApplyHordeDurationBuffs() {
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde == nullptr) return;
  // A fixed factor that doesn't depend on the buff's value. A 2 s laser drops to 1.5 s, and a 20 %
  // duration buff then brings it to 1.8 s.
  if (horde->IsBuffActive(kHordeBuffZeusCooldown)) _card.lineDuration *= 0.75f;
  if (horde->IsBuffActive(kHordeBuffDragonDuration)) {
    const float v = HordePercent(*horde, kHordeZeusDragonDuration);
    if (v > 0.0f) _card.lineDuration *= 1.0f + v / 100.0f;
  }
}

void ArchonController::ApplyHordeWidthBuffs() {
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde == nullptr) return;
  if (horde->IsBuffActive(kHordeBuffSnowmanWidth)) {
    const float v = HordePercent(*horde, kHordeZeusSnowmanWidth);
    if (v > 0.0f) _card.laserWidth *= 1.0f + v / 100.0f;
  }
  if (horde->IsBuffActive(kHordeBuffZeusWidth)) {
    const float v = HordePercent(*horde, kHordeZeusWidth);
    if (v > 0.0f) {
      _card.laserWidth *= 1.0f + v / 100.0f;
      // The price of the wider laser: a 4 s cooldown becomes 5 s. It sits inside the value test,
      // so a buff without a positive value costs nothing.
      BaseCooldown *= 1.25f;
    }
  }
  // This value is a plain count added to the reflections, not a percent.
  if (horde->IsBuffActive(kHordeBuffBounce)) _card.maxReflections += horde->GetBuffValueByEffectType(kHordeHeroZeusBounceCount);
}

void ArchonController::ApplyChipEffects() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  const float seconds = chips->GetTotalEffectValue(EUnitType::Archon, EChipEffectType::ArchonDurationSeconds);
  // Flat seconds, whereas the debuff value below is a percent: 50 there multiplies the debuff
  // duration by 1.5.
  if (seconds > 0.0f) _card.lineDuration += seconds;
  const float debuffPercent = chips->GetTotalEffectValue(EUnitType::Archon, EChipEffectType::ArchonDebuffDurationPercent);
  if (debuffPercent > 0.0f) _card.debuffDurationMultiplier *= 1.0f + debuffPercent / 100.0f;
}

// Everything is reset first, so a skin without these skills, or a missing source, leaves both
// switched off rather than keeping earlier values.
void ArchonController::ReadSkinSkills() {
  _hasMultiAttackSkill = false;
  _multiAttackExtraCount = 0;
  _hasScissorLaserSkill = false;
  _scissorLaserDuration = 0.0f;
  _scissorLaserHitCounter = 0;
  auto* skins = HeroNeighbour<ISkinSkillSource>();
  if (skins == nullptr) return;
  if (std::optional<int32_t> extra = ReadSkinSkillValue(skins->GetEquippedSkills(EUnitType::Archon, ESkinSkillCategoryType::MultiAttackEveryFourth),
                                                       ESkinSkillValueRead::FirstEntry)) {
    _hasMultiAttackSkill = true;
    _multiAttackExtraCount = *extra;
  }
  const std::vector<float> scissor = skins->GetEquippedSkillValues(EUnitType::Archon, ESkinSkillCategoryType::SpecialAttackOnHit);
  if (!scissor.empty()) {
    // The presence of a value enables the skill; only the first one is used, as the scissor
    // laser's duration.
    _hasScissorLaserSkill = true;
    _scissorLaserDuration = scissor.front();
  }
}

void ArchonController::SetupComponents() {
  UnitController::SetupComponents();
  // A muzzle or animator assigned by the template is kept; the lookups only fill gaps. Without a
  // muzzle the lasers start from the hero's own transform.
  if (!_laserStartTransform) _laserStartTransform = engine::Ref<engine::Transform>(transform());
  _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>());
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (_animator) SetAnimationState(AnimationState::Idle);
  // Missing prefabs are logged and setup carries on.
  if (!_lineRendererPrefab) RLog::LogError("LineRenderer 프리팹이 할당되지 않았습니다!");
  if (!_connectEffectPrefab) RLog::LogError("Connect 이펙트 프리팹이 할당되지 않았습니다!");
  if (!_startEffectPrefab) RLog::LogError("Start 이펙트 프리팹이 할당되지 않았습니다!");
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  if (!_effectManager) RLog::LogError("EffectManager를 찾을 수 없습니다!");
}

void ArchonController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  switch (row.rank) {
    // arg1 is a percent cut of the time between ticks: 0.1 s with 20 becomes 0.08 s. It scales the
    // current value, so applying the row again would cut it further, while the other ranks simply
    // assign.
    case 0: _damageInterval *= 1.0f - row.arg1 / 100.0f; break;
    case 5:
      _relicFlashlightEnabled = true;
      _relicFlashlightInterval = row.arg1;
      _relicFlashlightDamageMultiplier = row.arg2;
      break;
    case 10:
      _relicVulnerableBonusEnabled = true;
      _relicVulnerableBonusDamage = row.arg1;
      break;
    default: break;
  }
}

void ArchonController::ActivateUltraEnergyMode() {
  // The width doubles only when TryActivateUltraEnergyOnce returns true, which keeps repeated
  // calls from doubling it each time.
  if (TryActivateUltraEnergyOnce()) _card.laserWidth *= 2.0f;
}

// Both flags are written on every change, so at most one is true, and Idle is both false.
// Exceptions stop here because StartLaser calls this outside its try blocks: one escaping at the
// Attacking step would skip endOnce and leave _isLaserActive set, blocking further attacks.
void ArchonController::SetAnimationState(AnimationState state) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  try {
    animator->SetBool(IsCastingHash, state == AnimationState::Casting);
    animator->SetBool(IsAttackingHash, state == AnimationState::Attacking);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("애니메이션 상태 변경 실패: ") + e.what());
  }
}

engine::Vector2 ArchonController::MuzzlePosition() const {
  if (const engine::Transform* muzzle = _laserStartTransform.Get()) return muzzle->position();
  return transform()->position();
}

// --- card setters ------------------------------------------------------------------------------

void ArchonController::ModifyDamageMultiplier(float multiplier) {
  // Despite its name the argument is an increment: 0.25 on 1.0 gives 1.25, and a large negative
  // one stops at 0.01. ModifyDebuffDuration adds in the same way, while the duration and width
  // setters multiply.
  _card.damageMultiplier = std::max(0.01f, _card.damageMultiplier + multiplier);
}

void ArchonController::ModifyLaserDuration(float multiplier) {
  _card.lineDuration = std::max(0.1f, _card.lineDuration * multiplier);
}

void ArchonController::ModifyLaserWidth(float multiplier) { _card.laserWidth = std::max(0.1f, _card.laserWidth * multiplier); }

void ArchonController::ModifyReflectionCount(int32_t amount) {
  _card.maxReflections = std::max(0, _card.maxReflections + amount);
}

// A type already in the list is not added again, so enabling a debuff twice has no further effect.
void ArchonController::AddDebuffType(EDebuffType type) {
  auto& types = _card.activeDebuffTypes;
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

void ArchonController::ModifyDebuffDuration(float multiplier) {
  _card.debuffDurationMultiplier = std::max(0.1f, _card.debuffDurationMultiplier + multiplier);
}

void ArchonController::SetRuptureEffectChance(float chance) { _card.ruptureEffectChance = std::clamp(chance, 0.0f, 1.0f); }

void ArchonController::ModifyCooldownAcceleration(float accelerationPercent) {
  // Acceleration divides, so gains diminish: 50 % takes 6 s to 4 s, and another 50 % takes that to
  // about 2.67 s. MIN_COOLDOWN is the floor.
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown / (1.0f + accelerationPercent / 100.0f));
}

void ArchonController::EnableDebuffBasedDamageIncrease(float damagePerStack, float maxDamageIncrease) {
  _card.debuffBasedDamageEnabled = true;
  // Percents are stored as fractions: 60 becomes 0.6 and a cap of 300 becomes 3.0, the same scale
  // as the defaults in ArchonCardState.
  _card.debuffBasedDamagePerStack = damagePerStack / 100.0f;
  _card.debuffBasedMaxDamageIncrease = maxDamageIncrease / 100.0f;
}

void ArchonController::IncreaseAuxiliaryLaserReflection(int32_t count) {
  _card.auxiliaryLaserReflections = std::max(0, _card.auxiliaryLaserReflections + count);
}

void ArchonController::EnableIgniteExplosion(float damageMultiplier) {
  _card.igniteExplosionDamageMultiplier = damageMultiplier;
  _card.igniteExplosionEnabled = true;
}

void ArchonController::EnableRefractionLaserOnHit(float chance) {
  _card.refractionLaserOnHitEnabled = true;
  _card.refractionLaserOnHitChance = std::clamp(chance, 0.0f, 1.0f);
}

// --- attack decision ---------------------------------------------------------------------------

bool ArchonController::CanAttack() const {
  if (!IsAlive() || _isLaserActive) return false;
  return CanAttackNow();
}

// The target passed in does not steer the shot; AttackTarget ignores it and aims by its own
// search.
void ArchonController::ExecuteAttack(BaseEnemyController* target) {
  if (!CanAttack() || !CanAttackNow() || _isLaserActive) return;
  SetState(EUnitState::Attacking);
  NotifyAttackToHordeDungeon();
  AttackTarget(target);
}

// Goes straight to AttackTarget, without the state change and horde notification of ExecuteAttack.
void ArchonController::UpdateUnitSpecific() {
  if (!CanAttack() || _isLaserActive) return;
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr || !detection->HasAnyEnemyInRange(BaseRange, false)) return;
  AttackTarget(nullptr);
}

void ArchonController::AttackTarget(BaseEnemyController* /*target*/) {
  if (_isLaserActive) return;
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) {
    RLog::LogError("DetectionManager를 찾을 수 없습니다!");
    return;
  }
  if (detection->GetEnemiesInRangeNonAlloc(BaseRange, false, _enemiesInRangeCache) == 0) return;
  const engine::Vector2 direction = CalculateOptimalLaserDirection(_enemiesInRangeCache);
  // Reached only once an enemy is in range, so empty searches don't count as attacks. It precedes
  // StartLaser, which consumes _pendingMultiAttackLasers after its wind-up.
  AdvanceSkinSkillAttackCounter();
  StartLaser(direction).Forget();
}

// Prefers a living priority target, which is not checked against the list, then the nearest living
// enemy, then straight right. With the muzzle at (0, 0) and the target at (3, 4), the distance is
// 5 and the result (0.6, 0.8). A target practically on the muzzle gives the zero vector, not the
// fallback.
engine::Vector2 ArchonController::CalculateOptimalLaserDirection(const std::vector<BaseEnemyController*>& enemiesInRange) {
  const engine::Vector2 fallback{1.0f, 0.0f};
  if (enemiesInRange.empty()) return fallback;
  const engine::Vector2 muzzle = MuzzlePosition();
  BaseEnemyController* target = GetPriorityTarget();
  if (target == nullptr || !target->IsAlive()) {
    target = Nearest(enemiesInRange, muzzle, [](BaseEnemyController* enemy) { return IsLivingEnemy(enemy); });
  }
  if (target == nullptr) return fallback;
  const engine::Vector2 offset = target->Position() - muzzle;
  const float distance = offset.magnitude();
  return distance > kDirectionEpsilon ? offset / distance : engine::Vector2{};
}

// --- the attack cycle --------------------------------------------------------------------------

engine::Task<> ArchonController::StartLaser(engine::Vector2 direction) {
  // Repeated here because StartLaserInDirection arrives without passing AttackTarget's check.
  if (_isLaserActive) co_return;
  const int32_t procCount = RollProcAuxiliaryLasers();
  // Added to the shared card count for this attack only; procCount stays in the coroutine so that
  // EndAttack can subtract exactly this amount. With 2 lasers and 1 proc the attack has 3, and if
  // a card adds one meanwhile, 4 - 1 leaves the correct 3.
  _card.auxiliaryLaserCount += procCount;
  SetAnimationState(AnimationState::Casting);
  // Raised before the wind-up, so no second attack can begin during those 300 ms.
  _isLaserActive = true;
  const int32_t generation = ++_attackGeneration;
  ++_attackCount;
  // The sound and the closing delay both read this copy, so a card that changes lineDuration
  // mid-attack doesn't alter their length.
  _currentLaserDuration = _card.lineDuration;
  ClearAttackState();
  ClearAllActiveLasers();
  // Captured before the wind-up: the main and sweeping lasers start from this point even if the
  // hero moves in the meantime.
  const engine::Vector2 muzzle = MuzzlePosition();
  // The extra 0.5 s covers the 0.3 s wind-up and lets the effect outlast the laser by 0.2 s.
  SpawnEffect(_startEffectPrefab, muzzle, _currentLaserDuration + 0.5f);

  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  // Every way out of the cycle below ends this attack (and only this one).
  bool ended = false;
  // The generations are compared when this is called, not when it is created, so an attack that
  // became stale while waiting is recognised.
  auto endOnce = [&] {
    if (ended) return;
    ended = true;
    EndAttack(procCount, generation == _attackGeneration);
  };
  try {
    co_await engine::Delay(WIND_UP_MS, engine::DelayType::Scaled, token);
  } catch (const engine::OperationCanceled&) {
    endOnce();
    co_return;
  }
  // The wait can finish on a hero that was switched off or destroyed meanwhile; nothing may be
  // launched for it. IsDestroyed is tested first so that gameObject() is not touched after
  // destruction.
  if (IsDestroyed() || !gameObject()->activeInHierarchy()) {
    endOnce();
    co_return;
  }

  SetAnimationState(AnimationState::Attacking);
  AudioUtils::PlaySFXLoop(ATTACK_SOUND, _currentLaserDuration, 1.0f, 1.0f).Forget();
  ProcessContinuousDamage().Forget();
  SimulateLaserAsync(muzzle, direction, LaserType::Main).Forget();
  if (_relicFlashlightEnabled) StartRelicFlashlightAsync().Forget();
  for (int32_t i = 0; i < _card.sweepingLaserCount; ++i) CreateSweepingLaser(muzzle, direction, i);
  StartAuxiliaryLasers(direction);
  if (_pendingMultiAttackLasers) {
    // Cleared before firing, so one raised flag yields one set of extra lasers.
    _pendingMultiAttackLasers = false;
    FireSkinSkillLasers(direction);
  }

  try {
    co_await engine::Delay(Milliseconds(_currentLaserDuration), engine::DelayType::Scaled, token);
  } catch (const engine::OperationCanceled&) {
    endOnce();
    co_return;
  }
  if (IsDestroyed()) {
    endOnce();
    co_return;
  }
  const bool wasCurrent = generation == _attackGeneration;
  endOnce();
  if (wasCurrent) {
    // Written after the laser's time has run out, so the cooldown counts from there. Cancelled or
    // aborted attacks return earlier and leave the previous attack time in place, and a stale
    // attack must not overwrite it.
    SetLastAttackTime(engine::SceneTime::time());
    TryTriggerAdditionalAttacks().Forget();
  }
}

void ArchonController::EndAttack(int32_t procCount, bool isCurrentAttack) {
  // Done even for a stale attack, since its proc lasers were added to the shared count and would
  // otherwise remain for good.
  _card.auxiliaryLaserCount -= procCount;
  // A stale attack must not go further: it would switch off the laser and reset the animation of a
  // newer one.
  if (!isCurrentAttack) return;
  _isLaserActive = false;
  if (!IsDestroyed()) SetAnimationState(AnimationState::Idle);
}

engine::Task<> ArchonController::ProcessContinuousDamage() {
  // Remembered so that a loop still waiting when another attack starts ends at its next check,
  // even though _isLaserActive is true again. Otherwise two loops would deal damage side by side.
  const int32_t generation = _attackGeneration;
  ++_runningDamageLoops;
  struct LoopCount {
    // The destructor lowers the count on every way out, including cancellation.
    ~LoopCount() { --_runningDamageLoops; }
  } count;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  try {
    // The loop belongs to its attack: it ends with it, or with the hero.
    while (_isLaserActive && generation == _attackGeneration && !IsDestroyed()) {
      // Emptied per tick, so hits recorded in one tick don't carry over into the next.
      _hitEnemiesThisFrame.Clear();
      // The first tick comes before any wait: a 1 s laser with a 0.1 s interval ticks at 0, 100
      // and so on up to 900 ms, about ten times.
      CheckAndDamageEnemiesInLaser();
      // The interval is read anew on each pass, so a change applies from the next wait.
      // Milliseconds cuts off fractions of a millisecond.
      co_await engine::Delay(Milliseconds(_damageInterval), engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
  }
}

}  // namespace game
