#pragma once
// What a shop row sells (values are stored in the tables).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EPRODUCT_TYPE_MEMBERS(X) X(Currency, 0) X(SelectionBox, 1)

VORDAN_ENUM(EProductType, int32_t, EPRODUCT_TYPE_MEMBERS)

}  // namespace game
