/*
 * Pairs skill names with explicit numbers in one member list, which the enum macro turns into the
 * type.
 */
#pragma once
// The skill a minion (or a minion skill row) carries (values are stored in the tables).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The numbers do not follow the order of the list, so a new member needs an unused number, and an
// existing one must keep its own or stored rows would point to another skill. None marks a row
// without a skill, which MinionManager leaves out of its index by type.
#define EMINION_SKILL_TYPE_MEMBERS(X)                                                                   \
  X(None, 0)                                                                                           \
  X(BasicProjectile, 100) X(BasicMelee, 101) X(BasicArea, 102)                                         \
  X(PongPongProjectile, 1001) X(TurtleProjectile, 2401) X(ZealotProjectile, 2501) X(OskelSpear, 2502)   \
  X(DarkPriestTrap, 2503) X(BattlecruiserMissile, 2201) X(SCVRepair, 2202) X(MedicHeroBuff, 2101)        \
  X(GhostSniper, 2102) X(SandstormCone, 2301) X(Gluttony, 2302)                                        \
  X(MeleeSlash, 2001) X(MeleeCleave, 2002) X(MeleeCharge, 2003)                                        \
  X(AreaExplosion, 3001) X(AreaLightning, 3002) X(AreaFreeze, 3003) X(AreaPoison, 3004)                 \
  X(SupportHeal, 4001) X(SupportShield, 4002) X(SupportBuff, 4003)                                     \
  X(SpecialSummon, 5001) X(SpecialTeleport, 5002)

VORDAN_ENUM(EMinionSkillType, int32_t, EMINION_SKILL_TYPE_MEMBERS)

}  // namespace game
