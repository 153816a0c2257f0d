/*
 * Turns one attack into a timed series of pooled shells and holds the card, chip, skin and relic
 * values that shape them. ReadHeroData gathers values at set-up; Update then runs the base class's
 * attack or, when a bonus attack count is set, its own rotation over the enemies in range.
 * AttackTarget starts StartBurstFire, which fires shells through FireExplosiveProjectile, then any
 * extra salvos, then the buckshot, and at last rolls for chip bursts. Bursts share one enemy
 * buffer and run across waits, so targets are held as Refs and checked again before each shot.
 */
#include "game/battle/heroes/marauder/MarauderController.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroAnimation.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/marauder/ExplosiveProjectileController.h"
#include "game/battle/heroes/marauder/FloatingLightningController.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// The horde buffs the Marauder reads: buff ids and the effect types whose values they carry.
constexpr int32_t kMarauderHordeHumanCooldownBuff = 100015;
constexpr int32_t kMarauderHordeHumanTypeCooldown = 16;
constexpr int32_t kMarauderHordeDamageRangeBuff = 100029;
constexpr int32_t kMarauderHordeGorillaDamageRange = 30;
constexpr const char* kMarauderDefaultShellPath = "Runtime/ExplosiveProjectile";
constexpr const char* kMarauderDefaultBuckshotPath = "Runtime/PenetratingBuckshot";
constexpr const char* kMarauderDefaultLightningPath = "Runtime/FloatingLightning";

bool MarauderSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

// Leaves the built root inactive so that the template itself does not act in the scene; a
// lightning taken from its pool is switched on by its own ResetWeapon.
template <class T>
void BuildMarauderDefaultWeapon(engine::GameObject& root) {
  root.AddComponent<T>();
  root.SetActive(false);
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

engine::Task<> MarauderController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  // Missing data or data of another type ends the set-up here, before the base class's part runs.
  // The check comes before the move, which empties unitData.
  if (HeroSetup::CastHeroData<MarauderDataSO>(unitData, MISSING_DATA_TEXT) == nullptr) co_return;
  co_await UnitController::InitializeAsync(std::move(unitData), slotIndex);
}

void MarauderController::ReadHeroData(const MarauderDataSO& data) {
  CalculateBaseDamage(1.0f, 0.0f);
  _knockbackForce = data.knockBack;
  _fanAngle = data.fanAngle;
  _explosionRadius =
      HeroSetup::UpgradeParameter(EUnitType::Marauder, "explosionRadius").value_or(data.explosionRadius);
  ApplyHordeBuffs();
  ApplyChipEffects();
  // Cleared before the relic set-up, so a relic effect left from an earlier set-up does not stay
  // on.
  _relicBuckshotEnabled = _relicVulnerableEnabled = _relicMineEnabled = false;
  _relicBuckshotDamagePercent = _relicVulnerableDuration = 0.0f;
  InitializeRelicSkills();
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  // The muzzle falls back to the fire point, so the fire point must have its own fallback first.
  if (!_firePoint) _firePoint = engine::Ref<engine::Transform>(transform());
  if (!_muzzlePoint) _muzzlePoint = _firePoint;
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
  EnsureDefaultTemplates();
  InitializeSkinResource();
  InitializeGigaMineSkinSkill();
}

void MarauderController::ApplyHordeBuffs() {
  const HordeBuffRow rows[] = {
      {kMarauderHordeHumanCooldownBuff, kMarauderHordeHumanTypeCooldown, EHordeBuffRule::ScaleCooldown, &BaseCooldown},
      {kMarauderHordeDamageRangeBuff, kMarauderHordeGorillaDamageRange, EHordeBuffRule::AddPercentWhenPositive,
       &_explosionRangeMultiplier}};
  HeroSetup::ApplyHordeBuffs(rows);
}

