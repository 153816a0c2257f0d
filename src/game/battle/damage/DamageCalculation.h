#pragma once
// The records of one unit hit: what went into it and what came out.

#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

struct DamageCalculationData {
  DamageCalculationData() = default;
  DamageCalculationData(EUnitType unitType_, float baseAttackPower_, float attackMultiplier_)
      : unitType(unitType_), baseAttackPower(baseAttackPower_), attackMultiplier(attackMultiplier_) {}

  EUnitType unitType = EUnitType::None;
  float baseAttackPower = 0.0f;
  float attackMultiplier = 1.0f;
  float upgradeMultiplier = 1.0f;  // a fraction; 0 means no upgrade
  float percentageModifiers = 1.0f;  // 1 means no bonus
  float criticalChance = 0.0f;  // compared with a roll in [0, 1]
  float criticalMultiplier = 1.0f;
  float additionalDamage = 0.0f;
  float distanceMultiplier = 1.0f;
  float heroUpgradeDamageBonus = 0.0f;
  float steampackDamageBonus = 0.0f;
};

struct DamageResult {
  float baseDamage = 0.0f;  // before the critical factor and the final multipliers
  float finalDamage = 0.0f;
  bool isCritical = false;
  DamageCalculationData calculationData;
};

// A unit's critical chance (a fraction) and critical multiplier.
struct CriticalInfo {
  float chance = 0.0f;
  float multiplier = 1.0f;
};

}  // namespace game
