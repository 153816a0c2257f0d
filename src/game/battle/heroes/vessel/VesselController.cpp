/*
 * Runs a hero whose attack sends out one reusable pooled vessel and waits for it to come back.
 * ReadHeroData settles speed and lifetime before CreateMainVessel hands them to the vessel;
 * LaunchMovingVessel then sends it off and OnVesselReturnCompleted closes the cycle. Cards, chips
 * and relic rows write into the shared _card state, which VesselOptions turns into the set a
 * vessel receives. Stat changes made during a flight wait behind _needsStatUpdate until the
 * return. Coroutines outlive the call that started them, so they check the hero again after each
 * pause.
 */
#include "game/battle/heroes/vessel/VesselController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroPools.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/vessel/SmallVesselController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game {

using physics::LowLevelPhysicsHelper;

namespace {

// Two kinds of number stand here: buff ids, which tell whether a horde buff is active, and effect
// types, under which its value is looked up. ReadHeroData uses them in pairs, so a changed id
// needs its matching effect type.
constexpr int32_t kVesselHordeMachineCooldownBuff = 100016;
constexpr int32_t kVesselHordeMachineTypeCooldown = 17;
constexpr int32_t kVesselHordeSpeedBuff = 100026;
constexpr int32_t kVesselHordeBattleshieldAirmanSpeed = 27;
constexpr int32_t kVesselHordeDurationBuff = 100027;
constexpr int32_t kVesselHordeBattleshieldSnowmanDuration = 28;

// The engine check comes first because the enemy's own IsAlive may only be called on an object
// that still exists.
bool VesselTargetAlive(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

void VesselController::OnHeroDataMissing() {
  // _hasData stays false on this path, which keeps UpdateUnitSpecific and UpdateMainVesselStats
  // from making a vessel; without one CanAttackNow refuses every attack.
  RLog::LogError(MISSING_DATA_TEXT);
  InitializeSkinSkills();
  InitializeRelicSkills();
}

// The order matters: every speed, radius and lifetime change must be done before CreateMainVessel,
// which passes the finished values to the vessel. Options set after that still arrive, because
// LaunchMovingVessel pushes the whole option set again.
void VesselController::ReadHeroData(const VesselDataSO& data) {
  _hasData = true;
  CalculateBaseDamage(1.0f, 0.0f);
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde != nullptr) {
    const HordeBuffRow rows[] = {
        {kVesselHordeMachineCooldownBuff, kVesselHordeMachineTypeCooldown, EHordeBuffRule::ScaleCooldown, &BaseCooldown}};
    HeroSetup::ApplyHordeBuffs(*horde, rows);
  }
  _vesselSpeed = data.moveSpeed;
  if (horde != nullptr && horde->IsBuffActive(kVesselHordeSpeedBuff)) {
    const int32_t v = horde->GetBuffValueByEffectType(kVesselHordeBattleshieldAirmanSpeed);
    // The value is a percentage taken off the speed: 20 leaves 0.8 of it. Values below 1 change
    // nothing.
    if (v >= 1) _vesselSpeed *= 1.0f - static_cast<float>(v) / 100.0f;
  }
  if (FindBattleService<ChipEffectManager>() != nullptr) {
    const auto chip = [](EChipEffectType type) { return HeroSetup::ChipTotal(EUnitType::Vessel, type); };
    const auto sub = [](EChipEffectType type) { return HeroSetup::ChipSubTotal(EUnitType::Vessel, type); };
    if (const float v = chip(EChipEffectType::VesselSpeedPercent); v > 0.0f) _vesselSpeed *= 1.0f + v / 100.0f;
    const float bounce = chip(EChipEffectType::VesselBounceStackDamage);
    const float bounceMax = sub(EChipEffectType::VesselBounceStackDamage);
    // The chip's total is the percent per stack and its sub total the cap on the stacks, so the
    // option is switched on only when both are positive.
    if (bounce > 0.0f && bounceMax > 0.0f) {
      _card.wallBounceStackEnabled = true;
      _card.wallBounceStackPercent = bounce;
      _card.maxWallBounceStack = bounceMax;
    }
    if (const float v = chip(EChipEffectType::VesselShockwaveOnHitCount); v > 0.0f) {
      _card.chipShockwaveEnabled = true;
      // Chip totals are floats, and the cast drops the fraction: 3.9 becomes a threshold of 3.
      _card.chipShockwaveHitThreshold = static_cast<int32_t>(v);
    }
    if (const float v = chip(EChipEffectType::VesselSplitOnHalfDuration); v > 0.0f) {
      _card.vesselSplitEnabled = true;
      _card.vesselSplitCount = static_cast<int32_t>(v);
    }
  }
  _vesselLifetime = data.duration;
  _vesselDamageRadius = data.damageRadius;
  _vesselDamageInterval = data.damageInterval;
  // An upgrade value replaces the record's duration instead of adding to it. The horde percentage
  // then scales the result, and the chip's seconds come last, unscaled. With an upgrade value of
  // 6, a horde value of 50 and a chip of 2, the lifetime is 6 x 1.5 + 2 = 11 seconds.
  _vesselLifetime = HeroSetup::UpgradeParameter(EUnitType::Vessel, "duration").value_or(_vesselLifetime);
  if (horde != nullptr && horde->IsBuffActive(kVesselHordeDurationBuff)) {
    const int32_t v = horde->GetBuffValueByEffectType(kVesselHordeBattleshieldSnowmanDuration);
    if (v >= 1) _vesselLifetime *= 1.0f + static_cast<float>(v) / 100.0f;
  }
  if (const float v = HeroSetup::ChipTotal(EUnitType::Vessel, EChipEffectType::VesselDurationSeconds); v > 0.0f) _vesselLifetime += v;
  CreateMainVessel();
  InitializeSkinSkills();
  InitializeRelicSkills();
}

// Without a value the extra count becomes 0 and the skill stays off. The launch counter restarts,
// so a fresh read begins a new run of four.
void VesselController::InitializeSkinSkills() {
  const auto multi = ReadSkinSkillValue(EUnitType::Vessel, ESkinSkillCategoryType::MultiAttackEveryFourth, ESkinSkillValueRead::FirstEntry);
  _hasMultiAttackSkill = multi.has_value();
  _multiAttackExtraCount = multi.value_or(0);
  _skinSkillAttackCounter = 0;
}

// Each call handles one row, and ranks other than these three change nothing. The values are only
// stored in _card here; VesselOptions carries them to a vessel later.
void VesselController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  // Rank 0: every hit adds a percent of the vessel's damage. Rank 5: hits early in a flight
  // paralyse (a duration multiplier and the window in seconds from the launch). Rank 10: the
  // explosion at each return, its damage a factor on the vessel's and its radius a percent of the
  // vessel's scale.
  if (row.rank == 0) {
    _card.relicShieldEnabled = true;
    _card.relicShieldDamagePercent = row.arg1;
  } else if (row.rank == 5) {
    _card.relicParalysisEnabled = true;
    _card.relicParalysisDuration = row.arg1;
    _card.relicParalysisWindow = row.arg2;
  } else if (row.rank == 10) {
    _card.relicExplosionEnabled = true;
    _card.relicExplosionDamagePercent = row.arg1;
    _card.relicExplosionRadius = row.arg2;
  }
}

