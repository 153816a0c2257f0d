/*
 * Keeps the names and numbers of the horde buffs in one macro list, from which VORDAN_ENUM builds
 * the int32_t enum.
 */
#pragma once
// The horde buff kinds (values are percentages or counts as their readers apply them); 6, 7 and 21 are unused.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// Each number is written out, so a gap or an inserted row does not shift the others:
// HeroZeusBounceCount is 22 although it directly follows 20. Every row but the last ends in a
// backslash, so a row added at the end needs one put on the row before it.
#define HORDE_BUFF_EFFECT_TYPE_MEMBERS(X) \
  X(HeroBasicDamage, 1) \
  X(TurretRangeDamage, 2) \
  X(ZeusCooldown, 3) \
  X(ZeusWidth, 4) \
  X(SnowmanWidth, 5) \
  X(ApostleBounceCount, 8) \
  X(CarrierFighter, 9) \
  X(NinjaBasicDamage, 10) \
  X(ThorChargeTime, 11) \
  X(AirmanAttraction, 12) \
  X(IgniteDuration, 13) \
  X(ParalysisDuration, 14) \
  X(SlowDuration, 15) \
  X(HumanTypeCooldown, 16) \
  X(MachineTypeCooldown, 17) \
  X(AncientTypeCooldown, 18) \
  X(AlienTypeCooldown, 19) \
  X(NatureTypeCooldown, 20) \
  X(HeroZeusBounceCount, 22) \
  X(ZeusDragonDuration, 23) \
  X(ZeusSnowmanWidth, 24) \
  X(ThorAirmanDamageRange, 25) \
  X(TurretCarrierProjectile, 26) \
  X(BattleshieldAirmanSpeed, 27) \
  X(BattleshieldSnowmanDuration, 28) \
  X(HeroCarrierProjectile, 29) \
  X(TurretGorillaDamageRange, 30) \
  X(NonOverlapTypeCooldown, 31) \
  X(OverlapTypeBasicDamage, 32) \
  X(EdgeUnitsCooldown, 33) \
  X(MiddleUnitsBasicDamage, 34) \
  X(CardSelectionDamageBonus, 35) \
  X(CardSelectionRestriction, 36) \
  X(VordanHealthPercent, 37) \
  X(PromotionCooldownReduction, 38) \
  X(VordanHealthLossPowerBonus, 39) \
  X(DeploySlotReduction, 40) \
  X(PromotionCardProbability, 41) \
  X(ChainCardProbability, 42) \
  X(ComboCardProbability, 43) \
  X(LeastUsedUnitCardProbability, 44) \
  X(GlobalCriticalRate, 45) \
  X(AttackCountDamageBonus, 46) \
  X(KillCountDamageBonus, 47) \
  X(LevelUpDamageBonus, 48) \
  X(HealthMaintainDamageBonus, 49) \
  X(CriticalHitDamageBonus, 50)
// The list starts at 1, so a zero value matches no named buff.
VORDAN_ENUM(HordeBuffEffectType, int32_t, HORDE_BUFF_EFFECT_TYPE_MEMBERS)

}  // namespace game