void MarauderController::ApplyChipEffects() {
  if (FindBattleService<ChipEffectManager>() == nullptr) return;
  const float range = HeroSetup::ChipTotal(EUnitType::Marauder, EChipEffectType::MarauderExplosionRangePercent);
  if (range > 0.0f) _explosionRangeMultiplier += range / 100.0f;
  const float lightning = HeroSetup::ChipTotal(EUnitType::Marauder, EChipEffectType::MarauderFloatingLightningCount);
  if (lightning > 0.0f) _floatingLightningCount += static_cast<int32_t>(lightning);
  const float count = HeroSetup::ChipTotal(EUnitType::Marauder, EChipEffectType::MarauderAttackCountDamageBoost);
  const float extra = HeroSetup::ChipSubTotal(EUnitType::Marauder, EChipEffectType::MarauderAttackCountDamageBoost);
  // Both halves are needed: a count without extra attacks, or the reverse, leaves the bonus off.
  if (count > 0.0f && extra > 0.0f) {
    _requiredAttackCount = static_cast<int32_t>(count);
    _additionalAttacksOnTrigger = static_cast<int32_t>(extra);
  }
  // Runs after the chip's values are written, because it keeps a chip's count and adds to its
  // extra attacks; in the other order the chip would overwrite the skin's share.
  ApplySkinSkillMultiAttackEffect();
  const float penetration = HeroSetup::ChipTotal(EUnitType::Marauder, EChipEffectType::UnitPenetrationBonus);
  if (penetration > 0.0f) _shockPenetrationCount += static_cast<int32_t>(penetration);
}

void MarauderController::ApplySkinSkillMultiAttackEffect() {
  const int32_t sum =
      ReadSkinSkillValue(EUnitType::Marauder, ESkinSkillCategoryType::MultiAttackEveryFourth, ESkinSkillValueRead::Sum)
          .value_or(0);
  if (sum < 1) return;
  // The skin sets the count only when no chip did. With a chip of 3 bursts and 1 extra and a skin
  // sum of 1, every third burst gets 2 salvos; the skin alone uses EVERY and gets 1.
  if (_requiredAttackCount == 0) _requiredAttackCount = EveryFourthCounter::EVERY;
  _additionalAttacksOnTrigger += sum;
}

void MarauderController::InitializeSkinResource() {
  // A skin without its own object leaves the field as it is, and the getters then use the default
  // template.
  if (auto shell = SkinSubObjectTemplate(EUnitType::Marauder, "MarauderExplosiveProjectile")) _skinExplosiveProjectilePrefab = shell;
  if (auto pellet = SkinSubObjectTemplate(EUnitType::Marauder, "MarauderPenetratingBuckshot")) _skinPenetratingBuckshotPrefab = pellet;
  if (auto lightning = SkinSubObjectTemplate(EUnitType::Marauder, "MarauderFloatingLightning")) _skinFloatingLightningPrefab = lightning;
}

void MarauderController::EnsureDefaultTemplates() {
  if (!_explosiveProjectilePrefab) {
    // The shell and the buckshot share one component type; they are kept as separate templates, so
    // each can be replaced by its own skin object.
    engine::Templates::RegisterOnce(kMarauderDefaultShellPath, BuildMarauderDefaultWeapon<ExplosiveProjectileController>);
    _explosiveProjectilePrefab = engine::Templates::Find(kMarauderDefaultShellPath);
  }
  if (!_penetratingBuckshotPrefab) {
    engine::Templates::RegisterOnce(kMarauderDefaultBuckshotPath, BuildMarauderDefaultWeapon<ExplosiveProjectileController>);
    _penetratingBuckshotPrefab = engine::Templates::Find(kMarauderDefaultBuckshotPath);
  }
  if (!_floatingLightningPrefab) {
    engine::Templates::RegisterOnce(kMarauderDefaultLightningPath, BuildMarauderDefaultWeapon<FloatingLightningController>);
    _floatingLightningPrefab = engine::Templates::Find(kMarauderDefaultLightningPath);
  }
}

void MarauderController::SetupComponents() {
  UnitController::SetupComponents();
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (_animator) SetAnimationState("Idle");
}

// One row sets one effect and clears none, so ranks add up over several calls. Ranks other than 0,
// 5 and 10 change nothing.
void MarauderController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  switch (row.rank) {
    case 0:
      _relicBuckshotEnabled = true;
      _relicBuckshotDamagePercent = row.arg1;
      break;
    case 5:
      _relicVulnerableEnabled = true;
      _relicVulnerableDuration = row.arg1;
      break;
    case 10: _relicMineEnabled = true; break;
    default: break;
  }
}

void MarauderController::ActivateUltraEnergyMode() {
  // The once-guard matters because the range is added, not set: a second run would add another 2.
  // A multiplier of 1.25 becomes 3.25, so a radius of 2 reaches 6.5.
  if (!TryActivateUltraEnergyOnce()) return;
  _projectileScaleMultiplier = 2.0f;
  _explosionRangeMultiplier += 2.0f;
}

