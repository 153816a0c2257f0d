/*
 * Runs a hero's attack loop on game time: each frame an initialised, living hero whose cooldown
 * has passed looks for a target and attacks it. Readiness is not a countdown but is derived from
 * the time of the last attack, which initialisation, attacks and cooldown acceleration all move.
 */
#include "game/battle/UnitController.h"

#include <algorithm>

#include "engine/time/Clock.h"
#include "game/battle/CooldownAccelerationManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/data/HeroUnitDataSO.h"

namespace game {

engine::Task<> UnitController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  _unitData = unitData;
  co_await InitializeBase(slotIndex);
  co_await InitializeUnitSpecific(std::move(unitData));
}

engine::Task<> UnitController::InitializeBase(int32_t slotIndex) {
  _currentState = EUnitState::Idle;
  _slotIndex = slotIndex;
  _isInitialized = true;
  // Dating the last attack a full cooldown back lets a new hero attack without a first wait.
  _lastAttackTime = engine::Time::time() - BaseCooldown;
  return engine::CompletedTask();
}

void UnitController::Update() {
  if (!_isInitialized || _currentState == EUnitState::Dead) return;
  if (CanAttack()) {
    // Without a target the attack time stays untouched, so the hero remains ready and searches
    // again next frame.
    if (BaseEnemyController* target = GetPriorityTarget()) ExecuteAttack(target);
  }
  UpdateUnitSpecific();
}

bool UnitController::CanAttack() const {
  if (_currentState == EUnitState::Moving || _currentState == EUnitState::Dead) return false;
  return CanAttackNow();
}

float UnitController::GetCooldownAcceleration() const {
  CooldownAccelerationManager* cooldowns = nullptr;
  ServiceAccessor::TryGet<CooldownAccelerationManager>(cooldowns);
  if (cooldowns == nullptr || !cooldowns->IsInitialized()) return 1.0f;
  return cooldowns->GetTotalAcceleration(UnitType(), UnitRace());
}

float UnitController::GetAcceleratedElapsedTime() const {
  // With a cooldown of 3 s and an acceleration of 1.5, 2 s of game time count as 3 and the hero is
  // ready.
  return (engine::Time::time() - _lastAttackTime) * GetCooldownAcceleration();
}

bool UnitController::CanAttackNow() const { return BaseCooldown <= GetAcceleratedElapsedTime(); }

void UnitController::ExecuteAttack(BaseEnemyController* target) {
  _lastAttackTime = engine::Time::time();
  _currentState = EUnitState::Attacking;
  AttackTarget(target);
}

void UnitController::ForceStopAllActions() {
  _currentState = EUnitState::Idle;
  OnForceStop();
}

void UnitController::AccelerateCooldown(float percent) {
  if (percent <= 0.0f) return;
  const float now = engine::Time::time();
  const float remaining = std::max(0.0f, _lastAttackTime + BaseCooldown - now);
  if (remaining <= 0.0f) return;
  // With a cooldown of 10 s, 6 s remaining and 50 percent, the attack time becomes now + 3 - 10,
  // which leaves 3 s.
  _lastAttackTime = now + (1.0f - percent / 100.0f) * remaining - BaseCooldown;
  if (percent >= 100.0f) {
    _lastCooldownResetTime = now;
    _lastAttackTime = now - BaseCooldown;
  }
}

}  // namespace game
