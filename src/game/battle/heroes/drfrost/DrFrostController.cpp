/*
 * Drives a hero whose attacks are blizzards delivered by drones. Set-up fills the card state, base
 * cooldown and base range from hero data, upgrades, horde buffs and chips; card setters change the
 * same state later, and each drone takes a copy at launch. ExecuteAttack closes the attack,
 * LaunchBlizzard schedules the drones, and ApplyCooldownAfterBlizzard reopens it, starts the
 * cooldown and may bring additional attacks. Hits passed to OnMainBlizzardHit can add fan
 * blizzards, and freeze watches turn the end of a freeze into damage.
 */
#include "game/battle/heroes/drfrost/DrFrostController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <numbers>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/drfrost/BlizzardController.h"
#include "game/battle/heroes/drfrost/BlizzardDroneController.h"
#include "game/battle/heroes/drfrost/FanBlizzardController.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

constexpr int32_t kDrFrostHordeCooldownBuff = 100019;
constexpr int32_t kDrFrostHordeNatureTypeCooldown = 20;
constexpr int32_t kDrFrostHordeWidthBuff = 100004;
constexpr int32_t kDrFrostHordeSnowmanWidth = 5;
constexpr int32_t kDrFrostHordeZeusWidthBuff = 100023;
constexpr int32_t kDrFrostHordeZeusSnowmanWidth = 24;
constexpr int32_t kDrFrostHordeDurationBuff = 100027;
constexpr int32_t kDrFrostHordeBattleshieldDuration = 28;
constexpr int32_t kDrFrostIdleFallbackMs = 600;
constexpr float kDrFrostDifferentTargetDistance = 2.0f;

// The engine check comes first, so the enemy's own method is not called on a null or destroyed
// object.
bool FrostSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

engine::Task<> DrFrostController::InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) {
  co_await HeroDataController<DrFrostDataSO>::InitializeUnitSpecific(unitData);
  // Missing hero data is only logged; the remaining set-up steps still run.
  if (HeroData() == nullptr) RLog::LogError("[DrFrostController] DrFrostData가 설정되지 않았습니다.");
  InitializeSkinSkills();
  InitializeRelicSkills();
  SetupComponents();
  // Comes after the steps above so that detection is told the range they leave in BaseRange.
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
}

void DrFrostController::ReadHeroData(const DrFrostDataSO& data) { InitializeDrFrostData(data); }

void DrFrostController::InitializeDrFrostData(const DrFrostDataSO& data) {
  _card.currentDuration = data.duration;
  _card.currentWidth = data.width;
  _card.currentDamageInterval = data.damageInterval;
  _card.currentSlowEffect = data.slowEffect;
  CalculateBaseDamage(1.0f, 0.0f);
  BaseCooldown = data.cooldown;
  BaseRange = data.range;
  // The upgrade replaces the duration from the hero data, so it has to come before the horde and
  // chip changes, which it would otherwise discard.
  if (const std::optional<float> duration = HeroSetup::UpgradeParameter(EUnitType::DrFrost, "duration")) {
    _card.currentDuration = *duration;
  }
  if (IHordeDungeonService* horde = HeroSetup::HordeContext()) {
    if (horde->IsBuffActive(kDrFrostHordeCooldownBuff)) {
      // The buff value is a percentage: 20 turns a cooldown of 10 into 8.
      BaseCooldown *= 1.0f - static_cast<float>(horde->GetBuffValueByEffectType(kDrFrostHordeNatureTypeCooldown)) / 100.0f;
    }
    if (horde->IsBuffActive(kDrFrostHordeWidthBuff)) {
      const int32_t v = horde->GetBuffValueByEffectType(kDrFrostHordeSnowmanWidth);
      // This buff trades duration for width: with a value of 20, a duration of 4 becomes 3 and a
      // width of 10 becomes 12. A value below 1 leaves both unchanged, so the shorter duration is
      // never applied without a gain.
      if (v >= 1) {
        _card.currentDuration *= 0.75f;
        _card.currentWidth *= 1.0f + static_cast<float>(v) / 100.0f;
      }
    }
    if (horde->IsBuffActive(kDrFrostHordeZeusWidthBuff)) {
      const int32_t v = horde->GetBuffValueByEffectType(kDrFrostHordeZeusSnowmanWidth);
      // Multiplies with the width buff above when both are active: values of 20 and 10 give 1.2 x
      // 1.1 = 1.32 times the width.
      if (v >= 1) _card.currentWidth *= 1.0f + static_cast<float>(v) / 100.0f;
    }
    if (horde->IsBuffActive(kDrFrostHordeDurationBuff)) {
      const int32_t v = horde->GetBuffValueByEffectType(kDrFrostHordeBattleshieldDuration);
      if (v >= 1) _card.currentDuration *= 1.0f + static_cast<float>(v) / 100.0f;
    }
  }
  const float seconds = HeroSetup::ChipTotal(EUnitType::DrFrost, EChipEffectType::DrFrostDurationSeconds);
  // Chip seconds are added after the horde factors and are not scaled by them: 4 s with a 25
  // percent duration buff and 2 chip seconds is 7 s, not 7.5 s.
  if (seconds > 0.0f) _card.currentDuration += seconds;
  const float width = HeroSetup::ChipTotal(EUnitType::DrFrost, EChipEffectType::DrFrostRangePercent);
  if (width > 0.0f) _card.currentWidth *= 1.0f + width / 100.0f;
  const float interval = HeroSetup::ChipTotal(EUnitType::DrFrost, EChipEffectType::DrFrostIntervalPercent);
  // The percentage shortens the interval, so 20 turns 0.5 into 0.4. The floor of 0.1 keeps a total
  // of 100 or more from giving a zero or negative interval.
  if (interval > 0.0f) _card.currentDamageInterval = std::max(0.1f, _card.currentDamageInterval * (1.0f - interval / 100.0f));
}

