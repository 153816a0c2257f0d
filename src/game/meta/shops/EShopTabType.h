#pragma once
// The tabs of the shop screen.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESHOP_TAB_TYPE_MEMBERS(X) X(General, 0) X(TimeLimited, 1) X(Event, 2)

VORDAN_ENUM(EShopTabType, int32_t, ESHOP_TAB_TYPE_MEMBERS)

}  // namespace game
