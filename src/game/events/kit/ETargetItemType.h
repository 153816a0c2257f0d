#pragma once
// The kind of grand prize of a garanbee season (values are stored in the tables).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ETARGET_ITEM_TYPE_MEMBERS(X) X(Currency, 0) X(HeroSkin, 1) X(UnitSkin, 2) X(Minion, 3) X(Relic, 4)

VORDAN_ENUM(ETargetItemType, int32_t, ETARGET_ITEM_TYPE_MEMBERS)

}  // namespace game