void DrFrostController::InitializeSkinSkills() {
  // The switches are cleared first, so that running this again without the skin turns both skills
  // off, even on the early return below.
  _hasMultiAttackSkill = false;
  _multiAttackExtraCount = 0;
  _hasFanBlizzardSkill = false;
  auto* skins = HeroNeighbour<ISkinSkillSource>();
  if (skins == nullptr) return;
  const std::vector<float> multi = skins->GetEquippedSkillValues(EUnitType::DrFrost, ESkinSkillCategoryType::MultiAttackEveryFourth);
  // An empty list leaves the skill off. The first value is the number of extra attacks, with any
  // fraction cut off, so 2.9 gives 2.
  if (!multi.empty()) {
    _hasMultiAttackSkill = true;
    _multiAttackExtraCount = static_cast<int32_t>(multi.front());
  }
  const std::vector<float> fan = skins->GetEquippedSkillValues(EUnitType::DrFrost, ESkinSkillCategoryType::SpecialAttackOnHit);
  if (!fan.empty()) {
    _hasFanBlizzardSkill = true;
    _fanBlizzardCount = static_cast<int32_t>(fan.front());
    if (_skinSkillEffectConfig) _fanBlizzardDamageMultiplier = _skinSkillEffectConfig->FanBlizzardDamageMultiplier();
    // Hit progress starts from zero with the skill, so hits counted earlier do not bring the first
    // fan forward.
    _mainBlizzardHitCounter = 0;
    _hitEnemiesThisBlizzard.Clear();
  }
}

void DrFrostController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  // Each call handles one row and switches on only that rank's effect; nothing here turns off what
  // another row enabled. Rows of other ranks have no effect.
  switch (row.rank) {
    case 0:
      _relicGrowthEnabled = true;
      _relicGrowthInterval = row.arg1;
      _relicGrowthPercent = row.arg2;
      break;
    case 5:
      _relicFreezeEnabled = true;
      _relicFreezeDuration = row.arg1;
      break;
    case 10:
      _relicFreezeExplosionEnabled = true;
      _relicFreezeExplosionPercent = row.arg1;
      break;
    default: break;
  }
}

void DrFrostController::SetupComponents() {
  UnitController::SetupComponents();
  // An animator that is already assigned is kept.
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void DrFrostController::Start() {
  UnitController::Start();
  SetupSpawnPoints();
}

void DrFrostController::SetupSpawnPoints() {
  // Resolved first, because the drone point falls back to the blizzard point, which in turn falls
  // back to the hero's own transform.
  if (!_blizzardSpawnPoint) _blizzardSpawnPoint = engine::Ref<engine::Transform>(transform());
  if (!_droneSpawnPoint) _droneSpawnPoint = _blizzardSpawnPoint;
}

engine::Vector2 DrFrostController::BlizzardSpawnPosition() const {
  const engine::Transform* point = _blizzardSpawnPoint.Get();
  // The fallback is repeated here because the stored point can be destroyed after set-up.
  return point != nullptr ? point->position() : transform()->position();
}

engine::Vector2 DrFrostController::DroneSpawnPosition() const {
  const engine::Transform* point = _droneSpawnPoint.Get();
  return point != nullptr ? point->position() : BlizzardSpawnPosition();
}

void DrFrostController::ActivateUltraEnergyMode() {
  // The width grows only when the activation succeeds, so a refused repeat does not multiply it by
  // 1.5 again.
  if (TryActivateUltraEnergyOnce()) _card.currentWidth *= 1.5f;
}

void DrFrostController::SetAnimation(const char* trigger) {
  engine::Animator* animator = _animator.Get();
  if (animator == nullptr) return;
  // A failing trigger is logged and swallowed, because LaunchBlizzard calls this before it
  // schedules the drones and the attack must go on without its animation.
  try {
    animator->SetTrigger(trigger);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("애니메이션 상태 변경 실패: ") + e.what());
  }
}