void VesselController::ActivateUltraEnergyMode() {
  // Both factors multiply the present values, so a second run would compound them; this guard ends
  // the call when the mode cannot be activated. A size of 1.2 becomes 1.8, and later size cards
  // add to that 1.8.
  if (!TryActivateUltraEnergyOnce()) return;
  _card.movingVesselSizeMultiplier *= 1.5f;
  _vesselSpeed *= 1.5f;
  UpdateMainVesselStats();
}

void VesselController::SetupComponents() {
  UnitController::SetupComponents();
  // An animator set by the template wins; the search on the hero's own object is only the
  // fallback.
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void VesselController::Start() {
  UnitController::Start();
  SetupVesselSpawnPoint();
  SetAnimationState(EVesselAnimationState::ChargeIdle);  // already the state: no trigger fires
}

void VesselController::SetupVesselSpawnPoint() {
  // ApplyStatsToMainVessel refuses to work without this reference, so it must be filled even when
  // the template names no point.
  if (!_vesselSpawnPoint) _vesselSpawnPoint = engine::Ref<engine::Transform>(transform());
}

engine::Vector2 VesselController::CalculateLaunchPosition() const {
  // The point is read at each call, so a launch follows a point that moves. If its transform is
  // gone, the hero's own position serves instead.
  if (engine::Transform* point = _vesselSpawnPoint.Get()) return point->position();
  return transform()->position();
}

bool VesselController::GetOverlapPointCountNonAlloc(engine::Vector2 position) { return LowLevelPhysicsHelper::IsInsideBase(position); }

// Main, split and extra vessels all come from this one pool. It returns null without a prefab or a
// pool service, and each caller must test for that before spawning.
std::shared_ptr<pellum::IObjectPool<MovingVesselController>> VesselController::MovingVesselPool() {
  IObjectPoolService* pools = HeroPoolService();
  if (!_movingVesselPrefab || pools == nullptr) return nullptr;
  return pools->GetPool<MovingVesselController>(_movingVesselPrefab);
}

std::shared_ptr<pellum::IObjectPool<SmallVesselController>> VesselController::SmallVesselPool() {
  IObjectPoolService* pools = HeroPoolService();
  if (!_miniVesselPrefab || pools == nullptr) return nullptr;
  return pools->GetPool<SmallVesselController>(_miniVesselPrefab);
}

// Replaces the main vessel. The old one is ended before a new one is spawned, so the hero never
// holds two, and an error while ending it is logged without stopping the replacement. With no pool
// at all, the present vessel is left as it is.
void VesselController::CreateMainVessel() {
  auto pool = MovingVesselPool();
  if (!pool) return;
  if (MovingVesselController* old = _mainVessel.Get()) {
    try {
      old->EndUse();
    } catch (const std::exception& error) {
      RLog::LogError(std::string("기존 메인 베슬 정리 중 오류: ") + error.what());
    }
  }
  // Cleared before the spawn, so that a failed spawn leaves an empty reference, which
  // UpdateUnitSpecific sees and answers with another try.
  _mainVessel = nullptr;
  MovingVesselController* vessel = pool->Spawn();
  if (vessel == nullptr) {
    RLog::LogError("메인 베슬 생성 실패 - 풀에서 베슬을 가져올 수 없습니다");
    return;
  }
  if (!vessel->gameObject()->activeSelf()) vessel->gameObject()->SetActive(true);
  // The reference must be set before ApplyStatsToMainVessel runs: that method calls back into
  // CreateMainVessel when it finds no vessel, and the two would call each other without end.
  _mainVessel = engine::Ref<MovingVesselController>(vessel);
  ApplyStatsToMainVessel();
  _needsStatUpdate = false;
  ApplySkinToMainVessel();
}

void VesselController::SkinEquipped() {
  UnitController::SkinEquipped();
  if (auto* skins = HeroNeighbour<IUnitSkinResourceSource>()) {
    // The id is stored as well as shown, because vessels made later read it from here. Without a
    // skin source the last id is kept.
    _equippedSkinId = skins->GetEquippedSkinId(EUnitType::Vessel);
    ApplySkinToMainVessel();
  }
}

void VesselController::ApplySkinToMainVessel() {
  if (MovingVesselController* vessel = _mainVessel.Get()) vessel->ApplySkin(_equippedSkinId);
}

void VesselController::ApplySkinToSmallVessel(SmallVesselController* small) {
  if (small != nullptr) small->ApplySkin(_equippedSkinId);
}

void VesselController::ApplyStatsToMainVessel() {
  MovingVesselController* vessel = _mainVessel.Get();
  // CreateMainVessel applies the stats itself once it has a vessel, so there is nothing left to do
  // here after the call.
  if (vessel == nullptr) {
    RLog::LogError("메인 베슬이 null - ApplyStatsToMainVessel 실패, 베슬 재생성 시도");
    CreateMainVessel();
    return;
  }
  if (!_vesselSpawnPoint) {
    RLog::LogError("베슬 스폰 포인트가 null - ApplyStatsToMainVessel 실패");
    return;
  }
  try {
    // The damage is rolled at set-up, and LaunchMovingVessel does not roll again. Every call of
    // this method therefore also brings a new roll.
    const DamageResult roll = CalculateCurrentDamage(_card.vesselDamagePercentageModifier, 0.0f, {});
    // The size multiplier scales the damage radius here and the transform below, which keeps the
    // visible size and the reach in step: a radius of 0.5 at size 1.2 reaches 0.6.
    vessel->Initialize(roll.finalDamage, _vesselDamageRadius * _card.movingVesselSizeMultiplier, _vesselSpeed, _vesselLifetime,
                       _vesselDamageInterval, CalculateLaunchPosition(), this, UnitRace(), roll);
    vessel->transform()->SetLocalScale({_card.movingVesselSizeMultiplier, _card.movingVesselSizeMultiplier});
    ApplyCardEffectsToVessel(*vessel, false);
  } catch (const std::exception& error) {
    RLog::LogError(std::string("메인 베슬 스탯 적용 중 오류: ") + error.what());
    RLog::LogError("메인 베슬 재생성을 시도합니다");
    // One re-creation per failure: the new vessel's own stats run through here again, and a
    // failure that repeats must not recurse without end.
    if (_recreatingMainVessel) return;
    _recreatingMainVessel = true;
    try {
      CreateMainVessel();
    } catch (const std::exception& retryError) {
      RLog::LogError(std::string("메인 베슬 재생성도 실패: ") + retryError.what());
    }
    _recreatingMainVessel = false;
  }
}

// Entry point for setters that change the main vessel. It makes a missing vessel only when the
// hero's record has been read.
void VesselController::UpdateMainVesselStats() {
  MovingVesselController* vessel = _mainVessel.Get();
  if (vessel == nullptr) {
    if (_hasData) CreateMainVessel();
    return;
  }
  // A vessel that is not waiting is not set up anew. The flag has OnVesselReturnCompleted do it,
  // and several changes during one flight end in a single update, since the values themselves are
  // already stored.
  if (vessel->CurrentState() != EMovingVesselState::Waiting) {
    _needsStatUpdate = true;
    return;
  }
  try {
    ApplyStatsToMainVessel();
    _needsStatUpdate = false;
  } catch (const std::exception& error) {
    RLog::LogError(std::string("메인 베슬 스탯 업데이트 실패: ") + error.what());
    CreateMainVessel();
  }
}

// --- the attack cycle --------------------------------------------------------------------------

bool VesselController::CanAttackNow() const {
  // A missing vessel counts as not ready, and so does one that has not yet come back, however long
  // the cooldown has been over.
  MovingVesselController* vessel = _mainVessel.Get();
  if (vessel == nullptr || vessel->CurrentState() != EMovingVesselState::Waiting) return false;
  // The floor applies after the reduction: 3.0 less 0.5 waits 2.5 seconds, while 0.3 less 0.5
  // would be negative and waits 0.1.
  return GetAcceleratedElapsedTime() >= std::max(MIN_COOLDOWN, BaseCooldown - _currentCooldownReduction);
}

void VesselController::ExecuteAttack(BaseEnemyController* target) {
  if (!CanAttack() || !CanAttackNow()) return;
  // The state is set before the launch and is put back to Idle by OnVesselReturnCompleted.
  SetState(EUnitState::Attacking);
  SetAnimationState(EVesselAnimationState::Attack);
  AttackTarget(target);
}

void VesselController::AttackTarget(BaseEnemyController* target) { LaunchMovingVessel(target); }

void VesselController::LaunchMovingVessel(BaseEnemyController* target) {
  // The chip's relaunches come here directly, without the cooldown check in ExecuteAttack, so the
  // target has to be tested here too.
  if (!VesselTargetAlive(target)) return;
  MovingVesselController* vessel = _mainVessel.Get();
  // The reference can still point to a vessel that was switched off or is no longer in use; such a
  // vessel is replaced before the launch.
  if (vessel == nullptr || !vessel->gameObject()->activeSelf() || !vessel->IsInUse()) {
    CreateMainVessel();
    vessel = _mainVessel.Get();
    if (vessel == nullptr) {
      RLog::LogError("메인 베슬 재생성 실패!");
      return;
    }
  }
  const engine::Vector2 direction = HeroFacing::SafeNormalized(target->Position() - CalculateLaunchPosition());
  NotifyAttackToHordeDungeon();
  vessel->LaunchVessel(direction, target);
  // Setters such as EnableRadiationTrail only write to _card and push nothing, so this call is
  // what brings their options to a vessel that was set up earlier.
  ApplyCardEffectsToVessel(*vessel, false);
  ++_statistics.launches;
  ProcessSkinSkillMultiAttack(target, direction);
  // After ExecuteAttack this is a repeat that SetAnimationState ignores. A relaunch by the chip
  // skips ExecuteAttack and gets its attack animation from this line.
  SetAnimationState(EVesselAnimationState::Attack);
}

void VesselController::ProcessSkinSkillMultiAttack(BaseEnemyController* target, engine::Vector2 direction) {
  // The counter rises only while the skill is on, because the earlier conditions end the test
  // first. Launches one to three stop here with counts 1, 2 and 3; the fourth passes and starts
  // again from 0.
  if (!_hasMultiAttackSkill || _multiAttackExtraCount <= 0 || ++_skinSkillAttackCounter < 4) return;
  _skinSkillAttackCounter = 0;
  // The target goes in as a Ref because the enemy can disappear during the pauses between the
  // extra vessels.
  LaunchExtraMovingVesselsAsync(engine::Ref<BaseEnemyController>(target), direction).Forget();
}

void VesselController::OnVesselReturnCompleted() {
  ++_statistics.returns;
  SetState(EUnitState::Idle);
  // The cooldown is measured from this moment, so the length of the flight comes on top of it.
  SetLastAttackTime(engine::SceneTime::time());
  SetAnimationState(EVesselAnimationState::Charge);
  // Changes held back during the flight are applied before the extra attacks are rolled, so a
  // relaunch already flies with the new stats.
  if (_needsStatUpdate) {
    ApplyStatsToMainVessel();
    _needsStatUpdate = false;
  }
  // Every return rolls, that of a relaunch by the chip's extra attacks too: there is one main
  // vessel, so the relaunches follow one another and never multiply.
  TryTriggerAdditionalAttacks();
}

void VesselController::TryTriggerAdditionalAttacks() {
  AdditionalAttackPolicy policy;
  policy.firstWaitMs = 500;
  policy.gapMs = [] { return 300; };
  auto attack = [this] {
    // Each relaunch looks for the nearest enemy afresh, since the first target may be dead by
    // then. With no living enemy nothing is launched.
    BaseEnemyController* target = GetNearestEnemy();
    if (VesselTargetAlive(target)) LaunchMovingVessel(target);
  };
  _chipAttacks.TryTrigger(*this, EUnitType::Vessel, policy, attack).Forget();
}

void VesselController::UpdateUnitSpecific() {
  // Small vessels that are gone or inactive are dropped from the list here, so between two updates
  // it may still hold finished ones.
  std::erase_if(_activeSmallVessels, [](const engine::Ref<SmallVesselController>& v) { return !v || !v->IsActive(); });
  // Makes up for an earlier creation that failed, and tries again on each update until a vessel
  // exists.
  if (_hasData && !_mainVessel && _movingVesselPrefab) CreateMainVessel();
}

void VesselController::OnDestroy() {
  // Raising the sequence makes a waiting AnimationFollowUp end without touching the animator.
  ++_animationSequence;
  if (MovingVesselController* vessel = _mainVessel.Get()) {
    try {
      vessel->EndUse();
    } catch (const std::exception& error) {
      RLog::LogError(std::string("메인 베슬 풀 반환 중 오류: ") + error.what());
    }
  }
  _mainVessel = nullptr;
  for (auto it = _activeSmallVessels.rbegin(); it != _activeSmallVessels.rend(); ++it) {
    // Each vessel has its own try block, so an error in one does not keep the rest from being
    // ended.
    try {
      if (SmallVesselController* small = it->Get()) small->EndUse();
    } catch (const std::exception& error) {
      RLog::LogError(std::string("소형 베슬 풀 반환 중 오류: ") + error.what());
    }
  }
  _activeSmallVessels.clear();
  UnitController::OnDestroy();
}

// --- kills and small vessels -------------------------------------------------------------------

void VesselController::OnEnemyKilledByVessel(BaseEnemyController* enemy, engine::Vector2 vesselPosition) {
  (void)enemy;
  if (LowLevelPhysicsHelper::IsInsideBase(vesselPosition)) return;
  ++_statistics.kills;
  // The count rises only once the card is on, so earlier kills do not help. Kill one gives 1 and
  // nothing happens; kill two gives 2, releases the vessels and sets the count back to 0.
  if (_card.vesselSpawnOnKillEnabled && ++_enemyKillCount > 1) {
    _enemyKillCount = 0;
    for (int32_t i = 0; i < _card.vesselPerKill; ++i) SpawnSmallVesselAt(vesselPosition);
  }
  if (_card.cooldownReductionPerKill > 0.0f && ++_cooldownReductionKillCount >= 2) {
    _cooldownReductionKillCount = 0;
    // With 0.2 per step and a cap of 0.5, kills two, four and six bring the reduction to 0.2, 0.4
    // and 0.5, where it stays.
    _currentCooldownReduction = std::min(_currentCooldownReduction + _card.cooldownReductionPerKill, _card.maxCooldownReduction);
  }
}

void VesselController::SpawnSmallVesselAt(engine::Vector2 position) {
  if (!_miniVesselPrefab || HeroPoolService() == nullptr || LowLevelPhysicsHelper::IsInsideBase(position)) return;
  engine::Vector2 direction{};
  // Draws points in a square and keeps only those inside the unit circle, which makes all
  // directions equally likely; the corners would otherwise favour diagonals. A draw of (0.9, 0.9)
  // has a squared length of 1.62 and is set back to zero, which repeats the loop. Points too close
  // to zero are drawn again because they give no usable direction.
  while (direction.sqrMagnitude() < 1e-6f) {
    direction = {BattleRandom().Range(-1.0f, 1.0f), BattleRandom().Range(-1.0f, 1.0f)};
    if (direction.sqrMagnitude() > 1.0f) direction = {};
  }
  CreateSmallVessel(position, direction.normalized());
}

SmallVesselController* VesselController::CreateSmallVessel(engine::Vector2 position, engine::Vector2 direction) {
  auto pool = SmallVesselPool();
  if (!pool) return nullptr;
  SmallVesselController* small = pool->Spawn();
  if (small == nullptr) return nullptr;
  // The two multipliers are combined before the roll: 1.5 for all vessels and 1.2 for small ones
  // give 1.8.
  const float damage =
      CalculateCurrentDamage(_card.vesselDamagePercentageModifier * _card.smallVesselDamageMultiplier, 0.0f, position).finalDamage;
  small->ApplySmallVesselLifetimeMultiplier(_card.smallVesselLifetimeMultiplier);
  small->transform()->SetPosition(position);
  // Radius and lifetime are shares of the main vessel's: radius 0.5 at size 1.2 gives 0.5 x 1.2 x
  // 0.3 = 0.18, and 8 seconds give 2. The small vessel's lifetime multiplier is not in this
  // product; it was handed over separately above.
  small->Initialize(damage, _vesselDamageRadius * _card.movingVesselSizeMultiplier * SMALL_VESSEL_RADIUS_RATIO, _vesselSpeed,
                    _vesselLifetime * SMALL_VESSEL_LIFETIME_RATIO, _vesselDamageInterval, direction, this, UnitRace());
  ApplySkinToSmallVessel(small);
  // The list is what lets OnDestroy end small vessels that are still out.
  _activeSmallVessels.emplace_back(small);
  ++_statistics.smallVessels;
  return small;
}

MovingVesselController* VesselController::CreateSplitVessel(EUnitRaceType unitRace, const DamageResult& damageResult,
                                                            engine::Vector2 position, engine::Vector2 direction,
                                                            float damage, float damageRadius, float moveSpeed, float duration,
                                                            float damageInterval) {
  // The caller supplies damage, radius, speed and duration, so none of them is worked out from
  // _card here. A split inside the base is refused before anything is taken from the pool.
  if (LowLevelPhysicsHelper::IsInsideBase(position)) return nullptr;
  auto pool = MovingVesselPool();
  if (!pool) return nullptr;
  MovingVesselController* vessel = pool->Spawn();
  if (vessel == nullptr) return nullptr;
  vessel->Initialize(damage, damageRadius, moveSpeed, duration, damageInterval, CalculateLaunchPosition(), this, unitRace,
                     damageResult);
  // Initialize was given the hero's launch position, so the place of the split has to be set after
  // it and before the launch.
  vessel->transform()->SetPosition(position);
  vessel->MarkAsSplitVessel();
  vessel->LaunchVessel(direction, nullptr);
  // Passing true withholds the split option, so a vessel born from a split is not told to split
  // again.
  ApplyCardEffectsToVessel(*vessel, true);
  vessel->ApplySkin(_equippedSkinId);
  ++_statistics.splitVessels;
  return vessel;
}

// --- the skin skill's extra vessels ------------------------------------------------------------

engine::Vector2 VesselController::CalculateExtraVesselDirection(int32_t index, engine::Vector2 baseDirection) const {
  // Centres the fan on the base direction. Three vessels fly at -15, 0 and 15 degrees, two at -7.5
  // and 7.5, and a single one straight ahead.
  const float angle = (static_cast<float>(index) - static_cast<float>(_multiAttackExtraCount - 1) * 0.5f) * EXTRA_VESSEL_SPREAD_DEGREES;
  return HeroFacing::SafeNormalized(HeroFacing::Rotate(baseDirection, angle));
}

engine::Task<> VesselController::LaunchExtraMovingVesselsAsync(engine::Ref<BaseEnemyController> target, engine::Vector2 baseDirection) {
  engine::Ref<VesselController> self(this);
  // Copied once, so the number of rounds stays fixed even if the skill is read again during the
  // pauses.
  const int32_t count = _multiAttackExtraCount;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) {
      co_await engine::Delay(EXTRA_VESSEL_INTERVAL_MS, engine::DelayType::Scaled);
      // The hero may have died or been destroyed during the pause. The self reference must be
      // tested first, because IsAlive already reads the hero.
      if (!self || !IsAlive()) co_return;
    }
    // The first vessel leaves at once and the others after a pause each. The target may be null by
    // now; the direction was fixed at the start and still holds.
    CreateAndLaunchExtraVessel(target.Get(), baseDirection, i);
  }
}

