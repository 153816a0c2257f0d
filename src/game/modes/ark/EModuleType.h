/*
 * Keeps the module kinds in one macro list of names and numbers, which is handed to VORDAN_ENUM to
 * define EModuleType over int32_t.
 */
#pragma once
// The Ark module kinds; each reads its effect values by position as its applier defines.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The numbers run from 0 to 37 without gaps and are written out, so moving a line changes no
// value, while renumbering changes what an already stored number means. A new kind needs an unused
// number. Each line except the last must end in a backslash, or the macro stops there and the
// remaining entries fall outside it.
#define EMODULE_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(CardCountAttackBonus, 1) \
  X(IceEnemyDamageBonus, 2) \
  X(NatureEnemyDamageBonus, 3) \
  X(VoidEnemyDamageBonus, 4) \
  X(AlienEEnemyDamageBonus, 5) \
  X(MachineEnemyDamageBonus, 6) \
  X(FireEnemyDamageBonus, 7) \
  X(SeaEnemyDamageBonus, 8) \
  X(AttackToHealthBonus, 9) \
  X(TimeBasedDamageBonus, 10) \
  X(SuicideEnemyDamageReduction, 11) \
  X(StageStartCardSelection, 12) \
  X(LowHealthCardSelection, 13) \
  X(HealthThresholdCooldownReset, 14) \
  X(EliteHealthReduction, 15) \
  X(EliteEnemyDamageReduction, 16) \
  X(TimedRandomUnitCooldownBonus, 17) \
  X(HealOnKillChance, 18) \
  X(NormalEnemyCountReduction, 19) \
  X(StartBattleShield, 20) \
  X(LowHealthDamageBonus, 21) \
  X(ModuleCountDamageBonus, 22) \
  X(PeriodicHealthRegen, 23) \
  X(TimedImmunityBonus, 24) \
  X(VordanDamageReduction, 25) \
  X(TimedRandomUnitsDamageBonus, 26) \
  X(PeriodicCardSelection, 27) \
  X(ArkGemRewardBonus, 28) \
  X(SpecialGachaCostCap, 29) \
  X(GachaGoldBonus, 30) \
  X(StatUpgradeGoldCostCap, 31) \
  X(StageRewardDoubleChance, 32) \
  X(PeriodicEnemySlowdown, 33) \
  X(PeriodicEnemyDamage, 34) \
  X(NormalGachaExtraCardChance, 35) \
  X(GachaExtraSlot, 36) \
  X(EnemyHealReduction, 37)
VORDAN_ENUM(EModuleType, int32_t, EMODULE_TYPE_MEMBERS)

}  // namespace game
