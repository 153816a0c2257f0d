#pragma once
// The purchase-limit reset cycle of a shop row (values are stored in the tables).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESHOP_CYCLE_TYPE_MEMBERS(X) X(Daily, 0) X(Weekly, 1) X(Monthly, 2) X(Seasonal, 3)

VORDAN_ENUM(EShopCycleType, int32_t, ESHOP_CYCLE_TYPE_MEMBERS)

}  // namespace game