// --- the attack --------------------------------------------------------------------------------

bool DrFrostController::CanAttack() const { return IsAlive() && !_isBlizzardInProgress && CanAttackNow(); }

void DrFrostController::ExecuteAttack(BaseEnemyController* target) {
  if (!CanAttack()) return;
  NotifyAttackToHordeDungeon();
  // From here CanAttack refuses until ApplyCooldownAfterBlizzard clears the flag. It is set before
  // the launch because LaunchDroneAfterDelay reads it to decide whether a failed launch must
  // reopen the attack.
  _isBlizzardInProgress = true;
  ++_statistics.attacks;
  SetState(EUnitState::Attacking);
  AttackTarget(target);
}

void DrFrostController::AttackTarget(BaseEnemyController* target) { LaunchBlizzard(target, false); }

engine::Vector2 DrFrostController::RandomPointAroundVordan() {
  // The origin serves as the centre when there is no active base.
  engine::Vector2 centre{};
  if (BaseSystemManager* base = GetBaseSystemManager(); base != nullptr && base->IsBaseActive()) centre = base->BasePosition();
  const float angle = BattleRandom().Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
  // Picks a distance between 30 and 80 percent of the range, so a range of 10 gives a point 3 to 8
  // units from the centre.
  const float distance = BattleRandom().Range(0.3f, 0.8f) * BaseRange;
  return centre + engine::Vector2{std::cos(angle), std::sin(angle)} * distance;
}

void DrFrostController::LaunchBlizzard(BaseEnemyController* target, bool isExtraAttack) {
  // Every launch, extra ones included, empties this set, so an enemy already hit can count again
  // towards the fan blizzards.
  _hitEnemiesThisBlizzard.Clear();
  SetAnimation("Attack");
  // The aim is a position taken now. The drone does not follow the target if it moves during the
  // launch delay or the flight.
  const engine::Vector2 aim = FrostSeesLivingEnemy(target) ? target->Position() : RandomPointAroundVordan();
  LaunchDroneAfterDelay(aim).Forget();
  // The second drone goes to a fixed height whatever the target is. It is scheduled in the same
  // call, so both are pending before either can fail.
  if (_card.additionalBlizzardEnabled) LaunchDroneAfterDelay({0.0f, _card.additionalBlizzardYPosition}).Forget();
  // Extra attacks come back into this method through TriggerMultiAttackSkill. Skipping the counter
  // for them stops the skill from triggering itself.
  if (_hasMultiAttackSkill && !isExtraAttack) {
    // The first three counted launches raise the counter to 3; the fourth makes it 4, resets it to
    // 0 and fires the extra attacks.
    if (++_attackCounter > 3) {
      _attackCounter = 0;
      TriggerMultiAttackSkill(aim);
    }
  }
  ReturnToIdleLater().Forget();
}

engine::Task<> DrFrostController::ReturnToIdleLater() {
  float clip = 0.0f;
  if (const engine::Animator* animator = _animator.Get(); animator != nullptr && animator->runtimeAnimatorController()) {
    for (const engine::AnimationClip& c : animator->runtimeAnimatorController()->animationClips()) {
      // The first clip whose name contains this text sets the wait, for example 1.2 s gives 1200
      // ms. Without an animator or such a clip the wait is 600 ms.
      if (c.name.find("DrFrost_Attack") != std::string::npos) {
        clip = c.length;
        break;
      }
    }
  }
  const int32_t waitMs = clip > 0.0f ? static_cast<int32_t>(clip * 1000.0f) : kDrFrostIdleFallbackMs;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  if (co_await engine::SuppressCancellationThrow(engine::Delay(waitMs, engine::DelayType::Scaled, token))) co_return;
  SetAnimation("Idle");
}