void VesselController::CreateAndLaunchExtraVessel(BaseEnemyController* target, engine::Vector2 baseDirection, int32_t index) {
  auto pool = MovingVesselPool();
  if (!pool) return;
  MovingVesselController* vessel = pool->Spawn();
  if (vessel == nullptr) {
    RLog::LogError("[VesselController] 추가 무빙 배슬 생성 실패");
    return;
  }
  const engine::Vector2 at = CalculateLaunchPosition();
  // Each extra vessel makes its own damage roll instead of sharing the main vessel's.
  const DamageResult roll = CalculateCurrentDamage(_card.vesselDamagePercentageModifier, 0.0f, at);
  vessel->Initialize(roll.finalDamage, _vesselDamageRadius * _card.movingVesselSizeMultiplier, _vesselSpeed, _vesselLifetime,
                     _vesselDamageInterval, at, this, UnitRace(), roll);
  vessel->MarkAsSplitVessel();
  vessel->LaunchVessel(CalculateExtraVesselDirection(index, baseDirection), target);
  ApplyCardEffectsToVessel(*vessel, true);
  vessel->ApplySkin(_equippedSkinId);
  ++_statistics.extraVessels;
}

// --- forwarding the options --------------------------------------------------------------------

MovingVesselOptions VesselController::VesselOptions(bool excludeSplit) const {
  MovingVesselOptions o;
  o.smallVesselSpawnEnabled = _card.smallVesselSpawnEnabled;
  o.smallVesselCount = _card.smallVesselCount;
  o.smallVesselSpawnInterval = _card.smallVesselSpawnInterval;
  o.radiationTrailEnabled = _card.radiationTrailEnabled;
  o.radiationTrailDuration = _card.radiationTrailDuration;
  o.trailDamageMultiplier = _card.trailDamageMultiplier;
  o.additionalTrailDuration = _card.additionalTrailDuration;
  o.speedIncreaseWhenNotAttacking = _card.speedIncreaseWhenNotAttacking;
  o.speedIncreaseMultiplier = _card.speedIncreaseMultiplier;
  o.damageStackOnHitEnabled = _card.damageStackOnHitEnabled;
  o.hitCountForDamageStack = _card.hitCountForDamageStack;
  o.damageStackPercent = _card.damageStackPercent;
  o.maxDamageStack = _card.maxDamageStack;
  o.shockwaveOnHitEnabled = _card.shockwaveOnHitEnabled;
  o.hitCountForShockwave = _card.hitCountForShockwave;
  // Derived from the sized damage radius, so size cards widen the shockwave too: 1.2 x 0.5 x 1.25
  // = 0.75.
  o.shockwaveRadius = _card.movingVesselSizeMultiplier * _vesselDamageRadius * SHOCKWAVE_RADIUS_FACTOR;
  o.sizeMultiplier = _card.movingVesselSizeMultiplier;
  o.stationaryTime = _card.stationaryTime;
  o.igniteChance = _card.igniteChance;
  // The flag alone is not enough: a count of zero or less keeps the shots off. The pulse below has
  // the same rule for its interval.
  o.penetratingShotsEnabled = _card.penetratingShotsEnabled && _card.penetratingShotsCount > 0;
  o.penetratingShotsCount = _card.penetratingShotsCount;
  o.pullEnemiesAroundEnabled = _card.pullEnemiesAroundEnabled;
  o.pulseReleaseEnabled = _card.pulseReleaseEnabled && _card.pulseReleaseInterval > 0.0f;
  o.pulseReleaseInterval = _card.pulseReleaseInterval;
  o.wallBounceStackEnabled = _card.wallBounceStackEnabled;
  o.wallBounceStackPercent = _card.wallBounceStackPercent;
  o.maxWallBounceStack = _card.maxWallBounceStack;
  o.chipShockwaveEnabled = _card.chipShockwaveEnabled;
  o.chipShockwaveHitThreshold = _card.chipShockwaveHitThreshold;
  // Split and extra vessels stop here and keep the defaults for the split and relic options.
  if (excludeSplit) return o;
  o.splitEnabled = _card.vesselSplitEnabled;
  o.splitCount = _card.vesselSplitCount;
  o.relicShieldEnabled = _card.relicShieldEnabled;
  o.relicShieldDamagePercent = _card.relicShieldDamagePercent;
  o.relicParalysisEnabled = _card.relicParalysisEnabled;
  o.relicParalysisDuration = _card.relicParalysisDuration;
  o.relicParalysisWindow = _card.relicParalysisWindow;
  o.relicExplosionEnabled = _card.relicExplosionEnabled;
  o.relicExplosionDamagePercent = _card.relicExplosionDamagePercent;
  o.relicExplosionRadius = _card.relicExplosionRadius;
  return o;
}

