/*
 * Lists the lobby tabs once, as name and number pairs from which the enum is generated.
 */
#pragma once
// The lobby's bottom tabs.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EBOTTOM_TAB_TYPE_MEMBERS(X) \
  X(Shop, 0) X(HeroUpgrade, 1) X(Lobby, 2) X(UnitUpgrade, 3) X(Headquarter, 4) X(Guild, 5) X(ComingSoon, 6)

VORDAN_ENUM(EBottomTabType, int32_t, EBOTTOM_TAB_TYPE_MEMBERS)

}  // namespace game