engine::Task<> DrFrostController::LaunchDroneAfterDelay(engine::Vector2 aimPoint) {
  // Counts launches that are scheduled but not yet tried, so that a failed one can tell whether
  // another drone of the attack may still leave.
  ++_pendingDroneLaunches;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  // A cancelled wait means the hero is being destroyed, so the coroutine leaves without touching
  // its members again.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(DRONE_LAUNCH_DELAY_MS, engine::DelayType::Scaled, token))) {
    co_return;
  }
  // Lowered before the attempt, so the test below counts only the other launches.
  --_pendingDroneLaunches;
  if (!gameObject()->activeInHierarchy()) co_return;
  bool sent = false;
  if (!_droneTemplate) {
    RLog::LogError("드론 프리팹이 없습니다!");
  } else {
    sent = LaunchDrone(aimPoint);
  }
  // A drone that was sent makes its own report, which reopens the attack later.
  if (sent) co_return;
  // References to destroyed drones are removed first, so that an empty list really means none is
  // in flight. If two launches of one attack both fail, the first still sees one pending and does
  // nothing; the second sees zero and reopens the attack.
  std::erase_if(_liveDrones, [](const engine::Ref<BlizzardDroneController>& d) { return !d; });
  // No drone could be made and none of this attack is on its way: the attack reopens now, or the
  // hero would wait for a report that cannot come.
  if (!sent && _isBlizzardInProgress && _liveDrones.empty() && _pendingDroneLaunches == 0) {
    RLog::LogError("[DrFrostController] 드론을 보낼 수 없어 공격을 다시 엽니다.");
    ApplyCooldownAfterBlizzard();
  }
}

bool DrFrostController::LaunchDrone(engine::Vector2 aimPoint) {
  // Everything is checked before the drone is created. Without a blizzard template a drone would
  // fly out for nothing, so the launch counts as failed instead.
  if (!_droneTemplate || !_blizzardTemplate || !_droneSpawnPoint) return false;
  engine::GameObject* object = engine::Object::Instantiate(*_droneTemplate);
  object->transform()->SetPosition(DroneSpawnPosition());
  auto* drone = object->GetComponent<BlizzardDroneController>();
  if (drone == nullptr) {
    engine::Object::Destroy(object);
    return false;
  }
  // Damage, duration, width and the other values are fixed at launch. Cards taken afterwards
  // affect the next drone, not one already in flight.
  const float damage = CalculateCurrentDamage(_card.damageMultiplier, 0.0f, aimPoint).baseDamage;
  drone->LaunchToTarget(this, _blizzardTemplate, {DRONE_TARGET_X, aimPoint.y}, damage, _card.currentDuration,
                        _card.currentWidth, _card.currentDamageInterval, _card.currentSlowEffect, _card.slowEffectIncrement);
  drone->SetCardEffects(_card);
  // A worn skin may give the drone its own animation controller.
  if (auto skinAnimator = SkinSubObjectAnimator(EUnitType::DrFrost, "BlizzardDrone")) {
    drone->ApplySkinAnimator(std::move(skinAnimator));
  }
  // Only a drone that is fully set up enters the list, because LaunchDroneAfterDelay takes a
  // listed drone as one that will still report.
  _liveDrones.emplace_back(drone);
  ++_statistics.drones;
  return true;
}

void DrFrostController::ApplyCooldownAfterBlizzard() {
  ++_statistics.reports;
  _isBlizzardInProgress = false;
  SetState(EUnitState::Idle);
  // The cooldown counts from the report, not from the start of the attack, so the drone's flight
  // and the blizzard's life come on top of it.
  SetLastAttackTime(engine::SceneTime::time());
  // Called after the flag, state and attack time are set, so additional attacks start from an
  // attack that is already closed off.
  TryTriggerAdditionalAttacks();
}

void DrFrostController::TryTriggerAdditionalAttacks() {
  AdditionalAttackPolicy policy;
  policy.firstWaitMs = 500;
  policy.gapMs = [] { return 1000; };
  // The one-second gap also follows the last attack of the series, after the half-second wait
  // before the first.
  policy.gapAfterLast = true;
  // Only a count that launched waits its second; one that finds no living target goes on at once.
  std::function<bool()> attack = [this] {
    // Targets are looked up when the attack fires, not when it is planned, since enemies may have
    // died or moved during the waits.
    const std::vector<BaseEnemyController*> inRange = GetTargetsInRange();
    if (inRange.empty()) return false;
    BaseEnemyController* nearest = GetNearestTarget(inRange);
    if (!FrostSeesLivingEnemy(nearest)) return false;
    // Passed as a regular launch, so it counts towards every fourth attack and can itself set off
    // the multi-attack skill.
    LaunchBlizzard(nearest, false);
    return true;
  };
  _chipAttacks.TryTriggerOnTargets(*this, EUnitType::DrFrost, policy, std::move(attack)).Forget();
}

