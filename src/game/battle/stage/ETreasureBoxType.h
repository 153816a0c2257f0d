#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The three treasure boxes of a stage, opened by how well it was cleared.
#define ETREASURE_BOX_TYPE_MEMBERS(X) \
  X(FirstClear, 0) \
  X(HealthOver, 1) \
  X(Perfect, 2)

VORDAN_ENUM(ETreasureBoxType, int32_t, ETREASURE_BOX_TYPE_MEMBERS)

}  // namespace game
