#pragma once

#include <cstdint>

namespace game {

// The state of one stage treasure box.
enum class ETreasureBoxState : int32_t {
  Locked = 0,
  Available = 1,
  Claimed = 2,
};

}  // namespace game