void DrFrostController::TriggerMultiAttackSkill(engine::Vector2 aimPoint) {
  _targetedPositionsBuffer.clear();
  // The main aim is listed first, so the extra attacks look for enemies away from it.
  _targetedPositionsBuffer.push_back(aimPoint);
  for (int32_t i = 0; i < _multiAttackExtraCount && IsAlive(); ++i) {
    DetectionManager* detection = GetDetectionManager();
    if (detection == nullptr) continue;
    const std::vector<BaseEnemyController*> enemies = detection->GetEnemiesInRange(BaseRange, true);
    if (enemies.empty()) continue;
    BaseEnemyController* target = GetDifferentTargetFromMultiple(enemies, _targetedPositionsBuffer);
    if (FrostSeesLivingEnemy(target)) {
      // Recorded before the next pass, so each extra attack also avoids the ones chosen before it.
      _targetedPositionsBuffer.push_back(target->Position());
      LaunchBlizzard(target, true);
    } else {
      // With enemies in range but none of them alive, the null target sends this attack to a
      // random point around the base.
      LaunchBlizzard(nullptr, true);
    }
  }
}

// --- targets -----------------------------------------------------------------------------------

BaseEnemyController* DrFrostController::GetNearestTarget(const std::vector<BaseEnemyController*>& enemies) const {
  BaseEnemyController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  const engine::Vector2 own = transform()->position();
  for (BaseEnemyController* enemy : enemies) {
    // Only the object's existence is tested here; callers that need a living enemy check that
    // themselves.
    if (!engine::IsAlive(enemy)) continue;
    // Squared distances sort in the same order as real ones and save the square root. On a tie the
    // earlier enemy in the list stays, and an empty list gives null.
    const float d = (enemy->Position() - own).sqrMagnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = enemy;
    }
  }
  return best;
}

std::vector<BaseEnemyController*> DrFrostController::GetTargetsInRange() {
  DetectionManager* detection = GetDetectionManager();
  // Without a detection manager the list is empty, which callers treat as having no target.
  return detection != nullptr ? detection->GetEnemiesInRange(BaseRange, false) : std::vector<BaseEnemyController*>{};
}

BaseEnemyController* DrFrostController::GetDifferentTargetFromMultiple(const std::vector<BaseEnemyController*>& enemies,
                                                                       const std::vector<engine::Vector2>& positions) const {
  std::vector<BaseEnemyController*> candidates;
  for (BaseEnemyController* enemy : enemies) {
    if (!FrostSeesLivingEnemy(enemy)) continue;
    bool farFromAll = true;
    for (const engine::Vector2 p : positions) {
      // One position within 2 units rules the enemy out: distances of 5 and 1.5 to two earlier
      // aims fail, 5 and 2.5 pass.
      if ((enemy->Position() - p).magnitude() <= kDrFrostDifferentTargetDistance) farFromAll = false;
    }
    if (farFromAll) candidates.push_back(enemy);
  }
  if (!candidates.empty()) return GetNearestTarget(candidates);
  BaseEnemyController* best = nullptr;
  // Used when every living enemy is close to some earlier aim: the largest sum of distances wins,
  // so 1 and 1.5 (2.5) beats 0.5 and 1.8 (2.3). Starting at -1 lets an enemy with a sum of 0 still
  // be chosen, so null means that none is alive.
  float bestSum = -1.0f;
  for (BaseEnemyController* enemy : enemies) {
    if (!FrostSeesLivingEnemy(enemy)) continue;
    float sum = 0.0f;
    for (const engine::Vector2 p : positions) sum += (enemy->Position() - p).magnitude();
    if (sum > bestSum) {
      bestSum = sum;
      best = enemy;
    }
  }
  return best;
}

BaseEnemyController* DrFrostController::GetDifferentTarget(const std::vector<BaseEnemyController*>& enemies,
                                                           engine::Vector2 position) const {
  std::vector<BaseEnemyController*> candidates;
  for (BaseEnemyController* enemy : enemies) {
    if (FrostSeesLivingEnemy(enemy) && (enemy->Position() - position).magnitude() > kDrFrostDifferentTargetDistance) {
      candidates.push_back(enemy);
    }
  }
  if (!candidates.empty()) return GetNearestTarget(candidates);
  // With nobody more than 2 units away, the first living enemy in list order that is over 0.1 away
  // is taken, not the nearest. Null means that only enemies at the position itself, or none, are
  // left.
  for (BaseEnemyController* enemy : enemies) {
    if (FrostSeesLivingEnemy(enemy) && (enemy->Position() - position).magnitude() > 0.1f) return enemy;
  }
  return nullptr;
}

// --- blizzards ---------------------------------------------------------------------------------

void DrFrostController::RegisterBlizzard(BlizzardController* blizzard) {
  if (!engine::IsAlive(blizzard)) return;
  for (const auto& listed : _activeBlizzards) {
    // A blizzard that registers twice is listed once.
    if (listed.Get() == blizzard) return;
  }
  _activeBlizzards.emplace_back(blizzard);
}

