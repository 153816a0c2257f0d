/*
 * Builds both enums from member lists, so that each name stands beside its number in one place.
 */
#pragma once
// Relic grades and relic skills (values are stored in the tables).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// Numbering starts at -1, so 0 is Epic and not the lowest grade; a zero default must not be read
// as "no grade".
#define ERELIC_GRADE_MEMBERS(X) X(Rare, -1) X(Epic, 0) X(Legendary, 1) X(Mythic, 2)

VORDAN_ENUM(ERelicGrade, int32_t, ERELIC_GRADE_MEMBERS)

#define ERELIC_SKILL_TYPE_MEMBERS(X)                                                                     \
  X(None, 0) X(TurretDelayedExplosion, 1) X(ZeusRapidFire, 2) X(TemplerMultiHit, 3) X(DrFrostBlizzardGrowth, 4) \
  X(DragoonLaserBind, 5) X(MarauderShotgunBlast, 6) X(VesselDefensiveShield, 7) X(CarrierSpecialInterceptor, 8) \
  X(NinjaMythic, 9) X(ThorElectricPull, 10) X(AirManWindExtra, 11)

VORDAN_ENUM(ERelicSkillType, int32_t, ERELIC_SKILL_TYPE_MEMBERS)

}  // namespace game