void VesselController::ApplyCardEffectsToVessel(MovingVesselController& vessel, bool excludeSplit) const {
  vessel.SetOptions(VesselOptions(excludeSplit));
}

// --- animation ---------------------------------------------------------------------------------

float VesselController::GetAnimationLength(const std::string& name) const {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr || !animator->runtimeAnimatorController()) return 1.0f;
  for (const engine::AnimationClip& clip : animator->runtimeAnimatorController()->animationClips()) {
    // The first clip that contains the word wins, with upper and lower case told apart, so the
    // order of the clips decides when several match.
    if (clip.name.find(name) != std::string::npos) return clip.length;
  }
  return 1.0f;
}

void VesselController::SetAnimationState(EVesselAnimationState state) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) {
    RLog::LogError("Animator가 설정되지 않았습니다");
    return;
  }
  // A repeated state neither fires its trigger again nor disturbs a follow-up that is still
  // waiting.
  if (state == _currentAnimationState) return;
  // Every change takes a new number, which outdates the follow-up of the state before. Attack and
  // Charge pass their number on, while Idle and ChargeIdle stay until the next change.
  const int32_t sequence = ++_animationSequence;
  _currentAnimationState = state;
  switch (state) {
    case EVesselAnimationState::Attack:
      animator->SetTrigger("Attack");
      AnimationFollowUp(EVesselAnimationState::Idle, GetAnimationLength("Attack"), sequence).Forget();
      break;
    case EVesselAnimationState::Idle: animator->SetTrigger("Idle"); break;
    case EVesselAnimationState::Charge:
      animator->SetTrigger("Charge");
      AnimationFollowUp(EVesselAnimationState::ChargeIdle, GetAnimationLength("Charge"), sequence).Forget();
      break;
    case EVesselAnimationState::ChargeIdle: animator->SetTrigger("ChargeIdle"); break;
  }
}

