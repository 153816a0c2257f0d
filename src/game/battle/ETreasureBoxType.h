#pragma once

#include <cstdint>

namespace game {

// The three treasure boxes of a stage, opened by how well it was cleared.
enum class ETreasureBoxType : int32_t {
  FirstClear = 0,
  HealthOver = 1,
  Perfect = 2,
};

}  // namespace game
