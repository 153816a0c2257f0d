#pragma once
// The base of every hero standing in a slot around the Vordan (a behaviour component on the
// hero's object). So far what the slots and a plain attacker need: the unit state, the slot, the
// attack loop of each frame (ready when the cooldown has passed on scaled game time, sped up by
// the total cooldown acceleration; target; attack), the cooldown acceleration by a percentage and
// the force stop. Hero classes fill in their data, their target search and their attack.
//
// UnitSpawnManager creates the heroes, awaits InitializeAsync with the hero's data asset and its
// slot, and stops them with ForceStopAllActions. Main thread only.

#include <cstdint>
#include <memory>

#include "engine/object/Component.h"
#include "engine/tasks/Task.h"
#include "game/battle/EUnitRaceType.h"
#include "game/battle/EUnitType.h"

namespace game {

class BaseEnemyController;
class HeroUnitDataSO;

enum class EUnitState : int32_t { Idle = 0, Attacking = 1, Moving = 2, Dead = 3 };

class UnitController : public engine::Component {
 public:
  EUnitState CurrentState() const { return _currentState; }
  int32_t SlotIndex() const { return _slotIndex; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsAlive() const { return _currentState != EUnitState::Dead; }
  float BaseDamage = 0.0f;
  float BaseCooldown = 1.0f;
  float BaseRange = 0.0f;

  virtual EUnitType UnitType() const = 0;
  virtual EUnitRaceType UnitRace() const { return EUnitRaceType::Human; }
  // False while moving or dead, else CanAttackNow.
  virtual bool CanAttack() const;
  // Keeps the data, awaits InitializeBase with the slot, then InitializeUnitSpecific.
  virtual engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex);
  // Idle, then OnForceStop.
  virtual void ForceStopAllActions();
  // Shortens the remaining cooldown to (1 - percent/100) of itself; 100 or more makes it ready.
  virtual void AccelerateCooldown(float percent);
  const std::shared_ptr<const HeroUnitDataSO>& UnitData() const { return _unitData; }

 protected:
  void Update() override;

  engine::Task<> InitializeBase(int32_t slotIndex);
  virtual engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) = 0;
  virtual void UpdateUnitSpecific() {}
  virtual void OnForceStop() {}
  // The enemy to attack now, or none.
  virtual BaseEnemyController* GetPriorityTarget() { return nullptr; }
  virtual void AttackTarget(BaseEnemyController* target) = 0;
  virtual bool CanAttackNow() const;
  virtual void ExecuteAttack(BaseEnemyController* target);
  // The total cooldown acceleration of this hero, 1 without the manager.
  float GetCooldownAcceleration() const;
  float GetAcceleratedElapsedTime() const;
  void SetState(EUnitState state) { _currentState = state; }

 private:
  EUnitState _currentState = EUnitState::Idle;
  int32_t _slotIndex = -1;
  bool _isInitialized = false;
  float _lastAttackTime = 0.0f;
  float _lastCooldownResetTime = -999.0f;
  std::shared_ptr<const HeroUnitDataSO> _unitData;
};

}  // namespace game
