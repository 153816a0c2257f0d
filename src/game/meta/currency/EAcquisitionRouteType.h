#pragma once
// Where a currency can be obtained (stored by name in the currency table's text form).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EACQUISITION_ROUTE_TYPE_MEMBERS(X)                                                                \
  X(Default, -1) X(Normal, 0) X(Elite, 1) X(Shop, 2) X(ClearReward, 3) X(Patrol, 4) X(Stamina, 5) X(Swarm, 6) \
  X(LevelPass, 7) X(DailyPass, 8) X(DailyQuest, 9) X(Decompose, 10) X(Gacha, 11) X(Luck, 12)                 \
  X(HeroUpgrade, 13) X(UnitUpgrade, 14) X(Membership, 15) X(Enhance, 16) X(Equipment, 17) X(Ark, 18)         \
  X(Minion, 19) X(MinionPass, 20) X(Simul, 21) X(LuckyRoll, 22) X(LuckyRoll2, 23) X(LuckyMinion, 24)          \
  X(RaceTower, 25) X(Garanbee, 26) X(Relicgacha, 27) X(BurgerPyramid, 28) X(VordanUpgrade, 29) X(Clan, 30)

VORDAN_ENUM(EAcquisitionRouteType, int32_t, EACQUISITION_ROUTE_TYPE_MEMBERS)

}  // namespace game