void DrFrostController::UnregisterBlizzard(BlizzardController* blizzard) {
  // Also clears out references whose blizzard is already destroyed.
  std::erase_if(_activeBlizzards, [blizzard](const engine::Ref<BlizzardController>& b) { return !b || b.Get() == blizzard; });
}

bool DrFrostController::IsEnemyInBlizzardArea(const BaseEnemyController* enemy) {
  if (!_card.ninjaComboDoubleExtraAttackLimitEnabled || enemy == nullptr) return false;
  // Destroyed and inactive blizzards are dropped from the list first, so this query changes state.
  // The loop below relies on it, as it dereferences each entry without a null test.
  std::erase_if(_activeBlizzards, [](const engine::Ref<BlizzardController>& b) { return !b || !b->IsActive(); });
  for (const auto& blizzard : _activeBlizzards) {
    if (blizzard->IsActive() && blizzard->IsEnemyInArea(enemy)) return true;
  }
  return false;
}

void DrFrostController::CreateMiniBlizzard(engine::Vector2 position) {
  if (!_MiniblizzardTemplate) return;
  engine::GameObject* object = engine::Object::Instantiate(*_MiniblizzardTemplate);
  object->transform()->SetPosition(position);
  auto* blizzard = object->GetComponent<BlizzardController>();
  if (blizzard == nullptr) {
    engine::Object::Destroy(object);
    return;
  }
  const float damage = CalculateCurrentDamage(_card.damageMultiplier, 0.0f, position).baseDamage * MINI_BLIZZARD_DAMAGE_FACTOR;
  // The duration comes from a constant rather than the card, while the damage interval and slow
  // values do follow it. None of the card switches that a drone passes to its blizzard are set
  // here.
  blizzard->InitializeAsMiniBlizzard(damage, MINI_BLIZZARD_DURATION, 1.0f, _card.currentDamageInterval, _card.currentSlowEffect,
                                     _card.slowEffectIncrement, this, EUnitRaceType::Human);
}

void DrFrostController::OnMainBlizzardHit(BaseEnemyController* enemy) {
  // Insert comes last, so nothing is recorded without the skill or for a dead enemy. It refuses an
  // enemy already in the set, so repeated damage ticks on one enemy count once until the next
  // launch empties the set.
  if (!_hasFanBlizzardSkill || !FrostSeesLivingEnemy(enemy) || !_hitEnemiesThisBlizzard.Insert(enemy)) return;
  // The counter carries over between launches. With a requirement of 3, two enemies hit in one
  // launch and one in the next trigger the fans, and counting starts again from zero.
  if (++_mainBlizzardHitCounter >= _fanBlizzardHitRequired) {
    _mainBlizzardHitCounter = 0;
    TriggerFanBlizzards(enemy);
  }
}

void DrFrostController::TriggerFanBlizzards(BaseEnemyController* enemy) {
  if (!_fanBlizzardTemplate) {
    RLog::LogError("[DrFrost] 부채꼴 블리자드 프리팹이 없습니다!");
    return;
  }
  if (!FrostSeesLivingEnemy(enemy)) return;
  const engine::Vector2 origin = BlizzardSpawnPosition();
  const engine::Vector2 toEnemy = enemy->Position() - origin;
  const float distance = toEnemy.magnitude();
  // An enemy exactly on the origin gives a zero direction instead of a division by zero, and the
  // angle below then comes out as 0 degrees.
  const engine::Vector2 direction = distance < 0.00001f ? engine::Vector2{} : toEnemy * (1.0f / distance);
  const float baseAngle = std::atan2(direction.y, direction.x) * 180.0f / std::numbers::pi_v<float>;
  std::vector<float> angles;
  if (_skinSkillEffectConfig) {
    // The offsets turn around the direction to the enemy: a base angle of 90 with offsets of -15,
    // 0 and 15 gives 75, 90 and 105 degrees. Without the configuration a single fan goes straight
    // at the enemy.
    for (float offset : _skinSkillEffectConfig->GetFanBlizzardAngles(_fanBlizzardCount)) angles.push_back(baseAngle + offset);
  } else {
    angles.push_back(baseAngle);
  }
  // Calculated once and shared by all fans of this trigger. The skin's own multiplier is applied
  // here, and 1.0 is passed where the other blizzards pass the card's damage multiplier.
  const float damage = CalculateCurrentDamage(1.0f, 0.0f, origin).baseDamage * _fanBlizzardDamageMultiplier;
  for (float angle : angles) {
    engine::GameObject* object = engine::Object::Instantiate(*_fanBlizzardTemplate);
    object->transform()->SetPosition(origin);
    auto* fan = object->GetComponent<FanBlizzardController>();
    if (fan == nullptr) {
      RLog::LogError("[DrFrost] FanBlizzardController 컴포넌트를 찾을 수 없습니다!");
      engine::Object::Destroy(object);
      // An instance without the component is removed and the remaining angles are still tried.
      continue;
    }
    fan->InitializeAsFanBlizzard(origin, angle, damage, _card.currentDuration, _card.currentWidth, _card.currentDamageInterval,
                                 this, UnitRace());
  }
}