void MarauderController::SetAnimationState(const std::string& stateName) {
  HeroAnimation::SetTriggerState(_animator.Get(), stateName);
}

EffectManager* MarauderController::Effects() const { return _effectManager.Get(); }

// --- read-only properties ----------------------------------------------------------------------

float MarauderController::ExplosionRadius() const { return HeroData() != nullptr ? HeroData()->explosionRadius : 1.0f; }

float MarauderController::ExplosionDamage() { return HeroData() != nullptr ? CalculateExplosionDamage(1.0f, {}) : 0.0f; }

const MarauderController::Template& MarauderController::GetActiveExplosiveProjectilePrefab() const {
  return _skinExplosiveProjectilePrefab ? _skinExplosiveProjectilePrefab : _explosiveProjectilePrefab;
}
const MarauderController::Template& MarauderController::GetActivePenetratingBuckshotPrefab() const {
  return _skinPenetratingBuckshotPrefab ? _skinPenetratingBuckshotPrefab : _penetratingBuckshotPrefab;
}
const MarauderController::Template& MarauderController::GetActiveFloatingLightningPrefab() const {
  return _skinFloatingLightningPrefab ? _skinFloatingLightningPrefab : _floatingLightningPrefab;
}

// --- targets -----------------------------------------------------------------------------------

void MarauderController::Update() {
  if (!IsInitialized() || !IsAlive()) return;
  // Without a bonus count the base class runs the attack; with one, targets must rotate, so the
  // base update is replaced, not added to.
  if (_requiredAttackCount < 1) {
    UnitController::Update();
    return;
  }
  CustomUpdateWithTargetPriority();
}

void MarauderController::CustomUpdateWithTargetPriority() {
  if (CanAttack()) {
    if (BaseEnemyController* target = GetBestTargetForChipEffect()) ExecuteAttack(target);
  }
  UpdateUnitSpecific();
}

// Refills the one buffer that the target searches read. It holds plain pointers, so it must be
// filled again after a wait before it is searched. True means only that it is not empty; callers
// still check that an enemy is alive.
bool MarauderController::FillEnemiesInRange() {
  _enemiesInRangeBuffer.clear();
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return false;
  detection->GetEnemiesInRangeNonAlloc(CurrentRange(), false, _enemiesInRangeBuffer);
  return !_enemiesInRangeBuffer.empty();
}

// Searches the buffer as last filled, so FillEnemiesInRange comes first. Squared distances are
// enough for comparing, and of equal distances the first found stays.
BaseEnemyController* MarauderController::NearestInRange(const EnemyPointerSet* skip) {
  const engine::Vector2 origin = transform()->position();
  BaseEnemyController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (BaseEnemyController* enemy : _enemiesInRangeBuffer) {
    if (!MarauderSeesLivingEnemy(enemy) || (skip != nullptr && skip->Contains(enemy))) continue;
    const float distance = (enemy->Position() - origin).sqrMagnitude();
    if (distance < bestDistance) {
      bestDistance = distance;
      best = enemy;
    }
  }
  return best;
}

BaseEnemyController* MarauderController::GetBestTargetForChipEffect() {
  if (!FillEnemiesInRange()) return nullptr;
  const bool allAttacked = std::all_of(_enemiesInRangeBuffer.begin(), _enemiesInRangeBuffer.end(),
                                       [this](BaseEnemyController* enemy) { return _attackedTargets.Contains(enemy); });
  // Once everyone in range has had a turn, the round starts again; otherwise the loop below would
  // skip them all and find no target.
  if (allAttacked) _attackedTargets.Clear();
  struct Candidate {
    BaseEnemyController* enemy = nullptr;
    float distance = std::numeric_limits<float>::max();
  };
  Candidate boss, elite, bag, normal;
  const engine::Vector2 origin = transform()->position();
  for (BaseEnemyController* enemy : _enemiesInRangeBuffer) {
    if (!MarauderSeesLivingEnemy(enemy) || _attackedTargets.Contains(enemy)) continue;
    const float distance = (enemy->Position() - origin).sqrMagnitude();
    Candidate* kind = &normal;
    // The tests run one after another, so the last match wins: an enemy that is both boss and
    // elite is filed as elite.
    if (enemy->IsEnemyType(EEnemyType::Boss)) kind = &boss;
    if (enemy->IsEnemyType(EEnemyType::Elite)) kind = &elite;
    if (enemy->IsEnemyType(EEnemyType::PunchingBag)) kind = &bag;
    if (distance < kind->distance) *kind = {enemy, distance};
  }
  // With the priority setting a boss at squared distance 9 beats a normal enemy at 4; without it
  // the normal enemy is chosen, because only distance counts.
  if (GetPriorityTargetSetting()) {
    for (const Candidate* c : {&boss, &elite, &bag}) {
      if (c->enemy != nullptr) return c->enemy;
    }
  }
  Candidate choice = normal;
  for (const Candidate* c : {&boss, &elite, &bag}) {
    if (c->enemy != nullptr && (choice.enemy == nullptr || c->distance < choice.distance)) choice = *c;
  }
  return choice.enemy;
}

