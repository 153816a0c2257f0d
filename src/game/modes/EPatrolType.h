#pragma once

#include <cstdint>

namespace game {

// The patrol reward claims.
enum class EPatrolType : int32_t {
  Normal = 0,
  Fast = 1,
};

}  // namespace game
