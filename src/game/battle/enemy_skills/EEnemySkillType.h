/*
 * Keeps the skills in one macro list of names and codes, which is handed to VORDAN_ENUM to declare
 * the enum over int32_t.
 */
#pragma once
// The skill of an enemy; codes 1 to 38 each name a skill class (the code's name + "Skill").
#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// Each entry carries its own code, so adding or moving a line does not shift the others. Every
// line but the last ends in a backslash; an entry added at the end needs one on the line before
// it.
#define EENEMY_SKILL_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(ShieldGuard, 1) \
  X(EvasionField, 2) \
  X(StealthField, 3) \
  X(DamageImmunity, 4) \
  X(DamageReduction, 5) \
  X(FrostAttack, 6) \
  X(SummonMinions, 7) \
  X(TeleportShield, 8) \
  X(ProjectileDestruction, 9) \
  X(SpeedField, 10) \
  X(EnemyAbsorption, 11) \
  X(DeathSpawn, 12) \
  X(RushAttack, 13) \
  X(DeathTransform, 14) \
  X(Rewind, 15) \
  X(Glide, 16) \
  X(Ambush, 17) \
  X(DropFireball, 18) \
  X(CooldownEvasion, 19) \
  X(PulseMove, 20) \
  X(AreaEvasionField, 21) \
  X(FormChange, 22) \
  X(AllyHeal, 23) \
  X(DiveAttack, 24) \
  X(SpeedChange, 25) \
  X(ShrinkRebirth, 26) \
  X(RockThrow, 27) \
  X(VirusBurst, 28) \
  X(ChromosomeMove, 29) \
  X(MeleeToRanged, 30) \
  X(VirusDiagonalMerge, 31) \
  X(VirusAbsorption, 32) \
  X(DemonCannon, 33) \
  X(DemonTeleport, 34) \
  X(DemonDrill, 35) \
  X(DemonDeathShield, 36) \
  X(VampireAttack, 37) \
  X(DemonFlamethrower, 38) \
  X(StellaAttack, 39)

VORDAN_ENUM(EEnemySkillType, int32_t, EENEMY_SKILL_TYPE_MEMBERS)

}  // namespace game
