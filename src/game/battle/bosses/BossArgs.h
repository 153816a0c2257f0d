#pragma once
// The boss and skill figures read from a table row: a count is the argument rounded to the
// nearest whole number, halves to the even one (2.5 gives 2, 3.5 gives 4).

#include <cmath>
#include <cstdint>

#include "engine/util/Saturate.h"

namespace game::bossargs {

inline int32_t Count(float value) { return engine::SaturateFloatToInt32(std::nearbyint(value)); }

// Milliseconds of a wait given in seconds.
inline int32_t Milliseconds(float seconds) { return engine::SaturateFloatToInt32(seconds * 1000.0f); }

}  // namespace game::bossargs