engine::Task<> VesselController::AnimationFollowUp(EVesselAnimationState next, float seconds, int32_t sequence) {
  engine::Ref<VesselController> self(this);
  co_await engine::Delay(static_cast<int32_t>(seconds * 1000.0f), engine::DelayType::Scaled);
  // If the vessel returns before the attack clip is over, Charge has already taken the next
  // number, so the attack's follow-up ends here instead of cutting Charge short with Idle.
  if (!self || sequence != _animationSequence) co_return;
  SetAnimationState(next);
}

// --- card setters ------------------------------------------------------------------------------

void VesselController::ModifyDamageMultiplier(float multiplier) { ModifyVesselDamage(multiplier); }

void VesselController::ModifyCooldown(float amount) { BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown + amount); }

void VesselController::ModifyVesselDamage(float multiplier) {
  // Bonuses add up instead of multiplying: 0.2 and then 0.3 take the modifier from 1.0 to 1.5.
  _card.vesselDamagePercentageModifier += multiplier;
  UpdateMainVesselStats();
}

void VesselController::ModifyVesselLifetime(float seconds) {
  _vesselLifetime += seconds;
  UpdateMainVesselStats();
}

void VesselController::EnableSpeedIncreaseWhenNotAttacking(float multiplier) {
  // Nothing is pushed here, so a vessel gets this option at its next set-up or launch.
  _card.speedIncreaseMultiplier = multiplier;
  _card.speedIncreaseWhenNotAttacking = true;
}