// --- the burst ---------------------------------------------------------------------------------

void MarauderController::AttackTarget(BaseEnemyController* target) {
  if (target == nullptr || !_isFiring.MayRun()) return;
  // The buckshot at the end of the burst depends on this being set and still valid.
  _lastTarget = engine::Ref<BaseEnemyController>(target);
  StartBurstFire(engine::Ref<BaseEnemyController>(target), true).Forget();
}

engine::Vector2 MarauderController::FirePosition() const {
  const engine::Transform* fire = _firePoint.Get();
  return fire != nullptr ? fire->position() : transform()->position();
}

// Fires one whole burst; mayRollChip is passed on to the roll for further bursts at its end. The
// target comes as a Ref because the enemy itself may be gone after a wait.
engine::Task<> MarauderController::StartBurstFire(engine::Ref<BaseEnemyController> target, bool mayRollChip) {
  _isFiring.Begin(engine::SceneTime::time());
  ++_statistics.bursts;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  try {
    if (_requiredAttackCount >= 1) {
      // With a count of 4, bursts 1 to 3 only count; the fourth sets the counter back to 0 and
      // orders the extra salvos for this same burst.
      if (++_attackCountForBonus >= _requiredAttackCount) {
        _attackCountForBonus = 0;
        _pendingAdditionalAttacks = _additionalAttacksOnTrigger;
      }
      // Feeds the rotation in GetBestTargetForChipEffect, which passes over these enemies until
      // the round is complete.
      if (target) _attackedTargets.Insert(target.Get());
    }
    SetAnimationState("Attack");
    // Two additional shocks give three shots with two waits, as no wait follows the last.
    const int32_t shots = 1 + _additionalShockCount;
    engine::Ref<BaseEnemyController> current = target;
    for (int32_t i = 0; i < shots; ++i) {
      if (!MarauderSeesLivingEnemy(current.Get())) {
        // No enemy in range ends the shots but not the burst: extra salvos, buckshot and the
        // return to idle are still worked through.
        if (!FillEnemiesInRange()) break;
        current = engine::Ref<BaseEnemyController>(NearestInRange(nullptr));
        // With only dead enemies in the buffer this shot is lost without a wait, and the next one
        // searches again.
        if (!current) continue;
      }
      BaseEnemyController* enemy = current.Get();
      FireExplosiveProjectile(HeroFacing::SafeNormalized(enemy->Position() - FirePosition()), enemy, true);
      TryTriggerGigaMine();
      if (i + 1 < shots) co_await engine::Delay(SHOT_INTERVAL_MS, engine::DelayType::Scaled, token);
    }
    if (_pendingAdditionalAttacks >= 1 && co_await FireExtraSalvosAsync()) {
      _isFiring.End(engine::SceneTime::time());
      co_return;
    }
    if (_penetratingBuckshotCount >= 1 && _lastTarget) {
      co_await engine::Delay(BUCKSHOT_DELAY_MS, engine::DelayType::Scaled, token);
      FirePenetratingBuckshots(std::nullopt, std::nullopt, nullptr, false);
    }
    co_await engine::Delay(IDLE_DELAY_MS, engine::DelayType::Scaled, token);
    SetAnimationState("Idle");
    TryTriggerAdditionalAttacks(target.Get(), mayRollChip);
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[MarauderController] 연사 중 오류: ") + e.what());
  }
  // Runs after a logged failure too, so an error in one burst does not leave the gate marked as
  // firing.
  _isFiring.End(engine::SceneTime::time());
}

