#pragma once
// The contents that open during play: heroes, lobby tabs, features and dungeons. The numbers are
// stored in the "progress" record's `unlockedFeatures`. The four first heroes (0 to 3) are open
// from the start and never stored.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ECONTENT_TYPE_MEMBERS(X)                                                                          \
  X(Unit_Marine, 0) X(Unit_Turret, 1) X(Unit_Archon, 2) X(Unit_DrFrost, 3) X(Unit_Marauder, 4)              \
  X(Unit_Templer, 5) X(Unit_Dragoon, 6) X(Unit_Vessel, 7) X(Unit_Carrier, 8) X(Unit_Ninja, 9)               \
  X(Unit_Thor, 10) X(Unit_AirMan, 11)                                                                    \
  X(UI_HeroUpgrade, 12) X(UI_UnitUpgrade, 13) X(UI_Headquarter, 14)                                        \
  X(Feature_Patrol, 15) X(Feature_Dungeon, 16) X(Feature_VordanUpgrade, 17) X(Feature_Minion, 18)           \
  X(Feature_BattlePass, 19) X(Feature_RankingBoard, 20) X(Feature_SpecialPriceShop, 21)                     \
  X(Feature_NewbieTraining, 22)                                                                          \
  X(Dungeon_Elite, 23) X(Dungeon_Horde, 24) X(Dungeon_Ark, 25) X(Dungeon_PunchKing, 26)                     \
  X(Dungeon_RaceTower, 27) X(Feature_Relic, 28)                                                          \
  X(UI_Guild, 500) X(Dungeon_GuildRaid, 501)

VORDAN_ENUM(EContentType, int32_t, ECONTENT_TYPE_MEMBERS)

}  // namespace game