// --- relic freeze explosion --------------------------------------------------------------------

void DrFrostController::RegisterFreezeExplosionHandler(BaseEnemyController* enemy, DebuffController* debuffController) {
  if (enemy == nullptr || debuffController == nullptr) return;
  const int32_t key = enemy->GetInstanceID();
  auto found = _freezeExplosionHandlers.find(key);
  if (found != _freezeExplosionHandlers.end()) {
    // The same enemy in the same spawn is already watched; a second subscription would make one
    // freeze explode twice.
    if (found->second.spawnVersion == enemy->SpawnVersion()) return;
    // The entry belongs to an earlier spawn of this object. Its handler is removed before the
    // entry goes, because the entry holds the only handle kept for it.
    if (DebuffController* old = found->second.debuffs.Get()) old->OnDebuffEnded.Remove(found->second.subscription);
    _freezeExplosionHandlers.erase(found);
  }
  FreezeWatch watch;
  watch.enemy = engine::Ref<BaseEnemyController>(enemy);
  watch.spawnVersion = enemy->SpawnVersion();
  watch.debuffs = engine::Ref<DebuffController>(debuffController);
  engine::Ref<DrFrostController> self(this);
  const int32_t version = watch.spawnVersion;
  engine::Ref<BaseEnemyController> watched = watch.enemy;
  watch.subscription = debuffController->OnDebuffEnded.Add([self, watched, version, key](EDebuffType type) {
    // The handler holds a checked reference to the hero, so an event that arrives after the hero
    // is gone does nothing. Other debuffs leave the watch in place.
    if (type != EDebuffType::Freeze || !self) return;
    DrFrostController* hero = self.Get();
    auto entry = hero->_freezeExplosionHandlers.find(key);
    if (entry == hero->_freezeExplosionHandlers.end()) return;
    // These values are copied out first, because erasing the entry invalidates it. Erasing before
    // the explosion makes the watch work once, and the enemy has to be registered again for its
    // next freeze.
    const engine::EventHandle handle = entry->second.subscription;
    engine::Ref<DebuffController> debuffs = entry->second.debuffs;
    const int32_t stored = entry->second.spawnVersion;
    hero->_freezeExplosionHandlers.erase(entry);
    if (DebuffController* own = debuffs.Get()) own->OnDebuffEnded.Remove(handle);
    BaseEnemyController* target = watched.Get();
    // The explosion needs the enemy to be in the same spawn as at registration: a watch made at
    // version 7 does nothing once the object has been reused as version 8.
    if (target != nullptr && target->SpawnVersion() == stored && stored == version) hero->OnFreezeExplosion(target);
  });
  _freezeExplosionHandlers[key] = std::move(watch);
}

void DrFrostController::OnFreezeExplosion(BaseEnemyController* enemy) {
  if (!FrostSeesLivingEnemy(enemy)) return;
  auto* damageService = FindBattleService<DamageCalculationManager>();
  if (damageService == nullptr) return;
  // The relic takes a percentage of the hero's calculated damage at the enemy's position: 200
  // damage at 50 percent deals 100.
  const float damage = damageService->CalculateUnitDamage(EUnitType::DrFrost, _card.damageMultiplier, 0.0f, enemy->Position())
                           .finalDamage *
                       _relicFreezeExplosionPercent / 100.0f;
  // Stops before the effect, so no frost hit is shown when there is nothing to deal.
  if (damage <= 0.0f) return;
  if (auto* effects = FindBattleService<EffectManager>()) {
    effects->PlayEffectAsync(EEffectType::VFX_Frost_Hit, engine::Vector3(enemy->Position())).Forget();
  }
  enemy->TakeDamage(damage, UnitRace(), false, EUnitType::DrFrost, {});
}

void DrFrostController::UnsubscribeFreezeHandlers() {
  for (auto& [key, watch] : _freezeExplosionHandlers) {
    (void)key;
    // Handlers are removed from the debuff controllers that still exist before the map is cleared,
    // since clearing it loses the handles.
    if (DebuffController* debuffs = watch.debuffs.Get()) debuffs->OnDebuffEnded.Remove(watch.subscription);
  }
  _freezeExplosionHandlers.clear();
}