// Returns true when the Marauder died or went away during the salvos, which makes the caller drop
// the buckshot, the idle pause and the chip roll; false lets the burst go on.
engine::Task<bool> MarauderController::FireExtraSalvosAsync() {
  const int32_t salvos = _pendingAdditionalAttacks;
  // Taken and cleared before the first wait, so no other burst started meanwhile fires the same
  // salvos.
  _pendingAdditionalAttacks = 0;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  engine::Ref<MarauderController> self(this);
  auto gone = [&self] { return !self || !self->IsAlive(); };
  EnemyPointerSet extraTargets;
  const int32_t shots = 1 + _additionalShockCount;
  for (int32_t s = 0; s < salvos; ++s) {
    if (gone()) co_return true;
    if (!FillEnemiesInRange()) co_return false;
    // Each salvo prefers an enemy that no earlier salvo was first aimed at. With 3 salvos and 2
    // enemies in range, the third goes to the nearest one again.
    BaseEnemyController* extra = NearestInRange(&extraTargets);
    if (extra == nullptr) extra = NearestInRange(nullptr);
    if (extra == nullptr) co_return false;
    extraTargets.Insert(extra);
    _attackedTargets.Insert(extra);
    engine::Ref<BaseEnemyController> current(extra);
    for (int32_t i = 0; i < shots; ++i) {
      if (!MarauderSeesLivingEnemy(current.Get())) {
        if (!FillEnemiesInRange()) break;
        current = engine::Ref<BaseEnemyController>(NearestInRange(nullptr));
        if (!current) break;
      }
      BaseEnemyController* enemy = current.Get();
      FireExplosiveProjectile(HeroFacing::SafeNormalized(enemy->Position() - FirePosition()), enemy, true);
      TryTriggerGigaMine();
      if (i + 1 < shots) {
        co_await engine::Delay(EXTRA_SHOT_INTERVAL_MS, engine::DelayType::Scaled, token);
        if (gone()) co_return true;
      }
    }
    if (s + 1 < salvos) {
      co_await engine::Delay(EXTRA_SALVO_INTERVAL_MS, engine::DelayType::Scaled, token);
      if (gone()) co_return true;
    }
  }
  co_return false;
}

void MarauderController::TryTriggerAdditionalAttacks(BaseEnemyController* target, bool mayRoll) {
  (void)target;
  AdditionalAttackPolicy policy;
  policy.firstWaitMs = 500;
  // Computed when asked for, so shocks gained meanwhile count. Two additional shocks give a gap of
  // 1400 ms, leaving room for the longer burst.
  policy.gapMs = [this] { return 1000 + 200 * _additionalShockCount; };
  policy.gapAfterLast = true;
  // The extra bursts end with the same roll while that keeps their chains finite: at one extra
  // burst per burst or more on average, each burst would start more without end.
  const bool extraBurstsRoll = AdditionalAttackOnAttack::ExpectedExtraAttacks(EUnitType::Marauder) < 1.0f;
  // A slot that finds no living enemy starts no burst and is passed over without its wait.
  auto burst = [this, extraBurstsRoll] {
    if (!FillEnemiesInRange()) return false;
    const int32_t index = BattleRandom().Range(0, static_cast<int32_t>(_enemiesInRangeBuffer.size()));
    BaseEnemyController* enemy = _enemiesInRangeBuffer[static_cast<size_t>(index)];
    if (!MarauderSeesLivingEnemy(enemy)) return false;
    // Starts the burst directly, without AttackTarget's firing check, and leaves _lastTarget as it
    // was.
    StartBurstFire(engine::Ref<BaseEnemyController>(enemy), extraBurstsRoll).Forget();
    return true;
  };
  _chipAttacks.TryTriggerOnTargets(*this, EUnitType::Marauder, policy, burst, mayRoll).Forget();
}

// --- one shell ---------------------------------------------------------------------------------

void MarauderController::PlayAttackSound() { AudioUtils::RequestPlaySFX("BullgomAttack", 1.0f, 1.0f); }

void MarauderController::PlayMuzzleFlashEffect(engine::Vector2 direction) {
  engine::Transform* muzzle = _muzzlePoint.Get();
  if (Effects() == nullptr || muzzle == nullptr) return;
  // The flash is not waited for; a failure of its effect, now or later, is logged and the shot goes on.
  const engine::Vector3 position(muzzle->position());
  const engine::Vector3 rotation{0.0f, 0.0f, HeroFacing::FacingRotation(direction)};
  enemyeffects::Play(
      [position, rotation](EffectManager& effects) {
        return effects.PlayEffectAsync(EEffectType::MarauderMuzzleFlash, position, rotation, nullptr);
      },
      "PlayMuzzleFlashEffectAsync 중 오류: ");
}

