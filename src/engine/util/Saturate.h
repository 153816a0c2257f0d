#pragma once
// A sum or product worked out in 64 bits, brought back to 32 bits without wrapping: a value past
// the int32 range becomes its nearest end. For amounts that tables and server replies feed in,
// where 32-bit arithmetic could overflow (undefined behaviour, not a wrap).

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t SaturateToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace engine