void VesselController::EnableSmallVesselSpawn(int32_t count, float interval) {
  _card.smallVesselCount = count;
  _card.smallVesselSpawnInterval = interval;
  _card.smallVesselSpawnEnabled = true;
}

void VesselController::EnableVesselSpawnOnKill(int32_t vesselPerKill) {
  // OnEnemyKilledByVessel reads these values in this class, so no vessel has to be told. A second
  // call replaces the number.
  _card.vesselPerKill = vesselPerKill;
  _card.vesselSpawnOnKillEnabled = true;
}

void VesselController::EnableRadiationTrail(float duration) {
  _card.radiationTrailDuration = duration;
  _card.radiationTrailEnabled = true;
}

void VesselController::EnableCooldownReductionOnKill(float reductionPerKill, float maxReduction) {
  // There is no separate flag: a reduction above zero is the switch. Progress already gained is
  // left alone.
  _card.cooldownReductionPerKill = reductionPerKill;
  _card.maxCooldownReduction = maxReduction;
}

void VesselController::EnableDamageStackOnHit(int32_t hitCount, float stackPercent, float maxStack) {
  _card.hitCountForDamageStack = hitCount;
  _card.damageStackPercent = stackPercent;
  _card.maxDamageStack = maxStack;
  _card.damageStackOnHitEnabled = true;
}

