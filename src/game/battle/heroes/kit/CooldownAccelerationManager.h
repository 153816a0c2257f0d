#pragma once
// The heroes' cooldown accelerations (a plain-object manager): a global factor, one per race, one
// per unit type and the Marine's minion hero factor, combined with the chip and horde promotion
// factors into one total per unit. A hero may attack again once its base cooldown is at most the
// time since its last attack times that total. Factors add as bonuses (each gives factor - 1);
// the total lies in (0, 10].

#include <cstdint>
#include <map>
#include <set>

#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class ChipEffectManager;

class CooldownAccelerationManager : public BaseService {
 public:
  static constexpr float MAX_ACCELERATION = 10.0f;
  static constexpr float MIN_STORED_ACCELERATION = 0.1f;

  float GetTotalAcceleration(EUnitType unitType, EUnitRaceType raceType);
  float GetGlobalAcceleration() const { return _globalAcceleration; }
  float GetRaceAcceleration(EUnitRaceType raceType) const;
  float GetUnitAcceleration(EUnitType unitType) const;
  float GetMinionHeroAcceleration() const { return _minionHeroAcceleration; }

  void SetGlobalAcceleration(float acceleration);
  void SetRaceAcceleration(EUnitRaceType raceType, float acceleration);
  void SetUnitAcceleration(EUnitType unitType, float acceleration);
  void MultiplyGlobalAcceleration(float multiplier);
  void MultiplyRaceAcceleration(EUnitRaceType raceType, float multiplier);
  void MultiplyUnitAcceleration(EUnitType unitType, float multiplier);
  void ResetGlobalAcceleration() { _globalAcceleration = 1.0f; }
  void ResetRaceAcceleration(EUnitRaceType raceType) { _raceAccelerations[raceType] = 1.0f; }
  void ResetUnitAcceleration(EUnitType unitType) { _unitAccelerations[unitType] = 1.0f; }
  void SetMinionHeroAcceleration(float acceleration);
  void ClearMinionHeroAcceleration() { _minionHeroAcceleration = 1.0f; }
  void ResetAllAccelerations();
  // Every battle starts here: all factors 1, and the invalid-total and cap logs forgotten.
  virtual void ResetRuntimeStateForBattle();

  // 1 + (global chip effects twice, the unit's own once, plus the Archon's, Templer's and
  // Dragoon's own kind) / 100; 1 without the chip manager. Chip values are tuned to this sum.
  float GetChipCooldownAcceleration(EUnitType unitType) const;
  // The horde promotion buff as a speed factor (PromotionAccelerationFor); 1 outside a horde battle.
  float GetHordeDungeonPromotionAcceleration(EUnitType unitType) const;
  // The factor of a promotion cooldown reduction in integer percent: 1 below 1 %, else
  // 1 / (1 - min(r / 100, 0.99)).
  static float PromotionAccelerationFor(int32_t reductionPercent);
  void LogAccelerationStatus() const {}

  bool WasCapped(EUnitType unitType) const { return _accelerationWarningLogged.contains(unitType); }
  // The chip effects the chip factor reads (looked up at initialisation).
  void UseChipEffectManager(ChipEffectManager* chips) { _chipEffectManager = chips; }

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

 private:
  float _globalAcceleration = 1.0f;
  std::map<EUnitRaceType, float> _raceAccelerations;
  std::map<EUnitType, float> _unitAccelerations;
  ChipEffectManager* _chipEffectManager = nullptr;
  std::set<EUnitType> _accelerationWarningLogged;
  std::set<EUnitType> _invalidAccelerationLogged;
  float _minionHeroAcceleration = 1.0f;
};

}  // namespace game