ExplosiveProjectileController* MarauderController::FireExplosiveProjectile(engine::Vector2 direction,
                                                                           BaseEnemyController* target, bool isShockShot) {
  const Template& prefab = GetActiveExplosiveProjectilePrefab();
  IObjectPoolService* pools = nullptr;
  ServiceAccessor::TryGet<IObjectPoolService>(pools);
  if (!prefab || pools == nullptr) return nullptr;
  // With a target the direction is worked out afresh and the passed one is ignored; the argument
  // counts only for shots without a target.
  if (target != nullptr) direction = HeroFacing::SafeNormalized(target->Position() - FirePosition());
  PlayAttackSound();
  PlayMuzzleFlashEffect(direction);
  auto pool = pools->GetPool<ExplosiveProjectileController>(prefab);
  ExplosiveProjectileController* shell = pool != nullptr ? pool->Spawn() : nullptr;
  if (shell == nullptr) return nullptr;
  shell->transform()->SetPosition(FirePosition());
  const engine::Vector2 at = target != nullptr ? target->Position() : engine::Vector2{};
  const float damage = CalculateCurrentDamage(_directHitDamageMultiplier, 0.0f, at).baseDamage;
  const float explosion = CalculateExplosionDamage(_explosionDamageMultiplier, at);
  shell->Initialize(this, target, _hasHighEnergyExplosion, _hasDelayedExplosion, _hasVesselSpawn, UnitRace(),
                    damage, explosion, direction, _projectileSpeed, _explosionRadius, _fanAngle,
                    _knockbackForce, _hitCountDamageBonus, _maxHitCountDamage,
                    _directHitDamageMultiplier, _explosionDamageMultiplier, _explosionRangeMultiplier);
  shell->SetShotKind(isShockShot, _shockPenetrationCount, _explosionPullForce, false, 0.0f);
  // Written for every shot, because a pooled shell may still have the scale of an earlier one.
  shell->transform()->SetLocalScale({_projectileScaleMultiplier, _projectileScaleMultiplier});
  ++_statistics.shells;
  return shell;
}

// --- card setters ------------------------------------------------------------------------------

void MarauderController::ModifyDamageMultiplier(float multiplier) {
  // Adds rather than multiplies: 1.0 and 0.3 give 1.3. The floor of 0.01 keeps a large reduction,
  // such as -1.5, from taking the multiplier to zero or below.
  _directHitDamageMultiplier = std::max(0.01f, _directHitDamageMultiplier + multiplier);
  _explosionDamageMultiplier = std::max(0.01f, _explosionDamageMultiplier + multiplier);
}

void MarauderController::ModifyShockDamageMultiplier(float multiplier) {
  _directHitDamageMultiplier = std::max(0.01f, _directHitDamageMultiplier + multiplier);
}

void MarauderController::EnableHitCountBasedDamage(float bonusPerHit, float maxBonus) {
  // A later call replaces the earlier values; they do not add up.
  _hitCountDamageBonus = bonusPerHit;
  _maxHitCountDamage = maxBonus;
}

void MarauderController::EnableRuptureLasersOnShockHit(int32_t laserCount) {
  _createRuptureLasersOnShockHit = true;
  // A count of 0 or less still gives one laser, since the effect is switched on.
  _ruptureLasersPerShockHit = std::max(1, laserCount);
}

namespace {

bool MarauderMultiplyAcceleration(float divisor) {
  // The negated comparison refuses NaN as well as zero and negatives, so the division below is by
  // a positive number.
  if (!(divisor > 0.0f)) return false;
  CooldownAccelerationManager* cooldowns = nullptr;
  ServiceAccessor::TryGet<CooldownAccelerationManager>(cooldowns);
  if (cooldowns != nullptr) cooldowns->MultiplyUnitAcceleration(EUnitType::Marauder, 1.0f / divisor);
  // True reports a usable divisor, even when no manager was found to take it.
  return true;
}

}  // namespace

// A multiplier of 0.2 gives the divisor 0.8 and so an acceleration factor of 1.25; 1 or more is
// refused.
bool MarauderController::ModifyAttackSpeed(float multiplier) { return MarauderMultiplyAcceleration(1.0f - multiplier); }

// The sign runs the other way: -0.2 gives a factor of 1.25 and 0.25 gives 0.8, while -1 or less is
// refused.
bool MarauderController::ModifyCooldown(float multiplier) { return MarauderMultiplyAcceleration(1.0f + multiplier); }

}  // namespace game