void VesselController::EnableShockwaveOnHit(int32_t hitCount) {
  _card.hitCountForShockwave = hitCount;
  _card.shockwaveOnHitEnabled = true;
}

void VesselController::ModifyMovingVesselSize(float multiplier) {
  // The argument is in percent points and adds to the size: 20 takes 1.0 to 1.2. Small vessels and
  // the shockwave grow with it, as both use this multiplier.
  _card.movingVesselSizeMultiplier += multiplier / 100.0f;
  UpdateMainVesselStats();
}

void VesselController::SetStationaryTime(float stationaryTime) {
  _card.stationaryTime = stationaryTime;
  UpdateMainVesselStats();
}

void VesselController::SetIgniteChance(float igniteChance) {
  // Turns percent into a fraction, 25 into 0.25, and replaces the earlier chance instead of adding
  // to it.
  _card.igniteChance = igniteChance / 100.0f;
  UpdateMainVesselStats();
}

void VesselController::IncreaseTrailDuration(float additionalDuration) {
  // Kept apart from the base trail duration, so a later EnableRadiationTrail, which overwrites
  // that base, does not lose the added time.
  _card.additionalTrailDuration += additionalDuration;
  UpdateMainVesselStats();
}

void VesselController::EnablePenetratingShots(int32_t shotCount) {
  _card.penetratingShotsCount = shotCount;
  _card.penetratingShotsEnabled = true;
  UpdateMainVesselStats();
}

void VesselController::EnablePullEnemiesAround() {
  _card.pullEnemiesAroundEnabled = true;
  UpdateMainVesselStats();
}

void VesselController::EnablePulseRelease(float interval) {
  // The interval is stored before the update, because VesselOptions turns the pulse off for an
  // interval that is not above zero.
  _card.pulseReleaseInterval = interval;
  _card.pulseReleaseEnabled = true;
  UpdateMainVesselStats();
}

}  // namespace game
