#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The state of one stage treasure box.
#define ETREASURE_BOX_STATE_MEMBERS(X) \
  X(Locked, 0) \
  X(Available, 1) \
  X(Claimed, 2)

VORDAN_ENUM(ETreasureBoxState, int32_t, ETREASURE_BOX_STATE_MEMBERS)

}  // namespace game