void DrFrostController::Cleanup() {
  UnsubscribeFreezeHandlers();
  UnitController::Cleanup();
}

void DrFrostController::OnDestroy() {
  // Cleanup may already have done this; the map is then empty and the second call changes nothing.
  UnsubscribeFreezeHandlers();
  UnitController::OnDestroy();
}

// --- card setters ------------------------------------------------------------------------------

void DrFrostController::ModifyDamageMultiplier(float multiplier) {
  // Bonuses are added, not multiplied: two cards of 0.2 on 1.0 give 1.4. The floor of 0.01 keeps
  // negative changes from turning the damage to zero or below.
  _card.damageMultiplier = std::max(0.01f, _card.damageMultiplier + multiplier);
}

void DrFrostController::ModifyAttackSpeed(float multiplier) {
  // Repeated changes compound: 0.2 applied twice to 10 gives 8 and then 6.4. MIN_COOLDOWN is the
  // lower bound, and a negative value lengthens the cooldown.
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * (1.0f - multiplier));
}

void DrFrostController::ModifyCooldown(float multiplier) {
  // Works on the same BaseCooldown as ModifyAttackSpeed, so the two effects multiply together.
  BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown * (1.0f - multiplier));
}

void DrFrostController::AddKnockbackEffect() {
  _card.knockbackToStartEnabled = true;
  _card.knockbackToStartChance = KNOCKBACK_CARD_CHANCE;
}

void DrFrostController::ModifyBlizzardDuration(float multiplier) {
  // A positive value lengthens the blizzard: 0.5 turns 4 s into 6 s. The result never falls below
  // 0.1 s.
  _card.currentDuration = std::max(0.1f, _card.currentDuration * (1.0f + multiplier));
}

void DrFrostController::ModifyBlizzardWidth(float multiplier) {
  _card.currentWidth = std::max(1.0f, _card.currentWidth * (1.0f + multiplier));
}

void DrFrostController::ModifyBlizzardInterval(float multiplier) {
  // Here a positive value shortens the interval, unlike duration and width, where it increases
  // them.
  _card.currentDamageInterval = std::max(0.1f, _card.currentDamageInterval * (1.0f - multiplier));
}

void DrFrostController::SetDisruptExplosionCount(int32_t count) {
  // Zero, one and negative counts all become 1, so taking the card gives at least one explosion.
  count = count < 2 ? 1 : count;
  if (_card.explosionOnDisruptEnabled) {
    // Later cards add to the count: 3 and then 2 give 5. The first card sets the count instead, so
    // a value stored before the switch was on is not included.
    _card.disruptExplosionCount += count;
  } else {
    _card.explosionOnDisruptEnabled = true;
    _card.disruptExplosionCount = count;
  }
}

void DrFrostController::SetKnockbackToStartChance(float chance) {
  // The latest chance replaces the earlier one, including the one set by AddKnockbackEffect;
  // chances do not add up.
  _card.knockbackToStartChance = chance;
  _card.knockbackToStartEnabled = true;
}

void DrFrostController::SetKnockbackToOriginChance(float chance) {
  _card.knockbackToOriginChance = chance;
  _card.knockbackToOriginEnabled = true;
}

void DrFrostController::SetFreezeEffectChance(float chance) {
  _card.freezeChance = chance;
  _card.freezeEffectEnabled = true;
}

void DrFrostController::EnableSlowBasedDamage(float maxPercent) {
  _card.speedBasedDamageMax = maxPercent;
  _card.speedBasedDamageEnabled = true;
}

void DrFrostController::SetKnockbackMaxHealthDamage(float percent) {
  _card.knockbackMaxHealthDamageEnabled = true;
  // Stored as a fraction, so 5 becomes 0.05, whereas EnableSlowBasedDamage stores its percentage
  // as given.
  _card.knockbackMaxHealthDamagePercent = percent / 100.0f;
}

void DrFrostController::SetPullToCenter(float strength) {
  _card.pullToCenterStrength = strength;
  _card.pullToCenterEnabled = true;
}

void DrFrostController::SetAdditionalBlizzard(float yPosition) {
  // Takes effect with the next LaunchBlizzard, which then sends a second drone to this height on
  // every launch, extra attacks included.
  _card.additionalBlizzardYPosition = yPosition;
  _card.additionalBlizzardEnabled = true;
}

// Values below 2 become 1, so the maximum is never zero or negative.
void DrFrostController::SetDisruptMaxStack(int32_t maxStack) { _card.disruptMaxStack = maxStack < 2 ? 1 : maxStack; }

}  // namespace game
